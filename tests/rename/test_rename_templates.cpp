// SPDX-License-Identifier: GPL-3.0-or-later
// The name templates and the new names they make: pure rules, as tables.
#include "core/rename/nametemplate.h"
#include "core/rename/takendate.h"
#include "core/rename/templatehistory.h"
#include "core/rename/templaterename.h"

#include <QTest>

namespace {

// One photo that is also tagged as music, so that every token has a value.
TemplateFile sampleFile(const QByteArray &name = "IMG_0042.jpeg")
{
    TemplateFile file;
    file.name = name;
    file.modified = QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5));
    file.accessed = QDateTime(QDate(2023, 2, 3), QTime(4, 5, 6));
    file.tags.photo = TagsRead::Read;
    file.tags.music = TagsRead::Read;
    file.tags.taken = QDateTime(QDate(2024, 7, 14), QTime(18, 30, 5), Qt::UTC);
    file.tags.camera = QStringLiteral("Canon EOS 5D");
    file.tags.width = 4000;
    file.tags.height = 3000;
    file.tags.artist = QStringLiteral("daft punk");
    file.tags.album = QStringLiteral("Discovery");
    file.tags.title = QStringLiteral("ONE more time");
    file.tags.track = 3;
    file.tags.year = 2001;
    return file;
}

// The sample file's tags changed by `change` ("photo:none", "taken:none", …).
TemplateFile fileWith(const QString &change)
{
    TemplateFile file = sampleFile();
    const QHash<QString, TagsRead> states = {{QStringLiteral("none"), TagsRead::NoTags},
                                             {QStringLiteral("bad"), TagsRead::Unreadable},
                                             {QStringLiteral("unread"), TagsRead::NotAsked}};
    const QStringList parts = change.split(u':');
    // A reader that found no tags of a kind gives none of its fields.
    if (parts.value(0) == u"photo") {
        const MediaTags music = file.tags;
        file.tags = MediaTags{};
        file.tags.photo = states.value(parts.value(1));
        file.tags.music = music.music;
        file.tags.artist = music.artist;
    } else if (parts.value(0) == u"music") {
        const MediaTags photo = file.tags;
        file.tags = MediaTags{};
        file.tags.music = states.value(parts.value(1));
        file.tags.photo = photo.photo;
        file.tags.taken = photo.taken;
    } else if (parts.value(0) == u"taken")
        file.tags.taken = QDateTime();
    else if (parts.value(0) == u"modified")
        file.modified = QDateTime();
    else if (parts.value(0) == u"artist")
        file.tags.artist = parts.mid(1).join(u':');
    return file;
}

} // namespace

class TestRenameTemplates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tokens_data();
    void tokens();
    void templateErrors_data();
    void templateErrors();
    void counter_data();
    void counter();
    void takenDate_data();
    void takenDate();
    void newNames_data();
    void newNames();
    void refusals_data();
    void refusals();
    void needs();
    void history_data();
    void history();
};

