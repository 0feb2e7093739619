// SPDX-License-Identifier: GPL-3.0-or-later
// The tag reader on real files made here: pictures tagged with Exiv2, music files tagged with
// TagLib, files that are neither; the cache and the batch reader that runs off the caller's
// thread.
#include "core/rename/templaterename.h"
#include "platform/linux/lazytagreader.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/tags/mediatagreader.h"
#include "platform/linux/volumerules.h"
#include "platform/tagbatchreader.h"
#include "support/mediafixtures.h"
#include "support/support_fusedisk.h"
#include "support/support_loopdisk.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using MediaFixtures::Fields;

Q_DECLARE_METATYPE(MediaFixtures::Fields)

namespace {

// A reader that counts the files it really reads.
class CountingReader : public TagReader
{
public:
    // Counts each call before handing it to the real reader. The counter is mutable so this const
    // method can change it, and atomic so that calls from the batch reader's workers all get
    // counted.
    MediaTags read(const QByteArray &path, const TagRequest &request) const override
    {
        ++reads;
        return m_reader.read(path, request);
    }
    // Passed through without counting, so `reads` counts only real tag reads. `cacheReadsOnce`
    // relies on this: a stamp check on an unchanged file must not look like a read.
    bool stamp(const QByteArray &path, FileStamp *stamp) const override
    {
        return m_reader.stamp(path, stamp);
    }
    mutable std::atomic<int> reads{0};

private:
    MediaTagReader m_reader;
};

// Names a picture with a date-and-camera template. On refusal it returns the refusal's reason text
// instead, so a data row with no date can expect that sentence in place of a name. The file name
// `photo.jpg` supplies the `.jpg` ending.
QByteArray takenName(const MediaTags &tags)
{
    TemplateSettings settings;
    settings.nameTemplate = QStringLiteral("[prise:AAAA-MM-JJ_hhmmss]_[appareil]");
    TemplateFile file;
    file.name = "photo.jpg";
    file.tags = tags;
    const TemplateResult result = TemplateRename(settings, {}, QString()).newName(file, 0);
    return result.refusal == TemplateRefusal::None ? result.newName : result.reason().toUtf8();
}

} // namespace

class TestTagReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictures_data();
    void pictures();
    void largePicture();
    void music_data();
    void music();
    void otherFiles_data();
    void otherFiles();
    void cacheReadsOnce();
    void batchOffThread();
    void windowsCharacterTypes_data();
    void windowsCharacterTypes();
    void volumeNaming();
    void moduleLoadedOnFirstRead();

private:
    MediaTagReader m_reader;
};

