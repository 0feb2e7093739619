// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/attributetable.h"
#include "core/common/drivetext.h"
#include "core/common/errorcatalogue.h"
#include "core/common/modelists.h"
#include "core/common/namesplit.h"
#include "core/common/panelwidths.h"
#include "core/common/pathjoin.h"
#include "core/common/picturename.h"
#include "core/common/previewplacement.h"
#include "core/common/startarguments.h"
#include "core/common/statustexts.h"
#include "core/common/twips.h"

#include <QTest>

#include <cerrno>
#include <cmath>
#include <numeric>

// Each rule has a slot whose data table, named with a _data suffix, supplies the rows that QTest
// feeds to the slot of the same name. The twipsRectAndSize and selectionCount slots check fixed
// calls instead, and modeListContents and sortedNameModes check the built-in mode lists directly.
class TestCommonRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorDescription_data();
    void errorDescription();
    void errorFromErrno_data();
    void errorFromErrno();

    void panelWidths_data();
    void panelWidths();

    void startArguments_data();
    void startArguments();

    void splitName_data();
    void splitName();

    void attributeBoxes_data();
    void attributeBoxes();

    void placePicture_data();
    void placePicture();

    void pictureName_data();
    void pictureName();

    void twips_data();
    void twips();
    void twipsRectAndSize();

    void joinPath_data();
    void joinPath();
    void trailingSeparator_data();
    void trailingSeparator();

    void driveText_data();
    void driveText();
    void volumeForPath_data();
    void volumeForPath();

    void sizeTexts_data();
    void sizeTexts();
    void selectionCount();
    void fileDateTime_data();
    void fileDateTime();
    void fileDateTimeOtherLocales_data();
    void fileDateTimeOtherLocales();

    void modeListContents();
    void sortedNameModes();
    void sortedForDisplay_data();
    void sortedForDisplay();
};

// Pairs each catalogue code with its French text; the row for 54 expects an empty string, so a
// code missing from the catalogue must not fall back to any generic message.
void TestCommonRules::errorDescription_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("53") << 53 << "Fichier introuvable";
    QTest::newRow("57") << 57 << "Erreur d'entrée/sortie de périphérique";
    QTest::newRow("58") << 58 << "Ce fichier existe déjà";
    QTest::newRow("61") << 61 << "Disque plein";
    QTest::newRow("68") << 68 << "Périphérique non disponible";
    QTest::newRow("70") << 70 << "Permission refusée";
    QTest::newRow("75") << 75 << "Chemin d'accès erroné";
    QTest::newRow("76") << 76 << "Chemin d'accès introuvable";
    QTest::newRow("481") << 481 << "Image non valide";
    QTest::newRow("unknown") << 54 << QString();
}

// Checks the same code two ways: the plain text lookup, and the AppError built from it, which must
// keep the code and text it was given.
void TestCommonRules::errorDescription()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ErrorCatalogue::description(code), text);
    const AppError error = ErrorCatalogue::error(code);
    QCOMPARE(error.code(), code);
    QCOMPARE(error.description(), text);
    // isError is required even for the unknown code 54, whose text is empty, so it cannot depend
    // on the text alone.
    QVERIFY(error.isError());
}

