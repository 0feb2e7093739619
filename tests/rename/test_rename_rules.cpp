// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/modelists.h"
#include "core/rename/datetimepieces.h"
#include "core/rename/filenametext.h"
#include "core/rename/namechange.h"
#include "core/rename/renamefailures.h"
#include "core/rename/runningnumber.h"

#include <QTest>

namespace {

// Fixed clock for the name-mode rows: systemDate gives "(532001)" and systemTime "(907)", each
// field written without leading zeros.
const QDateTime Clock(QDate(2001, 3, 5), QTime(9, 0, 7));
// File time text in the shape fileDateTimeText produces; the file modes read "[050301]" and
// "[140530]" from it.
const QString FileText = QStringLiteral("05/03/01 14:05:30");

// The name and extension mode tables: a list text, the text it transforms, the result.
void addModeColumns()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
}

// Shared by the name and extension tables; the mode text is read as UTF-8 because several modes
// contain accented letters.
void addModeRow(const char *tag, const char *mode, const QString &text, const QString &expected)
{
    QTest::newRow(tag) << QString::fromUtf8(mode) << text << expected;
}

} // namespace

class TestRenameRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNameText_data();
    void fileNameText();
    void systemPieces_data();
    void systemPieces();
    void filePieces_data();
    void filePieces();
    void runningNumber_data();
    void runningNumber();
    void everyListedModeIsKnown();
    void nameModes_data();
    void nameModes();
    void extensionModes_data();
    void extensionModes();
    void newFileName_data();
    void newFileName();
    void plainFileName_data();
    void plainFileName();
    void previewAlwaysHasDot();
    void failuresMessage_data();
    void failuresMessage();
};

// Each row pairs raw name bytes with the text shown to the user.
void TestRenameRules::fileNameText_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("display");
    QTest::newRow("ascii") << QByteArray("a.txt") << "a.txt";
    QTest::newRow("accents") << QByteArray("\xc3\xa9t\xc3\xa9.txt") << "été.txt";
    // From here on each row holds bytes that are not valid UTF-8, as its tag says; display
    // replaces each bad sequence with U+FFFD characters, as many as the expected text shows.
    QTest::newRow("latin-1 byte") << QByteArray("caf\xe9.txt") << "caf\uFFFD.txt";
    QTest::newRow("cut sequence at end") << QByteArray("a\xc3") << "a\uFFFD";
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << "a\uFFFD\uFFFD";
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80x") << "\uFFFD\uFFFD\uFFFDx";
    QTest::newRow("astral") << QByteArray("\xf0\x9f\x93\xb7.jpg") << "📷.jpg";
}

void TestRenameRules::fileNameText()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, display);
    // toText has to keep every byte, valid or not, because toName must give back the exact name on
    // disk; only forDisplay may lose information.
    const QString text = FileNameText::toText(name);
    QCOMPARE(FileNameText::toName(text), name);
    QCOMPARE(FileNameText::forDisplay(text), display);
}

// The system pieces write day, month, year, hours, minutes and seconds without leading zeros
// inside parentheses: 5 March 2001 at 14:05:30 gives "(532001)" and "(14530)".
void TestRenameRules::systemPieces_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("5 March 2001") << QDateTime(QDate(2001, 3, 5), QTime(14, 5, 30)) << "(532001)"
                                  << "(14530)";
    QTest::newRow("25 December") << QDateTime(QDate(2001, 12, 25), QTime(9, 0, 7)) << "(25122001)"
                                 << "(907)";
    // Midnight still gives one digit per field, "(000)".
    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)) << "(112026)"
                              << "(000)";
}

void TestRenameRules::systemPieces()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QCOMPARE(DateTimePieces::systemDate(now.date()), date);
    QCOMPARE(DateTimePieces::systemTime(now.time()), time);
}

