// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/changepreview.h"
#include "features/rename/renaming.h"
#include "renametestwindow.h"
#include "widgets/folderlist.h"
#include "widgets/mainmenus.h"
#include "widgets/statuspanels.h"
#include "widgets/windowstate.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using Names = QList<QByteArray>;

const QString ReplaceByText = QStringLiteral("Remplace par Texte");
const QString ReplaceByExtension = QStringLiteral("Remplace par autre Extension");
const QString NameQuestion = QStringLiteral("Voulez-vous changer le nom ?");

// A clock that moves one second on at every reading.
class SteppingClock : public Clock
{
public:
    explicit SteppingClock(QDateTime start) : m_now(std::move(start)) {}
    void setNow(const QDateTime &now) { m_now = now; }
    QDateTime now() const override
    {
        const QDateTime reading = m_now;
        m_now = m_now.addSecs(1);
        return reading;
    }

private:
    mutable QDateTime m_now;
};

constexpr uid_t Nobody = 65534;

// The messages a run showed, each as "title|text".
QStringList shownMessages(const ScriptedDialogs &dialogs)
{
    QStringList shown;
    for (const ScriptedDialogs::Message &message : dialogs.messages)
        shown.append(message.title + QLatin1Char('|') + message.text);
    return shown;
}

// Runs `work` in a child that has dropped root for the unprivileged user, and gives back what
// it wrote; a child that could not drop root writes nothing.
QByteArray asNobody(const std::function<QByteArray()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::setgid(Nobody) == 0 && ::setuid(Nobody) == 0) {
            const QByteArray out = work();
            if (::write(fds[1], out.constData(), size_t(out.size())) != out.size())
                ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[4096];
    ssize_t size = 0;
    while ((size = ::read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

} // namespace

class TestRenaming : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void nameChange_data();
    void nameChange();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void cancelResetsPanels();
    void takenNameStopsWithWarning();
    void takenNameWarnedWithoutRunningNumber();
    void unsafeTypedNameIsSkipped_data();
    void unsafeTypedNameIsSkipped();
    void failedRenamesListedAtTheEnd_data();
    void failedRenamesListedAtTheEnd();
    void fileTimeModes_data();
    void fileTimeModes();
    void clockReadOncePerName();
    void modeListClicks();
    void extensionChange_data();
    void extensionChange();
    void combinedChangeCountsSelectedOnly();
    void commandsRunTheirProcedures_data();
    void commandsRunTheirProcedures();
    void preview_data();
    void preview();
    void previewWithoutSelectionShowsNothing();
    void previewOfVanishedFileTakesLastDateRead();
    void previewClosesWithOk();

private:
    MainWindowControls &ui() { return m_window->ui(); }
    WindowState &state() { return m_window->state(); }
    bool makeFiles(const Names &names);
    Renaming &renaming() { return m_window->window->renaming(); }
    std::unique_ptr<RenameTestWindow> m_window;
};

void TestRenaming::init()
{
    m_window = std::make_unique<RenameTestWindow>();
    // The files hold their names, not pictures: no picture preview while selecting.
    ui().previewEnabled->setChecked(false);
}

void TestRenaming::cleanup()
{
    m_window.reset();
}

bool TestRenaming::makeFiles(const Names &names)
{
    for (const QByteArray &name : names)
        if (!m_window->files.makeFileWithContent(name, name))
            return false;
    m_window->openFiles();
    return true;
}

void TestRenaming::nameChange_data()
{
    QTest::addColumn<Names>("files");
    QTest::addColumn<Names>("selected");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("newNameText"); // null: as the selection left it
    QTest::addColumn<QString>("firstNumberText");
    QTest::addColumn<Names>("after");
    const QString upper = QStringLiteral("Nom actuel en Majuscule");
    const QString lower = QStringLiteral("Nom actuel en Minuscule");
    QTest::newRow("text and number") << Names{"a.txt", "b.txt", "c.doc"}
                                     << Names{"a.txt", "b.txt", "c.doc"} << ReplaceByText << "Photo"
                                     << "1" << Names{"Photo1.txt", "Photo2.txt", "Photo3.doc"};
    QTest::newRow("one file, no number")
        << Names{"a.txt", "b.txt"} << Names{"a.txt"} << ReplaceByText << "Photo"
        << "5" << Names{"Photo.txt", "b.txt"};
    QTest::newRow("number from 007") << Names{"a.txt", "b.txt", "c.txt"}
                                     << Names{"a.txt", "b.txt", "c.txt"} << ReplaceByText << "Photo"
                                     << "007" << Names{"Photo007.txt", "Photo8.txt", "Photo9.txt"};
    QTest::newRow("base edited") << Names{"holiday.jpg"} << Names{"holiday.jpg"} << ReplaceByText
                                 << "beach" << QString() << Names{"beach.jpg"};
    QTest::newRow("system date") << Names{"a.txt", "b.txt"} << Names{"a.txt", "b.txt"}
                                 << QStringLiteral("Remplace par Date Système") << QString()
                                 << QString() << Names{"(13122026)1.txt", "(13122026)2.txt"};
    QTest::newRow("system time after")
        << Names{"a.txt"} << Names{"a.txt"} << QStringLiteral("Nom actuel + Heure Système")
        << QString() << QString() << Names{"a(957).txt"};
    QTest::newRow("lower, extension keeps case and loses its 4th")
        << Names{"Photo.JPEG"} << Names{"Photo.JPEG"} << lower << QString() << QString()
        << Names{"photo.JPE"};
    QTest::newRow("upper, first dot") << Names{"archive.tar.gz"} << Names{"archive.tar.gz"} << upper
                                      << QString() << QString() << Names{"ARCHIVE.tar"};
    QTest::newRow("case only, in place") << Names{"abc.txt"} << Names{"abc.txt"} << upper
                                         << QString() << QString() << Names{"ABC.txt"};
    QTest::newRow("names already so: no failure")
        << Names{"a.txt", "b.txt", "C.txt"} << Names{"a.txt", "b.txt", "C.txt"} << lower
        << QString() << QString() << Names{"a.txt", "b.txt", "c.txt"};
    QTest::newRow("not utf-8 bytes kept") << Names{"caf\xe9.txt"} << Names{"caf\xe9.txt"} << upper
                                          << QString() << QString() << Names{"CAF\xe9.txt"};
    QTest::newRow("unselected keep their names")
        << Names{"a.txt", "b.txt", "c.txt"} << Names{"a.txt", "c.txt"} << upper << QString()
        << QString() << Names{"A.txt", "C.txt", "b.txt"};
}

void TestRenaming::nameChange()
{
    QFETCH(Names, files);
    QFETCH(Names, selected);
    QFETCH(QString, mode);
    QFETCH(QString, newNameText);
    QFETCH(QString, firstNumberText);
    QFETCH(Names, after);
    QVERIFY(makeFiles(files));
    m_window->clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)));
    m_window->chooseNameMode(mode);
    QVERIFY(m_window->select(selected));
    if (!newNameText.isNull())
        ui().newNameText->setText(newNameText);
    if (!firstNumberText.isNull())
        ui().firstNumberText->setText(firstNumberText);
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(m_window->namesOnDisk(), after);
    QCOMPARE(m_window->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message &question = m_window->dialogs.messages.first();
    QCOMPARE(question.text, NameQuestion);
    QCOMPARE(question.title, QStringLiteral("Confirmation "));
    QCOMPARE(question.icon, MessageIcon::None);
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    // The panel reset: details emptied, the list read again.
    QVERIFY(ui().newNameText->text().isEmpty() && ui().firstNumberText->text().isEmpty());
    QVERIFY(!state().anySelected && !state().oneSelected);
    QCOMPARE(m_window->panel(4), QString());
    QCOMPARE(ui().fileList->count(), after.size());
    for (const QByteArray &name : after)
        QVERIFY2(m_window->rowOf(name) >= 0, name.constData());
}

