// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcome.h"

#include <QTest>

namespace {

using Names = QList<QByteArray>;

// A batch written as "from>to" rows; a row ending in "#" could not increase the running number
// after it; one ending in "!" gets no new name, for want of a date taken.
RenameBatch batchOf(const Names &rows)
{
    RenameBatch batch;
    batch.folder = "/folder/";
    // The row is taken by value so that chop works on a copy and leaves the caller's list as it
    // was.
    for (QByteArray row : rows) {
        const bool stuck = row.endsWith('#');
        const bool refused = row.endsWith('!');
        // Only one trailing marker is stripped, so a row carries either "#" or "!" but not both.
        if (stuck || refused)
            row.chop(1);
        const qsizetype arrow = row.indexOf('>');
        const QByteArray from = row.left(arrow);
        // The third field is false only for "#" rows, and only "!" rows carry the NoDateTaken
        // refusal.
        batch.rows.append({from, row.mid(arrow + 1), !stuck,
                           refused ? TemplateRefusal::NoDateTaken : TemplateRefusal::None});
    }
    return batch;
}

// Outcome rows are paired with batch rows by index, which assumes the outcome has one row per
// batch row, in the same order.
QStringList statusTexts(const RenameOutcome &outcome, const RenameBatch &batch)
{
    QStringList texts;
    for (qsizetype row = 0; row < outcome.rows.size(); ++row)
        texts.append(RenameOutcomeText::status(outcome.rows.at(row), batch.rows.at(row)));
    return texts;
}

// The NFC and NFD spellings differ in their bytes. The rows further down show they count as
// different names even when the case flag is set.
const QByteArray Nfc = "caf\xc3\xa9";  // "café", é as one code point
const QByteArray Nfd = "cafe\xcc\x81"; // "café", e and a combining accent
const QByteArray UpperE = "\xc3\x89";  // "É"
const QByteArray LowerE = "\xc3\xa9";  // "é"
const QByteArray Latin1E = "caf\xe9";  // not UTF-8
const QByteArray Latin1UpperE = "caf\xc9";

} // namespace

// Checks, without touching any disk, the per-row statuses, the stopping row and the French summary
// that predictRenameOutcome and RenameOutcomeText produce for a batch against a folder listing.
class TestRenameOutcome : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statuses_data();
    void statuses();
    void summary_data();
    void summary();
};

// stopRow is -1 when the run goes through. Otherwise it is the index of the row that halts the
// run, and every later row reads "non traité".
void TestRenameOutcome::statuses_data()
{
    QTest::addColumn<Names>("folder"); // every entry of the folder before the run
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<Names>("rows");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("stopRow");
    const auto row = [](const char *tag, const Names &folder, bool caseInsensitive,
                        const Names &rows, const QStringList &statuses, int stopRow) {
        QTest::newRow(tag) << folder << caseInsensitive << rows << statuses << stopRow;
    };
    row("new name free", {"a", "b"}, false, {"a>c", "b>b"}, {"ok", "inchangé"}, -1);
    row("taken by a file outside the batch", {"a", "c", "d"}, false, {"a>c", "d>e"},
        {"existe déjà", "non traité"}, 0);
    row("taken by a folder or any entry", {"a", "sub"}, false, {"a>sub"}, {"existe déjà"}, 0);
    // Rows are checked in list order against the folder as it stands at that point. "a>b" fails
    // because b still exists. The reverse order, in the next row, succeeds.
    row("chain a>b, b>c in list order", {"a", "b"}, false, {"a>b", "b>c"},
        {"existe déjà", "non traité"}, 0);
    row("chain renamed from its end", {"a", "b"}, false, {"b>c", "a>b"}, {"ok", "ok"}, -1);
    // A swap fails for the same reason, since no intermediate name is used.
    row("swap", {"a", "b"}, false, {"a>b", "b>a"}, {"existe déjà", "non traité"}, 0);
    // Once a has been renamed to c, the name a is free and b may take it.
    row("freed name taken again", {"a", "b"}, false, {"a>c", "b>a"}, {"ok", "ok"}, -1);
    // A name already given by an earlier row is "en double" and halts the run at that row.
    row("two rows give one name", {"a", "b", "c"}, false, {"a>x", "b>x", "c>y"},
        {"ok", "en double", "non traité"}, 1);
    row("the name of an earlier row's result", {"a", "b", "c"}, false, {"a>x", "b>y", "c>x"},
        {"ok", "ok", "en double"}, 2);
    // An empty name, ".", "..", a slash or a NUL are each refused, yet the run continues and
    // stopRow stays -1.
    row("refused names go on", {"a", "b", "c", "d", "e", "f"}, false,
        {"a>", "b>.", "c>..", "d>x/y", QByteArray("e>x\0y", 5), "f>g"},
        {"nom refusé", "nom refusé", "nom refusé", "nom refusé", "nom refusé", "ok"}, -1);
    // The limit is the 255 passed to predictRenameOutcome, so 255 bytes are accepted and 256
    // refused.
    row("longest name and one byte more", {"a", "b"}, false,
        {"a>" + QByteArray(255, 'x'), "b>" + QByteArray(256, 'y')}, {"ok", "nom refusé"}, -1);
    // The first "#" row gets P9.jpg. The second, unable to raise its number, would collide with
    // it, which halts the run. When the extensions differ, as in the next row, the stuck numbers
    // do not clash.
    row("number stuck on one name", {"a.jpg", "b.jpg", "c.jpg"}, false,
        {"a.jpg>P9.jpg#", "b.jpg>P9.jpg#", "c.jpg>P9.jpg"},
        {"ok", "numéro non valide", "non traité"}, 1);
    row("number stuck, names still apart", {"a.jpg", "b.png"}, false,
        {"a.jpg>P.jpg#", "b.png>P.png"}, {"ok", "ok"}, -1);
    // A source missing from the listing is "introuvable" without halting the run, even for the
    // no-op "a>a".
    row("a file gone since the listing", {"b"}, false, {"a>x", "b>y", "a>a"},
        {"introuvable", "ok", "introuvable"}, -1);
    row("case only, case-sensitive", {"abc"}, false, {"abc>ABC"}, {"ok"}, -1);
    row("case only onto another file, case-sensitive", {"abc", "ABC"}, false, {"abc>ABC"},
        {"existe déjà"}, 0);
    row("case only, case-insensitive", {"abc"}, true, {"abc>ABC"}, {"ok"}, -1);
    // With the case flag set, the existing "B" occupies "b". Without the flag, the same rename is
    // allowed.
    row("other file under another case", {"a", "B"}, true, {"a>b"}, {"existe déjà"}, 0);
    row("other file under another case, case-sensitive", {"a", "B"}, false, {"a>b"}, {"ok"}, -1);
    row("two rows apart only by case", {"a", "b"}, true, {"a>X", "b>x"}, {"ok", "en double"}, 1);
    row("accented capital", {"x", LowerE}, true, {"x>" + UpperE}, {"existe déjà"}, 0);
    row("normalisation forms, case-sensitive", {"x", Nfc}, false, {"x>" + Nfd}, {"ok"}, -1);
    row("normalisation forms, case-insensitive", {"x", Nfc}, true, {"x>" + Nfd}, {"ok"}, -1);
    // Names that are not UTF-8 are compared byte for byte even with the case flag set, so only
    // identical bytes collide, as the next row shows.
    row("not UTF-8 compared by bytes", {"x", Latin1E}, true, {"x>" + Latin1UpperE}, {"ok"}, -1);
    row("not UTF-8, same bytes", {"x", Latin1E}, true, {"x>" + Latin1E}, {"existe déjà"}, 0);
    // A row without a new name keeps its file where it is and claims no name.
    row("no new name: row left out", {"a", "b", "c"}, false, {"a>x!", "b>x", "c>a"},
        {"pas de date de prise de vue", "ok", "existe déjà"}, 2);
}

