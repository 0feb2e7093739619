// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/twips.h"
#include "support/mainwindowfixture.h"
#include "widgets/drivelist.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainmenus.h"
#include "widgets/maintoolbar.h"
#include "widgets/statuspanels.h"
#include "window/commandtable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Qt Test suite that builds the main window through MainWindowFixture and checks its fixed layout,
// captions, tooltips, menus, toolbar, command table and start-up behaviour. Before each test
// function init creates a fresh fixture and reads the primary screen's logical DPI, and cleanup
// destroys the fixture afterwards, so every test starts from a newly built window. Each *_data
// function supplies rows that the matching test function reads with QFETCH. Expected positions are
// written in twips and converted to pixels with Twips::toPixels at the screen's DPI, so they
// follow the display scale. The two start-up tests build their own fixture and window, because the
// volumes and working folder must be scripted before the window is constructed.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowIsFixedAtDesignSize();
    void controlsSitAtDesignPlaces_data();
    void controlsSitAtDesignPlaces();
    void captionsAndToolTips_data();
    void captionsAndToolTips();
    void menusHoldTheirEntriesInOrder_data();
    void menusHoldTheirEntriesInOrder();
    void menuEntriesHaveTheirOwnLetters();
    void shortcutsShownInTheMenus_data();
    void shortcutsShownInTheMenus();
    void toolbarHoldsTwentyFiveItems();
    void everyCommandHasAProcedure();
    void quitEndsFromMenuAndToolbar();
    void unknownToolbarKeyDoesNothing();
    void startUpFillsListsAndClock();
    void startUpOpensTheWorkingDriveRoot();
    void startFolderFromCommandLine();
    void rightClickShowsPopupWithoutChangingSelection();

private:
    // Converts a twip rectangle to pixels at the DPI read in init. A twip is 1/1440 inch, so at 96
    // DPI fifteen twips make one pixel.
    QRect design(int l, int t, int w, int h) const { return Twips::toPixels(l, t, w, h, m_dpi); }
    // Owned here and rebuilt for every test function, so no window state carries from one test to
    // the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Holds 96 only until init replaces it with the primary screen's logical DPI.
    qreal m_dpi = 96;
};

void TestMainWindow::init()
{
    // Builds the window together with its fake file system, clock, dialogs and registry, which the
    // tests reach through the fixture.
    m_fixture = std::make_unique<MainWindowFixture>();
    // Read on every init so that expected pixel sizes match the scale the window was laid out at.
    m_dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
}

void TestMainWindow::cleanup()
{
    // Destroys the window and its fakes before the next init, so counters such as quitCalls and
    // recorded dialog messages start empty.
    m_fixture.reset();
}