// Several errno values fold onto one catalogue code, for example ENOENT to 53 and EACCES, EPERM
// and EROFS all to 70; errno values without a mapping move up by SystemErrorBase and get a system
// text.
void TestCommonRules::errorFromErrno_data()
{
    QTest::addColumn<int>("errnum");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("ENOENT") << ENOENT << 53 << "Fichier introuvable";
    QTest::newRow("ENOTDIR") << ENOTDIR << 76 << "Chemin d'accès introuvable";
    QTest::newRow("EEXIST") << EEXIST << 58 << "Ce fichier existe déjà";
    QTest::newRow("ENOTEMPTY") << ENOTEMPTY << 58 << "Ce fichier existe déjà";
    QTest::newRow("ENOSPC") << ENOSPC << 61 << "Disque plein";
    QTest::newRow("EDQUOT") << EDQUOT << 61 << "Disque plein";
    QTest::newRow("EACCES") << EACCES << 70 << "Permission refusée";
    QTest::newRow("EPERM") << EPERM << 70 << "Permission refusée";
    QTest::newRow("EROFS") << EROFS << 70 << "Permission refusée";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 75 << "Chemin d'accès erroné";
    QTest::newRow("ELOOP") << ELOOP << 75 << "Chemin d'accès erroné";
    QTest::newRow("EINVAL") << EINVAL << 75 << "Chemin d'accès erroné";
    QTest::newRow("EIO") << EIO << 57 << "Erreur d'entrée/sortie de périphérique";
    QTest::newRow("ENXIO") << ENXIO << 68 << "Périphérique non disponible";
    QTest::newRow("ENODEV") << ENODEV << 68 << "Périphérique non disponible";
    QTest::newRow("ENOMEDIUM") << ENOMEDIUM << 68 << "Périphérique non disponible";
    // An unmapped errno keeps its own number above the base, so EISDIR becomes base + EISDIR and
    // the original value can be recovered by subtracting.
    const int base = ErrorCatalogue::SystemErrorBase;
    QTest::newRow("EISDIR") << EISDIR << base + EISDIR << "C'est un répertoire";
    QTest::newRow("EBUSY") << EBUSY << base + EBUSY << "Périphérique ou ressource occupé";
    QTest::newRow("EFBIG") << EFBIG << base + EFBIG << "Fichier trop volumineux";
    QTest::newRow("EMFILE") << EMFILE << base + EMFILE << "Trop de fichiers ouverts";
    QTest::newRow("ENOTSUP") << ENOTSUP << base + ENOTSUP << "Opération non prise en charge";
    // When the system has no text of its own for a number, the expected text is a numbered
    // fallback; 4000 on the next row uses the same fallback even though it lies beyond any errno
    // the platform defines.
    QTest::newRow("no text of its own")
        << ENOANO << base + ENOANO << QStringLiteral("Erreur système n° %1").arg(ENOANO);
    QTest::newRow("beyond the known numbers")
        << 4000 << base + 4000 << QStringLiteral("Erreur système n° 4000");
    // Zero is treated as success: code 0 with empty text, not base + 0.
    QTest::newRow("zero is success") << 0 << 0 << QString();
}

void TestCommonRules::errorFromErrno()
{
    QFETCH(int, errnum);
    QFETCH(int, code);
    QFETCH(QString, text);
    const AppError error = ErrorCatalogue::fromErrno(errnum);
    QCOMPARE(error, AppError(code, text));
    // The bool conversion must be false only for success, which matches code 0 in the data.
    QCOMPARE(bool(error), code != 0);
}

// Every row uses the designed widths {80, 150, 150, 110, 100}, which total 590, in a room of 600,
// so 10 is spare before any panel lends.
void TestCommonRules::panelWidths_data()
{
    QTest::addColumn<QList<int>>("needed");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("fits");
    // Designed {80, 150, 150, 110, 100} in a room of 600.
    QTest::newRow("all fit: last takes the rest")
        << QList<int>{60, 100, 100, 80, 90} << QList<int>{80, 150, 150, 110, 110}
        << QList<bool>{true, true, true, true, true};
    // Panel 3 needs 90 more than its 110; the 10 spare plus 80 lent pay for it: panel 4 drops to
    // its need of 90, panel 2 drops to 100, and panel 1 gives 20 and ends at 130, while panel 0
    // keeps 80.
    QTest::newRow("one widens, others lend")
        << QList<int>{60, 100, 100, 200, 90} << QList<int>{80, 130, 100, 200, 90}
        << QList<bool>{true, true, true, true, true};
    // Every panel is shrunk to its need and panel 1 is widened to 170 first, so panel 3 gets only
    // the remaining 180 of its 200 and is marked as not fitting.
    QTest::newRow("not enough room: leftmost first")
        << QList<int>{60, 170, 100, 200, 90} << QList<int>{60, 170, 100, 180, 90}
        << QList<bool>{true, true, true, false, true};
    // Panels 1 to 3 cannot be satisfied, so they keep their designed widths; the 10 spare goes to
    // the leftmost short panel, giving 160, and all three are flagged false.
    QTest::newRow("every panel full")
        << QList<int>{80, 300, 300, 300, 100} << QList<int>{80, 160, 150, 110, 100}
        << QList<bool>{true, false, false, false, true};
    // Panel 4 needs 300, 200 more than designed: 10 comes from the spare, 100 from panel 3 and 90
    // from panel 2, leaving panels 0 and 1 at their designed widths.
    QTest::newRow("last panel's long text")
        << QList<int>{10, 10, 10, 10, 300} << QList<int>{80, 150, 60, 10, 300}
        << QList<bool>{true, true, true, true, true};
}

