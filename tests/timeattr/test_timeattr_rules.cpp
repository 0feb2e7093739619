// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/attributenotices.h"
#include "core/timeattr/attributerules.h"
#include "core/timeattr/dosattribrecord.h"
#include "core/timeattr/hiddenlist.h"
#include "core/timeattr/settime.h"
#include "core/timeattr/timetexts.h"
#include "core/timeattr/writepermission.h"
#include "timeattr/sambarecords.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <ctime>

using AttributeRules::Box;

// Registers the custom column types with the meta-type system so QTest::addColumn and QFETCH can
// carry them in row data; a type used as a column without its declaration fails to compile.
Q_DECLARE_METATYPE(AttributeBoxes)
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(DosAttribRecord::Form)
Q_DECLARE_METATYPE(SetTime::Stamp)

namespace {

// Builds attribute boxes from letters: H, A, R, N and S each tick one box when present, so order
// and repeats do not matter and other characters are ignored. Every field is assigned, so an empty
// string yields all five boxes clear whatever the type's defaults.
AttributeBoxes boxesOf(const char *ticked)
{
    AttributeBoxes boxes;
    const QByteArray letters(ticked);
    boxes.hidden = letters.contains('H');
    boxes.archive = letters.contains('A');
    boxes.readOnly = letters.contains('R');
    boxes.normal = letters.contains('N');
    boxes.system = letters.contains('S');
    return boxes;
}

// Seconds since the epoch for a wall time read as UTC, whatever TZ says, so expected values can be
// written as readable times; utc(1970, 1, 1, 0, 0, 1) gives 1, and earlier dates give negatives.
qint64 utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
        .toSecsSinceEpoch();
}

} // namespace

// QTest runs each private slot in declaration order, and a slot named X_data fills the table of
// rows that QFETCH reads back in X, so X runs once per row.
class TestTimeAttrRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void timeOfDay_data();
    void timeOfDay();
    void displayText_data();
    void displayText();
    void convheureUsesTheDatesOwnOffset_data();
    void convheureUsesTheDatesOwnOffset();
    void keptTimes_data();
    void keptTimes();
    void unkeptText_data();
    void unkeptText();
    void boxRule_data();
    void boxRule();
    void wordForBoxes_data();
    void wordForBoxes();
    void recordDecode_data();
    void recordDecode();
    void recordWithAttributes_data();
    void recordWithAttributes();
    void readOnlyMode_data();
    void readOnlyMode();
    void umaskFromStatus_data();
    void umaskFromStatus();
    void hiddenListEdits_data();
    void hiddenListEdits();
    void dotNamesStillHidden_data();
    void dotNamesStillHidden();
};

// Runs once before the first test. Setting TZ and calling tzset changes the C library's local
// zone, so a conversion that fell back to local time instead of the zone it was handed would land
// hours away from the expected Paris, Moscow or Dublin values.
void TestTimeAttrRules::initTestCase()
{
    // The rules read the zone they are given, never the process's: give it another one.
    qputenv("TZ", "Asia/Tokyo");
    ::tzset();
}

// These rows fix what timeOfDay accepts: decimal fields with leading zeros or surrounding spaces,
// hours 0 to 23, and minutes and seconds 0 to 59. Anything out of range, empty, signed,
// fractional, non-numeric or too large for an int comes back as no value.
void TestTimeAttrRules::timeOfDay_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QTime>("time"); // invalid: refused
    QTest::newRow("plain") << "9"
                           << "7"
                           << "3" << QTime(9, 7, 3);
    QTest::newRow("leading zeros") << "09"
                                   << "07"
                                   << "003" << QTime(9, 7, 3);
    QTest::newRow("limits") << "23"
                            << "59"
                            << "59" << QTime(23, 59, 59);
    QTest::newRow("midnight") << "0"
                              << "0"
                              << "0" << QTime(0, 0, 0);
    QTest::newRow("spaces") << " 9 "
                            << "7"
                            << "3" << QTime(9, 7, 3);
    QTest::newRow("hour 24") << "24"
                             << "7"
                             << "3" << QTime();
    QTest::newRow("minute 60") << "9"
                               << "60"
                               << "3" << QTime();
    QTest::newRow("letters") << "neuf"
                             << "7"
                             << "3" << QTime();
    QTest::newRow("empty second") << "9"
                                  << "7"
                                  << "" << QTime();
    QTest::newRow("negative") << "-1"
                              << "7"
                              << "3" << QTime();
    QTest::newRow("fraction") << "9"
                              << "7"
                              << "3.5" << QTime();
    // Eleven digits exceed a 32-bit int, so a parse that overflowed and wrapped into range would
    // wrongly pass; refusal is expected instead.
    QTest::newRow("huge") << "99999999999"
                          << "7"
                          << "3" << QTime();
}

