// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/linuxregistry.h"

#include "core/about/registrypath.h"
#include "core/about/systemidentity.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// Both keys are matched through sameName, ignoring case, as registry key names are on Windows.
const QString CurrentVersionKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
const QString MsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// No text gives no value; otherwise the value is typed String and holds the text's UTF-8 bytes.
std::optional<RegistryValue> stringValue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return RegistryValue{RegistryType::String, text->toUtf8()};
}

} // namespace

LinuxRegistry::LinuxRegistry(QStringList osReleaseFiles, uid_t user)
    : m_osReleaseFiles(std::move(osReleaseFiles)), m_user(user)
{
}

bool LinuxRegistry::hasKey(quint32 root, const QString &subKey) const
{
    // Any root other than LocalMachine has no keys at all.
    if (root != RegistryRoot::LocalMachine)
        return false;
    // The MSINFO key exists only while a system-information program is found on PATH, so the
    // answer follows the PATH search made on each call.
    return sameName(subKey, CurrentVersionKey) || (sameName(subKey, MsInfoKey) && sysInfoPath());
}

std::optional<RegistryValue> LinuxRegistry::value(quint32 root, const QString &subKey,
                                                  const QString &name) const
{
    // Checking the key first means an unknown root or key answers nothing, whatever the name.
    if (!hasKey(root, subKey))
        return std::nullopt;
    if (sameName(subKey, MsInfoKey))
        return sameName(name, QStringLiteral("PATH")) ? stringValue(sysInfoPath()) : std::nullopt;
    if (sameName(name, QStringLiteral("ProductName")))
        return stringValue(productName());
    if (sameName(name, QStringLiteral("RegisteredOwner")))
        return stringValue(registeredOwner());
    return std::nullopt;
}

std::optional<QString> LinuxRegistry::productName() const
{
    // The first file that exists is the one that counts, as os-release(5) says.
    for (const QString &path : m_osReleaseFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name =
            SystemIdentity::osReleaseValue(file.read(64 * 1024), QStringLiteral("PRETTY_NAME"));
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
    return std::nullopt;
}

std::optional<QString> LinuxRegistry::registeredOwner() const
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it sets no limit, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd entry;
    struct passwd *found = nullptr;
    // A nonzero return is a lookup error; a null `found` means the uid has no entry. Either gives
    // no owner.
    if (::getpwuid_r(m_user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return SystemIdentity::ownerName(QString::fromUtf8(found->pw_gecos),
                                     QString::fromUtf8(found->pw_name));
}

std::optional<QString> LinuxRegistry::sysInfoPath() const
{
    const QStringList searchPath =
        QString::fromLocal8Bit(qgetenv("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // An empty or unset PATH gives no path, instead of letting findExecutable fall back to the
    // system's default search path.
    if (searchPath.isEmpty())
        return std::nullopt;
    // Programs are tried in the order sysInfoPrograms lists them, and the first found wins.
    for (const QString &program : SystemIdentity::sysInfoPrograms()) {
        const QString found = QStandardPaths::findExecutable(program, searchPath);
        if (!found.isEmpty())
            return found;
    }
    return std::nullopt;
}
