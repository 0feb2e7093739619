// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The menu bar of MainWindow, its two pop-up menus and the commands that have only a shortcut;
// every entry is a QAction whose object name is the entry's name.
class MainMenus : public QObject
{
    Q_OBJECT
public:
    MainMenus(QMenuBar *menuBar, QWidget *popupParent);

    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }
    // Every entry, separators excluded, shortcut-only commands included.
    QStringList entryNames() const { return m_entryNames; }

private:
    void buildMenuBar(QMenuBar *menuBar);
    void buildPopups(QWidget *popupParent);
    void addWindowEntries(QWidget *window);
    void setShortcuts(QWidget *window);
    QMenu *addMenu(QMenu *menu, const QString &name, const QString &title);
    void addEntries(QMenu *menu, const QList<QPair<const char *, const char *>> &entries);

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QStringList m_entryNames;
};