void TestMainWindow::windowIsFixedAtDesignSize()
{
    MainWindow &window = *m_fixture->window;
    window.show();
    // Waits for exposure so that the sizes and window flags checked below are those of a window
    // actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kalmero"));
    QVERIFY(!window.windowIcon().pixmap(32).isNull());
    // At 96 DPI the client area of 9480 by 6510 twips becomes 632 by 434 pixels.
    QCOMPARE(window.client()->size(), Twips::toPixels(9480, 6510, m_dpi));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // The maximize button is absent and the minimize button is kept, which matches a window that
    // cannot be resized.
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

// Each row gives a control's object name and its rectangle in twips. geometry() is relative to the
// parent widget, so controls inside a panel, such as hiddenBox at 120,240, are measured from that
// panel and not from the window.
void TestMainWindow::controlsSitAtDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    const struct
    {
        const char *name;
        int l, t, w, h;
    } rows[] = {
        {"toolbar", 0, 0, 9480, 360},
        {"fileTypeFilter", 5760, 0, 1335, 315},
        {"filesPanel", 120, 480, 3255, 5535},
        {"driveList", 120, 360, 3015, 315},
        {"folderTree", 120, 840, 3015, 1665},
        {"fileList", 120, 2640, 3015, 2040},
        {"selectAllButton", 120, 4800, 1455, 615},
        {"deselectButton", 1680, 4800, 1455, 615},
        {"previewPanel", 3480, 480, 3255, 1815},
        {"previewEnabled", 120, 0, 1695, 255},
        {"previewBox", 120, 360, 3015, 1335},
        {"namePanel", 3480, 2400, 3255, 1815},
        {"nameModeList", 120, 360, 3015, 315},
        {"nameCaption", 120, 960, 495, 255},
        {"newNameText", 720, 960, 1455, 285},
        {"firstNumberCaption", 120, 1320, 855, 255},
        {"firstNumberText", 1080, 1320, 1095, 285},
        {"renameButton", 2400, 960, 735, 735},
        {"extensionPanel", 3480, 4320, 3255, 1695},
        {"extensionModeList", 120, 360, 3015, 315},
        {"extensionCaption", 120, 960, 855, 255},
        {"newExtensionText", 960, 960, 1215, 285},
        {"extensionButton", 2400, 840, 735, 735},
        {"timesPanel", 6840, 480, 2535, 3855},
        {"timeTabs", 120, 360, 2295, 1935},
        {"timesRule", 120, 2280, 2295, 135},
        {"manualTime", 240, 2520, 2175, 375},
        {"timesButton", 120, 3000, 735, 735},
        {"clockButton", 1680, 3000, 735, 735},
        {"attributesPanel", 6840, 4440, 2535, 1575},
        {"hiddenBox", 120, 240, 1335, 255},
        {"archiveBox", 120, 480, 1575, 255},
        {"systemBox", 120, 720, 1575, 255},
        {"readOnlyBox", 120, 960, 1335, 255},
        {"normalBox", 120, 1200, 1455, 255},
        {"attributesButton", 1680, 480, 735, 735},
        {"statusBar", 0, 6135, 9480, 375},
    };
    // Reads the DPI here instead of using m_dpi, so the rows do not depend on init having already
    // run.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    // The object name serves both as the row's tag and as the name findChild looks up.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                << Twips::toPixels(row.l, row.t, row.w, row.h, dpi);
}

void TestMainWindow::controlsSitAtDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    // findChild searches the whole child tree by object name, so nested controls are found as
    // well.
    QWidget *control = m_fixture->window->findChild<QWidget *>(name);
    // Prints the missing name, so a renamed control fails with a readable message.
    QVERIFY2(control, qPrintable(name));
    const auto *label = qobject_cast<QLabel *>(control);
    const auto *box = qobject_cast<QCheckBox *>(control);
    // Single-line captions are checked loosely: a non-empty QCheckBox that is not a
    // WrappingCheckBox, or a non-empty label without word wrap. Every other control must match its
    // rectangle exactly.
    if ((box && !box->text().isEmpty() && !control->inherits("WrappingCheckBox")) ||
        (label && !label->text().isEmpty() && !label->wordWrap())) {
        // A one-line caption widens its box to the right rather than be cut.
        QCOMPARE(control->pos(), place.topLeft());
        QCOMPARE(control->height(), place.height());
        // Width is the design width or the size hint, whichever is larger. At 96 DPI, 1335 twips
        // give 89 pixels, so a hint of 95 pixels expects 95.
        QCOMPARE(control->width(), qMax(place.width(), control->sizeHint().width()));
        return;
    }
    QCOMPARE(control->geometry(), place);
}

// Columns are object name, expected caption and expected tooltip. An empty string means the
// control must show none.
void TestMainWindow::captionsAndToolTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    // The name is used both as the row tag and as the object name to look up.
    auto row = [](const char *name, const char *caption, const char *tip) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                            << QString::fromUtf8(tip);
    };
    row("fileTypeFilter", "", "Affiche le type de fichier");
    row("filesPanel", "Fichiers ", "");
    row("selectAllButton", "", "Tout selectionner");
    row("deselectButton", "", "Deselectionner");
    row("previewEnabled", "Visualisation Image", "");
    row("previewBox", "", "Cliquer une fois pour l'ouvrir");
    row("namePanel", "Changement de nom", "");
    row("nameCaption", "Nom :", "");
    row("firstNumberCaption", "A partir de :", "");
    row("renameButton", "", "Change le nom du fichier");
    row("extensionPanel", "Changement d'extension", "");
    row("extensionCaption", "Extension :", "");
    row("extensionButton", "", "Change l'extension");
    row("timesPanel", "Heure et date", "");
    // Linux writes no creation time: said where it is set.
    row("creationCaption", "Date de création",
        "Linux ne permet pas d'écrire la date de création d'un fichier : seules les dates de "
        "lecture et d'écriture sont changées");
    row("accessCaption", "Dernière Lecture", "");
    row("writeCaption", "Dernière Ecriture", "");
    row("manualTime", "Mise à l'heure manuelle / automatique", "");
    row("timesButton", "", "Change les dates et heures");
    row("clockButton", "", "Mise à lheure des afficheurs manuel / automatique");
    row("attributesPanel", "Attributs", "");
    row("hiddenBox", "Fichier caché", "");
    row("archiveBox", "Fichier archive", "");
    row("systemBox", "Fichier système", "");
    row("readOnlyBox", "Lecture seule", "");
    row("normalBox", "Fichier normal", "");
    row("attributesButton", "", "Change les attributs");
}

