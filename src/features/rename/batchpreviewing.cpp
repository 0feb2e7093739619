// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/batchpreviewing.h"

#include "core/common/pathjoin.h"
#include "core/rename/renameoutcome.h"
#include "features/rename/batchpreview.h"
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

// Any change of what the names are made from plans the batch again, once the events of that
// change are all handled (a typed letter, a whole selection).
void BatchPreviewing::followChanges()
{
    m_refreshTimer = new QTimer(m_preview);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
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
    // The folder is read and its names numbered while the names are made: each takes a core. A
    // folder that cannot be read shows every file as the run will find it: gone.
    const QByteArray path = withTrailingSeparator(m_ui.shownFolder());
    const qsizetype expectedRows = m_ui.fileList->selectedCountFast();
    std::future<FolderIndex> reading = std::async(std::launch::async, [this, path, expectedRows] {
        FolderNaming folder;
        m_fileSystem.folderNaming(path, &folder);
        return FolderIndex(std::move(folder), expectedRows);
    });
    RenameBatch batch = m_renaming.planBatch(settings, m_ui.firstNumberText->text(), now);
    RenameOutcome outcome = predictRenameOutcome(batch, reading.get());
    m_preview->showBatch(std::move(batch), std::move(outcome),
                         now.isValid() ? now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                       : QString());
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
}
