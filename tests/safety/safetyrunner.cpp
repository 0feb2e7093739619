// SPDX-License-Identifier: GPL-3.0-or-later
#include "safety/safetyrunner.h"

#include "core/rename/namechange.h"
#include "core/rename/runningnumber.h"
#include "features/browse/selection.h"
#include "widgets/filelist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// The eleven command names runBatch draws from. fileCommand relies on their order: the first eight
// act on the selection, and the last three, from index 8 on, act on the shown folder itself.
const QStringList &commands()
{
    static const QStringList list = {
        QStringLiteral("renameSelected"),
        QStringLiteral("changeExtensions"),
        QStringLiteral("changeNamesAndExtensions"),
        QStringLiteral("setSelectedTimes"),
        QStringLiteral("setSelectedAttributes"),
        QStringLiteral("copySelected"),
        QStringLiteral("moveSelected"),
        QStringLiteral("deleteSelected"),
        QStringLiteral("copyShownFolder"),
        QStringLiteral("moveShownFolder"),
        QStringLiteral("deleteShownFolder"),
    };
    return list;
}

// Name modes that read no file time, so that the expected names can be worked out here.
const QStringList &nameModes()
{
    static const QStringList list = {
        QStringLiteral("Remplace par Texte"),
        QStringLiteral("Nom actuel en Majuscule"),
        QStringLiteral("Nom actuel en Minuscule"),
        QStringLiteral("1er lettre en Maj + Nom en Minuscule"),
        QStringLiteral("Première lettre en Majuscule"),
        QStringLiteral("Date Système + le nom actuel"),
    };
    return list;
}

// The texts are looked up with findText in the window's extension list, so each must match one of
// its entries exactly.
const QStringList &extensionModes()
{
    static const QStringList list = {
        QStringLiteral("Remplace par autre Extension"),
        QStringLiteral("Extension actuelle en Majuscule"),
        QStringLiteral("Extension actuelle en Minuscule"),
        QStringLiteral("1er lettre en Min + Ext en Majuscule"),
    };
    return list;
}

// The index is the generator's value modulo the list size; for example, a draw of 13 over an
// 11-entry list picks index 2. The list must not be empty, since its size is the divisor.
template <typename List> auto pick(const List &list, std::mt19937_64 &random)
{
    return list.at(qsizetype(random() % quint64(list.size())));
}

