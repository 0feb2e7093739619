// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commandtable.h"

namespace {

using Table = QHash<QString, QString>;

// Each pair becomes one hash entry, read as UTF-8 so that keys with accents match the QString a
// caller passes. A repeated key would keep its last procedure.
Table makeTable(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    Table table;
    for (const auto &[command, procedure] : rows)
        table.insert(QString::fromUtf8(command), QString::fromUtf8(procedure));
    return table;
}

const Table &menuEntries()
{
    // Built once, on first use. Several entries name the same procedure, so one command can sit
    // both in the menu bar and in a pop-up.
    static const Table table = makeTable({
        {"ouvrir2", "openSelected"},
        {"visecran", "showFullScreen"},
        {"copie2", "copySelected"},
        {"supprimer", "deleteSelected"},
        {"deplacer", "moveSelected"},
        {"caché", "toggleHiddenFiles"},
        {"quit", "quit"},
        {"cr", "copyShownFolder"},
        {"sr", "deleteShownFolder"},
        {"dr", "moveShownFolder"},
        {"cnom", "renameSelected"},
        {"cext", "changeExtensions"},
        {"cextnom", "changeNamesAndExtensions"},
        {"cheudat", "setSelectedTimes"},
        {"attrib", "setSelectedAttributes"},
        {"prévisuch", "previewChange"},
        {"aperçulot", "previewBatch"},
        {"renavance", "advancedRename"},
        {"annuler", "undoLast"},
        {"retablir", "redoLast"},
        {"aide", "openHelp"},
        {"apropos", "showAbout"},
        {"ouvrir", "openSelected"},
        {"copie", "copySelected"},
        {"supprime", "deleteSelected"},
        {"déplacer", "moveSelected"},
        {"propriétés", "showProperties"},
        {"copierrepert", "copyShownFolder"},
        {"suprep", "deleteShownFolder"},
        {"deplacerep", "moveShownFolder"},
        {"Proprepert", "showFolderProperties"},
        {"toutsel", "selectall"},
        {"relire", "rereadFolder"},
    });
    return table;
}

const Table &toolbarKeys()
{
    // Keys for the toolbar's button clicks. A key missing here maps to an empty procedure name,
    // which runToolbarKey ignores.
    static const Table table = makeTable({
        {"fichier", "openSelected"},
        {"supprime", "deleteSelected"},
        {"copie", "copySelected"},
        {"deplace", "moveSelected"},
        {"voir", "showFullScreen"},
        {"cache", "toggleHiddenFiles"},
        {"vue", "previewChange"},
        {"lot", "previewBatch"},
        {"copierep", "copyShownFolder"},
        {"suprep", "deleteShownFolder"},
        {"deplrep", "moveShownFolder"},
        {"nom", "renameSelected"},
        {"ext", "changeExtensions"},
        {"heur", "setSelectedTimes"},
        {"attr", "setSelectedAttributes"},
        {"tout", "changeNamesAndExtensions"},
        {"aide", "openHelp"},
        {"sortie", "quit"},
    });
    return table;
}

const Table &buttons()
{
    // Keyed by the push buttons' object names, so changing a button's object name cuts it off from
    // its command.
    static const Table table = makeTable({
        {"renameButton", "renameSelected"},
        {"extensionButton", "changeExtensions"},
        {"attributesButton", "setSelectedAttributes"},
        {"timesButton", "setSelectedTimes"},
        {"clockButton", "setClockNow"},
        {"selectAllButton", "selectall"},
        {"deselectButton", "deselect"},
    });
    return table;
}

} // namespace

void CommandTable::setProcedure(const QString &procedure, std::function<void()> run)
{
    // A second call with the same name replaces the earlier procedure.
    m_procedures.insert(procedure, std::move(run));
}

void CommandTable::run(const QString &procedure) const
{
    // An unknown name or an empty function runs nothing, yet the after-run hook still runs after
    // every call, found or not.
    const auto found = m_procedures.constFind(procedure);
    if (found != m_procedures.constEnd() && *found)
        (*found)();
    if (m_afterRun)
        m_afterRun();
}

void CommandTable::runToolbarKey(const QString &key) const
{
    // An empty name means the key is not in the table. Checking here keeps an unknown key from
    // triggering even the after-run hook.
    const QString procedure = procedureForToolbarKey(key);
    if (!procedure.isEmpty())
        run(procedure);
}

QString CommandTable::procedureForMenuEntry(const QString &entry)
{
    // QHash::value gives an empty QString for an entry not in the table.
    return menuEntries().value(entry);
}

QString CommandTable::procedureForToolbarKey(const QString &key)
{
    return toolbarKeys().value(key);
}

QString CommandTable::procedureForButton(const QString &button)
{
    return buttons().value(button);
}