void TestCommonRules::panelWidths()
{
    QFETCH(QList<int>, needed);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, fits);
    // The designed widths and room are fixed here, so only the needed widths vary from row to row.
    const PanelWidths::Layout layout = PanelWidths::fit({80, 150, 150, 110, 100}, needed, 600);
    QCOMPARE(layout.widths, widths);
    QCOMPARE(layout.fits, fits);
    // Whatever the needs, the result must never exceed the room of 600.
    QVERIFY(std::accumulate(layout.widths.begin(), layout.widths.end(), 0) <= 600);
}

void TestCommonRules::startArguments_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("folder");
    const int start = int(StartArguments::Action::Start);
    const int help = int(StartArguments::Action::Help);
    const int version = int(StartArguments::Action::Version);
    const int refused = int(StartArguments::Action::Refused);
    // With no arguments the action is Start and the folder is an empty byte array.
    QTest::newRow("nothing") << QList<QByteArray>{} << start << QByteArray();
    QTest::newRow("folder") << QList<QByteArray>{"/tmp/photos"} << start
                            << QByteArray("/tmp/photos");
    // The folder is kept as raw bytes, so a name that is not valid UTF-8 comes back byte for byte.
    QTest::newRow("folder not UTF-8")
        << QList<QByteArray>{"caf\xe9"} << start << QByteArray("caf\xe9");
    // A help option anywhere takes over from a folder given alongside it, and no folder is
    // returned.
    QTest::newRow("help wins") << QList<QByteArray>{"/tmp", "--help"} << help << QByteArray();
    QTest::newRow("-h") << QList<QByteArray>{"-h"} << help << QByteArray();
    QTest::newRow("version") << QList<QByteArray>{"--version"} << version << QByteArray();
    QTest::newRow("unknown option") << QList<QByteArray>{"--frobnicate"} << refused << QByteArray();
    QTest::newRow("two folders") << QList<QByteArray>{"a", "b"} << refused << QByteArray();
    // After "--", "--help" is read as a folder name, not as an option.
    QTest::newRow("folder named like an option")
        << QList<QByteArray>{"--", "--help"} << start << QByteArray("--help");
    QTest::newRow("lone dash is a name") << QList<QByteArray>{"-"} << start << QByteArray("-");
}

void TestCommonRules::startArguments()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, action);
    QFETCH(QByteArray, folder);
    const StartArguments read = StartArgumentsRule::read(arguments);
    QCOMPARE(int(read.action), action);
    QCOMPARE(read.folder, folder);
    // A refusal text must be present exactly when the action is Refused, and empty for Start, Help
    // and Version.
    QCOMPARE(read.refusal.isEmpty(), read.action != StartArguments::Action::Refused);
}

// The base ends at the first dot and the extension is at most three characters, counted as
// user-perceived characters rather than UTF-16 units.
void TestCommonRules::splitName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    // "rapport.final.doc" splits at the first dot, then the rest is cut to three characters,
    // giving "fin".
    QTest::newRow("first dot") << "rapport.final.doc"
                               << "rapport"
                               << "fin";
    QTest::newRow("no dot") << "lisezmoi"
                            << "lisezmoi"
                            << "";
    // A leading dot gives an empty base, and the extension is still cut to three characters.
    QTest::newRow("leading dot") << ".bashrc"
                                 << ""
                                 << "bas";
    QTest::newRow("trailing dot") << "a."
                                  << "a"
                                  << "";
    QTest::newRow("short extension") << "photo.jp"
                                     << "photo"
                                     << "jp";
    QTest::newRow("long extension") << "page.html"
                                    << "page"
                                    << "htm";
    QTest::newRow("accented") << "été.txt"
                              << "été"
                              << "txt";
    // e + combining acute + combining acute stays one character.
    QTest::newRow("combining marks")
        << QString::fromUtf8("x.e\u0301\u0301ab") << "x" << QString::fromUtf8("e\u0301\u0301ab");
    // Each emoji is a surrogate pair, two UTF-16 units; four of them are cut to three whole emoji,
    // not to one and a half.
    QTest::newRow("surrogate pairs")
        << QString::fromUtf8("x.😀😀😀😀") << "x" << QString::fromUtf8("😀😀😀");
    QTest::newRow("emoji then letters")
        << QString::fromUtf8("x.a😀bc") << "x" << QString::fromUtf8("a😀b");
    // The two regional indicators count as one character, so three characters remain and nothing
    // is cut.
    QTest::newRow("flag is one character")
        << QString::fromUtf8("x.🇫🇷ab") << "x" << QString::fromUtf8("🇫🇷ab");
}

