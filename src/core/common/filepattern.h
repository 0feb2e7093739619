// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A file-list pattern as users type it: one or more wildcard patterns separated by ";",
// matched case-insensitively against whole names. "*" matches any run of characters, "?"
// exactly one. "*.*" and "*" match every name, with or without a dot. Blanks around each
// pattern are ignored; an empty text (or only separators) matches every name.
class FilePattern
{
public:
    FilePattern() = default; // matches every name
    explicit FilePattern(const QString &text);

    // False when the text holds "/" or a control character: the file list refuses it.
    bool isValid() const { return m_valid; }
    QString text() const { return m_text; }
    bool matches(QStringView name) const;
    // True when every name matches, so that a caller may skip making the names' text.
    bool matchesEverything() const { return m_matchAll; }

private:
    QString m_text;
    QList<QString> m_parts; // case-folded patterns; empty list = every name
    bool m_matchAll = true;
    bool m_valid = true;
};
