// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/statustexts.h"
#include "features/browse/selection.h"
#include "features/timeattr/timepanel.h"
#include "support/mainwindowfixture.h"
#include "support/support_loopdisk.h"
#include "support/support_unprivileged.h"
#include "widgets/filelist.h"
#include "widgets/maintoolbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Times read back from an entry. The defaults of -1 seconds and 1 nanosecond stay when statx
// fails, so a failed read cannot pass a check against a real time or against the zero nanoseconds
// that the time runs write.
struct FileTimes
{
    qint64 access = -1, write = -1;
    quint32 accessNs = 1, writeNs = 1;
};

// Reads access and last write times through statx with no flags, so a symbolic link is followed to
// its target. Any failure returns the defaults rather than reporting an error.
FileTimes timesOf(const QByteArray &path)
{
    struct statx status;
    FileTimes times;
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_ATIME | STATX_MTIME, &status) == 0)
        times = {status.stx_atime.tv_sec, status.stx_mtime.tv_sec, status.stx_atime.tv_nsec,
                 status.stx_mtime.tv_nsec};
    return times;
}

// Turns a wall-clock time given in UTC into epoch seconds. The tests compare times typed on Paris
// clocks against this, for example 09:07:03 typed for a December date is checked as 08:07:03 UTC
// (winter, UTC+1), and 23:59:00 typed for a July date as 21:59:00 UTC (summer, UTC+2).
qint64 utc(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

// What any change to an entry itself shows: its mode, status change time and last write time.
QByteArray snapshot(const QByteArray &path)
{
    // lstat keeps a symbolic link's own mode and times rather than its target's. The status change
    // time is kept down to the nanosecond, so a permission or stored-attribute change made within
    // the same second still alters the text. For example, a regular file with mode 0444 starts
    // "100444".
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return "gone";
    return QByteArray::number(status.st_mode, 8) + ' ' +
           QByteArray::number(qint64(status.st_ctim.tv_sec)) + '.' +
           QByteArray::number(status.st_ctim.tv_nsec) + ' ' +
           QByteArray::number(qint64(status.st_mtim.tv_sec));
}

// Returns the raw bytes of the user.DOSATTRIB extended attribute, up to 64 of them, or "-" when
// getxattr fails, including when the attribute is absent. getxattr follows symbolic links, so the
// tests call it on the target path directly.
QByteArray storedText(const QByteArray &path)
{
    char value[64];
    const ssize_t length = ::getxattr(path.constData(), "user.DOSATTRIB", value, 64);
    return length < 0 ? QByteArray("-") : QByteArray(value, length);
}

} // namespace

// Drives the main window's time and attribute panel through its widgets and commands, then checks
// the files on disk, the message dialogs it records and the status panels. Each test gets a fresh
// window fixture on a fixed clock and an empty temporary folder.
class TestTimeAttrWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startUpLeavesLabelsEmptyUntilTheFirstTick();
    void labelPadsTheListsTexts();
    void automaticModeFollowsTheClock();
    void manualModeKeepsEachTab();
    void invalidTimeShownAsTyped();

    void heureRefusesWithoutSelection();
    void heureWritesAccessAndWriteTimes();
    void heureStopsAtAnInvalidTime_data();
    void heureStopsAtAnInvalidTime();
    void creationTabSaysItIsNotWritten();
    void heureStopsAtADateTheDiskCannotKeep();
    void heureCountsFilesAnotherUserOwns();

    void boxRuleOnClicks();
    void attributRefusals();
    void attributCancelResetsAndChangesNothing();
    void attributWritesTheBoxesWord();
    void attributStopsAtTheFirstError();
    void attributRefusesWhatCarriesNoAttributes_data();
    void attributRefusesWhatCarriesNoAttributes();
    void attributHiddenGoesToTheFoldersList();
    void attributDotNamesStayHiddenSaidOnce();
    void heureSetsTheLinkItself();

private:
    // Shorthands into the fixture's window. Every call goes through m_fixture, so they are valid
    // only between init and cleanup.
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    WindowState &state() { return m_fixture->window->state(); }
    TimePanel &panel() { return m_fixture->window->timePanel(); }
    // Emits the stopped timer's timeout signal by name, so the clock slots run once at once, on
    // the fixture clock's current time.
    void tick() { QMetaObject::invokeMethod(ui().clockTick, "timeout"); }
    // Left-clicks the centre of a row's first cell in the file list. Passing Qt::ControlModifier
    // adds the row to the selection instead of replacing it.
    void click(int row, Qt::KeyboardModifiers modifiers = {});
    void clickName(const QString &name, Qt::KeyboardModifiers modifiers = {});
    // Fills one time tab: index 0 is creation, 1 last access, 2 last write, as the tooltips and
    // the expected results show.
    void setTab(int index, QDate date, const QString &h, const QString &m, const QString &s);
    // Lists the ticked boxes as digits in the fixed order hidden 1, archive 2, read-only 3, normal
    // 4, system 5. For example, hidden and read-only ticked gives "13", none gives an empty
    // string.
    QString tickedBoxes();
    // Replaced in each init and destroyed in each cleanup, so no window state carries from one
    // test to the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<TempFolder> m_folder;
    // Whether the temporary folder's file system accepted a stored attribute on a probe file.
    // Tests that read stored attributes back skip when it is false.
    bool m_xattrs = false;
};