void TestRenameTemplates::tokens_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    const QByteArray img = "IMG_0042.jpeg";
    QTest::newRow("name") << "[nom]" << img << "IMG_0042";
    QTest::newRow("extension") << "[ext]" << img << "jpeg";
    QTest::newRow("last dot splits") << "[nom]|[ext]" << QByteArray("a.b.tar.gz") << "a.b.tar|gz";
    QTest::newRow("leading dot only") << "[nom]|[ext]" << QByteArray(".profile") << ".profile|";
    QTest::newRow("no dot") << "[nom]|[ext]" << QByteArray("LISEZMOI") << "LISEZMOI|";
    QTest::newRow("characters 2-4") << "[nom:2-4]" << img << "MG_";
    QTest::newRow("characters 5-") << "[nom:5-]" << img << "0042";
    QTest::newRow("range past the end") << "[nom:6-99]" << img << "042";
    QTest::newRow("start past the end") << "[nom:20-30]" << img << "";
    QTest::newRow("one character") << "[nom:3-3]" << img << "G";
    QTest::newRow("accent is one character")
        << "[nom:2-2]" << QByteArray("e\xcc\x81t\xc3\xa9.txt") << "t";
    QTest::newRow("astral is one character")
        << "[nom:1-1]" << QByteArray("\xf0\x9f\x93\xb7x.jpg") << "📷";
    QTest::newRow("counter") << "[n]" << img << "1";
    QTest::newRow("folder") << "[dossier]" << img << "Vacances";
    QTest::newRow("modified default") << "[modif]" << img << "2023-01-02";
    QTest::newRow("accessed format") << "[acces:JJ/MM hh]" << img << "03/02 04";
    QTest::newRow("taken full") << "[prise:AAAA-MM-JJ_hhmmss]_[n]" << img << "2024-07-14_183005_1";
    QTest::newRow("taken empty format") << "[prise:]" << img << "2024-07-14";
    QTest::newRow("format keeps other characters")
        << "[prise:AAAAA xx MMM]" << img << "2024A xx 07M";
    QTest::newRow("minutes and month differ") << "[prise:mm MM]" << img << "30 07";
    QTest::newRow("camera") << "[appareil]" << img << "Canon EOS 5D";
    QTest::newRow("size") << "[largeur]x[hauteur]" << img << "4000x3000";
    QTest::newRow("music") << "[piste] [artiste] - [album] ([annee]) [titre]" << img
                           << "03 daft punk - Discovery (2001) ONE more time";
    QTest::newRow("upper nested") << "[majuscules:[artiste]]" << img << "DAFT PUNK";
    QTest::newRow("lower with text") << "[minuscules:[titre] X]" << img << "one more time x";
    QTest::newRow("initials keep the rest") << "[initiale:[titre]]" << img << "ONE More Time";
    QTest::newRow("initials after punctuation")
        << "[initiale:l'été à saint-malo]" << img << "L'été À Saint-Malo";
    QTest::newRow("outer case wins") << "[majuscules:a[minuscules:B]c]" << img << "ABC";
    QTest::newRow("lone closing bracket is text") << "a]b" << img << "a]b";
    QTest::newRow("literal only") << "photo" << img << "photo";
    QTest::newRow("empty") << "" << img << "";
    QTest::newRow("bytes that are not UTF-8 stay")
        << "[majuscules:[nom]]" << QByteArray("caf\xe9.txt")
        << QString::fromUtf8("CAF") + QChar(0xDCE9);
}

void TestRenameTemplates::tokens()
{
    QFETCH(QString, pattern);
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    const NameTemplate parsed(pattern);
    QVERIFY2(!parsed.error().isError(), qPrintable(parsed.error().message));
    TemplateContext context;
    context.folderName = QStringLiteral("Vacances");
    TemplateRefusal refusal = TemplateRefusal::InvalidName;
    QCOMPARE(parsed.expand(sampleFile(name), context, 0, &refusal), expected);
    QCOMPARE(refusal, TemplateRefusal::None);
}

void TestRenameTemplates::templateErrors_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << "a_[date]" << 2 << "Jeton inconnu « [date] » à la position 3";
    QTest::newRow("unknown case") << "[NOM]" << 0 << "Jeton inconnu « [NOM] » à la position 1";
    QTest::newRow("unclosed") << "[nom" << 0 << "Crochet « [ » non fermé à la position 1";
    QTest::newRow("unclosed before another")
        << "x[nom[ext]" << 1 << "Crochet « [ » non fermé à la position 2";
    QTest::newRow("unclosed case")
        << "[majuscules:[nom]" << 0 << "Crochet « [ » non fermé à la position 1";
    QTest::newRow("unknown inside")
        << "[minuscules:[x]]" << 12 << "Jeton inconnu « [x] » à la position 13";
    QTest::newRow("case without text") << "[initiale]" << 0
                                       << "« [initiale:…] » attend un texte après « : » à la "
                                          "position 1";
    QTest::newRow("argument not taken")
        << "[ext:3]" << 0 << "« [ext] » ne prend rien après « : » à la position 1";
    QTest::newRow("range from zero") << "[nom:0-3]" << 0
                                     << "Plage non valide « [nom:0-3] » (D-F ou D-, à partir de "
                                        "1) à la position 1";
    QTest::newRow("range reversed") << "[nom:4-2]" << 0
                                    << "Plage non valide « [nom:4-2] » (D-F ou D-, à partir de "
                                       "1) à la position 1";
    QTest::newRow("range of letters") << "[nom:a-b]" << 0
                                      << "Plage non valide « [nom:a-b] » (D-F ou D-, à partir de "
                                         "1) à la position 1";
    QTest::newRow("bracket in format")
        << "[prise:AAAA[n]]" << 11 << "« [ » dans un format ou une plage à la position 12";
    QTest::newRow("unclosed format")
        << "[modif:AAAA" << 0 << "Crochet « [ » non fermé à la position 1";
}