// The file pieces start from the last-write text, dd/MM/yy followed by hh:mm:ss, and put its
// digits inside square brackets.
void TestRenameRules::filePieces_data()
{
    QTest::addColumn<QDateTime>("lastWrite");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("afternoon") << QDateTime(QDate(2001, 3, 5), QTime(14, 5, 30))
                               << "05/03/01 14:05:30"
                               << "[050301]"
                               << "[140530]";
    // At exactly midnight the text holds the date alone, so fileTime yields empty brackets.
    QTest::newRow("midnight: date alone")
        << QDateTime(QDate(2001, 3, 5), QTime(0, 0, 0)) << "05/03/01"
        << "[050301]"
        << "[]";
    // One second later the time is written out, zeros kept: "[000001]".
    QTest::newRow("one second past midnight")
        << QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1)) << "31/12/99 00:00:01"
        << "[311299]"
        << "[000001]";
}

void TestRenameRules::filePieces()
{
    QFETCH(QDateTime, lastWrite);
    QFETCH(QString, text);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QCOMPARE(DateTimePieces::fileDateTimeText(lastWrite), text);
    QCOMPARE(DateTimePieces::fileDate(text), date);
    QCOMPARE(DateTimePieces::fileTime(text), time);
    // The combined piece is the date piece followed by the time piece.
    QCOMPARE(DateTimePieces::fileDateAndTime(text), date + time);
}

void TestRenameRules::runningNumber_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("sequence"); // the texts of four files in a row
    QTest::addColumn<int>("increases");        // how many increments succeed, the first ones
    QTest::newRow("one") << "1" << QStringList{"1", "2", "3", "4"} << 4;
    // The first increment drops the leading zeros: "007" becomes "8".
    QTest::newRow("leading zeros") << "007" << QStringList{"007", "8", "9", "10"} << 4;
    // Spaces and a sign are accepted in the start text and vanish once the number is stepped.
    QTest::newRow("spaces and sign") << " -2 " << QStringList{" -2 ", "-1", "0", "1"} << 4;
    // Crossing from eighteen to nineteen digits keeps counting.
    QTest::newRow("eighteen digits and on")
        << "999999999999999998"
        << QStringList{"999999999999999998", "999999999999999999", "1000000000000000000",
                       "1000000000000000001"}
        << 4;
    // Text that is not a whole number never changes, and increment reports false each time.
    QTest::newRow("empty") << "" << QStringList{"", "", "", ""} << 0;
    QTest::newRow("letters") << "a1" << QStringList{"a1", "a1", "a1", "a1"} << 0;
    // The largest 64-bit signed value cannot be stepped, so it stays as it is.
    QTest::newRow("too large") << "9223372036854775807"
                               << QStringList{"9223372036854775807", "9223372036854775807",
                                              "9223372036854775807", "9223372036854775807"}
                               << 0;
    // Advancing past the largest stops where the increments stop.
    QTest::newRow("reaching the largest")
        << " 9223372036854775805"
        << QStringList{" 9223372036854775805", "9223372036854775806", "9223372036854775807",
                       "9223372036854775807"}
        << 2;
}

void TestRenameRules::runningNumber()
{
    QFETCH(QString, start);
    QFETCH(QStringList, sequence);
    QFETCH(int, increases);
    QString number = start;
    // Each turn checks the value reached by stepping, that advanced computes the same i-th value
    // directly from the start, and that increment succeeds only for the first increases turns; the
    // value left by the last increment is never compared.
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        QCOMPARE(number, sequence.at(i));
        QCOMPARE(RunningNumber::advanced(start, i), sequence.at(i));
        QCOMPARE(RunningNumber::increment(number), i < increases);
    }
}

// Every text offered in the mode lists must parse to a mode.
void TestRenameRules::everyListedModeIsKnown()
{
    for (const QString &mode : ModeLists::nameModes())
        QVERIFY2(nameModeFromText(mode).has_value(), qPrintable(mode));
    for (const QString &mode : ModeLists::extensionModes())
        QVERIFY2(extensionModeFromText(mode).has_value(), qPrintable(mode));
    // Parsing is exact: the same words written with other capitals are not a mode.
    QCOMPARE(nameModeFromText(QStringLiteral("remplace par texte")), std::nullopt);
}

