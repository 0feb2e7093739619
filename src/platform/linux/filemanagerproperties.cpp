// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/filemanagerproperties.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// A file manager that is started on demand needs a moment; one that hangs must not keep the
// user's request waiting for ever.
constexpr int ReplyTimeoutMs = 10000;

} // namespace

namespace FileManagerProperties {

void request(const QStringList &uris, const QString &startupId, QObject *context,
             std::function<void(bool)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(false);
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    message << uris << startupId;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, ReplyTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher *finished) {
                         finished->deleteLater();
                         done(!finished->isError());
                     });
}

} // namespace FileManagerProperties
