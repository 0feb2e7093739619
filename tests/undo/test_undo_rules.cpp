// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/entrystate.h"
#include "core/undo/undohistoryrule.h"
#include "core/undo/undotexts.h"

#include <QTest>

class TestUndoRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labels_data();
    void labels();
    void history_data();
    void history();
    void entryStates_data();
    void entryStates();
    void skippedMessage();
};

void TestUndoRules::labels_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<qint64>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("label");
    // The narrow no-break space is written once here so that every expected label below can be
    // built from it; a number under a thousand, such as 999, takes no separator.
    const QString n = QString(QChar(0x202F)); // French thousands spacing
    // A count of one takes the singular "fichier"; every other count shown takes "fichiers".
    QTest::newRow("one") << "renameSelected" << qint64(1) << ""
                         << "renommage de 1 fichier";
    // 1204 is grouped from the right in threes: "1", the separator, then "204".
    QTest::newRow("thousands") << "renameSelected" << qint64(1204) << ""
                               << "renommage de 1" + n + "204 fichiers";
    QTest::newRow("millions") << "setSelectedTimes" << qint64(1234567) << ""
                              << "changement d'heure et date de 1" + n + "234" + n + "567 fichiers";
    QTest::newRow("hundreds") << "changeExtensions" << qint64(999) << ""
                              << "changement d'extension de 999 fichiers";
    QTest::newRow("attributes") << "setSelectedAttributes" << qint64(2) << ""
                                << "changement d'attributs de 2 fichiers";
    QTest::newRow("move") << "moveSelected" << qint64(3) << ""
                          << "déplacement de 3 fichiers";
    QTest::newRow("copy") << "copySelected" << qint64(1000) << ""
                          << "copie de 1" + n + "000 fichiers";
    // A folder command ignores the count and names the folder in « » instead.
    QTest::newRow("folder") << "moveShownFolder" << qint64(1) << "Été"
                            << "déplacement du répertoire « Été »";
}

void TestUndoRules::labels()
{
    QFETCH(QString, command);
    QFETCH(qint64, files);
    QFETCH(QString, folder);
    QFETCH(QString, label);
    // Each expected label is also checked as the text inside the Undo and Redo menu entries, so a
    // row covers both the label and its two entry forms.
    QCOMPARE(UndoTexts::batchLabel(command, files, folder), label);
    // The "&" before "u" marks the menu shortcut letter; the label itself is appended untouched.
    QCOMPARE(UndoTexts::undoEntry(label), "Ann&uler : " + label);
    QCOMPARE(UndoTexts::redoEntry(label), "&Rétablir : " + label);
    // A folder's "&" shows as itself, not as a shortcut letter.
    QCOMPARE(UndoTexts::undoEntry(QStringLiteral("copie du répertoire « A & B »")),
             QStringLiteral("Ann&uler : copie du répertoire « A && B »"));
    // An empty label gives the fixed "nothing to undo" text, with no colon or prefix.
    QCOMPARE(UndoTexts::undoEntry(QString()), QStringLiteral("Rien à ann&uler"));
}

void TestUndoRules::history_data()
{
    // Oldest first: d done, u undone, c undo cancelled, r redone, i cut by a crash.
    QTest::addColumn<QString>("states");
    // Index of the batch the Undo entry acts on, or -1 when nothing can be undone; redo has the
    // same meaning.
    QTest::addColumn<qsizetype>("undo");
    QTest::addColumn<qsizetype>("redo");
    // Indexes of the batches removed when a new batch is recorded on top of this history.
    QTest::addColumn<QList<qsizetype>>("dropped");
    using L = QList<qsizetype>;
    QTest::newRow("empty") << "" << qsizetype(-1) << qsizetype(-1) << L{};
    QTest::newRow("one done") << "d" << qsizetype(0) << qsizetype(-1) << L{};
    // "ddu": batch 2 is undone, so Undo offers 1 and Redo offers 2, and a new batch throws away
    // batch 2.
    QTest::newRow("last undone") << "ddu" << qsizetype(1) << qsizetype(2) << L{2};
    // Undo goes back one after the other; redo brings back the one undone last.
    QTest::newRow("two undone") << "duu" << qsizetype(0) << qsizetype(1) << L{1, 2};
    QTest::newRow("all undone") << "uu" << qsizetype(-1) << qsizetype(0) << L{0, 1};
    // An undo that was cancelled still leaves the batch offered for undo, and nothing for redo.
    QTest::newRow("cancelled undo stays") << "dc" << qsizetype(1) << qsizetype(-1) << L{};
    QTest::newRow("redone") << "dr" << qsizetype(1) << qsizetype(-1) << L{};
    // A batch cut by a crash is skipped: Undo falls back to batch 0.
    QTest::newRow("cut is not offered") << "di" << qsizetype(0) << qsizetype(-1) << L{};
    // An undone batch is dropped even when a done batch follows it, not only when it sits at the
    // end.
    QTest::newRow("undone before a new batch") << "ud" << qsizetype(1) << qsizetype(-1) << L{0};
    // Twenty done batches plus the new one would make 21, so index 0 goes; with nineteen the new
    // one makes twenty and nothing goes.
    QTest::newRow("twenty: the oldest drops")
        << QString(20, QLatin1Char('d')) << qsizetype(19) << qsizetype(-1) << L{0};
    QTest::newRow("nineteen kept")
        << QString(19, QLatin1Char('d')) << qsizetype(18) << qsizetype(-1) << L{};
    // 19 done plus 1 undone: dropping the undone batch 19 leaves 19 plus the new one, so no done
    // batch has to go.
    QTest::newRow("undone make room")
        << QString(19, QLatin1Char('d')) + "u" << qsizetype(18) << qsizetype(19) << L{19};
}

