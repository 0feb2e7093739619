// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/windowaccessible.h"

#include <QMainWindow>
#include <QMenu>

namespace {

// Answers only for QMainWindow objects; nullptr for anything else leaves that object to Qt's usual
// lookup.
QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    auto *window = qobject_cast<QMainWindow *>(object);
    return window ? new WindowAccessible(window) : nullptr;
}

} // namespace

WindowAccessible::WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window)
{
}

void WindowAccessible::install()
{
    // The static's initialiser runs once, so the factory is installed a single time however many
    // windows call install().
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QMenu *> WindowAccessible::openPopups() const
{
    QList<QMenu *> open;
    // Only direct children are searched, so menus owned by the menu bar stay out, and a hidden
    // menu is left out too.
    for (QMenu *menu : widget()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        if (menu->isVisible())
            open.append(menu);
    return open;
}

int WindowAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + int(openPopups().size());
}

QAccessibleInterface *WindowAccessible::child(int index) const
{
    // Indexes past the widget's own children address the open pop-ups in openPopups() order;
    // beyond them the result is nullptr.
    const int own = QAccessibleWidget::childCount();
    if (index < own)
        return QAccessibleWidget::child(index);
    const QList<QMenu *> popups = openPopups();
    return index - own < popups.size()
               ? QAccessible::queryAccessibleInterface(popups.at(index - own))
               : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child) {
        // A pop-up gets the same index that child() gives it, after the own children; any other
        // child falls through to the base class.
        const int popup = int(openPopups().indexOf(qobject_cast<QMenu *>(child->object())));
        if (popup >= 0)
            return QAccessibleWidget::childCount() + popup;
    }
    return QAccessibleWidget::indexOfChild(child);
}
