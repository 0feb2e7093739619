#include "support/support_loopdisk.h"

#include <QFile>
#include <QProcess>

LoopDisk::LoopDisk(qint64 sizeKiB)
{
    const QString image = QFile::decodeName(m_temp.filePath("disk.img"));
    if (!m_temp.makeFolder("mnt")) {
        m_whyNot = QStringLiteral("cannot make the mount folder");
        return;
    }
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(sizeKiB * 1024)) {
        m_whyNot = QStringLiteral("cannot make the image");
        return;
    }
    file.close();
    // vfat where the kernel has it (a removable disk's usual form), else ext2.
    const QString mountPointText = QFile::decodeName(mountPoint());
    const QStringList loop = {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPointText};
    m_mounted = run(QStringLiteral("mkfs.vfat"),
                    {QStringLiteral("-n"), QStringLiteral("KALTEST"), image}) &&
                run(QStringLiteral("mount"), loop);
    if (!m_mounted)
        m_mounted = run(QStringLiteral("mkfs.ext2"), {QStringLiteral("-q"), QStringLiteral("-F"),
                                                      QStringLiteral("-m0"), image}) &&
                    run(QStringLiteral("mount"), loop);
}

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
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_whyNot = program + QStringLiteral(": ") +
                   QString::fromLocal8Bit(process.readAllStandardError()).trimmed() +
                   process.errorString();
        return false;
    }
    return true;
}