// Passes the listing, the case flag and a 255-byte name limit. It then checks that the four
// counters add up to the number of rows and agree with the status texts.
void TestRenameOutcome::statuses()
{
    QFETCH(Names, folder);
    QFETCH(bool, caseInsensitive);
    QFETCH(Names, rows);
    QFETCH(QStringList, statuses);
    QFETCH(int, stopRow);
    const RenameBatch batch = batchOf(rows);
    const RenameOutcome outcome = predictRenameOutcome(batch, {folder, caseInsensitive, 255});
    QCOMPARE(statusTexts(outcome, batch), statuses);
    QCOMPARE(outcome.stopRow, qsizetype(stopRow));
    QCOMPARE(outcome.renamed + outcome.unchanged + outcome.refused + outcome.notReached,
             outcome.rows.size());
    QCOMPARE(outcome.notReached, statuses.count(QStringLiteral("non traité")));
    QCOMPARE(outcome.renamed, statuses.count(QStringLiteral("ok")));
}

void TestRenameOutcome::summary_data()
{
    QTest::addColumn<int>("renamed");
    QTest::addColumn<int>("unchanged");
    QTest::addColumn<int>("refused"); // names refused, the run going on
    QTest::addColumn<bool>("stops");  // then one taken name and one row after it
    QTest::addColumn<QString>("summary");
    // Thousands are grouped with a no-break space, and 1180 + 20 + 4 gives 1 204 files.
    QTest::newRow("thousands") << 1180 << 20 << 4 << false
                               << QStringLiteral("1\u00A0204 fichiers : 1\u00A0180 renommés, 20 "
                                                 "inchangés, 4 refusés");
    QTest::newRow("one of each") << 1 << 1 << 1 << false
                                 << QStringLiteral("3 fichiers : 1 renommé, 1 inchangé, 1 refusé");
    QTest::newRow("stopped") << 1 << 0 << 0 << true
                             << QStringLiteral(
                                    "3 fichiers : 1 renommé, 0 inchangé, 1 refusé, 1 "
                                    "non traité. Le traitement s'arrêtera à la ligne 2.");
    // Zero takes the singular forms "fichier" and "renommé".
    QTest::newRow("nothing") << 0 << 0 << 0 << false
                             << QStringLiteral("0 fichier : 0 renommé, 0 inchangé, 0 refusé");
}

void TestRenameOutcome::summary()
{
    QFETCH(int, renamed);
    QFETCH(int, unchanged);
    QFETCH(int, refused);
    QFETCH(bool, stops);
    QFETCH(QString, summary);
    Names folder, rows;
    // The first `renamed` rows get g<i>, the next `unchanged` rows keep their own name, and the
    // rest get an empty name, which is refused.
    for (int i = 0; i < renamed + unchanged + refused; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        folder.append(name);
        rows.append(name + '>' +
                    (i < renamed               ? "g" + QByteArray::number(i)
                     : i < renamed + unchanged ? name
                                               : QByteArray()));
    }
    if (stops)
        rows << "s>taken"
             << "t>later";
    // s, t and taken are always in the listing so that the stop rows have sources and a taken
    // target. They are not rows themselves, so they add nothing to the counts.
    folder << "s"
           << "t"
           << "taken";
    const RenameOutcome outcome = predictRenameOutcome(batchOf(rows), {folder, false, 255});
    QCOMPARE(RenameOutcomeText::summary(outcome), summary);
}

QTEST_GUILESS_MAIN(TestRenameOutcome)
#include "test_rename_outcome.moc"
