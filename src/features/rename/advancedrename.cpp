// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/advancedrename.h"

#include "widgets/batchwindowframe.h"
#include "widgets/renamebatchpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel *faultLabel(QWidget *parent, const char *name)
{
    // Plain text keeps a message containing '<' or '&' from being read as markup; the red colour
    // sets it apart from the field above it.
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #a40000"));
    return label;
}

QComboBox *templateBox(QWidget *parent, const char *name, const QString &accessible)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Editable with NoInsert: pressing Enter does not add the typed template to the list, which is
    // filled only through setHistory.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setAccessibleName(accessible);
    // Asks for room for at least 30 characters, so long templates stay readable.
    box->setMinimumContentsLength(30);
    return box;
}

QSpinBox *numberBox(QWidget *parent, const char *name, const QString &accessible, int low, int high,
                    int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessible);
    // The range is set before the value, since QSpinBox clamps a value to its current range, 0 to
    // 99 by default.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// A caption with its mnemonic, given to `buddy` as its accessible name without the "&".
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // Only a buddy that has no accessible name yet gets one here; templateBox and numberBox
    // already set theirs, so this names findText, replaceText and forbiddenText. "&Rechercher :"
    // becomes "Rechercher"; " :" is removed only together with its leading space.
    if (buddy->accessibleName().isEmpty())
        buddy->setAccessibleName(QString(text).remove(u'&').remove(QStringLiteral(" :")));
    return label;
}

} // namespace

// Qt::Window gives the dialog its own top-level window rather than a dialog frame over the parent.
AdvancedRename::AdvancedRename(QWidget *parent) : QDialog(parent, Qt::Window)
{
    BatchWindowFrame::prepare(this, QStringLiteral("AdvancedRename"),
                              QStringLiteral("Renommage avancé"));
    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    progressLabel->setTextFormat(Qt::PlainText);
    panel = new RenameBatchPanel(this);
    // applyAndClose fills applyButton and closeButton through their addresses; the connect below
    // relies on applyButton being set.
    QDialogButtonBox *buttons = BatchWindowFrame::applyAndClose(this, &applyButton, &closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTemplates());
    layout->addWidget(buildFindReplace());
    layout->addWidget(progressLabel);
    // Stretch 1 gives the batch panel all the extra height when the window grows.
    layout->addWidget(panel, 1);
    layout->addWidget(buttons);
    resize(780, 640);
    // connectChanges must run after both groups are built, since it reads their widget pointers;
    // the default texts and values set while building emit nothing because nothing is connected
    // yet.
    connectChanges();
    connect(applyButton, &QPushButton::clicked, this, &AdvancedRename::applyClicked);
}

QWidget *AdvancedRename::buildTemplates()
{
    auto *group = new QGroupBox(QStringLiteral("Modèle"), this);
    nameBox = templateBox(group, "nameBox", QStringLiteral("Modèle du nom"));
    nameBox->setEditText(QStringLiteral("[nom]"));
    extensionBox = templateBox(group, "extensionBox", QStringLiteral("Modèle de l'extension"));
    extensionBox->setEditText(QStringLiteral("[ext]"));
    nameFault = faultLabel(group, "nameFault");
    extensionFault = faultLabel(group, "extensionFault");
    // The counter's start, step and width each get their own range; digits run from 1 to 18.
    startBox =
        numberBox(group, "startBox", QStringLiteral("Début du compteur"), -999999999, 999999999, 1);
    stepBox = numberBox(group, "stepBox", QStringLiteral("Pas du compteur"), -999999, 999999, 1);
    digitsBox = numberBox(group, "digitsBox", QStringLiteral("Chiffres du compteur"), 1, 18, 1);
    auto *grid = new QGridLayout(group);
    grid->addWidget(caption(group, QStringLiteral("&Nom :"), nameBox), 0, 0);
    grid->addWidget(nameBox, 0, 1, 1, 5);
    grid->addWidget(nameFault, 1, 1, 1, 5);
    grid->addWidget(caption(group, QStringLiteral("E&xtension :"), extensionBox), 2, 0);
    grid->addWidget(extensionBox, 2, 1, 1, 5);
    grid->addWidget(extensionFault, 3, 1, 1, 5);
    grid->addWidget(caption(group, QStringLiteral("&Début :"), startBox), 4, 0);
    grid->addWidget(startBox, 4, 1);
    grid->addWidget(caption(group, QStringLiteral("Pa&s :"), stepBox), 4, 2);
    grid->addWidget(stepBox, 4, 3);
    grid->addWidget(caption(group, QStringLiteral("Chiffr&es :"), digitsBox), 4, 4);
    grid->addWidget(digitsBox, 4, 5);
    // Only column 5 stretches, so the spin boxes in earlier columns keep their natural width.
    grid->setColumnStretch(5, 1);
    return group;
}