void TestTagReader::pictures_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QByteArray>("name"); // [prise:AAAA-MM-JJ_hhmmss]_[appareil].jpg
    QTest::addColumn<QString>("camera");
    const QByteArray original = "Exif.Photo.DateTimeOriginal", image = "Exif.Image.DateTime";
    const QByteArray model = "Exif.Image.Model";
    // All three date fields are present, and `DateTimeOriginal` wins over both
    // `Exif.Image.DateTime` and the XMP date.
    QTest::newRow("exif original first")
        << Fields{{original, "2024:07:14 18:30:05"},
                  {image, "2020:01:01 00:00:00"},
                  {"Xmp.exif.DateTimeOriginal", "2019-01-01T00:00:00"},
                  {model, "EOS R6"}}
        << QByteArray("2024-07-14_183005_EOS R6.jpg") << "EOS R6";
    QTest::newRow("image date next")
        << Fields{{image, "2020:01:02 03:04:05"}} << QByteArray("2020-01-02_030405_.jpg") << "";
    // An original date made only of spaces and separators counts as absent, so the image date is
    // used.
    QTest::newRow("blank original skipped")
        << Fields{{original, "    :  :     :  :  "}, {image, "2020:01:02 03:04:05"}}
        << QByteArray("2020-01-02_030405_.jpg") << "";
    // The offset `+02:00` does not move the clock time: the name keeps 07:08:09 as written, not
    // 05:08:09 in UTC. The XMP original also wins over `Xmp.xmp.CreateDate`.
    QTest::newRow("xmp original") << Fields{{"Xmp.exif.DateTimeOriginal",
                                             "2021-05-06T07:08:09+02:00"},
                                            {"Xmp.xmp.CreateDate", "2019-01-01T10:00:00"}}
                                  << QByteArray("2021-05-06_070809_.jpg") << "";
    QTest::newRow("xmp creation last") << Fields{{"Xmp.xmp.CreateDate", "2019-01-01T10:00:00"}}
                                       << QByteArray("2019-01-01_100000_.jpg") << "";
    QTest::newRow("no date") << Fields{{model, "EOS R6"}}
                             << QByteArray("pas de date de prise de vue") << "EOS R6";
    // The byte 0xFF is not UTF-8. It becomes U+FFFD in the camera field, which is EF BF BD in the
    // UTF-8 name.
    QTest::newRow("model not UTF-8")
        << Fields{{original, "2024:07:14 18:30:05"}, {model, "Cam\xff"}}
        << QByteArray("2024-07-14_183005_Cam\xef\xbf\xbd.jpg") << "Cam\uFFFD";
    // The camera field keeps the raw text. In the name, the slash, 0x01 and the tab each become an
    // underscore.
    QTest::newRow("model with a slash and controls")
        << Fields{{original, "2024:07:14 18:30:05"}, {model, "A/B\x01 C\t"}}
        << QByteArray("2024-07-14_183005_A_B_ C_.jpg") << "A/B\x01 C\t";
    // Worked number: 255 bytes in all, minus 18 for "2024-07-14_183005_" and 4 for ".jpg", leaves
    // 233 M. The camera text is shortened so that the ending survives.
    QTest::newRow("model of 10,000 characters")
        << Fields{{original, "2024:07:14 18:30:05"}, {model, QByteArray(10000, 'M')}}
        << QByteArray("2024-07-14_183005_") + QByteArray(255 - 18 - 4, 'M') + ".jpg"
        << QString(10000, u'M');
}

void TestTagReader::pictures()
{
    QFETCH(Fields, fields);
    QFETCH(QByteArray, name);
    QFETCH(QString, camera);
    TempFolder folder;
    const QByteArray path = folder.filePath("photo.jpg");
    QVERIFY(MediaFixtures::writeFile(path, MediaFixtures::plainJpeg()));
    QVERIFY(MediaFixtures::tagPicture(path, fields));
    // Only picture tags are asked for, so music stays `NotAsked` rather than `NoTags`.
    const MediaTags tags = m_reader.read(path, {true, false});
    QCOMPARE(tags.photo, TagsRead::Read);
    QCOMPARE(tags.music, TagsRead::NotAsked);
    QCOMPARE(tags.camera, camera);
    QCOMPARE(tags.width, 8);
    QCOMPARE(tags.height, 6);
    QCOMPARE(takenName(tags), name);
}