// Inputs are typed text "Photo", number "3", the fixed clock and file text; replacing modes append
// the number, so "Remplace par Date Système" gives "(532001)3", while prefix and suffix modes keep
// the current name and add no number.
void TestRenameRules::nameModes_data()
{
    addModeColumns();
    const auto row = addModeRow;
    row("first up rest low", "1er lettre en Maj + Nom en Minuscule", "rAPPORT", "Rapport");
    row("first low rest up", "1er lettre en Min + Nom en Majuscule", "Rapport", "rAPPORT");
    row("upper", "Nom actuel en Majuscule", "archive", "ARCHIVE");
    row("lower", "Nom actuel en Minuscule", "Photo", "photo");
    row("first lower", "Première lettre en Minuscule", "ABC", "aBC");
    row("first upper", "Première lettre en Majuscule", "abc", "Abc");
    row("accents change case", "Nom actuel en Majuscule", "été", "ÉTÉ");
    // As its tag says, a letter followed by a combining accent counts as one first character, so
    // the accent stays with the capital.
    row("combining accent is one first character", "Première lettre en Majuscule",
        QString::fromUtf8("e\xcc\x81t\xc3\xa9"), QString::fromUtf8("E\xcc\x81t\xc3\xa9"));
    // An empty base stays empty rather than failing.
    row("empty base", "1er lettre en Maj + Nom en Minuscule", "", "");
    row("text and number", "Remplace par Texte", "a", "Photo3");
    row("system date first", "Date Système + le nom actuel", "a", "(532001)a");
    row("name then system date", "Nom actuel + Date Système", "a", "a(532001)");
    row("system time first", "Heure Système + le nom actuel", "a", "(907)a");
    row("name then system time", "Nom actuel + Heure Système", "a", "a(907)");
    row("system date", "Remplace par Date Système", "a", "(532001)3");
    row("system time", "Remplace par Heure Système", "a", "(907)3");
    row("system date and time", "Remplace par Date et Heure Système", "a", "(532001)(907)3");
    row("file date first", "Date Fichier + le nom actuel", "a", "[050301]a");
    row("name then file date", "Nom actuel + Date Fichier", "a", "a[050301]");
    row("file time first", "Heure Fichier + le nom actuel", "a", "[140530]a");
    row("name then file time", "Nom actuel + Heure Fichier", "a", "a[140530]");
    row("file date", "Remplace par Date Fichier", "a", "[050301]3");
    row("file time", "Remplace par Heure Fichier", "a", "[140530]3");
    row("file date and time", "Remplace par Date et Heure Fichier", "a", "[050301][140530]3");
}

void TestRenameRules::nameModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<NameMode> parsed = nameModeFromText(mode);
    QVERIFY(parsed);
    const NameInputs inputs{QStringLiteral("Photo"), QStringLiteral("3"), Clock, FileText};
    QCOMPARE(transformName(*parsed, text, inputs), expected);
    // Whether a mode needs the clock or the file time follows its text: the modes naming "Système"
    // read the clock and those naming "Fichier" read the file time.
    QCOMPARE(nameModeReadsClock(*parsed), mode.contains(QStringLiteral("Système")));
    QCOMPARE(nameModeReadsFileTime(*parsed), mode.contains(QStringLiteral("Fichier")));
}

void TestRenameRules::extensionModes_data()
{
    addModeColumns();
    const auto row = addModeRow;
    // "tar.gz" is passed as the typed extension to every row, but only the replacing mode uses it,
    // whole, inner dot included.
    row("first up rest low", "1er lettre en Maj + Ext en Minuscule", "TXT", "Txt");
    row("first low rest up", "1er lettre en Min + Ext en Majuscule", "Txt", "tXT");
    row("upper", "Extension actuelle en Majuscule", "jpe", "JPE");
    row("lower", "Extension actuelle en Minuscule", "JPÉ", "jpé");
    row("first lower", "Première lettre en Minuscule", "TXT", "tXT");
    row("first upper", "Première lettre en Majuscule", "txt", "Txt");
    // Case modes on an empty extension give an empty one.
    row("case of nothing", "Extension actuelle en Majuscule", "", "");
    row("typed, taken whole", "Remplace par autre Extension", "txt", "tar.gz");
}