QWidget *AdvancedRename::buildFindReplace()
{
    auto *group = new QGroupBox(QStringLiteral("Rechercher et remplacer"), this);
    findText = new QLineEdit(group);
    findText->setObjectName(QStringLiteral("findText"));
    replaceText = new QLineEdit(group);
    replaceText->setObjectName(QStringLiteral("replaceText"));
    // Forbidden characters default to "_"; at most 8 characters may be typed.
    forbiddenText = new QLineEdit(QStringLiteral("_"), group);
    forbiddenText->setObjectName(QStringLiteral("forbiddenText"));
    forbiddenText->setMaxLength(8);
    findFault = faultLabel(group, "findFault");
    replaceFault = faultLabel(group, "replaceFault");
    regexBox = checkBox(group, "regexBox", QStringLiteral("Expression ré&gulière"), false);
    caseBox = checkBox(group, "caseBox", QStringLiteral("Respecter la &casse"), false);
    allBox = checkBox(group, "allBox", QStringLiteral("&Toutes les occurrences"), true);
    fallbackBox =
        checkBox(group, "fallbackBox", QStringLiteral("Sinon, la date du fic&hier"), false);
    fallbackBox->setToolTip(QStringLiteral(
        "Une photo sans date de prise de vue prend la date de dernière modification du fichier"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(caption(group, QStringLiteral("&Rechercher :"), findText), 0, 0);
    grid->addWidget(findText, 0, 1, 1, 3);
    grid->addWidget(findFault, 1, 1, 1, 3);
    grid->addWidget(caption(group, QStringLiteral("Re&mplacer par :"), replaceText), 2, 0);
    grid->addWidget(replaceText, 2, 1, 1, 3);
    grid->addWidget(replaceFault, 3, 1, 1, 3);
    grid->addWidget(regexBox, 4, 1);
    grid->addWidget(caseBox, 4, 2);
    grid->addWidget(allBox, 4, 3);
    grid->addWidget(fallbackBox, 5, 1);
    auto *forbidden =
        caption(group, QStringLiteral("Remplacer les caractères &interdits par :"), forbiddenText);
    grid->addWidget(forbidden, 6, 0, 1, 2);
    grid->addWidget(forbiddenText, 6, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

void AdvancedRename::connectChanges()
{
    // Every control, whatever it is, emits the same argument-less settingsChanged; listeners read
    // the whole state back through settings().
    const auto changed = [this] { Q_EMIT settingsChanged(); };
    for (QComboBox *box : {nameBox, extensionBox})
        connect(box, &QComboBox::editTextChanged, this, changed);
    for (QSpinBox *box : {startBox, stepBox, digitsBox})
        connect(box, &QSpinBox::valueChanged, this, changed);
    for (QLineEdit *text : {findText, replaceText, forbiddenText})
        connect(text, &QLineEdit::textChanged, this, changed);
    for (QCheckBox *box : {regexBox, caseBox, allBox, fallbackBox})
        connect(box, &QCheckBox::toggled, this, changed);
}

TemplateSettings AdvancedRename::settings() const
{
    TemplateSettings settings;
    // For an editable box currentText is the typed text, so a template not yet in the history is
    // used as typed.
    settings.nameTemplate = nameBox->currentText();
    settings.extensionTemplate = extensionBox->currentText();
    settings.counter.start = startBox->value();
    settings.counter.step = stepBox->value();
    settings.counter.digits = digitsBox->value();
    settings.findReplace.find = findText->text();
    settings.findReplace.replaceWith = replaceText->text();
    settings.findReplace.regularExpression = regexBox->isChecked();
    settings.findReplace.caseSensitive = caseBox->isChecked();
    settings.findReplace.allOccurrences = allBox->isChecked();
    settings.takenFallsBackToModified = fallbackBox->isChecked();
    // The replacement is taken as typed, and may be empty.
    settings.replacement = forbiddenText->text();
    return settings;
}

void AdvancedRename::setHistory(const QStringList &names, const QStringList &extensions)
{
    // The pairs hold pointers to the lists, so nothing is copied; the name box is filled first,
    // then the extension box.
    for (auto [box, items] : {std::pair{nameBox, &names}, std::pair{extensionBox, &extensions}}) {
        // Filling the list must leave the text being typed as it is.
        const QSignalBlocker quiet(box);
        const QString text = box->currentText();
        // clear also empties the edit text, which is why the text is saved before and put back
        // after.
        box->clear();
        box->addItems(*items);
        box->setEditText(text);
    }
}

void AdvancedRename::showFault(TemplateField field, const TemplateError &fault)
{
    const std::pair<TemplateField, QLabel *> labels[] = {{TemplateField::Name, nameFault},
                                                         {TemplateField::Extension, extensionFault},
                                                         {TemplateField::Find, findFault},
                                                         {TemplateField::Replace, replaceFault}};
    for (const auto &[which, label] : labels) {
        // Only the label for `field` shows its message; the other three are emptied and hidden, so
        // one fault shows at a time and a field outside the table hides all four.
        label->setText(which == field ? fault.message : QString());
        label->setVisible(which == field);
    }
}

RenameBatch AdvancedRename::showBatch(RenameBatch batch, RenameOutcome outcome)
{
    // The batch and the outcome are handed over by move; the returned batch is whatever the panel
    // gives back.
    return panel->setBatch(std::move(batch), std::move(outcome));
}

const RenameBatch &AdvancedRename::batch() const
{
    // The reference points into the panel and lasts as long as the panel keeps that batch.
    return panel->batch();
}

void AdvancedRename::showProgress(const QString &text)
{
    progressLabel->setText(text);
    // Empty text hides the label, so it takes no space in the layout.
    progressLabel->setVisible(!text.isEmpty());
}

void AdvancedRename::setApplyEnabled(bool enabled)
{
    // Only the Apply button is affected; Close stays available.
    applyButton->setEnabled(enabled);
}