// A picture too large to be read whole goes through Exiv2's own file reading; cut short, it
// gives its true date or none.
void TestTagReader::largePicture()
{
    TempFolder folder;
    const QByteArray path = folder.filePath("grande.jpg");
    QVERIFY(MediaFixtures::writeFile(path, MediaFixtures::plainJpeg(400)));
    QVERIFY(
        MediaFixtures::tagPicture(path, {{"Exif.Photo.DateTimeOriginal", "2024:07:14 18:30:05"}}));
    QFile file(QString::fromLocal8Bit(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checks that the file really is over 300 KiB. If the fixture ever shrank, this fails instead
    // of quietly testing the small-file path.
    QVERIFY2(bytes.size() > 300 * 1024, QByteArray::number(bytes.size()).constData());
    QCOMPARE(m_reader.read(path, {true, false}).taken.date(), QDate(2024, 7, 14));
    // The file is cut at 100 bytes, 2000 bytes, half its size, and one byte short of whole. Each
    // cut must give either `Unreadable` or the true date, never some other date.
    for (const qsizetype length :
         {qsizetype(100), qsizetype(2000), bytes.size() / 2, bytes.size() - 1}) {
        const QByteArray cut = folder.filePath("coupe-" + QByteArray::number(length) + ".jpg");
        QVERIFY(MediaFixtures::writeFile(cut, bytes.left(length)));
        const MediaTags tags = m_reader.read(cut, {true, false});
        QVERIFY2(tags.photo == TagsRead::Unreadable || tags.taken.date() == QDate(2024, 7, 14),
                 QByteArray::number(length).constData());
    }
}

void TestTagReader::music_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    const QString longTitle = QString(10000, u'é');
    QTest::newRow("mp3") << QByteArray("a.mp3") << MediaFixtures::plainMp3() << "Été";
    QTest::newRow("flac") << QByteArray("a.flac") << MediaFixtures::plainFlac() << "Été";
    QTest::newRow("ogg") << QByteArray("a.ogg") << MediaFixtures::plainOgg() << "Été";
    QTest::newRow("mp3 long title")
        << QByteArray("b.mp3") << MediaFixtures::plainMp3() << longTitle;
    // A newline and a 0x01 in the title must come back from the tag unchanged; only naming
    // replaces them.
    QTest::newRow("ogg control characters")
        << QByteArray("b.ogg") << MediaFixtures::plainOgg() << "a\nb\x01";
}

void TestTagReader::music()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    TempFolder folder;
    const QByteArray path = folder.filePath(name);
    QVERIFY(MediaFixtures::writeFile(path, content));
    QVERIFY(MediaFixtures::tagMusic(path, {"Daft Punk", "Discovery", title, 3, 2001}));
    const MediaTags tags = m_reader.read(path, {true, true});
    QCOMPARE(tags.music, TagsRead::Read);
    // Picture tags were asked for a music file. The answer is `NoTags` (nothing to read there),
    // not `Unreadable`.
    QCOMPARE(tags.photo, TagsRead::NoTags);
    QCOMPARE(tags.artist, QStringLiteral("Daft Punk"));
    QCOMPARE(tags.album, QStringLiteral("Discovery"));
    QCOMPARE(tags.title, title);
    QCOMPARE(tags.track, 3);
    QCOMPARE(tags.year, 2001);
}

void TestTagReader::otherFiles_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TagsRead>("photo");
    QTest::addColumn<TagsRead>("music");
    const QByteArray jpeg = MediaFixtures::plainJpeg();
    // The file's ending decides which reader treats a file as broken. An empty .jpg is an
    // unreadable picture but has no music tags; an empty .mp3 is the reverse. Text under its own
    // name has neither.
    QTest::newRow("text") << QByteArray("notes.txt") << QByteArray("bonjour") << TagsRead::NoTags
                          << TagsRead::NoTags;
    QTest::newRow("empty picture")
        << QByteArray("vide.jpg") << QByteArray() << TagsRead::Unreadable << TagsRead::NoTags;
    QTest::newRow("empty music") << QByteArray("vide.mp3") << QByteArray() << TagsRead::NoTags
                                 << TagsRead::Unreadable;
    QTest::newRow("picture cut in its header")
        << QByteArray("coupe.jpg") << jpeg.left(3) << TagsRead::Unreadable << TagsRead::NoTags;
    QTest::newRow("text named as a picture") << QByteArray("faux.jpg") << QByteArray("bonjour")
                                             << TagsRead::Unreadable << TagsRead::NoTags;
    // The upper-case `.JPG` is still read as a picture. A JPEG with no tags counts as `Read`, not
    // `NoTags`.
    QTest::newRow("picture without tags")
        << QByteArray("nu.JPG") << jpeg << TagsRead::Read << TagsRead::NoTags;
    // "fifo" and "none" are markers handled in `otherFiles`, not real content. A pipe and a
    // missing file are unreadable for both kinds of tags.
    QTest::newRow("pipe named as a picture") << QByteArray("tube.jpg") << QByteArray("fifo")
                                             << TagsRead::Unreadable << TagsRead::Unreadable;
    QTest::newRow("missing") << QByteArray("absent.jpg") << QByteArray("none")
                             << TagsRead::Unreadable << TagsRead::Unreadable;
}

