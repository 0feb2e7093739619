// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sysinfolauncher.h"

#include "core/about/registrypath.h"
#include "platform/registryreader.h"

#include <QFileInfo>
#include <QProcess>

namespace {

bool startProgram(const QString &path)
{
    // The caller's path starts empty, and a value of another type leaves it empty. That case
    // counts as not started.
    return !path.isEmpty() && QProcess::startDetached(path, {});
}

} // namespace

// The MSINFO PATH value is tried first. Only when it cannot be read is the folder from Shared
// Tools Location used, and then MSINFO32.EXE must exist there. If PATH reads but fails to start,
// the folder is not tried.
bool startSysInfo(const RegistryReader &reader)
{
    QString path;
    if (reader.getKeyValue(RegistryRoot::LocalMachine,
                           QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                           QStringLiteral("PATH"), &path))
        return startProgram(path);
    QString folder;
    if (reader.getKeyValue(RegistryRoot::LocalMachine,
                           QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), &folder)) {
        const QString file = folder + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo(file).isFile())
            return startProgram(file);
    }
    return false;
}
