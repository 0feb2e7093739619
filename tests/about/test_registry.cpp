// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/registrypath.h"
#include "platform/linux/linuxregistry.h"
#include "platform/registry.h"
#include "platform/registryreader.h"
#include "platform/sysinfolauncher.h"
#include "support/support_fakeregistry.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// The key whose values hold the product and owner names; tests add a trailing backslash or change
// the root to reach the error cases.
const QString CurrentVersion =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion");

// Builds a string-typed value that holds the UTF-8 bytes of the text.
RegistryValue text(const QString &value)
{
    return {RegistryType::String, value.toUtf8()};
}

// Sets PATH for the life of the object.
class PathOverride
{
public:
    // The old PATH is saved first so the destructor can put it back even when a check fails;
    // nested overrides restore in reverse order.
    explicit PathOverride(const QByteArray &path) : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", path);
    }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// Returns an empty array while the file does not exist yet, which lets a polling comparison keep
// waiting for a started script to write it.
QByteArray fileContent(const QByteArray &path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readString_data();
    void readString();
    void readStringOfMalformedPathSaysSo();
    void getKeyValue();
    void linuxStandIn();
    void linuxStandInWithoutOsRelease();
    void startSysInfoStartsToolFoundOnPath();
    void startSysInfoWithoutToolFails();
};

void TestRegistry::readString_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("held value") << CurrentVersion << "ProductName"
                                << "Debian GNU/Linux 12";
    QTest::newRow("value name without regard to case") << CurrentVersion << "productname"
                                                       << "Debian GNU/Linux 12";
    QTest::newRow("missing value") << CurrentVersion << "CSDVersion"
                                   << "Error";
    QTest::newRow("missing key") << "HKEY_LOCAL_MACHINE\\Software\\Nothing"
                                 << "ProductName"
                                 << "Error";
    // 254 characters come back whole while 255 give "Error", so the limit falls between them.
    QTest::newRow("254 characters shown whole")
        << CurrentVersion << "Owner254" << QString(254, u'a');
    QTest::newRow("255 characters do not fit") << CurrentVersion << "Owner255"
                                               << "Error";
    // Only the leading spaces are removed; the trailing one stays.
    QTest::newRow("leading spaces go") << CurrentVersion << "Spaced"
                                       << "Anne ";
    // A DWORD value asked for as a string fails just like a missing one.
    QTest::newRow("a number is not a string") << CurrentVersion << "Number"
                                              << "Error";
    // An unknown root is not an error text: the result is an empty string and no format error.
    QTest::newRow("unknown root gives nothing") << "HKEY_NOWHERE\\Software"
                                                << "ProductName"
                                                << "";
}

void TestRegistry::readString()
{
    QFETCH(QString, path);
    QFETCH(QString, valueName);
    QFETCH(QString, expected);
    // The fake stores value names in lower case, and the reader must find them whatever case the
    // caller uses.
    FakeRegistry registry;
    registry.values.insert(QStringLiteral("productname"),
                           text(QStringLiteral("Debian GNU/Linux 12")));
    registry.values.insert(QStringLiteral("owner254"), text(QString(254, u'a')));
    registry.values.insert(QStringLiteral("owner255"), text(QString(255, u'a')));
    registry.values.insert(QStringLiteral("spaced"), text(QStringLiteral("  Anne ")));
    registry.values.insert(QStringLiteral("number"),
                           RegistryValue{RegistryType::DWord, QByteArray(4, '\1')});
    const RegistryReader::StringResult result =
        RegistryReader(registry).readString(path, valueName);
    QCOMPARE(result.value, expected);
    // None of these paths is malformed, so the format error stays empty in every row, the "Error"
    // ones included.
    QVERIFY(result.formatError.isEmpty());
}

void TestRegistry::readStringOfMalformedPathSaysSo()
{
    FakeRegistry registry;
    const RegistryReader::StringResult result =
        RegistryReader(registry).readString(CurrentVersion + u'\\', QStringLiteral("ProductName"));
    // A trailing backslash makes the path malformed: the format error carries the heading and the
    // path, and the value is left empty rather than "Error".
    QCOMPARE(result.formatError, QStringLiteral("Incorrect Format:\n\n") + CurrentVersion + u'\\');
    QCOMPARE(result.value, QString());
}

void TestRegistry::getKeyValue()
{
    FakeRegistry registry;
    registry.values.insert(QStringLiteral("dword"),
                           RegistryValue{RegistryType::DWord, QByteArray("\x00\x01\x00\x00", 4)});
    registry.values.insert(QStringLiteral("name"), text(QStringLiteral("Kalmero")));
    registry.values.insert(QStringLiteral("blob"), RegistryValue{RegistryType::Binary, "xyz"});
    registry.values.insert(QStringLiteral("huge"), text(QString(1024, u'x')));
    const RegistryReader reader(registry);
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    QString value = QStringLiteral("before");
    // The value name is matched without case, and a DWORD comes back as decimal text: 00 01 00 00
    // gives 256.
    QVERIFY(reader.getKeyValue(RegistryRoot::LocalMachine, key, QStringLiteral("DWORD"), &value));
    QCOMPARE(value, QStringLiteral("256"));
    QVERIFY(reader.getKeyValue(RegistryRoot::LocalMachine, key, QStringLiteral("Name"), &value));
    QCOMPARE(value, QStringLiteral("Kalmero"));
    // A binary value reports success but leaves the output string as it was, so it still holds the
    // previous text.
    QVERIFY(reader.getKeyValue(RegistryRoot::LocalMachine, key, QStringLiteral("Blob"), &value));
    QCOMPARE(value, QStringLiteral("Kalmero"));
    // An over-long string fails and clears the output; a missing value, checked after resetting
    // the output to "before", clears it too.
    QVERIFY(!reader.getKeyValue(RegistryRoot::LocalMachine, key, QStringLiteral("Huge"), &value));
    QCOMPARE(value, QString());
    value = QStringLiteral("before");
    QVERIFY(!reader.getKeyValue(RegistryRoot::LocalMachine, key, QStringLiteral("None"), &value));
    QCOMPARE(value, QString());
    // The same key under the current-user root is not found.
    QVERIFY(!reader.getKeyValue(RegistryRoot::CurrentUser, key, QStringLiteral("Name"), &value));
}

