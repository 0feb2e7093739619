// SPDX-License-Identifier: GPL-3.0-or-later
// setSelectedTimes and setSelectedAttributes of the real window on every file of a large folder,
// beside the plain loops of system calls that any program setting the same times or attributes must
// make.

#include "benchfolders.h"
#include "features/browse/selection.h"
#include "features/timeattr/timepanel.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/linuxundojournal.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "window/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The folder size used when KALMERO_BENCH_DIR is unset; BenchFolders::sizes adds a million files
// to it when KALMERO_BENCH_MILLION asks.
constexpr qint64 DefaultFiles = 100000;

// A folder of our own: the other benchmarks' folders keep their times and attributes.
QByteArray ownFolder(qint64 files)
{
    // The count is part of the name, so each size gets its own folder and a change of N never
    // reuses a folder made for another.
    const QByteArray folder = "/tmp/kalmero-bench/timeattr-" + QByteArray::number(files);
    // The stamp lies beside the folder, not in it, so saveFiles never picks it up; it is written
    // only after every file exists.
    const QByteArray stamp = folder + ".done";
    // A stamp alone means the folder is finished; unlike filledFolder, its file count is not
    // checked again.
    if (::access(stamp.constData(), F_OK) == 0)
        return folder;
    // emptyFolder makes the shared root first, so the mkdir below has a parent; EEXIST is
    // accepted, so a half-made folder from an interrupted run is completed.
    if (BenchFolders::emptyFolder().isEmpty() ||
        (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST))
        return QByteArray();
    for (qint64 i = 0; i < files; ++i) {
        char name[64];
        // Six-digit zero-padded names, e.g. i = 42 gives /f_000042.txt; past 999999 the number
        // simply grows wider.
        std::snprintf(name, sizeof name, "/f_%06lld.txt", static_cast<long long>(i));
        // Without O_TRUNC, files left by an earlier, interrupted making are reopened unchanged;
        // any failure gives up with an empty array.
        const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return QByteArray();
        ::close(fd);
    }
    // A stamp that cannot be written does not fail the call; the folder is returned and only
    // checked over again on the next run.
    const int fd = ::open(stamp.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    return folder;
}

QByteArray benchFolder(const benchmark::State &state)
{
    // With KALMERO_BENCH_DIR set, state.range(0) is ignored; registration then passes the folder's
    // own count as that range.
    const QByteArray user = qgetenv("KALMERO_BENCH_DIR");
    return user.isEmpty() ? ownFolder(state.range(0)) : user;
}

// What each file looked like before, put back at the end: a user's folder is left as found.
struct SavedFile
{
    std::string path;
    // Filled by stat, which follows links; restoreFiles puts back st_mode's permission bits and
    // the access and modification times.
    struct stat status;
    std::string stored; // empty: none
};

// Keeps every regular entry not starting with '.' with its status and stored value; an unreadable
// folder gives an empty list, and the benchmarks then work on no files.
std::vector<SavedFile> saveFiles(const QByteArray &folder)
{
    std::vector<SavedFile> files;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return files;
    while (const dirent *entry = ::readdir(dir)) {
        // The path is built before the filter because stat needs it; the '.' test also drops the .
        // and .. entries.
        SavedFile file{folder.toStdString() + '/' + entry->d_name, {}, {}};
        if (entry->d_name[0] == '.' || ::stat(file.path.c_str(), &file.status) != 0 ||
            !S_ISREG(file.status.st_mode))
            continue;
        char value[256];
        // A missing attribute makes getxattr return -1, which leaves stored empty.
        const ssize_t length = ::getxattr(file.path.c_str(), "user.DOSATTRIB", value, 256);
        if (length > 0)
            file.stored.assign(value, size_t(length));
        files.push_back(std::move(file));
    }
    ::closedir(dir);
    return files;
}

// Puts back, per file, the stored attribute, the permission bits and the two times, in that order,
// so one routine undoes both the time and the attribute benchmarks.
void restoreFiles(const std::vector<SavedFile> &files)
{
    for (const SavedFile &file : files) {
        // An empty stored value means the file had none, so whatever a benchmark wrote is removed
        // rather than set to an empty value.
        if (file.stored.empty())
            ::removexattr(file.path.c_str(), "user.DOSATTRIB");
        else
            ::setxattr(file.path.c_str(), "user.DOSATTRIB", file.stored.data(), file.stored.size(),
                       0);
        ::chmod(file.path.c_str(), file.status.st_mode & 07777);
        // utimensat takes the access time first, then the modification time; the change time
        // cannot be set and keeps what the benchmark left.
        const struct timespec times[2] = {file.status.st_atim, file.status.st_mtim};
        ::utimensat(AT_FDCWD, file.path.c_str(), times, 0);
    }
}

// The real window on the real file system, its clock fixed and every question answered OK.
struct Window
{
    // clockTick is stopped and manualTime ticked before show, so the panel's times stay as
    // setPanelTimes leaves them; processEvents lets the first layout settle outside any timing.
    Window()
    {
        form.setQuitHandler([] {});
        form.ui().clockTick->stop();
        form.ui().manualTime->setChecked(true); // manual: the panel keeps what the benchmark sets
        form.show();
        QCoreApplication::processEvents();
    }
    // Selection comes after setFolder, since selectAll acts on the list it filled;
    // BM_SetAttributes calls this again before every run.
    void openAndSelectAll(const QByteArray &folder)
    {
        form.ui().folderTree->setFolder(folder);
        form.fileSelection().selectAll();
        QCoreApplication::processEvents();
    }
    void run(const char *procedure)
    {
        // The events processed after the command make any list update it starts part of the
        // caller's timed region.
        form.commands().run(QString::fromLatin1(procedure));
        QCoreApplication::processEvents();
    }

    LinuxFileSystem fileSystem;
    // Fixed, so that nothing measured depends on the current time.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    // Its recorded messages are what shownNoMessage checks after the runs.
    ScriptedDialogs dialogs;
    FakeRegistry registry;
    // Journaled for undo, as the program is.
    LinuxUndoJournal journal{BenchFolders::journalFolder("timeattr")};
    // Declared last, so the file system, clock, dialogs, registry and journal it takes are built
    // before it and destroyed after it.
    MainWindow form{fileSystem, clock, dialogs, registry, &journal};
};

// Any message but setSelectedAttributes's question means an error path was measured instead of the
// work.
bool shownNoMessage(benchmark::State &state, const Window &window)
{
    for (const ScriptedDialogs::Message &message : window.dialogs.messages) {
        // The title must match exactly, trailing space included; only the first other message is
        // reported.
        if (message.title == QStringLiteral("Confirmation "))
            continue;
        const std::string text = "message shown: " + message.text.toStdString();
        state.SkipWithError(text.c_str());
        return false;
    }
    return true;
}

// Every run writes other times than the last, so that no file system can skip the work.
void setPanelTimes(Window &window, int second)
{
    // Each of the three editors, 0 to 2, gets the same date, hour 9, minute 7 and the given
    // second.
    for (int tab = 0; tab < 3; ++tab) {
        const TimeEditor &t = window.form.ui().timeEditor(tab);
        t.date->setDate(QDate(2001, 12, 5));
        t.hour->setEditText(QStringLiteral("9"));
        t.minute->setEditText(QStringLiteral("7"));
        t.second->setEditText(QString::number(second));
    }
}

void BM_SetTimes(benchmark::State &state)
{
    const QByteArray folder = benchFolder(state);
    if (folder.isEmpty())
        return state.SkipWithError("cannot make the folder of files under /tmp/kalmero-bench");
    // The snapshot is taken before the window opens.
    const std::vector<SavedFile> saved = saveFiles(folder);
    {
        Window window;
        window.openAndSelectAll(folder);
        int second = 0;
        setPanelTimes(window, second);
        // The untimed pass pays first-use costs and writes second 0, so the first timed run
        // already changes every file.
        window.run("setSelectedTimes"); // untimed pass
        for (auto _ : state) {
            state.PauseTiming();
            // The untimed pass wrote 0, so runs write 1, 2, ..., 59, then 0 again; each differs
            // from the one before.
            setPanelTimes(window, ++second % 60);
            state.ResumeTiming();
            window.run("setSelectedTimes");
        }
        // The window's own selection count, so the counter shows how many files each run touched.
        state.counters["files"] = window.form.ui().fileList->selectedCountFast();
        // Checked once after the loop: messages accumulate, so one from any run, the untimed one
        // included, skips the result.
        shownNoMessage(state, window);
    }
    // Restored only after the block closes, once the window and its journal are destroyed.
    restoreFiles(saved);
}

// archiveBox is ticked on every call; only readOnlyBox follows the argument.
void tickArchive(Window &window, bool readOnly)
{
    window.form.ui().archiveBox->setChecked(true);
    window.form.ui().readOnlyBox->setChecked(readOnly);
}

void BM_SetAttributes(benchmark::State &state)
{
    const QByteArray folder = benchFolder(state);
    if (folder.isEmpty())
        return state.SkipWithError("cannot make the folder of files under /tmp/kalmero-bench");
    const std::vector<SavedFile> saved = saveFiles(folder);
    {
        Window window;
        // Starts false, so the untimed pass writes plain and the first timed run read-only.
        bool readOnly = false;
        window.openAndSelectAll(folder);
        tickArchive(window, readOnly);
        window.run("setSelectedAttributes"); // untimed pass
        // Read-only in turn with not, so that the permissions change on every run as well.
        for (auto _ : state) {
            state.PauseTiming();
            readOnly = !readOnly;
            // The folder is opened and selected again before each run, outside the timing, since
            // the command ends by re-reading the list.
            window.openAndSelectAll(folder);
            tickArchive(window, readOnly);
            state.ResumeTiming();
            window.run("setSelectedAttributes");
        }
        // The saved files, not the selection, which was made anew on each run.
        state.counters["files"] = double(saved.size());
        shownNoMessage(state, window);
    }
    restoreFiles(saved);
}

// Only the paths, so the baseline loops walk plain strings.
std::vector<std::string> pathsOf(const std::vector<SavedFile> &files)
{
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const SavedFile &file : files)
        paths.push_back(file.path);
    return paths;
}

