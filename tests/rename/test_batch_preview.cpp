// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcome.h"
#include "core/rename/runningnumber.h"
#include "features/rename/batchpreview.h"
#include "features/rename/batchpreviewing.h"
#include "features/rename/renaming.h"
#include "features/rename/sharedplanprogress.h"
#include "renametestwindow.h"
#include "shownbatchrows.h"
#include "support/support_fusedisk.h"
#include "widgets/mainmenus.h"
#include "widgets/maintoolbar.h"
#include "widgets/renamebatchmodel.h"
#include "widgets/renamebatchpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Names = QList<QByteArray>;

const QString ReplaceByText = QStringLiteral("Remplace par Texte");

// Every entry of a folder with what it holds, by exact name.
QMap<QByteArray, QByteArray> contentsOf(const QByteArray &folder)
{
    QMap<QByteArray, QByteArray> contents;
    DIR *dir = ::opendir(folder.constData());
    while (const dirent *entry = dir ? ::readdir(dir) : nullptr) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            contents.insert(name, fileContent(folder + '/' + name));
    }
    if (dir)
        ::closedir(dir);
    return contents;
}

// A new file holding `content`, made by its exact bytes; nothing where the name is taken.
void writeNew(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, content.constData(), size_t(content.size())) != content.size())
        qWarning("short write");
    ::close(fd);
}

// The names the run may meet: letters under both cases, é in both normalisation forms and
// both cases, and (where the file system takes it) a name that is not UTF-8.
Names namePool(bool utf8Only)
{
    Names pool{"a",          "A", "b", "B", "c", "x.txt", "X.TXT", "caf\xc3\xa9", "cafe\xcc\x81",
               "CAF\xc3\x89"};
    if (!utf8Only)
        pool.append("caf\xe9");
    return pool;
}

// A random batch over a random folder: sources in a random order (with now and then a file that
// is gone), new names from the pool, the file's own name, its name under another case, names
// the run must refuse, and rows given no new name (left out of the run).
RenameBatch randomBatch(QRandomGenerator &random, const QByteArray &folder, const Names &files,
                        const Names &pool)
{
    RenameBatch batch;
    batch.folder = folder + '/';
    Names sources = files;
    if (random.bounded(4) == 0)
        sources.append("gone");
    std::shuffle(sources.begin(), sources.end(), random);
    sources.resize(random.bounded(sources.size()) + 1);
    const Names refused{"", ".", "..", "x/y", QByteArray("n\0ul", 4), QByteArray(256, 'L')};
    for (const QByteArray &source : sources) {
        QByteArray newName;
        TemplateRefusal refusal = TemplateRefusal::None;
        switch (random.bounded(9)) {
        case 0:
            newName = source;
            break;
        case 1:
            newName = source.toUpper();
            break;
        case 2:
            newName = refused.at(random.bounded(refused.size()));
            break;
        case 8:
            refusal = TemplateRefusal::NoDateTaken;
            break;
        default:
            newName = pool.at(random.bounded(pool.size()));
        }
        batch.rows.append({source, newName, random.bounded(3) != 0, refusal});
    }
    return batch;
}

} // namespace

class TestBatchPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensFromMenuKeyAndToolbar();
    void showsEveryRowWithWhatTheRunWillDo();
    void twoHalvesToldWithoutAGap_data();
    void twoHalvesToldWithoutAGap();
    void longBatchPlayedWhileItIsPlanned_data();
    void longBatchPlayedWhileItIsPlanned();
    void followsTheWindowWhileOpen();
    void startsOnTheLastChangeRun();
    void applyRunsTheBatchShown();
    void closeChangesNothing();
    void predictionMatchesTheRun_data();
    void predictionMatchesTheRun();

private:
    MainWindowControls &ui() { return m_window->ui(); }
    BatchPreviewing &previewing() { return m_window->window->batchPreviewing(); }
    bool makeFiles(const Names &names);
    // The shown rows, each as "current > new : status".
    QStringList shownRows() const;
    std::unique_ptr<RenameTestWindow> m_window;
};