// Compares two raw names decoded as UTF-8, ignoring case, so "a.txt" and "A.TXT" count as one
// name. scopeFor uses it to find destination files that a copy may replace.
bool sameNameAnyCase(const QByteArray &a, const QByteArray &b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// The order matters. The plan is reset, then a command and folder are picked and the folder is
// opened. Files are selected before the controls are set, and fingerprints are taken before the
// dialogs are scripted. The description is written from the controls as set, and only then does
// the command run. The scope is worked out last, because it reads the messages the run produced.
BatchScope SafetyRunner::runBatch(const Snapshot &before, QString *description)
{
    // Resets the plan so that no selection, destination or expected name from the previous batch
    // carries over.
    m_plan = Plan();
    m_plan.command = pick(commands(), m_random);
    m_plan.shown = pickShownFolder(before);
    MainWindowControls &ui = m_fixture.window->ui();
    ui.previewEnabled->setChecked(false);
    m_fixture.open(m_plan.shown);
    // Folder commands leave m_plan.selected empty, so no fingerprints, expected names or per-file
    // allowances are gathered for them.
    if (fileCommand())
        selectRandomly();
    if (m_plan.command == QLatin1String("renameSelected") ||
        m_plan.command == QLatin1String("changeExtensions") ||
        m_plan.command == QLatin1String("changeNamesAndExtensions"))
        setUpRename();
    else if (m_plan.command == QLatin1String("setSelectedTimes"))
        setUpTimes();
    else if (m_plan.command == QLatin1String("setSelectedAttributes"))
        setUpAttributes();
    // Keys each fingerprint by the bare name; outcomeProblems later looks for it under the
    // expected new name. A name missing from the snapshot gets a default entry with an empty
    // fingerprint, and it is then skipped.
    for (const QByteArray &name : m_plan.selected)
        m_plan.fingerprints.insert(name, before.value(m_plan.shown + '/' + name).fingerprint);
    answerDialogs();
    *description = describe();
    // Clears the messages just before the run, so cancelShown and outcomeProblems see only the
    // messages this command produced.
    m_fixture.dialogs.messages.clear();
    m_fixture.window->commands().run(m_plan.command);
    return scopeFor(before);
}

// True for the eight selection commands, up to deleteSelected. False for copying, moving or
// deleting the shown folder.
bool SafetyRunner::fileCommand() const
{
    return !commands().mid(8).contains(m_plan.command);
}

// Any folder of the play area, now and then one that is gone (a stale path).
QByteArray SafetyRunner::pickShownFolder(const Snapshot &before)
{
    // In 8 percent of runs this returns a path under the zone that SafetyTree::build never
    // creates.
    if (chance(8))
        return m_layout.zone + "/work/parti";
    QList<QByteArray> folders;
    // Keeps folders inside the zone or on the loop volume. The loop root itself qualifies because
    // its prefix test has no trailing slash. Paths containing "/monté" (the bind-mount folder) are
    // left out.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const bool inPlay = it.key().startsWith(m_layout.zone + '/') ||
                            (!m_layout.loop.isEmpty() && it.key().startsWith(m_layout.loop));
        if (it->kind == SnapshotEntry::Kind::Folder && inPlay && !it.key().contains("/monté"))
            folders.append(it.key());
    }
    // The work folder, where most of the variety is, more often than the rest.
    if (folders.contains(m_layout.zone + "/work") && chance(40))
        return m_layout.zone + "/work";
    // Falls back to the zone itself when no folder qualified.
    return folders.isEmpty() ? m_layout.zone : pick(folders, m_random);
}

// Returns no folder in 8 percent of runs, and queueFolder receives that as it is. Otherwise the
// choice includes the shown folder itself and a "Sous dossier" under it, which not every shown
// folder has. The loop volume is offered only when one exists.
std::optional<QByteArray> SafetyRunner::pickDestination()
{
    if (chance(8))
        return std::nullopt;
    QList<QByteArray> folders = {m_layout.zone + "/dest", m_layout.zone + "/dest2",
                                 m_layout.zone + "/dest2/work", m_plan.shown,
                                 m_plan.shown + "/Sous dossier"};
    if (!m_layout.loop.isEmpty())
        folders << m_layout.loop << m_layout.loop + "/d";
    return pick(folders, m_random);
}

// Leaves nothing selected when the list is empty, and in 4 percent of runs. Otherwise it selects
// all in 15 percent of runs, or each row with 35 percent chance. When no row has been taken by the
// last row, that row is forced, so at least one row is selected.
void SafetyRunner::selectRandomly()
{
    FileList *list = m_fixture.window->ui().fileList;
    if (list->count() == 0 || chance(4))
        return;
    if (chance(15)) {
        m_fixture.window->fileSelection().selectAll();
    } else {
        bool first = true;
        for (int row = 0; row < list->count(); ++row) {
            if (chance(35) || (first && row == list->count() - 1)) {
                list->selectRow(row, !first);
                first = false;
            }
        }
    }
    // Reads the selection back from the list instead of the rows chosen, so the plan holds what
    // the window really has, in its order.
    m_plan.selected = list->selectedNamesInOrder();
}