void BM_BaselineUtimensat(benchmark::State &state)
{
    const QByteArray folder = benchFolder(state);
    if (folder.isEmpty())
        return state.SkipWithError("cannot make the folder of files under /tmp/kalmero-bench");
    const std::vector<SavedFile> saved = saveFiles(folder);
    const std::vector<std::string> paths = pathsOf(saved);
    // Only a base; ++when gives every timed run a time one second later than the run before.
    time_t when = 1007539623;
    auto loop = [&paths](time_t at) {
        // Access and modification are equal, with zero nanoseconds; one pair serves every file of
        // a run.
        const struct timespec times[2] = {{at, 0}, {at, 0}};
        for (const std::string &path : paths)
            benchmark::DoNotOptimize(::utimensat(AT_FDCWD, path.c_str(), times, 0));
    };
    loop(when); // untimed pass
    for (auto _ : state)
        loop(++when);
    state.counters["files"] = double(paths.size());
    // restoreFiles also rewrites attributes and modes, which this benchmark left as saved.
    restoreFiles(saved);
}

void BM_BaselineXattrChmod(benchmark::State &state)
{
    const QByteArray folder = benchFolder(state);
    if (folder.isEmpty())
        return state.SkipWithError("cannot make the folder of files under /tmp/kalmero-bench");
    const std::vector<SavedFile> saved = saveFiles(folder);
    const std::vector<std::string> paths = pathsOf(saved);
    auto loop = [&paths](bool readOnly) {
        for (const std::string &path : paths) {
            // The same four-byte value on every run; only the mode alternates between 0444 and
            // 0644.
            benchmark::DoNotOptimize(::lsetxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0));
            benchmark::DoNotOptimize(::fchmodat(AT_FDCWD, path.c_str(), readOnly ? 0444 : 0644, 0));
        }
    };
    bool readOnly = false;
    loop(readOnly); // untimed pass
    for (auto _ : state)
        loop(readOnly = !readOnly);
    state.counters["files"] = double(paths.size());
    restoreFiles(saved);
}

