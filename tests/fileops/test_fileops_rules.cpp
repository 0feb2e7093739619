// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fileops/folderrules.h"
#include "core/fileops/freespacerule.h"
#include "core/fileops/operationmessages.h"
#include "platform/fileoperations.h"

#include <QTest>

#include <limits>

class TestFileopsRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freeSpace_data();
    void freeSpace();
    void freeBytesHoldsAtLargest();
    void protectedFolders_data();
    void protectedFolders();
    void trimSpaces_data();
    void trimSpaces();
    void parentFolder_data();
    void parentFolder();
    void operationTexts_data();
    void operationTexts();
};

void TestFileopsRules::freeSpace_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<quint64>("freeBytes");
    QTest::addColumn<bool>("transferred");
    // Each row gives the file length, the free bytes and whether fitsDirectly must accept it.
    QTest::newRow("fits") << qint64(100) << quint64(1000) << true;
    QTest::newRow("equal to the free space") << qint64(1000) << quint64(1000) << true;
    QTest::newRow("one byte too many") << qint64(1001) << quint64(1000) << false;
    // An empty file always fits, even with no free space.
    QTest::newRow("empty file on a full disk") << qint64(0) << quint64(0) << true;
    // A file replaced frees nothing before the copy is complete: these are decided alike,
    // whatever the destination holds under the same name.
    QTest::newRow("over a smaller file, room enough once it is gone")
        << qint64(1500) << quint64(1000) << false;
    // Same rule as above: the size of the file being replaced is not counted as room.
    QTest::newRow("over a larger file on a full disk") << qint64(10) << quint64(0) << false;
    // The largest values on both sides must not overflow into a refusal.
    QTest::newRow("huge free space")
        << std::numeric_limits<qint64>::max() << std::numeric_limits<quint64>::max() << true;
}

void TestFileopsRules::freeSpace()
{
    QFETCH(qint64, length);
    QFETCH(quint64, freeBytes);
    QFETCH(bool, transferred);
    QCOMPARE(FreeSpaceRule::fitsDirectly(length, freeBytes), transferred);
}

void TestFileopsRules::freeBytesHoldsAtLargest()
{
    // Worked number: 4096 × 1 × 25 = 102400.
    QCOMPARE(FreeSpaceRule::freeBytes(4096, 1, 25), quint64(102400));
    QCOMPARE(FreeSpaceRule::freeBytes(0, 0, 0), quint64(0));
    // 2^40 × 1 × 2^40 = 2^80 does not fit in 64 bits, so the result holds at the largest quint64.
    QCOMPARE(FreeSpaceRule::freeBytes(quint64(1) << 40, 1, quint64(1) << 40),
             std::numeric_limits<quint64>::max());
}

void TestFileopsRules::protectedFolders_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("isProtected");
    // The home folder is passed as the second argument of isProtected, so only that one home is
    // protected.
    QTest::newRow("root") << QByteArray("/") << true;
    QTest::newRow("system folder") << QByteArray("/usr") << true;
    QTest::newRow("another") << QByteArray("/etc") << true;
    QTest::newRow("home") << QByteArray("/home/lea") << true;
    QTest::newRow("folder of all homes") << QByteArray("/home") << true;
    // Only exact paths are protected, not what lies below them.
    QTest::newRow("below a system folder") << QByteArray("/usr/share") << false;
    QTest::newRow("below home") << QByteArray("/home/lea/Photos") << false;
    // Comparison is case-sensitive, and a trailing separator is not removed first.
    QTest::newRow("case differs") << QByteArray("/Usr") << false;
    QTest::newRow("trailing separator") << QByteArray("/usr/") << false;
    QTest::newRow("another user's home") << QByteArray("/home/marc") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestFileopsRules::protectedFolders()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, isProtected);
    QCOMPARE(FolderRules::isProtected(path, "/home/lea"), isProtected);
}

