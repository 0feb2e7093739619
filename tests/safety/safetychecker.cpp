// SPDX-License-Identifier: GPL-3.0-or-later
#include "safety/safetychecker.h"

namespace {

using Identities = QMap<QByteArray, QList<QByteArray>>;

// Compares two snapshots taken around one command and returns readable problems, an empty list
// when the command kept to its scope. checkBatch runs three passes into one list. checkOutside
// compares every path outside the allowed folders one by one. checkCounts groups the allowed paths
// of each snapshot by identity and compares how many places each identity holds. checkFiles checks
// the content, Samba record and ".hidden" rules of each regular file left in the allowed folders.
bool under(const QByteArray &path, const QByteArray &folder)
{
    // The added slash keeps "/a/bc" from counting as under "/a/b". An empty folder matches
    // nothing, so an unset destination or bareVolume admits no path.
    return !folder.isEmpty() && path.startsWith(folder + '/');
}

bool allowed(const QByteArray &path, const BatchScope &scope)
{
    for (const QByteArray &folder : scope.folders) {
        // A recursive scope admits the folder itself and everything beneath it. Otherwise only
        // direct children pass: for "/d/f" the part before the last slash is "/d".
        if (scope.recursive ? path == folder || under(path, folder)
                            : path.left(path.lastIndexOf('/')) == folder)
            return true;
    }
    return false;
}

// Files by fingerprint, links by target, named pipes by inode.
QByteArray identity(const SnapshotEntry &entry)
{
    // Pipes carry no fingerprint, so the inode, prefixed with "P:" to keep it apart from
    // fingerprints, is used as their identity.
    if (entry.kind == SnapshotEntry::Kind::Pipe)
        return "P:" + QByteArray::number(quint64(entry.inode));
    return entry.fingerprint;
}

Identities allowedIdentities(const Snapshot &snapshot, const BatchScope &scope)
{
    Identities identities;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        // Entries whose identity is empty are left out of the counts; checkFiles looks at such
        // files separately.
        if (allowed(it.key(), scope) && !identity(*it).isEmpty())
            identities[identity(*it)].append(it.key());
    }
    return identities;
}

QString text(const char *what, const QByteArray &path, const QByteArray &detail = {})
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromUtf8(path) +
           (detail.isEmpty() ? QString() : QStringLiteral(" (") + QString::fromUtf8(detail) + ')');
}

void checkOutside(const Snapshot &before, const Snapshot &after, const BatchScope &scope,
                  QStringList *problems)
{
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // Allowed paths are judged by identity in checkCounts instead, so renames and moves inside
        // the scope are not reported here.
        if (allowed(it.key(), scope))
            continue;
        const auto now = after.constFind(it.key());
        // A path missing afterwards is always reported. A changed path is excused only when it is
        // in sameFiles.
        if (now == after.cend())
            problems->append(text("vanished outside the touched folders", it.key()));
        else if (const QByteArray what = entryDifference(*it, *now);
                 !what.isEmpty() && !scope.sameFiles.contains(it.key()))
            problems->append(text("changed outside the touched folders", it.key(), what));
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!allowed(it.key(), scope) && !before.contains(it.key()))
            problems->append(text("appeared outside the touched folders", it.key()));
    }
}

// A pipe moved to another volume is a new inode there, under the same name.
bool pipeMovedAcross(const QByteArray &id, const QByteArray &path, const Identities &was,
                     const Identities &is, const BatchScope &scope)
{
    if (!id.startsWith("P:"))
        return false;
    // The name keeps its leading slash, so "/src/p" gives "/p", which "/dst/xp" does not end with.
    const QByteArray name = path.mid(path.lastIndexOf('/'));
    // Accepts any identity that is new afterwards and has a path below destination ending in the
    // same name.
    for (auto it = is.cbegin(); it != is.cend(); ++it)
        for (const QByteArray &now : *it)
            if (!was.contains(it.key()) && under(now, scope.destination) && now.endsWith(name))
                return true;
    return false;
}

void checkCounts(const Identities &was, const Identities &is, const BatchScope &scope,
                 QStringList *problems)
{
    for (auto it = was.cbegin(); it != was.cend(); ++it) {
        // kept is the number of this identity's paths not marked deletable. With two paths and one
        // deletable, kept is 1, so one instance afterwards is enough.
        qsizetype kept = 0;
        for (const QByteArray &path : *it)
            kept += scope.deletable.contains(path) ? 0 : 1;
        const QList<QByteArray> found = is.value(it.key());
        if (found.size() < kept && !pipeMovedAcross(it.key(), it->first(), was, is, scope))
            problems->append(text("lost", it->join(" | "), it.key()));
        // An instance is reported as duplicated only when there are more paths than before and
        // this path is new. For a copy command, new paths below destination pass: was "/a/f",
        // found "/a/f" and "/d/f", copies set, destination "/d" gives no report.
        for (const QByteArray &path : found) {
            if (found.size() > it->size() && !it->contains(path) &&
                !(scope.copies && under(path, scope.destination)))
                problems->append(text("duplicated", path, it.key()));
        }
    }
    for (auto it = is.cbegin(); it != is.cend(); ++it) {
        if (was.contains(it.key()))
            continue;
        const bool pipe = it.key().startsWith("P:");
        // Identities unseen before may appear only below destination, and only for copies or for
        // pipes, which get a new inode when moved.
        for (const QByteArray &path : *it) {
            if (!((scope.copies || pipe) && under(path, scope.destination)))
                problems->append(text("appeared", path, it.key()));
        }
    }
}

