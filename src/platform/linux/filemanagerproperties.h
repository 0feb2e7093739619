// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// Asks the desktop's file manager, over the session bus, to show its properties window for
// some items (org.freedesktop.FileManager1.ShowItemProperties). The answer comes later, so the
// window never waits on a slow or missing file manager.
namespace FileManagerProperties {

// `done` runs once with true when the file manager took the request, false when no file
// manager answered (no session bus, no such service, an error or no reply in time). Without
// a session bus it runs before this returns. `context` ending first drops the answer.
void request(const QStringList &uris, const QString &startupId, QObject *context,
             std::function<void(bool)> done);

} // namespace FileManagerProperties