void TestMainWindow::captionsAndToolTips()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QWidget *control = m_fixture->window->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // Stays empty for other widget types, such as combo boxes, so those rows must give an empty
    // caption.
    QString shown;
    // QGroupBox is tested first because its caption comes from title(), not text().
    if (auto *frame = qobject_cast<QGroupBox *>(control))
        shown = frame->title();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    QCOMPARE(shown, caption);
    // A one-line caption is shown whole, not cut at its box's edge.
    const auto *label = qobject_cast<QLabel *>(control);
    // Repeats the one-line rule from controlsSitAtDesignPlaces for each captioned check box or
    // non-wrapping label, and reports both widths on failure.
    if (!caption.isEmpty() && !control->inherits("WrappingCheckBox") &&
        (qobject_cast<QCheckBox *>(control) || (label && !label->wordWrap())))
        QVERIFY2(
            control->width() >= control->sizeHint().width(),
            qPrintable(
                QStringLiteral("%1 < %2").arg(control->width()).arg(control->sizeHint().width())));
    // Compared exactly, so a control expected to have no tooltip fails if it has one.
    QCOMPARE(control->toolTip(), toolTip);
    // Every push button checked here must carry an icon that renders at 32 pixels, including those
    // whose caption is empty.
    if (qobject_cast<QPushButton *>(control))
        QVERIFY2(!static_cast<QPushButton *>(control)->icon().pixmap(32).isNull(),
                 "picture button icon");
}

// Each row names a menu, its title without mnemonics, and its entries in order.
void TestMainWindow::menusHoldTheirEntriesInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries"); // "name=caption"; "name=" for a separator
    QTest::newRow("fichier") << "fichier"
                             << "Fichier"
                             << QStringList{"ouvrir2=Ouvrir",
                                            "visecran=Visualisation plein écran",
                                            "sep6=",
                                            "copie2=Copier",
                                            "supprimer=Supprimer",
                                            "deplacer=Déplacer",
                                            "sep5=",
                                            "caché=Cachés / Système",
                                            "sep11=",
                                            "quit=Quitter"};
    QTest::newRow("repertoire") << "repertoire"
                                << "Répertoire"
                                << QStringList{"cr=Copie", "sr=Supprimer", "dr=Déplacer"};
    QTest::newRow("action") << "action"
                            << "Actions"
                            << QStringList{"cnom=Change le nom",
                                           "cext=Change l'extension",
                                           "cextnom=Change le nom et l'extension",
                                           "cheudat=Change heure et date",
                                           "attrib=Change attributs",
                                           "sep12=",
                                           "prévisuch=Pré-visualisation changement",
                                           "aperçulot=Aperçu de tous les changements…",
                                           "renavance=Renommage avancé…",
                                           "sep13=",
                                           "annuler=Rien à annuler",
                                           "retablir=Rien à rétablir"};
    QTest::newRow("aide2") << "aide2"
                           << "Aide" << QStringList{"aide=Aide", "sep2=", "apropos=A propos"};
    QTest::newRow("mnuflottant")
        << "mnuflottant"
        << "Flottant"
        << QStringList{"ouvrir=Ouvrir",     "sep=",  "copie=Copier",         "supprime=Supprimer",
                       "déplacer=Déplacer", "sep1=", "propriétés=Propriétés"};
    QTest::newRow("mnuflot2") << "mnuflot2"
                              << "Flottant2"
                              << QStringList{"copierrepert=Copier", "suprep=Supprimer",
                                             "deplacerep=Déplacer",
                                             "sep4=", "Proprepert=Propriétés"};
}