void TestTagReader::otherFiles()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(TagsRead, photo);
    QFETCH(TagsRead, music);
    TempFolder folder;
    const QByteArray path = folder.filePath(name);
    // Opening a FIFO for reading blocks until a writer comes, and this test never supplies one.
    // The reader has to return `Unreadable` without waiting for the test to finish.
    if (content == "fifo")
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (content != "none")
        QVERIFY(MediaFixtures::writeFile(path, content));
    const MediaTags tags = m_reader.read(path, {true, true});
    QCOMPARE(tags.photo, photo);
    QCOMPARE(tags.music, music);
    // No case in the table may yield a date.
    QVERIFY(!tags.taken.isValid());
}

void TestTagReader::cacheReadsOnce()
{
    TempFolder folder;
    QList<QByteArray> paths;
    for (int i = 0; i < 40; ++i) {
        paths << folder.filePath("p" + QByteArray::number(i) + ".jpg");
        QVERIFY(MediaFixtures::writeFile(paths.last(), MediaFixtures::plainJpeg()));
    }
    QVERIFY(MediaFixtures::tagPicture(paths[7],
                                      {{"Exif.Photo.DateTimeOriginal", "2024:07:14 18:30:05"}}));
    CountingReader reader;
    TagCache cache;
    std::atomic<bool> cancel{false};
    // The result counts the files now covered by the cache, not the files read. It is 40 again on
    // the second call, where nothing is read.
    QCOMPARE(readTagsInto(cache, reader, paths, {true, false}, 2, cancel), 40);
    QCOMPARE(reader.reads.load(), 40);
    QCOMPARE(cache.latest(paths[7])->taken,
             QDateTime(QDate(2024, 7, 14), QTime(18, 30, 5), Qt::UTC));
    // Unchanged files are not read again; a changed one is.
    QCOMPARE(readTagsInto(cache, reader, paths, {true, false}, 2, cancel), 40);
    QCOMPARE(reader.reads.load(), 40);
    // Retagging rewrites file 3 and changes its stamp, so exactly one more read happens: 40
    // becomes 41.
    QVERIFY(MediaFixtures::tagPicture(paths[3], {{"Exif.Image.DateTime", "2001:02:03 04:05:06"}}));
    readTagsInto(cache, reader, paths, {true, false}, 2, cancel);
    QCOMPARE(reader.reads.load(), 41);
    QCOMPARE(cache.latest(paths[3])->taken.date(), QDate(2001, 2, 3));
    // Music asked as well: read again, the picture fields kept.
    readTagsInto(cache, reader, paths.mid(7, 1), {false, true}, 1, cancel);
    // The cached entry lacked music, so asking for it forces a reread (42). The result is merged:
    // the picture status and date of the earlier read stay.
    QCOMPARE(reader.reads.load(), 42);
    QCOMPARE(cache.latest(paths[7])->photo, TagsRead::Read);
    QCOMPARE(cache.latest(paths[7])->music, TagsRead::NoTags);
    QVERIFY(cache.latest(paths[7])->taken.isValid());
    // An empty request reads only the times; they are kept with the tags.
    const FileStamp stamp = *cache.latestStamp(paths[0]);
    // The stamp holds nanosecond modification and access times and the size. All three are filled
    // in even though the tags came from a separate read.
    QVERIFY(stamp.modifiedNs > 0 && stamp.accessedNs > 0 && stamp.size > 0);
    // An empty request only checks stamps: the count stays at 42.
    readTagsInto(cache, reader, paths, {}, 2, cancel);
    QCOMPARE(reader.reads.load(), 42);
    // Cancelled before it starts: nothing read.
    cache.clear();
    // Cancel is set before the call, so nothing is read and the cleared cache stays empty.
    cancel = true;
    QCOMPARE(readTagsInto(cache, reader, paths, {true, false}, 2, cancel), 0);
    QVERIFY(!cache.latest(paths[0]));
}