void TestRenaming::refusalsChangeNothing_data()
{
    QTest::addColumn<bool>("selectFile");
    QTest::addColumn<QString>("newNameText");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no selection") << false << "X"
                                  << "renameSelected"
                                  << "Selectionner un fichier !";
    QTest::newRow("no name") << true << ""
                             << "renameSelected"
                             << "Entrer un nom !";
    QTest::newRow("extension change tests the name box too") << true << ""
                                                             << "changeExtensions"
                                                             << "Entrer un nom !";
    QTest::newRow("combined, no selection") << false << ""
                                            << "changeNamesAndExtensions"
                                            << "Selectionner un fichier !";
}

void TestRenaming::refusalsChangeNothing()
{
    QFETCH(bool, selectFile);
    QFETCH(QString, newNameText);
    QFETCH(QString, procedure);
    QFETCH(QString, refusal);
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    if (selectFile)
        QVERIFY(m_window->select({"a.txt", "b.txt"}));
    ui().newNameText->setText(newNameText);
    ui().newExtensionText->setText(QStringLiteral("bak"));
    m_window->window->commands().run(procedure);
    QCOMPARE(m_window->dialogs.messages.size(), 1);
    QCOMPARE(m_window->dialogs.messages.first().text, refusal);
    QCOMPARE(m_window->dialogs.messages.first().title, QStringLiteral("Attention"));
    QCOMPARE(m_window->dialogs.messages.first().icon, MessageIcon::Stop);
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt"}));
    // No panel reset after a refusal.
    QCOMPARE(ui().newExtensionText->text(), QStringLiteral("bak"));
}

