// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/renamebatch.h"
#include "core/rename/renameoutcome.h"
#include "core/rename/templaterename.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RenameBatchPanel;

// "Renommage avancé": the name and extension templates, the counter, the find and replace and
// the character put for forbidden ones; below them the batch those give, row by row, with what
// the run will do. Not modal; "Appliquer" asks for the run of the batch shown, "Fermer" or the
// close box changes nothing.
class AdvancedRename : public QDialog
{
    Q_OBJECT
public:
    explicit AdvancedRename(QWidget *parent = nullptr);

    TemplateSettings settings() const;
    // The last templates used, newest first, offered in the two boxes' lists.
    void setHistory(const QStringList &names, const QStringList &extensions);
    // The fault of the settings beside its box (none: every fault text cleared).
    void showFault(TemplateField field, const TemplateError &fault);
    // Returns the batch shown before.
    RenameBatch showBatch(RenameBatch batch, RenameOutcome outcome);
    const RenameBatch &batch() const;
    // "Lecture des métadonnées : 120 / 10 000"; empty once every file is read.
    void showProgress(const QString &text);
    void setApplyEnabled(bool enabled);

    QComboBox *nameBox = nullptr, *extensionBox = nullptr;
    QSpinBox *startBox = nullptr, *stepBox = nullptr, *digitsBox = nullptr;
    QLineEdit *findText = nullptr, *replaceText = nullptr, *forbiddenText = nullptr;
    QCheckBox *regexBox = nullptr, *caseBox = nullptr, *allBox = nullptr, *fallbackBox = nullptr;
    QLabel *nameFault = nullptr, *extensionFault = nullptr, *findFault = nullptr,
           *replaceFault = nullptr;
    QLabel *progressLabel = nullptr;
    RenameBatchPanel *panel = nullptr;
    QPushButton *applyButton = nullptr, *closeButton = nullptr;

Q_SIGNALS:
    // Any box changed: the batch is to be planned again.
    void settingsChanged();
    void applyClicked();

private:
    QWidget *buildTemplates();
    QWidget *buildFindReplace();
    void connectChanges();
};
