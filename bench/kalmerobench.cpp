// SPDX-License-Identifier: GPL-3.0-or-later
// The folder change and select all of the real window on N real files, and what the same
// folder costs to a plain C++ loop, so that the two can be compared on any machine.

#include "benchfolders.h"
#include "benchwindow.h"
#include "core/common/filetable.h"
#include "core/common/statustexts.h"
#include "platform/linux/linuxfilesystem.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<BenchWindow> g_window;
// The folder named by KALMERO_BENCH_DIR; empty when the benchmarks make their own.
QByteArray g_userFolder;

BenchWindow &window()
{
    if (!g_window)
        g_window = std::make_unique<BenchWindow>();
    return *g_window;
}

QByteArray folderFor(benchmark::State &state)
{
    const QByteArray folder =
        g_userFolder.isEmpty() ? BenchFolders::filledFolder(state.range(0)) : g_userFolder;
    if (folder.isEmpty())
        state.SkipWithError("cannot make the folder of files under /tmp/kalmero-bench");
    return folder;
}

// A message box means an error path was measured instead of the work.
bool checkResult(benchmark::State &state, BenchWindow &bench)
{
    if (!bench.dialogs().messages.isEmpty()) {
        const std::string text =
            "message shown: " + bench.dialogs().messages.last().text.toStdString();
        state.SkipWithError(text.c_str());
        return false;
    }
    // A folder of our own making lists every file; a user's folder may hold hidden ones.
    if (g_userFolder.isEmpty() && bench.listedCount() != state.range(0)) {
        state.SkipWithError("the list does not hold every file of the folder");
        return false;
    }
    state.counters["listed"] = bench.listedCount();
    return true;
}

void BM_OpenFolder(benchmark::State &state)
{
    const QByteArray big = folderFor(state);
    const QByteArray empty = BenchFolders::emptyFolder();
    if (big.isEmpty() || empty.isEmpty())
        return;
    BenchWindow &bench = window();
    bench.openFolder(big); // untimed pass: warm caches and Qt's first-use costs
    for (auto _ : state) {
        state.PauseTiming();
        bench.openFolder(empty);
        state.ResumeTiming();
        bench.openFolder(big);
    }
    checkResult(state, bench);
    // The next benchmark starts without a big list in memory.
    bench.openFolder(empty);
}

void BM_SelectAll(benchmark::State &state)
{
    const QByteArray big = folderFor(state);
    if (big.isEmpty())
        return;
    BenchWindow &bench = window();
    bench.openFolder(big);
    bench.selectAll(); // untimed pass
    bench.deselect();
    for (auto _ : state) {
        bench.selectAll();
        state.PauseTiming();
        bench.deselect();
        state.ResumeTiming();
    }
    if (!checkResult(state, bench))
        return;
    // The details must have described the whole list, not an early exit.
    bench.selectAll();
    const qint64 listed = bench.listedCount();
    if (bench.panel(4) != StatusTexts::selectionCount(listed, listed))
        state.SkipWithError("select all did not describe every entry");
    bench.deselect();
    bench.openFolder(BenchFolders::emptyFolder());
}

// What any program must do to list the folder with sizes: readdir, a pattern test and a
// status per entry. fnmatch("*.*") needs a dot, unlike the list's "*.*", so "*" stands for it.
// With `storedWords`, also the user.DOSATTRIB read per file that hidden and system files need
// on Linux: the floor under the window's own listing.
qint64 readdirFnmatchStat(const QByteArray &folder, bool storedWords, qint64 *files)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return -1;
    const int dirFd = ::dirfd(dir);
    std::string path = folder.toStdString() + '/';
    const size_t prefix = path.size();
    qint64 total = 0;
    *files = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR || ::fnmatch("*", entry->d_name, 0) != 0)
            continue;
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode))
            continue;
        total += st.st_size;
        ++*files;
        if (storedWords) {
            char value[64];
            path.resize(prefix);
            path += entry->d_name;
            benchmark::DoNotOptimize(::lgetxattr(path.c_str(), "user.DOSATTRIB", value, 64));
        }
    }
    ::closedir(dir);
    return total;
}

