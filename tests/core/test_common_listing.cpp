// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/filelisting.h"
#include "core/common/filepattern.h"
#include "core/common/naturalorder.h"

#include <QTest>

#include <algorithm>
#include <random>

// Covers FilePattern matching and validity, natural sort keys and naturalLess, and filterAndSort,
// which keeps entries matching a pattern and the hidden and system choices and orders them by key,
// then by bytes.
class TestCommonListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void patternMatch_data();
    void patternMatch();
    void patternValidity_data();
    void patternValidity();

    void naturalOrder_data();
    void naturalOrder();
    void naturalEqualKeys_data();
    void naturalEqualKeys();
    void naturalSortOfShuffledList();
    void frenchOrder_data();
    void frenchOrder();

    void filterAndSort_data();
    void filterAndSort();
    void filterAndSortLargeFolder_data();
    void filterAndSortLargeFolder();
};

void TestCommonListing::patternMatch_data()
{
    // A pattern is a list separated by ";" with blanks trimmed around each part. It matches whole
    // names without regard to case. An empty or blank pattern matches everything.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("*.* with a dot") << "*.*"
                                    << "a.b" << true;
    // "*.*" also matches a name with no dot.
    QTest::newRow("*.* without a dot") << "*.*"
                                       << "lisezmoi" << true;
    QTest::newRow("*") << "*"
                       << "x" << true;
    QTest::newRow("empty text") << ""
                                << "x" << true;
    QTest::newRow("only separators and blanks") << " ; ;"
                                                << "x" << true;
    QTest::newRow("*.* among others") << "*.txt;*.*"
                                      << "a.bin" << true;
    QTest::newRow("suffix, other case") << "*.txt"
                                        << "A.TXT" << true;
    QTest::newRow("suffix, pattern upper case") << "*.TXT"
                                                << "notes.txt" << true;
    QTest::newRow("suffix is the whole name") << "*.txt"
                                              << ".txt" << true;
    QTest::newRow("longer extension") << "*.txt"
                                      << "a.txt2" << false;
    QTest::newRow("name without the dot") << "*.txt"
                                          << "txt" << false;
    // The whole name must match, so a typed prefix of the extension finds nothing.
    QTest::newRow("typed partly") << "*.t"
                                  << "a.txt" << false;
    QTest::newRow("suffix longer than the name") << "*.jpeg"
                                                 << "peg" << false;
    QTest::newRow("? is one character") << "?.doc"
                                        << "a.doc" << true;
    QTest::newRow("? is not two") << "?.doc"
                                  << "ab.doc" << false;
    QTest::newRow("? is not none") << "a?.doc"
                                   << "a.doc" << false;
    QTest::newRow("several, second matches") << "*.jpg;*.gif"
                                             << "x.gif" << true;
    QTest::newRow("several, none matches") << "*.jpg;*.gif"
                                           << "x.png" << false;
    QTest::newRow("blanks trimmed") << " *.jpg ; *.gif "
                                    << "x.GIF" << true;
    QTest::newRow("blank inside kept") << "a b*"
                                       << "a b.txt" << true;
    QTest::newRow("prefix") << "rapport*"
                            << "Rapport final.doc" << true;
    QTest::newRow("prefix not found") << "rapport*"
                                      << "mon rapport" << false;
    QTest::newRow("literal") << "Lisezmoi"
                             << "LISEZMOI" << true;
    QTest::newRow("literal is whole name") << "lisez"
                                           << "lisezmoi" << false;
    // The first "b" the star reaches is not the one that works, so matching has to go back and try
    // the later "b" before reaching "c".
    QTest::newRow("backtracking") << "a*b*c"
                                  << "aXbYbZc" << true;
    QTest::newRow("backtracking fails") << "a*b*c"
                                        << "aXbYc!" << false;
    QTest::newRow("star then suffix, repeated letters") << "*ab"
                                                        << "aaab" << true;
    // Stars may match nothing, so "a**" matches "a" alone.
    QTest::newRow("stars only at the end") << "a**"
                                           << "a" << true;
    // A trailing ".*" also accepts the bare name, but not a longer one such as "rapports".
    QTest::newRow("trailing .* matches no extension") << "rapport.*"
                                                      << "rapport" << true;
    QTest::newRow("trailing .* matches an extension") << "rapport.*"
                                                      << "rapport.doc" << true;
    QTest::newRow("trailing .*, other name") << "rapport.*"
                                             << "rapports" << false;
    QTest::newRow("accents fold") << "*.ÉTÉ"
                                  << "photo.été" << true;
    QTest::newRow("Greek final sigma folds") << "ΟΔΟΣ*"
                                             << "οδος.txt" << true;
    QTest::newRow("? over a surrogate pair") << "?.txt"
                                             << "😀.txt" << true;
    QTest::newRow("?? over one surrogate pair") << "??.txt"
                                                << "😀.txt" << false;
    QTest::newRow("emoji suffix") << "*😀"
                                  << "x😀" << true;
    // Case folds for letters beyond 16 bits as well, here a capital and its small form.
    QTest::newRow("case beyond 16 bits") << "*.𐐀"
                                         << "x.𐐨" << true;
    QTest::newRow("case beyond 16 bits, wildcard") << "𐐀?*"
                                                   << "𐐨ab" << true;
    QTest::newRow("emoji suffix, other emoji") << "*😀"
                                               << "x😁" << false;
    // Replacement characters, as a name with undecodable bytes shows them, still match the suffix.
    QTest::newRow("replacement character") << "*.txt"
                                           << "\uFFFD\uFFFD.txt" << true;
}

