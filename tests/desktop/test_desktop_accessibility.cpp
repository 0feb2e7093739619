// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader reads it: the accessibility tree over AT-SPI, read by a separate
// process with the same library Orca uses.
#include "desktop/realdesktop.h"
#include "features/rename/changepreview.h"
#include "features/rename/renaming.h"
#include "support/mainwindowfixture.h"
#include "widgets/filelist.h"
#include "widgets/mainmenus.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

// One accessible object as the reader process reports it, one JSON line each; ancestors holds the
// names of the objects above it, which the tests search for window or tab names.
struct Accessible
{
    QString role, name, description, spoken, parentRole;
    QStringList ancestors;
    bool showing = false;
};

} // namespace

class TestDesktopAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void controlsHaveFrenchNames_data();
    void controlsHaveFrenchNames();
    void popupMenusAreInTheTreeWhileOpen_data();
    void popupMenusAreInTheTreeWhileOpen();
    void noMarkupInNamesOrDescriptions();

private:
    // The program's tree as AT-SPI gives it now, every window included.
    QList<Accessible> readTree();

    std::unique_ptr<MainWindowFixture> m_fixture;
    QList<Accessible> m_startTree;
};

QList<Accessible> TestDesktopAccessibility::readTree()
{
    QProcess reader;
    reader.start(
        qEnvironmentVariable("KALMERO_TEST_PYTHON", QStringLiteral("python3")),
        {QStringLiteral(KALMERO_ATSPI_TREE), QString::number(QCoreApplication::applicationPid())});
    // The reader asks this process over D-Bus, thousands of times: the event loop must answer
    // each call at once meanwhile.
    QEventLoop loop;
    // The 60-second timer bounds the wait: whichever of the process ending or the timer comes
    // first ends the loop.
    connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    if (reader.exitCode() != 0)
        qWarning("%s", reader.readAllStandardError().constData());
    QList<Accessible> tree;
    // Empty lines are skipped, so a trailing line break adds nothing; a line that is not a JSON
    // object gives an empty object, hence an Accessible with empty strings and showing false.
    for (const QByteArray &line : reader.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        // Brace initialisation fills the fields in declaration order: role, name, description,
        // spoken, parentRole, ancestors, showing, so this list must follow Accessible's member
        // order.
        Accessible accessible{object.value("role").toString(),
                              object.value("name").toString(),
                              object.value("description").toString(),
                              object.value("spoken").toString(),
                              object.value("parentRole").toString(),
                              object.value("ancestors").toVariant().toStringList(),
                              object.value("showing").toBool()};
        tree.append(accessible);
    }
    return tree;
}

void TestDesktopAccessibility::initTestCase()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // The ampersand in this name is what noMarkupInNamesOrDescriptions later renames and looks
    // for.
    QVERIFY(m_fixture->temp.makeFile("R&D 1.txt", 1));
    QVERIFY(m_fixture->temp.makeFile("b.txt", 1));
    m_fixture->open(m_fixture->temp.path());
    // The window must be active before the first read, or the start tree would not show it as the
    // user sees it.
    QVERIFY(RealDesktop::activate(m_fixture->window.get()));
    // Read once and shared by every controlsHaveFrenchNames row, so those checks see the window
    // before any pop-up or preview opens.
    m_startTree = readTree();
    QVERIFY(!m_startTree.isEmpty());
}

void TestDesktopAccessibility::cleanupTestCase()
{
    m_fixture.reset();
}

void TestDesktopAccessibility::controlsHaveFrenchNames_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("within"); // the name of an ancestor, or empty
    // Rows are named from the spoken text and the ancestor, e.g. "Heure Créat."; rows without an
    // ancestor get a trailing space, as in "Lecteurs ".
    const auto row = [](const char *role, const char *spoken, const QString &within = {}) {
        const QString name = QString::fromUtf8(spoken);
        QTest::addRow("%s %s", qPrintable(name), qPrintable(within))
            << QString::fromUtf8(role) << name << within;
    };
    row("combo box", "Lecteurs");
    row("tree", "Répertoires");
    row("list", "Fichiers");
    row("combo box", "Type de fichiers");
    row("combo box", "Mode de changement de nom");
    row("combo box", "Mode de changement d'extension");
    row("text", "Nom :");
    row("text", "A partir de :");
    row("text", "Extension :");
    // Each of the three tabs adds one spin button and three combo boxes: 12 rows here, 21 with the
    // nine above.
    for (const char *tab : {"Créat.", "Lecture", "Ecrit."}) {
        row("spin button", "Date", QString::fromUtf8(tab));
        for (const char *list : {"Heure", "Minute", "Seconde"})
            row("combo box", list, QString::fromUtf8(tab));
    }
}

