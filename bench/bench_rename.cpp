// SPDX-License-Identifier: GPL-3.0-or-later
// The name change of the real window on N real files ("Remplace par Texte" on every file of a
// folder), journaled for undo as the program does, beside a plain loop of no-replace renames
// over the same files; the undo of that change; the whole-batch preview of the same change
// beside the names alone.

#include "benchfolders.h"
#include "core/rename/namechange.h"
#include "core/rename/runningnumber.h"
#include "features/browse/selection.h"
#include "features/rename/batchpreview.h"
#include "features/rename/batchpreviewing.h"
#include "features/rename/renaming.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/linuxundojournal.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/renamebatchmodel.h"
#include "widgets/renamebatchpanel.h"
#include "window/mainwindow.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The two texts the files take in turn, so that every run renames every file.
const char *const Texts[] = {"RenA", "RenB"};

// The folder of files the rename benchmarks share, and the text its files carry now.
struct RenameFolder
{
    QByteArray path;
    int current = 0;
};

RenameFolder g_folder;

QByteArray fileName(int text, qint64 number)
{
    return QByteArray(Texts[text]) + QByteArray::number(number) + ".jpg";
}

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

bool emptyFolder(const QByteArray &path)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return false;
    bool ok = true;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_type != DT_DIR)
            ok = ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0 && ok;
    }
    ::closedir(dir);
    return ok;
}