void TestTagReader::batchOffThread()
{
    TempFolder folder;
    QList<QByteArray> paths;
    for (int i = 0; i < 200; ++i) {
        paths << folder.filePath("p" + QByteArray::number(i) + ".jpg");
        QVERIFY(MediaFixtures::writeFile(paths.last(), MediaFixtures::plainJpeg()));
    }
    TagCache cache;
    TagBatchReader batch(m_reader, cache);
    QSignalSpy finished(&batch, &TagBatchReader::finished);
    QSignalSpy progress(&batch, &TagBatchReader::progress);
    // A second start replaces the first: one finished, for the second.
    batch.start(paths.mid(0, 100), {true, false});
    // Started while the first run is still going, on all 200 paths.
    batch.start(paths, {true, false});
    QVERIFY(batch.isRunning());
    QVERIFY(finished.wait(20000));
    // A short wait after the first `finished`, so that a late signal from the replaced run would
    // push the count to 2.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(!batch.isRunning());
    QVERIFY(!progress.isEmpty());
    // The last progress is 200 of 200, the second start's paths, not the first start's 100.
    QCOMPARE(progress.last().at(0).value<qsizetype>(), 200);
    QCOMPARE(progress.last().at(1).value<qsizetype>(), 200);
    for (const QByteArray &path : paths)
        QCOMPARE(cache.latest(path)->photo, TagsRead::Read);
}

void TestTagReader::windowsCharacterTypes_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("refuses");
    // Linux file systems, FUSE over SSH included, take any character. The FAT and NTFS family
    // refuse Windows' forbidden ones; `fuseblk` stands for both ntfs-3g and exfat-fuse.
    QTest::newRow("ext4") << QByteArray("ext4") << false;
    QTest::newRow("tmpfs") << QByteArray("tmpfs") << false;
    QTest::newRow("btrfs") << QByteArray("btrfs") << false;
    QTest::newRow("sshfs") << QByteArray("fuse.sshfs") << false;
    QTest::newRow("vfat") << QByteArray("vfat") << true;
    QTest::newRow("exfat") << QByteArray("exfat") << true;
    QTest::newRow("ntfs3") << QByteArray("ntfs3") << true;
    QTest::newRow("ntfs-3g and exfat-fuse") << QByteArray("fuseblk") << true;
}

void TestTagReader::windowsCharacterTypes()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, refuses);
    QCOMPARE(refusesWindowsCharacters(type), refuses);
}

