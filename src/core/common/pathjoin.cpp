// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/pathjoin.h"

QByteArray joinPath(const QByteArray &folder, const QByteArray &name)
{
    // Shares the trailing-separator rule with withTrailingSeparator.
    return withTrailingSeparator(folder) + name;
}

QString joinPath(const QString &folder, const QString &name)
{
    // Checked so that the root "/" joined with "x" gives "/x", not "//x".
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QByteArray withTrailingSeparator(const QByteArray &folder)
{
    if (folder.endsWith('/'))
        return folder;
    return folder + '/';
}
