// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen view of a large photo (the argument is its width), beside a plain decode of the
// same file at its full size.

#include "features/view/fullscreenview.h"
#include "features/view/viewing.h"
#include "platform/linux/linuxfilesystem.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 4000 x 3000 JPEG (a 12-megapixel photo) alone in its folder, made on first use.
QByteArray photoFolder()
{
    // The file's presence alone means the photo is finished, since it appears only through the
    // final rename.
    const QString folder = QStringLiteral("/tmp/kalmero-bench/photo-4000x3000");
    const QString file = folder + QStringLiteral("/photo.jpg");
    if (QFile::exists(file))
        return QFile::encodeName(folder);
    if (!QDir().mkpath(folder))
        return QByteArray();
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i)
        painter.drawEllipse(QPoint((i * 397) % 4000, (i * 211) % 3000), 40 + i, 30 + i);
    painter.end();
    // Saved as .part and then renamed, so an interrupted save never leaves a photo.jpg that the
    // existence check would trust.
    if (!image.save(file + QStringLiteral(".part"), "JPG", 90) ||
        !QFile::rename(file + QStringLiteral(".part"), file))
        return QByteArray();
    return QFile::encodeName(folder);
}

struct ViewWindow
{
    LinuxFileSystem fileSystem;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs dialogs;
    FakeRegistry registry;
    // Declared last, so it is destroyed before the file system, clock, dialogs and registry it was
    // built on.
    std::unique_ptr<MainWindow> window;
};

void BM_FullScreenView(benchmark::State &state)
{
    const QByteArray folder = photoFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("cannot make the photo under /tmp/kalmero-bench");
        return;
    }
    ViewWindow view;
    view.window =
        std::make_unique<MainWindow>(view.fileSystem, view.clock, view.dialogs, view.registry);
    view.window->show();
    MainWindowControls &ui = view.window->ui();
    ui.previewEnabled->setChecked(false); // the preview is the selection's cost, not the view's
    view.window->ui().folderTree->setFolder(folder);
    // The folder holds only the photo, so row 0 is the file the full-screen command shows.
    ui.fileList->selectRow(0);
    QApplication::processEvents();
    for (auto _ : state) {
        // Only opening the view and the events it sets off are timed; closing it is not.
        view.window->commands().run(QStringLiteral("showFullScreen"));
        QApplication::processEvents();
        state.PauseTiming();
        // No view is open when the command did not make one; the messages checked below then tell
        // why.
        if (FullScreenView *fullScreenView = view.window->viewing().fullScreenView())
            fullScreenView->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Any message skips the result, with the last one as the reason.
    if (!view.dialogs.messages.isEmpty())
        state.SkipWithError(view.dialogs.messages.last().text.toStdString().c_str());
}
// The argument 4000 is only the photo's width as a label; photoFolder always makes the same photo.
BENCHMARK(BM_FullScreenView)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What any viewer pays at least once: reading and decoding the whole photo.
void BM_BaselineDecodePhoto(benchmark::State &state)
{
    const QByteArray folder = photoFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("cannot make the photo under /tmp/kalmero-bench");
        return;
    }
    const QString file = QFile::decodeName(folder) + QStringLiteral("/photo.jpg");
    for (auto _ : state) {
        // A reader per run, so each decode opens the file again; DoNotOptimize keeps the decoded
        // pixels in use.
        QImageReader reader(file);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BaselineDecodePhoto)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
