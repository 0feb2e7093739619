// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/previewplacement.h"
#include "features/view/fullscreenview.h"
#include "features/view/propertieswindow.h"
#include "features/view/viewing.h"
#include "support/mainwindowfixture.h"
#include "support/support_ui_urlrecorder.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainmenus.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTest>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

// The file manager's properties request, answered on the test's private bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // One entry per ShowItemProperties call, holding the URIs it was sent, in call order.
    QList<QStringList> requests;
    // Kept in step with requests, so index i of both belongs to the same call.
    QStringList startupIds;

public Q_SLOTS:
    // The slot's name and arguments must match the D-Bus method, since ExportAllSlots publishes
    // slots under their own names.
    void ShowItemProperties(const QStringList &uris, const QString &startupId)
    {
        requests.append(uris);
        startupIds.append(startupId);
    }
};

// A GIF of one colour: codes of 8 bits (minimum code size 7), with a clear code often enough
// that the decoder's table never needs wider codes, so no compression is needed to write it.
QByteArray gifBytes(int width, int height)
{
    QByteArray gif("GIF89a");
    // GIF stores 16-bit values low byte first.
    const auto word = [&gif](int value) {
        gif += char(value & 0xff);
        gif += char((value >> 8) & 0xff);
    };
    word(width);
    word(height);
    gif += QByteArray("\x80\x00\x00", 3);             // a global table of two colours
    gif += QByteArray("\x20\x80\x40\xff\xff\xff", 6); // green, white
    // ',' opens the image descriptor: left and top 0, then the full width and height.
    gif += ',';
    word(0);
    word(0);
    word(width);
    word(height);
    // A zero packed byte means no local colour table and no interlacing.
    gif += '\0';
    // Minimum code size 7 makes the clear code 128 and the end code 129, with codes 8 bits wide,
    // so each code fills exactly one byte.
    gif += char(7);
    QByteArray codes;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        // After a clear the table holds 130 entries and each following code adds at most one, so
        // 100 pixels reach at most 229 entries, below the 256 that would widen codes to 9 bits.
        if (pixel % 100 == 0)
            codes += char(128);
        // Every pixel uses colour index 0.
        codes += '\0';
    }
    // The end-of-information code closes the code stream.
    codes += char(129);
    // Image data is written as sub-blocks of at most 255 bytes, each led by its length byte.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    // A zero-length block ends the image data; ';' is the file trailer.
    gif += '\0';
    gif += ';';
    return gif;
}

// A private session bus with no services to start on demand, so that no real file manager
// can answer; it ends with the test process. Empty when dbus-daemon is missing.
QByteArray g_busAddress;

// Writes a bus configuration to a temporary file, starts dbus-daemon with it and keeps the address
// it prints in g_busAddress; every early return leaves that address empty.
void startPrivateBus()
{
    // mkstemp rewrites the XXXXXX in place, so the template has to be a writable array.
    char configPath[] = "/tmp/kalmero-bus-XXXXXX";
    const int fd = ::mkstemp(configPath);
    if (fd < 0)
        return;
    // No service directories are listed, so nothing is started on demand; the policy lets any
    // connection own any name, which the fake file manager below needs.
    const char config[] =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
        "<auth>EXTERNAL</auth><policy context=\"default\">"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n";
    // A short write counts as failure; sizeof - 1 leaves out the terminating zero.
    const bool written = ::write(fd, config, sizeof config - 1) == ssize_t(sizeof config - 1);
    ::close(fd);
    int pipeFds[2];
    if (!written || ::pipe(pipeFds) != 0) {
        ::unlink(configPath);
        return;
    }
    const std::string configOption = std::string("--config-file=") + configPath;
    const pid_t child = ::fork();
    // In the child: the daemon receives SIGTERM when the test process dies, its standard output
    // goes into the pipe and its errors to /dev/null; if exec fails it exits with 127 and writes
    // nothing.
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::execlp("dbus-daemon", "dbus-daemon", configOption.c_str(), "--nofork",
                 "--print-address=1", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    QByteArray address;
    char c;
    // --print-address=1 writes the address and a newline on standard output, so reading stops at
    // the first newline; a failed fork (child -1) or a failed exec leaves the address empty.
    while (child > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        address += c;
    ::close(pipeFds[0]);
    ::unlink(configPath);
    // trimmed() removes any whitespace around the printed address.
    g_busAddress = address.trimmed();
}

} // namespace

// Drives a real main window through MainWindowFixture: init gives each test a fresh shown window
// and temporary folder, and cleanup drops both, so no state carries over between tests.
class TestViewing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void visuShowsPictureFullScreen_data();
    void visuShowsPictureFullScreen();
    void visuShowsOnlyCurrentOfSeveral();
    void visuRefusesWithoutSelection();
    void visuIgnoresOtherNames_data();
    void visuIgnoresOtherNames();
    void visuOfBrokenPictureReportsAndCloses();
    void previewBoxOffEmptiesPreview();
    void ouvrOpensCurrentEntryOnce();
    void ouvrWithoutCurrentEntryOpensFolder();
    void ouvrRefusesWithoutSelection();
    void doubleClickOpens();
    void aidOpensHelpBesideProgram();
    void propertiesAskFileManager();
    void propertiesFallBackToOwnWindow();
    void propertiesOfVanishedFileSayError();
    void propertiesRefuseWithoutSelection();

private:
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    Viewing &viewing() { return m_fixture->window->viewing(); }
    // Clicks at the centre of a row inside the list's viewport, so the list's own mouse handling
    // sets the selection and the current row.
    void click(int row, Qt::KeyboardModifiers modifiers = {});
    // Triggers the menu action found by its entry text, as choosing it in the menu would.
    void run(const char *menuEntry);
    bool savePicture(const QByteArray &name, QSize size, const char *format);
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<TempFolder> m_folder;
};