void TestRenaming::cancelResetsPanels()
{
    QVERIFY(makeFiles({"a.txt"}));
    QVERIFY(m_window->select({"a.txt"}));
    ui().newNameText->setText(QStringLiteral("X"));
    m_window->dialogs.queueAnswer(Answer::Cancel);
    renaming().renameSelected();
    QCOMPARE(m_window->namesOnDisk(), Names{"a.txt"});
    QVERIFY(ui().newNameText->text().isEmpty() && ui().newExtensionText->text().isEmpty());
    QVERIFY(!state().anySelected);
    QCOMPARE(m_window->panel(3), QString());
}

void TestRenaming::takenNameStopsWithWarning()
{
    QVERIFY(makeFiles({"a.txt", "b.txt", "c.txt", "X2.txt"}));
    QVERIFY(m_window->select({"a.txt", "b.txt", "c.txt"}));
    ui().newNameText->setText(QStringLiteral("X"));
    renaming().renameSelected();
    QCOMPARE(m_window->namesOnDisk(), (Names{"X1.txt", "X2.txt", "b.txt", "c.txt"}));
    QCOMPARE(m_window->contentOf("X2.txt"), QByteArray("X2.txt"));
    QCOMPARE(m_window->dialogs.messages.size(), 2);
    const ScriptedDialogs::Message &warning = m_window->dialogs.messages.last();
    QCOMPARE(warning.text, QStringLiteral("Ce fichier existe déjà"));
    QCOMPARE(warning.title, QStringLiteral("Kalmero"));
    QCOMPARE(warning.icon, MessageIcon::Exclamation);
    QVERIFY(!state().anySelected);
    QCOMPARE(m_window->rowOf("X1.txt") >= 0, true);
}

