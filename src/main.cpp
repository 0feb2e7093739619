// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/startarguments.h"
#include "platform/linux/lazytagreader.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/linuxregistry.h"
#include "platform/linux/linuxundojournal.h"
#include "platform/linux/systemclock.h"
#include "widgets/qtdialogs.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

namespace {

const QString Version = QStringLiteral("2.1.0");

// Help and version are answered before the display is opened, so they work without one.
int answerWithoutDisplay(const StartArguments &start)
{
    const QString text = start.action == StartArguments::Action::Help
                             ? StartArgumentsRule::helpText()
                             : StartArgumentsRule::versionText(Version);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

QByteArray absoluteFolder(const QByteArray &folder)
{
    if (folder.startsWith('/'))
        return folder;
    return QFile::encodeName(QDir::currentPath()) + '/' + folder;
}

} // namespace

int main(int argc, char *argv[])
{
    QList<QByteArray> rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    const StartArguments early = StartArgumentsRule::read(rawArguments);
    if (early.action == StartArguments::Action::Help ||
        early.action == StartArguments::Action::Version)
        return answerWithoutDisplay(early);

    QApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style …) out of the list by now.
    QList<QByteArray> arguments;
    for (const QString &argument : QApplication::arguments().mid(1))
        arguments.append(QFile::encodeName(argument));
    const StartArguments start = StartArgumentsRule::read(arguments);
    if (start.action == StartArguments::Action::Refused) {
        std::fprintf(stderr, "kalmero : %s\n%s", start.refusal.toLocal8Bit().constData(),
                     StartArgumentsRule::helpText().toLocal8Bit().constData());
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Kalmero"));
    QApplication::setApplicationVersion(Version);
    // Lets the desktop match the window with its entry and icon (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kalmero.Kalmero"));
    // The interface is French whatever the system's language, Qt's own buttons included.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    LinuxFileSystem fileSystem;
    SystemClock clock;
    QtDialogs dialogs;
    LinuxRegistry registry;
    // Beside the program, in the build folder as once installed.
    LazyTagReader tagReader(QFile::encodeName(QCoreApplication::applicationDirPath()) +
                            "/kalmero-tags.so");
    LinuxUndoJournal undoJournal(LinuxUndoJournal::defaultFolder());
    MainWindow window(fileSystem, clock, dialogs, registry, &undoJournal);
    window.setTagReader(&tagReader);
    dialogs.setParent(&window);
    window.adjustSize();
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.checkInterruptedBatches();
    if (!start.folder.isEmpty())
        window.openStartFolder(absoluteFolder(start.folder));
    return QApplication::exec();
}