// The optional must be empty exactly when the expected time is invalid, and it is dereferenced
// only in the valid case, so a refused row never reads an empty optional.
void TestTimeAttrRules::timeOfDay()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, second);
    QFETCH(QTime, time);
    const std::optional<QTime> result = TimeTexts::timeOfDay(hour, minute, second);
    QCOMPARE(result.has_value(), time.isValid());
    if (time.isValid())
        QCOMPARE(*result, time);
}

// When the three fields make a valid time, each is padded to two digits after the date and a
// space, so "9", "5", "3" becomes 09:05:03. When they do not, as with hour 24 or letters, the
// fields are joined with colons exactly as typed, and an empty minute leaves two colons side by
// side.
void TestTimeAttrRules::displayText_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    QTest::newRow("two digits each") << "9"
                                     << "5"
                                     << "3"
                                     << "05/12/2001 09:05:03";
    QTest::newRow("already two digits") << "23"
                                        << "59"
                                        << "00"
                                        << "05/12/2001 23:59:00";
    QTest::newRow("hour 24 as typed") << "24"
                                      << "7"
                                      << "3"
                                      << "05/12/2001 24:7:3";
    QTest::newRow("letters as typed") << "x"
                                      << ""
                                      << "3"
                                      << "05/12/2001 x::3";
}

void TestTimeAttrRules::displayText()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, second);
    QFETCH(QString, text);
    QCOMPARE(TimeTexts::displayText(QStringLiteral("05/12/2001"), hour, minute, second), text);
}