// Typed texts that collide with listed names, with folders and with each other.
void SafetyRunner::setUpRename()
{
    MainWindowControls &ui = m_fixture.window->ui();
    const QString nameMode = pick(nameModes(), m_random);
    const QString extensionMode = pick(extensionModes(), m_random);
    // A text absent from the list would make findText return -1 and leave the list with no current
    // item.
    ui.nameModeList->setCurrentIndex(ui.nameModeList->findText(nameMode));
    ui.extensionModeList->setCurrentIndex(ui.extensionModeList->findText(extensionMode));
    // Includes the empty text, names matching pool files and a folder ("Sous dossier"), and names
    // that differ only in case.
    const QStringList texts = {QStringLiteral("X"),      QStringLiteral("a"),
                               QStringLiteral("A"),      QStringLiteral("Sous dossier"),
                               QStringLiteral("X1"),     QStringLiteral("été"),
                               QStringLiteral("lien a"), QStringLiteral("")};
    ui.newNameText->setText(pick(texts, m_random));
    const QStringList extensions = {QStringLiteral("txt"), QStringLiteral("TXT"),
                                    QStringLiteral("bak"), QStringLiteral(""),
                                    QStringLiteral("doc")};
    ui.newExtensionText->setText(pick(extensions, m_random));
    // In the other half of runs, the first-number field keeps whatever an earlier batch left in
    // it.
    if (chance(50))
        ui.firstNumberText->setText(pick(QStringList{QStringLiteral(""), QStringLiteral("0"),
                                                     QStringLiteral("1"), QStringLiteral("2")},
                                         m_random));
    // Expectations are computed from the controls as they are now set, not from the texts picked
    // above.
    expectRenames();
}

void SafetyRunner::expectRenames()
{
    MainWindowControls &ui = m_fixture.window->ui();
    ChangeSettings settings;
    // renameSelected changes names only, changeExtensions changes extensions only, and
    // changeNamesAndExtensions changes both.
    settings.kind = m_plan.command == QLatin1String("renameSelected")     ? ChangeKind::Name
                    : m_plan.command == QLatin1String("changeExtensions") ? ChangeKind::Extension
                                                                          : ChangeKind::Both;
    settings.nameMode = nameModeFromText(ui.nameModeList->currentText());
    settings.extensionMode = extensionModeFromText(ui.extensionModeList->currentText());
    settings.newNameText = ui.newNameText->text();
    settings.newExtensionText = ui.newExtensionText->text();
    // File i gets the first number advanced by i. A lone selected file gets an empty number. The
    // fixture's clock supplies the time, which lets the date-based name mode be predicted. The
    // result is keyed by the old name.
    for (qsizetype i = 0; i < m_plan.selected.size(); ++i) {
        const QString number = RunningNumber::advanced(ui.firstNumberText->text(), i);
        const NameInputs inputs{settings.newNameText,
                                m_plan.selected.size() == 1 ? QString() : number,
                                m_fixture.clock.now(),
                                {}};
        m_plan.expectedNames.insert(
            m_plan.selected.at(i),
            computeNewName(settings, m_plan.selected.at(i), inputs).fileName);
    }
}

void SafetyRunner::setUpTimes()
{
    MainWindowControls &ui = m_fixture.window->ui();
    // Clicks only when the box differs from a fresh 50 percent draw, so its final state equals the
    // draw. A click also goes through the box's signals, as a user's would.
    if (chance(50) != ui.manualTime->isChecked())
        ui.manualTime->click();
    for (QDateEdit *date : {ui.creationTime.date, ui.accessTime.date, ui.writeTime.date})
        date->setDate(QDate(1990 + below(40), 1 + below(12), 1 + below(28)));
    const QStringList hours = {QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("23"),
                               QStringLiteral("24")};
    // Mostly "12"; otherwise one of four texts, including "24", which lies past the last hour of a
    // day.
    ui.writeTime.hour->setEditText(chance(90) ? QStringLiteral("12") : pick(hours, m_random));
}

void SafetyRunner::setUpAttributes()
{
    MainWindowControls &ui = m_fixture.window->ui();
    // Each box is drawn on its own at 35 percent, so any combination can occur, including none or
    // all five.
    for (QCheckBox *box : {ui.hiddenBox, ui.archiveBox, ui.readOnlyBox, ui.normalBox, ui.systemBox})
        box->setChecked(chance(35));
}

