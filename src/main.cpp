#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/linuxregistry.h"
#include "platform/linux/systemclock.h"
#include "widgets/qtdialogs.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalmero"));
    QApplication::setApplicationVersion(QStringLiteral("2.1.0"));
    // The interface is French whatever the system's language, Qt's own buttons included.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    LinuxFileSystem fileSystem;
    SystemClock clock;
    QtDialogs dialogs;
    LinuxRegistry registry;
    MainWindow window(fileSystem, clock, dialogs, registry);
    dialogs.setParent(&window);
    window.adjustSize();
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
