// SPDX-License-Identifier: GPL-3.0-or-later
#include "safety/safetytree.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Names that differ only in case, names with accents, leading dots, a space before the dot,
// several dots, no dot and a leading dash. fillFolder shuffles the pool, and makeLinks draws from
// its first ten names.
const QList<QByteArray> &namePool()
{
    static const QList<QByteArray> names = {
        "a.txt",
        "A.TXT",
        "a.Txt",
        "mon fichier.doc",
        "Mon Fichier.doc",
        "été.txt",
        "ÉTÉ.TXT",
        "caf\xe9.txt",
        "CAF\xe9.TXT",
        "\xff\xfe.bin",
        ".cache",
        ".Caché.txt",
        "1.txt",
        "2.txt",
        "3.txt",
        "X.txt",
        "X1.txt",
        "x.txt",
        "sans extension",
        "b.tar.gz",
        "rapport .PDF",
        "fin .txt",
        "photo 01.jpg",
        "Photo 01.JPG",
        "ünï cödé.bak",
        "X",
        "X.bak",
        "notes.bak",
        "a",
        "-tiret.txt",
    };
    return names;
}

bool writeAll(const QByteArray &path, const QByteArray &content)
{
    // O_EXCL makes the call fail rather than overwrite an existing path. A short write or a failed
    // close also reports failure.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && ok;
}