// A template's name made for a vfat volume is one that volume takes; the same name made for
// a Linux volume is refused there.
void TestTagReader::volumeNaming()
{
    const LinuxFileSystem fileSystem;
    TempFolder folder;
    const VolumeNaming local = fileSystem.volumeNaming(folder.path());
    QVERIFY(!local.windowsCharacters);
    // A temporary folder on a Linux volume: no Windows restrictions, names of up to 255 bytes.
    QCOMPARE(local.maxNameBytes, 255);
    // vfat where the kernel has it, else exFAT through FUSE.
    const LoopDisk loop(2048, QStringLiteral("vfat"),
                        {QStringLiteral("-n"), QStringLiteral("KALTEST")});
    // Only made when the loop mount failed. That is why `fuse` can be dereferenced below: the
    // check reaches it only when `loop` is not mounted.
    std::unique_ptr<FuseDisk> fuse;
    if (!loop.isMounted())
        fuse = std::make_unique<FuseDisk>(QStringLiteral("exfat"));
    if (!loop.isMounted() && !fuse->isMounted())
        QSKIP(qPrintable(loop.whyNot() + QStringLiteral("; ") + fuse->whyNot()));
    const QByteArray mountPoint = loop.isMounted() ? loop.mountPoint() : fuse->mountPoint();
    const VolumeNaming vfat = fileSystem.volumeNaming(mountPoint);
    QVERIFY(vfat.windowsCharacters);
    TemplateSettings settings;
    settings.nameTemplate = QStringLiteral("[artiste]");
    TemplateFile file;
    file.name = "a.mp3";
    file.tags.music = TagsRead::Read;
    file.tags.artist = QStringLiteral("Qui: «Moi»?");
    const QByteArray from = mountPoint + "/a.mp3";
    QVERIFY(MediaFixtures::writeFile(from, "x"));
    const QByteArray linuxName =
        TemplateRename(settings, local, QString()).newName(file, 0).newName;
    // For a Linux volume, ':' and '?' stay in the name. The rename onto the vfat volume then
    // fails.
    QCOMPARE(linuxName, QByteArray("Qui: «Moi»?.mp3"));
    QVERIFY(fileSystem.renameFile(from, mountPoint + '/' + linuxName).isError());
    const QByteArray vfatName = TemplateRename(settings, vfat, QString()).newName(file, 0).newName;
    // For vfat, ':' and '?' become '_' while the guillemets stay. The rename succeeds: an empty
    // `AppError` means no error.
    QCOMPARE(vfatName, QByteArray("Qui_ «Moi»_.mp3"));
    QCOMPARE(fileSystem.renameFile(from, mountPoint + '/' + vfatName), AppError());
}

// The program's reader loads Exiv2 and TagLib with its module when the first tags are read,
// and reads as the reader inside it does; without its module, every file is unreadable.
void TestTagReader::moduleLoadedOnFirstRead()
{
    TempFolder folder;
    const QByteArray path = folder.filePath("photo.jpg");
    QVERIFY(MediaFixtures::writeFile(path, MediaFixtures::plainJpeg()));
    QVERIFY(MediaFixtures::tagPicture(
        path, {{"Exif.Photo.DateTimeOriginal", "2024:07:14 18:30:05"}, {"Exif.Image.Model", "X"}}));
    // The module path is fixed at build time. Taking a stamp must not load the module; only `read`
    // does, as the two `loaded` checks show.
    const LazyTagReader reader(KALMERO_TAGS_MODULE);
    FileStamp stamp;
    QVERIFY(reader.stamp(path, &stamp));
    QCOMPARE(stamp.size, QFileInfo(QString::fromLocal8Bit(path)).size());
    QVERIFY(!reader.loaded());
    const MediaTags tags = reader.read(path, {true, true});
    QVERIFY(reader.loaded());
    const MediaTags expected = m_reader.read(path, {true, true});
    QCOMPARE(tags.photo, TagsRead::Read);
    QCOMPARE(tags.music, expected.music);
    QCOMPARE(tags.taken, expected.taken);
    QCOMPARE(tags.camera, QStringLiteral("X"));
    // No such file exists in the fresh folder. The warning naming it is declared before the read,
    // because `ignoreMessage` applies only to messages that come after it.
    const LazyTagReader missing(folder.filePath("kalmero-tags.so"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kalmero-tags.so")));
    const MediaTags none = missing.read(path, {true, false});
    QCOMPARE(none.photo, TagsRead::Unreadable);
    // Picture tags are unreadable without the module. Music was not asked for, so it stays
    // `NotAsked`.
    QCOMPARE(none.music, TagsRead::NotAsked);
}

// Runs without a GUI application. The `.moc` include is needed because the `Q_OBJECT` class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTagReader)
#include "test_tag_reader.moc"
