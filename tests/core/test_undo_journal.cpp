// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/journalformat.h"

#include <QTest>

class TestUndoJournal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void cutAnywhereReadsAPrefix();
    void unreadableLines_data();
    void unreadableLines();
    void runs_data();
    void runs();
    void handWrittenStepReadsAlike();
};

namespace {

JournalHeader header(qint64 steps)
{
    return {QStringLiteral("renameSelected"),
            QStringLiteral("renommage de 3 fichiers"),
            QStringLiteral("2026-12-13T09:00:00Z"),
            steps,
            {}};
}

QList<JournalStep> steps()
{
    return {{QStringLiteral("rename"), "/home/anne/Images", "été.jpg", "Été 01.jpg"},
            // Names that are not UTF-8, and one holding a line break, survive unchanged.
            {QStringLiteral("rename"), "/home/anne/caf\xe9", "\xff\xfe.bin", "a\nb.bin"},
            // The same folder as the step before: written once.
            {QStringLiteral("rename"), "/home/anne/caf\xe9", "\"quoted\" \\ name", "{}.txt"}};
}

QByteArray journal()
{
    return JournalFormat::batchLines(header(3), steps()) + JournalFormat::doneLine(2) +
           JournalFormat::closedLine();
}

bool sameStep(const JournalStep &a, const JournalStep &b)
{
    return a.operation == b.operation && a.folder == b.folder && a.from == b.from && a.to == b.to;
}

} // namespace

void TestUndoJournal::roundTrip()
{
    const JournalReading reading = JournalFormat::read(journal());
    QCOMPARE(reading.unreadLine, 0);
    QCOMPARE(reading.header.command, QStringLiteral("renameSelected"));
    QCOMPARE(reading.header.label, QStringLiteral("renommage de 3 fichiers"));
    QCOMPARE(reading.header.steps, 3);
    QCOMPARE(reading.steps.size(), 3);
    for (qsizetype i = 0; i < 3; ++i)
        QVERIFY2(sameStep(reading.steps.at(i), steps().at(i)), qPrintable(QString::number(i)));
    QCOMPARE(reading.doneHint, 2);
    QVERIFY(reading.state.closed);
    // What every step leaves, written once in the header.
    JournalHeader times = header(0);
    times.made = "1.000000000 2.000000000";
    QCOMPARE(JournalFormat::read(JournalFormat::headerLine(times)).header.made, times.made);
    QVERIFY(reading.header.made.isEmpty());
    // One object per line: a name's line break never splits a line.
    QCOMPARE(journal().count('\n'), 6);
    QCOMPARE(journal().count("folder"), 2);
}

void TestUndoJournal::cutAnywhereReadsAPrefix()
{
    // A crash may cut the journal at any byte: what is read is always a prefix of what was
    // written, never a wrong step.
    const QByteArray whole = journal();
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        const JournalReading reading = JournalFormat::read(whole.left(cut));
        QVERIFY(reading.steps.size() <= 3);
        for (qsizetype i = 0; i < reading.steps.size(); ++i)
            QVERIFY2(sameStep(reading.steps.at(i), steps().at(i)),
                     qPrintable(QString::number(cut)));
        QVERIFY(!reading.state.closed || cut >= whole.size() - 1);
        // A line cut just before its line break is whole, and read.
        const bool atLineEnd = cut == 0 || whole.at(cut - 1) == '\n' || whole.at(cut) == '\n';
        QCOMPARE(reading.unreadLine == 0, atLineEnd);
        QCOMPARE(reading.problem.isEmpty(), atLineEnd);
        // Where what is added must go: right after the lines read.
        QCOMPARE(reading.readBytes, atLineEnd ? cut : whole.lastIndexOf('\n', cut - 1) + 1);
        QCOMPARE(reading.endsWithBreak, !(cut > 0 && whole.at(cut) == '\n'));
    }
}

void TestUndoJournal::unreadableLines_data()
{
    QTest::addColumn<QByteArray>("line"); // put in place of the second step
    QTest::addColumn<QString>("problem");
    const QString unread = QStringLiteral("ligne 3 coupée ou illisible");
    QTest::newRow("not JSON") << QByteArray("{\"v\":1,\"step\":1,") << unread;
    QTest::newRow("not an object") << QByteArray("[1, 2]") << unread;
    QTest::newRow("unknown version") << QByteArray("{\"v\":7,\"step\":1,\"op\":\"rename\","
                                                   "\"folder\":\"/\",\"from\":\"a\",\"to\":\"b\"}")
                                     << QStringLiteral("ligne 3 : version du journal inconnue (7)");
    QTest::newRow("step out of order")
        << QByteArray("{\"v\":1,\"step\":5,\"op\":\"rename\",\"folder\":\"/"
                      "\",\"from\":\"a\",\"to\":\"b\"}")
        << unread;
    QTest::newRow("bad base 64") << QByteArray("{\"v\":1,\"step\":1,\"op\":\"rename\",\"folder\":"
                                               "\"/\",\"from64\":\"@@\",\"to\":\"b\"}")
                                 << unread;
    QTest::newRow("done beyond the steps") << QByteArray("{\"v\":1,\"done\":9}") << unread;
    QTest::newRow("unknown line") << QByteArray("{\"v\":1,\"hello\":true}") << unread;
}