void TestCommonRules::splitName()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    // The global scope operator calls the free function, not this slot of the same name.
    const NameParts parts = ::splitName(name);
    QCOMPARE(parts.base, base);
    QCOMPARE(parts.extension, extension);
}

void TestCommonRules::attributeBoxes_data()
{
    // Bit 1 sets R, 2 sets H, 4 sets S and 32 sets A; N is set only when none of those four bits
    // is present.
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<QString>(
        "boxes"); // letters: H hidden, A archive, R read-only, N normal, S system
    QTest::newRow("0") << 0u << "N";
    QTest::newRow("1") << 1u << "R";
    QTest::newRow("2") << 2u << "H";
    QTest::newRow("3") << 3u << "HR";
    QTest::newRow("4") << 4u << "S";
    QTest::newRow("5") << 5u << "RS";
    QTest::newRow("6") << 6u << "HS";
    QTest::newRow("7") << 7u << "HRS";
    QTest::newRow("32") << 32u << "A";
    QTest::newRow("33") << 33u << "AR";
    QTest::newRow("34") << 34u << "HA";
    QTest::newRow("35") << 35u << "HAR";
    QTest::newRow("36") << 36u << "AS";
    QTest::newRow("37") << 37u << "ARS";
    QTest::newRow("38") << 38u << "HAS";
    QTest::newRow("39") << 39u << "HARS";
    // Bits 128 and 16 do not count: with no H, A, R or S bit the result is still N.
    QTest::newRow("128 normal bit") << 128u << "N";
    QTest::newRow("16 folder bit") << 16u << "N";
    QTest::newRow("160 archive + normal bit") << 160u << "A";
    // 8 and 2048 are ignored, leaving only H.
    QTest::newRow("8 + 2048 + hidden") << (8u | 2048u | 2u) << "H";
    // With every bit set, N is cleared because the four flag bits are present.
    QTest::newRow("every bit") << 0xFFFFFFFFu << "HARS";
}

void TestCommonRules::attributeBoxes()
{
    QFETCH(quint32, attributes);
    QFETCH(QString, boxes);
    AttributeBoxes expected;
    expected.hidden = boxes.contains(u'H');
    expected.archive = boxes.contains(u'A');
    expected.readOnly = boxes.contains(u'R');
    expected.normal = boxes.contains(u'N');
    expected.system = boxes.contains(u'S');
    // QVERIFY with == is used, so a failure here does not print the two AttributeBoxes values.
    QVERIFY(boxesForAttributes(attributes) == expected);
}

// The picture keeps its aspect ratio and is centred in the box; it is scaled only when it does not
// fit at its natural size.
void TestCommonRules::placePicture_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QRectF>("expected");
    // The preview box, in twips.
    const QSizeF box(3015, 1335);
    // Natural size, centred: x = (3015 - 1000) / 2 = 1007.5 and y = (1335 - 500) / 2 = 417.5.
    QTest::newRow("fits: natural size, centred")
        << QSizeF(1000, 500) << box << QRectF(1007.5, 417.5, 1000, 500);
    QTest::newRow("small square fits")
        << QSizeF(500, 500) << box << QRectF(1257.5, 417.5, 500, 500);
    // Scaled by 3015 / 6030 = 0.5 to 3015 x 500, then centred vertically at 417.5.
    QTest::newRow("wide fills the width")
        << QSizeF(6030, 1000) << box << QRectF(0, 417.5, 3015, 500);
    // The scale is 3015 / 6000 = 0.5025, so the height becomes 50.25 and y = (1335 - 50.25) / 2 =
    // 642.375.
    QTest::newRow("wide, too wide only")
        << QSizeF(6000, 100) << box << QRectF(0, 642.375, 3015, 50.25);
    // Filling the width would give a height of 2261.25, so the scale falls back to 1335 / 3000,
    // giving 1780 wide and x = (3015 - 1780) / 2 = 617.5.
    QTest::newRow("nearly square wide overflows the height")
        << QSizeF(4000, 3000) << box << QRectF(617.5, 0, 1780, 1335);
    // Narrower than the box but too tall: filling the width is tried first, then shrunk.
    QTest::newRow("wide, too tall only")
        << QSizeF(2000, 1500) << box << QRectF(617.5, 0, 1780, 1335);
    QTest::newRow("exactly the box size") << QSizeF(3015, 1335) << box << QRectF(0, 0, 3015, 1335);
    // Scaled by 1335 / 2670 = 0.5 to 500 x 1335, then centred horizontally at x = 1257.5.
    QTest::newRow("tall fills the height")
        << QSizeF(1000, 2670) << box << QRectF(1257.5, 0, 500, 1335);
    QTest::newRow("tall as high as the box")
        << QSizeF(200, 1335) << box << QRectF(1407.5, 0, 200, 1335);
    // Scaled down to 1335 x 1335, with x = (3015 - 1335) / 2 = 840.
    QTest::newRow("square larger than the box")
        << QSizeF(2000, 2000) << box << QRectF(840, 0, 1335, 1335);
    QTest::newRow("square as high as the box")
        << QSizeF(1335, 1335) << box << QRectF(840, 0, 1335, 1335);
    // Only the width limits this picture, so it becomes 1000 x 1000, centred at y = (2000 - 1000)
    // / 2 = 500.
    QTest::newRow("square in a tall box")
        << QSizeF(3000, 3000) << QSizeF(1000, 2000) << QRectF(0, 500, 1000, 1000);
    QTest::newRow("fractional sizes")
        << QSizeF(10.5, 4.25) << QSizeF(20, 10) << QRectF(4.75, 2.875, 10.5, 4.25);
    // At 2:1 the height limits the picture, giving 2670 x 1335 and x = 172.5; the very large input
    // checks that the scaling does not lose precision.
    QTest::newRow("huge picture") << QSizeF(1e12, 5e11) << box << QRectF(172.5, 0, 2670, 1335);
    // A zero width, or on the next row a zero box height, yields a null rectangle rather than a
    // division by zero.
    QTest::newRow("empty picture") << QSizeF(0, 100) << box << QRectF();
    QTest::newRow("empty box") << QSizeF(100, 100) << QSizeF(100, 0) << QRectF();
}

