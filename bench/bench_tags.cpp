// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the dates taken of N small JPEGs on both cores, as "Renommage avancé" does before it
// can show [prise], and the new names of N files computed from a template once their tags are
// kept. run.sh puts the first beside the exiv2 command over the same files.

#include "core/rename/templaterename.h"
#include "features/browse/selection.h"
#include "features/rename/advancedrename.h"
#include "features/rename/advancedrenaming.h"
#include "platform/linux/lazytagreader.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/tagbatchreader.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "window/mainwindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QTemporaryDir>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

const QByteArray SampleDate = "2024:07:14 18:30:05";

// The date taken of the i-th picture: one a minute, so that every picture has its own.
QByteArray dateOf(qint64 i)
{
    const QDateTime when = QDateTime(QDate(2024, 7, 14), QTime(0, 0), Qt::UTC).addSecs(60 * i);
    return when.toString(QStringLiteral("yyyy:MM:dd hh:mm:ss")).toLatin1();
}

// A small JPEG without metadata.
QByteArray plainJpeg()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 50);
    return bytes;
}

bool writeFile(const QByteArray &path, const QByteArray &bytes)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The sample's date taken and camera, written by the exiv2 command: the benchmark program links
// neither Exiv2 nor TagLib, so that it loads them with the tag module as the program does.
bool tagWithExiv2Command(const QByteArray &path)
{
    const QString exiv2 = QStandardPaths::findExecutable(QStringLiteral("exiv2"));
    if (exiv2.isEmpty())
        return false;
    QProcess command;
    command.start(
        exiv2,
        {QStringLiteral("-M"),
         QStringLiteral("set Exif.Photo.DateTimeOriginal Ascii ") + QString::fromLatin1(SampleDate),
         QStringLiteral("-M"), QStringLiteral("set Exif.Image.Model Ascii Kalmero"),
         QStringLiteral("mo"), QString::fromLocal8Bit(path)});
    return command.waitForFinished(30000) && command.exitStatus() == QProcess::NormalExit &&
           command.exitCode() == 0;
}