// Each row gives a wall time in a named zone and the UTC seconds it must map to, using the offset
// in force on that date: winter Paris noon at UTC+1 is 11:00 UTC. A time inside a gap moves
// forward by the gap's length, so 02:30 on 28 March 2021 becomes 03:30 at UTC+2, which is 01:30
// UTC. A repeated time takes its first, summer occurrence, so 02:30 on 31 October 2021 is 00:30
// UTC.
void TestTimeAttrRules::convheureUsesTheDatesOwnOffset_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<qint64>("seconds");
    const QByteArray paris = "Europe/Paris";
    QTest::newRow("winter, one hour ahead of UTC")
        << paris << QDate(2001, 1, 15) << QTime(12, 0, 0) << utc(2001, 1, 15, 11, 0, 0);
    QTest::newRow("summer, two hours ahead")
        << paris << QDate(2001, 7, 15) << QTime(12, 0, 0) << utc(2001, 7, 15, 10, 0, 0);
    // Milliseconds are truncated, not rounded: 09:07:03.999 at UTC+1 gives 08:07:03 UTC.
    QTest::newRow("milliseconds dropped")
        << paris << QDate(2001, 12, 5) << QTime(9, 7, 3, 999) << utc(2001, 12, 5, 8, 7, 3);
    QTest::newRow("hour skipped in spring moves forward")
        << paris << QDate(2021, 3, 28) << QTime(2, 30, 0) << utc(2021, 3, 28, 1, 30, 0);
    QTest::newRow("hour repeated in autumn, first occurrence")
        << paris << QDate(2021, 10, 31) << QTime(2, 30, 0) << utc(2021, 10, 31, 0, 30, 0);
    QTest::newRow("after the autumn change")
        << paris << QDate(2021, 10, 31) << QTime(3, 30, 0) << utc(2021, 10, 31, 2, 30, 0);
    // 561 seconds is 9 minutes 21 seconds, the zone's local mean time offset, so the expected
    // instant lies that much before midnight UTC.
    QTest::newRow("first day of the picker, local mean time")
        << paris << QDate(1601, 1, 1) << QTime(0, 0, 0) << utc(1601, 1, 1, 0, 0, 0) - 561;
    QTest::newRow("last day of the picker")
        << paris << QDate(9999, 12, 31) << QTime(23, 59, 59) << utc(9999, 12, 31, 22, 59, 59);
    // Gaps that a summer-time flag does not describe: each moves forward by its own length.
    QTest::newRow("Paris 1940, summer time to Central European, before midnight")
        << paris << QDate(1940, 6, 14) << QTime(23, 27, 26) << utc(1940, 6, 14, 22, 27, 26);
    // Both wartime Paris rows expect UTC to be one hour before the typed time; here 02:27:26 in
    // the gap moves forward one hour to 03:27:26 at UTC+2, which is 01:27:26 UTC.
    QTest::newRow("Paris 1945, summer time to double summer time")
        << paris << QDate(1945, 4, 2) << QTime(2, 27, 26) << utc(1945, 4, 2, 1, 27, 26);
    QTest::newRow("Moscow 2011, standard time moved an hour on")
        << QByteArray("Europe/Moscow") << QDate(2011, 3, 27) << QTime(2, 27, 0)
        << utc(2011, 3, 26, 23, 27, 0);
    // The 30th was skipped there, so noon moves a whole day forward to noon on the 31st at UTC+14,
    // which is 22:00 UTC on the 30th.
    QTest::newRow("Samoa 2011, a whole day skipped")
        << QByteArray("Pacific/Apia") << QDate(2011, 12, 30) << QTime(12, 0, 0)
        << utc(2011, 12, 30, 22, 0, 0);
    // The clock jumps only half an hour, so 02:15 becomes 02:45 at UTC+11, which is 15:45 UTC the
    // previous day.
    QTest::newRow("Lord Howe, half-hour gap")
        << QByteArray("Australia/Lord_Howe") << QDate(2024, 10, 6) << QTime(2, 15, 0)
        << utc(2024, 10, 5, 15, 45, 0);
    QTest::newRow("Lord Howe, half hour repeated, first occurrence")
        << QByteArray("Australia/Lord_Howe") << QDate(2024, 4, 7) << QTime(1, 45, 0)
        << utc(2024, 4, 6, 14, 45, 0);
    // The gap row expects 01:30 UTC, that is 01:30 moved to 02:30 at UTC+1. The repeated row takes
    // the first, UTC+1 occurrence, 00:30 UTC. The choice therefore follows the clock change
    // itself, whichever side the zone's data calls standard.
    QTest::newRow("Dublin, summer as standard time, gap")
        << QByteArray("Europe/Dublin") << QDate(2024, 3, 31) << QTime(1, 30, 0)
        << utc(2024, 3, 31, 1, 30, 0);
    QTest::newRow("Dublin, summer as standard time, repeated hour")
        << QByteArray("Europe/Dublin") << QDate(2024, 10, 27) << QTime(1, 30, 0)
        << utc(2024, 10, 27, 0, 30, 0);
    // In New York, 02:30 in the gap moves to 03:30 at UTC−4, which is 07:30 UTC; this checks a
    // zone behind UTC.
    QTest::newRow("New York 1960, west of UTC")
        << QByteArray("America/New_York") << QDate(1960, 4, 24) << QTime(2, 30, 0)
        << utc(1960, 4, 24, 7, 30, 0);
    // No listed change exists that far ahead, so the conversion has to follow the zone's recurring
    // rule: 02:30 still falls in the spring gap and gives 01:30 UTC.
    QTest::newRow("Paris 2400, beyond the stored changes")
        << paris << QDate(2400, 3, 26) << QTime(2, 30, 0) << utc(2400, 3, 26, 1, 30, 0);
}

// Converts the row's time, then converts a summer 2021 date and a 1945 date in the same zone, then
// converts the row's time again. All three answers must match, so no earlier call's offset may
// carry into a later one.
void TestTimeAttrRules::convheureUsesTheDatesOwnOffset()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(qint64, seconds);
    const QTimeZone in(zone);
    QVERIFY(in.isValid());
    QCOMPARE(SetTime::toFileTime(date, time, in), seconds);
    // The answer does not hang on what was converted before.
    SetTime::toFileTime(QDate(2021, 7, 1), QTime(12, 0, 0), in);
    QCOMPARE(SetTime::toFileTime(date, time, in), seconds);
    SetTime::toFileTime(QDate(1945, 4, 2), QTime(1, 30, 0), in);
    QCOMPARE(SetTime::toFileTime(date, time, in), seconds);
}