void TestUndoJournal::unreadableLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    QList<QByteArray> lines = journal().split('\n');
    lines[2] = line;
    const JournalReading reading = JournalFormat::read(lines.join('\n'));
    QCOMPARE(reading.unreadLine, 3);
    QCOMPARE(reading.problem, problem);
    // The lines before it are used; nothing after it is.
    QCOMPARE(reading.steps.size(), 1);
    QVERIFY(sameStep(reading.steps.at(0), steps().at(0)));
    QVERIFY(!reading.state.closed);
}

void TestUndoJournal::runs_data()
{
    // Lines after the three steps; how the batch stands after them, or the first line left.
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("run"); // JournalRun
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("undone");
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("tried");
    QTest::addColumn<qint64>("unreadLine"); // 0: all read
    using L = QList<QByteArray>;
    const QByteArray closed = JournalFormat::closedLine();
    const QByteArray undo = JournalFormat::runLine(JournalRun::Undo);
    const QByteArray redo = JournalFormat::runLine(JournalRun::Redo);
    const int Do = int(JournalRun::Do), Undo = int(JournalRun::Undo), Redo = int(JournalRun::Redo);
    QTest::newRow("cut") << L{JournalFormat::doneLine(2)} << Do << false << false << qint64(2)
                         << qint64(-1) << qint64(0);
    QTest::newRow("closed early") << L{JournalFormat::doneLine(1), closed} << Do << true << false
                                  << qint64(1) << qint64(1) << qint64(0);
    QTest::newRow("undone")
        << L{JournalFormat::doneLine(3), closed, undo, JournalFormat::doneLine(1),
             JournalFormat::doneLine(0), closed}
        << Undo << true << true << qint64(0) << qint64(3) << qint64(0);
    QTest::newRow("undo cancelled")
        << L{closed, undo, JournalFormat::doneLine(2), JournalFormat::closedLine(true)} << Undo
        << true << false << qint64(2) << qint64(0) << qint64(0);
    // At start-up a batch a crash cut may be undone without being closed.
    QTest::newRow("undo of a cut batch") << L{JournalFormat::doneLine(1), undo} << Undo << false
                                         << false << qint64(3) << qint64(-1) << qint64(0);
    // Kept as it was at start-up: closed, how far it went unknown.
    QTest::newRow("kept after a crash")
        << L{JournalFormat::doneLine(1), JournalFormat::keptLine()} << Do << true << false
        << qint64(1) << qint64(-1) << qint64(0);
    QTest::newRow("redone") << L{closed, undo, closed, redo, JournalFormat::doneLine(3), closed}
                            << Redo << true << false << qint64(3) << qint64(0) << qint64(0);
    QTest::newRow("copy made") << L{JournalFormat::madeLine(2, "1:2:3:4.000000000"), closed} << Do
                               << true << false << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("redo of what is not undone")
        << L{closed, redo} << Do << true << false << qint64(0) << qint64(0) << qint64(6);
    QTest::newRow("undo counting up")
        << L{closed, undo, JournalFormat::doneLine(1), JournalFormat::doneLine(2)} << Undo << false
        << false << qint64(1) << qint64(0) << qint64(8);
    QTest::newRow("done after closed") << L{closed, JournalFormat::doneLine(1)} << Do << true
                                       << false << qint64(0) << qint64(0) << qint64(6);
    QTest::newRow("made beyond the steps") << L{JournalFormat::madeLine(3, "x")} << Do << false
                                           << false << qint64(0) << qint64(-1) << qint64(5);
}

void TestUndoJournal::runs()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, run);
    QFETCH(bool, closed);
    QFETCH(bool, undone);
    QFETCH(qint64, done);
    QFETCH(qint64, tried);
    QFETCH(qint64, unreadLine);
    QByteArray text = JournalFormat::headerLine(header(3));
    for (qsizetype i = 0; i < 3; ++i)
        text += JournalFormat::stepLine(i, steps().at(i));
    for (const QByteArray &line : lines)
        text += line;
    const JournalReading reading = JournalFormat::read(text);
    QCOMPARE(reading.unreadLine, unreadLine);
    QCOMPARE(int(reading.state.run), run);
    QCOMPARE(reading.state.closed, closed);
    QCOMPARE(reading.state.undone(), undone);
    QCOMPARE(reading.doneHint, done);
    QCOMPARE(reading.tried, tried);
    QCOMPARE(reading.steps.size(), 3);
}

void TestUndoJournal::handWrittenStepReadsAlike()
{
    // The step lines are written and mostly read without a JSON object; a line in any other
    // valid form (keys in another order, escapes) reads the same through the JSON reader.
    const QByteArray head = JournalFormat::headerLine(header(2));
    const QByteArray written =
        JournalFormat::stepLine(0, steps().at(0)) + JournalFormat::stepLine(1, steps().at(1));
    const QByteArray other =
        "{\"to\":\"\\u00c9t\\u00e9 01.jpg\",\"from\":\"\u00e9t\u00e9.jpg\","
        "\"op\":\"rename\",\"folder\":\"\\/home\\/anne\\/Images\",\"step\":0,\"v\":1}\n" +
        JournalFormat::stepLine(1, steps().at(1));
    for (const QByteArray &body : {written, other}) {
        const JournalReading reading = JournalFormat::read(head + body);
        QCOMPARE(reading.unreadLine, 0);
        QCOMPARE(reading.steps.size(), 2);
        for (qsizetype i = 0; i < 2; ++i)
            QVERIFY(sameStep(reading.steps.at(i), steps().at(i)));
    }
}

QTEST_APPLESS_MAIN(TestUndoJournal)
#include "test_undo_journal.moc"