void TestFileopsRules::trimSpaces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("trimmed");
    QTest::newRow("none") << QByteArray("/a b") << QByteArray("/a b");
    QTest::newRow("both ends") << QByteArray("  /a b  ") << QByteArray("/a b");
    // Only spaces are trimmed; tabs and newlines stay.
    QTest::newRow("tabs stay") << QByteArray("\t/a\n") << QByteArray("\t/a\n");
    // A text of spaces alone becomes empty.
    QTest::newRow("only spaces") << QByteArray("   ") << QByteArray();
    // Spaces at both ends are removed, yet trailing spaces alone are kept, as this row shows.
    QTest::newRow("a name ending in a space keeps it")
        << QByteArray("/a/photos ") << QByteArray("/a/photos ");
}

void TestFileopsRules::trimSpaces()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, trimmed);
    QCOMPARE(FolderRules::trimSpaces(text), trimmed);
}

void TestFileopsRules::parentFolder_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("parent");
    // The root is its own parent.
    QTest::newRow("root stays") << QByteArray("/") << QByteArray("/");
    QTest::newRow("first level") << QByteArray("/media") << QByteArray("/");
    QTest::newRow("deeper") << QByteArray("/media/usb/photos") << QByteArray("/media/usb");
    // Bytes that are not valid text are handled as plain bytes.
    QTest::newRow("odd bytes") << QByteArray("/a/\xff\xfe") << QByteArray("/a");
}

void TestFileopsRules::parentFolder()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, parent);
    QCOMPARE(FolderRules::parentFolder(path), parent);
}

void TestFileopsRules::operationTexts_data()
{
    using OperationMessages::Operation;
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    // A cancel gives an empty text.
    QTest::newRow("cancel says nothing")
        << int(Operation::Copy) << int(OperationResult::Cancelled) << QString() << QString();
    QTest::newRow("into itself")
        << int(Operation::Copy) << int(OperationResult::DestinationInsideSource) << QString()
        << QStringLiteral(
               "Impossible de copier «\u00A0/a\u00A0»\u00A0: le dossier de destination est le "
               "dossier source ou un de ses sous-dossiers.");
    QTest::newRow("taken name")
        << int(Operation::Move) << int(OperationResult::TargetExists) << QString()
        << QStringLiteral(
               "Impossible de déplacer «\u00A0/a\u00A0»\u00A0: la destination contient déjà un "
               "élément de ce nom.");
    QTest::newRow("volume mounted inside")
        << int(Operation::Delete) << int(OperationResult::OtherVolumeInside) << QString()
        << QStringLiteral("Impossible de supprimer «\u00A0/a\u00A0»\u00A0: un autre volume y est "
                          "monté. Il a été laissé tel quel et l'opération n'a pas pu aller "
                          "jusqu'au bout.");
    // The system's description follows the colon as given.
    QTest::newRow("system error")
        << int(Operation::Delete) << int(OperationResult::AccessDenied)
        << QStringLiteral("Permission refusée")
        << QStringLiteral("Impossible de supprimer «\u00A0/a\u00A0»\u00A0: Permission refusée");
}

void TestFileopsRules::operationTexts()
{
    QFETCH(int, operation);
    QFETCH(int, result);
    QFETCH(QString, description);
    QFETCH(QString, text);
    // Every row uses "/a" as the item named in the message.
    QCOMPARE(OperationMessages::failureText(OperationMessages::Operation(operation), result,
                                            QStringLiteral("/a"), description),
             text);
    // The question mark never wraps alone onto a line of its own.
    QCOMPARE(OperationMessages::deleteQuestion(QStringLiteral("sub")),
             QStringLiteral("Voulez-vous vraiment supprimer le dossier «\u00A0sub\u00A0» et tout "
                            "son contenu\u00A0?"));
    // Any result number, negative ones included, is shown as is.
    QCOMPARE(OperationMessages::resultText(1223), QStringLiteral("ERREUR N° 1223"));
    QCOMPARE(OperationMessages::resultText(-5), QStringLiteral("ERREUR N° -5"));
}

QTEST_GUILESS_MAIN(TestFileopsRules)
#include "test_fileops_rules.moc"
