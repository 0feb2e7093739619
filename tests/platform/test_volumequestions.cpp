#include "platform/linux/mountedvolumes.h"
#include "platform/linux/volumequestions.h"

#include <QTest>

#include <atomic>
#include <future>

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

} // namespace

class TestVolumeQuestions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hungShareShownNotReadyWithoutLabel();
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

QTEST_GUILESS_MAIN(TestVolumeQuestions)
#include "test_volumequestions.moc"