// kept(stamp, asked, readBack) says whether the disk kept the asked time up to its own precision.
// A write time read back one second earlier, or an access time 86399 seconds earlier, still counts
// as kept. A later value, a full day's loss, or a clamp to the disk's first or last date does not.
void TestTimeAttrRules::keptTimes_data()
{
    QTest::addColumn<SetTime::Stamp>("stamp");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<qint64>("readBack");
    QTest::addColumn<bool>("kept");
    const SetTime::Stamp write = SetTime::Stamp::LastWrite;
    const SetTime::Stamp access = SetTime::Stamp::LastAccess;
    const qint64 ext4Last = 17179869183 - 2147483648; // 2446-05-10 22:38:55 UTC
    QTest::newRow("as asked") << write << qint64(1000000000) << qint64(1000000000) << true;
    QTest::newRow("before 1970, as asked") << access << qint64(-1) << qint64(-1) << true;
    QTest::newRow("write to 2 seconds (FAT)")
        << write << qint64(1000000001) << qint64(1000000000) << true;
    QTest::newRow("access to the day (FAT)")
        << access << qint64(1000000000 + 86399) << qint64(1000000000) << true;
    // -2208988800 is 1900-01-01 00:00 UTC, before the first date -2^31, so the read-back is
    // clamped and the time is not kept.
    QTest::newRow("clamped to the first date")
        << write << qint64(-2208988800) << qint64(-2147483648) << false;
    // 17179869183 is 2^34 − 1, so the last date lies 2^34 − 1 seconds after the first date, -2^31.
    QTest::newRow("clamped to the last date")
        << write << utc(2500, 1, 1, 0, 0, 0) << ext4Last << false;
    QTest::newRow("access clamped, a day off")
        << access << qint64(1000000000 + 86400) << qint64(1000000000) << false;
    QTest::newRow("write moved forward a second")
        << write << qint64(1000000000) << qint64(1000000001) << false;
}

void TestTimeAttrRules::keptTimes()
{
    QFETCH(SetTime::Stamp, stamp);
    QFETCH(qint64, asked);
    QFETCH(qint64, readBack);
    QFETCH(bool, kept);
    QCOMPARE(SetTime::kept(stamp, asked, readBack), kept);
}

// unkeptText names the file between guillemets with no-break spaces and, when the disk's range is
// known, adds that range in the given zone. As a trace, −2^31 is 20:45:52 UTC on 13 December 1901,
// and adding 9 min 21 s of local mean time gives 20:55:13. The last date, 22:38:55 UTC, plus two
// summer hours reads 00:38:55 on the next day.
void TestTimeAttrRules::unkeptText_data()
{
    QTest::addColumn<qint64>("earliest");
    QTest::addColumn<qint64>("latest");
    QTest::addColumn<QString>("text");
    const QString head = QStringLiteral("Le disque de «\u00A0é t.txt\u00A0» ne peut pas garder la "
                                        "date demandée");
    const QString tail = QStringLiteral(".\nCe fichier et les suivants gardent leurs dates.");
    // ext4's range, on Paris clocks (local mean time in 1901).
    QTest::newRow("range of the disk")
        << qint64(-2147483648) << qint64(17179869183 - 2147483648)
        << head +
               QStringLiteral("\u00A0: il ne garde que les dates du 13/12/1901 20:55:13 au "
                              "11/05/2446 00:38:55") +
               tail;
    // An earliest date after the latest marks the range as unknown, and the range clause is left
    // out between head and tail.
    QTest::newRow("range unknown") << qint64(1) << qint64(0) << head + tail;
}

void TestTimeAttrRules::unkeptText()
{
    QFETCH(qint64, earliest);
    QFETCH(qint64, latest);
    QFETCH(QString, text);
    QCOMPARE(TimeTexts::unkeptText(QStringLiteral("é t.txt"), earliest, latest,
                                   QTimeZone("Europe/Paris")),
             text);
    // unchangedText puts the count first and writes the "(s)" plural marks whatever the count.
    QCOMPARE(TimeTexts::unchangedText(3),
             QStringLiteral("3 fichier(s) inchangé(s)\u00A0: lecture seule ou accès refusé"));
}

