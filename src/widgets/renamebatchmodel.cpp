// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/renamebatchmodel.h"

#include <QBrush>
#include <QColor>

RenameBatchModel::RenameBatchModel(QObject *parent) : QAbstractTableModel(parent) {}

RenameBatch RenameBatchModel::setBatch(RenameBatch batch, RenameOutcome outcome)
{
    beginResetModel();
    // The new batch moves in and the old one comes back to the caller through `batch`. The reset
    // makes every view read the model again.
    std::swap(m_batch, batch);
    m_outcome = std::move(outcome);
    indexProblems();
    endResetModel();
    return batch;
}

void RenameBatchModel::setProblemsOnly(bool problemsOnly)
{
    // The same setting returns early, so views are not reset for nothing.
    if (problemsOnly == m_problemsOnly)
        return;
    beginResetModel();
    m_problemsOnly = problemsOnly;
    indexProblems();
    endResetModel();
}

void RenameBatchModel::indexProblems()
{
    // Filled only in problems-only mode; otherwise it stays empty and view rows map one to one to
    // batch rows.
    m_problemRows.clear();
    if (!m_problemsOnly)
        return;
    for (qsizetype row = 0; row < m_outcome.rows.size(); ++row)
        if (RenameOutcomeText::isProblem(m_outcome.rows.at(row)))
            m_problemRows.append(row);
}

qsizetype RenameBatchModel::batchRow(int row) const
{
    // value(row, -1) gives -1 for a row past the end, and data() then returns nothing.
    return m_problemsOnly ? m_problemRows.value(row, -1) : row;
}

int RenameBatchModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The smaller of the two sizes, so no row reads past the end of either list. For example, 10
    // batch rows and 7 outcome rows show 7.
    return int(m_problemsOnly ? m_problemRows.size()
                              : qMin(m_batch.rows.size(), m_outcome.rows.size()));
}

int RenameBatchModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString RenameBatchModel::text(qsizetype row, int column) const
{
    const RenameRow &entry = m_batch.rows.at(row);
    switch (column) {
    case NumberColumn:
        // The batch position plus 1, so in problems-only mode the numbers keep their gaps, for
        // example 3 then 7.
        return QString::number(row + 1);
    case NameColumn:
        return entry.shownName();
    case NewNameColumn:
        // As the file list will show the name once the file has it.
        return QString::fromUtf8(entry.newName);
    default:
        return RenameOutcomeText::status(m_outcome.rows.at(row), entry);
    }
}

QVariant RenameBatchModel::data(const QModelIndex &index, int role) const
{
    const qsizetype row = index.isValid() ? batchRow(index.row()) : -1;
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return text(row, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == NumberColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // Only the status column of a problem row turns dark red.
        if (index.column() == StatusColumn && RenameOutcomeText::isProblem(m_outcome.rows.at(row)))
            return QBrush(QColor(0xa4, 0x00, 0x00));
        return {};
    default:
        return {};
    }
}

QVariant RenameBatchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column headers have text; vertical headers and other roles get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return QStringLiteral("N°");
    case NameColumn:
        return QStringLiteral("Nom actuel");
    case NewNameColumn:
        return QStringLiteral("Nouveau nom");
    case StatusColumn:
        return QStringLiteral("État");
    default:
        return {};
    }
}
