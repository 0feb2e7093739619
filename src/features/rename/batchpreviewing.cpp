// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/batchpreviewing.h"

#include "core/common/pathjoin.h"
#include "core/rename/renameoutcome.h"
#include "core/rename/renameoutcomeplayer.h"
#include "features/rename/batchpreview.h"
#include "features/rename/plannedrowshandover.h"
#include "features/rename/renaming.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "widgets/filelist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/waitcursor.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>

#include <future>

namespace {

// Typed letters and a selection moved row by row come in bursts: one plan after the last.
constexpr int RefreshDelayMs = 150;

} // namespace

BatchPreviewing::BatchPreviewing(MainWindowControls &ui, const FileSystem &fileSystem,
                                 const Clock &clock, Renaming &renaming, QWidget *window)
    : m_ui(ui), m_fileSystem(fileSystem), m_clock(clock), m_renaming(renaming), m_window(window)
{
}

BatchPreviewing::~BatchPreviewing()
{
    delete m_preview;
}

void BatchPreviewing::previewBatch()
{
    if (!m_preview) {
        m_preview = new BatchPreview(m_window);
        m_preview->setKind(m_renaming.lastChangeKind());
        QObject::connect(m_preview, &BatchPreview::kindChosen, m_preview, [this] { refresh(); });
        QObject::connect(m_preview, &BatchPreview::applyClicked, m_preview, [this] { apply(); });
        followChanges();
    }
    refresh();
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

// Any change of what the names are made from plans the batch again, once the changes stop for a
// moment (a word typed, a selection moved along).
void BatchPreviewing::followChanges()
{
    m_refreshTimer = new QTimer(m_preview);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(RefreshDelayMs);
    QObject::connect(m_refreshTimer, &QTimer::timeout, m_preview, [this] { refresh(); });
    QTimer *timer = m_refreshTimer;
    const auto later = [timer] { timer->start(); };
    for (QLineEdit *text : {m_ui.newNameText, m_ui.newExtensionText, m_ui.firstNumberText})
        QObject::connect(text, &QLineEdit::textChanged, timer, later);
    for (QComboBox *modes : {m_ui.nameModeList, m_ui.extensionModeList})
        QObject::connect(modes, &QComboBox::currentIndexChanged, timer, later);
    QObject::connect(m_ui.fileList->selectionModel(), &QItemSelectionModel::selectionChanged, timer,
                     later);
    QObject::connect(m_ui.fileList->model(), &QAbstractItemModel::modelReset, timer, later);
}

void BatchPreviewing::refresh()
{
    if (!m_preview || m_running)
        return;
    WaitCursor wait;
    const ChangeSettings settings = m_renaming.settingsFor(m_preview->kind());
    // One reading for the whole batch: the names shown are the names the run gives.
    const QDateTime now = changeReadsClock(settings) ? m_clock.now() : QDateTime();
    // The folder is read and its names numbered while the first names are made; then each row is
    // played as soon as it is planned: each takes a core. A folder that cannot be read shows every
    // file as the run will find it: gone.
    const QByteArray path = withTrailingSeparator(m_ui.shownFolder());
    const qsizetype expectedRows = m_ui.fileList->selectedCountFast();
    PlannedRowsHandOver handOver;
    std::future<RenameOutcome> playing =
        std::async(std::launch::async, [this, path, expectedRows, &handOver] {
            FolderNaming folder;
            m_fileSystem.folderNaming(path, &folder);
            RenameOutcomePlayer player(FolderIndex(std::move(folder), expectedRows), expectedRows);
            const RenameRow *rows = nullptr;
            qsizetype count = 0;
            for (qsizetype played = 0; handOver.waitPast(played, &rows, &count); played = count)
                player.play(rows + played, count - played);
            return player.takeOutcome();
        });
    RenameBatch batch = m_renaming.planBatch(
        settings, m_ui.firstNumberText->text(), now,
        [&handOver](const RenameRow *rows, qsizetype count) { handOver.publish(rows, count); });
    handOver.finish();
    RenameOutcome outcome = playing.get();
    RenameBatch shownBefore = m_preview->showBatch(
        std::move(batch), std::move(outcome),
        now.isValid() ? now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString());
    // A hundred thousand names take a while to free: another thread frees them while the window
    // shows the new ones.
    if (!shownBefore.rows.isEmpty())
        m_unloading =
            std::async(std::launch::async, [old = std::move(shownBefore)]() mutable { old = {}; });
    wait.restore();
}

void BatchPreviewing::apply()
{
    if (!m_preview || !m_renaming.readyToRun())
        return;
    // The batch shown is the batch run; the list read again after the run plans nothing anew.
    const RenameBatch batch = m_preview->batch();
    m_running = true;
    m_preview->close();
    m_renaming.runPlannedBatch(batch);
    // The list read again after the run asked the closed window for a new plan: none is made.
    if (m_refreshTimer)
        m_refreshTimer->stop();
    m_running = false;
    if (m_afterRun)
        m_afterRun();
}
