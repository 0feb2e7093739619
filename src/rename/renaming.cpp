#include "rename/renaming.h"

#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/errorcatalogue.h"
#include "app/filelist.h"
#include "app/form1ui.h"
#include "app/modelists.h"
#include "app/pathjoin.h"
#include "app/staterecord.h"
#include "app/waitcursor.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "rename/datetimepieces.h"
#include "rename/filenametext.h"
#include "rename/form3.h"
#include "rename/runningnumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The failure of an increment of a running number that is not a number.
const AppError &typeMismatch()
{
    static const AppError error(13, QStringLiteral("Type incompatible"));
    return error;
}

} // namespace

Renaming::Renaming(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem,
                   const Clock &clock, Dialogs &dialogs, Browsing &browsing, QWidget *window)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_clock(clock), m_dialogs(dialogs),
      m_browsing(browsing), m_window(window)
{
}

Renaming::~Renaming()
{
    delete m_form3;
}

void Renaming::names()
{
    runChange(ChangeKind::Name);
}

void Renaming::exte()
{
    runChange(ChangeKind::Extension);
}

void Renaming::extnom()
{
    runChange(ChangeKind::Both);
}

void Renaming::runChange(ChangeKind kind)
{
    const QString number = m_ui.Text4->text();
    if (!m_ui.Check6->isChecked()) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return;
    }
    if (m_state.sanstexte == 0 && m_ui.Text1->text().isEmpty()) {
        m_dialogs.refuse(QStringLiteral("Entrer un nom !"));
        return;
    }
    const QString question = kind == ChangeKind::Extension
                                 ? QStringLiteral("Voulez-vous changer l'extension ?")
                                 : QStringLiteral("Voulez-vous changer le nom ?");
    if (m_dialogs.message(question, QStringLiteral("Confirmation "), MessageIcon::None,
                          MessageButtons::OkCancel) == Answer::Ok) {
        QList<RenameFailure> failures;
        if (const AppError stop = changeSelected(settingsFor(kind), number, &failures))
            m_dialogs.reportError(stop);
        // One message for the whole run, however many files stayed as they were.
        if (!failures.isEmpty())
            m_dialogs.message(RenameFailures::message(failures), QStringLiteral("Kalmero"),
                              MessageIcon::Exclamation, MessageButtons::Ok);
    }
    afficheurs();
}

ChangeSettings Renaming::settingsFor(ChangeKind kind) const
{
    ChangeSettings settings;
    settings.kind = kind;
    settings.nameMode = nameModeFromText(m_ui.Combo11->currentText());
    settings.extensionMode = extensionModeFromText(m_ui.Combo12->currentText());
    settings.text1 = m_ui.Text1->text();
    settings.text2 = m_ui.Text2->text();
    return settings;
}

NameInputs Renaming::inputsFor(const ChangeSettings &settings, const QString &number) const
{
    NameInputs inputs;
    inputs.text = settings.text1;
    // A single selected file never gets a number.
    if (!m_ui.Check8->isChecked())
        inputs.numberSuffix = number;
    // One reading per name, so that a name made across midnight holds one date.
    if (changeReadsClock(settings))
        inputs.now = m_clock.now();
    return inputs;
}