void TestRenaming::takenNameWarnedWithoutRunningNumber()
{
    m_window->clock.setNow(QDateTime(QDate(2001, 3, 5), QTime(10, 0, 0)));
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    m_window->chooseNameMode(QStringLiteral("Remplace par Date Système"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    ui().firstNumberText->clear();
    renaming().renameSelected();
    QCOMPARE(m_window->namesOnDisk(), (Names{"(532001).txt", "b.txt"}));
    // The running number that cannot follow must not hide the taken name: b.txt was not renamed.
    QCOMPARE(m_window->dialogs.messages.size(), 2);
    QCOMPARE(m_window->dialogs.messages.last().text, QStringLiteral("Ce fichier existe déjà"));
}

void TestRenaming::unsafeTypedNameIsSkipped_data()
{
    QTest::addColumn<QString>("newNameText");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("slash") << "sub/x" << QByteArray("a.txt");
    QTest::newRow("parent") << ".." << QByteArray("README");
    QTest::newRow("dot") << "." << QByteArray("README");
}

void TestRenaming::unsafeTypedNameIsSkipped()
{
    QFETCH(QString, newNameText);
    QFETCH(QByteArray, file);
    QVERIFY(m_window->files.makeFolder("sub"));
    QVERIFY(makeFiles({file, "z.txt"}));
    QVERIFY(m_window->select({file}));
    ui().newNameText->setText(newNameText);
    renaming().renameSelected();
    QCOMPARE(m_window->namesOnDisk(), (Names{file, "z.txt"}));
    // The user who typed it is told the file stayed as it was.
    QCOMPARE(
        shownMessages(m_window->dialogs),
        (QStringList{QStringLiteral("Confirmation |") + NameQuestion,
                     QStringLiteral("Kalmero|Ce fichier n'a pas été renommé :\n") +
                         QString::fromLatin1(file) + QStringLiteral(" : Chemin d'accès erroné")}));
    QVERIFY(::access(m_window->files.filePath("sub/x.txt").constData(), F_OK) != 0);
}

void TestRenaming::failedRenamesListedAtTheEnd_data()
{
    QTest::addColumn<QString>("setting"); // what keeps some files from being renamed
    QTest::addColumn<Names>("files");
    QTest::addColumn<Names>("after");
    QTest::addColumn<QString>("list");
    const QString denied = QStringLiteral(" : Permission refusée");
    const QString many = QStringLiteral("Ces fichiers n'ont pas été renommés :");
    QTest::newRow("folder the user cannot write")
        << "unwritable" << Names{"a.txt", "b.txt"} << Names{"a.txt", "b.txt"}
        << many + "\na.txt" + denied + "\nb.txt" + denied;
    QTest::newRow("sticky folder, another user's file")
        << "sticky" << Names{"a.txt", "b.txt"} << Names{"X2.txt", "a.txt"}
        << QStringLiteral("Ce fichier n'a pas été renommé :\na.txt") + denied;
    QTest::newRow("immutable file")
        << "immutable" << Names{"a.txt", "b.txt"} << Names{"X2.txt", "a.txt"}
        << QStringLiteral("Ce fichier n'a pas été renommé :\na.txt") + denied;
    Names twelve;
    QString ten = many;
    for (int i = 10; i < 22; ++i) {
        twelve.append(QByteArray::number(i) + ".txt");
        if (i < 20)
            ten += QStringLiteral("\n%1.txt").arg(i) + denied;
    }
    QTest::newRow("more than ten")
        << "unwritable" << twelve << twelve << ten + QStringLiteral("\n… et 2 autre(s)");
}

// Every selected file is tried; those left as they were are told at the end, with the reason.
void TestRenaming::failedRenamesListedAtTheEnd()
{
    QFETCH(QString, setting);
    QFETCH(Names, files);
    QFETCH(Names, after);
    QFETCH(QString, list);
    const QByteArray folder = m_window->files.path();
    QVERIFY(makeFiles(files));
    QVERIFY(m_window->select(files));
    ui().newNameText->setText(QStringLiteral("X"));
    QStringList shown;
    if (setting == QLatin1String("immutable")) {
        const QString path = QFile::decodeName(m_window->files.filePath("a.txt"));
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            QSKIP("this file system keeps no immutable flag");
        const auto undo = qScopeGuard([&] {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        });
        renaming().renameSelected();
        shown = shownMessages(m_window->dialogs);
    } else {
        const bool sticky = setting == QLatin1String("sticky");
        QCOMPARE(::chmod(folder.constData(), sticky ? 01777 : 0755), 0);
        if (sticky)
            QCOMPARE(::chown(m_window->files.filePath("b.txt").constData(), Nobody, Nobody), 0);
        const QByteArray out = asNobody([&] {
            renaming().renameSelected();
            return shownMessages(m_window->dialogs).join(QChar(0)).toUtf8();
        });
        QVERIFY2(!out.isEmpty(), "the unprivileged child did not run");
        shown = QString::fromUtf8(out).split(QChar(0));
    }
    QCOMPARE(m_window->namesOnDisk(), after);
    QCOMPARE(shown, (QStringList{QStringLiteral("Confirmation |") + NameQuestion,
                                 QStringLiteral("Kalmero|") + list}));
}

void TestRenaming::fileTimeModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("file time first")
        << "Heure Fichier + le nom actuel" << QTime(14, 5, 30) << QByteArray("[140530]a.txt");
    QTest::newRow("file time at midnight")
        << "Heure Fichier + le nom actuel" << QTime(0, 0) << QByteArray("[]a.txt");
    QTest::newRow("file date and time") << "Remplace par Date et Heure Fichier" << QTime(14, 5, 30)
                                        << QByteArray("[050301][140530].txt");
}

void TestRenaming::fileTimeModes()
{
    QFETCH(QString, mode);
    QFETCH(QTime, time);
    QFETCH(QByteArray, after);
    QVERIFY(m_window->files.makeFile("a.txt"));
    QVERIFY(m_window->files.setLastWrite("a.txt", QDateTime(QDate(2001, 3, 5), time)));
    m_window->openFiles();
    m_window->chooseNameMode(mode);
    QVERIFY(m_window->select({"a.txt"}));
    renaming().renameSelected();
    QCOMPARE(m_window->namesOnDisk(), Names{after});
}

void TestRenaming::clockReadOncePerName()
{
    RenameTestWindow &w = *m_window;
    QVERIFY(w.files.makeFile("a.txt") && w.files.makeFile("b.txt"));
    SteppingClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    MainWindow window(w.fileSystem, clock, w.dialogs, w.registry);
    window.ui().folderTree->setFolder(w.files.path());
    window.ui().nameModeList->setCurrentIndex(
        window.ui().nameModeList->findText(QStringLiteral("Remplace par Date et Heure Système")));
    window.ui().fileList->selectRow(0);
    window.ui().fileList->selectRow(1, true);
    clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    window.renaming().renameSelected();
    // Each name holds one reading: never the new day's date beside the old day's time.
    QCOMPARE(w.namesOnDisk(), (Names{"(112027)(000)2.txt", "(31122026)(235959)1.txt"}));
}

void TestRenaming::modeListClicks()
{
    WindowState &state = m_window->window->state();
    QCOMPARE(state.modeNeedsNoText, 0);
    m_window->chooseNameMode(QStringLiteral("Nom actuel en Majuscule"));
    QVERIFY(!ui().newNameText->isEnabled() && !ui().firstNumberText->isEnabled() &&
            !ui().nameCaption->isEnabled() && !ui().firstNumberCaption->isEnabled());
    QCOMPARE(state.modeNeedsNoText, 1);
    m_window->chooseExtensionMode(QStringLiteral("1er lettre en Maj + Ext en Minuscule"));
    QVERIFY(!ui().newExtensionText->isEnabled() && !ui().extensionCaption->isEnabled());
    m_window->chooseExtensionMode(ReplaceByExtension);
    QVERIFY(ui().newExtensionText->isEnabled() && ui().extensionCaption->isEnabled());
    QCOMPARE(state.modeNeedsNoText, 0);
    // The last list clicked counts: a name-case mode still asks for the name text.
    QVERIFY(makeFiles({"a.txt"}));
    QVERIFY(m_window->select({"a.txt"}));
    ui().newNameText->clear();
    renaming().renameSelected();
    QCOMPARE(m_window->dialogs.messages.last().text, QStringLiteral("Entrer un nom !"));
    // And a case mode of the extension list lets "Remplace par Texte" run with no text.
    m_window->chooseNameMode(ReplaceByText);
    QVERIFY(ui().newNameText->isEnabled());
    m_window->chooseExtensionMode(QStringLiteral("Extension actuelle en Majuscule"));
    QCOMPARE(state.modeNeedsNoText, 1);
    QVERIFY(m_window->select({"a.txt"}));
    ui().newNameText->clear();
    renaming().renameSelected();
    QCOMPARE(m_window->namesOnDisk(), Names{".txt"});
}

void TestRenaming::extensionChange_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("newExtensionText");
    QTest::addColumn<Names>("files");
    QTest::addColumn<Names>("after");
    QTest::addColumn<bool>("taken");
    QTest::newRow("typed") << ReplaceByExtension << "jpg" << Names{"README", "a.txt"}
                           << Names{"README.jpg", "a.jpg"} << false;
    QTest::newRow("typed empty removes")
        << ReplaceByExtension << "" << Names{"a.txt"} << Names{"a"} << false;
    QTest::newRow("typed with dots")
        << ReplaceByExtension << "tar.gz" << Names{"a.txt"} << Names{"a.tar.gz"} << false;
    QTest::newRow("upper") << "Extension actuelle en Majuscule"
                           << "" << Names{"photo.jpeg"} << Names{"photo.JPE"} << false;
    QTest::newRow("first upper rest lower") << "1er lettre en Maj + Ext en Minuscule"
                                            << "" << Names{"a.TXT"} << Names{"a.Txt"} << false;
    QTest::newRow("same target") << ReplaceByExtension << "bak" << Names{"a.doc", "a.txt"}
                                 << Names{"a.bak", "a.txt"} << true;
}

