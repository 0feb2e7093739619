#include "rename/namechange.h"
#include "rename/renaming.h"
#include "rename/runningnumber.h"
#include "renametestwindow.h"

#include <QCheckBox>
#include <QHash>
#include <QTest>

#include <sys/stat.h>

namespace {

using Names = QList<QByteArray>;

const QString ReplaceByText = QStringLiteral("Remplace par Texte");
const QString ReplaceByExtension = QStringLiteral("Remplace par autre Extension");
const QString NameUpper = QStringLiteral("Nom actuel en Majuscule");
const QString ExtensionLower = QStringLiteral("Extension actuelle en Minuscule");

QByteArray contentFor(const QByteArray &name)
{
    return "content of " + name;
}

// The name each selected file would take, in list order, as the run computes it.
QHash<QByteArray, QByteArray> expectedNames(RenameTestWindow &w, const QString &procedure)
{
    ChangeSettings settings;
    settings.kind = procedure == QLatin1String("names")  ? ChangeKind::Name
                    : procedure == QLatin1String("exte") ? ChangeKind::Extension
                                                         : ChangeKind::Both;
    settings.nameMode = nameModeFromText(w.ui().Combo11->currentText());
    settings.extensionMode = extensionModeFromText(w.ui().Combo12->currentText());
    settings.text1 = w.ui().Text1->text();
    settings.text2 = w.ui().Text2->text();
    QHash<QByteArray, QByteArray> expected;
    const QList<int> rows = w.ui().File1->selectedRowsInOrder();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString number = RunningNumber::advanced(w.ui().Text4->text(), i);
        const NameInputs inputs{
            settings.text1, rows.size() == 1 ? QString() : number, w.clock.now(), {}};
        const QByteArray name = w.ui().File1->entry(rows.at(i)).name;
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
    QTest::addColumn<QString>("extensionMode"); // chosen last: it sets sanstexte
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text4"); // null: as the selection left it
    const auto row = [](const char *tag, const Names &files, const Names &selected,
                        const char *procedure, const QString &nameMode,
                        const QString &extensionMode, const char *text1, const char *text2,
                        const QString &text4) {
        QTest::newRow(tag) << files << selected << QString::fromLatin1(procedure) << nameMode
                           << extensionMode << QString::fromUtf8(text1) << QString::fromUtf8(text2)
                           << text4;
    };
    const QString none;
    row("same target twice, no number", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, "names",
        ReplaceByText, ReplaceByExtension, "X", "", QStringLiteral(""));
    row("same target twice, one extension", {"a.doc", "a.txt", "b.txt"}, {"a.doc", "a.txt"}, "exte",
        NameUpper, ReplaceByExtension, "X", "bak", none);
    row("onto a later selected file", {"1.txt", "2.txt", "3.txt"}, {"1.txt", "2.txt", "3.txt"},
        "names", ReplaceByText, ExtensionLower, "", "", QStringLiteral("2"));
    row("onto earlier names, freed in turn", {"1.txt", "2.txt", "3.txt"},
        {"1.txt", "2.txt", "3.txt"}, "names", ReplaceByText, ExtensionLower, "", "",
        QStringLiteral("0"));
    row("swap of case", {"Abc.txt", "aBC.txt"}, {"Abc.txt", "aBC.txt"}, "names",
        QStringLiteral("1er lettre en Min + Nom en Majuscule"), ExtensionLower, "", "", none);
    row("case only onto another file", {"ABC.txt", "abc.txt"}, {"ABC.txt", "abc.txt"}, "names",
        NameUpper, ExtensionLower, "", "", none);
    row("extension case onto another file", {"a.TXT", "a.txt"}, {"a.TXT", "a.txt"}, "exte",
        NameUpper, ExtensionLower, "", "", none);
    row("spaces and accents", {"mon fichier.txt", "Mon Fichier.txt", "été.txt", "ÉTÉ.txt"},
        {"mon fichier.txt", "Mon Fichier.txt", "été.txt", "ÉTÉ.txt"}, "names", NameUpper,
        ExtensionLower, "", "", none);
    row("bytes that are not UTF-8", {"caf\xe9.txt", "CAF\xe9.txt", "\xff.txt"},
        {"caf\xe9.txt", "CAF\xe9.txt", "\xff.txt"}, "extnom", NameUpper,
        QStringLiteral("Extension actuelle en Majuscule"), "", "", none);
    row("onto an unselected file", {"X1.txt", "a.txt", "b.txt"}, {"a.txt", "b.txt"}, "names",
        ReplaceByText, ReplaceByExtension, "X", "", none);
    row("combined onto each other", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, "extnom", ReplaceByText,
        ExtensionLower, "a", "", QStringLiteral(""));
    row("typed path", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, "names", ReplaceByText,
        ReplaceByExtension, "sub/x", "", QStringLiteral(""));
    row("typed parent", {"a.txt"}, {"a.txt"}, "extnom", ReplaceByText, ReplaceByExtension, "../a",
        "txt", none);
}

void TestRenameSafety::noFileLostOrReplaced()
{
    QFETCH(Names, files);
    QFETCH(Names, selected);
    QFETCH(QString, procedure);
    QFETCH(QString, nameMode);
    QFETCH(QString, extensionMode);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, text4);
    RenameTestWindow w;
    w.ui().Check7->setChecked(false);
    QVERIFY(w.files.makeFolder("sub"));
    for (const QByteArray &name : files)
        QVERIFY(w.files.makeFileWithContent(name, contentFor(name)));
    w.openFiles();
    w.chooseNameMode(nameMode);
    w.chooseExtensionMode(extensionMode);
    QVERIFY(w.select(selected));
    w.ui().Text1->setText(text1);
    w.ui().Text2->setText(text2);
    if (!text4.isNull())
        w.ui().Text4->setText(text4);
    const QHash<QByteArray, QByteArray> expected = expectedNames(w, procedure);
    w.window->commands().run(procedure);

    QCOMPARE(w.dialogs.messages.first().title, QStringLiteral("Confirmation "));
    const Names after = w.namesOnDisk();
    QCOMPARE(after.size(), files.size());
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
    QVERIFY(::stat(w.files.filePath("sub").constData(), &st) == 0 && st.st_nlink == 2);
    QVERIFY(::access(w.files.filePath("sub/x.txt").constData(), F_OK) != 0);
}

QTEST_MAIN(TestRenameSafety)
#include "test_rename_safety.moc"