// /tmp/kalmero-bench/photos-N, made once: N copies of one small tagged JPEG, each with its own
// date taken. A stamp beside the folder marks it complete.
QByteArray madePhotos(qint64 count)
{
    const QByteArray path = "/tmp/kalmero-bench/photos-" + QByteArray::number(count);
    const QByteArray stamp = path + ".done";
    if (::access(stamp.constData(), F_OK) == 0)
        return path;
    QDir().mkpath(QString::fromLocal8Bit(path));
    const QByteArray sample = path + "/modele.tmp";
    QFile::remove(QString::fromLocal8Bit(sample));
    if (!writeFile(sample, plainJpeg()) || !tagWithExiv2Command(sample))
        return {};
    QFile file(QString::fromLocal8Bit(sample));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    const qsizetype at = bytes.indexOf(SampleDate);
    if (at < 0)
        return {};
    for (qint64 i = 1; i <= count; ++i) {
        QByteArray picture = bytes;
        picture.replace(at, SampleDate.size(), dateOf(i));
        const QByteArray name =
            path + "/IMG_" + QByteArray::number(i).rightJustified(6, '0') + ".jpg";
        QFile::remove(QString::fromLocal8Bit(name));
        if (!writeFile(name, picture))
            return {};
    }
    const int fd = ::open(stamp.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    ::close(fd);
    return path;
}

// The JPEGs of KALMERO_BENCH_DIR, or those made for the benchmark.
QList<QByteArray> photoPaths(qint64 count)
{
    QByteArray folder = qgetenv("KALMERO_BENCH_DIR");
    if (folder.isEmpty())
        folder = madePhotos(count);
    if (folder.isEmpty())
        return {};
    QList<QByteArray> paths;
    const QStringList names = QDir(QString::fromLocal8Bit(folder))
                                  .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                             QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        paths << folder + '/' + QFile::encodeName(name);
    return paths;
}

void BM_ReadDatesTaken(benchmark::State &state)
{
    const QList<QByteArray> paths = photoPaths(state.range(0));
    if (paths.isEmpty()) {
        state.SkipWithError("no JPEG to read (KALMERO_BENCH_DIR or /tmp/kalmero-bench)");
        return;
    }
    const LazyTagReader reader(KALMERO_TAGS_MODULE);
    const std::atomic<bool> cancel{false};
    const int threads = TagBatchReader::defaultThreads();
    qint64 dated = 0;
    for (auto _ : state) {
        TagCache cache; // nothing kept from the run before
        readTagsInto(cache, reader, paths, {true, false}, threads, cancel);
        state.PauseTiming();
        dated = 0;
        for (const QByteArray &path : paths)
            dated += cache.latest(path)->taken.isValid();
        state.ResumeTiming();
    }
    state.counters["files"] = double(paths.size());
    state.counters["dated"] = double(dated);
}
BENCHMARK(BM_ReadDatesTaken)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The exiv2 command over the same files, all in one command, its output thrown away: what
// reading dates taken costs without the program.
void BM_BaselineExiv2Command(benchmark::State &state)
{
    const QString exiv2 = QStandardPaths::findExecutable(QStringLiteral("exiv2"));
    const QList<QByteArray> paths = photoPaths(state.range(0));
    if (exiv2.isEmpty() || paths.isEmpty()) {
        state.SkipWithError("no exiv2 command, or no JPEG to read");
        return;
    }
    QList<QByteArray> words = {QFile::encodeName(exiv2), "-g", "Exif.Photo.DateTimeOriginal",
                               "-Pv"};
    words += paths;
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child) {
            state.SkipWithError("exiv2 could not be run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["files"] = double(paths.size());
}
BENCHMARK(BM_BaselineExiv2Command)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A keystroke in the template once the tags are kept: the template parsed and every new name
// computed, as the window's table needs them.
void BM_StageTemplateNames(benchmark::State &state)
{
    QList<TemplateFile> files(state.range(0));
    for (qsizetype i = 0; i < files.size(); ++i) {
        files[i].name = "IMG_" + QByteArray::number(i).rightJustified(6, '0') + ".jpg";
        files[i].modified = QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
        files[i].tags.photo = TagsRead::Read;
        // As the reader gives it: the wall-clock time in a UTC QDateTime.
        files[i].tags.taken = QDateTime(QDate(2024, 7, 14), QTime(0, 0), Qt::UTC).addSecs(60 * i);
        files[i].tags.camera = QStringLiteral("Kalmero");
    }
    TemplateSettings settings;
    settings.nameTemplate = QStringLiteral("[prise:AAAA-MM-JJ_hhmmss]_[n]");
    settings.extensionTemplate = QStringLiteral("[minuscules:[ext]]");
    settings.counter.digits = 5;
    for (auto _ : state) {
        const TemplateRename rename(settings, {}, QStringLiteral("Photos"));
        QList<TemplateResult> names;
        names.reserve(files.size());
        for (qsizetype i = 0; i < files.size(); ++i)
            names.append(rename.newName(files[i], i));
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_StageTemplateNames)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A keystroke in the name box of "Renommage avancé" open on N photos, their tags kept: the text
// changed, the batch planned, every row's status played and the table shown and painted.
void BM_AdvancedRenameKeystroke(benchmark::State &state)
{
    QByteArray folder = qgetenv("KALMERO_BENCH_DIR");
    if (folder.isEmpty())
        folder = madePhotos(state.range(0));
    if (folder.isEmpty()) {
        state.SkipWithError("no JPEG to read (KALMERO_BENCH_DIR or /tmp/kalmero-bench)");
        return;
    }
    // The last templates go to a configuration of the benchmark's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    LinuxFileSystem fileSystem;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs dialogs;
    FakeRegistry registry;
    const LazyTagReader reader(KALMERO_TAGS_MODULE);
    MainWindow window(fileSystem, clock, dialogs, registry);
    window.setTagReader(&reader);
    window.show();
    window.ui().folderTree->setFolder(folder);
    window.fileSelection().selectAll();
    QCoreApplication::processEvents();
    AdvancedRenaming &renaming = window.advancedRenaming();
    renaming.advancedRename();
    AdvancedRename *dialog = renaming.window();
    dialog->digitsBox->setValue(5);
    dialog->extensionBox->setEditText(QStringLiteral("[minuscules:[ext]]"));
    dialog->nameBox->setEditText(QStringLiteral("[prise:AAAA-MM-JJ_hhmmss]_[n]"));
    renaming.refresh();
    while (renaming.isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The writes of the benchmarks before are written out first: their writeback would take a
    // core from the threads measured here.
    ::sync();
    const QString templates[] = {QStringLiteral("[prise:AAAA-MM-JJ_hhmmss]_[n]"),
                                 QStringLiteral("[prise:AAAA-MM-JJ_hhmmss]-[n]")};
    int next = 0;
    for (auto _ : state) {
        dialog->nameBox->setEditText(templates[next]);
        next = 1 - next;
        renaming.refresh();
        QCoreApplication::processEvents();
    }
    state.counters["files"] = double(dialog->batch().rows.size());
    dialog->close();
}
BENCHMARK(BM_AdvancedRenameKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