// The first content and the first binary record each fingerprint had anywhere.
void references(const Snapshot &before, QMap<QByteArray, QByteArray> *contents,
                QMap<QByteArray, QByteArray> *records)
{
    for (const SnapshotEntry &entry : before) {
        if (entry.kind != SnapshotEntry::Kind::File || entry.fingerprint.isEmpty())
            continue;
        if (!contents->contains(entry.fingerprint))
            contents->insert(entry.fingerprint, entry.content);
        const QByteArray record = entry.dosRecord();
        // A record starting with "0x" is not taken as the reference for its fingerprint.
        if (!record.isEmpty() && !record.startsWith("0x") && !records->contains(entry.fingerprint))
            records->insert(entry.fingerprint, record);
    }
}

bool isHiddenList(const QByteArray &path)
{
    return path.endsWith("/.hidden");
}

QSet<QByteArray> listedNames(const QByteArray &content, const QSet<QByteArray> &leftOut)
{
    QSet<QByteArray> names;
    for (const QByteArray &line : content.split('\n'))
        if (!line.isEmpty() && !leftOut.contains(line))
            names.insert(line);
    return names;
}

// A ".hidden" is written only by the attribute change of its own folder, which adds or takes
// away the selected names and keeps every other line; otherwise it only travels with its folder.
void checkHiddenList(const Snapshot &before, const QByteArray &path, const SnapshotEntry &entry,
                     const BatchScope &scope, QStringList *problems)
{
    const auto was = before.constFind(path);
    const QByteArray oldContent = was == before.cend() ? QByteArray() : was->content;
    // The selected names are dropped from both versions before the sets are compared. Adding or
    // removing them passes, while any other line change is reported; line order and repeats do not
    // count.
    if (path == scope.hiddenList) {
        if (listedNames(oldContent, scope.hiddenNames) !=
            listedNames(entry.content, scope.hiddenNames))
            problems->append(text("other names of .hidden changed", path));
        return;
    }
    // Any other ".hidden" that existed before must keep its exact content.
    if (was != before.cend()) {
        if (oldContent != entry.content)
            problems->append(text(".hidden changed", path));
        return;
    }
    // A new ".hidden" passes only when some ".hidden" before had the same bytes, as when its
    // folder was moved.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (isHiddenList(it.key()) && it->content == entry.content)
            return; // carried with its folder
    problems->append(text("unknown file left", path));
}

void checkFiles(const Snapshot &before, const Snapshot &after, const BatchScope &scope,
                QStringList *problems)
{
    QMap<QByteArray, QByteArray> contents, records;
    references(before, &contents, &records);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const SnapshotEntry &entry = *it;
        if (!allowed(it.key(), scope) || entry.kind != SnapshotEntry::Kind::File)
            continue;
        if (entry.fingerprint.isEmpty() && isHiddenList(it.key())) {
            checkHiddenList(before, it.key(), entry, scope, problems);
            continue;
        }
        // Other files without a fingerprint pass only if they already stood at the same path
        // before.
        if (entry.fingerprint.isEmpty()) {
            if (!before.contains(it.key()))
                problems->append(text("unknown file left", it.key()));
            continue;
        }
        // Content is compared with the first content recorded for the fingerprint before. A
        // fingerprint not seen before is not checked here.
        if (contents.contains(entry.fingerprint) &&
            contents.value(entry.fingerprint) != entry.content)
            problems->append(text("content differs", it.key(), entry.fingerprint));
        const auto record = records.constFind(entry.fingerprint);
        // There is nothing to compare when no reference record exists, and fingerprints whose
        // attributes were asked to change may differ.
        if (record == records.cend() || scope.attributeFree.contains(entry.fingerprint))
            continue;
        // On the bare volume, a record lost entirely is accepted, since that volume keeps no
        // extended attributes; a different non-empty record is still reported.
        const bool bare = under(it.key(), scope.bareVolume) && entry.dosRecord().isEmpty();
        if (entry.dosRecord() != *record && !bare)
            problems->append(text("Samba record changed", it.key(), entry.dosRecord().toHex()));
    }
}

} // namespace

QStringList checkBatch(const Snapshot &before, const Snapshot &after, const BatchScope &scope)
{
    QStringList problems;
    checkOutside(before, after, scope, &problems);
    // Both identity maps are built from the allowed paths only, with the same scope, so their
    // counts can be compared.
    checkCounts(allowedIdentities(before, scope), allowedIdentities(after, scope), scope,
                &problems);
    checkFiles(before, after, scope, &problems);
    return problems;
}