// For |b| up to 1 this is an absolute tolerance of 1e-9; above that it is relative to b, so
// 1e12-scale inputs and fractional results are both compared fairly.
static bool nearlyEqual(qreal a, qreal b)
{
    return std::abs(a - b) <= 1e-9 * std::max<qreal>(1, std::abs(b));
}

void TestCommonRules::placePicture()
{
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, box);
    QFETCH(QRectF, expected);
    const QRectF placed = ::placePicture(picture, box);
    const QByteArray message = QStringLiteral("got %1,%2 %3x%4")
                                   .arg(placed.x())
                                   .arg(placed.y())
                                   .arg(placed.width())
                                   .arg(placed.height())
                                   .toUtf8();
    // All four edges are compared with a tolerance, and the message shows the rectangle that was
    // actually placed.
    QVERIFY2(nearlyEqual(placed.x(), expected.x()) && nearlyEqual(placed.y(), expected.y()) &&
                 nearlyEqual(placed.width(), expected.width()) &&
                 nearlyEqual(placed.height(), expected.height()),
             message.constData());
}

// A name qualifies when it ends in jpg, jpeg, jpe, bmp or gif, in any letter case; no dot is
// needed before the suffix.
void TestCommonRules::pictureName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("qualifies");
    QTest::newRow("upper-case JPG") << "photo.JPG" << true;
    QTest::newRow("jpeg") << "photo.jpeg" << true;
    QTest::newRow("jpe") << "photo.jpe" << true;
    QTest::newRow("bmp") << "dessin.Bmp" << true;
    // "tabmp" qualifies only because it ends in "bmp"; no dot is required.
    QTest::newRow("bmp without a dot") << "tabmp" << true;
    QTest::newRow("gif alone") << "gif" << true;
    QTest::newRow("png") << "photo.png" << false;
    // Names shorter than any suffix, including the empty name, never qualify.
    QTest::newRow("too short") << "jp" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("jpg not at the end") << "photo.jpg.txt" << false;
    // The suffix must be at the very end, so "jpeg2" and "jpg.txt" are refused.
    QTest::newRow("jpeg2") << "photo.jpeg2" << false;
}

void TestCommonRules::pictureName()
{
    QFETCH(QString, name);
    QFETCH(bool, qualifies);
    QCOMPARE(isPreviewPictureName(name), qualifies);
}