void TestDesktopAccessibility::controlsHaveFrenchNames()
{
    QFETCH(QString, role);
    QFETCH(QString, spoken);
    QFETCH(QString, within);
    int found = 0;
    for (const Accessible &accessible : std::as_const(m_startTree))
        if (accessible.role == role && accessible.spoken == spoken &&
            (within.isEmpty() || accessible.ancestors.contains(within)))
            ++found;
    // Exactly one match is required: the label is compared on the spoken text, and two matches
    // would mean two controls of that role share it within the same ancestor.
    QCOMPARE(found, 1);
}

void TestDesktopAccessibility::popupMenusAreInTheTreeWhileOpen_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("file list") << "fileList"
                               << QStringList{"Ouvrir", "Copier", "Supprimer", "Déplacer",
                                              "Propriétés"};
    QTest::newRow("folder list") << "folderTree"
                                 << QStringList{"Copier", "Supprimer", "Déplacer", "Propriétés"};
}

void TestDesktopAccessibility::popupMenusAreInTheTreeWhileOpen()
{
    QFETCH(QString, list);
    QFETCH(QStringList, entries);
    // Reads the tree afresh at each call, so the two comparisons below see the state before and
    // after Escape.
    const auto shownPopupEntries = [this] {
        QStringList shown;
        for (const Accessible &accessible : readTree())
            if (accessible.role == QLatin1String("menu item") && accessible.showing &&
                accessible.parentRole == QLatin1String("popup menu") &&
                accessible.ancestors.contains(QLatin1String("Kalmero")))
                shown.append(accessible.name);
        return shown;
    };
    // The list is found by object name; the focused control is the one shift+F10 opens a context
    // menu on.
    auto *control = m_fixture->window->findChild<QWidget *>(list);
    control->setFocus();
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("shift+F10")}));
    QTRY_VERIFY(QApplication::activePopupWidget());
    // The open pop-up hangs in the window's tree; the menu bar's menus stay closed.
    QCOMPARE(shownPopupEntries(), entries);
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("Escape")}));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Once closed, no pop-up item is showing, so the result is an empty list.
    QCOMPARE(shownPopupEntries(), QStringList());
}

void TestDesktopAccessibility::noMarkupInNamesOrDescriptions()
{
    // A name that markup would change: "&" is written "&amp;" in HTML.
    m_fixture->window->ui().fileList->selectRow(
        int(m_fixture->listedNames().indexOf(QStringLiteral("R&D 1.txt"))));
    // The new name holds both tags and an ampersand, so any markup escaping would show up in the
    // texts read below.
    m_fixture->window->ui().newNameText->setText(QStringLiteral("<b>R&D</b>"));
    m_fixture->window->commands().run(QStringLiteral("previewChange"));
    ChangePreview *preview = m_fixture->window->renaming().changePreview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QStringList previewDescriptions;
    for (const Accessible &accessible : readTree()) {
        // Only names and descriptions the program writes: file names may hold anything.
        if (accessible.role == QLatin1String("list item"))
            continue;
        for (const QString &text : {accessible.name, accessible.description})
            QVERIFY2(!text.contains(QLatin1String("<p")) && !text.contains(QLatin1String("&amp;")),
                     qPrintable(accessible.role + QLatin1String(": ") + text));
        if (accessible.ancestors.contains(QStringLiteral("Pré-Visualisation")) &&
            !accessible.description.isEmpty())
            previewDescriptions.append(accessible.description);
    }
    // The preview is expected to show the old name and the new one with the extension kept:
    // "<b>R&D</b>" plus ".txt", both verbatim.
    QCOMPARE(previewDescriptions, QStringList({"R&D 1.txt", "<b>R&D</b>.txt"}));
    preview->close();
}

QTEST_MAIN(TestDesktopAccessibility)
#include "test_desktop_accessibility.moc"