void TestRenameTemplates::templateErrors()
{
    QFETCH(QString, pattern);
    QFETCH(int, position);
    QFETCH(QString, message);
    const NameTemplate parsed(pattern);
    QCOMPARE(parsed.error().position, position);
    QCOMPARE(parsed.error().message, message);
}

void TestRenameTemplates::counter_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QStringList>("expected"); // files 0, 1, 2
    QTest::newRow("default") << 1LL << 1LL << 1 << QStringList{"1", "2", "3"};
    QTest::newRow("three digits") << 1LL << 1LL << 3 << QStringList{"001", "002", "003"};
    QTest::newRow("step ten") << 0LL << 10LL << 2 << QStringList{"00", "10", "20"};
    QTest::newRow("more digits than asked") << 99LL << 1LL << 2 << QStringList{"99", "100", "101"};
    QTest::newRow("negative step") << 2LL << -1LL << 1 << QStringList{"2", "1", "0"};
    QTest::newRow("below zero padded") << 1LL << -2LL << 3 << QStringList{"001", "-001", "-003"};
}

void TestRenameTemplates::counter()
{
    QFETCH(qint64, start);
    QFETCH(qint64, step);
    QFETCH(int, digits);
    QFETCH(QStringList, expected);
    const NameTemplate parsed(QStringLiteral("[n]"));
    TemplateContext context;
    context.counter = {start, step, digits};
    QStringList got;
    TemplateRefusal refusal;
    for (qsizetype index = 0; index < expected.size(); ++index)
        got << parsed.expand(sampleFile(), context, index, &refusal);
    QCOMPARE(got, expected);
}

void TestRenameTemplates::takenDate_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expected"); // ISO, empty for none
    QTest::newRow("exif") << QStringList{"2024:07:14 18:30:05"} << "2024-07-14T18:30:05";
    QTest::newRow("exif blank then image date")
        << QStringList{"    :  :     :  :  ", "2020:01:02 03:04:05"} << "2020-01-02T03:04:05";
    QTest::newRow("zeros") << QStringList{"0000:00:00 00:00:00"} << "";
    QTest::newRow("no such day") << QStringList{"2023:02:30 10:00:00"} << "";
    QTest::newRow("hour 25") << QStringList{"2023:02:03 25:00:00"} << "";
    QTest::newRow("xmp with zone keeps wall time")
        << QStringList{"", "", "2024-07-14T18:30:05+02:00"} << "2024-07-14T18:30:05";
    QTest::newRow("xmp fraction and Z")
        << QStringList{"2024-07-14T18:30:05.25Z"} << "2024-07-14T18:30:05";
    QTest::newRow("xmp minutes") << QStringList{"2024-07-14T18:30"} << "2024-07-14T18:30:00";
    QTest::newRow("xmp date") << QStringList{"2024-07-14"} << "2024-07-14T00:00:00";
    QTest::newRow("xmp year") << QStringList{"2024"} << "2024-01-01T00:00:00";
    QTest::newRow("garbage") << QStringList{"hier", "2024:07:14 18:30:05 et plus"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void TestRenameTemplates::takenDate()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    const QDateTime when = TakenDate::firstValid(texts);
    QCOMPARE(when.isValid() ? when.toString(Qt::ISODate).remove(u'Z') : QString(), expected);
}

