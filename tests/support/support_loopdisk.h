#pragma once

#include "support/tempfolder.h"

#include <QByteArray>
#include <QString>

// A small file system of its own (vfat, else ext2), made in an image file and mounted through a
// loop device, for the cases only a real full disk shows. Where mounting is refused (no root, no
// loop devices) it is simply not mounted and says why.
class LoopDisk
{
public:
    explicit LoopDisk(qint64 sizeKiB);
    ~LoopDisk();
    LoopDisk(const LoopDisk &) = delete;
    LoopDisk &operator=(const LoopDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QByteArray mountPoint() const; // no trailing "/"

private:
    bool run(const QString &program, const QStringList &arguments);

    TempFolder m_temp;
    bool m_mounted = false;
    QString m_whyNot;
};
