// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/filelisting.h"

#include "core/common/attributetable.h"
#include "core/common/filetable.h"
#include "core/common/naturalorder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Below this many files a second thread costs more than it saves.
constexpr qsizetype ParallelThreshold = 20000;
// Keys are packed in blocks of this many bytes rather than allocated one by one.
constexpr qsizetype KeyBlockBytes = 65536;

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
    const void *key;        // bytes when !wide, UTF-16 units when wide
    quint32 keyLength : 31; // in units
    quint32 wide : 1;
    quint32 index; // the file's position in the list
};

// The keys of one thread's files, packed in blocks. Most keys hold no unit above 0xFF and are
// kept one byte a unit, which halves the memory a million keys take while they are sorted.
struct KeyBlocks
{
    std::vector<std::unique_ptr<char[]>> blocks;
    char *next = nullptr;
    qsizetype room = 0;        // bytes left after `next` in the last block
    std::vector<char16_t> key; // the key being made
};

char *keyRoom(KeyBlocks &keys, qsizetype bytes)
{
    // A wide key starts on an even address: one byte more may be needed.
    if (keys.room < bytes + 1) {
        const qsizetype length = std::max(bytes + 1, KeyBlockBytes);
        keys.blocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(length)));
        keys.next = keys.blocks.back().get();
        keys.room = length;
    }
    return keys.next;
}

SortEntry makeEntry(KeyBlocks &keys, const FileTable &files, qsizetype index, QString *text)
{
    FileTable::decodeName(files.name(index), text);
    keys.key.resize(size_t(naturalSortKeyBound(text->size())));
    const char16_t *const begin = keys.key.data();
    const char16_t *const end = writeNaturalSortKey(*text, keys.key.data());
    const qsizetype length = end - begin;
    const bool wide = std::any_of(begin, end, [](char16_t unit) { return unit > 0xFF; });
    char *out = keyRoom(keys, wide ? 2 * length : length);
    if (wide) {
        out += reinterpret_cast<quintptr>(out) % 2;
        std::memcpy(out, begin, size_t(2 * length));
    } else {
        std::transform(begin, end, out, [](char16_t unit) { return char(uchar(unit)); });
    }
    const char *const after = out + (wide ? 2 * length : length);
    keys.room -= after - keys.next;
    keys.next = const_cast<char *>(after);
    return {out, quint32(length), wide, quint32(index)};
}

// Unit by unit, by value, then the shorter first: what comparing both keys as UTF-16 gives.
template <typename A, typename B>
int compareUnits(const A *a, qsizetype na, const B *b, qsizetype nb)
{
    const qsizetype common = std::min(na, nb);
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return na < nb ? -1 : na > nb ? 1 : 0;
}

int compareKeys(const SortEntry &a, const SortEntry &b)
{
    const auto bytes = [](const SortEntry &e) { return static_cast<const uchar *>(e.key); };
    const auto units = [](const SortEntry &e) { return static_cast<const char16_t *>(e.key); };
    if (!a.wide && !b.wide) {
        const int order = std::memcmp(a.key, b.key, std::min(a.keyLength, b.keyLength));
        return order ? order : a.keyLength < b.keyLength ? -1 : a.keyLength > b.keyLength;
    }
    if (a.wide && b.wide)
        return QStringView(units(a), a.keyLength).compare(QStringView(units(b), b.keyLength));
    return a.wide ? compareUnits(units(a), a.keyLength, bytes(b), b.keyLength)
                  : compareUnits(bytes(a), a.keyLength, units(b), b.keyLength);
}

// A strict total order: equal keys fall back on the raw bytes, then on the position, so
// that however the work is split the result is the same.
struct EntryLess
{
    const FileTable *files;

    bool operator()(const SortEntry &a, const SortEntry &b) const
    {
        if (const int order = compareKeys(a, b))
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
