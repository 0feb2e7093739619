// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/folderindex.h"

#include <QString>

#include <string_view>

namespace {

// Numbers a folder's names in an open-addressing hash table and records which row holds each
// number while a rename run is played ahead. A name gets its number through number() and keeps it;
// slots are never cleared, and freeing a name only sets its holder to Free. The constructor
// numbers the folder's names as held by NotMoved. A case-insensitive folder keys names by their
// case-folded UTF-8, stored in a list so the views into it stay valid.
constexpr qint32 Free = -2; // a number no file holds now

} // namespace

FolderIndex::FolderIndex(FolderNaming folder, qsizetype expectedRows) : m_folder(std::move(folder))
{
    reserveSlots(m_folder.names.size() + expectedRows);
    m_keys.reserve(size_t(m_folder.names.size() + expectedRows));
    m_holders.reserve(m_keys.capacity());
    m_folder.names.forEach([this](QByteArrayView name) { hold(number(key(name)), NotMoved); });
}

QByteArrayView FolderIndex::key(QByteArrayView name)
{
    // A name that is not valid UTF-8 is not folded and compares by its bytes.
    if (!m_folder.caseInsensitive || !name.isValidUtf8())
        return name;
    m_folded.push_back(QString::fromUtf8(name).toCaseFolded().toUtf8());
    return m_folded.back();
}

// std::hash measured against a small multiply-and-shift hash: as fast per name, and it spreads
// names that differ only in their last digits over fewer cache lines.
size_t FolderIndex::hashOf(QByteArrayView key)
{
    return std::hash<std::string_view>()(std::string_view(key.data(), size_t(key.size())));
}

void FolderIndex::reserveSlots(qsizetype names)
{
    size_t capacity = 16;
    // The capacity is a power of two at least twice the names, keeping the table at most half
    // full; 100 names give 256 slots.
    while (capacity < size_t(names) * 2)
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    // Each existing number is placed again, since its slot depends on the new mask.
    for (size_t id = 0; id < m_keys.size(); ++id) {
        const size_t hash = hashOf(m_keys[id]);
        size_t at = hash & m_mask;
        while (m_slots[at].id >= 0)
            at = (at + 1) & m_mask;
        m_slots[at] = {quint32(hash), qint32(id)};
    }
}

qint32 FolderIndex::number(QByteArrayView nameKey, size_t hash)
{
    // Growing before the probe keeps the table at most half full, so the probe loop below reaches
    // an empty slot.
    if (m_keys.size() * 2 >= m_slots.size())
        reserveSlots(qsizetype(m_keys.size()) * 2);
    size_t at = hash & m_mask;
    for (; m_slots[at].id >= 0; at = (at + 1) & m_mask)
        if (m_slots[at].hash == quint32(hash) && m_keys[size_t(m_slots[at].id)] == nameKey)
            return m_slots[at].id;
    m_slots[at] = {quint32(hash), qint32(m_keys.size())};
    m_keys.push_back(nameKey);
    m_holders.push_back(Free);
    return m_slots[at].id;
}

qint32 FolderIndex::held(QByteArrayView nameKey, size_t hash) const
{
    for (size_t at = hash & m_mask; m_slots[at].id >= 0; at = (at + 1) & m_mask)
        if (m_slots[at].hash == quint32(hash) && m_keys[size_t(m_slots[at].id)] == nameKey)
            return isHeld(m_slots[at].id) ? m_slots[at].id : -1;
    return -1;
}

bool FolderIndex::isHeld(qint32 id) const
{
    return m_holders[size_t(id)] != Free;
}

void FolderIndex::move(qint32 from, qint32 to, qint32 row)
{
    // When from equals to, the second call wins and the row holds the name.
    hold(from, Free);
    hold(to, row);
}

void FolderIndex::prefetch(size_t hash, PrefetchStep step) const
{
    size_t at = hash & m_mask;
    if (step == PrefetchStep::Slot) {
        __builtin_prefetch(&m_slots[at]);
        return;
    }
    for (; m_slots[at].id >= 0; at = (at + 1) & m_mask) {
        if (m_slots[at].hash != quint32(hash))
            continue;
        const size_t id = size_t(m_slots[at].id);
        if (step == PrefetchStep::Number) {
            __builtin_prefetch(&m_keys[id]);
            __builtin_prefetch(&m_holders[id]);
        } else {
            __builtin_prefetch(m_keys[id].data());
        }
        return;
    }
}

void FolderIndex::hold(qint32 id, qint32 holder)
{
    m_holders[size_t(id)] = holder;
}
