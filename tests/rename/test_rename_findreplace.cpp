// SPDX-License-Identifier: GPL-3.0-or-later
// Find and replace, and the characters and length of new names: pure rules, as tables.
#include "core/rename/findreplace.h"
#include "core/rename/namesafety.h"

#include <QTest>

// Groups four table-driven tests, each a `_data` slot that fills rows and a slot of the same name
// that QTest runs once per row. The tests cover find and replace, cleaning text into a name, and
// cutting a name to a byte limit.
class TestRenameFindReplace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findReplace_data();
    void findReplace();
    void findReplaceErrors_data();
    void findReplaceErrors();
    void tagText_data();
    void tagText();
    void cutToBytes_data();
    void cutToBytes();
};

// An empty options string means a plain, case-insensitive search that replaces every occurrence.
// "r" switches to a regular expression, "c" makes the search case-sensitive, and "1" limits it to
// the first occurrence.
void TestRenameFindReplace::findReplace_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("options"); // r: expression, c: case, 1: first occurrence only
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain all") << "a"
                               << "o"
                               << ""
                               << "banana"
                               << "bonono";
    QTest::newRow("plain first") << "a"
                                 << "o"
                                 << "1"
                                 << "banana"
                                 << "bonana";
    QTest::newRow("plain ignores case") << "IMG"
                                        << "Photo"
                                        << ""
                                        << "img_1 IMG_2"
                                        << "Photo_1 Photo_2";
    QTest::newRow("plain respects case") << "IMG"
                                         << "Photo"
                                         << "c"
                                         << "img_1 IMG_2"
                                         << "img_1 Photo_2";
    // In plain mode "." in the find text and "\1" in the replacement are both copied literally, so
    // "a.b" becomes "a\1b" with no group substitution.
    QTest::newRow("plain takes dots and groups literally") << "."
                                                           << "\\1"
                                                           << ""
                                                           << "a.b"
                                                           << "a\\1b";
    // An empty find text leaves the text unchanged instead of inserting the replacement between
    // every character.
    QTest::newRow("plain empty finds nothing") << ""
                                               << "x"
                                               << ""
                                               << "abc"
                                               << "abc";
    QTest::newRow("plain to nothing") << "_"
                                      << ""
                                      << ""
                                      << "a_b_c"
                                      << "abc";
    QTest::newRow("groups swapped") << "(\\w+)-(\\w+)"
                                    << "\\2-\\1"
                                    << "r"
                                    << "nord-sud"
                                    << "sud-nord";
    QTest::newRow("group in every match") << "(\\d)"
                                          << "<\\1>"
                                          << "r"
                                          << "a1b22"
                                          << "a<1>b<2><2>";
    QTest::newRow("first match only") << "\\d+"
                                      << "#"
                                      << "r1"
                                      << "a1b22"
                                      << "a#b22";
    QTest::newRow("expression ignores case") << "img"
                                             << "P"
                                             << "r"
                                             << "IMG_img"
                                             << "P_P";
    QTest::newRow("expression respects case") << "img"
                                              << "P"
                                              << "rc"
                                              << "IMG_img"
                                              << "IMG_P";
    // "x*" matches an empty string at each of the four positions of "abc" (before a, before b,
    // before c and at the end), so each position gets one "-".
    QTest::newRow("empty matches") << "x*"
                                   << "-"
                                   << "r"
                                   << "abc"
                                   << "-a-b-c-";
    // Tracing "baaac": an empty match before b gives "-", then "aaa" gives "-", then the empty
    // match at position 4, right after "aaa", counts as its own match and gives another "-", and
    // the empty match at the end gives the last "-". The result is "-b--c-".
    QTest::newRow("empty match after a match") << "a*"
                                               << "-"
                                               << "r"
                                               << "baaac"
                                               << "-b--c-";
    // "^" matches zero characters at the start, so the replacement is prepended rather than
    // replacing anything.
    QTest::newRow("anchored") << "^"
                              << "2024 "
                              << "r"
                              << "photo"
                              << "2024 photo";
    // The C++ literal holds two backslashes, which the replacement syntax reads as one literal
    // backslash.
    QTest::newRow("escaped backslash") << "b"
                                       << "\\\\"
                                       << "r"
                                       << "abc"
                                       << "a\\c";
    QTest::newRow("no match") << "z+"
                              << "y"
                              << "r"
                              << "abc"
                              << "abc";
    // \w matches accented letters, so all of "été" is a single match replaced by one "M".
    QTest::newRow("unicode letters") << "\\w+"
                                     << "M"
                                     << "r"
                                     << "été"
                                     << "M";
    // 0xDCE9 is a low-surrogate code unit with no high surrogate before it. The expression engine
    // must accept the text and leave that unit untouched around the replaced letters.
    const QString bytes = QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral("_a");
    QTest::newRow("name bytes that are not UTF-8")
        << "a"
        << "o"
        << "r" << bytes << QStringLiteral("cof") + QChar(0xDCE9) + "_o";
    // \w+ does not match the 0xDCE9 unit, so it splits the text into two word runs, "caf" and "_a"
    // (underscore being a word character), and each becomes "X".
    QTest::newRow("name bytes are no word characters")
        << "\\w+"
        << "X"
        << "r" << bytes << QStringLiteral("X") + QChar(0xDCE9) + "X";
}

// The struct fields are, in order: find text, replacement, expression mode, case-sensitive and
// replace-all. The last one is the negation of the "1" option. The error is checked first, so a
// faulty row fails on its message rather than on the replaced text.
void TestRenameFindReplace::findReplace()
{
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, options);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const FindReplace replace(
        {find, with, options.contains(u'r'), options.contains(u'c'), !options.contains(u'1')});
    QCOMPARE(replace.error(), QString());
    QCOMPARE(replace.apply(text), expected);
}

