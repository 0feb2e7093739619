// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The few JSON pieces the journal writes and reads by hand for its step lines, which are most
// of a large batch's journal: a name written as a string where it is strict UTF-8 without a
// NUL, else in base 64 under its key followed by "64".
namespace JournalText {

bool isStrictUtf8(const QByteArray &bytes);

// Appends `"key":"value"` (or `"key64":"…"`) to `line`.
void putBytesField(QByteArray *line, const char *key, const QByteArray &bytes);

// Reads a line left to right; each call takes its piece or fails without moving on.
class Cursor
{
public:
    explicit Cursor(const QByteArray &line) : m_line(line) {}
    bool take(const char *literal);
    bool number(qint64 *value);
    // A string without escapes, strict UTF-8 and no control character; anything else is left
    // to the JSON reader.
    bool string(QByteArray *value);
    // `"key":"text"` or `"key64":"base 64"`.
    bool bytesField(const char *key, QByteArray *bytes);
    bool atEnd() const { return m_at == m_line.size(); }

private:
    const QByteArray &m_line;
    qsizetype m_at = 0;
};

} // namespace JournalText