void TestRegistry::linuxStandIn()
{
    TempFolder folder;
    QVERIFY(folder.makeFileWithContent(
        "os-release",
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"));
    // Candidate release files are tried in order; the first one is absent, so the name comes from
    // the second.
    const LinuxRegistry registry({QString::fromUtf8(folder.filePath("absent")),
                                  QString::fromUtf8(folder.filePath("os-release"))},
                                 ::getuid());
    const RegistryReader reader(registry);
    QCOMPARE(reader.readString(CurrentVersion, QStringLiteral("ProductName")).value,
             QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    const struct passwd *entry = ::getpwuid(::getuid());
    QVERIFY(entry);
    // The expected owner is the trimmed first comma-separated field of the account's full name, or
    // the login name when that field is empty.
    const QString gecosName = QString::fromUtf8(entry->pw_gecos).section(u',', 0, 0).trimmed();
    QCOMPARE(reader.readString(CurrentVersion, QStringLiteral("RegisteredOwner")).value,
             gecosName.isEmpty() ? QString::fromUtf8(entry->pw_name) : gecosName);
    QCOMPARE(reader.readString(CurrentVersion, QStringLiteral("CSDVersion")).value,
             QStringLiteral("Error"));
    QCOMPARE(reader
                 .readString(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                             QStringLiteral("ProductName"))
                 .value,
             QStringLiteral("Error"));
}

void TestRegistry::linuxStandInWithoutOsRelease()
{
    TempFolder folder;
    // A release file with no PRETTY_NAME line counts as having no product name, just like a list
    // of absent files.
    QVERIFY(folder.makeFileWithContent("os-release", "NAME=Bare\n"));
    const LinuxRegistry none({QString::fromUtf8(folder.filePath("absent"))}, ::getuid());
    QCOMPARE(RegistryReader(none).readString(CurrentVersion, QStringLiteral("ProductName")).value,
             QStringLiteral("Error"));
    const LinuxRegistry unnamed({QString::fromUtf8(folder.filePath("os-release"))}, ::getuid());
    QCOMPARE(
        RegistryReader(unnamed).readString(CurrentVersion, QStringLiteral("ProductName")).value,
        QStringLiteral("Error"));
    // A user the password database does not know has no owner name.
    const LinuxRegistry stranger({}, uid_t(4000000000u));
    QCOMPARE(RegistryReader(stranger)
                 .readString(CurrentVersion, QStringLiteral("RegisteredOwner"))
                 .value,
             QStringLiteral("Error"));
}

void TestRegistry::startSysInfoStartsToolFoundOnPath()
{
    TempFolder tools;
    const QByteArray marker = tools.filePath("started");
    // Each script writes its own name into the marker file, so the file shows which one ran.
    QVERIFY(tools.makeFileWithContent("kinfocenter",
                                      "#!/bin/sh\necho kinfocenter > '" + marker + "'\n"));
    QVERIFY(tools.makeFileWithContent("hardinfo", "#!/bin/sh\necho hardinfo > '" + marker + "'\n"));
    // This third file is left without the execute bit.
    QVERIFY(tools.makeFileWithContent("hardinfo2", "not executable\n"));
    for (const char *name : {"kinfocenter", "hardinfo"})
        QVERIFY(QFile::setPermissions(QString::fromUtf8(tools.filePath(name)),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The tools folder comes first on PATH, followed by a folder that does not exist.
    const PathOverride path(tools.path() + ":/nonexistent");
    const LinuxRegistry registry({}, ::getuid());
    // Success only means a program was started; the script runs on its own, which is why a polling
    // comparison follows. The marker must name the second script, so the lookup prefers it to the
    // first even though both can run.
    QVERIFY(startSysInfo(RegistryReader(registry)));
    // The first program of the list that is there and can run is the one started.
    QTRY_COMPARE(fileContent(marker), QByteArray("hardinfo\n"));
}

void TestRegistry::startSysInfoWithoutToolFails()
{
    TempFolder empty;
    // With only an empty folder on PATH no tool is found; the inner override then clears PATH
    // entirely, and both calls fail.
    const PathOverride path(empty.path());
    const LinuxRegistry registry({}, ::getuid());
    QVERIFY(!startSysInfo(RegistryReader(registry)));
    const PathOverride noPath("");
    QVERIFY(!startSysInfo(RegistryReader(registry)));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
