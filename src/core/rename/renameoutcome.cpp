// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcome.h"

#include "core/rename/namechange.h"

#include <QByteArrayView>

#include <list>
#include <string_view>
#include <vector>

namespace {

// Who holds a name of the folder while the run goes: nothing, a file that has not moved, or
// (from 0 up) the row that moved its file there.
constexpr qint32 Free = -2;
constexpr qint32 NotMoved = -1;

// Every name the run can meet, each given a number once: the folder's names and the batch's new
// names. Open addressing over one array, with no removal: what moves during the run is who holds
// a number, kept beside it.
class NameTable
{
public:
    explicit NameTable(qsizetype expected)
    {
        size_t capacity = 16;
        while (capacity < size_t(expected) * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_keys.reserve(expected);
    }

    // The number of `key`, given now when it has none; `key` must outlive the table.
    qint32 intern(QByteArrayView key)
    {
        const size_t hash = hashOf(key);
        size_t at = hash & m_mask;
        for (; m_slots[at].id >= 0; at = (at + 1) & m_mask)
            if (m_slots[at].hash == quint32(hash) && m_keys[m_slots[at].id] == key)
                return m_slots[at].id;
        m_slots[at] = {quint32(hash), qint32(m_keys.size())};
        m_keys.append(key);
        return m_slots[at].id;
    }

    // -1 when the table has no such name.
    qint32 find(QByteArrayView key) const
    {
        const size_t hash = hashOf(key);
        for (size_t at = hash & m_mask; m_slots[at].id >= 0; at = (at + 1) & m_mask)
            if (m_slots[at].hash == quint32(hash) && m_keys[m_slots[at].id] == key)
                return m_slots[at].id;
        return -1;
    }

private:
    // The hash beside the number spares reading the names that only share a slot.
    struct Slot
    {
        quint32 hash = 0;
        qint32 id = -1;
    };

    static size_t hashOf(QByteArrayView key)
    {
        return std::hash<std::string_view>()(std::string_view(key.data(), size_t(key.size())));
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    QList<QByteArrayView> m_keys;
};

class FolderModel
{
public:
    FolderModel(const FolderNaming &folder, qsizetype rows)
        : m_caseInsensitive(folder.caseInsensitive), m_table(folder.names.size() + rows)
    {
        m_holders.reserve(size_t(folder.names.size() + rows));
        for (const QByteArray &name : folder.names)
            hold(m_table.intern(key(name)), NotMoved);
    }

    // The name as the file system compares it; a view that lives as long as the model.
    QByteArrayView key(const QByteArray &name)
    {
        if (!m_caseInsensitive || !QByteArrayView(name).isValidUtf8())
            return name;
        m_folded.push_back(QString::fromUtf8(name).toCaseFolded().toUtf8());
        return m_folded.back();
    }

    // The number of a name the folder may come to hold.
    qint32 number(QByteArrayView nameKey) { return m_table.intern(nameKey); }
    // The number of a name the folder holds now; -1 when it holds no such name.
    qint32 held(QByteArrayView nameKey) const
    {
        const qint32 id = m_table.find(nameKey);
        return id >= 0 && isHeld(id) ? id : -1;
    }
    bool isHeld(qint32 id) const
    {
        return size_t(id) < m_holders.size() && m_holders[size_t(id)] != Free;
    }
    qint32 holder(qint32 id) const { return m_holders[size_t(id)]; }
    void move(qint32 from, qint32 to, qint32 row)
    {
        hold(from, Free);
        hold(to, row);
    }

private:
    void hold(qint32 id, qint32 holder)
    {
        if (size_t(id) >= m_holders.size())
            m_holders.resize(size_t(id) + 1, Free);
        m_holders[size_t(id)] = holder;
    }

    bool m_caseInsensitive;
    NameTable m_table;
    std::vector<qint32> m_holders;
    std::list<QByteArray> m_folded; // never moves what it holds
};

// The status of row `index`, moving its file in `folder` when the run would.
RowStatus applyRow(const RenameBatch &batch, qsizetype index, int nameMax, FolderModel &folder)
{
    const RenameRow &row = batch.rows.at(index);
    // The same order of checks as the run: the name first, then the file, then the target.
    if (!isPlainFileName(row.newName))
        return RowStatus::NameRefused;
    const qint32 from = folder.held(folder.key(row.name));
    if (from < 0)
        return RowStatus::Missing;
    if (row.name == row.newName)
        return RowStatus::Unchanged;
    if (row.newName.size() > nameMax)
        return RowStatus::NameRefused;
    const qint32 to = folder.number(folder.key(row.newName));
    // A change of case alone on a case-insensitive folder renames the file in place.
    if (to != from && folder.isHeld(to)) {
        if (folder.holder(to) == NotMoved)
            return RowStatus::Taken;
        const bool numberStuck = index > 0 && !batch.rows.at(index - 1).numberAdvanced;
        return numberStuck ? RowStatus::NumberInvalid : RowStatus::Duplicate;
    }
    folder.move(from, to, qint32(index));
    return RowStatus::Renamed;
}

bool stopsTheRun(RowStatus status)
{
    return status == RowStatus::Taken || status == RowStatus::Duplicate ||
           status == RowStatus::NumberInvalid;
}

// 1204 as "1 204", with a no-break space between the groups.
QString grouped(qsizetype count)
{
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

// "0 refusé", "1 refusé", "2 refusés".
QString counted(qsizetype count, const char *word)
{
    return grouped(count) + u' ' + QString::fromUtf8(word) +
           (count > 1 ? QStringLiteral("s") : QString());
}

} // namespace

RenameOutcome predictRenameOutcome(const RenameBatch &batch, const FolderNaming &folder)
{
    RenameOutcome outcome;
    outcome.rows.reserve(batch.rows.size());
    FolderModel model(folder, batch.rows.size());
    for (qsizetype index = 0; index < batch.rows.size(); ++index) {
        if (outcome.stopRow >= 0) {
            outcome.rows.append(RowStatus::NotReached);
            ++outcome.notReached;
            continue;
        }
        const RowStatus status = applyRow(batch, index, folder.nameMax, model);
        outcome.rows.append(status);
        if (status == RowStatus::Renamed)
            ++outcome.renamed;
        else if (status == RowStatus::Unchanged)
            ++outcome.unchanged;
        else
            ++outcome.refused;
        if (stopsTheRun(status))
            outcome.stopRow = index;
    }
    return outcome;
}

namespace RenameOutcomeText {

QString status(RowStatus status)
{
    switch (status) {
    case RowStatus::Renamed:
        return QStringLiteral("ok");
    case RowStatus::Unchanged:
        return QStringLiteral("inchangé");
    case RowStatus::Taken:
        return QStringLiteral("existe déjà");
    case RowStatus::Duplicate:
        return QStringLiteral("en double");
    case RowStatus::NameRefused:
        return QStringLiteral("nom refusé");
    case RowStatus::NumberInvalid:
        return QStringLiteral("numéro non valide");
    case RowStatus::Missing:
        return QStringLiteral("introuvable");
    case RowStatus::NotReached:
        break;
    }
    return QStringLiteral("non traité");
}

bool isProblem(RowStatus status)
{
    return status != RowStatus::Renamed && status != RowStatus::Unchanged;
}

QString summary(const RenameOutcome &outcome)
{
    QString text = counted(outcome.rows.size(), "fichier") + QStringLiteral(" : ") +
                   counted(outcome.renamed, "renommé") + QStringLiteral(", ") +
                   counted(outcome.unchanged, "inchangé") + QStringLiteral(", ") +
                   counted(outcome.refused, "refusé");
    if (outcome.notReached > 0)
        text += QStringLiteral(", ") + counted(outcome.notReached, "non traité");
    if (outcome.stopRow >= 0)
        text += QStringLiteral(". Le traitement s'arrêtera à la ligne %1.")
                    .arg(grouped(outcome.stopRow + 1));
    return text;
}

} // namespace RenameOutcomeText
