// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/realdesktop.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace {

// Runs xdotool and reports success only if it finishes with exit status 0 within ten seconds; a
// start failure or a timeout also ends up here as false. Each failure logs the joined arguments
// and xdotool's standard error.
bool runXdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0) {
        qWarning("xdotool %s: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 xdotool.readAllStandardError().constData());
        return false;
    }
    // The events are queued at the X server: let Qt read and deliver them.
    QTest::qWait(100);
    return true;
}

} // namespace

bool RealDesktop::activate(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool RealDesktop::pressKeys(const QStringList &keys)
{
    // The 40 ms delay spaces the key presses, and each entry of keys becomes one xdotool argument,
    // so {"shift+F10"} runs "xdotool key --delay 40 shift+F10".
    return runXdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + keys);
}

bool RealDesktop::type(const QString &text)
{
    return runXdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}