void TestBatchPreview::init()
{
    m_window = std::make_unique<RenameTestWindow>();
    ui().previewEnabled->setChecked(false);
}

void TestBatchPreview::cleanup()
{
    m_window.reset();
}

bool TestBatchPreview::makeFiles(const Names &names)
{
    for (const QByteArray &name : names)
        if (!m_window->files.makeFileWithContent(name, name))
            return false;
    m_window->openFiles();
    return true;
}

QStringList TestBatchPreview::shownRows() const
{
    const BatchPreview *preview = m_window->window->batchPreviewing().batchPreview();
    return shownBatchRows(preview ? preview->panel : nullptr);
}

void TestBatchPreview::opensFromMenuKeyAndToolbar()
{
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    QAction *entry = m_window->window->menus().action(QStringLiteral("aperçulot"));
    QVERIFY(entry);
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F7));
    QVERIFY(m_window->window->menus().menu(QStringLiteral("action"))->actions().contains(entry));
    entry->trigger();
    BatchPreview *preview = previewing().batchPreview();
    QVERIFY(preview && preview->isVisible());
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Aperçu du lot"));
    QCOMPARE(preview->panel->table->model()->rowCount(), 2);
    QCOMPARE(preview->panel->table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    preview->close();
    QTRY_VERIFY(!previewing().batchPreview());
    QToolButton *button = ui().toolbar->button(QStringLiteral("lot"));
    QVERIFY(button);
    QCOMPARE(ui().toolbar->keys().indexOf(QStringLiteral("lot")),
             ui().toolbar->keys().indexOf(QStringLiteral("vue")) + 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(previewing().batchPreview() && previewing().batchPreview()->isVisible());
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt"}));
    QVERIFY(m_window->dialogs.messages.isEmpty());
}

// A taken name, a file the list shows by another text, the summary, the problems filter.
void TestBatchPreview::showsEveryRowWithWhatTheRunWillDo()
{
    QVERIFY(makeFiles({"a.txt", "b.txt", "caf\xe9.txt", "d.doc", "Photo3.txt"}));
    m_window->chooseNameMode(ReplaceByText);
    QVERIFY(m_window->select({"a.txt", "b.txt", "caf\xe9.txt", "d.doc"}));
    ui().newNameText->setText(QStringLiteral("Photo"));
    ui().firstNumberText->setText(QStringLiteral("1"));
    previewing().previewBatch();
    const QString latin1 = QString::fromUtf8("caf\xe9.txt");
    QCOMPARE(shownRows(), (QStringList{"a.txt > Photo1.txt : ok", "b.txt > Photo2.txt : ok",
                                       latin1 + " > Photo3.txt : existe déjà",
                                       "d.doc > Photo4.doc : non traité"}));
    QCOMPARE(ui().fileList->entry(m_window->rowOf("caf\xe9.txt")).displayName, latin1);
    const RenameBatchPanel *panel = previewing().batchPreview()->panel;
    QCOMPARE(panel->summaryLabel->text(),
             QStringLiteral("4 fichiers : 2 renommés, 0 inchangé, 1 refusé, 1 non traité. Le "
                            "traitement s'arrêtera à la ligne 3."));
    panel->problemsOnlyBox->setChecked(true);
    QCOMPARE(shownRows(), (QStringList{latin1 + " > Photo3.txt : existe déjà",
                                       "d.doc > Photo4.doc : non traité"}));
    QCOMPARE(panel->table->model()->index(0, RenameBatchModel::NumberColumn).data().toString(),
             QStringLiteral("3"));
    panel->problemsOnlyBox->setChecked(false);
    QCOMPARE(shownRows().size(), 4);
}

namespace {

// A summary as the window writes it: '~' stands for the no-break space between digit groups.
QString grouped(const char *text)
{
    return QString::fromUtf8(text).replace(u'~', QChar(0x00A0));
}

} // namespace

void TestBatchPreview::twoHalvesToldWithoutAGap_data()
{
    QTest::addColumn<QList<QPoint>>("planned"); // (start of the half, rows of it planned)
    QTest::addColumn<QList<int>>("told");       // the counts told, in order
    // Ten rows, the second half from row 6.
    QTest::newRow("first half, then second")
        << QList<QPoint>{{0, 3}, {0, 6}, {6, 2}, {6, 4}} << QList<int>{3, 6, 8, 10};
    QTest::newRow("second half first: nothing until the first is whole")
        << QList<QPoint>{{6, 2}, {6, 4}, {0, 5}, {0, 6}} << QList<int>{5, 10};
    QTest::newRow("interleaved") << QList<QPoint>{{0, 2}, {6, 1}, {0, 6}, {6, 3}, {6, 4}}
                                 << QList<int>{2, 7, 9, 10};
    QTest::newRow("the same count twice is told once")
        << QList<QPoint>{{0, 6}, {0, 6}, {6, 4}, {6, 4}} << QList<int>{6, 10};
}

// The rows planned by two threads are told to the thread that plays them as one thread would
// tell them: a count that only grows, and never past a row not yet planned.
void TestBatchPreview::twoHalvesToldWithoutAGap()
{
    QFETCH(QList<QPoint>, planned);
    QFETCH(QList<int>, told);
    const RenameRow rows[10];
    QList<int> heard;
    SharedPlanProgress progress(rows, 6, [&](const RenameRow *seen, qsizetype count) {
        QCOMPARE(seen, rows);
        heard.append(int(count));
    });
    for (const QPoint &step : planned)
        progress.planned(step.x(), step.y());
    QCOMPARE(heard, told);
}

void TestBatchPreview::longBatchPlayedWhileItIsPlanned_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("takenRow"); // 0: no name is taken
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<QString>("summary");
    QTest::newRow("stop two hand-overs in")
        << 4500 << 4097 << QStringLiteral("1")
        << grouped("4~500 fichiers : 4~096 renommés, 0 inchangé, 1 refusé, 403 non traités. "
                   "Le traitement s'arrêtera à la ligne 4~097.");
    // From 8,192 files each half of the list is planned on its own thread.
    QTest::newRow("stop on the last row of the first half")
        << 8200 << 4100 << QStringLiteral("1")
        << grouped("8~200 fichiers : 4~099 renommés, 0 inchangé, 1 refusé, 4~100 non "
                   "traités. Le traitement s'arrêtera à la ligne 4~100.");
    QTest::newRow("stop on the first row of the second half")
        << 8200 << 4101 << QStringLiteral("1")
        << grouped("8~200 fichiers : 4~100 renommés, 0 inchangé, 1 refusé, 4~099 non "
                   "traités. Le traitement s'arrêtera à la ligne 4~101.");
    QTest::newRow("no stop, two halves")
        << 8200 << 0 << QStringLiteral("7")
        << grouped("8~200 fichiers : 8~200 renommés, 0 inchangé, 0 refusé");
    // The number reaches the largest in the second half: the second half starts where the
    // increments of the first leave it.
    QTest::newRow("number runs out in the second half")
        << 8200 << 0 << QStringLiteral("9223372036854770807")
        << grouped("8~200 fichiers : 5~001 renommés, 0 inchangé, 1 refusé, 3~198 non "
                   "traités. Le traitement s'arrêtera à la ligne 5~002.");
}

