// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/namechange.h"
#include "core/rename/runningnumber.h"
#include "features/rename/renaming.h"
#include "renametestwindow.h"

#include <QCheckBox>
#include <QHash>
#include <QTest>

#include <sys/stat.h>

namespace {

using Names = QList<QByteArray>;

// Mode texts exactly as the lists offer them, since the window chooses modes by their text.
const QString ReplaceByText = QStringLiteral("Remplace par Texte");
const QString ReplaceByExtension = QStringLiteral("Remplace par autre Extension");
const QString NameUpper = QStringLiteral("Nom actuel en Majuscule");
const QString ExtensionLower = QStringLiteral("Extension actuelle en Minuscule");

// Each file gets content derived from its name, so the check can find where it went by content
// alone.
QByteArray contentFor(const QByteArray &name)
{
    return "content of " + name;
}

// The name each selected file would take, in list order, as the run computes it.
QHash<QByteArray, QByteArray> expectedNames(RenameTestWindow &w, const QString &procedure)
{
    // The change kind follows the procedure: renameSelected changes names, changeExtensions
    // extensions, any other both.
    ChangeSettings settings;
    settings.kind = procedure == QLatin1String("renameSelected")     ? ChangeKind::Name
                    : procedure == QLatin1String("changeExtensions") ? ChangeKind::Extension
                                                                     : ChangeKind::Both;
    settings.nameMode = nameModeFromText(w.ui().nameModeList->currentText());
    settings.extensionMode = extensionModeFromText(w.ui().extensionModeList->currentText());
    settings.newNameText = w.ui().newNameText->text();
    settings.newExtensionText = w.ui().newExtensionText->text();
    QHash<QByteArray, QByteArray> expected;
    // Selection order decides the numbers: the i-th selected file gets the first number advanced i
    // times, and a lone selected file gets no number at all.
    const QList<int> rows = w.ui().fileList->selectedRowsInOrder();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString number = RunningNumber::advanced(w.ui().firstNumberText->text(), i);
        const NameInputs inputs{
            settings.newNameText, rows.size() == 1 ? QString() : number, w.clock.now(), {}};
        const QByteArray name = w.ui().fileList->entry(rows.at(i)).name;
        // Keys are the original names, so the check can accept either the old name or this new one
        // for each file.
        expected.insert(name, computeNewName(settings, name, inputs).fileName);
    }
    return expected;
}

} // namespace

// Whatever the batch, after a run every file that was there is still there with its content,
// under its old name or its new one: nothing lost, replaced or moved elsewhere.
class TestRenameSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noFileLostOrReplaced_data();
    void noFileLostOrReplaced();
};