void TestMainWindow::menusHoldTheirEntriesInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    QMenu *shown = m_fixture->window->menus().menu(menu);
    QVERIFY(shown);
    // Removes '&' mnemonic markers so the title is compared as the user reads it.
    QCOMPARE(shown->title().remove(QLatin1Char('&')), title);
    QStringList actual;
    // Builds "objectName=text" for each action. A separator contributes only "name=", as in
    // "sep6=".
    for (const QAction *entry : shown->actions())
        actual.append(entry->objectName() + QLatin1Char('=') +
                      (entry->isSeparator() ? QString() : entry->text().remove(QLatin1Char('&'))));
    QCOMPARE(actual, entries);
    // Menus whose names start with "mnu" are popups and must stay off the menu bar. All other
    // menus must appear on it.
    const bool popup = menu.startsWith(QLatin1String("mnu"));
    QCOMPARE(m_fixture->window->menuBar()->actions().contains(shown->menuAction()), !popup);
}

// Each non-separator entry must have exactly one mnemonic, and no two entries in the same menu may
// share its letter.
void TestMainWindow::menuEntriesHaveTheirOwnLetters()
{
    for (const QString name :
         {"fichier", "repertoire", "action", "aide2", "mnuflottant", "mnuflot2"}) {
        QString letters;
        for (const QAction *entry : m_fixture->window->menus().menu(name)->actions()) {
            if (entry->isSeparator())
                continue;
            const QString text = entry->text();
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            // Requires a '&' that is not the last character, a letter right after it, and no
            // further '&'. Text such as "A && B" fails, because the character after the first '&'
            // is not a letter.
            QVERIFY2(mark >= 0 && mark + 1 < text.size() && text.at(mark + 1).isLetter() &&
                         text.indexOf(QLatin1Char('&'), mark + 1) < 0,
                     qPrintable(name + QLatin1String(": ") + text));
            // Lower-cased, so "&Copier" and "&coller" would count as the same letter.
            const QChar letter = text.at(mark + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(name + QLatin1String(": ") + text));
            letters += letter;
        }
    }
}

void TestMainWindow::shortcutsShownInTheMenus_data()
{
    QTest::addColumn<QString>("entry");
    // Several shortcuts are joined with ", " in the order shortcuts() returns them.
    QTest::addColumn<QString>("keys"); // every key of the entry, the one the menu shows first
    QTest::newRow("aide") << "aide"
                          << "F1";
    QTest::newRow("quit") << "quit"
                          << "Ctrl+Q";
    QTest::newRow("supprimer") << "supprimer"
                               << "Del";
    QTest::newRow("supprime") << "supprime"
                              << "Del";
    // This entry has two shortcuts, and both must be present in this order.
    QTest::newRow("propriétés") << "propriétés"
                                << "Alt+Enter, Alt+Return";
    QTest::newRow("toutsel") << "toutsel"
                             << "Ctrl+A";
    QTest::newRow("relire") << "relire"
                            << "F5";
    QTest::newRow("aperçulot") << "aperçulot"
                               << "F7";
    QTest::newRow("renavance") << "renavance"
                               << "Ctrl+Shift+R";
}

void TestMainWindow::shortcutsShownInTheMenus()
{
    QFETCH(QString, entry);
    QFETCH(QString, keys);
    const QAction *action = m_fixture->window->menus().action(entry);
    QVERIFY(action);
    QStringList shown;
    // PortableText gives locale-independent names such as "Del" and "Ctrl+Q", so the expected
    // strings do not change with the system language.
    for (const QKeySequence &key : action->shortcuts())
        shown.append(key.toString(QKeySequence::PortableText));
    QCOMPARE(shown.join(QStringLiteral(", ")), keys);
    // Shortcuts must also be shown when the entry appears in a context menu, since some of these
    // entries belong to the popups.
    QVERIFY(action->isShortcutVisibleInContextMenu());
}