// The rows are planned on two threads and played on another while they are planned, a few
// thousand at a time: the window shows what the status function says of the whole batch, with
// the names one thread planning in order would give.
void TestBatchPreview::longBatchPlayedWhileItIsPlanned()
{
    QFETCH(int, files);
    QFETCH(int, takenRow);
    QFETCH(QString, firstNumber);
    QFETCH(QString, summary);
    Names names;
    for (int file = 0; file < files; ++file)
        names.append(QByteArray("f") + QByteArray::number(file).rightJustified(5, '0') + ".txt");
    QVERIFY(makeFiles(takenRow > 0 ? names + Names{"Lot" + QByteArray::number(takenRow) + ".txt"}
                                   : names));
    m_window->chooseNameMode(ReplaceByText);
    // The names lie together in the sorted list: one range, as a user selects them.
    const int first = m_window->rowOf(names.constFirst());
    QCOMPARE(m_window->rowOf(names.constLast()), first + files - 1);
    QAbstractItemModel *list = ui().fileList->model();
    ui().fileList->selectionModel()->select(
        QItemSelection(list->index(first, 0), list->index(first + files - 1, 0)),
        QItemSelectionModel::ClearAndSelect);
    ui().newNameText->setText(QStringLiteral("Lot"));
    ui().firstNumberText->setText(firstNumber);
    previewing().previewBatch();
    const RenameBatchPanel *panel = previewing().batchPreview()->panel;
    QCOMPARE(panel->summaryLabel->text(), summary);
    const RenameBatch &batch = panel->batch();
    QCOMPARE(batch.rows.size(), qsizetype(files));
    QString number = firstNumber;
    for (int row = 0; row < files; ++row) {
        QCOMPARE(batch.rows.at(row).name, names.at(row));
        QCOMPARE(batch.rows.at(row).newName, "Lot" + number.toUtf8() + ".txt");
        QCOMPARE(batch.rows.at(row).numberAdvanced, RunningNumber::increment(number));
    }
    FolderNaming naming;
    QCOMPARE(m_window->fileSystem.folderNaming(batch.folder, &naming), AppError());
    const RenameOutcome expected = predictRenameOutcome(batch, naming);
    QCOMPARE(panel->outcome().rows, expected.rows);
    QCOMPARE(panel->outcome().stopRow, expected.stopRow);
}

