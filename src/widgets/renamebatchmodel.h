// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/renamebatch.h"
#include "core/rename/renameoutcome.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of a change run for a table: number, current name, new name and what the run will do
// with it. Every text is made when a row is painted, so that a batch of any size is shown at
// once; the problems-only filter keeps an index of the rows it shows.
class RenameBatchModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, NewNameColumn, StatusColumn, ColumnCount };

    explicit RenameBatchModel(QObject *parent = nullptr);

    // Returns the batch shown before, for the caller to free where it does not hold up the window.
    RenameBatch setBatch(RenameBatch batch, RenameOutcome outcome);
    const RenameBatch &batch() const { return m_batch; }
    const RenameOutcome &outcome() const { return m_outcome; }

    // Shows only the rows whose status is a problem.
    void setProblemsOnly(bool problemsOnly);
    bool problemsOnly() const { return m_problemsOnly; }
    // The batch row shown at `row`.
    qsizetype batchRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(qsizetype row, int column) const;
    void indexProblems();

    RenameBatch m_batch;
    RenameOutcome m_outcome;
    bool m_problemsOnly = false;
    QList<qsizetype> m_problemRows;
};