void TestCommonListing::patternMatch()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    const FilePattern filePattern(pattern);
    QVERIFY(filePattern.isValid());
    // text() gives back the pattern as typed, blanks included.
    QCOMPARE(filePattern.text(), pattern);
    QCOMPARE(filePattern.matches(name), matches);
}

void TestCommonListing::patternValidity_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("valid");
    QTest::newRow("suffix") << "*.txt" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("accented and blanks") << "été *.ü" << true;
    // A backslash is an ordinary name character; slash, tab, newline, control characters and DEL
    // are refused.
    QTest::newRow("backslash is a name character") << "a\\b" << true;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("tab") << "*.txt\t" << false;
    QTest::newRow("newline") << "*\n" << false;
    QTest::newRow("control 1") << QStringLiteral("a\x01") << false;
    QTest::newRow("delete") << QStringLiteral("a\x7f") << false;
}

void TestCommonListing::patternValidity()
{
    QFETCH(QString, pattern);
    QFETCH(bool, valid);
    const FilePattern filePattern(pattern);
    QCOMPARE(filePattern.isValid(), valid);
    // A refused pattern lists nothing.
    if (!valid)
        QVERIFY(!filePattern.matches(u"a.txt"));
}

void TestCommonListing::naturalOrder_data()
{
    // Numbers compare by value and case and accents are folded. Digits sort after dash and space
    // but before underscore and letters.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("numbers by value") << "IMG_2"
                                      << "IMG_10";
    QTest::newRow("numbers by value, mixed case") << "img_3"
                                                  << "IMG_20";
    QTest::newRow("case-insensitive") << "a"
                                      << "B";
    QTest::newRow("case-insensitive, upper first") << "A"
                                                   << "b";
    QTest::newRow("prefix first") << "file"
                                  << "file1";
    QTest::newRow("9 before 10") << "x9"
                                 << "x10";
    QTest::newRow("10 before 100") << "x10"
                                   << "x100";
    QTest::newRow("leading zeros ignored") << "x007"
                                           << "x10";
    QTest::newRow("zero before one") << "x00"
                                     << "x1";
    // The number decides first: 9 is below 10, whatever follows.
    QTest::newRow("number then text") << "9a"
                                      << "10";
    QTest::newRow("second number decides") << "v1.9"
                                           << "v1.10";
    // 30 nines against a 1 followed by 30 zeros: 30 digits against 31, so length decides, beyond
    // any 64-bit value.
    QTest::newRow("30 digits by length") << "n" + QString(30, u'9') << "n1" + QString(30, u'0');
    QTest::newRow("30 digits, last differs") << "n" + QString(29, u'4') + "1"
                                             << "n" + QString(29, u'4') + "2";
    // Leading zeros are dropped before comparing: 9 against 10, although the first spelling is
    // longer.
    QTest::newRow("30 digits, leading zeros") << "n" + QString(30, u'0') + "9"
                                              << "n" + QString(20, u'0') + "10";
    // Digits keep their place among other characters.
    QTest::newRow("dash before digits") << "a-1"
                                        << "a1";
    QTest::newRow("space before digits") << "a 1"
                                         << "a1";
    QTest::newRow("digits before underscore") << "a1"
                                              << "a_1";
    QTest::newRow("digits before letters") << "a9"
                                           << "aa";
    QTest::newRow("digits before accented") << "a9"
                                            << "aé";
    QTest::newRow("accent folded into its letter") << "École"
                                                   << "Zoo";
    // é folds to e, so "ete" is compared with "etude" and loses at the third letter, e against u.
    QTest::newRow("accent decides no earlier letter") << "été"
                                                      << "etude";
}