// The expected pixels equal twips x dpi / 1440, rounded to the nearest whole pixel.
void TestCommonRules::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");
    // 9480 x 96 / 1440 = 632; at 96 dpi, 15 twips make one pixel.
    QTest::newRow("window width") << 9480 << 96.0 << 632;
    QTest::newRow("window height") << 6510 << 96.0 << 434;
    QTest::newRow("one pixel") << 15 << 96.0 << 1;
    QTest::newRow("zero") << 0 << 96.0 << 0;
    // 7 twips give 0.467 px, which rounds to 0, while 8 give 0.533 px, which rounds to 1.
    QTest::newRow("rounds down") << 7 << 96.0 << 0;
    QTest::newRow("rounds up") << 8 << 96.0 << 1;
    QTest::newRow("120 dpi") << 9480 << 120.0 << 790;
    QTest::newRow("144 dpi") << 9480 << 144.0 << 948;
    // 1440 twips is one inch, so the dpi itself, 96.6, rounds to 97.
    QTest::newRow("fractional dpi") << 1440 << 96.6 << 97;
}

void TestCommonRules::twips()
{
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(twips, dpi), pixels);
}

void TestCommonRules::twipsRectAndSize()
{
    // Each of the four values is converted on its own at 96 dpi: 120 to 8, 360 to 24, 3015 to 201
    // and 315 to 21.
    QCOMPARE(Twips::toPixels(120, 360, 3015, 315, 96), QRect(8, 24, 201, 21));
    // At 144 dpi, 9480 x 144 / 1440 = 948 and 6510 becomes 651.
    QCOMPARE(Twips::toPixels(9480, 6510, 144), QSize(948, 651));
}

void TestCommonRules::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    // Joining onto the root must not double the slash.
    QTest::newRow("root") << "/"
                          << "a"
                          << "/a";
    QTest::newRow("folder") << "/home/u"
                            << "a"
                            << "/home/u/a";
    QTest::newRow("mount point") << "/media/cle"
                                 << "photo.jpg"
                                 << "/media/cle/photo.jpg";
    QTest::newRow("accented") << "/home/été"
                              << "là"
                              << "/home/été/là";
}

void TestCommonRules::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(::joinPath(folder, name), joined);
    // The byte-array overload must give the UTF-8 bytes of the QString result.
    QCOMPARE(::joinPath(folder.toUtf8(), name.toUtf8()), joined.toUtf8());
}

void TestCommonRules::trailingSeparator_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("expected");
    // The root already ends in a separator, so it comes back unchanged.
    QTest::newRow("root") << QByteArray("/") << QByteArray("/");
    QTest::newRow("folder") << QByteArray("/x") << QByteArray("/x/");
    // Names are bytes: invalid UTF-8 goes through untouched.
    QTest::newRow("raw bytes") << QByteArray("/tmp/\xff\xfe") << QByteArray("/tmp/\xff\xfe/");
}

void TestCommonRules::trailingSeparator()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, expected);
    QCOMPARE(withTrailingSeparator(folder), expected);
    // Joining a raw Latin-1 name onto the folder must equal appending it to withTrailingSeparator,
    // with no re-encoding.
    QCOMPARE(::joinPath(folder, QByteArray("\xe9t\xe9")), expected + "\xe9t\xe9");
}

void TestCommonRules::driveText_data()
{
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // An empty label leaves the bare mount point, with no empty brackets.
    QTest::newRow("root without label") << "/"
                                        << ""
                                        << "/";
    QTest::newRow("with label") << "/media/cle"
                                << "PHOTOS"
                                << "/media/cle [PHOTOS]";
    QTest::newRow("accented label") << "/media/disque"
                                    << "Données"
                                    << "/media/disque [Données]";
}

void TestCommonRules::driveText()
{
    QFETCH(QString, mountPoint);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QCOMPARE(::driveText(mountPoint, label), text);
}

// The expected index is that of the deepest mount point that holds the path on whole path
// components; -1 means that no mount holds it.
void TestCommonRules::volumeForPath_data()
{
    QTest::addColumn<QList<QByteArray>>("mountPoints");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("index");
    const QList<QByteArray> mounts{"/", "/media/c", "/media/cle", "/home/"};
    // "/", "/media/c" and "/media/cle" all hold the path; the deepest one, at index 2, wins.
    QTest::newRow("deepest mount") << mounts << QByteArray("/media/cle/x") << 2;
    QTest::newRow("mount point itself") << mounts << QByteArray("/media/c") << 1;
    QTest::newRow("inside the shorter name") << mounts << QByteArray("/media/c/y") << 1;
    // "/media/c" is a string prefix of "/media/cl" but not a whole component, so only the root
    // matches.
    QTest::newRow("not a whole component") << mounts << QByteArray("/media/cl") << 0;
    QTest::newRow("trailing slash in the path") << mounts << QByteArray("/media/cle/") << 2;
    // A trailing slash on the mount "/home/" is ignored, so both "/home/u" and "/home" match it.
    QTest::newRow("mount given with a slash") << mounts << QByteArray("/home/u") << 3;
    QTest::newRow("mount with a slash, itself") << mounts << QByteArray("/home") << 3;
    QTest::newRow("longer folder name") << mounts << QByteArray("/homes/u") << 0;
    QTest::newRow("root") << mounts << QByteArray("/") << 0;
    // A relative path matches nothing, not even the root.
    QTest::newRow("relative path") << mounts << QByteArray("media/cle") << -1;
    QTest::newRow("no volumes") << QList<QByteArray>() << QByteArray("/x") << -1;
    // Without "/" in the list, a path outside every mount has no volume.
    QTest::newRow("no root") << QList<QByteArray>{"/media/cle"} << QByteArray("/home") << -1;
    // Identical mount points match equally, and the later entry in the list wins.
    QTest::newRow("mounted twice: the later one")
        << QList<QByteArray>{"/", "/mnt", "/mnt"} << QByteArray("/mnt/x") << 2;
}

