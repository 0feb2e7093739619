// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_fusedisk.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

FuseDisk::FuseDisk(const QString &kind)
{
    const QString mnt = QFile::decodeName(mountPoint());
    // Both the mount folder and the backing folder are made first; a failure leaves the disk
    // unmounted with a reason.
    if (!m_temp.makeFolder("mnt") || !m_temp.makeFolder("backing")) {
        m_whyNot = QStringLiteral("cannot make the folders");
        return;
    }
    // Without read and write access to /dev/fuse no FUSE tool can mount, so no tool is run.
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_whyNot = QStringLiteral("/dev/fuse cannot be used");
        return;
    }
    // bindfs mirrors the backing folder onto mnt; any kind other than "bindfs" takes the exFAT
    // path below.
    if (kind == QLatin1String("bindfs")) {
        m_mounted =
            runTool(QStringLiteral("bindfs"), {QFile::decodeName(m_temp.filePath("backing")), mnt});
        return;
    }
    const QString image = QFile::decodeName(m_temp.filePath("exfat.img"));
    // An 8 MiB image (8 << 20 bytes) gets an exFAT file system and is attached to the first free
    // loop device, whose name losetup --show prints and runTool keeps in m_loop; the first failing
    // step returns with the disk unmounted.
    if (!m_temp.makeFile("exfat.img") ||
        ::truncate(m_temp.filePath("exfat.img").constData(), 8 << 20) != 0 ||
        !runTool(QStringLiteral("mkfs.exfat"), {image}) ||
        !runTool(QStringLiteral("losetup"),
                 {QStringLiteral("-f"), QStringLiteral("--show"), image}))
        return;
    // The exFAT file system is mounted from the loop device found above, not from the image file.
    m_mounted = runTool(QStringLiteral("mount.exfat-fuse"), {m_loop, mnt});
}

FuseDisk::~FuseDisk()
{
    // A plain unmount first, then a lazy one if that fails; the loop device is detached afterwards
    // only when losetup attached one.
    if (m_mounted && !runTool(QStringLiteral("umount"), {QFile::decodeName(mountPoint())}))
        runTool(QStringLiteral("umount"), {QStringLiteral("-l"), QFile::decodeName(mountPoint())});
    if (!m_loop.isEmpty())
        runTool(QStringLiteral("losetup"), {QStringLiteral("-d"), m_loop});
}

bool FuseDisk::runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // A timeout after 30 seconds, a crash or a nonzero exit all count as failure; the reason
        // joins the tool's name, its error output and QProcess's error string.
        m_whyNot = program + QStringLiteral(": ") +
                   QString::fromLocal8Bit(process.readAllStandardError()).trimmed() +
                   process.errorString();
        return false;
    }
    // Only an attach call (first argument "-f") reads the device name from standard output; the
    // detach call with "-d" leaves m_loop as it is.
    if (program == QLatin1String("losetup") && arguments.first() == QLatin1String("-f"))
        m_loop = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return true;
}