void TestTimeAttrWindow::initTestCase()
{
    // Summer time in this zone: a December date typed in June must keep its winter offset.
    qputenv("TZ", "Europe/Paris");
    ::tzset();
}

void TestTimeAttrWindow::init()
{
    // The fixed clock sits on a June morning, so Paris is on summer time and each expected label
    // reads 09:05:07 until a test moves the clock.
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->clock.setNow(QDateTime(QDate(2026, 6, 13), QTime(9, 5, 7)));
    m_folder = std::make_unique<TempFolder>();
    // The probe tests user-attribute support on this folder, then is unlinked so every test starts
    // with an empty listing.
    QVERIFY(m_folder->makeFile("probe"));
    m_xattrs = m_folder->setStoredAttributes("probe", 0x20);
    QCOMPARE(::unlink(m_folder->filePath("probe").constData()), 0);
    // Ticks come from the tests alone.
    ui().clockTick->stop();
    m_fixture->window->show();
    // Mouse clicks need the window mapped, and its rows laid out, before they can land where
    // visualRect says.
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
}

void TestTimeAttrWindow::cleanup()
{
    // The window goes first, so it is gone before the folder it may have open is removed.
    m_fixture.reset();
    m_folder.reset();
}

void TestTimeAttrWindow::click(int row, Qt::KeyboardModifiers modifiers)
{
    FileList *list = ui().fileList;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

void TestTimeAttrWindow::clickName(const QString &name, Qt::KeyboardModifiers modifiers)
{
    // The row is the name's position in the listed names, so it follows the list's own order and
    // filtering.
    const int row = m_fixture->listedNames().indexOf(name);
    QVERIFY(row >= 0);
    click(row, modifiers);
}

void TestTimeAttrWindow::setTab(int index, QDate date, const QString &h, const QString &m,
                                const QString &s)
{
    const TimeEditor &tab = ui().timeEditor(index);
    // The date is set before the texts. A date change refreshes the tab's label from the texts it
    // finds then, while typing alone refreshes nothing, yet the runs use the typed texts, as the
    // invalid-time message shows.
    tab.date->setDate(date);
    tab.hour->setEditText(h);
    tab.minute->setEditText(m);
    tab.second->setEditText(s);
}

QString TestTimeAttrWindow::tickedBoxes()
{
    QString ticked;
    QCheckBox *boxes[] = {ui().hiddenBox, ui().archiveBox, ui().readOnlyBox, ui().normalBox,
                          ui().systemBox};
    for (int i = 0; i < 5; ++i)
        if (boxes[i]->isChecked())
            ticked += QString::number(i + 1);
    return ticked;
}

void TestTimeAttrWindow::startUpLeavesLabelsEmptyUntilTheFirstTick()
{
    // The timer must be a child object with this exact name, since tick() reaches it only through
    // ui().
    QVERIFY(m_fixture->window->findChild<QTimer *>(QStringLiteral("clockTick")));
    for (QLabel *label :
         {ui().creationTime.shownText, ui().accessTime.shownText, ui().writeTime.shownText})
        QVERIFY(label->text().isEmpty());
    // Before any tick, the lists already show the clock's values without leading zeros, while the
    // labels stay empty.
    QCOMPARE(ui().creationTime.hour->currentText(), QStringLiteral("9"));
    QCOMPARE(ui().writeTime.second->currentText(), QStringLiteral("7"));
    QCOMPARE(ui().creationTime.hour->count(), 24);
    QCOMPARE(ui().accessTime.minute->count(), 60);
    QVERIFY(!ui().manualTime->isChecked());
    QVERIFY(!ui().clockButton->isEnabled());
    QVERIFY(ui().timeTabs->tabToolTip(0).contains(QStringLiteral("création")));
    tick();
    // One tick fills all three labels with the same text, the time zero-padded to two digits.
    const QString expected = panel().dateText(0) + QStringLiteral(" 09:05:07");
    for (QLabel *label :
         {ui().creationTime.shownText, ui().accessTime.shownText, ui().writeTime.shownText})
        QCOMPARE(label->text(), expected);
}

void TestTimeAttrWindow::labelPadsTheListsTexts()
{
    // Manual mode, so the tick-free edits below are not overwritten by the clock.
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    ui().accessTime.date->setDate(QDate(2001, 12, 5));
    // A choice from the drop-down is the list's Click.
    for (const auto &[list, item] : {std::pair{ui().accessTime.hour, 9},
                                     {ui().accessTime.minute, 5},
                                     {ui().accessTime.second, 3}}) {
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the test
        // emits it to stand for a pick. Index 9 shows "9" because each list starts at 0.
        list->setCurrentIndex(item);
        Q_EMIT list->activated(item);
    }
    QCOMPARE(ui().accessTime.shownText->text(), panel().dateText(1) + QStringLiteral(" 09:05:03"));
    QCOMPARE(ui().accessTime.hour->currentText(), QStringLiteral("9"));
    QCOMPARE(ui().accessTime.minute->currentText(), QStringLiteral("5"));
    // Typing alone refreshes nothing.
    ui().accessTime.second->setEditText(QStringLiteral("4"));
    QCOMPARE(ui().accessTime.shownText->text(), panel().dateText(1) + QStringLiteral(" 09:05:03"));
}

void TestTimeAttrWindow::automaticModeFollowsTheClock()
{
    // In automatic mode a manual pick holds only until the next tick: hour 17 is replaced by 23
    // below.
    ui().creationTime.hour->setCurrentIndex(17);
    Q_EMIT ui().creationTime.hour->activated(17);
    QCOMPARE(ui().creationTime.hour->currentText(), QStringLiteral("17"));
    m_fixture->clock.setNow(QDateTime(QDate(2026, 6, 13), QTime(23, 59, 59)));
    tick();
    QCOMPARE(ui().creationTime.hour->currentText(), QStringLiteral("23"));
    // One second after 23:59:59 crosses midnight, so all three dates roll to the next day and
    // every list goes back to 0.
    m_fixture->clock.advance(1);
    tick();
    for (QDateEdit *picker : {ui().creationTime.date, ui().accessTime.date, ui().writeTime.date})
        QCOMPARE(picker->date(), QDate(2026, 6, 14));
    for (QComboBox *list : {ui().creationTime.hour, ui().accessTime.minute, ui().writeTime.second})
        QCOMPARE(list->currentText(), QStringLiteral("0"));
    QCOMPARE(ui().writeTime.shownText->text(), panel().dateText(2) + QStringLiteral(" 00:00:00"));
}

void TestTimeAttrWindow::manualModeKeepsEachTab()
{
    tick();
    // Ticking manual mode enables the clock button, which stays disabled in automatic mode.
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    QVERIFY(ui().clockButton->isEnabled());
    const QString before = ui().creationTime.shownText->text();
    // Changing one tab's date refreshes that tab's label alone, keeping the clock's 09:05:07 time;
    // the creation label must stay as before.
    ui().writeTime.date->setDate(QDate(2001, 12, 5));
    QCOMPARE(ui().writeTime.shownText->text(), panel().dateText(2) + QStringLiteral(" 09:05:07"));
    QVERIFY(panel().dateText(2) != panel().dateText(0));
    QCOMPARE(ui().creationTime.shownText->text(), before);
    // Sixty seconds later a tick leaves manual tabs untouched, but the button then sets all three
    // to 09:06:07.
    m_fixture->clock.advance(60);
    tick();
    QCOMPARE(ui().writeTime.date->date(), QDate(2001, 12, 5));
    // clockButton brings every tab to the clock once.
    QTest::mouseClick(ui().clockButton, Qt::LeftButton);
    QCOMPARE(ui().writeTime.date->date(), QDate(2026, 6, 13));
    QCOMPARE(ui().creationTime.minute->currentText(), QStringLiteral("6"));
    QCOMPARE(ui().writeTime.shownText->text(), panel().dateText(2) + QStringLiteral(" 09:06:07"));
    // Unticking manual mode disables the button again.
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    QVERIFY(!ui().clockButton->isEnabled());
}

void TestTimeAttrWindow::invalidTimeShownAsTyped()
{
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    // Hour 24 is not a valid time, so the label repeats the texts as typed without padding: "
    // 24:5:7" rather than " 24:05:07".
    ui().writeTime.hour->setEditText(QStringLiteral("24"));
    ui().writeTime.date->setDate(QDate(2001, 12, 5));
    QCOMPARE(ui().writeTime.shownText->text(), panel().dateText(2) + QStringLiteral(" 24:5:7"));
}

void TestTimeAttrWindow::heureRefusesWithoutSelection()
{
    QVERIFY(m_folder->makeFile("a.txt"));
    m_fixture->open(m_folder->path());
    // The file is listed but not selected, so the run stops at one Stop message and touches
    // nothing.
    QTest::mouseClick(ui().timesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("Selectionner un fichier !"));
    QCOMPARE(message.title, QStringLiteral("Attention"));
    QCOMPARE(message.icon, MessageIcon::Stop);
}

void TestTimeAttrWindow::heureWritesAccessAndWriteTimes()
{
    for (const char *name : {"a.txt", "b.txt", "ro.txt", "unselected.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    const QByteArray readOnly = m_folder->filePath("ro.txt");
    // A read-only file is selected with the others and must come out unchanged, while a file left
    // unselected must not be written at all.
    QCOMPARE(::chmod(readOnly.constData(), 0444), 0);
    const FileTimes readOnlyBefore = timesOf(readOnly);
    const FileTimes untouched = timesOf(m_folder->filePath("unselected.txt"));
    m_fixture->open(m_folder->path());
    clickName(QStringLiteral("a.txt"));
    clickName(QStringLiteral("b.txt"), Qt::ControlModifier);
    clickName(QStringLiteral("ro.txt"), Qt::ControlModifier);
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    // Typed in June: December keeps its winter offset, July its summer one.
    setTab(0, QDate(1999, 1, 2), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"));
    setTab(1, QDate(2001, 12, 5), QStringLiteral("9"), QStringLiteral("07"), QStringLiteral("3"));
    setTab(2, QDate(2002, 7, 14), QStringLiteral("23"), QStringLiteral("59"), QStringLiteral("0"));
    // The toolbar key runs the same action as the times button, which this test uses again below.
    m_fixture->window->commands().runToolbarKey(QStringLiteral("heur"));
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
    for (const char *name : {"a.txt", "b.txt"}) {
        const FileTimes times = timesOf(m_folder->filePath(name));
        QCOMPARE(times.access, utc(QDate(2001, 12, 5), QTime(8, 7, 3)));
        QCOMPARE(times.write, utc(QDate(2002, 7, 14), QTime(21, 59, 0)));
        // Times are written in whole seconds, so both nanosecond parts come back as zero.
        QCOMPARE(times.accessNs, 0u);
        QCOMPARE(times.writeNs, 0u);
    }
    const FileTimes readOnlyAfter = timesOf(readOnly);
    QCOMPARE(readOnlyAfter.write, readOnlyBefore.write);
    QCOMPARE(readOnlyAfter.writeNs, readOnlyBefore.writeNs);
    // The unselected file's write time is compared with its value from before the run.
    QCOMPARE(timesOf(m_folder->filePath("unselected.txt")).write, untouched.write);
    // Nothing is refreshed: the selection stays; the file left as it was is counted.
    QCOMPARE(m_fixture->panel(4), QStringLiteral("3 sur 4 fichiers "));
    const QString count =
        QStringLiteral("1 fichier(s) inchangé(s)\u00A0: lecture seule ou accès refusé");
    QCOMPARE(m_fixture->panel(5), count);
    // A later run that writes every file takes the count away.
    QCOMPARE(::chmod(readOnly.constData(), 0644), 0);
    // With the file writable again, the same selection is run once more; all three are written and
    // the count in panel 5 is cleared.
    QTest::mouseClick(ui().timesButton, Qt::LeftButton);
    QCOMPARE(timesOf(readOnly).write, utc(QDate(2002, 7, 14), QTime(21, 59, 0)));
    QCOMPARE(m_fixture->panel(5), QString());
    // Another selection shows its own details there.
    QCOMPARE(::chmod(readOnly.constData(), 0444), 0);
    QTest::mouseClick(ui().timesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->panel(5), count);
    // Selecting a single file replaces the count with that file's last write time, formatted for
    // the system locale.
    clickName(QStringLiteral("a.txt"));
    QCOMPARE(m_fixture->panel(5),
             StatusTexts::fileDateTime(
                 QDateTime::fromSecsSinceEpoch(timesOf(m_folder->filePath("a.txt")).write),
                 QLocale::system()));
    // Expects 4, the number of listed files, as attributStopsAtTheFirstError expects 3 for three
    // files.
    QCOMPARE(m_fixture->window->state().visitIndex, 4);
}

void TestTimeAttrWindow::heureStopsAtAnInvalidTime_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("stops");
    // Each row puts hour 24 in one tab, and says whether the run must stop with a message.
    QTest::newRow("last write") << 2 << true;
    QTest::newRow("last access") << 1 << true;
    // Never written on Linux, so never read.
    QTest::newRow("creation") << 0 << false;
}

void TestTimeAttrWindow::heureStopsAtAnInvalidTime()
{
    QFETCH(int, tab);
    QFETCH(bool, stops);
    QVERIFY(m_folder->makeFile("a.txt", 1));
    const FileTimes before = timesOf(m_folder->filePath("a.txt"));
    m_fixture->open(m_folder->path());
    click(0);
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    // All three tabs get the same valid time first, so only the tab under test carries the bad
    // hour.
    for (int index = 0; index < 3; ++index)
        setTab(index, QDate(2001, 12, 5), QStringLiteral("9"), QStringLiteral("7"),
               QStringLiteral("3"));
    setTab(tab, QDate(2001, 12, 5), QStringLiteral("24"), QStringLiteral("7"), QStringLiteral("3"));
    QTest::mouseClick(ui().timesButton, Qt::LeftButton);
    // An invalid creation tab is ignored: the run goes on and writes 09:07:03 Paris, that is
    // 08:07:03 UTC.
    if (!stops) {
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
        QCOMPARE(timesOf(m_folder->filePath("a.txt")).write,
                 utc(QDate(2001, 12, 5), QTime(8, 7, 3)));
        return;
    }
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    // The message repeats the bad tab's date text and the time as typed, unpadded.
    QCOMPARE(message.text, QStringLiteral("Date ou heure incorrecte : ") + panel().dateText(tab) +
                               QStringLiteral(" 24:7:3"));
    QCOMPARE(message.title, QStringLiteral("Attention"));
    QCOMPARE(message.icon, MessageIcon::Stop);
    // The nanoseconds are checked, since a write would set them to zero and could land in the same
    // second as before.
    QCOMPARE(timesOf(m_folder->filePath("a.txt")).writeNs, before.writeNs);
}

void TestTimeAttrWindow::creationTabSaysItIsNotWritten()
{
    const QString notWritten =
        QStringLiteral("Linux ne permet pas d'écrire la date de création d'un fichier : "
                       "seules les dates de lecture et d'écriture sont changées");
    // The creation tab and each of its controls carry the same tooltip; the access tab's controls
    // carry none.
    const TimeEditor &creation = ui().timeEditor(0);
    QCOMPARE(ui().timeTabs->tabToolTip(0), notWritten);
    for (QWidget *control : std::initializer_list<QWidget *>{
             creation.date, creation.hour, creation.minute, creation.second, creation.caption})
        QCOMPARE(control->toolTip(), notWritten);
    QVERIFY(ui().timeEditor(1).date->toolTip().isEmpty());
}

void TestTimeAttrWindow::heureStopsAtADateTheDiskCannotKeep()
{
    // ext4 keeps 13/12/1901 to 10/05/2446 (UTC); the message shows them on Paris clocks.
    const LoopDisk disk(4096, QStringLiteral("ext4"), {"-q", "-F", "-I", "256"});
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QByteArray folder = disk.mountPoint();
    for (const char *name : {"a.txt", "b.txt"}) {
        const QByteArray path = folder + '/' + name;
        QVERIFY(::close(::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) == 0);
        // Both times are set to a known past value, 1000000000 seconds, so any change made by the
        // run shows.
        const struct timespec former[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), former, 0), 0);
    }
    m_fixture->open(folder);
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    setTab(1, QDate(2001, 12, 5), QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("3"));
    // The access date is valid, but the write date lies past the disk's last date, so the run must
    // stop on the first file.
    setTab(2, QDate(2500, 1, 1), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"));
    QTest::mouseClick(ui().timesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    // The upper limit, 10/05/2446 22:38:55 UTC, is shown on Paris summer time at two hours ahead,
    // hence 11/05/2446 00:38:55.
    QCOMPARE(message.text,
             QStringLiteral("Le disque de «\u00A0a.txt\u00A0» ne peut pas garder la date "
                            "demandée\u00A0: il ne garde que les dates du 13/12/1901 20:55:13 au "
                            "11/05/2446 00:38:55.\nCe fichier et les suivants gardent leurs "
                            "dates."));
    QCOMPARE(message.title, QStringLiteral("Kalmero"));
    QCOMPARE(message.icon, MessageIcon::Exclamation);
    // The run stops before writing either file, so even the valid access time is not written.
    for (const char *name : {"a.txt", "b.txt"}) {
        const FileTimes times = timesOf(folder + '/' + name);
        QCOMPARE(times.write, qint64(1000000000));
        QCOMPARE(times.access, qint64(1000000000));
    }
}

void TestTimeAttrWindow::heureCountsFilesAnotherUserOwns()
{
    // Only root can give files away with chown and run code as another user.
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    // The folder must be readable and searchable by the other user, whose process lists it.
    QCOMPARE(::chmod(m_folder->path().constData(), 0755), 0);
    for (const char *name : {"mine.txt", "theirs.txt", "ro.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    // mine.txt and ro.txt belong to the other user, with ro.txt read-only, while theirs.txt stays
    // root's; only mine.txt is writable by its owner.
    for (const char *name : {"mine.txt", "ro.txt"})
        QCOMPARE(::chown(m_folder->filePath(name).constData(), NobodyId, NobodyId), 0);
    QCOMPARE(::chmod(m_folder->filePath("ro.txt").constData(), 0444), 0);
    const FileTimes theirs = timesOf(m_folder->filePath("theirs.txt"));
    const FileTimes readOnly = timesOf(m_folder->filePath("ro.txt"));
    const QByteArray folder = m_folder->path();
    // runAsNobody returns what the function returns, so 0 means the child saw no message and the
    // expected count of two skipped files.
    const int failed = runAsNobody([&folder, this] {
        // The window of the parent stays as it is: the child builds its own.
        MainWindowFixture fixture;
        fixture.open(folder);
        MainWindowControls &controls = fixture.window->ui();
        QTest::mouseClick(controls.selectAllButton, Qt::LeftButton);
        // setChecked and setEditText need no mouse, and only tabs 1 and 2 are filled, since the
        // creation tab is not read.
        controls.manualTime->setChecked(true);
        for (int index = 1; index < 3; ++index) {
            const TimeEditor &tab = controls.timeEditor(index);
            tab.date->setDate(QDate(2001, 12, 5));
            tab.hour->setEditText(QStringLiteral("9"));
            tab.minute->setEditText(QStringLiteral("7"));
            tab.second->setEditText(QStringLiteral("3"));
        }
        fixture.window->commands().run(QStringLiteral("setSelectedTimes"));
        const bool silent = fixture.dialogs.messages.isEmpty();
        const bool counted =
            fixture.panel(5) ==
            QStringLiteral("2 fichier(s) inchangé(s)\u00A0: lecture seule ou accès refusé");
        // The panel text is logged so a failing child shows why, since its own checks cannot fail
        // the parent's test.
        if (!silent || !counted)
            qWarning("as nobody: %s", qPrintable(fixture.panel(5)));
        return silent && counted ? 0 : 1;
    });
    QCOMPARE(failed, 0);
    // Back as root, only the owned, writable file carries 08:07:03 UTC; the other two keep their
    // times.
    QCOMPARE(timesOf(m_folder->filePath("mine.txt")).write,
             utc(QDate(2001, 12, 5), QTime(8, 7, 3)));
    QCOMPARE(timesOf(m_folder->filePath("theirs.txt")).write, theirs.write);
    QCOMPARE(timesOf(m_folder->filePath("ro.txt")).write, readOnly.write);
}

void TestTimeAttrWindow::boxRuleOnClicks()
{
    // Normal alone ticks only itself.
    QTest::mouseClick(ui().normalBox, Qt::LeftButton);
    QCOMPARE(tickedBoxes(), QStringLiteral("4"));
    // Ticking another box clears normal, so read-only and hidden leave "13".
    QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
    QTest::mouseClick(ui().hiddenBox, Qt::LeftButton);
    QCOMPARE(tickedBoxes(), QStringLiteral("13"));
    QTest::mouseClick(ui().hiddenBox, Qt::LeftButton); // clearing changes no other box
    QCOMPARE(tickedBoxes(), QStringLiteral("3"));
    QTest::mouseClick(ui().systemBox, Qt::LeftButton);
    QTest::mouseClick(ui().archiveBox, Qt::LeftButton);
    // Ticking normal clears the four others, leaving "4".
    QTest::mouseClick(ui().normalBox, Qt::LeftButton);
    QCOMPARE(tickedBoxes(), QStringLiteral("4"));
}

void TestTimeAttrWindow::attributRefusals()
{
    QVERIFY(m_folder->makeFile("a.txt"));
    QVERIFY(m_folder->makeFile("b.txt"));
    m_fixture->open(m_folder->path());
    // Run with nothing selected, the command refuses first; after select all, an empty set of
    // boxes gives the second refusal.
    m_fixture->window->commands().run(QStringLiteral("setSelectedAttributes"));
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    QCOMPARE(m_fixture->dialogs.messages[0].text, QStringLiteral("Selectionner un fichier !"));
    QCOMPARE(m_fixture->dialogs.messages[1].text, QStringLiteral("Entrer les attributs !"));
    QCOMPARE(m_fixture->dialogs.messages[1].icon, MessageIcon::Stop);
    QCOMPARE(m_fixture->dialogs.messages[1].title, QStringLiteral("Attention"));
    // Neither refusal resets the selection: both files stay selected.
    QCOMPARE(m_fixture->panel(4), QStringLiteral("2 sur 2 fichiers "));
}

void TestTimeAttrWindow::attributCancelResetsAndChangesNothing()
{
    QVERIFY(m_folder->makeFile("a.txt", 3));
    m_fixture->open(m_folder->path());
    // The totals in panels 1 and 2 are kept to show the cancel leaves them as they were.
    const QString totals = m_fixture->panel(1) + m_fixture->panel(2);
    click(0);
    QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
    // The answer is queued before the click, since the question is asked and answered inside the
    // click.
    m_fixture->dialogs.queueAnswer(Answer::Cancel);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    const ScriptedDialogs::Message question = m_fixture->dialogs.messages.last();
    QCOMPARE(question.text, QStringLiteral("Voulez-vous changer d'attribut ?"));
    QCOMPARE(question.title, QStringLiteral("Confirmation "));
    QCOMPARE(question.icon, MessageIcon::None);
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    struct stat status;
    QCOMPARE(::stat(m_folder->filePath("a.txt").constData(), &status), 0);
    // Cancel leaves the mode at 0644, yet clears the boxes, the selection and panel 3.
    QCOMPARE(status.st_mode & 0777, mode_t(0644));
    QCOMPARE(tickedBoxes(), QString());
    QVERIFY(!state().anySelected);
    QVERIFY(ui().fileList->selectedRowsInOrder().isEmpty());
    QCOMPARE(m_fixture->panel(3), QString());
    QCOMPARE(m_fixture->panel(1) + m_fixture->panel(2), totals);
}

void TestTimeAttrWindow::attributWritesTheBoxesWord()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    // b.txt starts with a different stored value and c.txt read-only, so the run must give all
    // three the same result whatever they held before.
    QVERIFY(m_folder->setStoredAttributes("b.txt", 0x04));
    QCOMPARE(::chmod(m_folder->filePath("c.txt").constData(), 0444), 0);
    // Hidden and system files listed, so that the system file and the files made hidden stay.
    m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
    m_fixture->open(m_folder->path());
    QCOMPARE(ui().fileList->count(), 3);
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    for (QCheckBox *box : {ui().hiddenBox, ui().archiveBox, ui().readOnlyBox})
        QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    // A successful run shows the confirmation alone and then clears the selection and the boxes.
    QCOMPARE(m_fixture->dialogs.messages.size(), 1); // the question alone
    QVERIFY(ui().fileList->selectedRowsInOrder().isEmpty());
    QCOMPARE(tickedBoxes(), QString());
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
        const QByteArray path = m_folder->filePath(name);
        // Hidden, archive and read-only give the same stored text on every file, and read-only
        // also clears every write bit of the mode.
        QCOMPARE(storedText(path), QByteArray("0x22"));
        struct stat status;
        QCOMPARE(::stat(path.constData(), &status), 0);
        QCOMPARE(status.st_mode & 0222, mode_t(0));
        // Selecting each file on its own reads its attributes back into the boxes.
        clickName(QString::fromLatin1(name));
        QCOMPARE(tickedBoxes(), QStringLiteral("123"));
    }
    // "Fichier normal" alone clears all four.
    QTest::mouseClick(ui().normalBox, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    clickName(QStringLiteral("c.txt"));
    QCOMPARE(tickedBoxes(), QStringLiteral("4"));
    // Normal alone removes the stored attribute; storedText then gives "-".
    QCOMPARE(storedText(m_folder->filePath("c.txt")), QByteArray("-"));
}

void TestTimeAttrWindow::attributStopsAtTheFirstError()
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    m_fixture->open(m_folder->path());
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    // b.txt is removed after it was selected, so the run meets a missing file in the middle of the
    // selection.
    QCOMPARE(::unlink(m_folder->filePath("b.txt").constData()), 0);
    QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    const ScriptedDialogs::Message error = m_fixture->dialogs.messages.last();
    QCOMPARE(error.text, QStringLiteral("Fichier introuvable"));
    QCOMPARE(error.title, QStringLiteral("Kalmero"));
    QCOMPARE(error.icon, MessageIcon::Exclamation);
    QCOMPARE(::access(m_folder->filePath("a.txt").constData(), F_OK), 0);
    struct stat first, last;
    QCOMPARE(::stat(m_folder->filePath("a.txt").constData(), &first), 0);
    QCOMPARE(::stat(m_folder->filePath("c.txt").constData(), &last), 0);
    // a.txt, before the failing file, is read-only; c.txt, after it, keeps its owner write bit.
    QCOMPARE(first.st_mode & 0222, mode_t(0));
    QVERIFY(last.st_mode & S_IWUSR);
    // No reset after an error: the selection and its details stay.
    QCOMPARE(m_fixture->panel(4), QStringLiteral("3 sur 3 fichiers "));
    QVERIFY(ui().readOnlyBox->isChecked());
    // The count the selection left stays, so select all still works.
    QCOMPARE(m_fixture->window->state().visitIndex, 3);
}

void TestTimeAttrWindow::attributRefusesWhatCarriesNoAttributes_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("text");
    // The link points to a file in another folder, so any change reaching the target would show in
    // that folder.
    QTest::newRow("link to a file elsewhere")
        << true
        << QStringLiteral("«\u00A0m-entrée\u00A0» est un lien symbolique\u00A0: un lien ne porte "
                          "pas d'attributs, et le fichier vers lequel il mène n'est pas modifié.");
    QTest::newRow("named pipe") << false
                                << QStringLiteral("«\u00A0m-entrée\u00A0» est un tube nommé\u00A0: "
                                                  "Linux n'enregistre pas d'attributs sur ce type "
                                                  "de fichier.");
}

// The run stops at the entry, as at any file that fails: the files before it keep their new
// attributes, the entry, what it leads to and the files after it are left as they were.
void TestTimeAttrWindow::attributRefusesWhatCarriesNoAttributes()
{
    QFETCH(bool, link);
    QFETCH(QString, text);
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    // The target carries its own stored attribute, so a write that passed through the link would
    // change its stored text.
    const TempFolder outside;
    QVERIFY(outside.makeFile("cible.txt", 1));
    QVERIFY(outside.setStoredAttributes("cible.txt", 0x20));
    const QByteArray target = outside.filePath("cible.txt");
    const QByteArray entry = m_folder->filePath("m-entrée");
    // The entry's name sorts between a.txt and z.txt, which puts one file before it and one after
    // in the run.
    QCOMPARE(link ? ::symlink(target.constData(), entry.constData())
                  : ::mkfifo(entry.constData(), 0664),
             0);
    for (const char *name : {"a.txt", "z.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    m_fixture->open(m_folder->path());
    QCOMPARE(ui().fileList->count(), 3);
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    QTest::mouseClick(ui().readOnlyBox, Qt::LeftButton);
    // Snapshots taken after selection but before the run: the entry itself, the target with its
    // stored text, and the last file.
    const QByteArray before[] = {snapshot(entry), snapshot(target) + storedText(target),
                                 snapshot(m_folder->filePath("z.txt"))};
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    const ScriptedDialogs::Message error = m_fixture->dialogs.messages.last();
    QCOMPARE(error.text, text);
    QCOMPARE(error.title, QStringLiteral("Kalmero"));
    QCOMPARE(error.icon, MessageIcon::Exclamation);
    // A regular file with mode 0444 reads "100444", proving the file before the entry was written.
    QCOMPARE(snapshot(m_folder->filePath("a.txt")).left(6), QByteArray("100444"));
    QCOMPARE(snapshot(entry), before[0]);
    QCOMPARE(snapshot(target) + storedText(target), before[1]);
    QCOMPARE(snapshot(m_folder->filePath("z.txt")), before[2]);
}

// The file managers read the folder's .hidden; the list reads it too.
void TestTimeAttrWindow::attributHiddenGoesToTheFoldersList()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    // The folder's .hidden list already has a line, which the run must keep.
    QVERIFY(m_folder->makeFileWithContent(".hidden", "ancien\n"));
    m_fixture->open(m_folder->path());
    clickName(QStringLiteral("a.txt"));
    clickName(QStringLiteral("b.txt"), Qt::ControlModifier);
    QTest::mouseClick(ui().hiddenBox, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    // Hiding runs without any message beyond the question, and adds one line per file after the
    // existing one.
    QCOMPARE(m_fixture->dialogs.messages.size(), 1); // the question alone
    QFile list(QFile::decodeName(m_folder->filePath(".hidden")));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), QByteArray("ancien\na.txt\nb.txt\n"));
    list.close();
    // The list hides the names in .hidden, leaving only c.txt.
    QCOMPARE(m_fixture->listedNames(), QStringList{QStringLiteral("c.txt")});
    // Its line alone keeps a file hidden, whatever its stored word says.
    QCOMPARE(::removexattr(m_folder->filePath("b.txt").constData(), "user.DOSATTRIB"), 0);
    // Hidden files are shown again so b.txt can be clicked.
    m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
    clickName(QStringLiteral("b.txt"));
    QCOMPARE(tickedBoxes(), QStringLiteral("1"));
    // Normal alone removes b.txt's line and leaves a.txt's.
    QTest::mouseClick(ui().normalBox, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), QByteArray("ancien\na.txt\n"));
    // The second toggle hides hidden files again, so b.txt is now listed as a visible file.
    m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
    QCOMPARE(m_fixture->listedNames(),
             (QStringList{QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
}

// Linux hides a name beginning with a dot whatever is stored: said once, after the run, which
// still writes the other attributes.
void TestTimeAttrWindow::attributDotNamesStayHiddenSaidOnce()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    // Hidden files are listed so the two dot files can be selected.
    for (const char *name : {".profile", ".bashrc", "a.txt"})
        QVERIFY(m_folder->makeFile(name, 1));
    m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
    m_fixture->open(m_folder->path());
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    QTest::mouseClick(ui().archiveBox, Qt::LeftButton);
    QTest::mouseClick(ui().attributesButton, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    const ScriptedDialogs::Message notice = m_fixture->dialogs.messages.last();
    // The notice names both dot files once, in sorted order, after the run.
    QCOMPARE(notice.text, QStringLiteral("«\u00A0.bashrc\u00A0» et «\u00A0.profile\u00A0» restent "
                                         "cachés\u00A0: leur nom commence par un point. Les autres "
                                         "attributs sont appliqués."));
    QCOMPARE(notice.title, QStringLiteral("Kalmero"));
    QCOMPARE(notice.icon, MessageIcon::Information);
    QCOMPARE(notice.buttons, MessageButtons::Ok);
    // Archive alone is stored on the dot files as on a.txt.
    for (const char *name : {".profile", ".bashrc", "a.txt"})
        QCOMPARE(storedText(m_folder->filePath(name)), QByteArray("0x20"));
    // Dot names are never written to a .hidden list, so no list is created.
    QCOMPARE(::access(m_folder->filePath(".hidden").constData(), F_OK), -1);
    clickName(QStringLiteral(".profile"));
    // Selecting a dot file shows hidden alongside archive, because of its name.
    QCOMPARE(tickedBoxes(), QStringLiteral("12"));
}

void TestTimeAttrWindow::heureSetsTheLinkItself()
{
    const TempFolder outside;
    QVERIFY(outside.makeFile("cible.txt", 1));
    const QByteArray target = outside.filePath("cible.txt");
    const QByteArray link = m_folder->filePath("lien");
    // The folder holds only the link, so row 0 is the link.
    QCOMPARE(::symlink(target.constData(), link.constData()), 0);
    const QByteArray targetBefore = snapshot(target);
    m_fixture->open(m_folder->path());
    click(0);
    QTest::mouseClick(ui().manualTime, Qt::LeftButton);
    setTab(1, QDate(2001, 12, 5), QStringLiteral("9"), QStringLiteral("07"), QStringLiteral("3"));
    setTab(2, QDate(2002, 7, 14), QStringLiteral("23"), QStringLiteral("59"), QStringLiteral("0"));
    QTest::mouseClick(ui().timesButton, Qt::LeftButton);
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
    // The target's mode, status change time and write time are unchanged, so the times went to the
    // link itself.
    QCOMPARE(snapshot(target), targetBefore);
    struct stat status;
    QCOMPARE(::lstat(link.constData(), &status), 0);
    // lstat reads the link's own times, which carry the UTC values of 09:07:03 and 23:59:00 Paris.
    QCOMPARE(qint64(status.st_atim.tv_sec), utc(QDate(2001, 12, 5), QTime(8, 7, 3)));
    QCOMPARE(qint64(status.st_mtim.tv_sec), utc(QDate(2002, 7, 14), QTime(21, 59, 0)));
}

// QTEST_MAIN builds the application object a widget test needs and runs every private slot above
// as a test, calling init before each and cleanup after each.
QTEST_MAIN(TestTimeAttrWindow)
#include "test_timeattr_window.moc"
