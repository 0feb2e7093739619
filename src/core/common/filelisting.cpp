// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/filelisting.h"

#include "core/common/attributetable.h"
#include "core/common/filetable.h"
#include "core/common/naturalorder.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Below this many files a second thread costs more than it saves.
constexpr qsizetype ParallelThreshold = 20000;
// Keys are packed in blocks of this many UTF-16 units rather than allocated one by one.
constexpr qsizetype KeyBlockLength = 32768;

bool isShown(const FileTable &files, qsizetype index, const FilePattern &pattern, bool showHidden,
             bool showSystem, QString *text)
{
    const quint32 attributes = files.record(index).attributes;
    if ((attributes & Attribute::Hidden) && !showHidden)
        return false;
    if ((attributes & Attribute::System) && !showSystem)
        return false;
    if (pattern.matchesEverything())
        return true;
    FileTable::decodeName(files.name(index), text);
    return pattern.matches(*text);
}

// One shown file while sorting. 32 bits are plenty: names are at most a few hundred units
// long, and a list of 2^32 files would not fit in memory anyway.
struct SortEntry
{
    const char16_t *key;
    quint32 keyLength;
    quint32 index; // the file's position in the list
};

// The keys of one thread's files.
struct KeyBlocks
{
    std::vector<std::unique_ptr<char16_t[]>> blocks;
    char16_t *next = nullptr;
    qsizetype room = 0; // units left after `next` in the last block
};

SortEntry makeEntry(KeyBlocks &keys, const FileTable &files, qsizetype index, QString *text)
{
    FileTable::decodeName(files.name(index), text);
    const QStringView name = *text;
    const qsizetype bound = naturalSortKeyBound(name.size());
    if (keys.room < bound) {
        const qsizetype length = std::max(bound, KeyBlockLength);
        keys.blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(length)));
        keys.next = keys.blocks.back().get();
        keys.room = length;
    }
    char16_t *const key = keys.next;
    keys.next = writeNaturalSortKey(name, key);
    keys.room -= keys.next - key;
    return {key, quint32(keys.next - key), quint32(index)};
}

// A strict total order: equal keys fall back on the raw bytes, then on the position, so
// that however the work is split the result is the same.
struct EntryLess
{
    const FileTable *files;

    bool operator()(const SortEntry &a, const SortEntry &b) const
    {
        const QStringView keyA(a.key, a.keyLength);
        if (const int order = keyA.compare(QStringView(b.key, b.keyLength)))
            return order < 0;
        if (const int order = files->name(a.index).compare(files->name(b.index)))
            return order < 0;
        return a.index < b.index;
    }
};

// Builds the keys of files [first, last) into the matching entries and sorts those.
void sortRange(const FileTable &files, SortEntry *entries, qsizetype first, qsizetype last,
               KeyBlocks &keys)
{
    QString text; // each name's text, in one reused buffer
    for (qsizetype i = first; i < last; ++i)
        entries[i] = makeEntry(keys, files, i, &text);
    std::sort(entries + first, entries + last, EntryLess{&files});
}

// Sorts the entries, the two halves of a large list on two threads. The keys go as soon as
// the order is known.
void sortEntries(const FileTable &files, std::vector<SortEntry> &entries)
{
    const qsizetype count = qsizetype(entries.size());
    KeyBlocks firstKeys;
    if (count <= ParallelThreshold) {
        sortRange(files, entries.data(), 0, count, firstKeys);
        return;
    }
    const qsizetype half = count / 2;
    KeyBlocks secondKeys;
    std::jthread worker;
    try {
        worker = std::jthread(sortRange, std::cref(files), entries.data(), half, count,
                              std::ref(secondKeys));
    } catch (const std::system_error &) {
        // No thread to be had: this one does both halves.
        sortRange(files, entries.data(), half, count, secondKeys);
    }
    sortRange(files, entries.data(), 0, half, firstKeys);
    if (worker.joinable())
        worker.join();
    std::inplace_merge(entries.begin(), entries.begin() + half, entries.end(), EntryLess{&files});
}

// Moves each file to its sorted place by following the cycles of the permutation, so that
// no second list is built. A placed entry points at itself.
void applyOrder(std::vector<FileTable::Record> &records, std::vector<SortEntry> &entries)
{
    FileTable::Record *const data = records.data();
    for (qsizetype start = 0; start < qsizetype(records.size()); ++start) {
        if (entries[start].index == start)
            continue;
        FileTable::Record held = data[start];
        qsizetype to = start;
        for (qsizetype from = entries[to].index; from != start; from = entries[to].index) {
            data[to] = data[from];
            entries[to].index = quint32(to);
            to = from;
        }
        data[to] = held;
        entries[to].index = quint32(to);
    }
}

} // namespace

FileTable filterAndSort(FileTable files, const FilePattern &pattern, bool showHidden,
                        bool showSystem)
{
    // Filtered first, in place: only the files shown get a key.
    QString text;
    files.keepIf([&](qsizetype index) {
        return isShown(files, index, pattern, showHidden, showSystem, &text);
    });
    // Keys are built once per file: a folder may hold a million names.
    std::vector<SortEntry> entries(size_t(files.size()));
    sortEntries(files, entries);
    applyOrder(files.records(), entries);
    return files;
}

QList<ListedFile> filterAndSort(QList<ListedFile> files, const FilePattern &pattern,
                                bool showHidden, bool showSystem)
{
    // Every name's display text is its UTF-8 reading, so the packed table loses nothing.
    return filterAndSort(FileTable::fromList(files), pattern, showHidden, showSystem).toList();
}