void TestRenameRules::extensionModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<ExtensionMode> parsed = extensionModeFromText(mode);
    QVERIFY(parsed);
    QCOMPARE(transformExtension(*parsed, text, QStringLiteral("tar.gz")), expected);
}

// Each row gives the change kind, both mode texts, the typed extension and the listed name, then
// the file name computeNewName must return.
void TestRenameRules::newFileName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("nameMode");
    QTest::addColumn<QString>("extensionMode");
    QTest::addColumn<QString>("newExtensionText");
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char *tag, ChangeKind kind, const char *name, const char *ext,
                        const char *newExtensionText, const QByteArray &listed,
                        const QByteArray &expected) {
        QTest::newRow(tag) << int(kind) << QString::fromUtf8(name) << QString::fromUtf8(ext)
                           << QString::fromUtf8(newExtensionText) << listed << expected;
    };
    const ChangeKind N = ChangeKind::Name, E = ChangeKind::Extension, B = ChangeKind::Both;
    const char *lower = "Nom actuel en Minuscule", *upper = "Nom actuel en Majuscule";
    const char *typedExt = "Remplace par autre Extension";
    const char *extLower = "Extension actuelle en Minuscule";
    const char *extUpper = "Extension actuelle en Majuscule";
    // The extension starts after the first dot and keeps at most three characters, so "Photo.JPEG"
    // keeps "JPE"; with kind Name the extension mode is not applied.
    row("extension keeps case, loses 4th", N, lower, typedExt, "", "Photo.JPEG", "photo.JPE");
    // From "archive.tar.gz" the base is "archive" and the extension "tar.gz" cut to "tar".
    row("only the first dot counts", N, upper, typedExt, "", "archive.tar.gz", "ARCHIVE.tar");
    row("no dot, no extension", N, lower, typedExt, "", "README", "readme");
    // A leading dot starts the extension, so ".profile" has an empty base and the extension "pro".
    row("leading dot", N, upper, typedExt, "", ".profile", ".pro");
    // Bytes that are not valid UTF-8 pass through unchanged while the valid letters around them
    // change case.
    row("not utf-8 kept", N, upper, typedExt, "", "caf\xe9.txt", "CAF\xe9.txt");
    row("not utf-8 first character", N, "1er lettre en Maj + Nom en Minuscule", typedExt, "",
        "\xe9T\xe9.TXT", "\xe9t\xe9.TXT");
    // With kind Extension the name mode is ignored and the base is kept as listed.
    row("typed extension", E, upper, typedExt, "jpg", "a.txt", "a.jpg");
    // A typed extension adds a dot to a name that had none, and an empty one drops the dot.
    row("typed extension on no dot", E, upper, typedExt, "jpg", "README", "README.jpg");
    row("empty typed extension", E, upper, typedExt, "", "a.txt", "a");
    row("several dots typed", E, upper, typedExt, "tar.gz", "a.txt", "a.tar.gz");
    row("extension upper", E, upper, extUpper, "", "photo.jpeg", "photo.JPE");
    row("extension upper, base kept", E, upper, extUpper, "", "archive.tar.gz", "archive.TAR");
    // Case modes on a name without a dot leave it as it is.
    row("case mode on no dot", E, upper, extUpper, "", "README", "README");
    row("both", B, upper, typedExt, "png", "photo.jpeg", "PHOTO.png");
    row("both, case modes", B, "1er lettre en Maj + Nom en Minuscule", extLower, "", "REPORT.DOC",
        "Report.doc");
    row("both, no dot", B, lower, extLower, "", "README", "readme");
    row("both, no dot, typed", B, lower, typedExt, "txt", "README", "readme.txt");
    // The three-character limit counts characters, so a combining accent stays with the third
    // letter and each multibyte letter counts once.
    row("accent joins the third character", N, upper, typedExt, "",
        "x.abc\xcc\x81"
        "d",
        "X.abc\xcc\x81");
    row("three characters, not three bytes", N, upper, typedExt, "", "x.\xc3\xa9t\xc3\xa9s",
        "X.\xc3\xa9t\xc3\xa9");
}

