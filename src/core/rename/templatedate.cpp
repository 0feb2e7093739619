// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/templatedate.h"

#include "core/rename/nametemplate.h"

#include <iterator>

namespace {

struct Code
{
    QStringView text;
    char16_t code;
};

// No code here is a prefix of another, so at most one matches at a position, and the case tells
// months from minutes.
constexpr Code Codes[] = {{u"AAAA", u'A'}, {u"MM", u'M'}, {u"JJ", u'J'},
                          {u"hh", u'h'},   {u"mm", u'm'}, {u"ss", u's'}};

} // namespace

std::vector<DatePiece> parseDateFormat(const QString &format)
{
    std::vector<DatePiece> pieces;
    // at moves forward inside the body, by a code's length or by one character.
    for (qsizetype at = 0; at < format.size();) {
        const QStringView rest = QStringView(format).mid(at);
        const Code *found = nullptr;
        for (const Code &code : Codes)
            if (rest.startsWith(code.text))
                found = &code;
        if (found) {
            pieces.push_back({found->code, QString()});
            at += found->text.size();
            continue;
        }
        // A literal character joins the last piece while that piece is text (code 0); otherwise it
        // starts a new one. "AAAA-MM" gives the pieces A, "-", M.
        if (pieces.empty() || pieces.back().code != 0)
            pieces.push_back({});
        pieces.back().text += format.at(at++);
    }
    return pieces;
}

// The number is written with the last `width` of four zero-padded digits, so 7 with width 2 gives
// "07" and 12345 with width 4 gives "2345".
void appendDigits(QString *out, int value, int width)
{
    char16_t digits[4];
    for (int i = 3; i >= 0; --i, value /= 10)
        digits[i] = char16_t(u'0' + value % 10);
    out->append(reinterpret_cast<const QChar *>(digits + 4 - width), width);
}

void appendDate(QString *out, const std::vector<DatePiece> &pieces, const QDateTime &when)
{
    int year = 0, month = 0, day = 0;
    when.date().getDate(&year, &month, &day);
    const QTime time = when.time();
    // The digits are gathered and appended together: a date is written for every file.
    char16_t digits[32];
    int filled = 0;
    const auto flush = [&] {
        out->append(reinterpret_cast<const QChar *>(digits), filled);
        filled = 0;
    };
    const auto put = [&](int value, int width) {
        // The buffer is emptied before a number would overrun it, for example with 30 filled and a
        // width of 4.
        if (filled + width > int(std::size(digits)))
            flush();
        for (int i = width - 1; i >= 0; --i, value /= 10)
            digits[filled + i] = char16_t(u'0' + value % 10);
        filled += width;
    };
    for (const DatePiece &piece : pieces) {
        switch (piece.code) {
        case u'A':
            // A year outside 0 to 9999, such as 12000 or a negative one, is written at its full
            // length instead of being cut to four digits.
            if (year >= 0 && year <= 9999) {
                put(year, 4);
            } else {
                // Digits already gathered are written first so the output keeps the order of the
                // pieces.
                flush();
                out->append(QString::number(year));
            }
            break;
        case u'M':
            put(month, 2);
            break;
        case u'J':
            put(day, 2);
            break;
        case u'h':
            put(time.hour(), 2);
            break;
        case u'm':
            put(time.minute(), 2);
            break;
        case u's':
            put(time.second(), 2);
            break;
        default:
            // A text piece goes straight to the output, after the pending digits.
            flush();
            out->append(piece.text);
        }
    }
    // The digits after the last text piece are written here.
    flush();
}

QString formatTemplateDate(const QString &format, const QDateTime &when)
{
    QString text;
    // The format is parsed again on every call.
    appendDate(&text, parseDateFormat(format), when);
    return text;
}