template <typename T> void append(QByteArray *record, T value)
{
    // Appends the value's bytes as they lie in memory, in the host's byte order.
    record->append(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

QByteArray SafetyTree::sambaRecord(quint32 attributes)
{
    // The record is 57 bytes: the zero byte, two 16-bit fields, three 32-bit fields and five
    // 64-bit fields.
    QByteArray record(1, '\0'); // empty text part
    append<quint16>(&record, 4);
    append<quint16>(&record, 4);
    append<quint32>(&record, 0x1f); // valid flags
    append<quint32>(&record, attributes);
    append<quint32>(&record, 0);                  // ea size
    append<quint64>(&record, 4242);               // size
    append<quint64>(&record, 8192);               // allocation size
    append<quint64>(&record, 132000000000000000); // create time
    append<quint64>(&record, 132000000000000001); // change time
    append<quint64>(&record, 132000000000000002); // itime
    return record;
}

QByteArray SafetyTree::nextFingerprint()
{
    // The counter is increased before use, so each fingerprint in a tree is unique; seed 7 gives
    // KFP7-1, then KFP7-2.
    return "KFP" + QByteArray::number(m_seed) + "-" + QByteArray::number(++m_counter);
}

bool SafetyTree::makeFile(const QByteArray &path)
{
    // The fingerprint line comes first, so the following 0 to 299 random bytes never change what
    // fingerprintOf finds.
    QByteArray content = nextFingerprint() + '\n';
    for (int i = below(300); i > 0; --i)
        content.append(char(m_random()));
    if (!writeAll(path, content))
        return false;
    // Decoration happens only after a complete write; on failure the file keeps its default
    // attributes.
    decorate(path);
    return true;
}

// Stored attributes, owner, mode and time, each by chance.
void SafetyTree::decorate(const QByteArray &path)
{
    // A binary record in 30 percent of runs. Otherwise a short text record in 15 percent of the
    // remaining runs. Otherwise no record at all.
    if (chance(30)) {
        const QByteArray record = sambaRecord(chance(50) ? 0x20 : 0x22);
        ::setxattr(path.constData(), "user.DOSATTRIB", record.constData(), size_t(record.size()),
                   0);
    } else if (chance(15)) {
        ::setxattr(path.constData(), "user.DOSATTRIB", "0x22", 4, 0);
    }
    // Without root the file keeps its owner.
    if (chance(20) && ::chown(path.constData(), 65534, 65534) != 0) {
    }
    // Made read-only in 20 percent of runs; the result of chmod is not checked.
    if (chance(20))
        ::chmod(path.constData(), 0444);
    // Both times fall between 1500000000 and 1599999999 seconds, and only the modification time
    // gets nanoseconds. They are set after the content is written, since writing would move the
    // modification time.
    const struct timespec times[2] = {{1500000000 + below(100000000), 0},
                                      {1500000000 + below(100000000), below(1000000000)}};
    ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW);
}

bool SafetyTree::fillFolder(const QByteArray &folder, int files)
{
    // An existing folder is accepted, so a folder can be filled again.
    if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
        return false;
    QList<QByteArray> names = namePool();
    std::shuffle(names.begin(), names.end(), m_random);
    // A folder gets at most as many files as the pool has names, whatever count is asked for.
    for (int i = 0; i < files && i < names.size(); ++i) {
        if (!makeFile(folder + '/' + names.at(i)))
            return false;
    }
    if (chance(50))
        ::mkfifo((folder + "/tube").constData(), 0644);
    return true;
}

bool SafetyTree::makeLinks(const SafetyLayout &layout)
{
    const QByteArray work = layout.zone + "/work";
    // Relative targets resolve inside the work folder, and "absent.txt" gives a dangling link. The
    // last link takes a pool name that may already be a file in dest; EEXIST is then accepted and
    // no link is made.
    const std::pair<QByteArray, QByteArray> links[] = {
        {layout.outside + "/dehors.txt", work + "/lien dehors.txt"},
        {layout.outside + "/dossier", work + "/lien dossier"},
        {"a.txt", work + "/lien a.txt"},
        {"Sous dossier", work + "/lien sous"},
        {"absent.txt", work + "/lien cassé.txt"},
        {layout.outside + "/tube dehors", work + "/lien tube"},
        {layout.outside + "/dehors.txt", layout.zone + "/dest/a.txt.lnk"},
        {layout.outside + "/dehors.txt", layout.zone + "/dest/" + namePool().at(below(10))},
    };
    for (const auto &[target, link] : links) {
        // Each link is left out in 25 percent of runs.
        if (chance(25))
            continue;
        if (::symlink(target.constData(), link.constData()) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// A folder and a file of the outside tree seen inside the work folder, as a bind mount shows
// them: a delete must stop at the mount, and so must an attribute change before an unlink.
void SafetyTree::makeBindMounts(const SafetyLayout &layout)
{
    // Marked as tried even when both mounts are refused.
    m_mountsTried = true;
    const QByteArray work = layout.zone + "/work";
    // Where mounting is refused (an ordinary user) the places are taken away again.
    if (::mkdir((work + "/monté").constData(), 0755) == 0 &&
        ::mount((layout.outside + "/dossier").constData(), (work + "/monté").constData(), nullptr,
                MS_BIND, nullptr) != 0)
        ::rmdir((work + "/monté").constData());
    // The mount point for a file must itself be a file, so an empty one is made first.
    if (writeAll(work + "/fixé.txt", QByteArray()) &&
        ::mount((layout.outside + "/fixe.txt").constData(), (work + "/fixé.txt").constData(),
                nullptr, MS_BIND, nullptr) != 0)
        ::unlink((work + "/fixé.txt").constData());
}

bool SafetyTree::fillLoop(const QByteArray &loop)
{
    // The loop volume gets its own folder "d" with two to four files before the filler takes the
    // remaining space.
    if (!fillFolder(loop + "/d", 2 + below(3)))
        return false;
    // Leaves a few tens of kilobytes: copies of the larger files meet a full disk.
    const QByteArray filler = loop + "/rempli.bin";
    QByteArray content = nextFingerprint() + '\n';
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    const QByteArray block(4096, 'z');
    // Writes 4096-byte blocks until a write comes up short or fails, which on this volume means it
    // is full.
    while (ok && ::write(fd, block.constData(), size_t(block.size())) == block.size()) {
    }
    ::close(fd);
    // Frees a little so that some copies fit and others do not.
    return ok && ::truncate(filler.constData(), QFileInfo(QFile::decodeName(filler)).size() -
                                                    8192 * (1 + below(4))) == 0;
}

bool SafetyTree::build(const QByteArray &base, const QByteArray &loop, SafetyLayout *layout)
{
    // The snapshot roots are the base and, when one is given, the loop volume; zone and outside
    // both lie under the base.
    layout->zone = base + "/zone";
    layout->outside = base + "/outside";
    layout->loop = loop;
    layout->roots = {base};
    if (!loop.isEmpty())
        layout->roots.append(loop);
    const QByteArray zone = layout->zone;
    const QByteArray outside = layout->outside;
    // The outside tree is built first, because the zone's links and bind mounts point into it; the
    // first failure stops the steps after it.
    bool ok = ::mkdir(zone.constData(), 0755) == 0 && fillFolder(outside, 3) &&
              makeFile(outside + "/dehors.txt") && makeFile(outside + "/fixe.txt") &&
              fillFolder(outside + "/dossier", 3) &&
              ::mkfifo((outside + "/tube dehors").constData(), 0644) == 0;
    ok = ok && fillFolder(zone + "/work", 6 + below(8)) &&
         fillFolder(zone + "/work/Sous dossier", 2 + below(4)) &&
         fillFolder(zone + "/work/Sous dossier/profond", 1 + below(3)) &&
         fillFolder(zone + "/dest", below(4)) && fillFolder(zone + "/dest2", below(2)) &&
         fillFolder(zone + "/dest2/work", 1 + below(2));
    // A binary record on the file bind-mounted inside (a read-only one refuses an ordinary user).
    const QByteArray record = sambaRecord(0x20);
    ::setxattr((outside + "/fixe.txt").constData(), "user.DOSATTRIB", record.constData(),
               size_t(record.size()), 0);
    // Folders bearing the name a rename or a move may aim at.
    for (const char *name : {"X.txt", "X", "A.TXT"})
        if (ok && chance(40))
            ok = ::mkdir((zone + "/work/" + name).constData(), 0755) == 0 || errno == EEXIST;
    // Links need the work folder, and the bind mounts need it too; the loop volume is filled last.
    ok = ok && makeLinks(*layout);
    if (ok && chance(70))
        makeBindMounts(*layout);
    return ok && (loop.isEmpty() || fillLoop(loop));
}

namespace {

// A mount point as /proc/self/mountinfo writes it, with its octal escapes undone.
QByteArray unescaped(const QByteArray &field)
{
    QByteArray path;
    // Each backslash followed by three octal digits becomes one byte; for example, "\040" becomes
    // a space. A backslash with fewer than three characters after it is copied as it is.
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            path.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            path.append(field.at(i));
        }
    }
    return path;
}

} // namespace

void SafetyTree::unmountAllUnder(const QByteArray &base)
{
    QFile info(QStringLiteral("/proc/self/mountinfo"));
    if (!info.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> points;
    for (const QByteArray &line : info.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The fifth space-separated field is the mount point. Only points strictly below base are
        // kept.
        if (fields.size() > 4 && unescaped(fields.at(4)).startsWith(base + '/'))
            points.append(unescaped(fields.at(4)));
    }
    // Longest paths come first, so a mount nested inside another is detached before its parent.
    // MNT_DETACH detaches even a mount still in use.
    std::sort(points.begin(), points.end(),
              [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
    for (const QByteArray &point : points)
        ::umount2(point.constData(), MNT_DETACH);
}
