// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/renamebatchpanel.h"

#include "widgets/renamebatchmodel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// Builds the table, the summary label and the problems-only box from top to bottom. The table gets
// stretch 1 in the layout, so it alone takes any extra height.
RenameBatchPanel::RenameBatchPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model = new RenameBatchModel(this);
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("batchTable"));
    table->setAccessibleName(QStringLiteral("Changements du lot"));
    // One fixed height for every row and no widget in any: a batch of any size lays out at once,
    // where a tree view would first walk every row.
    QHeaderView *rowHeader = table->verticalHeader();
    // Every row is Fixed at the font's line height plus 6 pixels: with a 13-pixel line, every row
    // is 19 pixels whatever its text.
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setDefaultSectionSize(table->fontMetrics().height() + 6);
    rowHeader->hide();
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table instead of moving from cell to cell.
    table->setTabKeyNavigation(false);
    table->setModel(model);
    // Widths from the font, never from the rows' contents, which would read every row.
    const int digit = table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With a 7-pixel digit, the number column is 56 pixels and each name column 196. The status
    // column is not sized, because the stretched last section takes the rest.
    header->resizeSection(RenameBatchModel::NumberColumn, digit * 8);
    header->resizeSection(RenameBatchModel::NameColumn, digit * 28);
    header->resizeSection(RenameBatchModel::NewNameColumn, digit * 28);
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    // Plain text, so a summary is never read as rich-text markup.
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setWordWrap(true);
    problemsOnlyBox = new QCheckBox(QStringLiteral("N'afficher que les &problèmes"), this);
    problemsOnlyBox->setObjectName(QStringLiteral("problemsOnlyBox"));
    layout->addWidget(table, 1);
    layout->addWidget(summaryLabel);
    layout->addWidget(problemsOnlyBox);
    // Each toggle goes straight to the model's setProblemsOnly; the panel keeps no copy of that
    // state.
    connect(problemsOnlyBox, &QCheckBox::toggled, model, &RenameBatchModel::setProblemsOnly);
}

RenameBatch RenameBatchPanel::setBatch(RenameBatch batch, RenameOutcome outcome)
{
    // The summary is read from the outcome before std::move hands it to the model; the local
    // object must not be read after that.
    summaryLabel->setText(RenameOutcomeText::summary(outcome));
    return model->setBatch(std::move(batch), std::move(outcome));
}

const RenameBatch &RenameBatchPanel::batch() const
{
    // Reads through to the model, so after a setBatch this gives the new batch.
    return model->batch();
}

const RenameOutcome &RenameBatchPanel::outcome() const
{
    return model->outcome();
}
