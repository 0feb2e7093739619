// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/renaming.h"

#include "core/common/errorcatalogue.h"
#include "core/common/modelists.h"
#include "core/common/pathjoin.h"
#include "core/rename/datetimepieces.h"
#include "core/rename/filenametext.h"
#include "core/rename/runningnumber.h"
#include "features/rename/changepreview.h"
#include "features/rename/sharedplanprogress.h"
#include "platform/clock.h"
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
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <future>

Renaming::Renaming(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                   const Clock &clock, Dialogs &dialogs, Browsing &browsing, QWidget *window,
                   UndoJournal *undoJournal)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_clock(clock), m_dialogs(dialogs),
      m_browsing(browsing), m_window(window), m_undoJournal(undoJournal)
{
}

Renaming::~Renaming()
{
    delete m_changePreview;
}

void Renaming::renameSelected()
{
    runChange(ChangeKind::Name);
}

void Renaming::changeExtensions()
{
    runChange(ChangeKind::Extension);
}

void Renaming::changeNamesAndExtensions()
{
    runChange(ChangeKind::Both);
}

void Renaming::runChange(ChangeKind kind)
{
    const QString number = m_ui.firstNumberText->text();
    if (!readyToRun())
        return;
    const QString question = kind == ChangeKind::Extension
                                 ? QStringLiteral("Voulez-vous changer l'extension ?")
                                 : QStringLiteral("Voulez-vous changer le nom ?");
    if (m_dialogs.message(question, QStringLiteral("Confirmation "), MessageIcon::None,
                          MessageButtons::OkCancel) == Answer::Ok)
        reportRun(planBatch(settingsFor(kind), number));
    resetNameBoxes();
}

bool Renaming::readyToRun()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return false;
    }
    if (m_state.modeNeedsNoText == 0 && m_ui.newNameText->text().isEmpty()) {
        m_dialogs.refuse(QStringLiteral("Entrer un nom !"));
        return false;
    }
    return true;
}

void Renaming::runPlannedBatch(const RenameBatch &batch)
{
    reportRun(batch);
    resetNameBoxes();
}

void Renaming::reportRun(const RenameBatch &batch)
{
    m_lastKind = batch.kind;
    QList<RenameFailure> failures;
    if (const AppError stop = runBatch(batch, &failures))
        m_dialogs.reportError(stop);
    // One message for the whole run, however many files stayed as they were.
    if (!failures.isEmpty())
        m_dialogs.message(RenameFailures::message(failures), QStringLiteral("Kalmero"),
                          MessageIcon::Exclamation, MessageButtons::Ok);
}

ChangeSettings Renaming::settingsFor(ChangeKind kind) const
{
    ChangeSettings settings;
    settings.kind = kind;
    settings.nameMode = nameModeFromText(m_ui.nameModeList->currentText());
    settings.extensionMode = extensionModeFromText(m_ui.extensionModeList->currentText());
    settings.newNameText = m_ui.newNameText->text();
    settings.newExtensionText = m_ui.newExtensionText->text();
    return settings;
}

NameInputs Renaming::inputsFor(const ChangeSettings &settings, const QString &number,
                               const QDateTime &now) const
{
    NameInputs inputs;
    inputs.text = settings.newNameText;
    // A single selected file never gets a number.
    if (!m_state.oneSelected)
        inputs.numberSuffix = number;
    // One reading per name, so that a name made across midnight holds one date.
    if (changeReadsClock(settings))
        inputs.now = now.isValid() ? now : m_clock.now();
    return inputs;
}

namespace {

constexpr qsizetype PlanLookAhead = 8;
// Rows planned between two news to `plannedSoFar`.
constexpr qsizetype PlannedStep = 2048;
// From this many rows the names are made on two threads: fewer are made before a thread starts.
constexpr qsizetype SharedPlanRows = 8192;

} // namespace

