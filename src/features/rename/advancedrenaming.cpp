// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/advancedrenaming.h"

#include "core/common/pathjoin.h"
#include "core/rename/folderindex.h"
#include "core/rename/renameoutcome.h"
#include "core/rename/renameoutcomeplayer.h"
#include "core/rename/templatehistory.h"
#include "core/rename/templaterename.h"
#include "features/rename/plannedrowshandover.h"
#include "features/rename/renaming.h"
#include "features/rename/sharedplanprogress.h"
#include "platform/filesystem.h"
#include "platform/tagbatchreader.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/windowstate.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {

// Typed letters come in bursts: one plan after the last.
constexpr int RefreshDelayMs = 150;
// Rows planned between two news to the thread that plays them.
constexpr qsizetype PlannedStep = 256;
// Fewer rows are made faster on one core than a thread is started.
constexpr qsizetype SplitFrom = 2048;

const QString NamesKey = QStringLiteral("RenommageAvance/modelesNom");
const QString ExtensionsKey = QStringLiteral("RenommageAvance/modelesExtension");

// The program's settings, in the user's XDG configuration folder.
QSettings programSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalmero"),
                     QStringLiteral("Kalmero"));
}

// A time read from the file as the clock on the wall showed it, in a UTC QDateTime, as the
// templates take it.
QDateTime wallClock(qint64 nanoseconds)
{
    if (nanoseconds == 0)
        return {};
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(nanoseconds / 1000000);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QString lastComponent(const QByteArray &folder)
{
    QByteArray path = folder;
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

AdvancedRenaming::AdvancedRenaming(MainWindowControls &ui, WindowState &state,
                                   const FileSystem &fileSystem, Dialogs &dialogs,
                                   Renaming &renaming, QWidget *window)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_renaming(renaming),
      m_window(window)
{
}

AdvancedRenaming::~AdvancedRenaming()
{
    m_reader.reset();
    delete m_dialog;
}

void AdvancedRenaming::setTagReader(const TagReader *reader)
{
    m_reader.reset();
    if (!reader)
        return;
    m_reader = std::make_unique<TagBatchReader>(*reader, m_cache);
    QObject::connect(m_reader.get(), &TagBatchReader::progress, m_reader.get(),
                     [this](qsizetype done, qsizetype total) {
                         if (m_dialog)
                             m_dialog->showProgress(
                                 QStringLiteral("Lecture des métadonnées : %1 / %2")
                                     .arg(QLocale(QLocale::French).toString(done),
                                          QLocale(QLocale::French).toString(total)));
                     });
    QObject::connect(m_reader.get(), &TagBatchReader::finished, m_reader.get(),
                     [this](bool complete) { tagsRead(complete); });
}

void AdvancedRenaming::advancedRename()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return;
    }
    if (!m_dialog) {
        m_dialog = new AdvancedRename(m_window);
        QSettings settings = programSettings();
        m_dialog->setHistory(settings.value(NamesKey).toStringList(),
                             settings.value(ExtensionsKey).toStringList());
        m_refreshTimer = new QTimer(m_dialog);
        m_refreshTimer->setSingleShot(true);
        m_refreshTimer->setInterval(RefreshDelayMs);
        QObject::connect(m_refreshTimer, &QTimer::timeout, m_dialog, [this] { refresh(); });
        QTimer *timer = m_refreshTimer;
        QObject::connect(m_dialog, &AdvancedRename::settingsChanged, timer,
                         [timer] { timer->start(); });
        QObject::connect(m_dialog, &AdvancedRename::applyClicked, m_dialog, [this] { apply(); });
    }
    loadSelection();
    refresh();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

// The selected files as the window will rename them; their times and tags are read afresh.
void AdvancedRenaming::loadSelection()
{
    m_folder = withTrailingSeparator(m_ui.shownFolder());
    m_folderName = lastComponent(m_folder);
    m_volume = m_fileSystem.volumeNaming(m_folder);
    m_paths.clear();
    m_files.clear();
    const QList<int> rows = m_ui.fileList->selectedRowsInOrder();
    m_paths.reserve(rows.size());
    m_files.reserve(rows.size());
    for (const int row : rows) {
        TemplateFile file;
        file.name = m_ui.fileList->entryName(row).toByteArray();
        m_paths.append(m_folder + file.name);
        m_files.append(std::move(file));
    }
    // The folder's names are read while the tags are.
    const FileSystem *fileSystem = &m_fileSystem;
    m_folderNaming = std::async(std::launch::async, [fileSystem, folder = m_folder] {
                         FolderNaming naming;
                         fileSystem->folderNaming(folder, &naming);
                         return naming;
                     }).share();
    m_read = {};
    readTags({});
}

// Reads what `request` asks of every file (their times always), then plans again.
void AdvancedRenaming::readTags(const TagRequest &request)
{
    m_read = {m_read.photo || request.photo, m_read.music || request.music};
    if (!m_reader) {
        m_reading = false;
        return;
    }
    m_reading = true;
    if (m_dialog)
        m_dialog->showProgress(QStringLiteral("Lecture des métadonnées…"));
    m_reader->start(m_paths, m_read);
}

void AdvancedRenaming::tagsRead(bool complete)
{
    // An incomplete run was cancelled by a newer one, which will finish in its turn.
    if (!complete)
        return;
    m_reading = false;
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        TemplateFile &file = m_files[i];
        if (const std::optional<MediaTags> tags = m_cache.latest(m_paths.at(i)))
            file.tags = *tags;
        if (const std::optional<FileStamp> stamp = m_cache.latestStamp(m_paths.at(i))) {
            file.modified = wallClock(stamp->modifiedNs);
            file.accessed = wallClock(stamp->accessedNs);
        }
    }
    if (m_dialog) {
        m_dialog->showProgress(QString());
        refresh();
    }
}