void TestCommonListing::naturalOrder()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The comparison and the keys must agree, and strictly, in both directions.
    QVERIFY(naturalLess(before, after));
    QVERIFY(!naturalLess(after, before));
    QVERIFY(naturalSortKey(before) < naturalSortKey(after));
    // Keys are held for every file of a folder: no spare room is kept.
    QCOMPARE(naturalSortKey(before).capacity(), naturalSortKey(before).size());
}

void TestCommonListing::naturalEqualKeys_data()
{
    // Pairs whose keys must be equal byte for byte.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("leading zero and case") << "IMG_01"
                                           << "img_1";
    QTest::newRow("zeros") << "x000"
                           << "x0";
    QTest::newRow("case beyond 16 bits") << "𐐀1"
                                         << "𐐨01";
    QTest::newRow("accented case") << "Été"
                                   << "été";
    QTest::newRow("accent and case") << "Été"
                                     << "ete";
    // A plain e followed by a combining acute accent gives the same key as the single é character.
    QTest::newRow("accent as a combining mark")
        << QStringLiteral("e\u0301cole") << QStringLiteral("\u00e9cole");
    // A letter with two marks folds to plain E.
    QTest::newRow("two accents on one letter") << QStringLiteral("\u1ec7") << "E";
    QTest::newRow("same name") << "rapport.doc"
                               << "rapport.doc";
}

void TestCommonListing::naturalEqualKeys()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(naturalSortKey(first), naturalSortKey(second));
    // Equal keys make neither name less than the other.
    QVERIFY(!naturalLess(first, second));
    QVERIFY(!naturalLess(second, first));
}

void TestCommonListing::naturalSortOfShuffledList()
{
    const QStringList expected{
        "-notes",
        "0",
        "1",
        "1a",
        "2",
        "10",
        "abc",
        "Abd",
        "file",
        "file1",
        "File2",
        "file2a",
        "file10",
        "file10b",
        "IMG_2.jpg",
        "img_9.jpg",
        "IMG_10.jpg",
        "img_100.jpg",
        "x" + QString(25, u'9'),
        "x1" + QString(25, u'0'),
        "zèbre", // accented letters among the plain ones
        "zz",
    };
    QStringList shuffled = expected;
    // A fixed seed repeats the same shuffle on every run. The check below proves the sort really
    // has work to do.
    std::mt19937 random(12345);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    QVERIFY(shuffled != expected);
    // Sorting by key alone must rebuild the list. For example "1a" falls between "1" and "2", and
    // 25 nines come before 1 followed by 25 zeros.
    std::sort(shuffled.begin(), shuffled.end(), [](const QString &a, const QString &b) {
        return naturalSortKey(a) < naturalSortKey(b);
    });
    QCOMPARE(shuffled, expected);
}

namespace {

// The size comes from a hash of the name, so a later check can recompute it and prove that each
// record still travels with its own name.
ListedFile listed(const QByteArray &name, quint32 attributes)
{
    ListedFile file;
    file.name = name;
    file.displayName = QString::fromUtf8(name);
    file.size = qHash(name) % 100000;
    file.attributes = attributes;
    return file;
}

// Twelve entries. The rows below keep out attribute 2 unless hidden files are shown and 4 unless
// system files are; 1, 32 and 128 keep nothing out. Two names are invalid UTF-8.
QList<ListedFile> sampleFolder()
{
    return {
        listed("notes.txt", 0), listed("IMG_10.jpg", 32), listed("img_2.JPG", 0),
        listed(".cache", 2),    listed("sys.bin", 4),     listed("both.dat", 2 | 4),
        listed("ro.txt", 1),    listed("arch.txt", 32),   listed("IMG_02.jpg", 0),
        listed("\xff.txt", 0),  listed("\xfe.txt", 0),    listed("normal.bin", 128),
    };
}

} // namespace