void TestRenameSafety::noFileLostOrReplaced_data()
{
    QTest::addColumn<Names>("files");
    QTest::addColumn<Names>("selected");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("nameMode");
    QTest::addColumn<QString>("extensionMode"); // chosen last: it sets modeNeedsNoText
    QTest::addColumn<QString>("newNameText");
    QTest::addColumn<QString>("newExtensionText");
    QTest::addColumn<QString>("firstNumberText"); // null: as the selection left it
    const auto row = [](const char *tag, const Names &files, const Names &selected,
                        const char *procedure, const QString &nameMode,
                        const QString &extensionMode, const char *newNameText,
                        const char *newExtensionText, const QString &firstNumberText) {
        QTest::newRow(tag) << files << selected << QString::fromLatin1(procedure) << nameMode
                           << extensionMode << QString::fromUtf8(newNameText)
                           << QString::fromUtf8(newExtensionText) << firstNumberText;
    };
    // A null text leaves the number field as the selection set it, while QStringLiteral("")
    // empties it and so removes the numbers that keep targets apart.
    const QString none;
    // Both files compute the same target; one of them has to stay under its old name rather than
    // replace the other.
    row("same target twice, no number", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, "renameSelected",
        ReplaceByText, ReplaceByExtension, "X", "", QStringLiteral(""));
    row("same target twice, one extension", {"a.doc", "a.txt", "b.txt"}, {"a.doc", "a.txt"},
        "changeExtensions", NameUpper, ReplaceByExtension, "X", "bak", none);
    // Starting at 2, the first file's target is the second file's name, still in use when the
    // first file's turn comes.
    row("onto a later selected file", {"1.txt", "2.txt", "3.txt"}, {"1.txt", "2.txt", "3.txt"},
        "renameSelected", ReplaceByText, ExtensionLower, "", "", QStringLiteral("2"));
    // Starting at 0, each target is the name that the previous file has just left.
    row("onto earlier names, freed in turn", {"1.txt", "2.txt", "3.txt"},
        {"1.txt", "2.txt", "3.txt"}, "renameSelected", ReplaceByText, ExtensionLower, "", "",
        QStringLiteral("0"));
    row("swap of case", {"Abc.txt", "aBC.txt"}, {"Abc.txt", "aBC.txt"}, "renameSelected",
        QStringLiteral("1er lettre en Min + Nom en Majuscule"), ExtensionLower, "", "", none);
    row("case only onto another file", {"ABC.txt", "abc.txt"}, {"ABC.txt", "abc.txt"},
        "renameSelected", NameUpper, ExtensionLower, "", "", none);
    row("extension case onto another file", {"a.TXT", "a.txt"}, {"a.TXT", "a.txt"},
        "changeExtensions", NameUpper, ExtensionLower, "", "", none);
    row("spaces and accents", {"mon fichier.txt", "Mon Fichier.txt", "été.txt", "ÉTÉ.txt"},
        {"mon fichier.txt", "Mon Fichier.txt", "été.txt", "ÉTÉ.txt"}, "renameSelected", NameUpper,
        ExtensionLower, "", "", none);
    row("bytes that are not UTF-8", {"caf\xe9.txt", "CAF\xe9.txt", "\xff.txt"},
        {"caf\xe9.txt", "CAF\xe9.txt", "\xff.txt"}, "changeNamesAndExtensions", NameUpper,
        QStringLiteral("Extension actuelle en Majuscule"), "", "", none);
    // The target X1.txt belongs to a file outside the selection, which must stay as it is.
    row("onto an unselected file", {"X1.txt", "a.txt", "b.txt"}, {"a.txt", "b.txt"},
        "renameSelected", ReplaceByText, ReplaceByExtension, "X", "", none);
    row("combined onto each other", {"a.txt", "b.txt"}, {"a.txt", "b.txt"},
        "changeNamesAndExtensions", ReplaceByText, ExtensionLower, "a", "", QStringLiteral(""));
    // Typed text with a slash or a parent reference must not move any file into another folder.
    row("typed path", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, "renameSelected", ReplaceByText,
        ReplaceByExtension, "sub/x", "", QStringLiteral(""));
    row("typed parent", {"a.txt"}, {"a.txt"}, "changeNamesAndExtensions", ReplaceByText,
        ReplaceByExtension, "../a", "txt", none);
}

void TestRenameSafety::noFileLostOrReplaced()
{
    QFETCH(Names, files);
    QFETCH(Names, selected);
    QFETCH(QString, procedure);
    QFETCH(QString, nameMode);
    QFETCH(QString, extensionMode);
    QFETCH(QString, newNameText);
    QFETCH(QString, newExtensionText);
    QFETCH(QString, firstNumberText);
    RenameTestWindow w;
    w.ui().previewEnabled->setChecked(false);
    // sub is where a typed "sub/x" would lead; its state is checked at the end.
    QVERIFY(w.files.makeFolder("sub"));
    for (const QByteArray &name : files)
        QVERIFY(w.files.makeFileWithContent(name, contentFor(name)));
    w.openFiles();
    w.chooseNameMode(nameMode);
    w.chooseExtensionMode(extensionMode);
    QVERIFY(w.select(selected));
    w.ui().newNameText->setText(newNameText);
    w.ui().newExtensionText->setText(newExtensionText);
    if (!firstNumberText.isNull())
        w.ui().firstNumberText->setText(firstNumberText);
    // Expected names are computed before the run, while the list still holds the original names
    // and the selection.
    const QHash<QByteArray, QByteArray> expected = expectedNames(w, procedure);
    w.window->commands().run(procedure);

    // The first message the run shows must be the confirmation.
    QCOMPARE(w.dialogs.messages.first().title, QStringLiteral("Confirmation "));
    const Names after = w.namesOnDisk();
    // An equal count means no entry was lost or added.
    QCOMPARE(after.size(), files.size());
    // Each original content must be found under exactly one name; an unselected file must keep its
    // name, a selected one its old name or the one expectedNames computed.
    for (const QByteArray &name : files) {
        qsizetype found = 0;
        QByteArray where;
        for (const QByteArray &now : after) {
            if (w.contentOf(now) == contentFor(name)) {
                ++found;
                where = now;
            }
        }
        QVERIFY2(found == 1, name.constData());
        if (!selected.contains(name))
            QCOMPARE(where, name);
        else
            QVERIFY2(where == name || where == expected.value(name), where.constData());
    }
    struct stat st;
    // sub must still have a link count of 2 and hold no x.txt, so nothing was moved into it.
    QVERIFY(::stat(w.files.filePath("sub").constData(), &st) == 0 && st.st_nlink == 2);
    QVERIFY(::access(w.files.filePath("sub/x.txt").constData(), F_OK) != 0);
}

QTEST_MAIN(TestRenameSafety)
#include "test_rename_safety.moc"
