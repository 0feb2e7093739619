// SPDX-License-Identifier: GPL-3.0-or-later
#include "safety/safetychecker.h"
#include "safety/safetyrunner.h"
#include "safety/safetytree.h"
#include "support/mainwindowfixture.h"
#include "support/support_loopdisk.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

quint64 setting(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// What runs now, written out by the watchdog when a command never returns (a pipe read).
char g_running[2048];

// A signal handler can do nothing more when stderr refuses.
void tell(const char *text, size_t size)
{
    if (::write(STDERR_FILENO, text, size) < 0)
        return;
}

void watchdog(int)
{
    const char intro[] = "\nsafety: no answer within the time allowed for ";
    tell(intro, sizeof intro - 1);
    tell(g_running, ::strlen(g_running));
    tell("\n", 1);
    ::_exit(3);
}

void setRunning(const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(sizeof g_running - 1);
    std::memcpy(g_running, bytes.constData(), size_t(bytes.size()));
    g_running[bytes.size()] = 0;
}

// The whole program runs as this user; the checker looks as root.
struct Identity
{
    uid_t programUser = 0;
    void asProgram() const
    {
        if (programUser != 0 && ::seteuid(programUser) != 0)
            qFatal("safety: cannot take the program's identity");
    }
    void asChecker() const
    {
        if (programUser != 0 && ::seteuid(0) != 0)
            qFatal("safety: cannot take the checker's identity back");
    }
};

QStringList runSeed(quint64 seed, quint64 batches, const QByteArray &base, const QByteArray &loop,
                    const Identity &identity)
{
    std::mt19937_64 random(seed);
    SafetyTree tree(random, seed);
    SafetyLayout layout;
    identity.asProgram();
    const bool built = tree.build(base, loop, &layout);
    identity.asChecker();
    if (!built)
        return {QStringLiteral("seed %1: the tree could not be made").arg(seed)};
    MainWindowFixture fixture;
    fixture.window->ui().clockTick->stop();
    SafetyRunner runner(fixture, random, layout);
    QStringList failures;
    for (quint64 batch = 1; batch <= batches; ++batch) {
        const Snapshot before = takeSnapshot(layout.roots);
        QString description;
        setRunning(QStringLiteral("seed %1 batch %2").arg(seed).arg(batch));
        ::alarm(60);
        identity.asProgram();
        const BatchScope scope = runner.runBatch(before, &description);
        identity.asChecker();
        ::alarm(0);
        const Snapshot after = takeSnapshot(layout.roots);
        const QStringList problems =
            checkBatch(before, after, scope) + runner.outcomeProblems(after);
        if (!problems.isEmpty())
            failures.append(
                QStringLiteral("seed %1 batch %2: %3\n    ").arg(seed).arg(batch).arg(description) +
                problems.mid(0, 8).join(QStringLiteral("\n    ")));
    }
    return failures;
}

// The whole list on the error stream (a test message is cut short), one line per seed to grep.
void report(quint64 seed, const QStringList &failures)
{
    if (failures.isEmpty())
        return;
    std::fprintf(stderr, "%s\nfailing seed %llu\n", qPrintable(failures.join(QLatin1Char('\n'))),
                 static_cast<unsigned long long>(seed));
    QFAIL(
        qPrintable(QStringLiteral("seed %1: the data-safety property broke, see above").arg(seed)));
}

} // namespace

// Random batches of every command through the real window, on trees made to trip it up;
// after each, no file the user did not ask to delete is lost, changed or duplicated, and
// nothing outside the touched folders moved. A failure names its seed, batch and command.
class TestSafetyRandom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void randomBatches_data();
    void randomBatches();
    void unprivilegedBatches_data() { randomBatches_data(); }
    void unprivilegedBatches();
};

void TestSafetyRandom::initTestCase()
{
    ::signal(SIGALRM, watchdog);
}

void TestSafetyRandom::randomBatches_data()
{
    QTest::addColumn<quint64>("seed");
    const quint64 first = setting("KALMERO_SAFETY_FIRST_SEED", 1);
    const quint64 count = setting("KALMERO_SAFETY_SEEDS", 6);
    for (quint64 seed = first; seed < first + count; ++seed)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void TestSafetyRandom::randomBatches()
{
    QFETCH(quint64, seed);
    TempFolder base;
    const auto unmount = qScopeGuard([&] { SafetyTree::unmountAllUnder(base.path()); });
    // A nearly full small volume for every other seed, where loop devices can be mounted.
    std::unique_ptr<LoopDisk> disk;
    if (seed % 2 == 1)
        disk = std::make_unique<LoopDisk>(2048);
    const QByteArray loop = disk && disk->isMounted() ? disk->mountPoint() : QByteArray();
    const QStringList failures =
        runSeed(seed, setting("KALMERO_SAFETY_BATCHES", 15), base.path(), loop, Identity());
    report(seed, failures);
}

// The same as an ordinary user (65534) on a tree it owns, in a child process.
void TestSafetyRandom::unprivilegedBatches()
{
    QFETCH(quint64, seed);
    if (::getuid() != 0)
        QSKIP("needs root to take another user's identity");
    TempFolder base;
    QCOMPARE(::chown(base.path().constData(), 65534, 65534), 0);
    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Identity identity;
        identity.programUser = 65534;
        const QByteArray failures =
            runSeed(seed, setting("KALMERO_SAFETY_BATCHES", 15), base.path(), {}, identity)
                .join(QLatin1Char('\n'))
                .toUtf8();
        // A report that did not get through must not read as no failure.
        const bool told =
            ::write(channel[1], failures.constData(), size_t(failures.size())) == failures.size();
        ::_exit(told ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray failures;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, qsizetype(got));
    ::close(channel[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the child did not finish");
    report(seed, failures.isEmpty() ? QStringList() : QStringList{QString::fromUtf8(failures)});
}

QTEST_MAIN(TestSafetyRandom)
#include "test_safety_random.moc"
