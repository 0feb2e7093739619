// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/registrypath.h"
#include "core/about/registrytexts.h"
#include "core/about/systemidentity.h"

#include <QTest>

// Table-driven checks of the plain rules behind the About box: splitting a registry path into root
// and subkey, turning raw value bytes into text, and reading the system and owner names on Linux.
// No application object is needed, so QTEST_APPLESS_MAIN runs it.
class TestAboutRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseRegistryPath_data();
    void parseRegistryPath();
    void dwordText_data();
    void dwordText();
    void stringQueryText();
    void osReleaseValue_data();
    void osReleaseValue();
    void ownerName();
};

void TestAboutRules::parseRegistryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QString>("rootName");
    QTest::addColumn<QString>("subKey");
    // The expected root is fetched as quint32, so each RegistryRoot value in the rows is compared
    // by its number.
    QTest::addColumn<quint32>("root");
    QTest::newRow("machine key")
        << "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion" << true
        << "HKEY_LOCAL_MACHINE"
        << "Software\\Microsoft\\Windows\\CurrentVersion" << RegistryRoot::LocalMachine;
    QTest::newRow("root alone") << "HKEY_CURRENT_USER" << true << "HKEY_CURRENT_USER"
                                << "" << RegistryRoot::CurrentUser;
    QTest::newRow("every root: classes") << "HKEY_CLASSES_ROOT\\x" << true << "HKEY_CLASSES_ROOT"
                                         << "x" << RegistryRoot::ClassesRoot;
    QTest::newRow("every root: users") << "HKEY_USERS\\x" << true << "HKEY_USERS"
                                       << "x" << RegistryRoot::Users;
    QTest::newRow("every root: performance")
        << "HKEY_PERFORMANCE_DATA\\x" << true << "HKEY_PERFORMANCE_DATA"
        << "x" << RegistryRoot::PerformanceData;
    QTest::newRow("every root: config") << "HKEY_CURRENT_CONFIG\\x" << true << "HKEY_CURRENT_CONFIG"
                                        << "x" << RegistryRoot::CurrentConfig;
    QTest::newRow("every root: dyn") << "HKEY_DYN_DATA\\x" << true << "HKEY_DYN_DATA"
                                     << "x" << RegistryRoot::DynData;
    // Root names are matched with case: this path is still well formed and keeps its root name and
    // subkey, but it maps to no known root, just like the unknown name in the next row.
    QTest::newRow("root compared with case")
        << "HKEY_local_machine\\Software" << true << "HKEY_local_machine"
        << "Software" << RegistryRoot::None;
    QTest::newRow("unknown root") << "HKEY_NOWHERE\\a\\b" << true << "HKEY_NOWHERE"
                                  << "a\\b" << RegistryRoot::None;
    // Only the first backslash splits the path; everything after it, further backslashes included,
    // is the subkey.
    QTest::newRow("split at the first backslash only")
        << "HKEY_USERS\\a\\b\\c" << true << "HKEY_USERS"
        << "a\\b\\c" << RegistryRoot::Users;
    // A trailing backslash, a missing or lower-case HKEY_ prefix and an empty string all make the
    // path malformed, with empty fields and the None root.
    QTest::newRow("ends with a backslash") << "HKEY_LOCAL_MACHINE\\Software\\" << false << ""
                                           << "" << RegistryRoot::None;
    QTest::newRow("does not begin with HKEY_") << "Software\\Microsoft" << false << ""
                                               << "" << RegistryRoot::None;
    QTest::newRow("lower-case prefix") << "hkey_users\\x" << false << ""
                                       << "" << RegistryRoot::None;
    QTest::newRow("empty") << "" << false << ""
                           << "" << RegistryRoot::None;
}

