// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/batchpreview.h"

#include "widgets/batchwindowframe.h"
#include "widgets/renamebatchpanel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The kinds in the order of the list.
constexpr ChangeKind Kinds[] = {ChangeKind::Name, ChangeKind::Extension, ChangeKind::Both};

} // namespace

BatchPreview::BatchPreview(QWidget *parent) : QDialog(parent, Qt::Window)
{
    BatchWindowFrame::prepare(this, QStringLiteral("BatchPreview"),
                              QStringLiteral("Aperçu du lot"));
    kindList = new QComboBox(this);
    kindList->setObjectName(QStringLiteral("kindList"));
    kindList->addItems({QStringLiteral("Changer le nom"), QStringLiteral("Changer l'extension"),
                        QStringLiteral("Changer le nom et l'extension")});
    auto *kindCaption = new QLabel(QStringLiteral("&Changement :"), this);
    kindCaption->setBuddy(kindList);
    clockLabel = new QLabel(this);
    clockLabel->setObjectName(QStringLiteral("clockLabel"));
    panel = new RenameBatchPanel(this);
    QDialogButtonBox *buttons = BatchWindowFrame::applyAndClose(this, &applyButton, &closeButton);
    auto *top = new QHBoxLayout;
    top->addWidget(kindCaption);
    top->addWidget(kindList);
    top->addStretch(1);
    top->addWidget(clockLabel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(panel, 1);
    layout->addWidget(buttons);
    resize(720, 460);
    // activated is emitted only when the user picks an entry, not on setCurrentIndex, so setKind
    // never sends kindChosen and never asks for a new plan by itself.
    connect(kindList, &QComboBox::activated, this, &BatchPreview::kindChosen);
    connect(applyButton, &QPushButton::clicked, this, &BatchPreview::applyClicked);
}

ChangeKind BatchPreview::kind() const
{
    // currentIndex is -1 when the list has no current entry; the bound turns that into 0, so
    // kind() then gives ChangeKind::Name rather than reading outside Kinds.
    return Kinds[qBound(0, kindList->currentIndex(), 2)];
}

void BatchPreview::setKind(ChangeKind kind)
{
    // A kind absent from Kinds matches no entry and leaves the list's current entry as it was.
    for (int i = 0; i < 3; ++i)
        if (Kinds[i] == kind)
            kindList->setCurrentIndex(i);
}

RenameBatch BatchPreview::showBatch(RenameBatch batch, RenameOutcome outcome,
                                    const QString &clockText)
{
    // An empty batch leaves nothing to run, so Appliquer is disabled until a plan has rows.
    applyButton->setEnabled(!batch.rows.isEmpty());
    clockLabel->setText(clockText.isEmpty() ? QString()
                                            : QStringLiteral("Heure lue : ") + clockText);
    // The panel hands back the batch it held, so the caller can free it off the window's thread.
    return panel->setBatch(std::move(batch), std::move(outcome));
}

const RenameBatch &BatchPreview::batch() const
{
    // This is the batch Appliquer runs, the same one the panel shows.
    return panel->batch();
}