// Waits until the window is exposed so that later clicks land on laid-out, shown widgets.
void TestViewing::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_folder = std::make_unique<TempFolder>();
    m_fixture->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
}

void TestViewing::cleanup()
{
    // The window is destroyed before the folder it shows is removed.
    m_fixture.reset();
    m_folder.reset();
}

void TestViewing::click(int row, Qt::KeyboardModifiers modifiers)
{
    FileList *list = ui().fileList;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

void TestViewing::run(const char *menuEntry)
{
    m_fixture->window->menus().action(QString::fromUtf8(menuEntry))->trigger();
}

bool TestViewing::savePicture(const QByteArray &name, QSize size, const char *format)
{
    // Qt reads GIF but does not write it.
    if (qstrcmp(format, "GIF") == 0)
        return m_folder->makeFileWithContent(name, gifBytes(size.width(), size.height()));
    // Other formats go through QImage::save, where the format argument, not the file's extension,
    // picks the encoder.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture.save(QString::fromUtf8(m_folder->filePath(name)), format);
}

void TestViewing::visuShowsPictureFullScreen_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    // The names vary in case ("PHOTO.JPG", "image.Jpeg") to show that the extension is matched
    // regardless of case; the last two sizes exceed the screen and so take the scaling path.
    QTest::newRow("small BMP") << QByteArray("plan.bmp") << QByteArray("BMP") << QSize(40, 30);
    QTest::newRow("GIF") << QByteArray("anim.gif") << QByteArray("GIF") << QSize(64, 48);
    QTest::newRow("JPEG, upper-case name")
        << QByteArray("PHOTO.JPG") << QByteArray("JPG") << QSize(120, 90);
    QTest::newRow("JPEG larger than the screen")
        << QByteArray("image.Jpeg") << QByteArray("JPG") << QSize(3000, 1000);
    QTest::newRow("square larger than the screen")
        << QByteArray("carre.bmp") << QByteArray("BMP") << QSize(2000, 2000);
}

void TestViewing::visuShowsPictureFullScreen()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QVERIFY(savePicture(name, size, format.constData()));
    m_fixture->open(m_folder->path());
    click(0);
    run("visecran");
    FullScreenView *view = viewing().fullScreenView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Visualisation Ruzored Aza"));
    QVERIFY(view->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(view->hasPicture());
    // The shown rectangle must be placeFullScreen's answer for the view's inner size and must lie
    // inside it.
    QCOMPARE(view->pictureRect(), placeFullScreen(QSizeF(size), view->innerSize()));
    QVERIFY(QRectF(QPointF(0, 0), view->innerSize()).contains(view->pictureRect()));
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
    // A click anywhere in the view closes it; QTRY_VERIFY allows the close to happen later in the
    // event loop.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(!viewing().fullScreenView());
}

