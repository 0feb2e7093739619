// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_loopdisk.h"

#include <QFile>
#include <QProcess>

LoopDisk::LoopDisk(qint64 sizeKiB)
{
    // vfat where the kernel has it (a removable disk's usual form), else ext2.
    m_mounted = makeImage(sizeKiB) &&
                (mount(QStringLiteral("vfat"), {QStringLiteral("-n"), QStringLiteral("KALTEST")}) ||
                 mount(QStringLiteral("ext2"),
                       {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m0")}));
}

LoopDisk::LoopDisk(qint64 sizeKiB, const QString &type, const QStringList &options)
{
    // The caller picks the type, and its options go to mkfs.<type> ahead of the image path.
    m_mounted = makeImage(sizeKiB) && mount(type, options);
}

bool LoopDisk::makeImage(qint64 sizeKiB)
{
    // The mount folder comes first, since the mount needs a place to go.
    if (!m_temp.makeFolder("mnt")) {
        m_whyNot = QStringLiteral("cannot make the mount folder");
        return false;
    }
    QFile file(QFile::decodeName(m_temp.filePath("disk.img")));
    // resize sets the length to sizeKiB × 1024 bytes, so 2048 KiB gives a 2 MiB image; file is
    // closed when it leaves scope, before any mkfs runs.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(sizeKiB * 1024)) {
        m_whyNot = QStringLiteral("cannot make the image");
        return false;
    }
    return true;
}

bool LoopDisk::mount(const QString &type, const QStringList &options)
{
    const QString image = QFile::decodeName(m_temp.filePath("disk.img"));
    // mkfs.<type> with the given options, then a loop mount of the image; the && chain stops at
    // the first failing tool, whose reason run keeps in m_whyNot.
    return run(QStringLiteral("mkfs.") + type, options + QStringList{image}) &&
           run(QStringLiteral("mount"),
               {QStringLiteral("-o"),
                // FAT stores local times: read them as UTC whatever the kernel's zone is.
                type == QLatin1String("vfat") ? QStringLiteral("loop,tz=UTC")
                                              : QStringLiteral("loop"),
                image, QFile::decodeName(mountPoint())});
}

// Only a disk that was mounted is taken down; a failed construction leaves nothing to unmount.
LoopDisk::~LoopDisk()
{
    // A lazy unmount when a file is still held, so the temporary folder never keeps a mount.
    if (m_mounted && !run(QStringLiteral("umount"), {QFile::decodeName(mountPoint())}))
        run(QStringLiteral("umount"), {QStringLiteral("-l"), QFile::decodeName(mountPoint())});
}

QByteArray LoopDisk::mountPoint() const
{
    return m_temp.filePath("mnt");
}

bool LoopDisk::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 seconds; a timeout, a crash or a nonzero exit is a failure, and m_whyNot gets
    // the program's name, its error output and QProcess's error string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_whyNot = program + QStringLiteral(": ") +
                   QString::fromLocal8Bit(process.readAllStandardError()).trimmed() +
                   process.errorString();
        return false;
    }
    return true;
}