void TestRenaming::extensionChange()
{
    QFETCH(QString, mode);
    QFETCH(QString, newExtensionText);
    QFETCH(Names, files);
    QFETCH(Names, after);
    QFETCH(bool, taken);
    QVERIFY(makeFiles(files));
    m_window->chooseNameMode(QStringLiteral("Nom actuel en Majuscule")); // no name text needed
    m_window->chooseExtensionMode(mode);
    QVERIFY(m_window->select(files));
    ui().newExtensionText->setText(newExtensionText);
    QTest::mouseClick(ui().extensionButton, Qt::LeftButton);
    QCOMPARE(m_window->namesOnDisk(), after);
    QCOMPARE(m_window->dialogs.messages.first().text,
             QStringLiteral("Voulez-vous changer l'extension ?"));
    QCOMPARE(m_window->dialogs.messages.size(), taken ? 2 : 1);
}

void TestRenaming::combinedChangeCountsSelectedOnly()
{
    QVERIFY(makeFiles({"a.TXT", "b.txt", "c.txt"}));
    m_window->chooseExtensionMode(QStringLiteral("Extension actuelle en Minuscule"));
    m_window->chooseNameMode(ReplaceByText);
    QVERIFY(m_window->select({"a.TXT", "c.txt"}));
    ui().newNameText->setText(QStringLiteral("X"));
    m_window->window->commands().runToolbarKey(QStringLiteral("tout"));
    QCOMPARE(m_window->namesOnDisk(), (Names{"X1.txt", "X2.txt", "b.txt"}));
    QCOMPARE(m_window->dialogs.messages.first().text, NameQuestion);
}