void TestUndoRules::history()
{
    QFETCH(QString, states);
    QFETCH(qsizetype, undo);
    QFETCH(qsizetype, redo);
    QFETCH(QList<qsizetype>, dropped);
    // The second field set to false marks a batch cut by a crash, and the third set to true marks
    // a cancelled undo, matching the letters above.
    QList<JournalState> list;
    for (const QChar c : states) {
        switch (c.toLatin1()) {
        case 'd':
            list.append({JournalRun::Do, true, false});
            break;
        case 'u':
            list.append({JournalRun::Undo, true, false});
            break;
        case 'c':
            list.append({JournalRun::Undo, true, true});
            break;
        case 'r':
            list.append({JournalRun::Redo, true, false});
            break;
        // Covers 'i' and any other letter.
        default:
            list.append({JournalRun::Do, false, false});
            break;
        }
    }
    QCOMPARE(UndoHistoryRule::nextUndo(list), undo);
    QCOMPARE(UndoHistoryRule::nextRedo(list), redo);
    QCOMPARE(UndoHistoryRule::droppedBeforeNew(list), dropped);
}

void TestUndoRules::entryStates_data()
{
    // "times" chooses EntryTimes or EntryAttributes for the text; "readable" is whether decoding
    // must succeed.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("times");
    QTest::addColumn<bool>("readable");
    // Two "seconds.nanoseconds" values with nine nanosecond digits each; the seconds may be
    // negative.
    QTest::newRow("times") << QByteArray("1700000000.123456789 -5.000000001") << true << true;
    // Nanoseconds with fewer than nine digits, a single value, or a sign in the nanoseconds are
    // all refused.
    QTest::newRow("times, short nanoseconds") << QByteArray("1.5 2.000000000") << true << false;
    QTest::newRow("times, one") << QByteArray("1.000000000") << true << false;
    QTest::newRow("times, negative nanoseconds")
        << QByteArray("1.-00000001 2.000000000") << true << false;
    // Octal mode, then a hex stored value or "-", then a 0 or 1 flag.
    QTest::newRow("attributes") << QByteArray("644 - 0") << false << true;
    QTest::newRow("attributes, stored") << QByteArray("4755 307832 1") << false << true;
    // Two spaces, an empty stored value, still decode and encode back to the same bytes.
    QTest::newRow("attributes, stored empty") << QByteArray("644  1") << false << true;
    // A hex value with an odd digit count or with non-hex letters is refused.
    QTest::newRow("attributes, odd hex") << QByteArray("644 307 1") << false << false;
    QTest::newRow("attributes, no hex") << QByteArray("644 zz 1") << false << false;
    // A five-digit mode and a flag of 2 are refused.
    QTest::newRow("attributes, big mode") << QByteArray("17777 - 1") << false << false;
    QTest::newRow("attributes, hidden 2") << QByteArray("644 - 2") << false << false;
}

void TestUndoRules::entryStates()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, times);
    QFETCH(bool, readable);
    // What reads back writes the same text: the state written is the state read.
    if (times) {
        // Any text that decodes must encode back to exactly the same bytes.
        const std::optional<EntryTimes> read = EntryTimes::decoded(text);
        QCOMPARE(read.has_value(), readable);
        if (read)
            QCOMPARE(read->encoded(), text);
    } else {
        const std::optional<EntryAttributes> read = EntryAttributes::decoded(text);
        QCOMPARE(read.has_value(), readable);
        if (read)
            QCOMPARE(read->encoded(), text);
    }
}

void TestUndoRules::skippedMessage()
{
    // An empty list gives an empty message.
    QList<SkippedStep> skipped;
    QCOMPARE(UndoTexts::skippedMessage(skipped, false), QString());
    skipped.append({QStringLiteral("a.jpg"), UndoTexts::NameTaken});
    // One entry uses the singular header and "name : reason" on the next line; false picks "remis
    // en l'état", true picks "rétablis".
    QCOMPARE(UndoTexts::skippedMessage(skipped, false),
             QStringLiteral(
                 "Ce fichier n'a pas été remis en l'état :\na.jpg : son ancien nom est pris"));
    // 1011 entries in all: the header, then ten named lines, then a final "… et 1 001 autre(s)"
    // line, making the 11 line breaks counted below.
    for (int i = 0; i < 1010; ++i)
        skipped.append({QStringLiteral("f%1").arg(i), UndoTexts::GoneSince});
    const QString text = UndoTexts::skippedMessage(skipped, true);
    QVERIFY(text.startsWith(QStringLiteral("Ces fichiers n'ont pas été rétablis :\na.jpg")));
    QCOMPARE(text.count(QLatin1Char('\n')), 11);
    QVERIFY(
        text.endsWith(QStringLiteral("… et 1") + QChar(0x202F) + QStringLiteral("001 autre(s)")));
}

QTEST_APPLESS_MAIN(TestUndoRules)
#include "test_undo_rules.moc"