// setSelectedAttributes's writing alone, without the re-read of the list that ends it: every file
// of the folder in one call, as setSelectedAttributes hands over its selection.
void BM_StageWriteAttributes(benchmark::State &state)
{
    const QByteArray folder = benchFolder(state);
    if (folder.isEmpty())
        return state.SkipWithError("cannot make the folder of files under /tmp/kalmero-bench");
    const std::vector<SavedFile> saved = saveFiles(folder);
    QList<QByteArray> names;
    for (const SavedFile &file : saved)
        names.append(QByteArray::fromStdString(file.path.substr(file.path.rfind('/') + 1)));
    // A file system of its own with no window, so nothing re-reads the list.
    const LinuxFileSystem fileSystem;
    auto loop = [&](bool readOnly) {
        qsizetype written = 0;
        // ok is the negation of the call's result, so only a false, zero or empty result counts as
        // success; written is never read; 0x21 on read-only runs, 0x20 otherwise.
        return !fileSystem.setAttributesInFolder(folder, names, readOnly ? 0x21 : 0x20, &written);
    };
    bool readOnly = false;
    bool ok = loop(readOnly); // untimed pass
    for (auto _ : state)
        ok = loop(readOnly = !readOnly) && ok;
    // Checked after the loop, so a refusal does not cut the runs short.
    if (!ok)
        state.SkipWithError("a file refused its attributes");
    restoreFiles(saved);
}

// N in the names is the folder's number of files, as for the other benchmarks.
const bool Registered = [] {
    // The lambda runs when Registered is initialized and registers every benchmark, reading the
    // environment at that moment.
    const QByteArray user = qgetenv("KALMERO_BENCH_DIR");
    // With KALMERO_BENCH_DIR set, the single size is the folder's own count; otherwise
    // DefaultFiles, plus a million when asked for.
    const std::vector<qint64> sizes = user.isEmpty() ? BenchFolders::sizes({DefaultFiles})
                                                     : std::vector{BenchFolders::countFiles(user)};
    using Function = void (*)(benchmark::State &);
    const std::pair<const char *, Function> benchmarks[] = {
        {"BM_BaselineUtimensat", BM_BaselineUtimensat},
        {"BM_SetTimes", BM_SetTimes},
        {"BM_BaselineXattrChmod", BM_BaselineXattrChmod},
        {"BM_SetAttributes", BM_SetAttributes},
        {"BM_StageWriteAttributes", BM_StageWriteAttributes}};
    // Each size registers all five benchmarks in the listed order, each baseline before its window
    // counterpart, timed in milliseconds of wall time.
    for (const qint64 files : sizes)
        for (const auto &[name, function] : benchmarks)
            benchmark::RegisterBenchmark(name, function)
                ->Arg(files)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    return true;
}();

} // namespace
