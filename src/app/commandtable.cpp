/*
 * Maps menu entries, toolbar keys and button names to procedure names through three fixed tables,
 * and runs procedures registered under those names. Several names lead to one procedure: the menu
 * entries ouvrir and ouvrir2 and the toolbar key fichier all lead to ouvr. A lookup that finds
 * nothing yields an empty name, and running an unknown or empty procedure does nothing.
 */
#include "app/commandtable.h"

namespace {

using Table = QHash<QString, QString>;

// Rows are decoded as UTF-8, so accented entries such as caché match the menu's names. A repeated
// key would keep its last row, because insert replaces.
Table makeTable(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    Table table;
    for (const auto &[command, procedure] : rows)
        table.insert(QString::fromUtf8(command), QString::fromUtf8(procedure));
    return table;
}

const Table &menuEntries()
{
    // Built once, on first use, and shared by every later lookup.
    static const Table table = makeTable({
        {"ouvrir2", "ouvr"},
        {"visecran", "visu"},
        {"copie2", "cop"},
        {"supprimer", "supp"},
        {"deplacer", "depl"},
        {"caché", "cach"},
        {"quit", "quitter"},
        {"cr", "copierep"},
        {"sr", "supreper"},
        {"dr", "deplacrep"},
        {"cnom", "names"},
        {"cext", "exte"},
        {"cextnom", "extnom"},
        {"cheudat", "heure"},
        {"attrib", "attribut"},
        {"prévisuch", "vue"},
        {"aide", "aid"},
        {"apropos", "apropos"},
        {"ouvrir", "ouvr"},
        {"copie", "cop"},
        {"supprime", "supp"},
        {"déplacer", "depl"},
        {"propriétés", "proprietes"},
        {"copierrepert", "copierep"},
        {"suprep", "supreper"},
        {"deplacerep", "deplacrep"},
        {"Proprepert", "proprepert"},
    });
    return table;
}

const Table &toolbarKeys()
{
    static const Table table = makeTable({
        {"fichier", "ouvr"},
        {"supprime", "supp"},
        {"copie", "cop"},
        {"deplace", "depl"},
        {"voir", "visu"},
        {"cache", "cach"},
        {"vue", "vue"},
        {"copierep", "copierep"},
        {"suprep", "supreper"},
        {"deplrep", "deplacrep"},
        {"nom", "names"},
        {"ext", "exte"},
        {"heur", "heure"},
        {"attr", "attribut"},
        {"tout", "extnom"},
        {"aide", "aid"},
        {"sortie", "quitter"},
    });
    return table;
}

const Table &buttons()
{
    static const Table table = makeTable({
        {"Command1", "names"},
        {"Command2", "exte"},
        {"Command3", "attribut"},
        {"Command4", "heure"},
        {"Command5", "horloge"},
        {"Command6", "selectall"},
        {"Command7", "deselect"},
    });
    return table;
}

} // namespace

// Registering a name again replaces the earlier function.
void CommandTable::setProcedure(const QString &procedure, std::function<void()> run)
{
    m_procedures.insert(procedure, std::move(run));
}

void CommandTable::run(const QString &procedure) const
{
    const auto found = m_procedures.constFind(procedure);
    // Unknown names and empty functions are skipped without notice.
    if (found != m_procedures.constEnd() && *found)
        (*found)();
}

void CommandTable::runToolbarKey(const QString &key) const
{
    const QString procedure = procedureForToolbarKey(key);
    // An unknown key gives an empty name, so nothing runs.
    if (!procedure.isEmpty())
        run(procedure);
}

QString CommandTable::procedureForMenuEntry(const QString &entry)
{
    // An entry absent from the table yields an empty string.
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