void TestRenameRules::newFileName()
{
    QFETCH(int, kind);
    QFETCH(QString, nameMode);
    QFETCH(QString, extensionMode);
    QFETCH(QString, newExtensionText);
    QFETCH(QByteArray, listed);
    QFETCH(QByteArray, expected);
    ChangeSettings settings;
    settings.kind = ChangeKind(kind);
    settings.nameMode = nameModeFromText(nameMode);
    settings.extensionMode = extensionModeFromText(extensionMode);
    settings.newExtensionText = newExtensionText;
    // Empty NameInputs are enough because none of these modes uses the typed text, the number, the
    // clock or the file time.
    QCOMPARE(computeNewName(settings, listed, NameInputs{}).fileName, expected);
}

// A plain name is a single folder entry: empty, ".", "..", any slash or a NUL byte is refused,
// while other names made only of dots are accepted.
void TestRenameRules::plainFileName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << QByteArray("a.txt") << true;
    QTest::newRow("leading dot") << QByteArray(".pro") << true;
    QTest::newRow("three dots") << QByteArray("...") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("dot") << QByteArray(".") << false;
    QTest::newRow("dot dot") << QByteArray("..") << false;
    QTest::newRow("slash") << QByteArray("../a.txt") << false;
    // The explicit length keeps the bytes after the NUL, which a C string would cut off.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << false;
}

void TestRenameRules::plainFileName()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainFileName(name), plain);
}

void TestRenameRules::previewAlwaysHasDot()
{
    // The preview joins base, dot and extension even when the extension is empty, and shows bytes
    // that are not valid UTF-8 as U+FFFD.
    QCOMPARE(previewText(NewName{QStringLiteral("README"), QString(), "README"}),
             QStringLiteral("README."));
    QCOMPARE(previewText(NewName{FileNameText::toText("caf\xe9"), QStringLiteral("txt"), {}}),
             QStringLiteral("caf\uFFFD.txt"));
}

// The message lists up to ten failures, one "name : reason" line each, then counts the rest: 25
// failures give ten lines and "… et 15 autre(s)"; one failure takes a singular heading and none
// gives an empty text.
void TestRenameRules::failuresMessage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    const QString denied = QStringLiteral("Permission refusée");
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines.append(QStringLiteral("f%1.txt : ").arg(i) + denied);
    const QString many = QStringLiteral("Ces fichiers n'ont pas été renommés :\n");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1
                         << QStringLiteral("Ce fichier n'a pas été renommé :\n") + lines.first();
    QTest::newRow("two") << 2 << many + lines.mid(0, 2).join(QLatin1Char('\n'));
    QTest::newRow("ten") << 10 << many + lines.join(QLatin1Char('\n'));
    QTest::newRow("eleven") << 11
                            << many + lines.join(QLatin1Char('\n')) +
                                   QStringLiteral("\n… et 1 autre(s)");
    QTest::newRow("twenty-five") << 25
                                 << many + lines.join(QLatin1Char('\n')) +
                                        QStringLiteral("\n… et 15 autre(s)");
}

void TestRenameRules::failuresMessage()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    QList<RenameFailure> failures;
    // Failures are named f1.txt upward, matching the lines built in the data.
    for (int i = 1; i <= count; ++i)
        failures.append({QStringLiteral("f%1.txt").arg(i), QStringLiteral("Permission refusée")});
    QCOMPARE(RenameFailures::message(failures), expected);
}

QTEST_APPLESS_MAIN(TestRenameRules)
#include "test_rename_rules.moc"