// Ticking any of the four attributes clears Normal, and ticking Normal clears all four; boxes the
// tick does not touch keep their state.
void TestTimeAttrRules::boxRule_data()
{
    QTest::addColumn<AttributeBoxes>("before");
    QTest::addColumn<Box>("ticked");
    QTest::addColumn<AttributeBoxes>("after");
    QTest::newRow("read-only clears normal") << boxesOf("N") << Box::ReadOnly << boxesOf("R");
    QTest::newRow("hidden clears normal") << boxesOf("N") << Box::Hidden << boxesOf("H");
    QTest::newRow("archive clears normal") << boxesOf("N") << Box::Archive << boxesOf("A");
    QTest::newRow("system clears normal") << boxesOf("N") << Box::System << boxesOf("S");
    QTest::newRow("normal clears the four") << boxesOf("HARS") << Box::Normal << boxesOf("N");
    QTest::newRow("others kept") << boxesOf("HA") << Box::System << boxesOf("HAS");
}

void TestTimeAttrRules::boxRule()
{
    QFETCH(AttributeBoxes, before);
    QFETCH(Box, ticked);
    QFETCH(AttributeBoxes, after);
    QCOMPARE(AttributeRules::afterTick(before, ticked), after);
}

// wordForBoxes sets one bit per ticked attribute box, and Normal adds none, so Normal alone and
// nothing at all both give 0; anyTicked tells them apart. Read-only gives 1 and hidden with
// archive gives 0x22, while 39 is 0x27, that is 1 and 0x22 plus 4 for system.
void TestTimeAttrRules::wordForBoxes_data()
{
    QTest::addColumn<AttributeBoxes>("boxes");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("anyTicked");
    QTest::newRow("normal") << boxesOf("N") << 0u << true;
    QTest::newRow("none") << boxesOf("") << 0u << false;
    QTest::newRow("read-only") << boxesOf("R") << 1u << true;
    QTest::newRow("hidden and archive") << boxesOf("HA") << 0x22u << true;
    QTest::newRow("all four") << boxesOf("HARS") << 39u << true;
}

// boxesForAttributes must turn each word back into its boxes, and word 0 into Normal alone. The
// nothing-ticked row is skipped because its word 0 would come back as Normal, not as empty boxes.
void TestTimeAttrRules::wordForBoxes()
{
    QFETCH(AttributeBoxes, boxes);
    QFETCH(quint32, word);
    QFETCH(bool, anyTicked);
    QCOMPARE(AttributeRules::wordForBoxes(boxes), word);
    QCOMPARE(AttributeRules::anyTicked(boxes), anyTicked);
    // The word gives back the boxes it came from, as a single selection would show them.
    if (anyTicked)
        QCOMPARE(boxesForAttributes(word), boxes);
}

// decode sorts a value into three forms. Text is a hex number, optionally ending in one NUL, and
// an empty value is Text with 0. Record is a binary record of versions 1 to 5; bytes past it are
// ignored and bits beyond the four attributes are kept. Anything else, such as a record cut short,
// an unlisted version, a level unlike its version, a trailing space, or bytes with no NUL, is
// Unknown with attributes 0.
void TestTimeAttrRules::recordDecode_data()
{
    using Form = DosAttribRecord::Form;
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<Form>("form");
    QTest::addColumn<quint32>("attributes");
    QTest::newRow("Wine's text and its NUL") << QByteArray("0x22\0", 5) << Form::Text << 0x22u;
    QTest::newRow("text alone") << QByteArray("0x20") << Form::Text << 0x20u;
    QTest::newRow("empty") << QByteArray() << Form::Text << 0u;
    QTest::newRow("version 1") << record(V1) << Form::Record << 0x20u;
    QTest::newRow("version 2, name after") << record(V2) << Form::Record << 0x20u;
    QTest::newRow("version 3") << record(V3) << Form::Record << 0x20u;
    QTest::newRow("version 3, short text") << record(V3None) << Form::Record << 0u;
    QTest::newRow("version 3, other bits") << record(V3Other) << Form::Record << 0x2020u;
    QTest::newRow("version 4") << record(V4) << Form::Record << 0x20u;
    QTest::newRow("version 5") << record(V5) << Form::Record << 0x20u;
    QTest::newRow("attribute not valid") << record(V5NoAttribute) << Form::Record << 0u;
    QTest::newRow("bytes after a record") << record(V5) + "xyz" << Form::Record << 0x20u;
    // Dropping the last byte makes the record too short for its own version, so it falls to
    // Unknown rather than being read partially.
    QTest::newRow("cut by one byte") << record(V5).chopped(1) << Form::Unknown << 0u;
    QTest::newRow("version 3 cut after its header") << record(V3).left(12) << Form::Unknown << 0u;
    QTest::newRow("unknown version")
        << record("00 00 0600 0600 0000 11000000 20000000 f6e5d4c3b2a1d201") << Form::Unknown << 0u;
    QTest::newRow("level differs from version")
        << record("00 00 0500 0400 0000 11000000 20000000 f6e5d4c3b2a1d201") << Form::Unknown << 0u;
    QTest::newRow("text that is no hex")
        << record("3079323000 00 0500 0500 0000 11000000 20000000 f6e5d4c3b2a1d201")
        << Form::Unknown << 0u;
    QTest::newRow("text with a space") << QByteArray("0x20 ") << Form::Unknown << 0u;
    QTest::newRow("no NUL") << QByteArray("\x03\x01\x24", 3) << Form::Unknown << 0u;
}