void TestMainWindow::toolbarHoldsTwentyFiveItems()
{
    MainToolbar *toolbar = m_fixture->window->ui().toolbar;
    // itemCount must be 25, while keys() names 18 buttons. Both counts are fixed by this test.
    QCOMPARE(toolbar->itemCount(), 25);
    const QStringList keys = {"fichier", "supprime", "copie",    "deplace", "voir",    "cache",
                              "vue",     "lot",      "copierep", "suprep",  "deplrep", "nom",
                              "ext",     "heur",     "attr",     "tout",    "aide",    "sortie"};
    // Compared as a list, so the order of the buttons on the toolbar matters.
    QCOMPARE(toolbar->keys(), keys);
    const QStringList tips = {"Ouvrir",
                              "Supprime le fichier",
                              "Copie le fichier",
                              "Deplace le fichier",
                              "Voir en plein écran un fichier image",
                              "Affiche caches / systèmes",
                              "Pré-Visualisation changement",
                              "Aperçu de tous les changements",
                              "Copie du répertoire",
                              "Supprime le répertoire",
                              "Deplace le répertoire",
                              "Change le nom",
                              "Change l'extension",
                              "Change l'heure et la date",
                              "Change les attributs",
                              "Change noms et extensions",
                              "Aide",
                              "Quitter"};
    // keys and tips are parallel lists: the tooltip at index i belongs to the button at index i.
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(toolbar->button(keys.at(i))->toolTip(), tips.at(i));
        QVERIFY2(!toolbar->button(keys.at(i))->icon().pixmap(16).isNull(), qPrintable(keys.at(i)));
    }
    // fileTypeFilter sits over the placeholder.
    m_fixture->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
    // At 96 DPI, 5760 twips give 384 pixels. The placeholder's width is 1300 twips, not the
    // filter's 1335.
    QCOMPARE(toolbar->placeholder()->x(), Twips::toPixels(5760, m_dpi));
    QCOMPARE(toolbar->placeholder()->width(), Twips::toPixels(1300, m_dpi));
    // The hidden-files button must be checkable so that it can show an on or off state.
    QVERIFY(toolbar->button(QStringLiteral("cache"))->isCheckable());
}

void TestMainWindow::everyCommandHasAProcedure()
{
    // Every menu entry name and toolbar key must map to a non-empty procedure name, so no command
    // is left without a handler.
    for (const QString &entry : m_fixture->window->menus().entryNames())
        QVERIFY2(!CommandTable::procedureForMenuEntry(entry).isEmpty(), qPrintable(entry));
    for (const QString &key : m_fixture->window->ui().toolbar->keys())
        QVERIFY2(!CommandTable::procedureForToolbarKey(key).isEmpty(), qPrintable(key));
    // The menu entry and the toolbar key for changing names and extensions must lead to the same
    // procedure.
    QCOMPARE(CommandTable::procedureForMenuEntry(QStringLiteral("cextnom")),
             QStringLiteral("changeNamesAndExtensions"));
    QCOMPARE(CommandTable::procedureForToolbarKey(QStringLiteral("tout")),
             QStringLiteral("changeNamesAndExtensions"));
    QCOMPARE(CommandTable::procedureForButton(QStringLiteral("renameButton")),
             QStringLiteral("renameSelected"));
    // These procedures must be registered with the window's command set, not only named in
    // CommandTable.
    for (const char *built : {"quit", "toggleHiddenFiles", "selectall", "deselect"})
        QVERIFY(m_fixture->window->commands().hasProcedure(QString::fromLatin1(built)));
}

void TestMainWindow::quitEndsFromMenuAndToolbar()
{
    // Triggering the action directly runs it without opening the menu. The fixture counts each
    // quit request.
    m_fixture->window->menus().action(QStringLiteral("quit"))->trigger();
    QCOMPARE(m_fixture->quitCalls, 1);
    QTest::mouseClick(m_fixture->window->ui().toolbar->button(QStringLiteral("sortie")),
                      Qt::LeftButton);
    // The count rises by exactly one per request, so a single click must not produce two quit
    // calls.
    QCOMPARE(m_fixture->quitCalls, 2);
}

