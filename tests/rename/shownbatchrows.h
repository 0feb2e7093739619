// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/renamebatchmodel.h"
#include "widgets/renamebatchpanel.h"

#include <QStringList>
#include <QTableView>

// The rows a batch window shows, each as "current > new : status"; none without a window.
inline QStringList shownBatchRows(const RenameBatchPanel *panel)
{
    QStringList rows;
    if (!panel)
        return rows;
    const QAbstractItemModel *model = panel->table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto cell = [&](int column) { return model->index(row, column).data().toString(); };
        rows.append(cell(RenameBatchModel::NameColumn) + QStringLiteral(" > ") +
                    cell(RenameBatchModel::NewNameColumn) + QStringLiteral(" : ") +
                    cell(RenameBatchModel::StatusColumn));
    }
    return rows;
}