void TestCommonListing::frenchOrder_data()
{
    // Each list is given in its expected order and sorted from its reverse, ties by bytes.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("accents folded") << QStringList{"Dossier", "École", "Été", "etude", "Zoo"};
    // The four spellings of "ecole" share one key and fall back to byte order, E < e < É < é;
    // "ecolf" comes after all of them.
    QTest::newRow("case and accent only between equal names")
        << QStringList{"Ecole", "ecole", "École", "école", "ecolf"};
    QTest::newRow("numbers by value after an accent")
        << QStringList{"été 2", "Été 10", "IMG_2", "img_10"};
    QTest::newRow("accent written as a combining mark")
        << QStringList{QStringLiteral("E\u0301cole"), QStringLiteral("\u00e9cole"), "Ecolf"};
    QTest::newRow("Vietnamese and Greek letters") << QStringList{
        QStringLiteral("\u1ec71"), "E2", QStringLiteral("\u03ac"), QStringLiteral("\u03b1\u03b2")};
    // A Hangul syllable decomposes into letters, not accents: it must stay whole.
    QTest::newRow("Hangul syllables whole")
        << QStringList{QStringLiteral("\uac00\ub098"), QStringLiteral("\uac01\uac00")};
}

void TestCommonListing::frenchOrder()
{
    QFETCH(QStringList, names);
    QList<ListedFile> files;
    // Inserted in reverse, so a sort that changed nothing could not pass.
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        files.append(listed(name->toUtf8(), 0));
    QStringList sorted;
    // The empty pattern with hidden and system shown keeps every entry, so only the order is
    // tested.
    for (const ListedFile &file : ::filterAndSort(files, FilePattern(), true, true))
        sorted.append(file.displayName);
    QCOMPARE(sorted, names);
}

void TestCommonListing::filterAndSort_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("showHidden");
    QTest::addColumn<bool>("showSystem");
    QTest::addColumn<QList<QByteArray>>("names");
    // Equal keys (IMG_02 / img_2, the two invalid names) are ordered by their raw bytes.
    QTest::newRow("everything but hidden and system")
        << "*.*" << false << false
        << QList<QByteArray>{"arch.txt",  "IMG_02.jpg", "img_2.JPG", "IMG_10.jpg", "normal.bin",
                             "notes.txt", "ro.txt",     "\xfe.txt",  "\xff.txt"};
    QTest::newRow("hidden shown") << "*.*" << true << false
                                  << QList<QByteArray>{".cache",    "arch.txt",   "IMG_02.jpg",
                                                       "img_2.JPG", "IMG_10.jpg", "normal.bin",
                                                       "notes.txt", "ro.txt",     "\xfe.txt",
                                                       "\xff.txt"};
    QTest::newRow("system shown") << "*.*" << false << true
                                  << QList<QByteArray>{"arch.txt",   "IMG_02.jpg", "img_2.JPG",
                                                       "IMG_10.jpg", "normal.bin", "notes.txt",
                                                       "ro.txt",     "sys.bin",    "\xfe.txt",
                                                       "\xff.txt"};
    QTest::newRow("both shown") << "*.*" << true << true
                                << QList<QByteArray>{".cache",     "arch.txt",  "both.dat",
                                                     "IMG_02.jpg", "img_2.JPG", "IMG_10.jpg",
                                                     "normal.bin", "notes.txt", "ro.txt",
                                                     "sys.bin",    "\xfe.txt",  "\xff.txt"};
    QTest::newRow("pictures") << "*.jpg" << false << false
                              << QList<QByteArray>{"IMG_02.jpg", "img_2.JPG", "IMG_10.jpg"};
    QTest::newRow("several patterns, system shown")
        << "*.txt;*.bin" << false << true
        << QList<QByteArray>{"arch.txt", "normal.bin", "notes.txt", "ro.txt",
                             "sys.bin",  "\xfe.txt",   "\xff.txt"};
    // both.dat matches "*.dat", but its system bit keeps it out when only hidden files are shown.
    QTest::newRow("hidden file of a pattern, not shown")
        << "*.dat" << true << false << QList<QByteArray>();
    QTest::newRow("nothing matches") << "*.zip" << true << true << QList<QByteArray>();
}