void TestRenaming::commandsRunTheirProcedures_data()
{
    QTest::addColumn<QString>("kind"); // toolbar, menu or button
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    const QString ext = QStringLiteral("Voulez-vous changer l'extension ?");
    QTest::newRow("toolbar nom") << "toolbar"
                                 << "nom" << NameQuestion;
    QTest::newRow("toolbar ext") << "toolbar"
                                 << "ext" << ext;
    QTest::newRow("toolbar tout") << "toolbar"
                                  << "tout" << NameQuestion;
    QTest::newRow("menu cnom") << "menu"
                               << "cnom" << NameQuestion;
    QTest::newRow("menu cext") << "menu"
                               << "cext" << ext;
    QTest::newRow("menu cextnom") << "menu"
                                  << "cextnom" << NameQuestion;
    QTest::newRow("renameButton") << "button"
                                  << "renameButton" << NameQuestion;
    QTest::newRow("extensionButton") << "button"
                                     << "extensionButton" << ext;
}

void TestRenaming::commandsRunTheirProcedures()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QString, question);
    QVERIFY(makeFiles({"a.txt"}));
    QVERIFY(m_window->select({"a.txt"}));
    m_window->dialogs.queueAnswer(Answer::Cancel);
    if (kind == QLatin1String("toolbar"))
        m_window->window->commands().runToolbarKey(command);
    else if (kind == QLatin1String("menu"))
        m_window->window->menus().action(command)->trigger();
    else
        m_window->window->findChild<QPushButton *>(command)->click();
    QCOMPARE(m_window->dialogs.messages.size(), 1);
    QCOMPARE(m_window->dialogs.messages.first().text, question);
}

void TestRenaming::preview_data()
{
    QTest::addColumn<Names>("files");
    QTest::addColumn<QString>("nameMode");
    QTest::addColumn<QString>("extensionMode");
    QTest::addColumn<QString>("firstNumberText");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("result");
    QTest::newRow("one file") << Names{"photo.jpeg"} << "Nom actuel en Majuscule"
                              << "Extension actuelle en Minuscule" << QString() << "photo.jpeg"
                              << "PHOTO.jpe";
    QTest::newRow("no dot keeps a dot")
        << Names{"README"} << "Nom actuel en Majuscule"
        << "Extension actuelle en Majuscule" << QString() << "README"
        << "README.";
    QTest::newRow("last of three, numbered")
        << Names{"a.txt", "b.txt", "c.txt"} << "Remplace par Texte"
        << "Extension actuelle en Majuscule"
        << "7"
        << "c.txt"
        << "Img9.TXT";
    QTest::newRow("file date") << Names{"a.txt"} << "Date Fichier + le nom actuel"
                               << "Extension actuelle en Minuscule" << QString() << "a.txt"
                               << "[050301]a.txt";
}

