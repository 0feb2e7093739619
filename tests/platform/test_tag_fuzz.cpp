// SPDX-License-Identifier: GPL-3.0-or-later
// The tag reader fed a generated corpus of broken files: tagged pictures and music files cut
// short, with bits flipped, with length fields blown up, with oversized metadata. The corpus is
// the same on every run (a fixed seed), so that a fault found once is found again. What must
// hold: no crash, no hang (the test's time limit), no sanitizer report, and no wrong name: a
// file cut short names itself from its true date or not at all.
#include "core/rename/filenametext.h"
#include "core/rename/namechange.h"
#include "core/rename/templaterename.h"
#include "platform/linux/tags/mediatagreader.h"
#include "platform/tagbatchreader.h"
#include "support/mediafixtures.h"
#include "support/tempfolder.h"

#include <QTest>

#include <random>

namespace {

struct Sample
{
    QByteArray name;
    QByteArray bytes;
    bool onlyCut = false; // a start of an intact file: its date is the true one or none
};

const QDateTime TrueDate(QDate(2024, 7, 14), QTime(18, 30, 5), Qt::UTC);

QByteArray tagged(const TempFolder &folder, const QByteArray &name, const QByteArray &bytes,
                  bool music, const QString &longText = QString())
{
    const QByteArray path = folder.filePath("base-" + name);
    if (!MediaFixtures::writeFile(path, bytes))
        return {};
    const bool done =
        music ? MediaFixtures::tagMusic(
                    path, {QStringLiteral("Artiste"), QStringLiteral("Album"),
                           longText.isEmpty() ? QStringLiteral("Titre") : longText, 7, 1999})
              : MediaFixtures::tagPicture(
                    path, {{"Exif.Photo.DateTimeOriginal", "2024:07:14 18:30:05"},
                           {"Exif.Image.Model",
                            longText.isEmpty() ? QByteArray("Modèle") : longText.toUtf8()},
                           {"Xmp.xmp.CreateDate", "2024-07-14T18:30:05"}});
    QFile file(QString::fromLocal8Bit(path));
    return done && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addMutations(const QByteArray &name, const QByteArray &bytes, std::mt19937 &random,
                  QList<Sample> *corpus)
{
    const qsizetype size = bytes.size();
    const qsizetype step = std::max<qsizetype>(1, size / 80);
    for (qsizetype length = 0; length < size; length += step)
        corpus->append({name, bytes.left(length), true});
    std::uniform_int_distribution<qsizetype> position(0, size - 1);
    for (int variant = 0; variant < 150; ++variant) {
        QByteArray flipped = bytes;
        const int flips = 1 + variant % 8;
        for (int i = 0; i < flips; ++i)
            flipped[position(random)] ^= char(1 << (random() % 8));
        corpus->append({name, flipped});
    }
    // Length fields and markers overwritten with their extremes.
    for (int variant = 0; variant < 60; ++variant) {
        QByteArray inflated = bytes;
        const qsizetype at = position(random);
        for (qsizetype i = at; i < std::min(size, at + 4); ++i)
            inflated[i] = variant % 2 ? char(0xFF) : char(0);
        corpus->append({name, inflated});
    }
}

QList<Sample> makeCorpus(const TempFolder &folder)
{
    std::mt19937 random(20240714);
    QList<Sample> corpus;
    const QString huge(60000, u'x');
    const QList<Sample> bases = {
        {"photo.jpg", tagged(folder, "photo.jpg", MediaFixtures::plainJpeg(), false)},
        {"grand.jpg", tagged(folder, "grand.jpg", MediaFixtures::plainJpeg(), false, huge)},
        {"son.mp3", tagged(folder, "son.mp3", MediaFixtures::plainMp3(), true)},
        {"grand.mp3", tagged(folder, "grand.mp3", MediaFixtures::plainMp3(), true, huge)},
        {"son.flac", tagged(folder, "son.flac", MediaFixtures::plainFlac(), true)},
        {"son.ogg", tagged(folder, "son.ogg", MediaFixtures::plainOgg(), true)},
    };
    for (const Sample &base : bases) {
        if (base.bytes.isEmpty())
            return {};
        corpus.append(base);
        addMutations(base.name, base.bytes, random, &corpus);
    }
    // A picture under a music file's name and the other way round.
    corpus.append({"photo.mp3", bases[0].bytes});
    corpus.append({"son.jpg", bases[2].bytes});
    return corpus;
}

} // namespace

class TestTagFuzz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void brokenFilesNameNothingWrong();
};

void TestTagFuzz::brokenFilesNameNothingWrong()
{
    TempFolder folder;
    const QList<Sample> corpus = makeCorpus(folder);
    QVERIFY(corpus.size() > 1000);
    QList<QByteArray> paths;
    for (qsizetype i = 0; i < corpus.size(); ++i) {
        paths << folder.filePath(QByteArray::number(i) + "-" + corpus[i].name);
        QVERIFY(MediaFixtures::writeFile(paths.last(), corpus[i].bytes));
    }
    const MediaTagReader reader;
    TagCache cache;
    const std::atomic<bool> cancel{false};
    QCOMPARE(readTagsInto(cache, reader, paths, {true, true}, 2, cancel), corpus.size());

    TemplateSettings settings;
    settings.nameTemplate =
        QStringLiteral("[prise:AAAA-MM-JJ_hhmmss] [appareil] [artiste] [titre]");
    const TemplateRename rename(settings, {}, QString());
    int unreadable = 0, dated = 0;
    for (qsizetype i = 0; i < corpus.size(); ++i) {
        const std::optional<MediaTags> tags = cache.latest(paths[i]);
        QVERIFY(tags);
        unreadable += tags->photo == TagsRead::Unreadable || tags->music == TagsRead::Unreadable;
        dated += tags->taken.isValid();
        QVERIFY(tags->photo != TagsRead::NotAsked && tags->music != TagsRead::NotAsked);
        if (corpus[i].onlyCut && tags->taken.isValid())
            QCOMPARE(tags->taken, TrueDate);
        const TemplateResult result = rename.newName({corpus[i].name, {}, {}, *tags}, i);
        if (result.refusal != TemplateRefusal::None)
            continue;
        QVERIFY2(isPlainFileName(result.newName), result.newName.constData());
        QVERIFY(result.newName.size() <= 255);
        QVERIFY(QByteArrayView(result.newName).isValidUtf8());
    }
    // The corpus reaches both the broken and the readable paths.
    QVERIFY(unreadable > 0);
    QVERIFY(dated > 0);
}

QTEST_GUILESS_MAIN(TestTagFuzz)
#include "test_tag_fuzz.moc"
