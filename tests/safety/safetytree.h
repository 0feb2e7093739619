// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

#include <random>

// The folders one seed plays in. The zone holds what commands may be pointed at; the outside
// tree is only reached through links and bind mounts, and must never change.
struct SafetyLayout
{
    QByteArray zone;
    QByteArray outside;
    QByteArray loop;         // a nearly full small volume; empty when it could not be mounted
    QList<QByteArray> roots; // everything the checker looks at
};

// Builds a random tree of fingerprinted files: names with spaces, accents, bytes that are not
// UTF-8 and case variants, dot files, read-only files, files of another owner, links inside and
// out, named pipes, binary user.DOSATTRIB records, folders bearing a target's name, and bind
// mounts of outside folders and files where the system allows them.
class SafetyTree
{
public:
    SafetyTree(std::mt19937_64 &random, quint64 seed) : m_random(random), m_seed(seed) {}
    // Fills base (an empty folder) and the loop volume (empty: none); false on a set-up failure.
    bool build(const QByteArray &base, const QByteArray &loop, SafetyLayout *layout);
    bool mountsTried() const { return m_mountsTried; }

    // A small fixed binary record, as Samba writes it (version 4).
    static QByteArray sambaRecord(quint32 attributes);
    // Takes down every mount made under base, deepest first.
    static void unmountAllUnder(const QByteArray &base);

private:
    bool fillFolder(const QByteArray &folder, int files);
    bool makeFile(const QByteArray &path);
    void decorate(const QByteArray &path);
    bool makeLinks(const SafetyLayout &layout);
    void makeBindMounts(const SafetyLayout &layout);
    bool fillLoop(const QByteArray &loop);
    QByteArray nextFingerprint();
    int below(int bound) { return int(m_random() % quint64(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937_64 &m_random;
    quint64 m_seed;
    int m_counter = 0;
    bool m_mountsTried = false;
};
