// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/entrystate.h"

#include <QList>

#include <cctype>

namespace {

QByteArray timeText(qint64 seconds, qint64 nanoseconds)
{
    return QByteArray::number(seconds) + '.' +
           QByteArray::number(nanoseconds).rightJustified(9, '0');
}

bool readTime(const QByteArray &text, qint64 *seconds, qint64 *nanoseconds)
{
    const qsizetype dot = text.indexOf('.');
    if (dot <= 0 || text.size() - dot - 1 != 9)
        return false;
    bool secondsOk = false, nanosecondsOk = false;
    *seconds = text.left(dot).toLongLong(&secondsOk);
    *nanoseconds = text.mid(dot + 1).toLongLong(&nanosecondsOk);
    return secondsOk && nanosecondsOk && *nanoseconds >= 0 && !text.mid(dot + 1).startsWith('-');
}

} // namespace

QByteArray EntryTimes::encoded() const
{
    return timeText(accessSeconds, accessNanoseconds) + ' ' +
           timeText(writeSeconds, writeNanoseconds);
}

std::optional<EntryTimes> EntryTimes::decoded(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(' ');
    EntryTimes times;
    if (parts.size() != 2 ||
        !readTime(parts.at(0), &times.accessSeconds, &times.accessNanoseconds) ||
        !readTime(parts.at(1), &times.writeSeconds, &times.writeNanoseconds))
        return std::nullopt;
    return times;
}

QByteArray EntryAttributes::encoded() const
{
    return QByteArray::number(mode, 8) + ' ' + (stored ? storedValue.toHex() : QByteArray("-")) +
           ' ' + (listedHidden ? '1' : '0');
}

std::optional<EntryAttributes> EntryAttributes::decoded(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(' ');
    if (parts.size() != 3 || (parts.at(2) != "0" && parts.at(2) != "1"))
        return std::nullopt;
    EntryAttributes attributes;
    bool modeOk = false;
    attributes.mode = parts.at(0).toUInt(&modeOk, 8);
    if (!modeOk || attributes.mode > 07777)
        return std::nullopt;
    attributes.stored = parts.at(1) != "-";
    if (attributes.stored) {
        // Hex digits only, two per byte.
        for (const char c : parts.at(1))
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
        if (parts.at(1).size() % 2)
            return std::nullopt;
        attributes.storedValue = QByteArray::fromHex(parts.at(1));
    }
    attributes.listedHidden = parts.at(2) == "1";
    return attributes;
}

QByteArray EntryIdentity::encoded() const
{
    return QByteArray::number(device) + ':' + QByteArray::number(inode) + ':' +
           QByteArray::number(size) + ':' + timeText(writeSeconds, writeNanoseconds);
}
