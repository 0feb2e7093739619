// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/timeattr/attributechange.h"

#include "core/common/pathjoin.h"
#include "core/timeattr/attributenotices.h"
#include "core/timeattr/attributerules.h"
#include "platform/filesystem.h"
#include "platform/undojournal.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/undorecording.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QGroupBox>

AttributeChange::AttributeChange(MainWindowControls &ui, const WindowState &state,
                                 const FileSystem &fileSystem, Dialogs &dialogs, Browsing &browsing,
                                 UndoJournal *undoJournal)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing),
      m_undoJournal(undoJournal)
{
    connectBoxRule();
}

// The boxes outlive this object while the window is taken down.
AttributeChange::~AttributeChange()
{
    for (const QMetaObject::Connection &connection : m_boxRule)
        QObject::disconnect(connection);
}

AttributeBoxes AttributeChange::boxes() const
{
    AttributeBoxes boxes;
    boxes.hidden = m_ui.hiddenBox->isChecked();
    boxes.archive = m_ui.archiveBox->isChecked();
    boxes.readOnly = m_ui.readOnlyBox->isChecked();
    boxes.normal = m_ui.normalBox->isChecked();
    boxes.system = m_ui.systemBox->isChecked();
    return boxes;
}

void AttributeChange::showBoxes(const AttributeBoxes &boxes)
{
    m_ui.hiddenBox->setChecked(boxes.hidden);
    m_ui.archiveBox->setChecked(boxes.archive);
    m_ui.readOnlyBox->setChecked(boxes.readOnly);
    m_ui.normalBox->setChecked(boxes.normal);
    m_ui.systemBox->setChecked(boxes.system);
}

void AttributeChange::connectBoxRule()
{
    using AttributeRules::Box;
    const std::pair<QCheckBox *, Box> rules[] = {{m_ui.hiddenBox, Box::Hidden},
                                                 {m_ui.archiveBox, Box::Archive},
                                                 {m_ui.readOnlyBox, Box::ReadOnly},
                                                 {m_ui.normalBox, Box::Normal},
                                                 {m_ui.systemBox, Box::System}};
    // Ticked by the user or by a procedure alike, as the selection details rely on.
    for (const auto &[check, box] : rules)
        m_boxRule << QObject::connect(check, &QCheckBox::toggled, m_ui.attributesPanel,
                                      [this, box = box](bool on) {
                                          if (on)
                                              showBoxes(AttributeRules::afterTick(boxes(), box));
                                      });
}

void AttributeChange::setSelectedAttributes()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return;
    }
    const AttributeBoxes shown = boxes();
    if (!AttributeRules::anyTicked(shown)) {
        m_dialogs.refuse(QStringLiteral("Entrer les attributs !"));
        return;
    }
    const Answer answer = m_dialogs.message(QStringLiteral("Voulez-vous changer d'attribut ?"),
                                            QStringLiteral("Confirmation "), MessageIcon::None,
                                            MessageButtons::OkCancel);
    WaitCursor wait;
    AppError error;
    const quint32 word = AttributeRules::wordForBoxes(shown);
    QList<QByteArray> done;
    if (answer == Answer::Ok)
        error = writeSelected(word, &done);
    // After an error the selection and its details stay as they were.
    if (!error) {
        error = m_browsing.relist();
        m_browsing.clearSelectionDetails();
    }
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
    // Said once for the run, after it, as the other attributes were applied all the same.
    const QString stillHidden =
        AttributeNotices::stillHidden(AttributeNotices::dotNamesLeftHidden(done, word));
    if (!stillHidden.isEmpty())
        m_dialogs.message(stillHidden, QStringLiteral("Kalmero"), MessageIcon::Information,
                          MessageButtons::Ok);
}

AppError AttributeChange::writeSelected(quint32 word, QList<QByteArray> *done)
{
    FileList *list = m_ui.fileList;
    const QList<QByteArray> names = list->selectedNamesInOrder();
    QList<JournaledFile> journaled;
    BatchRecorder recorder;
    if (!journalAttributes(names, &journaled, &recorder))
        return {};
    qsizetype written = 0;
    QList<EntryAttributes> made;
    // One folder opened for the whole selection spares a walk of its path per file.
    // The walk keeps its own index: the count select all relies on stays as the selection left it.
    const AppError error = m_fileSystem.setAttributesInFolder(
        m_ui.shownFolder(), names, word, &written, recorder.recording() ? &made : nullptr);
    *done = names.first(written);
    if (recorder.recording())
        recordMade(names, journaled, made, word, bool(error), &recorder);
    recorder.closeAll();
    return error;
}

void AttributeChange::recordMade(const QList<QByteArray> &names,
                                 const QList<JournaledFile> &journaled,
                                 const QList<EntryAttributes> &made, quint32 word, bool failed,
                                 BatchRecorder *recorder) const
{
    if (failed) {
        // After a failure the ".hidden" line may not be the one asked for: read again.
        QList<QByteArray> files;
        for (const JournaledFile &file : journaled)
            files.append(names.at(file.index));
        const QList<std::optional<EntryState>> after =
            m_fileSystem.entryStates(m_ui.shownFolder(), files);
        for (qsizetype i = 0; i < after.size(); ++i)
            if (after.at(i))
                recorder->made(i, after.at(i)->attributes.encoded());
        return;
    }
    // The writer tells what each file was left with; the ".hidden" line follows the hidden
    // bit, but a name beginning with a dot keeps the line it had when hidden.
    const bool hidden = word & Attribute::Hidden;
    for (qsizetype i = 0; i < journaled.size(); ++i) {
        const JournaledFile &file = journaled.at(i);
        if (file.index >= made.size())
            continue;
        EntryAttributes left = made.at(file.index);
        left.listedHidden = hidden && (!names.at(file.index).startsWith('.') || file.listedHidden);
        recorder->made(i, left.encoded());
    }
}

bool AttributeChange::journalAttributes(const QList<QByteArray> &names, QList<JournaledFile> *steps,
                                        BatchRecorder *recorder)
{
    if (!m_undoJournal)
        return true;
    const QByteArray folder = withTrailingSeparator(m_ui.shownFolder());
    QList<JournalStep> journal;
    const QString op = QStringLiteral("attributes");
    const QList<std::optional<EntryState>> before = m_fileSystem.entryStates(folder, names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!before.at(i))
            continue;
        journal.append({op, folder, before.at(i)->attributes.encoded(), names.at(i)});
        steps->append({i, before.at(i)->attributes.listedHidden});
    }
    return UndoRecording::start(m_undoJournal, m_dialogs, QStringLiteral("setSelectedAttributes"),
                                journal, recorder);
}
