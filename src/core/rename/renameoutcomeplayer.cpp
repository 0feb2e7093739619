// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcomeplayer.h"

#include "core/rename/namechange.h"

#include <array>

namespace {

// Rows between the one whose lookups start being fetched and the one played; each of the three
// steps of a lookup is fetched a third of the way nearer.
constexpr qsizetype LookAhead = 18;
constexpr size_t HashRing = 32; // more than LookAhead

bool stopsTheRun(RowStatus status)
{
    return status == RowStatus::Taken || status == RowStatus::Duplicate ||
           status == RowStatus::NumberInvalid;
}

} // namespace

RenameOutcomePlayer::RenameOutcomePlayer(FolderIndex folder, qsizetype expectedRows)
    : m_folder(std::move(folder))
{
    m_outcome.rows.reserve(expectedRows);
}

void RenameOutcomePlayer::play(const RenameRow *rows, qsizetype count)
{
    if (!m_folder.keysAreNames()) {
        for (qsizetype row = 0; row < count; ++row)
            playOne(rows[row], nullptr);
        return;
    }
    // The hashes of the rows from the one played to the one whose lookups start being fetched.
    std::array<NameHashes, HashRing> hashes;
    const auto hash = [&](qsizetype row) {
        hashes[size_t(row) % HashRing] = {FolderIndex::hashOf(rows[row].name),
                                          FolderIndex::hashOf(rows[row].newName)};
    };
    for (qsizetype row = 0; row < qMin(count, LookAhead); ++row)
        hash(row);
    for (qsizetype row = 0; row < count; ++row) {
        // The new name is mostly a name the folder does not hold: its slot is all it reads.
        if (row + LookAhead < count) {
            hash(row + LookAhead);
            const NameHashes &ahead = hashes[size_t(row + LookAhead) % HashRing];
            m_folder.prefetch(ahead.name, FolderIndex::PrefetchStep::Slot);
            m_folder.prefetch(ahead.newName, FolderIndex::PrefetchStep::Slot);
        }
        if (row + LookAhead * 2 / 3 < count)
            m_folder.prefetch(hashes[size_t(row + LookAhead * 2 / 3) % HashRing].name,
                              FolderIndex::PrefetchStep::Number);
        if (row + LookAhead / 3 < count)
            m_folder.prefetch(hashes[size_t(row + LookAhead / 3) % HashRing].name,
                              FolderIndex::PrefetchStep::Bytes);
        playOne(rows[row], &hashes[size_t(row) % HashRing]);
    }
}

void RenameOutcomePlayer::playOne(const RenameRow &row, const NameHashes *hashes)
{
    RowStatus status = RowStatus::NotReached;
    if (m_outcome.stopRow < 0)
        status = statusOf(row, hashes);
    m_numberAdvanced = row.numberAdvanced;
    if (status == RowStatus::Renamed)
        ++m_outcome.renamed;
    else if (status == RowStatus::Unchanged)
        ++m_outcome.unchanged;
    else if (status == RowStatus::NotReached)
        ++m_outcome.notReached;
    else
        ++m_outcome.refused;
    if (stopsTheRun(status))
        m_outcome.stopRow = m_outcome.rows.size();
    m_outcome.rows.append(status);
}

// The status of the row, moving its file in the folder when the run would.
RowStatus RenameOutcomePlayer::statusOf(const RenameRow &row, const NameHashes *hashes)
{
    // The same order of checks as the run: the name first, then the file, then the target.
    if (row.refusal != TemplateRefusal::None)
        return RowStatus::NoNewName;
    if (!isPlainFileName(row.newName))
        return RowStatus::NameRefused;
    const QByteArrayView nameKey = m_folder.key(row.name);
    const qint32 from =
        m_folder.held(nameKey, hashes ? hashes->name : FolderIndex::hashOf(nameKey));
    if (from < 0)
        return RowStatus::Missing;
    if (row.name == row.newName)
        return RowStatus::Unchanged;
    if (row.newName.size() > m_folder.nameMax())
        return RowStatus::NameRefused;
    const QByteArrayView newNameKey = m_folder.key(row.newName);
    const qint32 to =
        m_folder.number(newNameKey, hashes ? hashes->newName : FolderIndex::hashOf(newNameKey));
    // A change of case alone on a case-insensitive folder renames the file in place.
    if (to != from && m_folder.isHeld(to)) {
        if (m_folder.holder(to) == FolderIndex::NotMoved)
            return RowStatus::Taken;
        // The same name as the row before, whose running number could not be increased.
        return m_numberAdvanced ? RowStatus::Duplicate : RowStatus::NumberInvalid;
    }
    m_folder.move(from, to, qint32(m_outcome.rows.size()));
    return RowStatus::Renamed;
}
