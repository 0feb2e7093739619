// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QMenu;

// The accessible side of a top-level window that also lists its open pop-up menus among its
// children. Qt leaves pop-up windows out of the application's accessibility tree, so without it
// a screen reader would find nothing when a list's pop-up opens.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window);

    // Makes every QMainWindow answer with this interface; call before the window is shown.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    // The window's own pop-up menus (children of the window, not of its menu bar) now open.
    QList<QMenu *> openPopups() const;
};