void TestTimeAttrRules::recordDecode()
{
    QFETCH(QByteArray, value);
    QFETCH(DosAttribRecord::Form, form);
    QFETCH(quint32, attributes);
    const DosAttribRecord::Decoded decoded = DosAttribRecord::decode(value);
    QCOMPARE(decoded.form, form);
    QCOMPARE(decoded.attributes, attributes);
}

// withAttributes rewrites a binary record's attribute and returns nothing for text, cut or empty
// values, so only Record values are ever written back. In version 3 the record carries a text
// whose length follows the attribute, so a shorter or longer text moves the later fields. Only the
// four attribute bits of the new word are taken, so 0x8023 writes the same bytes as 0x23.
void TestTimeAttrRules::recordWithAttributes_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<QByteArray>("written"); // empty: not a record, nothing to write
    QTest::newRow("version 5: the attribute alone") << record(V5) << 0x23u << record(V5All);
    QTest::newRow("version 4 keeps both times") << record(V4) << 0x22u << record(V4Hidden);
    QTest::newRow("version 3: text of the same length") << record(V3) << 0x22u << record(V3Hidden);
    QTest::newRow("version 3: shorter text, fields moved") << record(V3) << 0u << record(V3None);
    QTest::newRow("version 3: longer text, fields moved") << record(V3None) << 0x20u << record(V3);
    QTest::newRow("other bits kept") << record(V3Other) << 0x27u << record(V3OtherAll);
    QTest::newRow("version 1") << record(V1) << 0x21u << record(V1Read);
    QTest::newRow("attribute made valid") << record(V5NoAttribute) << 0x24u << record(V5System);
    QTest::newRow("only the four bits taken") << record(V5) << 0x8023u << record(V5All);
    QTest::newRow("bytes after kept") << record(V5) + "xyz" << 0x23u << record(V5All) + "xyz";
    QTest::newRow("text is no record") << QByteArray("0x20") << 0x22u << QByteArray();
    QTest::newRow("cut record") << record(V5).chopped(1) << 0x22u << QByteArray();
    QTest::newRow("empty") << QByteArray() << 0x22u << QByteArray();
}

// Both sides are compared as space-separated hex, so a mismatch prints readable bytes; a result is
// required exactly when a non-empty expectation is given.
void TestTimeAttrRules::recordWithAttributes()
{
    QFETCH(QByteArray, value);
    QFETCH(quint32, attributes);
    QFETCH(QByteArray, written);
    const std::optional<QByteArray> result = DosAttribRecord::withAttributes(value, attributes);
    QCOMPARE(result.has_value(), !written.isEmpty());
    if (result)
        QCOMPARE(result->toHex(' '), written.toHex(' '));
}