bool makeFiles(const QByteArray &path, qint64 files)
{
    for (qint64 number = 1; number <= files; ++number) {
        const int fd = ::open((path + '/' + fileName(0, number)).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

// A folder of `files` files named RenA1.jpg ... (or RenB..., as the last run left it), made
// apart from any folder of the user's: inside KALMERO_BENCH_DIR when it is set (it picks the
// file system), else under /tmp/kalmero-bench. Empty when it cannot be made.
QByteArray renameFolder(qint64 files)
{
    QByteArray root = qgetenv("KALMERO_BENCH_DIR");
    if (root.isEmpty())
        root = "/tmp/kalmero-bench";
    ::mkdir(root.constData(), 0755);
    const QByteArray path = root + "/kalmero-rename-" + QByteArray::number(files);
    if (g_folder.path == path)
        return path;
    ::mkdir(path.constData(), 0755);
    g_folder = {path, 0};
    for (int text : {0, 1}) {
        if (exists(path + '/' + fileName(text, 1)) && exists(path + '/' + fileName(text, files)) &&
            !exists(path + '/' + fileName(text, files + 1))) {
            g_folder.current = text;
            return path;
        }
    }
    if (!emptyFolder(path) || !makeFiles(path, files))
        g_folder = {};
    return g_folder.path;
}

struct RenameWindow
{
    explicit RenameWindow(bool journaled = true)
        : journal(BenchFolders::journalFolder("rename")),
          window(std::make_unique<MainWindow>(fileSystem, clock, dialogs, registry,
                                              journaled ? &journal : nullptr))
    {
        window->setQuitHandler([] {});
        window->show();
        QCoreApplication::processEvents();
    }
    LinuxFileSystem fileSystem;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs dialogs;
    FakeRegistry registry;
    LinuxUndoJournal journal;
    std::unique_ptr<MainWindow> window;
};

// Only the confirmation may have been shown: anything else means an error path was measured.
bool onlyConfirmation(benchmark::State &state, const ScriptedDialogs &dialogs)
{
    if (dialogs.messages.size() == 1)
        return true;
    const std::string text = dialogs.messages.isEmpty()
                                 ? std::string("no confirmation asked")
                                 : "message shown: " + dialogs.messages.last().text.toStdString();
    state.SkipWithError(text.c_str());
    return false;
}

void renameText(benchmark::State &state, bool journaled)
{
    const qint64 files = state.range(0);
    const QByteArray folder = renameFolder(files);
    if (folder.isEmpty()) {
        state.SkipWithError("cannot make the folder of files to rename");
        return;
    }
    RenameWindow bench(journaled);
    MainWindowControls &ui = bench.window->ui();
    ui.folderTree->setFolder(folder);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        bench.window->fileSelection().selectAll();
        const int next = 1 - g_folder.current;
        ui.newNameText->setText(QString::fromLatin1(Texts[next]));
        bench.dialogs.messages.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        bench.window->renaming().renameSelected();
        QCoreApplication::processEvents();
        state.PauseTiming();
        g_folder.current = next;
        if (!onlyConfirmation(state, bench.dialogs))
            break;
        if (ui.fileList->count() != files || !exists(folder + '/' + fileName(next, files))) {
            state.SkipWithError("the change did not rename every file");
            break;
        }
        state.ResumeTiming();
    }
}

// The undo of the name change of every file (the change itself is not counted): one
// no-replace rename back per file, from the journal.
void BM_UndoRename(benchmark::State &state)
{
    const qint64 files = state.range(0);
    const QByteArray folder = renameFolder(files);
    if (folder.isEmpty()) {
        state.SkipWithError("cannot make the folder of files to rename");
        return;
    }
    RenameWindow bench;
    MainWindowControls &ui = bench.window->ui();
    ui.folderTree->setFolder(folder);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        bench.window->fileSelection().selectAll();
        const int next = 1 - g_folder.current;
        ui.newNameText->setText(QString::fromLatin1(Texts[next]));
        bench.dialogs.messages.clear();
        bench.window->commands().run(QStringLiteral("renameSelected"));
        QCoreApplication::processEvents();
        if (!exists(folder + '/' + fileName(next, files))) {
            state.SkipWithError("the change did not rename every file");
            break;
        }
        state.ResumeTiming();
        bench.window->commands().run(QStringLiteral("undoLast"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!onlyConfirmation(state, bench.dialogs))
            break;
        if (ui.fileList->count() != files ||
            !exists(folder + '/' + fileName(g_folder.current, files))) {
            state.SkipWithError("the undo did not bring every file back");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_RenameText(benchmark::State &state)
{
    renameText(state, true);
}

// The same change with no undo journal: what the journal costs the change.
void BM_RenameTextUnjournaled(benchmark::State &state)
{
    renameText(state, false);
}

// What any program must do to rename the files: one no-replace rename per file, by full path.
void BM_BaselineRenameNoReplace(benchmark::State &state)
{
    const qint64 files = state.range(0);
    const QByteArray folder = renameFolder(files);
    if (folder.isEmpty()) {
        state.SkipWithError("cannot make the folder of files to rename");
        return;
    }
    std::string from = folder.toStdString() + '/', to = from;
    const size_t prefix = from.size();
    for (auto _ : state) {
        const int next = 1 - g_folder.current;
        for (qint64 number = 1; number <= files; ++number) {
            from.resize(prefix);
            from += fileName(g_folder.current, number).constData();
            to.resize(prefix);
            to += fileName(next, number).constData();
            if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
                state.SkipWithError("a rename failed");
                return;
            }
        }
        g_folder.current = next;
    }
}

// The same loop with names relative to the folder, opened once: what a program working in
// the folder itself (mmv, rename) pays.
void BM_BaselineRenameNoReplaceAt(benchmark::State &state)
{
    const qint64 files = state.range(0);
    const QByteArray folder = renameFolder(files);
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.isEmpty() || dirFd < 0) {
        state.SkipWithError("cannot make the folder of files to rename");
        return;
    }
    for (auto _ : state) {
        const int next = 1 - g_folder.current;
        for (qint64 number = 1; number <= files; ++number) {
            if (::renameat2(dirFd, fileName(g_folder.current, number).constData(), dirFd,
                            fileName(next, number).constData(), RENAME_NOREPLACE) != 0) {
                state.SkipWithError("a rename failed");
                break;
            }
        }
        g_folder.current = next;
    }
    ::close(dirFd);
}

// The names alone, computed as the change computes them, without touching the disk.
void BM_StageNewNames(benchmark::State &state)
{
    const qint64 files = state.range(0);
    QList<QByteArray> names;
    for (qint64 number = 1; number <= files; ++number)
        names.append(fileName(0, number));
    ChangeSettings settings;
    settings.nameMode = NameMode::ReplaceByText;
    settings.newNameText = QStringLiteral("RenB");
    for (auto _ : state) {
        QString number = QStringLiteral("1");
        for (const QByteArray &name : names) {
            const NewName newName =
                computeNewName(settings, name, {settings.newNameText, number, {}, {}});
            benchmark::DoNotOptimize(newName.fileName.size());
            RunningNumber::increment(number);
        }
    }
}

// The window open on every file of the folder to rename, the text that renames them next
// typed; false, the benchmark skipped, when the folder cannot be made.
bool openOnEveryFile(benchmark::State &state, RenameWindow &bench)
{
    const QByteArray folder = renameFolder(state.range(0));
    if (folder.isEmpty()) {
        state.SkipWithError("cannot make the folder of files to rename");
        return false;
    }
    MainWindowControls &ui = bench.window->ui();
    ui.folderTree->setFolder(folder);
    bench.window->fileSelection().selectAll();
    ui.newNameText->setText(QString::fromLatin1(Texts[1 - g_folder.current]));
    QCoreApplication::processEvents();
    return true;
}

// "Aperçu du lot" over every file of the folder: the names planned from the list, the folder's
// names read, every row's status, the table filled and painted. Closing it is not timed.
void BM_BatchPreview(benchmark::State &state)
{
    const qint64 files = state.range(0);
    RenameWindow bench;
    if (!openOnEveryFile(state, bench))
        return;
    // The renames of the benchmarks before are written out first: their writeback would take a
    // core from the threads measured here.
    ::sync();
    BatchPreviewing &previewing = bench.window->batchPreviewing();
    for (auto _ : state) {
        previewing.previewBatch();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const BatchPreview *preview = previewing.batchPreview();
        const bool whole = preview && preview->panel->model->rowCount() == files &&
                           preview->panel->outcome().renamed == files;
        if (preview)
            previewing.batchPreview()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!whole || !bench.dialogs.messages.isEmpty()) {
            state.SkipWithError("the preview did not show every file as renamed");
            break;
        }
        state.ResumeTiming();
    }
}

// The batch alone, planned as the change and the preview plan it from the window's list: where
// the preview's time goes beside the names alone.
void BM_StagePlanBatch(benchmark::State &state)
{
    const qint64 files = state.range(0);
    RenameWindow bench;
    if (!openOnEveryFile(state, bench))
        return;
    Renaming &renaming = bench.window->renaming();
    const ChangeSettings settings = renaming.settingsFor(ChangeKind::Name);
    for (auto _ : state) {
        RenameBatch batch =
            renaming.planBatch(settings, bench.window->ui().firstNumberText->text());
        state.PauseTiming();
        const bool whole = batch.rows.size() == files;
        batch = {};
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the batch does not hold every file");
            break;
        }
    }
}

// The journal of a change of N files alone: every step written and synced, as before the first
// rename, then read back as an undo reads it.
void BM_StageJournalWrite(benchmark::State &state)
{
    const qint64 files = state.range(0);
    QList<JournalStep> steps;
    const QByteArray folder = "/home/anne/Images/Vacances 2026/";
    for (qint64 number = 1; number <= files; ++number)
        steps.append({QStringLiteral("rename"), folder, fileName(0, number), fileName(1, number)});
    LinuxUndoJournal journal(BenchFolders::journalFolder("rename"));
    for (auto _ : state) {
        QString id;
        if (journal.start({QStringLiteral("renameSelected"),
                           QStringLiteral("renommage"),
                           QString(),
                           files,
                           {}},
                          steps, &id)) {
            state.SkipWithError("the journal cannot be written");
            break;
        }
        state.PauseTiming();
        journal.remove(id);
        state.ResumeTiming();
    }
}

void BM_StageJournalRead(benchmark::State &state)
{
    const qint64 files = state.range(0);
    QList<JournalStep> steps;
    const QByteArray folder = "/home/anne/Images/Vacances 2026/";
    for (qint64 number = 1; number <= files; ++number)
        steps.append({QStringLiteral("rename"), folder, fileName(0, number), fileName(1, number)});
    LinuxUndoJournal journal(BenchFolders::journalFolder("rename"));
    QString id;
    if (journal.start(
            {QStringLiteral("renameSelected"), QStringLiteral("renommage"), QString(), files, {}},
            steps, &id)) {
        state.SkipWithError("the journal cannot be written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(journal.read(id).steps.size());
    journal.remove(id);
}

} // namespace

namespace {

void changeSizes(benchmark::internal::Benchmark *benchmark)
{
    for (const qint64 files : BenchFolders::sizes({100000}))
        benchmark->Arg(files);
}

} // namespace

BENCHMARK(BM_BaselineRenameNoReplace)
    ->Apply(changeSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BaselineRenameNoReplaceAt)
    ->Apply(changeSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenameText)->Apply(changeSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageNewNames)
    ->Arg(10000)
    ->Apply(changeSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StagePlanBatch)->Apply(changeSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchPreview)->Apply(changeSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageJournalWrite)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageJournalRead)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenameTextUnjournaled)
    ->Apply(changeSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UndoRename)->Apply(changeSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
