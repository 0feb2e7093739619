// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/registrytexts.h"

namespace RegistryTexts {

QString stringQueryText(const QString &value)
{
    qsizetype start = 0;
    // Only leading space characters are dropped; tabs and trailing spaces stay.
    while (start < value.size() && value.at(start) == u' ')
        ++start;
    return value.mid(start);
}

QString dwordText(const QByteArray &bytes)
{
    quint32 number = 0;
    // Bytes are read from the highest present down to the first, so bytes 01 02 give 0x0201 = 513.
    // Bytes after the fourth are ignored.
    for (qsizetype i = qMin<qsizetype>(bytes.size(), 4) - 1; i >= 0; --i)
        number = (number << 8) | quint8(bytes.at(i));
    return QString::number(number);
}

} // namespace RegistryTexts
