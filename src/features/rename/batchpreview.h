// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/namechange.h"
#include "core/rename/renamebatch.h"
#include "core/rename/renameoutcome.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class RenameBatchPanel;

// "Aperçu du lot": every selected file with the name a change run would give it and what the run
// will do with it, for the change chosen at the top. Not modal; "Appliquer" asks for the run of
// the batch shown, "Fermer" or the close box unloads it.
class BatchPreview : public QDialog
{
    Q_OBJECT
public:
    explicit BatchPreview(QWidget *parent = nullptr);

    ChangeKind kind() const;
    void setKind(ChangeKind kind);
    // `clockText` is the clock reading the names were made with; empty when none was read. Returns
    // the batch shown before.
    RenameBatch showBatch(RenameBatch batch, RenameOutcome outcome, const QString &clockText);
    const RenameBatch &batch() const;

    QComboBox *kindList = nullptr; // the change: name, extension, both
    QLabel *clockLabel = nullptr;
    RenameBatchPanel *panel = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *closeButton = nullptr;

Q_SIGNALS:
    void kindChosen();
    void applyClicked();
};