void TestMainWindow::unknownToolbarKeyDoesNothing()
{
    MainWindow &window = *m_fixture->window;
    // Takes a snapshot of status panel 1 to show that neither call below changed it.
    const QString before = m_fixture->panel(1);
    window.commands().runToolbarKey(QStringLiteral("Cache")); // keys compare exactly
    window.commands().runToolbarKey(QStringLiteral("inconnu"));
    // "Cache" differs from the real key "cache" only in case. The hidden-files entry staying
    // unchecked shows that its command did not run.
    QVERIFY(!window.menus().action(QStringLiteral("caché"))->isChecked());
    QCOMPARE(m_fixture->panel(1), before);
    QCOMPARE(m_fixture->quitCalls, 0);
    // Unknown keys are ignored without showing the user any message.
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestMainWindow::startUpFillsListsAndClock()
{
    MainWindowControls &ui = m_fixture->window->ui();
    // 21 renaming modes, with the last one selected at start-up.
    QCOMPARE(ui.nameModeList->count(), 21);
    QCOMPARE(ui.nameModeList->currentText(), QStringLiteral("Remplace par Texte"));
    QCOMPARE(ui.nameModeList->itemText(0), QStringLiteral("1er lettre en Maj + Nom en Minuscule"));
    QCOMPARE(ui.nameModeList->itemText(20), QStringLiteral("Remplace par Texte"));
    QCOMPARE(ui.extensionModeList->count(), 7);
    QCOMPARE(ui.extensionModeList->currentText(), QStringLiteral("Remplace par autre Extension"));
    QCOMPARE(ui.fileTypeFilter->currentText(), QStringLiteral("*.*"));
    QCOMPARE(ui.fileTypeFilter->count(), 77);
    // All three date pickers start at the date supplied by the fixture's clock.
    for (QDateEdit *picker : {ui.creationTime.date, ui.accessTime.date, ui.writeTime.date})
        QCOMPARE(picker->date(), QDate(2026, 12, 13));
    // Each time group gets hour 9, minute 5 and second 7 from the fixture's clock, in the order of
    // the lists below.
    const QStringList expected = {"9", "5", "7", "9", "5", "7", "9", "5", "7"};
    QComboBox *lists[] = {ui.creationTime.hour, ui.creationTime.minute, ui.creationTime.second,
                          ui.accessTime.hour,   ui.accessTime.minute,   ui.accessTime.second,
                          ui.writeTime.hour,    ui.writeTime.minute,    ui.writeTime.second};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(lists[i]->currentText(), expected.at(i));
        // Every third list, starting at index 0, is an hour list with 24 entries from 0 to 23. The
        // others hold minutes or seconds with 60 entries ending at 59.
        QCOMPARE(lists[i]->count(), i % 3 == 0 ? 24 : 60);
        QCOMPARE(lists[i]->itemText(lists[i]->count() - 1), i % 3 == 0 ? "23" : "59");
    }
    QVERIFY(ui.previewEnabled->isChecked());
    QVERIFY(!ui.clockButton->isEnabled());
    // The clock ticks every 1000 ms.
    QCOMPARE(ui.clockTick->interval(), 1000);
    QCOMPARE(m_fixture->window->state().detailsOnClick, 1);
    QCOMPARE(m_fixture->window->state().modeNeedsNoText, 0);
}

