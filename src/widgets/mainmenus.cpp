// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mainmenus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

MainMenus::MainMenus(QMenuBar *menuBar, QWidget *popupParent) : QObject(menuBar)
{
    buildMenuBar(menuBar);
    buildPopups(popupParent);
    addWindowEntries(popupParent);
    setShortcuts(popupParent);
}

void MainMenus::buildMenuBar(QMenuBar *menuBar)
{
    // An entry with an empty caption is a separating line.
    QMenu *fichier =
        addMenu(menuBar->addMenu(QString()), QStringLiteral("fichier"), QStringLiteral("&Fichier"));
    addEntries(fichier, {{"ouvrir2", "&Ouvrir"},
                         {"visecran", "&Visualisation plein écran"},
                         {"sep6", ""},
                         {"copie2", "&Copier"},
                         {"supprimer", "&Supprimer"},
                         {"deplacer", "&Déplacer"},
                         {"sep5", ""},
                         {"caché", "Cac&hés / Système"},
                         {"sep11", ""},
                         {"quit", "&Quitter"}});
    m_actions.value(QStringLiteral("caché"))->setCheckable(true);
    QMenu *repertoire = addMenu(menuBar->addMenu(QString()), QStringLiteral("repertoire"),
                                QStringLiteral("&Répertoire"));
    addEntries(repertoire, {{"cr", "&Copie"}, {"sr", "&Supprimer"}, {"dr", "&Déplacer"}});
    QMenu *action =
        addMenu(menuBar->addMenu(QString()), QStringLiteral("action"), QStringLiteral("&Actions"));
    addEntries(action, {{"cnom", "Change le &nom"},
                        {"cext", "Change l'&extension"},
                        {"cextnom", "Change le nom e&t l'extension"},
                        {"cheudat", "Change &heure et date"},
                        {"attrib", "Change &attributs"},
                        {"sep12", ""},
                        {"prévisuch", "&Pré-visualisation changement"},
                        {"aperçulot", "Aperçu de tous les &changements…"},
                        {"renavance", "Renommage a&vancé…"},
                        // Undo: the history's feature writes what each entry would take back.
                        {"sep13", ""},
                        {"annuler", "Rien à ann&uler"},
                        {"retablir", "Rien à &rétablir"}});
    QMenu *aide =
        addMenu(menuBar->addMenu(QString()), QStringLiteral("aide2"), QStringLiteral("A&ide"));
    addEntries(aide, {{"aide", "&Aide"}, {"sep2", ""}, {"apropos", "A &propos"}});
}

// Two menus never shown in the bar: over the file list and over the folder list.
void MainMenus::buildPopups(QWidget *popupParent)
{
    QMenu *flottant =
        addMenu(new QMenu(popupParent), QStringLiteral("mnuflottant"), QStringLiteral("Flottant"));
    addEntries(flottant, {{"ouvrir", "&Ouvrir"},
                          {"sep", ""},
                          {"copie", "&Copier"},
                          {"supprime", "&Supprimer"},
                          {"déplacer", "&Déplacer"},
                          {"sep1", ""},
                          {"propriétés", "&Propriétés"}});
    QMenu *flottant2 =
        addMenu(new QMenu(popupParent), QStringLiteral("mnuflot2"), QStringLiteral("Flottant2"));
    addEntries(flottant2, {{"copierrepert", "&Copier"},
                           {"suprep", "&Supprimer"},
                           {"deplacerep", "&Déplacer"},
                           {"sep4", ""},
                           {"Proprepert", "&Propriétés"}});
}

QMenu *MainMenus::addMenu(QMenu *menu, const QString &name, const QString &title)
{
    menu->setObjectName(name);
    menu->setTitle(title);
    m_menus.insert(name, menu);
    return menu;
}

void MainMenus::addEntries(QMenu *menu, const QList<QPair<const char *, const char *>> &entries)
{
    for (const auto &[name, caption] : entries) {
        const QString entryName = QString::fromUtf8(name);
        QAction *entry =
            *caption ? menu->addAction(QString::fromUtf8(caption)) : menu->addSeparator();
        entry->setObjectName(entryName);
        if (entry->isSeparator())
            continue;
        m_actions.insert(entryName, entry);
        m_entryNames.append(entryName);
    }
}

// Commands with a shortcut and no menu entry: they act wherever the focus is in the window.
void MainMenus::addWindowEntries(QWidget *window)
{
    for (const auto &[name, caption] :
         {std::pair{"toutsel", "Tout sélectionner"}, std::pair{"relire", "Relire le répertoire"}}) {
        auto *entry = new QAction(QString::fromUtf8(caption), window);
        entry->setObjectName(QString::fromUtf8(name));
        window->addAction(entry);
        m_actions.insert(entry->objectName(), entry);
        m_entryNames.append(entry->objectName());
    }
}

void MainMenus::setShortcuts(QWidget *window)
{
    const auto key = [this](const char *name) { return m_actions.value(QString::fromUtf8(name)); };
    key("aide")->setShortcut(QKeySequence(Qt::Key_F1));
    key("quit")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    key("toutsel")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    key("relire")->setShortcut(QKeySequence(Qt::Key_F5));
    key("aperçulot")->setShortcut(QKeySequence(Qt::Key_F7));
    key("renavance")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    key("supprimer")->setShortcut(QKeySequence(Qt::Key_Delete));
    key("annuler")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    key("retablir")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // The pop-up shows the same key for the same command; the menu bar's entry answers it, since
    // a key held by two actions of one window would run neither.
    key("supprime")->setShortcut(QKeySequence(Qt::Key_Delete));
    key("supprime")->setShortcutContext(Qt::WidgetShortcut);
    // Properties have no entry in the menu bar: the pop-up's entry answers in the whole window.
    // The menu shows the first key, "Alt+Entrée"; the main Enter key works as well.
    QAction *properties = key("propriétés");
    properties->setShortcuts(
        {QKeySequence(Qt::ALT | Qt::Key_Enter), QKeySequence(Qt::ALT | Qt::Key_Return)});
    window->addAction(properties);
    // Some desktops hide the keys in pop-up menus; these are where the user learns them.
    for (QAction *entry : {key("supprime"), properties})
        entry->setShortcutVisibleInContextMenu(true);
}
