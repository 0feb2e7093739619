// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/filepattern.h"
#include "core/common/filetable.h"

#include <QTest>

// The packed table the file list keeps: each name must come back byte for byte, with the text a
// QString reading of those bytes gives, whatever its shape.
class TestCommonFileTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesComeBackWhole_data();
    void namesComeBackWhole();
    void filterAndSortKeepsRecords();
};

void TestCommonFileTable::namesComeBackWhole_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("IMG_000001.jpg");
    QTest::newRow("accented") << QByteArray("\xc3\xa9t\xc3\xa9.txt");
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9_1.txt");
    QTest::newRow("cut UTF-8 sequence at the end") << QByteArray("a\xc3");
    QTest::newRow("byte order mark first") << QByteArray("\xef\xbb\xbf"
                                                         "x");
    QTest::newRow("outside the basic plane") << QByteArray("\xf0\x9f\x93\xb7.png");
    QTest::newRow("longest Linux name") << QByteArray(255, 'n');
    QTest::newRow("one byte") << QByteArray("x");
}

void TestCommonFileTable::namesComeBackWhole()
{
    QFETCH(QByteArray, name);
    // Between two other names, so that an offset or a length off by one shows.
    FileTable table;
    table.append({"before", QString(), 1, 0, 0});
    table.append({name, QString(), 42, 5, 32 | 2});
    table.append({"after", QString(), 3, 0, 1});
    QCOMPARE(table.size(), 3);
    QCOMPARE(table.name(1).toByteArray(), name);
    QCOMPARE(table.name(1).data()[name.size()], '\0'); // handed to the system calls as is
    QCOMPARE(table.displayName(1), QString::fromUtf8(name));
    QString decoded = QStringLiteral("a longer text left in the buffer");
    FileTable::decodeName(table.name(1), &decoded);
    QCOMPARE(decoded, QString::fromUtf8(name));
    const ListedFile file = table.file(1);
    QCOMPARE(file.name, name);
    QCOMPARE(file.displayName, QString::fromUtf8(name));
    QCOMPARE(file.size, 42);
    QCOMPARE(file.sizeErrno, 5);
    QCOMPARE(file.attributes, quint32(32 | 2));
    QCOMPARE(table.name(2).toByteArray(), QByteArray("after"));
    QCOMPARE(FileTable::fromList(table.toList()).toList().at(1).name, name);
}

void TestCommonFileTable::filterAndSortKeepsRecords()
{
    // Records move, names stay: after filtering and sorting each record must still point at its
    // own name.
    FileTable table;
    const QList<QByteArray> names = {"z10.txt", ".hidden", "z9.txt", "a.doc", "Z9.TXT"};
    for (qsizetype i = 0; i < names.size(); ++i)
        table.append({names.at(i), QString(), 100 + i, 0, names.at(i).startsWith('.') ? 2u : 0u});
    const FileTable sorted =
        filterAndSort(table, FilePattern(QStringLiteral("*.txt")), false, true);
    QList<QByteArray> order;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        order.append(sorted.name(i).toByteArray());
        QCOMPARE(sorted.record(i).size, 100 + names.indexOf(order.last()));
    }
    QCOMPARE(order, (QList<QByteArray>{"Z9.TXT", "z9.txt", "z10.txt"}));
}

QTEST_APPLESS_MAIN(TestCommonFileTable)
#include "test_common_filetable.moc"
