// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// Input through the X server the test runs on (tests/desktop/xsession.sh starts a private one),
// so Qt receives the events a keyboard would send, completion and shortcuts included.
namespace RealDesktop {

// Shows a window and waits until the X server gives it the keyboard.
bool activate(QWidget *window);
// Presses keys one after the other, by xdotool's names ("Tab", "shift+F10", "ctrl+a").
bool pressKeys(const QStringList &keys);
// Types a text, one key press per character.
bool type(const QString &text);

} // namespace RealDesktop
