// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/tempfolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A small file system of its own (vfat, else ext2), made in an image file and mounted through a
// loop device, for the cases only a real full disk shows. Where mounting is refused (no root, no
// loop devices) it is simply not mounted and says why.
class LoopDisk
{
public:
    explicit LoopDisk(qint64 sizeKiB);
    // A file system made by mkfs.<type> with `options` (e.g. "ext4", {"-I", "256"}), and no other.
    LoopDisk(qint64 sizeKiB, const QString &type, const QStringList &options);
    ~LoopDisk();
    LoopDisk(const LoopDisk &) = delete;
    LoopDisk &operator=(const LoopDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QByteArray mountPoint() const; // no trailing "/"

private:
    bool makeImage(qint64 sizeKiB);
    bool mount(const QString &type, const QStringList &options);
    bool run(const QString &program, const QStringList &arguments);

    TempFolder m_temp;
    bool m_mounted = false;
    QString m_whyNot;
};