RenameBatch Renaming::planBatch(const ChangeSettings &settings, QString number,
                                const QDateTime &now, const PlannedRows &plannedSoFar) const
{
    RenameBatch batch;
    batch.kind = settings.kind;
    batch.folder = withTrailingSeparator(m_ui.shownFolder());
    const QList<int> rows = m_ui.fileList->selectedRowsInOrder();
    // Made whole before any row is planned: the rows never move while another thread reads them.
    batch.rows.resize(rows.size());
    RenameRow *planned = batch.rows.data();
    // A file's date carried to the next file that has none, and a clock read for each name, tie
    // each row to the one before it: those batches are planned in order, on this thread.
    const bool rowsApart =
        !changeReadsFileTime(settings) && (now.isValid() || !changeReadsClock(settings));
    const qsizetype secondStart =
        rowsApart && rows.size() >= SharedPlanRows ? rows.size() / 2 : rows.size();
    SharedPlanProgress progress(planned, secondStart, plannedSoFar);
    // The second half starts from the number the first half's increments leave.
    const bool numbered = changeUsesNumber(settings) && !m_state.oneSelected;
    const QString secondNumber = numbered ? RunningNumber::advanced(number, secondStart) : number;
    std::future<void> second;
    if (secondStart < rows.size())
        second = std::async(std::launch::async, [&] {
            planRows(settings, secondNumber, now, batch.folder,
                     {rows.constData() + secondStart, size_t(rows.size() - secondStart)},
                     planned + secondStart,
                     [&](qsizetype done) { progress.planned(secondStart, done); });
        });
    planRows(settings, number, now, batch.folder, {rows.constData(), size_t(secondStart)}, planned,
             [&](qsizetype done) { progress.planned(0, done); });
    if (second.valid())
        second.get();
    if (plannedSoFar)
        plannedSoFar(batch.rows.constData(), batch.rows.size());
    return batch;
}

void Renaming::planRows(const ChangeSettings &settings, QString number, const QDateTime &now,
                        const QByteArray &folder, std::span<const int> rows, RenameRow *planned,
                        const std::function<void(qsizetype)> &plannedSoFar) const
{
    const FileList *list = m_ui.fileList;
    const bool readsFile = changeReadsFileTime(settings);
    const bool readsClock = changeReadsClock(settings) && !now.isValid();
    // Only a name that carries the number can repeat when the number cannot go on.
    const bool numbered = changeUsesNumber(settings) && !m_state.oneSelected;
    // A file whose date cannot be read takes the date of the last one read before it.
    NameInputs inputs;
    inputs.text = settings.newNameText;
    // A single selected file never gets a number.
    if (!m_state.oneSelected)
        inputs.numberSuffix = number;
    if (changeReadsClock(settings))
        inputs.now = now;
    const bool numberShown = !inputs.numberSuffix.isEmpty();
    const qsizetype count = qsizetype(rows.size());
    for (qsizetype at = 0; at < count; ++at) {
        // The list is sorted while its names lie in reading order, each a miss: fetch ahead.
        if (at + PlanLookAhead < count)
            __builtin_prefetch(list->entryName(rows[size_t(at + PlanLookAhead)]).data());
        RenameRow &row = planned[at];
        row.name = list->entryName(rows[size_t(at)]).toByteArray();
        if (numberShown)
            inputs.numberSuffix = number;
        // One reading per name, so that a name made across midnight holds one date.
        if (readsClock)
            inputs.now = m_clock.now();
        if (readsFile)
            readFileDateTime(folder + row.name, &inputs.fileDateTime);
        // The shown name is made only where a row is shown or reported.
        row.newName = computeNewName(settings, row.name, inputs).fileName;
        if (numbered)
            row.numberAdvanced = RunningNumber::increment(number);
        if ((at + 1) % PlannedStep == 0)
            plannedSoFar(at + 1);
    }
    plannedSoFar(count);
}

namespace {

// A row whose rename the journal records: one that names its file anew, plainly.
bool changesName(const RenameRow &row)
{
    return row.refusal == TemplateRefusal::None && row.newName != row.name &&
           isPlainFileName(row.newName);
}

} // namespace

AppError Renaming::runBatch(const RenameBatch &batch, QList<RenameFailure> *failures)
{
    WaitCursor wait;
    m_state.folderPrefix = batch.folder;
    AppError stop;
    BatchRecorder recorder;
    if (!journalBatch(batch, &recorder))
        return stop;
    qint64 step = 0; // steps of the journal: the rows that change a name
    const std::unique_ptr<FolderRenamer> renamer = m_fileSystem.openFolderForRenaming(batch.folder);
    for (const RenameRow &row : batch.rows) {
        // A row shown without a new name is left as it is.
        if (row.refusal != TemplateRefusal::None)
            continue;
        const AppError renameError = renameOne(*renamer, row.name, row.newName);
        // A taken name stops the run, also when the running number could not follow it.
        if (renameError.code() == ErrorCatalogue::FileAlreadyExists) {
            stop = renameError;
            break;
        }
        if (renameError)
            failures->append({row.shownName(), renameError.description()});
        if (changesName(row))
            recorder.progress(++step);
    }
    recorder.close(step);
    m_state.visitIndex = m_ui.fileList->count();
    wait.restore();
    return stop;
}

