// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/propertytexts.h"

#include <QLocale>
#include <QStringList>

namespace PropertyTexts {

namespace {

QChar executeLetter(bool execute, bool special, char setLetter)
{
    // A special bit shows its letter in lower case over a set execute bit and in upper case
    // without one: 's' or 'S', 't' or 'T'.
    if (special)
        return QChar::fromLatin1(execute ? setLetter : char(setLetter - 'a' + 'A'));
    return execute ? u'x' : u'-';
}

} // namespace

QString permissions(quint32 mode)
{
    QString text;
    const quint32 specials[3] = {04000, 02000, 01000};
    const char setLetters[3] = {'s', 's', 't'};
    for (int who = 0; who < 3; ++who) {
        // Owner, group and others in turn, at shifts 6, 3 and 0, are matched with set-user-id,
        // set-group-id and sticky.
        const int shift = 6 - 3 * who;
        text += (mode >> shift) & 4 ? u'r' : u'-';
        text += (mode >> shift) & 2 ? u'w' : u'-';
        // Example: mode 04755 gives "rwsr-xr-x"; mode 04644 gives "rwSr--r--".
        text += executeLetter((mode >> shift) & 1, mode & specials[who], setLetters[who]);
    }
    return text;
}

QString attributes(quint32 word)
{
    QStringList names;
    if (word & 1)
        names << QStringLiteral("Lecture seule");
    if (word & 2)
        names << QStringLiteral("Caché");
    if (word & 4)
        names << QStringLiteral("Système");
    if (word & 32)
        names << QStringLiteral("Archive");
    return names.isEmpty() ? QStringLiteral("Normal") : names.join(QStringLiteral(", "));
}

QString size(qint64 bytes)
{
    const QString exact = QString::number(bytes) + QStringLiteral(" octet(s)");
    if (bytes < 1024)
        return exact;
    const char *units[] = {"Kio", "Mio", "Gio", "Tio"};
    double value = double(bytes);
    int unit = -1;
    // The loop divides by 1024 until the value drops below 1024 or reaches Tio: 1536 bytes give
    // 1.5 Kio, shown as "1536 octet(s) (1,5 Kio)" with the French decimal comma; larger sizes stay
    // counted in Tio.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    const QString figure = QLocale(QLocale::French).toString(value, 'f', 1);
    return exact + QStringLiteral(" (%1 %2)").arg(figure, QLatin1String(units[unit]));
}

} // namespace PropertyTexts
