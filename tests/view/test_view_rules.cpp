// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/previewplacement.h"
#include "core/view/itemurl.h"
#include "core/view/propertytexts.h"

#include <QTest>

// Table-driven tests of helpers that need no application object: picture placement, item URLs and
// the permission, attribute and size texts.
class TestViewRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeFullScreen_data();
    void placeFullScreen();
    void itemUrl_data();
    void itemUrl();
    void permissions_data();
    void permissions();
    void attributesAndSize();
};

void TestViewRules::placeFullScreen_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QRectF>("expected");
    // Natural size centred: x = (1024 - 400) / 2 = 312, y = (768 - 300) / 2 = 234.
    QTest::newRow("smaller: natural size, centred")
        << QSizeF(400, 300) << QSizeF(1024, 768) << QRectF(312, 234, 400, 300);
    QTest::newRow("twice the screen: fills it")
        << QSizeF(2048, 1536) << QSizeF(1024, 768) << QRectF(0, 0, 1024, 768);
    // Fitting the width would give 1000 x 800, taller than 750, so the height is fitted: scale
    // 0.75 gives 937.5 x 750 and x = (1000 - 937.5) / 2 = 31.25.
    QTest::newRow("wide but too high once scaled: fits the height")
        << QSizeF(1250, 1000) << QSizeF(1000, 750) << QRectF(31.25, 0, 937.5, 750);
    // Scaled to height 768 the picture is 288 wide, so x = (1024 - 288) / 2 = 368.
    QTest::newRow("tall: fits the height, centred across")
        << QSizeF(600, 1600) << QSizeF(1024, 768) << QRectF(368, 0, 288, 768);
    QTest::newRow("exactly the screen")
        << QSizeF(1024, 768) << QSizeF(1024, 768) << QRectF(0, 0, 1024, 768);
    QTest::newRow("as wide as the screen, lower: centred down")
        << QSizeF(1024, 300) << QSizeF(1024, 768) << QRectF(0, 234, 1024, 300);
    // Scaled to width 1000 the picture is 250 high, so y = (750 - 250) / 2 = 250.
    QTest::newRow("very wide: fills the width")
        << QSizeF(4000, 1000) << QSizeF(1000, 750) << QRectF(0, 250, 1000, 250);
    // Scaled to height 400 the picture is 360 wide, so x = (1600 - 360) / 2 = 620.
    QTest::newRow("tall and wider than the screen once scaled: width not compared")
        << QSizeF(900, 1000) << QSizeF(1600, 400) << QRectF(620, 0, 360, 400);
    // Fitting the height would make it 720 wide on a 400-wide screen, so the width is fitted:
    // scale 0.5 gives 400 x 500 and y = (900 - 500) / 2 = 200.
    QTest::newRow("tall on a portrait screen, too wide once scaled: fits the width")
        << QSizeF(800, 1000) << QSizeF(400, 900) << QRectF(0, 200, 400, 500);
    QTest::newRow("square too large: scaled to fit, centred")
        << QSizeF(2000, 2000) << QSizeF(1024, 768) << QRectF(128, 0, 768, 768);
    QTest::newRow("square as high as the screen")
        << QSizeF(768, 768) << QSizeF(1024, 768) << QRectF(128, 0, 768, 768);
    // Offsets keep their fractions with no rounding: (201 - 20) / 2 = 90.5 and (89 - 10) / 2 =
    // 39.5.
    QTest::newRow("preview box: small picture centred")
        << QSizeF(20, 10) << QSizeF(201, 89) << QRectF(90.5, 39.5, 20, 10);
    // A picture with no area gives a null rectangle.
    QTest::newRow("empty picture") << QSizeF(0, 0) << QSizeF(1024, 768) << QRectF();
}

void TestViewRules::placeFullScreen()
{
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, screen);
    QFETCH(QRectF, expected);
    // The leading :: picks the free function over the test slot of the same name.
    QCOMPARE(::placeFullScreen(picture, screen), expected);
}

void TestViewRules::itemUrl_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QByteArray("/tmp/a.txt") << QByteArray("file:///tmp/a.txt");
    QTest::newRow("folder keeps its slash")
        << QByteArray("/tmp/d/") << QByteArray("file:///tmp/d/");
    QTest::newRow("root") << QByteArray("/") << QByteArray("file:///");
    // Space, '#' and '%' are percent-encoded so they are not read as a separator, a fragment or an
    // escape.
    QTest::newRow("space, hash, percent")
        << QByteArray("/tmp/a b#1%.txt") << QByteArray("file:///tmp/a%20b%231%25.txt");
    QTest::newRow("UTF-8") << QByteArray("/tmp/été") << QByteArray("file:///tmp/%C3%A9t%C3%A9");
    // Bytes that are not valid UTF-8 are escaped one by one as they are, not replaced.
    QTest::newRow("not UTF-8") << QByteArray("/tmp/\xe9t\xe9") << QByteArray("file:///tmp/%E9t%E9");
}

void TestViewRules::itemUrl()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, encoded);
    const QUrl url = ::itemUrl(path);
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), encoded);
}

void TestViewRules::permissions_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("644") << quint32(0644) << "rw-r--r--";
    QTest::newRow("755") << quint32(0755) << "rwxr-xr-x";
    QTest::newRow("none") << quint32(0) << "---------";
    // A set-id or sticky bit takes the place of the matching execute letter: lower case s or t
    // when execute is set, upper case S or T when it is not.
    QTest::newRow("set-user-id with x") << quint32(04755) << "rwsr-xr-x";
    QTest::newRow("set-group-id without x") << quint32(02644) << "rw-r-Sr--";
    QTest::newRow("sticky") << quint32(01777) << "rwxrwxrwt";
    QTest::newRow("sticky without x") << quint32(01666) << "rw-rw-rwT";
}

void TestViewRules::permissions()
{
    QFETCH(quint32, mode);
    QFETCH(QString, text);
    QCOMPARE(PropertyTexts::permissions(mode), text);
}

void TestViewRules::attributesAndSize()
{
    // Zero gives a single word; set bits give their names joined by ", " in rising bit order.
    QCOMPARE(PropertyTexts::attributes(0), QStringLiteral("Normal"));
    QCOMPARE(PropertyTexts::attributes(1 | 2 | 4 | 32),
             QStringLiteral("Lecture seule, Caché, Système, Archive"));
    QCOMPARE(PropertyTexts::size(0), QStringLiteral("0 octet(s)"));
    QCOMPARE(PropertyTexts::size(1023), QStringLiteral("1023 octet(s)"));
    // From 1024 bytes on, a binary-unit figure with one decimal and a comma follows: 1536 / 1024 =
    // 1,5 Kio and 3 << 30 gives 3,0 Gio; 1023 stays bytes only.
    QCOMPARE(PropertyTexts::size(1536), QStringLiteral("1536 octet(s) (1,5 Kio)"));
    QCOMPARE(PropertyTexts::size(qint64(3) << 30), QStringLiteral("3221225472 octet(s) (3,0 Gio)"));
}

QTEST_APPLESS_MAIN(TestViewRules)
#include "test_view_rules.moc"
