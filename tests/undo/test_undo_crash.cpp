// SPDX-License-Identifier: GPL-3.0-or-later
// A rename of 20 000 files killed (SIGKILL) in its middle, in a child process with the real
// journal; a fresh program then finds the batch unclosed and brings every file back.
#include "platform/linux/linuxundojournal.h"
#include "support/mainwindowfixture.h"
#include "widgets/mainmenus.h"

#include <QAction>
#include <QProcess>
#include <QTest>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>

namespace {

constexpr int Files = 20000;

QByteArray oldName(int i)
{
    return "old" + QByteArray::number(i) + ".txt";
}

QList<QByteArray> namesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    while (const dirent *entry = dir ? ::readdir(dir) : nullptr)
        if (entry->d_type != DT_DIR)
            names.append(QByteArray(entry->d_name));
    if (dir)
        ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

} // namespace

class TestUndoCrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedRenameIsBroughtBack_data();
    void killedRenameIsBroughtBack();
};

void TestUndoCrash::killedRenameIsBroughtBack_data()
{
    // The new name whose appearance sets off the kill: the list is in natural order, old0
    // first, so old0 becomes n1.txt.
    QTest::addColumn<QByteArray>("seen");
    QTest::newRow("at the first renames") << QByteArray("n1.txt");
    QTest::newRow("late in the run") << QByteArray("n9000.txt");
}

void TestUndoCrash::killedRenameIsBroughtBack()
{
    QFETCH(QByteArray, seen);
    TempFolder files, journalFolder;
    QList<QByteArray> before;
    for (int i = 0; i < Files; ++i) {
        QVERIFY(files.makeFileWithContent(oldName(i), oldName(i)));
        before.append(oldName(i));
    }
    std::sort(before.begin(), before.end());

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(UNDO_CRASH_HELPER),
                {QFile::decodeName(files.path()), QFile::decodeName(journalFolder.path())});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(60000));
    const QByteArray first = files.filePath(seen);
    while (!exists(first) && child.state() == QProcess::Running)
        QTest::qSleep(1);
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QList<QByteArray> cut = namesIn(files.path());
    QCOMPARE(cut.size(), Files);
    const qsizetype renamed =
        cut.count() - std::count_if(cut.begin(), cut.end(),
                                    [](const QByteArray &n) { return n.startsWith("old"); });
    QVERIFY2(renamed > 0 && renamed < Files, qPrintable(QString::number(renamed)));

    // A fresh program on the same journal.
    MainWindowFixture fresh;
    LinuxUndoJournal journal(journalFolder.path());
    MainWindow window(fresh.fileSystem, fresh.clock, fresh.dialogs, fresh.registry, &journal);
    window.checkInterruptedBatches(); // the scripted answer is Yes: undo what was done
    QVERIFY(!fresh.dialogs.messages.isEmpty());
    QVERIFY2(fresh.dialogs.messages.first().text.startsWith(
                 QStringLiteral("Une opération a été interrompue : renommage de 20") +
                 QChar(0x202F) + QStringLiteral("000 fichiers.")),
             qPrintable(fresh.dialogs.messages.first().text));
    QCOMPARE(fresh.dialogs.messages.size(), 1); // nothing skipped
    // Every file is back under its old name, with its own content: none lost.
    QCOMPARE(namesIn(files.path()), before);
    for (int i = 0; i < Files; i += 997) {
        QFile file(QFile::decodeName(files.filePath(oldName(i))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), oldName(i));
    }
    // The batch is closed as undone: asked once, never again.
    LinuxUndoJournal later(journalFolder.path());
    QCOMPARE(later.batches().size(), 1);
    QVERIFY(later.batches().first().state.undone());
}

QTEST_MAIN(TestUndoCrash)
#include "test_undo_crash.moc"
