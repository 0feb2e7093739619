// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/systemidentity.h"

namespace SystemIdentity {

namespace {

// Single quotes are stripped with no escape handling. Double quotes drop each backslash and keep
// the character after it, so a\"b becomes a"b, but a final lone backslash stays. Text shorter than
// two characters, or without matching quotes, comes back as it is.
QString unquote(const QString &raw)
{
    if (raw.size() >= 2 && raw.startsWith(u'\'') && raw.endsWith(u'\''))
        return raw.mid(1, raw.size() - 2);
    if (raw.size() < 2 || !raw.startsWith(u'"') || !raw.endsWith(u'"'))
        return raw;
    QString value;
    const QString inner = raw.mid(1, raw.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner.at(i) == u'\\' && i + 1 < inner.size())
            ++i;
        value += inner.at(i);
    }
    return value;
}

} // namespace

QString osReleaseValue(const QByteArray &content, const QString &key)
{
    const QString prefix = key + u'=';
    // The first line whose trimmed text starts with KEY= wins. Because '=' is part of the prefix,
    // the key "ID" does not match "ID_LIKE=...".
    for (const QByteArray &rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(prefix))
            return unquote(line.mid(prefix.size()));
    }
    return QString();
}

QString ownerName(const QString &gecos, const QString &login)
{
    // Only the text before the first comma counts, so "Full Name,Room 3" gives "Full Name"; an
    // empty or blank full name falls back to the login.
    const QString fullName = gecos.section(u',', 0, 0).trimmed();
    return fullName.isEmpty() ? login : fullName;
}

QStringList sysInfoPrograms()
{
    return {QStringLiteral("hardinfo2"),           QStringLiteral("hardinfo"),
            QStringLiteral("kinfocenter"),         QStringLiteral("gnome-system-monitor"),
            QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager")};
}

} // namespace SystemIdentity
