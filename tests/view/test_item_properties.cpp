// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/errorcatalogue.h"
#include "platform/linux/linuxfilesystem.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// QtTest cases that check LinuxFileSystem::itemProperties against real files, folders and symbolic
// links made in a temporary folder.
class TestItemProperties : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void describesFile();
    void describesFolderAndLinks();
    void missingItemIsAnError();
};

void TestItemProperties::describesFile()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("note.txt", 1234));
    // The stored attributes value set through the folder helper must come back unchanged in
    // properties.attributes.
    QVERIFY(folder.setStoredAttributes("note.txt", 0x22));
    const QDateTime written(QDate(2024, 2, 29), QTime(13, 14, 15));
    QVERIFY(folder.setLastWrite("note.txt", written));
    // The comparison with exactly 0640 below requires mode to hold only the permission bits,
    // without the file-type bits that stat also reports.
    QCOMPARE(::chmod(folder.filePath("note.txt").constData(), 0640), 0);
    ItemProperties properties;
    // itemProperties returns an error value that tests false on success, hence the negation.
    QVERIFY(!LinuxFileSystem().itemProperties(folder.filePath("note.txt"), &properties));
    QVERIFY(!properties.isFolder);
    QVERIFY(!properties.isLink);
    QCOMPARE(properties.size, 1234);
    QCOMPARE(properties.attributes, quint32(0x22));
    QCOMPARE(properties.mode, quint32(0640));
    QCOMPARE(properties.lastWrite, written);
    // Access time, owner and group depend on the machine, so only their presence is checked.
    QVERIFY(properties.lastAccess.isValid());
    QVERIFY(!properties.owner.isEmpty());
    QVERIFY(!properties.group.isEmpty());
}

void TestItemProperties::describesFolderAndLinks()
{
    TempFolder folder;
    QVERIFY(folder.makeFolder("sous"));
    QVERIFY(folder.makeFile("cible", 7));
    // Both link targets are relative names, resolved against the link's own folder; the second
    // target does not exist.
    QCOMPARE(::symlink("cible", folder.filePath("lien").constData()), 0);
    QCOMPARE(::symlink("absente", folder.filePath("casse").constData()), 0);
    const LinuxFileSystem fileSystem;
    ItemProperties properties;
    // The folder is given with a trailing slash, the form folder paths take elsewhere in these
    // tests.
    QVERIFY(!fileSystem.itemProperties(folder.filePath("sous") + '/', &properties));
    QVERIFY(properties.isFolder);
    // A link is described by what it leads to, and says that it is a link.
    QVERIFY(!fileSystem.itemProperties(folder.filePath("lien"), &properties));
    QVERIFY(properties.isLink);
    QCOMPARE(properties.size, 7);
    // A link that leads nowhere is described by itself.
    QVERIFY(!fileSystem.itemProperties(folder.filePath("casse"), &properties));
    QVERIFY(properties.isLink);
    // A link's own size is the byte length of its target text: sizeof "absente" counts the
    // terminating zero, so minus one gives 7.
    QCOMPARE(properties.size, qint64(sizeof "absente" - 1));
}

void TestItemProperties::missingItemIsAnError()
{
    TempFolder folder;
    ItemProperties properties;
    // A missing path must map to the catalogue's FileNotFound code, not merely to some error.
    QCOMPARE(LinuxFileSystem().itemProperties(folder.filePath("absent"), &properties).code(),
             int(ErrorCatalogue::FileNotFound));
}

QTEST_GUILESS_MAIN(TestItemProperties)
#include "test_item_properties.moc"