void TestRenaming::preview()
{
    QFETCH(Names, files);
    QFETCH(QString, nameMode);
    QFETCH(QString, extensionMode);
    QFETCH(QString, firstNumberText);
    QFETCH(QString, listed);
    QFETCH(QString, result);
    for (const QByteArray &name : files) {
        QVERIFY(m_window->files.makeFile(name));
        QVERIFY(m_window->files.setLastWrite(name, QDateTime(QDate(2001, 3, 5), QTime(14, 5))));
    }
    m_window->openFiles();
    m_window->chooseNameMode(nameMode);
    m_window->chooseExtensionMode(extensionMode);
    QVERIFY(m_window->select(files));
    ui().newNameText->setText(QStringLiteral("Img"));
    if (!firstNumberText.isNull())
        ui().firstNumberText->setText(firstNumberText);
    m_window->window->menus().action(QStringLiteral("prévisuch"))->trigger();
    ChangePreview *changePreview = renaming().changePreview();
    QVERIFY(changePreview && changePreview->isVisible());
    QVERIFY(!changePreview->isModal());
    QCOMPARE(changePreview->windowTitle(), QStringLiteral("Pré-Visualisation"));
    QCOMPARE(changePreview->listedCaption->text(), QStringLiteral("Fichier d'origine :"));
    QCOMPARE(changePreview->resultCaption->text(), QStringLiteral("Résultat :"));
    for (const QLabel *caption :
         {changePreview->listedCaption, changePreview->resultCaption}) // captions not cut
        QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(caption->text()));
    QCOMPARE(changePreview->listedNameLabel->text(), listed);
    QCOMPARE(changePreview->resultNameLabel->text(), result);
    QVERIFY(changePreview->listedNameLabel->toolTip().contains(listed.toHtmlEscaped()));
    QVERIFY(changePreview->resultNameLabel->toolTip().contains(result.toHtmlEscaped()));
    QCOMPARE(m_window->namesOnDisk(), files); // nothing changes on disk
    QVERIFY(m_window->dialogs.messages.isEmpty());
}

void TestRenaming::previewWithoutSelectionShowsNothing()
{
    QVERIFY(makeFiles({"a.txt"}));
    m_window->window->commands().runToolbarKey(QStringLiteral("previewChange"));
    QVERIFY(!renaming().changePreview());
}

void TestRenaming::previewOfVanishedFileTakesLastDateRead()
{
    QVERIFY(m_window->files.makeFile("a.txt") && m_window->files.makeFile("b.txt"));
    QVERIFY(m_window->files.setLastWrite("a.txt", QDateTime(QDate(2001, 3, 5), QTime(14, 5))));
    m_window->openFiles();
    m_window->chooseNameMode(QStringLiteral("Date Fichier + le nom actuel"));
    m_window->chooseExtensionMode(QStringLiteral("Extension actuelle en Majuscule"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    QCOMPARE(::unlink(m_window->files.filePath("b.txt").constData()), 0);
    renaming().previewChange();
    QVERIFY(renaming().changePreview());
    QCOMPARE(renaming().changePreview()->resultNameLabel->text(), QStringLiteral("[050301]b.TXT"));
    QVERIFY(m_window->dialogs.messages.isEmpty());
}

void TestRenaming::previewClosesWithOk()
{
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    QVERIFY(m_window->select({"a.txt"}));
    renaming().previewChange();
    QPointer<ChangePreview> changePreview = renaming().changePreview();
    QVERIFY(changePreview);
    // A second preview writes the same window.
    QVERIFY(m_window->select({"b.txt"}));
    renaming().previewChange();
    QCOMPARE(renaming().changePreview(), changePreview.data());
    QCOMPARE(changePreview->listedNameLabel->text(), QStringLiteral("b.txt"));
    QTest::mouseClick(changePreview->okButton, Qt::LeftButton);
    QTRY_VERIFY(!changePreview);
    QVERIFY(!renaming().changePreview());
    // Escape unloads it too.
    renaming().previewChange();
    changePreview = renaming().changePreview();
    QVERIFY(changePreview);
    QTest::keyClick(changePreview, Qt::Key_Escape);
    QTRY_VERIFY(!changePreview);
}

QTEST_MAIN(TestRenaming)
#include "test_renaming.moc"