void SafetyRunner::answerDialogs()
{
    ScriptedDialogs &dialogs = m_fixture.dialogs;
    // Drops answers left unused by the previous command, so they cannot answer this one.
    dialogs.clearScript();
    // The first question is refused in 12 percent of runs. deleteShownFolder asks a second
    // question, which is refused in 15 percent of runs.
    m_plan.confirmed = chance(88);
    dialogs.queueAnswer(m_plan.confirmed ? Answer::Ok : Answer::Cancel);
    if (m_plan.command == QLatin1String("deleteShownFolder")) {
        m_plan.secondConfirmed = chance(85);
        dialogs.queueAnswer(m_plan.secondConfirmed ? Answer::Ok : Answer::Cancel);
    }
    if (m_plan.command == QLatin1String("copySelected") ||
        m_plan.command == QLatin1String("moveSelected") ||
        m_plan.command.startsWith(QLatin1String("copie")) ||
        m_plan.command.startsWith(QLatin1String("deplac"))) {
        // Only copy and move commands pick a destination, and their folder answer is queued after
        // the confirmations.
        m_plan.destination = pickDestination();
        dialogs.queueFolder(m_plan.destination);
    }
    // A full disk is answered by a cancel: no other disk is put in.
    for (int i = 0; i < 4; ++i)
        dialogs.queueAnswer(Answer::Cancel);
    // A progress cancel at step 1 to 6 in 25 percent of runs; -1 means none, and describe then
    // says nothing of it.
    m_plan.cancelAt = chance(25) ? 1 + below(6) : -1;
    dialogs.cancelProgressAt(m_plan.cancelAt);
}

BatchScope SafetyRunner::scopeFor(const Snapshot &before) const
{
    // The scope lists what the run may touch. It covers the shown folder and any destination, and
    // it is recursive only for folder commands. Copies are allowed only for commands starting with
    // "copy" whose run showed no cancel message.
    BatchScope scope;
    scope.folders = {m_plan.shown};
    scope.recursive = !fileCommand();
    scope.bareVolume = m_layout.loop;
    const QString &command = m_plan.command;
    if (m_plan.destination) {
        scope.folders.append(*m_plan.destination);
        scope.destination = *m_plan.destination;
        scope.copies = command.startsWith(QLatin1String("copy")) && !cancelShown();
    }
    // "Change les dates et heures" asks nothing: it always runs.
    if (!m_plan.confirmed && command != QLatin1String("setSelectedTimes"))
        return scope;
    const QByteArray prefix = m_plan.shown + '/';
    // For each selected name: a confirmed delete may remove it. An attribute change may alter its
    // attributes and list it in the folder's ".hidden" file. An attribute or time change may also
    // reach every other path of the same file.
    for (const QByteArray &name : m_plan.selected) {
        if (command == QLatin1String("deleteSelected"))
            scope.deletable.insert(prefix + name);
        if (command == QLatin1String("setSelectedAttributes")) {
            scope.attributeFree.insert(before.value(prefix + name).fingerprint);
            scope.hiddenNames.insert(name);
            scope.hiddenList = prefix + ".hidden";
        }
        if (command == QLatin1String("setSelectedAttributes") ||
            command == QLatin1String("setSelectedTimes"))
            allowSameFile(before, prefix + name, &scope);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // A confirmed second question lets deleteShownFolder remove every entry under the shown
        // folder, at any depth.
        if (command == QLatin1String("deleteShownFolder") && m_plan.secondConfirmed &&
            it.key().startsWith(prefix))
            scope.deletable.insert(it.key());
        // A copy replaces a file of the same name in the destination.
        const QByteArray folder = it.key().left(it.key().lastIndexOf('/'));
        // Only direct children of the destination are matched, because folder is the key cut at
        // its last slash. For example, with "a.txt" selected and zone/dest as the destination,
        // zone/dest/A.TXT becomes deletable.
        if (command == QLatin1String("copySelected") && m_plan.destination &&
            folder == *m_plan.destination)
            for (const QByteArray &name : m_plan.selected)
                if (sameNameAnyCase(name, it.key().mid(folder.size() + 1)))
                    scope.deletable.insert(it.key());
    }
    return scope;
}