void TestViewing::visuShowsOnlyCurrentOfSeveral()
{
    QVERIFY(savePicture("a.bmp", QSize(10, 10), "BMP"));
    QVERIFY(savePicture("b.bmp", QSize(30, 20), "BMP"));
    m_fixture->open(m_folder->path());
    click(1);
    // Row 1 then Ctrl-click on row 0 selects both and makes row 0 current; the view must show only
    // that 10 x 10 picture, at natural size.
    click(0, Qt::ControlModifier);
    // The preview box is the other way in.
    QTest::mouseClick(ui().previewBox, Qt::LeftButton);
    QVERIFY(viewing().fullScreenView());
    QCOMPARE(viewing().fullScreenView()->pictureRect().size(), QSizeF(10, 10));
    QTest::keyClick(viewing().fullScreenView(), Qt::Key_Escape);
    QTRY_VERIFY(!viewing().fullScreenView());
}

void TestViewing::visuRefusesWithoutSelection()
{
    QVERIFY(savePicture("a.bmp", QSize(10, 10), "BMP"));
    m_fixture->open(m_folder->path());
    // Nothing has been clicked, so nothing is selected and a Stop message is expected instead of a
    // view.
    QTest::mouseClick(ui().previewBox, Qt::LeftButton);
    QVERIFY(!viewing().fullScreenView());
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text, QStringLiteral("Selectionner un fichier!"));
    QCOMPARE(m_fixture->dialogs.messages.first().title, QStringLiteral("Attention"));
    QCOMPARE(m_fixture->dialogs.messages.first().icon, MessageIcon::Stop);
}

void TestViewing::visuIgnoresOtherNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("png") << QByteArray("photo.png");
    QTest::newRow("tif") << QByteArray("doc.tif");
    QTest::newRow("metafile") << QByteArray("dessin.wmf");
}

void TestViewing::visuIgnoresOtherNames()
{
    QFETCH(QByteArray, name);
    // The content is PNG whatever the name, so the name's extension alone makes visualisation do
    // nothing, without even a message.
    QVERIFY(savePicture(name, QSize(10, 10), "PNG"));
    m_fixture->open(m_folder->path());
    click(0);
    run("visecran");
    QVERIFY(!viewing().fullScreenView());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestViewing::visuOfBrokenPictureReportsAndCloses()
{
    QVERIFY(m_folder->makeFileWithContent("faux.jpg", "ceci n'est pas une image"));
    m_fixture->open(m_folder->path());
    // With preview off, clicking the fake picture decodes nothing, so the only message can come
    // from the visualisation.
    ui().previewEnabled->setChecked(false);
    click(0);
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
    run("visecran");
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("Image non valide"));
    QCOMPARE(message.title, QStringLiteral("Ruzored Aza"));
    QCOMPARE(message.icon, MessageIcon::Exclamation);
    QTRY_VERIFY(!viewing().fullScreenView());
    // The busy cursor must be restored after the failure too.
    QVERIFY(!QApplication::overrideCursor());
}

void TestViewing::previewBoxOffEmptiesPreview()
{
    QVERIFY(savePicture("a.bmp", QSize(10, 10), "BMP"));
    m_fixture->open(m_folder->path());
    click(0);
    QVERIFY(ui().previewBox->hasDrawing());
    QTest::mouseClick(ui().previewEnabled, Qt::LeftButton);
    QVERIFY(!ui().previewEnabled->isChecked());
    QVERIFY(!ui().previewBox->hasDrawing());
    QTest::mouseClick(ui().previewEnabled, Qt::LeftButton);
    QVERIFY(ui().previewEnabled->isChecked());
    // Turning the preview back on leaves the box empty until something else redraws it.
    QVERIFY(!ui().previewBox->hasDrawing());
}

void TestViewing::ouvrOpensCurrentEntryOnce()
{
    UrlRecorder recorder;
    QVERIFY(m_folder->makeFile("a.txt"));
    QVERIFY(m_folder->makeFile("b c.txt"));
    m_fixture->open(m_folder->path());
    click(0);
    // Shift-click selects both rows and makes row 1 current; the entry opens only the current
    // item, "b c.txt", exactly once.
    click(1, Qt::ShiftModifier);
    run("ouvrir2");
    QCOMPARE(recorder.urls,
             QList<QUrl>{QUrl::fromLocalFile(QString::fromUtf8(m_folder->filePath("b c.txt")))});
}