void TestCommonListing::filterAndSort()
{
    QFETCH(QString, pattern);
    QFETCH(bool, showHidden);
    QFETCH(bool, showSystem);
    QFETCH(QList<QByteArray>, names);
    const QList<ListedFile> result =
        ::filterAndSort(sampleFolder(), FilePattern(pattern), showHidden, showSystem);
    QList<QByteArray> resultNames;
    for (const ListedFile &file : result) {
        resultNames.append(file.name);
        // Each entry travels whole, not only its name.
        QCOMPARE(file.size, qint64(qHash(file.name) % 100000));
        QCOMPARE(file.displayName, QString::fromUtf8(file.name));
    }
    QCOMPARE(resultNames, names);
}

namespace {

// Three spellings per number share one key (IMG_00012.jpg, img_12.JPG, Img_012.Jpg), so that
// once shuffled, equal keys fall on both sides of any split; every seventh file is hidden.
QList<ListedFile> largeFolder(int numbers)
{
    // Each number gives three visible files and, one number in seven, a hidden one. For 3000
    // numbers that is 9000 visible and 429 hidden.
    QList<ListedFile> files;
    for (int i = 0; i < numbers; ++i) {
        const QByteArray n = QByteArray::number(i);
        files << listed("IMG_" + n.rightJustified(5, '0') + ".jpg", 0)
              << listed("img_" + n + ".JPG", 32) << listed("Img_0" + n + ".Jpg", 1);
        if (i % 7 == 0)
            files << listed(".h" + n, 2);
    }
    // A fixed seed keeps the shuffle the same on every run.
    std::mt19937 random(2024);
    std::shuffle(files.begin(), files.end(), random);
    return files;
}

} // namespace

void TestCommonListing::filterAndSortLargeFolder_data()
{
    QTest::addColumn<int>("numbers");
    // 3000, 10000 and 10001 numbers give 9000, 30000 and 30003 visible files.
    QTest::newRow("one thread") << 3000;
    QTest::newRow("two threads") << 10000;
    QTest::newRow("two threads, odd count") << 10001;
}

void TestCommonListing::filterAndSortLargeFolder()
{
    QFETCH(int, numbers);
    const QList<ListedFile> files = largeFolder(numbers);
    // The expected order is built apart from filterAndSort: hidden entries dropped, then sorted by
    // key with byte order breaking ties.
    QList<QByteArray> expected;
    for (const ListedFile &file : files) {
        if (!(file.attributes & 2))
            expected.append(file.name);
    }
    std::sort(expected.begin(), expected.end(), [](const QByteArray &a, const QByteArray &b) {
        const int order =
            naturalSortKey(QString::fromUtf8(a)).compare(naturalSortKey(QString::fromUtf8(b)));
        // For equal keys, "IMG_00012.jpg" < "Img_012.Jpg" < "img_12.JPG", since M (0x4D) < m
        // (0x6D) and I (0x49) < i (0x69).
        return order != 0 ? order < 0 : a < b;
    });
    const QList<ListedFile> result = ::filterAndSort(files, FilePattern(), false, false);
    QCOMPARE(result.size(), expected.size());
    // Compared entry by entry, with size and display name checked for each one, not only the name.
    for (qsizetype i = 0; i < result.size(); ++i) {
        QCOMPARE(result[i].name, expected[i]);
        QCOMPARE(result[i].size, qint64(qHash(result[i].name) % 100000));
        QCOMPARE(result[i].displayName, QString::fromUtf8(result[i].name));
    }
}

// The tests use no widgets, so no application object is created.
QTEST_APPLESS_MAIN(TestCommonListing)
#include "test_common_listing.moc"
