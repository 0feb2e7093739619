// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/foldernaming.h"

#include <QByteArrayView>

#include <list>
#include <vector>

// The names of a folder, each given a number once, and who holds each name while a change run
// is played in advance. Made apart from the batch, so that it can be made while the batch is
// planned.
class FolderIndex
{
public:
    // The holder of a name whose file has not moved.
    static constexpr qint32 NotMoved = -1;

    // `expectedRows`: about how many rows will be played (room for their new names).
    FolderIndex(FolderNaming folder, qsizetype expectedRows);

    int nameMax() const { return m_folder.nameMax; }
    // The name as the file system compares it; a view that lives as long as the index.
    QByteArrayView key(QByteArrayView name);
    // Whether a name's key is the name itself, so that its hash may be made once from the name.
    bool keysAreNames() const { return !m_folder.caseInsensitive; }
    static size_t hashOf(QByteArrayView key);
    // The number of a name the folder may come to hold; `hash` is hashOf(nameKey).
    qint32 number(QByteArrayView nameKey, size_t hash);
    qint32 number(QByteArrayView nameKey) { return number(nameKey, hashOf(nameKey)); }
    // The number of a name the folder holds now; -1 when it holds no such name.
    qint32 held(QByteArrayView nameKey, size_t hash) const;
    bool isHeld(qint32 id) const;
    // NotMoved, or the row that moved its file there.
    qint32 holder(qint32 id) const { return m_holders[size_t(id)]; }
    void move(qint32 from, qint32 to, qint32 row);
    // Starts fetching what looking up a name of this hash will read (the names are spread over
    // far more memory than a cache holds); only where keysAreNames(). Then, its slot fetched,
    // starts fetching where the name it numbers lies and who holds it; then the name's bytes.
    // Each step a few rows after the one before.
    enum class PrefetchStep { Slot, Number, Bytes };
    void prefetch(size_t hash, PrefetchStep step) const;

private:
    // Open addressing over one array, never emptied: what moves is who holds a number.
    struct Slot
    {
        quint32 hash = 0; // beside the number, spares reading names that only share a slot
        qint32 id = -1;
    };
    void reserveSlots(qsizetype names);
    void hold(qint32 id, qint32 holder);

    FolderNaming m_folder;
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    std::vector<QByteArrayView> m_keys; // by number; views into m_folder, the batch or m_folded
    std::vector<qint32> m_holders;      // by number
    std::list<QByteArray> m_folded;     // never moves what it holds
};
