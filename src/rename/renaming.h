#pragma once

#include "app/apperror.h"
#include "rename/form3.h"
#include "rename/namechange.h"
#include "rename/renamefailures.h"

#include <QPointer>

class Browsing;
class Clock;
class Dialogs;
class FileSystem;
class FolderRenamer;
class Form1Ui;
class QWidget;
struct StateRecord;

// The name change (names), the extension change (exte), both at once (extnom), the panel reset
// that ends each of them (afficheurs), the Click of the two mode lists and the preview (vue).
class Renaming
{
public:
    Renaming(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem, const Clock &clock,
             Dialogs &dialogs, Browsing &browsing, QWidget *window);
    ~Renaming();

    void names();
    void exte();
    void extnom();
    void afficheurs();
    void combo11Click();
    void combo12Click();
    void vue();

    // The preview window while it is open.
    Form3 *form3() const { return m_form3; }

private:
    void runChange(ChangeKind kind);
    ChangeSettings settingsFor(ChangeKind kind) const;
    // Renames the selected files in list order; the failure that stopped the run (58), if any.
    // Every other file left unrenamed goes into `failures`, with its reason.
    AppError changeSelected(const ChangeSettings &settings, QString number,
                            QList<RenameFailure> *failures);
    // Reads the file date-time text of a file into `text`; a failure leaves `text` as it was.
    AppError readFileDateTime(const QByteArray &path, QString *text) const;
    static AppError renameOne(FolderRenamer &renamer, const QByteArray &name,
                              const QByteArray &newName);
    NameInputs inputsFor(const ChangeSettings &settings, const QString &number) const;
    void showPreview(const QString &listedName, const NewName &newName);

    Form1Ui &m_ui;
    StateRecord &m_state;
    const FileSystem &m_fileSystem;
    const Clock &m_clock;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    QWidget *m_window;
    QPointer<Form3> m_form3;
};
