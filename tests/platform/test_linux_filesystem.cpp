#include <QTest>

class TestLinuxFileSystem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(TestLinuxFileSystem)
#include "test_linux_filesystem.moc"