bool Renaming::journalBatch(const RenameBatch &batch, BatchRecorder *recorder)
{
    if (!m_undoJournal)
        return true; // nothing to compute
    QList<JournalStep> steps;
    steps.reserve(batch.rows.size());
    const QString rename = QStringLiteral("rename");
    for (const RenameRow &row : batch.rows)
        if (changesName(row))
            steps.append({rename, batch.folder, row.name, row.newName});
    if (steps.isEmpty())
        return true;
    static const QString commands[] = {QStringLiteral("renameSelected"),
                                       QStringLiteral("changeExtensions"),
                                       QStringLiteral("changeNamesAndExtensions")};
    return UndoRecording::start(m_undoJournal, m_dialogs, commands[int(batch.kind)], steps,
                                recorder, QString(), m_clock.now().toUTC().toString(Qt::ISODate));
}

AppError Renaming::readFileDateTime(const QByteArray &path, QString *text) const
{
    FileDetails details;
    if (const AppError error = m_fileSystem.fileDetails(path, &details))
        return error;
    *text = DateTimePieces::fileDateTimeText(details.lastWrite);
    return {};
}

AppError Renaming::renameOne(FolderRenamer &renamer, const QByteArray &name,
                             const QByteArray &newName)
{
    // Typed text must never move the file elsewhere nor name no file at all.
    if (!isPlainFileName(newName))
        return ErrorCatalogue::error(ErrorCatalogue::PathFileAccessError);
    return renamer.rename(name, newName);
}

void Renaming::resetNameBoxes()
{
    m_browsing.clearSelectionDetails();
    // The change runs go on past failures and report none of the re-reading; a folder that
    // vanished is shown empty.
    m_browsing.relist();
}

void Renaming::nameModeChosen()
{
    const bool typed = m_ui.nameModeList->currentText() == ModeLists::ReplaceByText;
    const QList<QWidget *> controls = {m_ui.nameCaption, m_ui.firstNumberCaption, m_ui.newNameText,
                                       m_ui.firstNumberText};
    for (QWidget *control : controls)
        control->setEnabled(typed);
    m_state.modeNeedsNoText = typed ? 0 : 1;
}

void Renaming::extensionModeChosen()
{
    // Every mode but the typed extension is a case change and needs no text.
    const bool typed = m_ui.extensionModeList->currentText() == ModeLists::ReplaceByExtension;
    m_ui.extensionCaption->setEnabled(typed);
    m_ui.newExtensionText->setEnabled(typed);
    m_state.modeNeedsNoText = typed ? 0 : 1;
}

void Renaming::previewChange()
{
    FileList *list = m_ui.fileList;
    const QList<int> rows = list->selectedRowsInOrder();
    if (rows.isEmpty())
        return;
    const ChangeSettings settings = settingsFor(ChangeKind::Both);
    m_state.folderPrefix = withTrailingSeparator(m_ui.shownFolder());
    // The window ends on the last selected file, numbered as the combined change would number it.
    const QString number = RunningNumber::advanced(m_ui.firstNumberText->text(), rows.size() - 1);
    NameInputs inputs = inputsFor(settings, number, {});
    if (changeReadsFileTime(settings)) {
        // A file that cannot be read takes the date of the last one read before it.
        for (auto row = rows.crbegin(); row != rows.crend(); ++row)
            if (!readFileDateTime(m_state.folderPrefix + list->entry(*row).name,
                                  &inputs.fileDateTime))
                break;
    }
    const ListedFile &file = list->entry(rows.last());
    const NewName newName = computeNewName(settings, file.name, inputs);
    showPreview(file.displayName, newName);
}

void Renaming::showPreview(const QString &listedName, const NewName &newName)
{
    if (!m_changePreview)
        m_changePreview = new ChangePreview(m_window);
    m_changePreview->setNames(listedName, previewText(newName));
    m_changePreview->show();
    m_changePreview->raise();
    m_changePreview->activateWindow();
}
