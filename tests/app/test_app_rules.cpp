/*
 * An empty Qt test class, run without an application object, holding one placeholder slot.
 */
#include <QTest>

class TestAppRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(TestAppRules)
#include "test_app_rules.moc"