void TestViewing::ouvrWithoutCurrentEntryOpensFolder()
{
    UrlRecorder recorder;
    QVERIFY(m_folder->makeFile("a.txt"));
    m_fixture->open(m_folder->path());
    click(0);
    // Clears the current index without touching the selection, so a file stays selected but no row
    // is current.
    ui().fileList->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QCOMPARE(ui().fileList->currentRow(), -1);
    m_fixture->window->commands().runToolbarKey(QStringLiteral("fichier"));
    QCOMPARE(recorder.urls.size(), 1);
    // With no current row the toolbar key opens the shown folder itself, with a trailing slash.
    QCOMPARE(recorder.urls.first().toLocalFile(), QString::fromUtf8(m_folder->path()) + u'/');
}

void TestViewing::ouvrRefusesWithoutSelection()
{
    UrlRecorder recorder;
    QVERIFY(m_folder->makeFile("a.txt"));
    m_fixture->open(m_folder->path());
    run("ouvrir");
    QVERIFY(recorder.urls.isEmpty());
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text, QStringLiteral("Selectionner un fichier!"));
}

void TestViewing::doubleClickOpens()
{
    UrlRecorder recorder;
    QVERIFY(m_folder->makeFile("a.txt"));
    QVERIFY(m_folder->makeFileWithContent("\xe9t\xe9.txt", "x"));
    m_fixture->open(m_folder->path());
    FileList *list = ui().fileList;
    // The listing order is not fixed here, so the row is found by name; with two entries the other
    // row is 1 - row.
    const int row = m_fixture->listedNames().indexOf(QStringLiteral("a.txt"));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualRect(list->model()->index(row, 0)).center());
    QCOMPARE(recorder.urls,
             QList<QUrl>{QUrl::fromLocalFile(QString::fromUtf8(m_folder->filePath("a.txt")))});
    // A name that is not UTF-8 keeps its bytes in the URL.
    const int other = 1 - row;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualRect(list->model()->index(other, 0)).center());
    QCOMPARE(recorder.urls.size(), 2);
    QVERIFY(recorder.urls.last().toEncoded().endsWith("/%E9t%E9.txt"));
}

void TestViewing::aidOpensHelpBesideProgram()
{
    UrlRecorder recorder;
    run("aide");
    // The help page is expected beside the test executable.
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                                                            QStringLiteral("/Kalmero.html"))});
    // The toolbar key reaches the same action and records a second URL.
    m_fixture->window->commands().runToolbarKey(QStringLiteral("aide"));
    QCOMPARE(recorder.urls.size(), 2);
}

void TestViewing::propertiesAskFileManager()
{
    // Without a private bus there is no safe place to register a fake file manager.
    if (g_busAddress.isEmpty())
        QSKIP("dbus-daemon is not installed");
    FakeFileManager fileManager;
    // A separate named connection to the private bus holds the fake service, apart from any
    // connection the window makes.
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(g_busAddress),
                                                        QStringLiteral("fake-file-manager"));
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    QVERIFY(m_folder->makeFile("a.txt"));
    QVERIFY(m_folder->makeFolder("sous"));
    m_fixture->open(m_folder->path());
    click(0);
    run("propriétés");
    // The D-Bus call arrives through the event loop, so the count is polled.
    QTRY_COMPARE(fileManager.requests.size(), 1);
    QCOMPARE(fileManager.requests.first(),
             QStringList{QUrl::fromLocalFile(QString::fromUtf8(m_folder->filePath("a.txt")))
                             .toString(QUrl::FullyEncoded)});
    // This entry asks about the shown folder, sent with its trailing slash.
    run("Proprepert");
    QTRY_COMPARE(fileManager.requests.size(), 2);
    QCOMPARE(fileManager.requests.last(),
             QStringList{QUrl::fromLocalFile(QString::fromUtf8(m_folder->path()) + u'/')
                             .toString(QUrl::FullyEncoded)});
    // The root keeps its single slash.
    m_fixture->open("/");
    run("Proprepert");
    QTRY_COMPARE(fileManager.requests.size(), 3);
    QCOMPARE(fileManager.requests.last(), QStringList{QStringLiteral("file:///")});
    // No startup id is sent in this setup.
    QCOMPARE(fileManager.startupIds.last(), QString());
    // Let any late answer arrive: no window of the program's own follows a shown sheet.
    QTest::qWait(0);
    QVERIFY(!viewing().propertiesWindow());
    bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    // Removing the name and the connection leaves no file manager on the bus, so later tests take
    // the fallback path.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
}