// The number in the message is one more than errorPosition. "(ab" reports position 4 in the text
// but 3 as errorPosition, and "*a" reports 1 and 0. A fault that lies only in the replacement has
// errorPosition -1.
void TestRenameFindReplace::findReplaceErrors_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    // %1 is the position shown to the user and %2 the reason.
    const QString at = QStringLiteral("Expression régulière non valide à la position %1 : %2");
    QTest::newRow("open parenthesis") << "(ab"
                                      << "" << at.arg(4).arg("parenthèse fermante manquante") << 3;
    QTest::newRow("closing parenthesis")
        << "ab)"
        << "" << at.arg(3).arg("parenthèse fermante sans parenthèse ouvrante") << 2;
    QTest::newRow("open class") << "[ab"
                                << "" << at.arg(4).arg("crochet fermant « ] » manquant") << 3;
    QTest::newRow("nothing to repeat")
        << "*a"
        << "" << at.arg(1).arg("quantificateur sans rien à répéter") << 0;
    QTest::newRow("backslash at end")
        << "a\\"
        << "" << at.arg(3).arg("« \\ » à la fin de l'expression") << 2;
    QTest::newRow("reversed range") << "[z-a]"
                                    << "" << at.arg(4).arg("intervalle inversé dans « [] »") << 3;
    // The expression itself is valid. The fault is that the replacement refers to group 2 when the
    // expression has only one group, so no expression position applies.
    QTest::newRow("group that is not there")
        << "(a)"
        << "\\2"
        << "Le groupe \\2 n'existe pas dans l'expression" << -1;
}

// Every row is built as an expression that is case-insensitive and replaces all occurrences. An
// error must also leave the FindReplace inactive.
void TestRenameFindReplace::findReplaceErrors()
{
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, message);
    QFETCH(int, position);
    const FindReplace replace({find, with, true, false, true});
    QCOMPARE(replace.error(), message);
    QCOMPARE(replace.errorPosition(), position);
    QVERIFY(!replace.isActive());
    // The same text as plain text is no fault.
    QCOMPARE(FindReplace({find, with, false, false, true}).error(), QString());
}

// The flag selects the stricter set of forbidden characters, and the slot always passes "_" as the
// substitute character.
void TestRenameFindReplace::tagText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash") << "AC/DC" << false << "AC_DC";
    // The explicit length of 7 keeps the embedded NUL, which would otherwise end the C string.
    // NUL, tab and DEL each become "_".
    QTest::newRow("nul and controls") << QString::fromUtf8("a\0b\tc\x7f"
                                                           "d",
                                                           7)
                                      << false << "a_b_c_d";
    // Without the flag, characters such as ":", "*" and "?" are allowed and kept.
    QTest::newRow("windows characters kept on ext4") << "a:b*c?" << false << "a:b*c?";
    QTest::newRow("windows characters on vfat")
        << "a\\b:c*d?e\"f<g>h|i" << true << "a_b_c_d_e_f_g_h_i";
    // Spaces and dots are trimmed from both ends, while those inside the text stay, as the row "a.
    // b" shows.
    QTest::newRow("trimmed") << "  ..Titre. " << false << "Titre";
    // A text made only of dots and spaces trims to an empty string.
    QTest::newRow("only dots") << " . . " << false << "";
    QTest::newRow("inner dots and spaces stay") << "a. b" << false << "a. b";
    // An unpaired high surrogate becomes U+FFFD, not the "_" substitute, while a full pair passes
    // through unchanged.
    QTest::newRow("half a pair") << QString(QChar(0xD83D)) + "x" << false << "\uFFFDx";
    QTest::newRow("pair stays") << "📷" << false << "📷";
}

void TestRenameFindReplace::tagText()
{
    QFETCH(QString, text);
    QFETCH(bool, windows);
    QFETCH(QString, expected);
    QCOMPARE(NameSafety::tagText(text, windows, QStringLiteral("_")), expected);
}

// maxBytes counts UTF-8 bytes, and the cut never ends inside a character.
void TestRenameFindReplace::cutToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "abc" << 3 << "abc";
    QTest::newRow("ascii") << "abcdef" << 4 << "abcd";
    // "é" takes two bytes in UTF-8, so "aé" is 3 bytes and only "a" fits within 2.
    QTest::newRow("not inside é") << "aé" << 2 << "a";
    QTest::newRow("after é") << "aéb" << 3 << "aé";
    // The emoji is four UTF-8 bytes and two QChars, so "a📷" needs 5 bytes and a limit of 4 leaves
    // "a".
    QTest::newRow("not inside a pair") << "a📷" << 4 << "a";
    QTest::newRow("after a pair") << "a📷b" << 5 << "a📷";
    // The 0xDCE9 unit counts as a single byte, so "a" plus that unit fills the 2 bytes exactly and
    // "b" is dropped.
    QTest::newRow("escaped byte is one byte")
        << QString("a") + QChar(0xDCE9) + "b" << 2 << QString("a") + QChar(0xDCE9);
    QTest::newRow("nothing fits") << "é" << 1 << "";
}

// Besides matching the expected text, the cut must never exceed the limit by NameSafety's own byte
// count.
void TestRenameFindReplace::cutToBytes()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);
    const QString cut = NameSafety::cutToBytes(text, maxBytes);
    QCOMPARE(cut, expected);
    QVERIFY(NameSafety::byteLength(cut) <= maxBytes);
}

QTEST_GUILESS_MAIN(TestRenameFindReplace)
#include "test_rename_findreplace.moc"
