// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/tempfolder.h"

#include <QString>
#include <QStringList>

// A file system through FUSE that refuses the no-replace rename flag: bindfs (hard links
// allowed) or exFAT on a loop image through exfat-fuse (no hard links, names case-insensitive).
// Where FUSE or the tool is missing it is simply not mounted and says why.
class FuseDisk
{
public:
    explicit FuseDisk(const QString &kind);
    ~FuseDisk();
    FuseDisk(const FuseDisk &) = delete;
    FuseDisk &operator=(const FuseDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QByteArray mountPoint() const { return m_temp.filePath("mnt"); }
    QByteArray path(const QByteArray &name) const { return mountPoint() + '/' + name; }

private:
    bool runTool(const QString &program, const QStringList &arguments);

    TempFolder m_temp;
    QString m_loop;
    bool m_mounted = false;
    QString m_whyNot;
};