void TestRenameTemplates::newNames_data()
{
    QTest::addColumn<QString>("nameTemplate");
    QTest::addColumn<QString>("extensionTemplate");
    QTest::addColumn<QString>("find"); // an expression
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("windows"); // a vfat-like volume
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("artist"); // the sample's artist tag
    QTest::addColumn<QByteArray>("expected");
    const QString n = QStringLiteral("[nom]"), e = QStringLiteral("[ext]");
    const QString a = QStringLiteral("daft punk");
    QTest::newRow("defaults keep the name")
        << n << e << ""
        << "" << false << 255 << a << QByteArray("IMG_0042.jpeg");
    QTest::newRow("date taken and counter")
        << "[prise:AAAA-MM-JJ_hhmmss]_[n]"
        << "[minuscules:[ext]]"
        << ""
        << "" << false << 255 << a << QByteArray("2024-07-14_183005_1.jpeg");
    QTest::newRow("no dot for an empty extension")
        << n << ""
        << ""
        << "" << false << 255 << a << QByteArray("IMG_0042");
    QTest::newRow("find after the template")
        << "[nom]_[artiste]" << e << "_([a-z]+) ([a-z]+)$"
        << " (\\2 \\1)" << false << 255 << a << QByteArray("IMG_0042 (punk daft).jpeg");
    QTest::newRow("find leaves the extension")
        << n << e << "e"
        << "E" << false << 255 << a << QByteArray("IMG_0042.jpeg");
    QTest::newRow("slash in a tag") << "[artiste]" << e << ""
                                    << "" << false << 255 << "AC/DC" << QByteArray("AC_DC.jpeg");
    QTest::newRow("slash typed") << "a/b"
                                 << "c/d"
                                 << ""
                                 << "" << false << 255 << a << QByteArray("a_b.c_d");
    QTest::newRow("colon kept on ext4")
        << "[artiste]" << e << ""
        << "" << false << 255 << "Mot: dit" << QByteArray("Mot: dit.jpeg");
    QTest::newRow("colon replaced on vfat")
        << "[artiste]" << e << ""
        << "" << true << 255 << "Mot: dit" << QByteArray("Mot_ dit.jpeg");
    QTest::newRow("typed question mark on vfat")
        << "quoi?" << e << ""
        << "" << true << 255 << a << QByteArray("quoi_.jpeg");
    QTest::newRow("control character from a tag")
        << "[artiste]" << e << ""
        << "" << false << 255 << QString("a\nb") << QByteArray("a_b.jpeg");
    QTest::newRow("cut before the extension") << "[artiste]" << e << ""
                                              << "" << false << 10 << a << QByteArray("daft.jpeg");
    QTest::newRow("cut on a character boundary")
        << "[artiste]" << e << ""
        << "" << false << 9 << "ééé" << QByteArray("\xc3\xa9\xc3\xa9.jpeg");
    QTest::newRow("ten thousand characters")
        << "[artiste]" << e << ""
        << "" << false << 255 << QString(10000, u'é') << QString(125, u'é').toUtf8() + ".jpeg";
    QTest::newRow("name bytes kept through the template")
        << "[nom]_x" << e << ""
        << "" << false << 255 << a << QByteArray("caf\xe9_x.txt");
}

void TestRenameTemplates::newNames()
{
    QFETCH(QString, nameTemplate);
    QFETCH(QString, extensionTemplate);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(bool, windows);
    QFETCH(int, maxBytes);
    QFETCH(QString, artist);
    QFETCH(QByteArray, expected);
    TemplateSettings settings;
    settings.nameTemplate = nameTemplate;
    settings.extensionTemplate = extensionTemplate;
    settings.findReplace = {find, with, true, true, true};
    const TemplateRename rename(settings, {windows, maxBytes}, QStringLiteral("Vacances"));
    QVERIFY2(rename.isValid(), qPrintable(rename.fault().message));
    TemplateFile file = fileWith(QStringLiteral("artist:") + artist);
    if (QTest::currentDataTag() == QByteArray("name bytes kept through the template"))
        file.name = "caf\xe9.txt";
    const TemplateResult result = rename.newName(file, 0);
    QCOMPARE(result.reason(), QString());
    QCOMPARE(result.newName, expected);
}