void runBaseline(benchmark::State &state, bool storedWords)
{
    const QByteArray big = folderFor(state);
    if (big.isEmpty())
        return;
    qint64 files = 0;
    readdirFnmatchStat(big, storedWords, &files); // untimed pass
    for (auto _ : state) {
        const qint64 total = readdirFnmatchStat(big, storedWords, &files);
        benchmark::DoNotOptimize(total);
    }
    if (g_userFolder.isEmpty() && files != state.range(0))
        state.SkipWithError("the loop did not see every file of the folder");
    state.counters["listed"] = double(files);
}

void BM_BaselineReaddirFnmatchStat(benchmark::State &state)
{
    runBaseline(state, false);
}

void BM_BaselineReaddirFnmatchStatXattr(benchmark::State &state)
{
    runBaseline(state, true);
}

// The parts of the folder change on their own, to tell where its time goes: the two readings
// of the folder (files for fileList, subfolders for folderTree) and the filtering and sorting.
void BM_StageListFiles(benchmark::State &state)
{
    const QByteArray big = folderFor(state);
    if (big.isEmpty())
        return;
    const LinuxFileSystem fileSystem;
    FolderTable listing = fileSystem.listFileTable(big); // untimed pass
    for (auto _ : state) {
        // Freeing the last listing is the window's cost when it leaves the folder, not here.
        state.PauseTiming();
        listing = {};
        state.ResumeTiming();
        listing = fileSystem.listFileTable(big);
    }
}

void BM_StageListSubfolders(benchmark::State &state)
{
    const QByteArray big = folderFor(state);
    if (big.isEmpty())
        return;
    const LinuxFileSystem fileSystem;
    fileSystem.listSubfolders(big); // untimed pass
    for (auto _ : state) {
        const SubfolderListing listing = fileSystem.listSubfolders(big);
        benchmark::DoNotOptimize(listing.folders.size());
    }
}

void BM_StageFilterAndSort(benchmark::State &state)
{
    const QByteArray big = folderFor(state);
    if (big.isEmpty())
        return;
    const FolderTable listing = LinuxFileSystem().listFileTable(big);
    const FilePattern pattern(QStringLiteral("*.*"));
    FileTable sorted;
    for (auto _ : state) {
        state.PauseTiming();
        sorted = {};
        // The list's own copy, as the listing hands it over.
        FileTable files = listing.files;
        state.ResumeTiming();
        sorted = filterAndSort(std::move(files), pattern, false, false);
    }
}

// The re-read of the open folder that ends the rename and attribute commands: the listing,
// the filter and sort, and the list's reset and painting.
void BM_StageRelist(benchmark::State &state)
{
    const QByteArray big = folderFor(state);
    if (big.isEmpty())
        return;
    BenchWindow &bench = window();
    bench.openFolder(big);
    for (auto _ : state)
        bench.relist();
    checkResult(state, bench);
    bench.openFolder(BenchFolders::emptyFolder());
}

void registerAll(const std::vector<qint64> &sizes)
{
    const std::pair<const char *, void (*)(benchmark::State &)> benchmarks[] = {
        {"BM_BaselineReaddirFnmatchStat", BM_BaselineReaddirFnmatchStat},
        {"BM_BaselineReaddirFnmatchStatXattr", BM_BaselineReaddirFnmatchStatXattr},
        {"BM_OpenFolder", BM_OpenFolder},
        {"BM_SelectAll", BM_SelectAll},
        {"BM_StageListFiles", BM_StageListFiles},
        {"BM_StageListSubfolders", BM_StageListSubfolders},
        {"BM_StageFilterAndSort", BM_StageFilterAndSort},
        {"BM_StageRelist", BM_StageRelist},
    };
    // The user waits on the wall clock: system calls count as much as computing.
    for (const qint64 files : sizes)
        for (const auto &[name, function] : benchmarks)
            benchmark::RegisterBenchmark(name, function)
                ->Arg(files)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

// The peak resident size so far, for runs without /usr/bin/time.
void printPeakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            std::fprintf(stderr, "kalmero_bench %s\n", line.c_str());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    std::vector<qint64> sizes = BenchFolders::sizes({10000, 100000});
    if (const QByteArray dir = qgetenv("KALMERO_BENCH_DIR"); !dir.isEmpty()) {
        g_userFolder = dir;
        const qint64 files = BenchFolders::countFiles(dir);
        if (files < 1) {
            std::fprintf(stderr, "KALMERO_BENCH_DIR: no file can be read in %s\n", dir.data());
            return 1;
        }
        sizes = {files};
    }
    registerAll(sizes);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    printPeakMemory();
    return 0;
}