void TestMainWindow::startFolderFromCommandLine()
{
    // Uses its own fixture, because the volumes and the current folder must be scripted before the
    // window is constructed.
    MainWindowFixture fixture;
    TempFolder root;
    QVERIFY(root.makeFolder("photos"));
    QVERIFY(root.makeFile("photos/a.jpg", 7));
    // The unlabeled root volume and the labeled temporary one let the test check how the drive
    // list combines a path with its label.
    fixture.fileSystem.scriptedVolumes = {{"/", QString(), true}, {root.path(), "DONNEES", true}};
    fixture.fileSystem.scriptedCurrentFolder = root.path();
    MainWindow window(fixture.fileSystem, fixture.clock, fixture.dialogs, fixture.registry);
    window.openStartFolder(root.filePath("photos"));
    // The drive entry reads as the volume path followed by its label in square brackets.
    QCOMPARE(window.ui().driveList->currentText(), QString::fromUtf8(root.path()) + " [DONNEES]");
    QCOMPARE(window.ui().folderTree->folder(), root.filePath("photos"));
    QCOMPARE(window.ui().fileList->folder(), root.filePath("photos"));
    // Only a.jpg is inside photos, so the status bar counts one file.
    QCOMPARE(window.ui().statusBar->panelText(1), QStringLiteral("1 fichier(s)"));
    QVERIFY(fixture.dialogs.messages.isEmpty());

    // A name that is no folder is refused; the window stays where it was.
    window.openStartFolder(root.filePath("photos/a.jpg"));
    // Exactly one message is shown, and its text states that the name is not a folder.
    QCOMPARE(fixture.dialogs.messages.size(), 1);
    QVERIFY(
        fixture.dialogs.messages.at(0).text.contains(QStringLiteral("n'est pas un répertoire")));
    QCOMPARE(window.ui().folderTree->folder(), root.filePath("photos"));
    QCOMPARE(window.ui().fileList->folder(), root.filePath("photos"));
}

void TestMainWindow::startUpOpensTheWorkingDriveRoot()
{
    // The working folder lies on a scripted drive whose root is the temporary folder's parent.
    MainWindowFixture fixture;
    TempFolder root;
    QVERIFY(root.makeFolder("travail"));
    QVERIFY(root.makeFile("a.txt", 10));
    QVERIFY(root.makeFile("b.txt", 5));
    fixture.fileSystem.scriptedVolumes = {{"/", QString(), true}, {root.path(), "DONNEES", true}};
    fixture.fileSystem.scriptedCurrentFolder = root.filePath("travail");
    MainWindow window(fixture.fileSystem, fixture.clock, fixture.dialogs, fixture.registry);
    QCOMPARE(window.ui().driveList->currentText(), QString::fromUtf8(root.path()) + " [DONNEES]");
    // The folder tree shows the drive root, not the travail working folder.
    QCOMPARE(window.ui().folderTree->folder(), root.path());
    QCOMPARE(window.ui().statusBar->panelText(1), QStringLiteral("2 fichier(s)"));
    // The two files in the root add up to 10 + 5 = 15 bytes.
    QCOMPARE(window.ui().statusBar->panelText(2), QStringLiteral("Taille : 15 Octet(s)"));
    QCOMPARE(window.state().visitIndex, 2);
}

void TestMainWindow::rightClickShowsPopupWithoutChangingSelection()
{
    MainWindow &window = *m_fixture->window;
    // Two files give the list a second row to right-click, away from the selected first row.
    QVERIFY(m_fixture->temp.makeFile("a.txt"));
    QVERIFY(m_fixture->temp.makeFile("b.txt"));
    m_fixture->open(m_fixture->temp.path());
    window.show();
    // The list needs real row geometry from a shown window before visualRect can give a point to
    // click.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FileList *list = window.ui().fileList;
    list->selectRow(0);
    const QPoint onSecond = list->visualRect(list->model()->index(1, 0)).center();
    // Right-clicks the middle of row 1 while only row 0 is selected.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onSecond);
    QMenu *popup = window.menus().menu(QStringLiteral("mnuflottant"));
    // QTRY_VERIFY keeps processing events until the popup becomes visible or the timeout passes.
    QTRY_VERIFY(popup->isVisible());
    // Hidden again so that the open popup does not hold the later clicks.
    popup->hide();
    // The right-click must leave the selection and the current row on row 0.
    QCOMPARE(list->selectedRowsInOrder(), QList<int>{0});
    QCOMPARE(list->currentRow(), 0);
    const QByteArray open = window.ui().folderTree->folder();
    // Right-clicks near the top-left of the folder tree's viewport, which must open the folder
    // popup without changing the open folder.
    QTest::mouseClick(window.ui().folderTree->viewport(), Qt::RightButton, {}, QPoint(10, 5));
    QTRY_VERIFY(window.menus().menu(QStringLiteral("mnuflot2"))->isVisible());
    window.menus().menu(QStringLiteral("mnuflot2"))->hide();
    QCOMPARE(window.ui().folderTree->folder(), open);
}

// Creates the application object that widget tests need and runs every private slot as a test
// function.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
