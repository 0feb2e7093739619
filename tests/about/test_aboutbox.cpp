#include "about/aboutbox.h"
#include "about/clickablelabel.h"
#include "about/frmabout.h"
#include "app/mainmenus.h"
#include "support/form1fixture.h"
#include "support/support_fakeregistry.h"
#include "support/support_ui_urlrecorder.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAboutBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsTitleVersionAndSystem();
    void missingValuesReadError();
    void oneModelessBoxBroughtForward();
    void okAndEscapeClose();
    void linksOpenWebAndMail();
    void sysInfoWithoutToolSaysSo();

private:
    FrmAbout *openBox(const QString &product = QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                      const QString &owner = QStringLiteral("Anne Durand"));
    std::unique_ptr<Form1Fixture> m_fixture;
};

void TestAboutBox::init()
{
    m_fixture = std::make_unique<Form1Fixture>();
    m_fixture->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
}

void TestAboutBox::cleanup()
{
    m_fixture.reset();
}

FrmAbout *TestAboutBox::openBox(const QString &product, const QString &owner)
{
    auto registry = std::make_unique<FakeRegistry>();
    if (!product.isNull())
        registry->setString(QStringLiteral("ProductName"), product);
    if (!owner.isNull())
        registry->setString(QStringLiteral("RegisteredOwner"), owner);
    m_fixture->window->aboutBox().setRegistry(std::move(registry));
    m_fixture->window->menus().action(QStringLiteral("apropos"))->trigger();
    return m_fixture->window->aboutBox().dialog();
}

void TestAboutBox::showsTitleVersionAndSystem()
{
    FrmAbout *box = openBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("À propos de Kalmero"));
    QCOMPARE(box->lblTitle->text(), QStringLiteral("Kalmero"));
    QCOMPARE(box->lblVersion->text(), QStringLiteral("Version 2.1.0"));
    QCOMPARE(box->Label2->text(), QStringLiteral("Système d'exploitation :"));
    QCOMPARE(box->Label4->text(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    QCOMPARE(box->Label3->text(), QStringLiteral("Licence accordée à :"));
    QCOMPARE(box->Label5->text(), QStringLiteral("Anne Durand"));
    QVERIFY(box->Label6->text().startsWith(QStringLiteral("Site Web : https://")));
    QVERIFY(box->Label1->text().startsWith(QStringLiteral("E-Mail :  ")));
    QCOMPARE(box->cmdSysInfo->text(), QStringLiteral("&Infos système..."));
    QVERIFY(box->cmdOK->isDefault());
    QCOMPARE(box->Label4->parentWidget(), box->Frame1);
    QVERIFY(!box->picIcon->pixmap().isNull());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestAboutBox::missingValuesReadError()
{
    FrmAbout *box = openBox(QString(), QString());
    QCOMPARE(box->Label4->text(), QStringLiteral("Error"));
    QCOMPARE(box->Label5->text(), QStringLiteral("Error"));
    QVERIFY(box->isVisible());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestAboutBox::oneModelessBoxBroughtForward()
{
    FrmAbout *box = openBox();
    QVERIFY(!box->isModal());
    m_fixture->window->menus().action(QStringLiteral("apropos"))->trigger();
    QCOMPARE(m_fixture->window->aboutBox().dialog(), box);
    // The main window stays usable while the box is open.
    QVERIFY(m_fixture->window->isEnabled());
}

void TestAboutBox::okAndEscapeClose()
{
    FrmAbout *box = openBox();
    QTest::mouseClick(box->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(!m_fixture->window->aboutBox().dialog());
    box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!m_fixture->window->aboutBox().dialog());
}

void TestAboutBox::linksOpenWebAndMail()
{
    UrlRecorder recorder;
    FrmAbout *box = openBox();
    QTest::mouseClick(box->Label6, Qt::LeftButton);
    QTest::mouseClick(box->Label1, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls.at(0).scheme(), QStringLiteral("https"));
    QVERIFY(box->Label6->text().endsWith(recorder.urls.at(0).toString()));
    QCOMPARE(recorder.urls.at(1).scheme(), QStringLiteral("mailto"));
    QVERIFY(box->Label1->text().endsWith(recorder.urls.at(1).path()));
}

void TestAboutBox::sysInfoWithoutToolSaysSo()
{
    // The registry given to the box names no system-information tool.
    FrmAbout *box = openBox();
    QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text,
             QStringLiteral("Les informations système ne sont pas disponibles actuellement"));
    QCOMPARE(message.title, QString());
    QCOMPARE(message.icon, MessageIcon::None);
    QCOMPARE(message.buttons, MessageButtons::Ok);
}

QTEST_MAIN(TestAboutBox)
#include "test_aboutbox.moc"
