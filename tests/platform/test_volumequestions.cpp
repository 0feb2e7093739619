// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/mountedvolumes.h"
#include "platform/linux/volumequestions.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A mount table with a root, a USB stick, a network share and a bind of a single file.
const QByteArray MountTable = "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                              "40 21 8:17 / /media/cle rw - vfat /dev/sdb1 rw\n"
                              "41 21 0:50 / /mnt/partage rw - nfs4 serveur:/partage rw\n"
                              "42 21 8:1 /etc/hosts /srv/hosts rw - ext4 /dev/sda1 rw\n";

const QByteArray Hung = "/mnt/partage";

// Answers at once, except for the share, which answers only when the test lets it.
struct StandIn
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> sharesAsked = 0;

    VolumeQuestion question()
    {
        return [this](const MountToAsk &mount) {
            if (mount.mountPoint == Hung) {
                ++sharesAsked;
                released.wait();
                return VolumeAnswer{true, true, QStringLiteral("PARTAGE")};
            }
            const bool stick = mount.mountPoint == "/media/cle";
            return VolumeAnswer{mount.mountPoint != "/srv/hosts", true,
                                stick ? QStringLiteral("CLE") : QString()};
        };
    }
};

constexpr int Skipped = 77;

// In a mount namespace of its own, so that no other program sees it: a FUSE file system whose
// daemon never answers, as a hung network mount does not. Every question to it waits until
// its descriptor closes. Returns 0 when the real volume list came back with it not ready.
int listBesideHungMount(const QByteArray &at)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
        return Skipped;
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    const QByteArray options =
        "fd=" + QByteArray::number(fuse) + ",rootmode=40000,user_id=0,group_id=0";
    if (fuse < 0 || ::mount("kalmero-hung", at.constData(), "fuse.kalmero-hung",
                            MS_NOSUID | MS_NODEV, options.constData()) != 0)
        return Skipped;
    const QList<Volume> volumes = MountedVolumes::list();
    int result = volumes.isEmpty() || !volumes.first().ready ? 2 : 3;
    for (const Volume &volume : volumes) {
        if (volume.mountPoint == at && result == 3)
            result = !volume.ready && volume.label.isEmpty() ? 0 : 4;
    }
    ::close(fuse); // the connection ends: the question still waiting returns
    return result;
}

} // namespace

class TestVolumeQuestions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hungShareShownNotReadyWithoutLabel();
    void realHungMount();
};

// The share's question never returns while the list is read: the list comes back all the same
// (a list that waited for it would never return here), the share without its label and not
// ready, and the share is not asked again while its first question hangs.
void TestVolumeQuestions::hungShareShownNotReadyWithoutLabel()
{
    StandIn standIn;
    // Long enough for the stand-ins that answer at once, even on a loaded machine.
    const VolumeQuestions questions(std::chrono::seconds(2));
    const QList<Volume> expected{{"/", QString(), true},
                                 {"/media/cle", QStringLiteral("CLE"), true},
                                 {Hung, QString(), false}};
    for (int reading = 0; reading < 2; ++reading) {
        const QList<Volume> volumes =
            MountedVolumes::list(MountTable, questions, standIn.question());
        QCOMPARE(volumes.size(), expected.size());
        for (qsizetype i = 0; i < volumes.size(); ++i) {
            QCOMPARE(volumes[i].mountPoint, expected[i].mountPoint);
            QCOMPARE(volumes[i].label, expected[i].label);
            QCOMPARE(volumes[i].ready, expected[i].ready);
        }
    }
    QCOMPARE(standIn.sharesAsked.load(), 1);
    // Once it answers, the share is a drive like the others.
    standIn.release.set_value();
    QTRY_VERIFY(MountedVolumes::list(MountTable, questions, standIn.question()).last().ready);
    const Volume share = MountedVolumes::list(MountTable, questions, standIn.question()).last();
    QCOMPARE(share.label, QStringLiteral("PARTAGE"));
}

// The real list beside a real mount that hangs. The list is read in a child process: were it to
// wait for the mount, the child is ended after a minute rather than the test hanging for good.
void TestVolumeQuestions::realHungMount()
{
    if (::geteuid() != 0)
        QSKIP("needs root to mount a FUSE file system");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray at = QFile::encodeName(folder.path());
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(listBesideHungMount(at));
    QVERIFY(child > 0);
    int status = 0;
    for (int tenth = 0; tenth < 600 && ::waitpid(child, &status, WNOHANG) == 0; ++tenth)
        QTest::qSleep(100);
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFAIL("the volume list waited for the hung mount");
    }
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == Skipped)
        QSKIP("no FUSE mount can be made here (no /dev/fuse or no right to mount)");
    // 2: the root not ready; 3: the hung mount not listed; 4: listed ready or with a label.
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestVolumeQuestions)
#include "test_volumequestions.moc"
