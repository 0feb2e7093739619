// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/about/aboutbox.h"
#include "features/about/aboutdialog.h"
#include "support/mainwindowfixture.h"
#include "support/support_fakeregistry.h"
#include "support/support_ui_urlrecorder.h"
#include "widgets/clickablelabel.h"
#include "widgets/mainmenus.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Drives the About box through the main window: each test opens it from the "apropos" menu action
// with a fake registry, then checks its texts, its single modeless instance, how it closes, its
// links and the system-information button.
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
    AboutDialog *openBox(const QString &product = QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                         const QString &owner = QStringLiteral("Anne Durand"));
    std::unique_ptr<MainWindowFixture> m_fixture;
};

// A new fixture for each test keeps the boxes independent, and waiting for exposure puts the
// window on screen before any box opens over it.
void TestAboutBox::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
}

void TestAboutBox::cleanup()
{
    m_fixture.reset();
}

// A null product or owner leaves that value out of the fake registry, so the box must cope with a
// missing value.
AboutDialog *TestAboutBox::openBox(const QString &product, const QString &owner)
{
    auto registry = std::make_unique<FakeRegistry>();
    if (!product.isNull())
        registry->setString(QStringLiteral("ProductName"), product);
    if (!owner.isNull())
        registry->setString(QStringLiteral("RegisteredOwner"), owner);
    // The registry is handed over before the action fires, since the box reads its values when it
    // opens.
    m_fixture->window->aboutBox().setRegistry(std::move(registry));
    m_fixture->window->menus().action(QStringLiteral("apropos"))->trigger();
    return m_fixture->window->aboutBox().dialog();
}

void TestAboutBox::showsTitleVersionAndSystem()
{
    AboutDialog *box = openBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("À propos de Kalmero"));
    QCOMPARE(box->titleLabel->text(), QStringLiteral("Kalmero"));
    QCOMPARE(box->versionLabel->text(), QStringLiteral("Version 2.1.0"));
    QCOMPARE(box->systemCaption->text(), QStringLiteral("Système d'exploitation :"));
    QCOMPARE(box->systemName->text(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    QCOMPARE(box->ownerCaption->text(), QStringLiteral("Licence accordée à :"));
    QCOMPARE(box->ownerName->text(), QStringLiteral("Anne Durand"));
    QVERIFY(box->webLink->text().startsWith(QStringLiteral("Site Web : https://")));
    QVERIFY(box->emailLink->text().startsWith(QStringLiteral("E-Mail :  ")));
    QCOMPARE(box->systemInfoButton->text(), QStringLiteral("&Infos système..."));
    QVERIFY(box->okButton->isDefault());
    QCOMPARE(box->systemName->parentWidget(), box->systemPanel);
    QVERIFY(!box->iconLabel->pixmap().isNull());
    // A normal opening raises no message box.
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestAboutBox::missingValuesReadError()
{
    AboutDialog *box = openBox(QString(), QString());
    // Missing registry values show as "Error" in the box itself rather than as a message.
    QCOMPARE(box->systemName->text(), QStringLiteral("Error"));
    QCOMPARE(box->ownerName->text(), QStringLiteral("Error"));
    QVERIFY(box->isVisible());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestAboutBox::oneModelessBoxBroughtForward()
{
    AboutDialog *box = openBox();
    QVERIFY(!box->isModal());
    // Triggering the action again while the box is open keeps the same dialog instead of building
    // a second one.
    m_fixture->window->menus().action(QStringLiteral("apropos"))->trigger();
    QCOMPARE(m_fixture->window->aboutBox().dialog(), box);
    // The main window stays usable while the box is open.
    QVERIFY(m_fixture->window->isEnabled());
}

void TestAboutBox::okAndEscapeClose()
{
    AboutDialog *box = openBox();
    QTest::mouseClick(box->okButton, Qt::LeftButton);
    // QTRY_VERIFY polls, so the box may go away some time after the click; the second opening then
    // checks that Escape closes it the same way.
    QTRY_VERIFY(!m_fixture->window->aboutBox().dialog());
    box = openBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!m_fixture->window->aboutBox().dialog());
}

void TestAboutBox::linksOpenWebAndMail()
{
    // The recorder catches the URLs the links ask to open, so nothing is launched.
    UrlRecorder recorder;
    AboutDialog *box = openBox();
    QTest::mouseClick(box->webLink, Qt::LeftButton);
    QTest::mouseClick(box->emailLink, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls.at(0).scheme(), QStringLiteral("https"));
    QVERIFY(box->webLink->text().endsWith(recorder.urls.at(0).toString()));
    QCOMPARE(recorder.urls.at(1).scheme(), QStringLiteral("mailto"));
    // For the mail link, only the address part of the mailto URL appears at the end of the label
    // text.
    QVERIFY(box->emailLink->text().endsWith(recorder.urls.at(1).path()));
}

void TestAboutBox::sysInfoWithoutToolSaysSo()
{
    // The registry given to the box names no system-information tool.
    AboutDialog *box = openBox();
    QTest::mouseClick(box->systemInfoButton, Qt::LeftButton);
    // With no tool available, the button shows exactly one plain message: no title, no icon and
    // only an OK button.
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
