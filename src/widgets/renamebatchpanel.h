// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/renamebatch.h"
#include "core/rename/renameoutcome.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableView;
class RenameBatchModel;

// A change run shown whole before it runs: one table row per file (current name, new name, what
// the run will do), the summary line and a box that keeps only the problems.
class RenameBatchPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RenameBatchPanel(QWidget *parent = nullptr);

    // Returns the batch shown before.
    RenameBatch setBatch(RenameBatch batch, RenameOutcome outcome);
    const RenameBatch &batch() const;
    const RenameOutcome &outcome() const;

    QTableView *table = nullptr;
    QLabel *summaryLabel = nullptr;
    QCheckBox *problemsOnlyBox = nullptr; // "N'afficher que les problèmes"
    RenameBatchModel *model = nullptr;
};