void TestCommonRules::volumeForPath()
{
    QFETCH(QList<QByteArray>, mountPoints);
    QFETCH(QByteArray, path);
    QFETCH(int, index);
    QCOMPARE(volumeIndexForPath(mountPoints, path), index);
}

// Counts and sizes are written as plain digits with no group separators, up to the qint64 maximum.
void TestCommonRules::sizeTexts_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("digits");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("no separators") << qint64(1234567) << "1234567";
    QTest::newRow("several gigabytes") << qint64(5368709120) << "5368709120";
    QTest::newRow("64-bit maximum") << std::numeric_limits<qint64>::max() << "9223372036854775807";
}

void TestCommonRules::sizeTexts()
{
    QFETCH(qint64, value);
    QFETCH(QString, digits);
    // The same digits appear inside three fixed French phrases; the value is not scaled to other
    // units.
    QCOMPARE(StatusTexts::fileCount(value), digits + " fichier(s)");
    QCOMPARE(StatusTexts::totalSize(value), "Taille : " + digits + " Octet(s)");
    QCOMPARE(StatusTexts::selectedSize(value), "Select. : " + digits + " Octet(s)");
}

void TestCommonRules::selectionCount()
{
    // The text ends with a space, and "fichiers" stays plural even for counts of 0.
    QCOMPARE(StatusTexts::selectionCount(3, 12), QStringLiteral("3 sur 12 fichiers "));
    QCOMPARE(StatusTexts::selectionCount(0, 0), QStringLiteral("0 sur 0 fichiers "));
    QCOMPARE(StatusTexts::selectionCount(12345, 32767),
             QStringLiteral("12345 sur 32767 fichiers "));
}

// In the French locale, a date and time are written as dd/MM/yyyy HH:mm:ss on the 24-hour clock.
void TestCommonRules::fileDateTime_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    const QDate date(2001, 12, 5);
    QTest::newRow("afternoon") << QDateTime(date, QTime(14, 7, 3)) << "05/12/2001 14:07:03";
    QTest::newRow("morning") << QDateTime(date, QTime(9, 0, 0)) << "05/12/2001 09:00:00";
    // Exactly midnight drops the time and shows only the date, while one second past midnight
    // still shows it.
    QTest::newRow("midnight") << QDateTime(date, QTime(0, 0, 0)) << "05/12/2001";
    QTest::newRow("one second past midnight")
        << QDateTime(date, QTime(0, 0, 1)) << "05/12/2001 00:00:01";
    // Milliseconds are dropped, not rounded, so 23:59:59.999 stays at 23:59:59.
    QTest::newRow("milliseconds do not show")
        << QDateTime(date, QTime(23, 59, 59, 999)) << "05/12/2001 23:59:59";
}

void TestCommonRules::fileDateTime()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    // The locale is passed in, so the result does not depend on the system locale of the machine
    // running the tests.
    QCOMPARE(StatusTexts::fileDateTime(when, QLocale(QLocale::French, QLocale::France)), text);
}

void TestCommonRules::fileDateTimeOtherLocales_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("seconds"); // hours, minutes and seconds as the locale writes them
    // en_US writes 14:07:03 as a 12-hour "2:07:03"; the test checks only that this piece is
    // present, not the whole string.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "2:07:03";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "14:07:03";
    QTest::newRow("fi_FI") << QLocale(QLocale::Finnish, QLocale::Finland) << "14.07.03";
}