void AdvancedRenaming::refresh()
{
    if (!m_dialog || m_running)
        return;
    const TemplateSettings settings = m_dialog->settings();
    const TemplateRename rename(settings, m_volume, m_folderName);
    m_dialog->showFault(rename.faultField(), rename.fault());
    if (!rename.isValid()) {
        m_dialog->setApplyEnabled(false);
        return;
    }
    const TemplateNeeds needs = rename.needs();
    const TagRequest request{needs.photo, needs.music};
    if (!m_read.covers(request))
        readTags(request);
    // Each row is played on another core as soon as it is planned, the folder's names numbered
    // there while the first names are made.
    const qsizetype expectedRows = m_files.size();
    PlannedRowsHandOver handOver;
    std::future<RenameOutcome> playing =
        std::async(std::launch::async, [folder = m_folderNaming, expectedRows, &handOver] {
            RenameOutcomePlayer player(FolderIndex(folder.get(), expectedRows), expectedRows);
            const RenameRow *rows = nullptr;
            qsizetype count = 0;
            for (qsizetype played = 0; handOver.waitPast(played, &rows, &count); played = count)
                player.play(rows + played, count - played);
            return player.takeOutcome();
        });
    RenameBatch batch = plan(rename, handOver);
    handOver.finish();
    RenameOutcome outcome = playing.get();
    const bool runnable = !m_reading && outcome.renamed > 0;
    RenameBatch shownBefore = m_dialog->showBatch(std::move(batch), std::move(outcome));
    m_dialog->setApplyEnabled(runnable);
    // Ten thousand names take a while to free: another thread frees them.
    if (!shownBefore.rows.isEmpty())
        m_unloading =
            std::async(std::launch::async, [old = std::move(shownBefore)]() mutable { old = {}; });
}

RenameBatch AdvancedRenaming::plan(const TemplateRename &rename,
                                   PlannedRowsHandOver &handOver) const
{
    RenameBatch batch;
    batch.kind = ChangeKind::Both;
    batch.folder = m_folder;
    const qsizetype count = m_files.size();
    // Every row in place first: the rows never move while they are made and played.
    batch.rows.resize(count);
    RenameRow *rows = batch.rows.data();
    // The second half is made on the other core; each half is played as soon as the rows before
    // it are made.
    const qsizetype half = count >= SplitFrom ? count / 2 : count;
    SharedPlanProgress progress(rows, half, [&handOver](const RenameRow *made, qsizetype done) {
        handOver.publish(made, done);
    });
    const auto makeRows = [this, &rename, rows, &progress](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            TemplateResult result = rename.newName(m_files.at(i), i);
            rows[i].name = m_files.at(i).name;
            rows[i].newName = std::move(result.newName);
            rows[i].refusal = result.refusal;
            if ((i + 1 - from) % PlannedStep == 0)
                progress.planned(from, i + 1 - from);
        }
        progress.planned(from, to - from);
    };
    std::future<void> secondHalf;
    if (half < count)
        secondHalf =
            std::async(std::launch::async, [&makeRows, half, count] { makeRows(half, count); });
    makeRows(0, half);
    if (secondHalf.valid())
        secondHalf.get();
    handOver.publish(rows, count);
    return batch;
}

void AdvancedRenaming::apply()
{
    if (!m_dialog || m_reading || !m_dialog->applyButton->isEnabled())
        return;
    rememberTemplates();
    // The batch shown is the batch run.
    const RenameBatch batch = m_dialog->batch();
    m_running = true;
    m_refreshTimer->stop();
    m_dialog->close();
    m_renaming.runPlannedBatch(batch);
    m_running = false;
    if (m_afterRun)
        m_afterRun();
}

void AdvancedRenaming::rememberTemplates()
{
    QSettings settings = programSettings();
    settings.setValue(NamesKey, TemplateHistory::withUsed(settings.value(NamesKey).toStringList(),
                                                          m_dialog->nameBox->currentText()));
    settings.setValue(ExtensionsKey,
                      TemplateHistory::withUsed(settings.value(ExtensionsKey).toStringList(),
                                                m_dialog->extensionBox->currentText()));
}