void TestAboutRules::parseRegistryPath()
{
    QFETCH(QString, path);
    QFETCH(bool, wellFormed);
    QFETCH(QString, rootName);
    QFETCH(QString, subKey);
    QFETCH(quint32, root);
    const RegistryPath parsed = ::parseRegistryPath(path);
    QCOMPARE(parsed.wellFormed, wellFormed);
    QCOMPARE(parsed.rootName, rootName);
    QCOMPARE(parsed.subKey, subKey);
    QCOMPARE(parsed.root, root);
    // Only malformed paths are checked against the error text, which is the fixed heading, a blank
    // line and then the path as given.
    if (!wellFormed)
        QCOMPARE(incorrectFormatText(path), QStringLiteral("Incorrect Format:\n\n") + path);
}

void TestAboutRules::dwordText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Bytes are read least significant first: 00 01 00 00 gives 0x00000100, which is 256, so a
    // zero byte inside must not end the value.
    QTest::newRow("zero byte inside: 0x0100 is 256") << QByteArray("\x00\x01\x00\x00", 4) << "256";
    QTest::newRow("one") << QByteArray("\x01\x00\x00\x00", 4) << "1";
    QTest::newRow("zero") << QByteArray(4, '\0') << "0";
    QTest::newRow("0x12345678") << QByteArray("\x78\x56\x34\x12", 4) << "305419896";
    // The value is unsigned: four 0xff bytes give 4294967295, not -1.
    QTest::newRow("all ones, unsigned") << QByteArray(4, '\xff') << "4294967295";
    // Fewer than four bytes still convert: 10 27 gives 0x2710, which is 10000.
    QTest::newRow("two bytes") << QByteArray("\x10\x27", 2) << "10000";
}

void TestAboutRules::dwordText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(RegistryTexts::dwordText(bytes), text);
}

void TestAboutRules::stringQueryText()
{
    QCOMPARE(RegistryTexts::stringQueryText(QStringLiteral("Debian")), QStringLiteral("Debian"));
    // Leading spaces are dropped but trailing ones are kept, and a null string stays null.
    QCOMPARE(RegistryTexts::stringQueryText(QStringLiteral("  Anne ")), QStringLiteral("Anne "));
    QCOMPARE(RegistryTexts::stringQueryText(QString()), QString());
}

void TestAboutRules::osReleaseValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    QTest::newRow("double quotes")
        << QByteArray("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
        << "Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("single quotes")
        << QByteArray("PRETTY_NAME='Fedora Linux 40'") << "Fedora Linux 40";
    QTest::newRow("bare") << QByteArray("ID=arch\nPRETTY_NAME=Arch\n") << "Arch";
    // Inside quotes, a backslash before a quote, a backslash or a dollar sign is removed and the
    // next character is kept as it is.
    QTest::newRow("escapes") << QByteArray("PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$x\"")
                             << "Say \"hi\" \\ $x";
    QTest::newRow("UTF-8") << QByteArray("PRETTY_NAME=\"Système à l'été\"") << "Système à l'été";
    // Keys must match whole: PRETTY_NAME_X is skipped and the later exact PRETTY_NAME line wins.
    QTest::newRow("a longer key is another key")
        << QByteArray("PRETTY_NAME_X=\"no\"\nPRETTY_NAME=\"yes\"") << "yes";
    // A line starting with # is ignored, and a key that never appears gives an empty string.
    QTest::newRow("comment and absent") << QByteArray("# PRETTY_NAME=\"no\"\nNAME=x\n") << "";
}

void TestAboutRules::osReleaseValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QCOMPARE(SystemIdentity::osReleaseValue(content, QStringLiteral("PRETTY_NAME")), value);
}

void TestAboutRules::ownerName()
{
    // The owner is the first comma-separated field of the full-name text; when that field is
    // empty, or the whole text is null, the login name passed second is used.
    QCOMPARE(SystemIdentity::ownerName(QStringLiteral("Anne Durand,Bureau 12,,"),
                                       QStringLiteral("anne")),
             QStringLiteral("Anne Durand"));
    QCOMPARE(SystemIdentity::ownerName(QString(), QStringLiteral("anne")), QStringLiteral("anne"));
    QCOMPARE(SystemIdentity::ownerName(QStringLiteral(",,,"), QStringLiteral("root")),
             QStringLiteral("root"));
}

QTEST_APPLESS_MAIN(TestAboutRules)
#include "test_about_rules.moc"