// Setting read-only clears the three write bits and keeps every other bit. Clearing it gives write
// to each class that may read unless the umask withholds it, or the owner's bit when that would
// give none. A mode already holding any write bit is left as it is. For 0444 under 022, the
// readable classes ask for 0222, the umask leaves 0200, and the result is 0644.
void TestTimeAttrRules::readOnlyMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("after");
    QTest::newRow("made read-only") << 0664 << true << 002 << 0444;
    QTest::newRow("made read-only, other bits kept") << 04775 << true << 022 << 04555;
    // The classes that may read get their write bit back, as far as the umask lets them.
    QTest::newRow("cleared under 002: 0664 again") << 0444 << false << 002 << 0664;
    QTest::newRow("cleared under 022") << 0444 << false << 022 << 0644;
    QTest::newRow("cleared under 077") << 0444 << false << 077 << 0644;
    QTest::newRow("others may not read") << 0440 << false << 002 << 0660;
    QTest::newRow("owner alone may read") << 0400 << false << 0 << 0600;
    QTest::newRow("others alone may read") << 0004 << false << 0 << 0006;
    QTest::newRow("others alone may read, the umask withholds theirs")
        << 0004 << false << 002 << 0204;
    QTest::newRow("execute and set-id bits kept") << 02555 << false << 022 << 02755;
    // Never left read-only: the owner's bit when nothing else would be given.
    QTest::newRow("nobody may read") << 0000 << false << 022 << 0200;
    QTest::newRow("umask withholds every write bit") << 0444 << false << 0222 << 0644;
    QTest::newRow("already writable: kept") << 0604 << false << 0 << 0604;
    QTest::newRow("group writable only: kept") << 0464 << false << 002 << 0464;
}

void TestTimeAttrRules::readOnlyMode()
{
    QFETCH(int, mode);
    QFETCH(bool, readOnly);
    QFETCH(int, umask);
    QFETCH(int, after);
    QCOMPARE(int(WritePermission::modeFor(quint32(mode), readOnly, quint32(umask))), after);
}

// umaskFromStatus reads, as octal, the value of a line whose key is exactly Umask, at the start of
// the text or after a newline; the line end may be missing. A missing key, a longer key ending in
// Umask, the digits 8 or 9, or an empty value give no value.
void TestTimeAttrRules::umaskFromStatus_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("umask"); // -1: none
    QTest::newRow("among other lines")
        << QByteArray("Name:\tkalmero\nUmask:\t0002\nState:\tR (running)\n") << 002;
    // "0027" read as octal is 027, 23 in decimal, which is what the int column holds.
    QTest::newRow("first line, no line end") << QByteArray("Umask:\t0027") << 027;
    QTest::newRow("missing: an old kernel") << QByteArray("Name:\tkalmero\nState:\tS\n") << -1;
    QTest::newRow("another key ending alike") << QByteArray("NoUmask:\t0002\n") << -1;
    QTest::newRow("not octal") << QByteArray("Umask:\t0089\n") << -1;
    QTest::newRow("empty") << QByteArray("Umask:\n") << -1;
}

void TestTimeAttrRules::umaskFromStatus()
{
    QFETCH(QByteArray, status);
    QFETCH(int, umask);
    const std::optional<quint32> found = WritePermission::umaskFromStatus(status);
    QCOMPARE(found ? int(*found) : -1, umask);
}

// withNames appends each name not yet listed, once and in the order given, after adding the
// newline a last line lacks; names are compared and written as raw bytes. An empty name or one
// holding a line break is skipped, since each line holds one name. withoutNames drops every line
// equal byte for byte to a given name and keeps all other lines, blank or not, in order. names
// lists non-empty lines as they stand, so "# y" counts as a name.
void TestTimeAttrRules::hiddenListEdits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("hidden"); // names added, or taken out
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArrayList>("listed");
    QTest::newRow("added to an empty list") << QByteArray() << true << QByteArrayList{"b", "a", "b"}
                                            << QByteArray("b\na\n") << QByteArrayList{"b", "a"};
    QTest::newRow("added after a last line without its end")
        << QByteArray("x\n# y") << true << QByteArrayList{"a"} << QByteArray("x\n# y\na\n")
        << QByteArrayList{"x", "# y", "a"};
    QTest::newRow("already listed") << QByteArray("a\nb\n") << true << QByteArrayList{"b"}
                                    << QByteArray("a\nb\n") << QByteArrayList{"a", "b"};
    QTest::newRow("names are bytes")
        << QByteArray("caf\xc3\xa9\n") << true << QByteArrayList{"caf\xe9", "caf\xc3\xa9"}
        << QByteArray("caf\xc3\xa9\ncaf\xe9\n") << QByteArrayList{"caf\xc3\xa9", "caf\xe9"};
    QTest::newRow("a name with a line break cannot be listed")
        << QByteArray("a\n") << true << QByteArrayList{"b\nc", ""} << QByteArray("a\n")
        << QByteArrayList{"a"};
    QTest::newRow("taken out, others' lines kept in order")
        << QByteArray("z\n\n# x\na\nb\n") << false << QByteArrayList{"a"}
        << QByteArray("z\n\n# x\nb\n") << QByteArrayList{"z", "# x", "b"};
    QTest::newRow("every copy taken out") << QByteArray("a\nb\na") << false << QByteArrayList{"a"}
                                          << QByteArray("b\n") << QByteArrayList{"b"};
    // A carriage return, a trailing space or a change of case makes a different name, so none of
    // these lines matches "a", and the empty name removes no blank line.
    QTest::newRow("only the exact bytes")
        << QByteArray("a\r\na \nA\n") << false << QByteArrayList{"a", ""}
        << QByteArray("a\r\na \nA\n") << QByteArrayList{"a\r", "a ", "A"};
    // Removing the only name leaves two blank lines, which names ignores and namesNothing treats
    // as an empty list.
    QTest::newRow("blank lines alone left") << QByteArray("\na\n\n") << false << QByteArrayList{"a"}
                                            << QByteArray("\n\n") << QByteArrayList{};
}

