// SPDX-License-Identifier: GPL-3.0-or-later
// copySelected of many small selected files into an empty folder, beside cp -a of the same files
// into the same empty folder, measured in the same run.

#include "benchfolders.h"
#include "features/browse/selection.h"
#include "platform/linux/linuxfilesystem.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "window/mainwindow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

// The benchmark's own environment, handed to cp by posix_spawnp.
extern char **environ;

namespace {

// Both benchmarks work under this root and share its copy-destination folder, so each one's final
// file count checks only what its own last pass left there.
const QByteArray Root = "/tmp/kalmero-bench";

// A folder of `files` files of 512 bytes, made on first use and kept from one run to the next.
QByteArray sourceFolder(qint64 files)
{
    const QByteArray folder = Root + "/copy-" + QByteArray::number(files);
    // The marker is made only after every file is written, so a folder left half-made by a failed
    // run is rebuilt, its files truncated by O_TRUNC, rather than reused.
    const QByteArray done = Root + "/copy-" + QByteArray::number(files) + ".done";
    struct stat st;
    if (::stat(done.constData(), &st) == 0)
        return folder;
    ::mkdir(Root.constData(), 0755);
    // EEXIST is accepted because a run that failed before making the marker leaves the folder
    // behind.
    if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
        return QByteArray();
    const std::string content(512, 'k');
    for (qint64 i = 0; i < files; ++i) {
        char name[64];
        // Six-digit zero-padded names: for example, i = 42 gives /DSC_000042.jpg.
        std::snprintf(name, sizeof name, "/DSC_%06lld.jpg", static_cast<long long>(i));
        const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failed open or a short write returns empty, which BM_CopyFiles turns into a skip.
        if (fd < 0 || ::write(fd, content.data(), content.size()) != ssize_t(content.size()))
            return QByteArray();
        ::close(fd);
    }
    const int mark = ::open(done.constData(), O_WRONLY | O_CREAT, 0644);
    ::close(mark);
    return folder;
}

// nftw callback: a nonzero return from remove stops the walk.
int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

// An empty destination folder, emptied again before each pass.
QByteArray emptyDestination()
{
    // FTW_DEPTH visits a folder's contents before the folder, so remove deletes the files and then
    // the folder itself; mkdir then fails, giving empty, if anything survived.
    const QByteArray folder = Root + "/copy-destination";
    ::nftw(folder.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return ::mkdir(folder.constData(), 0755) == 0 ? folder : QByteArray();
}

// m_window is declared last, so the file system, clock, dialogs and registry it is built on are
// constructed before it and destroyed after it.
class CopyWindow
{
public:
    CopyWindow()
        : m_window(std::make_unique<MainWindow>(m_fileSystem, m_clock, m_dialogs, m_registry))
    {
        m_window->setQuitHandler([] {});
        m_window->show();
        QCoreApplication::processEvents();
    }
    void openFolder(const QByteArray &folder)
    {
        m_window->ui().folderTree->setFolder(folder);
        QCoreApplication::processEvents();
    }
    void selectAll()
    {
        m_window->fileSelection().selectAll();
        QCoreApplication::processEvents();
    }
    // copySelected answered OK, into `destination`.
    void copySelected(const QByteArray &destination)
    {
        // Queued before the command runs: it takes its confirmation and then its destination
        // folder from these queues.
        m_dialogs.queueAnswer(Answer::Ok);
        m_dialogs.queueFolder(destination);
        m_window->commands().run(QStringLiteral("copySelected"));
        QCoreApplication::processEvents();
    }
    // Messages beyond copySelected's confirmation mean an error path was measured.
    qsizetype extraMessages() const { return m_dialogs.messages.size() - m_copies; }
    // Each copy is expected to show exactly one message, its confirmation, so extraMessages stays
    // zero only when every pass took the normal path.
    void countCopy() { ++m_copies; }

private:
    LinuxFileSystem m_fileSystem;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs m_dialogs;
    FakeRegistry m_registry;
    std::unique_ptr<MainWindow> m_window;
    qsizetype m_copies = 0;
};

void BM_CopyFiles(benchmark::State &state)
{
    const QByteArray source = sourceFolder(state.range(0));
    if (source.isEmpty() || emptyDestination().isEmpty()) {
        state.SkipWithError("cannot make the folders under /tmp/kalmero-bench");
        return;
    }
    // The window and the open folder are made once, outside the loop, so the timed part of each
    // pass is the copy alone.
    auto window = std::make_unique<CopyWindow>();
    window->openFolder(source);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the destination and selecting again are paused, so every timed copy starts with
        // an empty destination.
        const QByteArray destination = emptyDestination();
        window->selectAll();
        state.ResumeTiming();
        window->copySelected(destination);
        window->countCopy();
    }
    if (window->extraMessages() != 0)
        state.SkipWithError("a message was shown: the error path was measured");
    else if (BenchFolders::countFiles(Root + "/copy-destination") != state.range(0))
        state.SkipWithError("the destination does not hold every file");
}

// cp -a of the same files: the folder's contents into the empty destination.
void BM_CpCopyFiles(benchmark::State &state)
{
    // The trailing "/." makes cp -a copy the folder's contents, not the folder itself, into the
    // destination.
    const QByteArray source = sourceFolder(state.range(0)) + "/.";
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray destination = emptyDestination();
        state.ResumeTiming();
        char *const argv[] = {const_cast<char *>("cp"),
                              const_cast<char *>("-a"),
                              const_cast<char *>("--"),
                              const_cast<char *>(source.constData()),
                              const_cast<char *>(destination.constData()),
                              nullptr};
        pid_t pid = 0;
        int status = 0;
        // Failure covers a spawn that cannot start, a wait that fails, an abnormal exit and a
        // nonzero exit status.
        if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("cp -a failed");
            return;
        }
    }
    if (BenchFolders::countFiles(Root + "/copy-destination") != state.range(0))
        state.SkipWithError("the destination does not hold every file");
}

} // namespace

// Real time is measured because cp runs in a child process, whose CPU time the benchmark's own CPU
// clock would miss.
BENCHMARK(BM_CpCopyFiles)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFiles)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
