// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/rename/namechange.h"
#include "core/rename/renamebatch.h"
#include "core/rename/renamefailures.h"
#include "features/rename/changepreview.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <span>

class Browsing;
class Clock;
class Dialogs;
class FileSystem;
class FolderRenamer;
class MainWindowControls;
class QWidget;
class BatchRecorder;
class UndoJournal;
struct WindowState;

// The name change (renameSelected), the extension change (changeExtensions), both at once
// (changeNamesAndExtensions), the panel reset that ends each of them (resetNameBoxes), the Click of
// the two mode lists and the preview (previewChange).
class Renaming
{
public:
    Renaming(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
             const Clock &clock, Dialogs &dialogs, Browsing &browsing, QWidget *window,
             UndoJournal *undoJournal = nullptr);
    ~Renaming();

    void renameSelected();
    void changeExtensions();
    void changeNamesAndExtensions();
    void resetNameBoxes();
    void nameModeChosen();
    void extensionModeChosen();
    void previewChange();

    // The preview window while it is open.
    ChangePreview *changePreview() const { return m_changePreview; }

    // The change the panel's settings ask for, of the given kind.
    ChangeSettings settingsFor(ChangeKind kind) const;
    // The new name of every selected file, in list order, numbered from `number`. A valid `now`
    // is the clock reading of every name; otherwise each name reads the clock once. `plannedSoFar`,
    // when given, is told of the rows made so far every few hundred rows and at the end; the rows
    // never move while the batch is planned, so that another thread may read them meanwhile.
    using PlannedRows = std::function<void(const RenameRow *rows, qsizetype count)>;
    RenameBatch planBatch(const ChangeSettings &settings, QString number, const QDateTime &now = {},
                          const PlannedRows &plannedSoFar = {}) const;
    // Renames the files of the batch in order; the failure that stopped the run (58), if any.
    // Every other file left unrenamed goes into `failures`, with its reason.
    AppError runBatch(const RenameBatch &batch, QList<RenameFailure> *failures);

    // The kind of the last change run, the name change before any.
    ChangeKind lastChangeKind() const { return m_lastKind; }
    // Refuses a run without a selection or without the text its mode needs.
    bool readyToRun();
    // Runs a batch planned beforehand, once readyToRun agreed, as a change run of its kind does
    // after its question: its messages and the panel reset after it.
    void runPlannedBatch(const RenameBatch &batch);

private:
    void runChange(ChangeKind kind);
    void reportRun(const RenameBatch &batch);
    // Reads the file date-time text of a file into `text`; a failure leaves `text` as it was.
    AppError readFileDateTime(const QByteArray &path, QString *text) const;
    // Plans `rows` of the list into `planned`, numbered from `number`; tells how many are done.
    void planRows(const ChangeSettings &settings, QString number, const QDateTime &now,
                  const QByteArray &folder, std::span<const int> rows, RenameRow *planned,
                  const std::function<void(qsizetype)> &plannedSoFar) const;
    // Undo: the batch's steps on disk before its first rename; a recorder that records nothing
    // when there is no journal. False when the user would rather not rename without one.
    bool journalBatch(const RenameBatch &batch, BatchRecorder *recorder);
    static AppError renameOne(FolderRenamer &renamer, const QByteArray &name,
                              const QByteArray &newName);
    NameInputs inputsFor(const ChangeSettings &settings, const QString &number,
                         const QDateTime &now) const;
    void showPreview(const QString &listedName, const NewName &newName);

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    const Clock &m_clock;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    QWidget *m_window;
    QPointer<ChangePreview> m_changePreview;
    ChangeKind m_lastKind = ChangeKind::Name;
    UndoJournal *m_undoJournal;
};