// The edited text is checked and then read back, so each row also exercises names and namesNothing
// on the result.
void TestTimeAttrRules::hiddenListEdits()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, hidden);
    QFETCH(QByteArrayList, names);
    QFETCH(QByteArray, after);
    QFETCH(QByteArrayList, listed);
    const QByteArray edited =
        hidden ? HiddenList::withNames(text, names) : HiddenList::withoutNames(text, names);
    QCOMPARE(edited, after);
    QCOMPARE(HiddenList::names(edited), listed);
    QCOMPARE(HiddenList::namesNothing(edited), listed.isEmpty());
}

// dotNamesLeftHidden keeps the names that begin with a dot when the word lacks the hidden
// attribute, since such names stay hidden by their leading dot; stillHidden turns them into one
// French sentence, or an empty string when there are none.
void TestTimeAttrRules::dotNamesStillHidden_data()
{
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("text"); // empty: nothing to say
    const QString rest = QStringLiteral(" commence par un point. Les autres attributs sont "
                                        "appliqués.");
    // One name takes the singular verb and "son nom"; two names are joined by "et" and take the
    // plural forms.
    QTest::newRow("one") << QByteArrayList{"a.txt", ".profile"} << 0x20u
                         << QStringLiteral("«\u00A0.profile\u00A0» reste caché\u00A0: son nom") +
                                rest;
    QTest::newRow("two") << QByteArrayList{".a", "b", ".c"} << 0u
                         << QStringLiteral("«\u00A0.a\u00A0» et «\u00A0.c\u00A0» restent "
                                           "cachés\u00A0: leur nom") +
                                rest;
    // Only the first five names are quoted and the rest are counted, so six names give five quotes
    // plus "1 autre fichier", singular because one is left.
    QTest::newRow("past five")
        << QByteArrayList{".1", ".2", ".3", ".4", ".5", ".6"} << 1u
        << QStringLiteral("«\u00A0.1\u00A0», «\u00A0.2\u00A0», «\u00A0.3\u00A0», «\u00A0.4\u00A0», "
                          "«\u00A0.5\u00A0» et 1 autre fichier restent cachés\u00A0: leur nom") +
               rest;
    // 0x22, hidden with archive in wordForBoxes, keeps the file hidden as asked, so there is
    // nothing to report and the text is empty.
    QTest::newRow("hidden kept") << QByteArrayList{".a"} << 0x22u << QString();
    // A dot elsewhere in the name, as in "b.c", does not count; only a leading dot does.
    QTest::newRow("no dot name") << QByteArrayList{"a", "b.c"} << 0u << QString();
}

void TestTimeAttrRules::dotNamesStillHidden()
{
    QFETCH(QByteArrayList, names);
    QFETCH(quint32, word);
    QFETCH(QString, text);
    QCOMPARE(AttributeNotices::stillHidden(AttributeNotices::dotNamesLeftHidden(names, word)),
             text);
}

// Generates main without creating an application object, which none of these slots needs.
QTEST_APPLESS_MAIN(TestTimeAttrRules)
#include "test_timeattr_rules.moc"