void TestBatchPreview::followsTheWindowWhileOpen()
{
    QVERIFY(makeFiles({"a.txt", "b.txt", "c.txt"}));
    m_window->chooseNameMode(ReplaceByText);
    m_window->chooseExtensionMode(QStringLiteral("Extension actuelle en Majuscule"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    ui().newNameText->setText(QStringLiteral("Img"));
    previewing().previewBatch();
    QCOMPARE(shownRows(), (QStringList{"a.txt > Img1.txt : ok", "b.txt > Img2.txt : ok"}));
    ui().newNameText->setText(QStringLiteral("Vue"));
    QTRY_COMPARE(shownRows(), (QStringList{"a.txt > Vue1.txt : ok", "b.txt > Vue2.txt : ok"}));
    ui().firstNumberText->setText(QStringLiteral("7"));
    QTRY_COMPARE(shownRows(), (QStringList{"a.txt > Vue7.txt : ok", "b.txt > Vue8.txt : ok"}));
    // One file selected alone puts its own name in the boxes.
    QVERIFY(m_window->select({"c.txt"}));
    QTRY_COMPARE(shownRows(), (QStringList{"c.txt > c.txt : inchangé"}));
    m_window->chooseNameMode(QStringLiteral("Nom actuel en Majuscule"));
    QTRY_COMPARE(shownRows(), (QStringList{"c.txt > C.txt : ok"}));
    BatchPreview *preview = previewing().batchPreview();
    preview->kindList->setCurrentIndex(1);
    Q_EMIT preview->kindList->activated(1);
    QCOMPARE(preview->kind(), ChangeKind::Extension);
    QTRY_COMPARE(shownRows(), (QStringList{"c.txt > c.TXT : ok"}));
    preview->kindList->setCurrentIndex(2);
    Q_EMIT preview->kindList->activated(2);
    QTRY_COMPARE(shownRows(), (QStringList{"c.txt > C.TXT : ok"}));
}

void TestBatchPreview::startsOnTheLastChangeRun()
{
    QVERIFY(makeFiles({"a.txt"}));
    QVERIFY(m_window->select({"a.txt"}));
    previewing().previewBatch();
    QCOMPARE(previewing().batchPreview()->kind(), ChangeKind::Name);
    previewing().batchPreview()->close();
    QTRY_VERIFY(!previewing().batchPreview());
    m_window->chooseExtensionMode(QStringLiteral("Extension actuelle en Majuscule"));
    QVERIFY(m_window->select({"a.txt"}));
    m_window->window->commands().run(QStringLiteral("changeExtensions"));
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.TXT"}));
    QVERIFY(m_window->select({"a.TXT"}));
    previewing().previewBatch();
    QCOMPARE(previewing().batchPreview()->kind(), ChangeKind::Extension);
    QCOMPARE(previewing().batchPreview()->kindList->currentText(),
             QStringLiteral("Changer l'extension"));
}

// What was seen is what is done: the clock read for the preview names the files even when it
// has moved on, and no question is asked again.
void TestBatchPreview::applyRunsTheBatchShown()
{
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    m_window->chooseNameMode(QStringLiteral("Nom actuel + Heure Système"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    previewing().previewBatch();
    BatchPreview *preview = previewing().batchPreview();
    QCOMPARE(shownRows(), (QStringList{"a.txt > a(957).txt : ok", "b.txt > b(957).txt : ok"}));
    QCOMPARE(preview->clockLabel->text(), QStringLiteral("Heure lue : 13/12/2026 09:05:07"));
    m_window->clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 11, 12)));
    QTest::mouseClick(preview->applyButton, Qt::LeftButton);
    QCOMPARE(m_window->namesOnDisk(), (Names{"a(957).txt", "b(957).txt"}));
    QCOMPARE(m_window->contentOf("b(957).txt"), QByteArray("b.txt"));
    QVERIFY(m_window->dialogs.messages.isEmpty());
    QTRY_VERIFY(!previewing().batchPreview());
    QCOMPARE(m_window->listedNames(), (QStringList{"a(957).txt", "b(957).txt"}));
    // The batch applied from here is taken back like any change run, from the entry it names.
    QAction *undo = m_window->window->menus().action(QStringLiteral("annuler"));
    QVERIFY(undo->isEnabled());
    QVERIFY(undo->text().startsWith(QStringLiteral("Ann&uler : renommage de 2 fichiers")));
    undo->trigger();
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt"}));
}

void TestBatchPreview::closeChangesNothing()
{
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    m_window->chooseNameMode(QStringLiteral("Nom actuel en Majuscule"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    previewing().previewBatch();
    BatchPreview *preview = previewing().batchPreview();
    QVERIFY(preview->closeButton->isDefault());
    QTest::mouseClick(preview->closeButton, Qt::LeftButton);
    QTRY_VERIFY(!previewing().batchPreview());
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt"}));
    QVERIFY(m_window->dialogs.messages.isEmpty());
}

void TestBatchPreview::predictionMatchesTheRun_data()
{
    QTest::addColumn<QString>("disk"); // empty: a temporary folder where the tests run
    QTest::newRow("temporary folder") << QString();
    QTest::newRow("exFAT through FUSE, case-insensitive") << QStringLiteral("exfat-fuse");
}

// Random batches, each in a folder of its own: every row's predicted status against what the run
// did on disk, what it listed as failed and whether it stopped.
void TestBatchPreview::predictionMatchesTheRun()
{
    QFETCH(QString, disk);
    std::unique_ptr<FuseDisk> fuse;
    QByteArray root = m_window->files.path();
    if (!disk.isEmpty()) {
        fuse = std::make_unique<FuseDisk>(disk);
        if (!fuse->isMounted())
            QSKIP(qPrintable(disk + QStringLiteral(" cannot be mounted: ") + fuse->whyNot()));
        root = fuse->mountPoint();
    }
    const Names pool = namePool(!disk.isEmpty());
    // A fixed seed, so that the check that every status was reached cannot fail by chance;
    // KALMERO_PREVIEW_SEED tries others.
    bool chosen = false;
    quint32 seed = qEnvironmentVariable("KALMERO_PREVIEW_SEED").toUInt(&chosen);
    if (!chosen)
        seed = 20261213;
    QRandomGenerator random(seed);
    Renaming &renaming = m_window->window->renaming();
    QSet<RowStatus> seen;
    for (int round = 0; round < 150; ++round) {
        const QByteArray folder = root + "/round" + QByteArray::number(round);
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        // A name with a letter in every folder lets the file system tell its case rule. A name
        // the folder already holds under another case is not made twice.
        for (const QByteArray &name : Names{"z"} + pool)
            if (name == "z" || random.bounded(2))
                writeNew(folder + '/' + name, name);
        const Names files = contentsOf(folder).keys();
        const RenameBatch batch = randomBatch(random, folder, files, pool);
        FolderNaming naming;
        QCOMPARE(m_window->fileSystem.folderNaming(batch.folder, &naming), AppError());
        QCOMPARE(naming.caseInsensitive, !disk.isEmpty());
        const RenameOutcome outcome = predictRenameOutcome(batch, naming);
        seen.unite(QSet<RowStatus>(outcome.rows.cbegin(), outcome.rows.cend()));
        QMap<QByteArray, QByteArray> expected = contentsOf(folder);
        QList<RenameFailure> expectedFailures;
        for (qsizetype row = 0; row < batch.rows.size(); ++row) {
            const RenameRow &planned = batch.rows.at(row);
            if (outcome.rows.at(row) == RowStatus::Renamed)
                expected.insert(planned.newName, expected.take(planned.name));
            if (outcome.rows.at(row) == RowStatus::NameRefused)
                expectedFailures.append(
                    {planned.shownName(), QStringLiteral("Chemin d'accès erroné")});
            if (outcome.rows.at(row) == RowStatus::Missing)
                expectedFailures.append(
                    {planned.shownName(), QStringLiteral("Fichier introuvable")});
        }
        QList<RenameFailure> failures;
        const AppError stop = renaming.runBatch(batch, &failures);
        QStringList rows;
        for (qsizetype row = 0; row < batch.rows.size(); ++row)
            rows.append(QString::fromUtf8(batch.rows.at(row).name.toPercentEncoding()) + " > " +
                        QString::fromUtf8(batch.rows.at(row).newName.toPercentEncoding()) + " : " +
                        RenameOutcomeText::status(outcome.rows.at(row)));
        const QByteArray context = "seed " + QByteArray::number(seed) + ", round " +
                                   QByteArray::number(round) + ":\n" + rows.join('\n').toUtf8();
        QVERIFY2(contentsOf(folder) == expected, context.constData());
        QVERIFY2(stop.code() == (outcome.stopRow >= 0 ? 58 : 0), context.constData());
        QVERIFY2(failures.size() == expectedFailures.size(), context.constData());
        for (qsizetype i = 0; i < failures.size(); ++i)
            QVERIFY2(failures.at(i).name == expectedFailures.at(i).name &&
                         failures.at(i).reason == expectedFailures.at(i).reason,
                     context.constData());
    }
    // The batches reached every status the run can meet.
    QCOMPARE(seen, (QSet<RowStatus>{RowStatus::Renamed, RowStatus::Unchanged, RowStatus::Taken,
                                    RowStatus::Duplicate, RowStatus::NameRefused,
                                    RowStatus::NumberInvalid, RowStatus::Missing,
                                    RowStatus::NoNewName, RowStatus::NotReached}));
}

QTEST_MAIN(TestBatchPreview)
#include "test_batch_preview.moc"