void TestCommonRules::fileDateTimeOtherLocales()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, seconds);
    const QDateTime when(QDate(2001, 12, 5), QTime(14, 7, 3));
    const QString text = StatusTexts::fileDateTime(when, locale);
    // The text must begin with the locale's short date followed by one space.
    QVERIFY2(text.startsWith(locale.toString(when.date(), QLocale::ShortFormat) + u' '),
             qPrintable(text));
    QVERIFY2(text.contains(seconds), qPrintable(text));
}

void TestCommonRules::modeListContents()
{
    const QStringList names = ModeLists::nameModes();
    // The lists have fixed sizes of 21, 7 and 77; a mode placed before index 7 would shift the
    // check on names.at(7).
    QCOMPARE(names.size(), 21);
    QCOMPARE(names.first(), QStringLiteral("1er lettre en Maj + Nom en Minuscule"));
    QCOMPARE(names.at(7), QStringLiteral("Heure Système + le nom actuel"));
    QCOMPARE(names.last(), ModeLists::ReplaceByText);

    const QStringList extensions = ModeLists::extensionModes();
    QCOMPARE(extensions.size(), 7);
    QCOMPARE(extensions.first(), QStringLiteral("1er lettre en Maj + Ext en Minuscule"));
    QCOMPARE(extensions.last(), ModeLists::ReplaceByExtension);

    const QStringList patterns = ModeLists::filePatterns();
    QCOMPARE(patterns.size(), 77);
    QCOMPARE(patterns.first(), QStringLiteral("*.*"));
    QCOMPARE(patterns.at(33), QStringLiteral("*.html"));
    QCOMPARE(patterns.last(), QStringLiteral("*.zip"));
    // Building a set from the patterns checks that all 77 entries are distinct.
    QCOMPARE(QSet<QString>(patterns.begin(), patterns.end()).size(), 77);
}

void TestCommonRules::sortedNameModes()
{
    // Sorting the name modes must keep the "1er" entries first and ReplaceByText last.
    const QStringList sorted = ModeLists::sortedForDisplay(ModeLists::nameModes());
    QCOMPARE(sorted.size(), 21);
    QCOMPARE(sorted.first(), QStringLiteral("1er lettre en Maj + Nom en Minuscule"));
    QCOMPARE(sorted.at(1), QStringLiteral("1er lettre en Min + Nom en Majuscule"));
    // Returns the index of the last sorted entry that starts with the prefix, or -1 if none does.
    const auto lastStartingWith = [&sorted](const QString &prefix) {
        qsizetype last = -1;
        for (qsizetype i = 0; i < sorted.size(); ++i) {
            if (sorted[i].startsWith(prefix))
                last = i;
        }
        return last;
    };
    const qsizetype premiere = sorted.indexOf(QStringLiteral("Première lettre en Majuscule"));
    // The accented "Première" must sort after every entry that starts with "Nom ", so letters are
    // compared using their accents.
    QVERIFY(premiere > lastStartingWith(QStringLiteral("Nom ")));
    QVERIFY(lastStartingWith(QStringLiteral("Première")) <
            sorted.indexOf(QStringLiteral("Remplace par Date et Heure Fichier")));
    // ReplaceByText must stay last after sorting.
    QCOMPARE(sorted.last(), ModeLists::ReplaceByText);
}

// The order ignores case, puts an accented letter just after its plain letter and digits before
// letters, and is stable.
void TestCommonRules::sortedForDisplay_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("case-insensitive")
        << QStringList{"banane", "Cerise", "abricot"} << QStringList{"abricot", "banane", "Cerise"};
    QTest::newRow("accent after its plain letter")
        << QStringList{"Pf", "Pé", "Pe"} << QStringList{"Pe", "Pé", "Pf"};
    // "A" and "a" compare equal, so each keeps its input order; the next row reverses them to
    // prove it.
    QTest::newRow("equal entries keep their order")
        << QStringList{"b", "A", "a"} << QStringList{"A", "a", "b"};
    QTest::newRow("equal entries keep their order, reversed")
        << QStringList{"b", "a", "A"} << QStringList{"a", "A", "b"};
    QTest::newRow("digits first") << QStringList{"Nom", "1er"} << QStringList{"1er", "Nom"};
    // An empty list sorts to an empty list.
    QTest::newRow("empty") << QStringList() << QStringList();
}

void TestCommonRules::sortedForDisplay()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, sorted);
    QCOMPARE(ModeLists::sortedForDisplay(entries), sorted);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object, so none of the rules
// tested here may need one.
QTEST_APPLESS_MAIN(TestCommonRules)
#include "test_common_rules.moc"