void TestRenameTemplates::refusals_data()
{
    QTest::addColumn<QString>("nameTemplate");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("fallBack");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no date taken")
        << "[prise]"
        << "taken:" << false << "pas de date de prise de vue" << QByteArray();
    QTest::newRow("not a picture")
        << "[prise]"
        << "photo:none" << false << "pas de date de prise de vue" << QByteArray();
    QTest::newRow("falls back to the file date")
        << "[prise]"
        << "taken:" << true << "" << QByteArray("2023-01-02.jpeg");
    QTest::newRow("unreadable even with the fallback")
        << "[prise]"
        << "photo:bad" << true << "métadonnées illisibles" << QByteArray();
    QTest::newRow("unreadable camera")
        << "[appareil]"
        << "photo:bad" << false << "métadonnées illisibles" << QByteArray();
    QTest::newRow("unreadable music")
        << "[majuscules:[titre]]"
        << "music:bad" << false << "métadonnées illisibles" << QByteArray();
    QTest::newRow("music not read yet")
        << "[artiste]"
        << "music:unread" << false << "métadonnées pas encore lues" << QByteArray();
    QTest::newRow("not music: empty values") << "[artiste]x"
                                             << "music:none" << false << "" << QByteArray("x.jpeg");
    QTest::newRow("photo tags not needed")
        << "[nom]"
        << "photo:bad" << false << "" << QByteArray("IMG_0042.jpeg");
    QTest::newRow("unreadable file time")
        << "[modif]"
        << "modified:" << false << "date du fichier illisible" << QByteArray();
    QTest::newRow("empty name") << "[artiste]"
                                << "music:none" << false << "nom vide" << QByteArray();
    QTest::newRow("dots only") << ".."
                               << "" << false << "nom non valide" << QByteArray();
}

void TestRenameTemplates::refusals()
{
    QFETCH(QString, nameTemplate);
    QFETCH(QString, change);
    QFETCH(bool, fallBack);
    QFETCH(QString, reason);
    QFETCH(QByteArray, expected);
    TemplateSettings settings;
    settings.nameTemplate = nameTemplate;
    settings.extensionTemplate = nameTemplate == u".." ? QString() : QStringLiteral("[ext]");
    settings.takenFallsBackToModified = fallBack;
    const TemplateRename rename(settings, {}, QString());
    const TemplateResult result = rename.newName(fileWith(change), 0);
    QCOMPARE(result.reason(), reason);
    QCOMPARE(result.newName, expected);
}

void TestRenameTemplates::needs()
{
    TemplateSettings settings;
    settings.nameTemplate = QStringLiteral("[majuscules:[prise]]_[modif]");
    settings.extensionTemplate = QStringLiteral("[titre]");
    TemplateNeeds needs = TemplateRename(settings, {}, QString()).needs();
    QVERIFY(needs.photo && needs.taken && needs.music && needs.modified && !needs.accessed);
    settings.nameTemplate = QStringLiteral("[nom]_[n]");
    settings.extensionTemplate = QStringLiteral("[ext]");
    needs = TemplateRename(settings, {}, QString()).needs();
    QVERIFY(!needs.photo && !needs.music && !needs.taken && !needs.modified && !needs.accessed);
    // A fault in any box stops every name, with the box and the place.
    settings.findReplace = {QStringLiteral("(x"), QString(), true, false, true};
    const TemplateRename faulty(settings, {}, QString());
    QCOMPARE(faulty.faultField(), TemplateField::Find);
    QCOMPARE(faulty.newName(sampleFile(), 0).newName, QByteArray());
    settings.extensionTemplate = QStringLiteral("[ext");
    QCOMPARE(TemplateRename(settings, {}, QString()).faultField(), TemplateField::Extension);
}

void TestRenameTemplates::history_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("after");
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("[n]_%1").arg(i));
    QTest::newRow("first") << QStringList() << "[nom]" << QStringList{"[nom]"};
    QTest::newRow("newest first") << QStringList{"a", "b"} << "c" << QStringList{"c", "a", "b"};
    QTest::newRow("used again moves up")
        << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"};
    QTest::newRow("ten kept, the oldest dropped")
        << ten << "new" << (QStringList{"new"} + ten.mid(0, 9));
    QTest::newRow("blank not kept") << QStringList{"a"} << "  " << QStringList{"a"};
    QTest::newRow("case tells apart")
        << QStringList{"[NOM]"} << "[nom]" << QStringList{"[nom]", "[NOM]"};
}

void TestRenameTemplates::history()
{
    QFETCH(QStringList, before);
    QFETCH(QString, used);
    QFETCH(QStringList, after);
    QCOMPARE(TemplateHistory::withUsed(before, used), after);
}

QTEST_GUILESS_MAIN(TestRenameTemplates)
#include "test_rename_templates.moc"