// A file bind-mounted elsewhere is the same file there: its times and attributes change with it.
void SafetyRunner::allowSameFile(const Snapshot &before, const QByteArray &path, BatchScope *scope)
{
    // A missing path yields a default entry whose kind is not File, so nothing is added. Otherwise
    // every snapshot path with the same device and inode number is allowed, the selected path
    // included.
    const SnapshotEntry selected = before.value(path);
    if (selected.kind != SnapshotEntry::Kind::File)
        return;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it->kind == selected.kind && it->device == selected.device &&
            it->inode == selected.inode)
            scope->sameFiles.insert(it.key());
}

// A folder copy stopped by a cancel takes its files back: none may be left.
bool SafetyRunner::cancelShown() const
{
    // Looks for one exact message text among those shown during the run.
    for (const ScriptedDialogs::Message &message : m_fixture.dialogs.messages)
        if (message.text == QStringLiteral("ERREUR N° 1223"))
            return true;
    return false;
}

QStringList SafetyRunner::outcomeProblems(const Snapshot &after) const
{
    QStringList problems;
    // Only the question was shown (not a refusal): every selected file must have its new name.
    const QList<ScriptedDialogs::Message> &messages = m_fixture.dialogs.messages;
    // Checks only when a rename was planned and confirmed, and only one message was shown, with OK
    // and Cancel buttons. Any further message means the window reported something, so nothing is
    // claimed.
    if (m_plan.expectedNames.isEmpty() || !m_plan.confirmed || messages.size() != 1 ||
        messages.first().buttons != MessageButtons::OkCancel)
        return problems;
    // For example, if "a.txt" with fingerprint KFP7-3 should become "X.txt", then shown/X.txt must
    // now carry KFP7-3. Otherwise the problem "silent rename failure: a.txt -> X.txt" is added.
    // Entries with an empty fingerprint are skipped.
    for (auto it = m_plan.expectedNames.cbegin(); it != m_plan.expectedNames.cend(); ++it) {
        const QByteArray fingerprint = m_plan.fingerprints.value(it.key());
        if (!fingerprint.isEmpty() &&
            after.value(m_plan.shown + '/' + it.value()).fingerprint != fingerprint)
            problems.append(QStringLiteral("silent rename failure: ") +
                            QString::fromUtf8(it.key()) + QStringLiteral(" -> ") +
                            QString::fromUtf8(it.value()));
    }
    return problems;
}

QString SafetyRunner::describe() const
{
    const MainWindowControls &ui = m_fixture.window->ui();
    QStringList selected;
    for (const QByteArray &name : m_plan.selected)
        selected.append(QString::fromUtf8(name));
    // One line meant for a replay: command, folder, selection, and " cancel" when the first
    // question was refused. Then the destination, the rename controls and the progress cancel step
    // follow, each only when it applies.
    QString text = m_plan.command + QStringLiteral(" in ") + QString::fromUtf8(m_plan.shown) +
                   QStringLiteral(" selected [") + selected.join(QStringLiteral(", ")) +
                   QStringLiteral("]") + (m_plan.confirmed ? QString() : QStringLiteral(" cancel"));
    if (m_plan.destination)
        text += QStringLiteral(" to ") + QString::fromUtf8(*m_plan.destination);
    if (!m_plan.expectedNames.isEmpty())
        text += QStringLiteral(" modes '%1'/'%2' text '%3' ext '%4' number '%5'")
                    .arg(ui.nameModeList->currentText(), ui.extensionModeList->currentText(),
                         ui.newNameText->text(), ui.newExtensionText->text(),
                         ui.firstNumberText->text());
    if (m_plan.cancelAt >= 0)
        text += QStringLiteral(" progress cancel at %1").arg(m_plan.cancelAt);
    return text;
}