AppError Renaming::changeSelected(const ChangeSettings &settings, QString number,
                                  QList<RenameFailure> *failures)
{
    WaitCursor wait;
    FileList *list = m_ui.File1;
    m_state.chemin = withTrailingSeparator(m_ui.shownFolder());
    const bool readsFile = changeReadsFileTime(settings);
    const bool numbered = settings.kind != ChangeKind::Extension;
    AppError last;
    QString fileText;
    NewName newName;
    const std::unique_ptr<FolderRenamer> renamer =
        m_fileSystem.openFolderForRenaming(m_state.chemin);
    for (const int row : list->selectedRowsInOrder()) {
        const QByteArray &name = list->entry(row).name;
        NameInputs inputs = inputsFor(settings, number);
        if (readsFile)
            if (const AppError error = readFileDateTime(m_state.chemin + name, &fileText))
                last = error;
        inputs.fileDateTime = fileText;
        newName = computeNewName(settings, name, inputs);
        const AppError renameError = renameOne(*renamer, name, newName.fileName);
        if (renameError) {
            last = renameError;
            if (renameError.code() != ErrorCatalogue::FileAlreadyExists)
                failures->append({list->entry(row).displayName, renameError.description()});
        }
        if (numbered && !RunningNumber::increment(number))
            last = typeMismatch();
        // A taken name stops the run, also when the running number could not follow it.
        if (renameError.code() == ErrorCatalogue::FileAlreadyExists) {
            last = renameError;
            break;
        }
    }
    m_state.compteur = list->count();
    m_ui.Label4->setText(QString::fromUtf8(m_state.chemin) +
                         FileNameText::forDisplay(newName.base));
    m_ui.Label11->setText(FileNameText::forDisplay(newName.extension));
    wait.restore();
    return last.code() == ErrorCatalogue::FileAlreadyExists ? last : AppError();
}

AppError Renaming::readFileDateTime(const QByteArray &path, QString *text) const
{
    FileDetails details;
    if (const AppError error = m_fileSystem.fileDetails(path, &details))
        return error;
    *text = DateTimePieces::fileDateTimeText(details.lastWrite);
    return {};
}

AppError Renaming::renameOne(FolderRenamer &renamer, const QByteArray &name,
                             const QByteArray &newName)
{
    // Typed text must never move the file elsewhere nor name no file at all.
    if (!isPlainFileName(newName))
        return ErrorCatalogue::error(ErrorCatalogue::PathFileAccessError);
    return renamer.rename(name, newName);
}

void Renaming::afficheurs()
{
    m_browsing.razdetails();
    // The change runs go on past failures and report none of the re-reading; a folder that
    // vanished is shown empty.
    m_browsing.relist();
}

void Renaming::combo11Click()
{
    const bool typed = m_ui.Combo11->currentText() == ModeLists::ReplaceByText;
    const QList<QWidget *> controls = {m_ui.Label1, m_ui.Label2, m_ui.Text1, m_ui.Text4};
    for (QWidget *control : controls)
        control->setEnabled(typed);
    m_state.sanstexte = typed ? 0 : 1;
}

void Renaming::combo12Click()
{
    // Every mode but the typed extension is a case change and needs no text.
    const bool typed = m_ui.Combo12->currentText() == ModeLists::ReplaceByExtension;
    m_ui.Label3->setEnabled(typed);
    m_ui.Text2->setEnabled(typed);
    m_state.sanstexte = typed ? 0 : 1;
}

void Renaming::vue()
{
    FileList *list = m_ui.File1;
    const QList<int> rows = list->selectedRowsInOrder();
    if (rows.isEmpty())
        return;
    const ChangeSettings settings = settingsFor(ChangeKind::Both);
    m_state.chemin = withTrailingSeparator(m_ui.shownFolder());
    // The window ends on the last selected file, numbered as the combined change would number it.
    const QString number = RunningNumber::advanced(m_ui.Text4->text(), rows.size() - 1);
    NameInputs inputs = inputsFor(settings, number);
    if (changeReadsFileTime(settings)) {
        // A file that cannot be read takes the date of the last one read before it.
        for (auto row = rows.crbegin(); row != rows.crend(); ++row)
            if (!readFileDateTime(m_state.chemin + list->entry(*row).name, &inputs.fileDateTime))
                break;
    }
    const ListedFile &file = list->entry(rows.last());
    const NewName newName = computeNewName(settings, file.name, inputs);
    m_ui.Label4->setText(FileNameText::forDisplay(newName.base));
    m_state.nouvext = newName.extension;
    showPreview(file.displayName, newName);
}

void Renaming::showPreview(const QString &listedName, const NewName &newName)
{
    if (!m_form3)
        m_form3 = new Form3(m_window);
    m_form3->setNames(listedName, previewText(newName));
    m_form3->show();
    m_form3->raise();
    m_form3->activateWindow();
}