void TestViewing::propertiesFallBackToOwnWindow()
{
    // 1536 bytes give the "1,5 Kio" figure checked below.
    QVERIFY(m_folder->makeFileWithContent("note.txt", QByteArray(1536, 'x')));
    m_fixture->open(m_folder->path());
    click(0);
    run("propriétés");
    // No file manager answers on the bus, so the program opens its own window; QTRY_VERIFY waits
    // until the failed request has been handled.
    QTRY_VERIFY(viewing().propertiesWindow());
    PropertiesWindow *window = viewing().propertiesWindow();
    QVERIFY(window->isVisible());
    QCOMPARE(window->shownValue(QStringLiteral("Nom :")), QStringLiteral("note.txt"));
    QCOMPARE(window->shownValue(QStringLiteral("Dossier :")), QString::fromUtf8(m_folder->path()));
    QCOMPARE(window->shownValue(QStringLiteral("Taille :")),
             QStringLiteral("1536 octet(s) (1,5 Kio)"));
    QVERIFY(!window->shownValue(QStringLiteral("Type :")).isEmpty());
    // The type is described in French on an English system too, where the system's type
    // database has the French description.
    if (QFile::exists(QStringLiteral("/usr/share/mime/text/plain.xml")))
        QCOMPARE(window->shownValue(QStringLiteral("Type :")),
                 QStringLiteral("document texte brut (text/plain)"));
    // Describing the type in French must leave the application's default locale following the
    // system's language.
    QCOMPARE(QLocale().language(), QLocale::system().language());
    QVERIFY(!window->shownValue(QStringLiteral("Modifié le :")).isEmpty());
    QVERIFY(window->shownValue(QStringLiteral("Permissions :")).startsWith(QStringLiteral("rw")));
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
    run("Proprepert");
    QTRY_VERIFY(viewing().propertiesWindow() &&
                viewing().propertiesWindow()->shownValue(QStringLiteral("Type :")) ==
                    QStringLiteral("Dossier"));
    // A folder shows an empty size.
    QCOMPARE(viewing().propertiesWindow()->shownValue(QStringLiteral("Taille :")), QString());
}

void TestViewing::propertiesOfVanishedFileSayError()
{
    QVERIFY(m_folder->makeFile("a.txt"));
    m_fixture->open(m_folder->path());
    click(0);
    // The file is removed after it was listed and selected, so looking up its properties fails.
    QVERIFY(QFile::remove(QString::fromUtf8(m_folder->filePath("a.txt"))));
    run("propriétés");
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("ERREUR"));
    QCOMPARE(message.title, QStringLiteral("Kalmero"));
    QCOMPARE(message.icon, MessageIcon::None);
    // The failure gives a generic error text with no icon and a single OK button, and no window.
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QVERIFY(!viewing().propertiesWindow());
}

void TestViewing::propertiesRefuseWithoutSelection()
{
    QVERIFY(m_folder->makeFile("a.txt"));
    m_fixture->open(m_folder->path());
    run("propriétés");
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text, QStringLiteral("Selectionner un fichier!"));
}

int main(int argc, char *argv[])
{
    // The bus must be in place before anything in the process connects to a session bus; with
    // no dbus-daemon, an address that leads nowhere keeps a real file manager out.
    startPrivateBus();
    ::setenv("DBUS_SESSION_BUS_ADDRESS",
             g_busAddress.isEmpty() ? "unix:path=/nonexistent/kalmero-bus"
                                    : g_busAddress.constData(),
             1);
    int status = 0;
    {
        // The application and test object live in an inner block, so both are destroyed before
        // main returns the test status.
        QApplication app(argc, argv);
        TestViewing test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "test_viewing.moc"
