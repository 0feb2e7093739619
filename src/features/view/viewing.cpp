// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/view/viewing.h"

#include "core/common/errorcatalogue.h"
#include "core/common/pathjoin.h"
#include "core/common/picturename.h"
#include "core/common/previewplacement.h"
#include "core/view/itemurl.h"
#include "features/view/fullscreenview.h"
#include "features/view/propertieswindow.h"
#include "platform/linux/filemanagerproperties.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/picturebox.h"
#include "widgets/picturefile.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>

namespace {

const QString ViewTitle = QStringLiteral("Ruzored Aza");
// This refusal is shared by showFullScreen, openSelected and showProperties when nothing is
// selected.
const QString NoSelection = QStringLiteral("Selectionner un fichier!");

void openWithAssociatedProgram(const QByteArray &path)
{
    // As with the shell's open request, what the desktop does with it is not examined.
    QDesktopServices::openUrl(itemUrl(path));
}

// The interface is French whatever the system's language, the type's description too; the
// description follows the default locale, which is left as the system's for dates and times.
QString frenchComment(const QMimeType &type)
{
    // QLocale::setDefault changes the default for the whole process, so the current default is
    // captured first. The comment must be read between the two setDefault calls, because restoring
    // the default keeps dates and times in the system's locale everywhere else.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString comment = type.comment();
    QLocale::setDefault(previous);
    return comment;
}

// A folder gets a fixed label without consulting the MIME database. A file gets the French
// description followed by the MIME name in brackets, for example the description of a plain text
// file followed by " (text/plain)".
QString typeText(const QByteArray &path, const ItemProperties &properties)
{
    if (properties.isFolder)
        return QStringLiteral("Dossier");
    // The type is found from the file's name and its contents together, which is QMimeDatabase's
    // default matching.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(path));
    return frenchComment(type) + QStringLiteral(" (") + type.name() + u')';
}

} // namespace

Viewing::Viewing(MainWindowControls &ui, const WindowState &state, const FileSystem &fileSystem,
                 Dialogs &dialogs, QWidget *window)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_window(window)
{
    // Like the Click of a check box, also when the program changes its value.
    connect(m_ui.previewEnabled, &QCheckBox::toggled, this,
            [this] { m_ui.previewBox->clearDrawing(); });
    // Clicking the preview runs the same command as the menu, so it goes through the same
    // selection checks.
    connect(m_ui.previewBox, &PictureBox::clicked, this, [this] { showFullScreen(); });
    // A double-click opens the current entry without checking anySelected, unlike openSelected.
    connect(m_ui.fileList, &FileList::entryDoubleClicked, this, [this] { openByDoubleClick(); });
}

Viewing::~Viewing()
{
    // If a window was already destroyed elsewhere, its QPointer has become null and the delete
    // does nothing.
    delete m_fullScreenView;
    delete m_propertiesWindow;
}

FullScreenView *Viewing::fullScreenView() const
{
    return m_fullScreenView;
}

PropertiesWindow *Viewing::propertiesWindow() const
{
    return m_propertiesWindow;
}

// The current entry joined to `folder`; without a current entry, the folder itself.
QByteArray Viewing::currentPath(const QByteArray &folder) const
{
    // The current row can differ from the selected rows; -1 means there is no current entry.
    const int current = m_ui.fileList->currentRow();
    return joinPath(folder, current >= 0 ? m_ui.fileList->entry(current).name : QByteArray());
}

void Viewing::showFullScreen()
{
    FileList *list = m_ui.fileList;
    if (list->selectedCountFast() == 0) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    const int current = list->currentRow();
    // A selection whose current entry is not a previewable picture returns silently. The test uses
    // the display name, but the path below is built from the raw name.
    if (current < 0 || !isPreviewPictureName(list->entry(current).displayName))
        return;
    // Each call replaces the earlier view, so at most one full-screen view exists at a time.
    delete m_fullScreenView;
    m_fullScreenView = new FullScreenView(m_window);
    m_fullScreenView->clearPicture();
    // The view is cleared and sized to the screen before it is shown, so it appears empty while
    // the picture loads under the wait cursor.
    m_fullScreenView->setGeometry(QRect(QPoint(0, 0), m_fullScreenView->innerSize().toSize()));
    m_fullScreenView->showFullScreen();
    WaitCursor wait;
    if (const AppError error =
            showPicture(joinPath(m_ui.shownFolder(), list->entry(current).name))) {
        // The cursor is restored before the view closes and the error is reported, so the dialog
        // does not appear under a busy cursor.
        wait.restore();
        m_fullScreenView->close();
        m_dialogs.reportError(error, ViewTitle);
    }
}

AppError Viewing::showPicture(const QByteArray &path)
{
    // The screen size is read once and captured by value, and the placement is computed from the
    // picture's natural size once it is known.
    const QSizeF screen = m_fullScreenView->innerSize();
    PlacedPicture picture;
    if (const AppError error = readPlacedPicture(
            m_fileSystem, path,
            [screen](const QSizeF &natural) { return placeFullScreen(natural, screen); }, &picture))
        return error;
    // A null image with no error leaves the cleared view blank.
    if (!picture.image.isNull())
        m_fullScreenView->setPicture(picture.image, picture.target);
    return {};
}

void Viewing::openSelected()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    WaitCursor wait;
    const QByteArray path = currentPath(m_ui.shownFolder());
    wait.restore();
    openWithAssociatedProgram(path);
}

void Viewing::openByDoubleClick()
{
    openWithAssociatedProgram(currentPath(m_ui.shownFolder()));
}

void Viewing::showProperties()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    // When there is a selection but no current row, nothing is shown and no message is given.
    if (m_ui.fileList->currentRow() < 0)
        return;
    showPropertiesOf(currentPath(m_ui.shownFolder()));
}

void Viewing::showFolderProperties()
{
    // The trailing separator is removed again by showOwnProperties, where "/" is kept as its own
    // name.
    showPropertiesOf(withTrailingSeparator(m_ui.shownFolder()));
}

void Viewing::showPropertiesOf(const QByteArray &path)
{
    ItemProperties properties;
    // A non-zero result from itemProperties means failure; the user gets a fixed message and
    // nothing more is shown.
    if (m_fileSystem.itemProperties(path, &properties)) {
        m_dialogs.message(QStringLiteral("ERREUR"), QStringLiteral("Kalmero"), MessageIcon::None,
                          MessageButtons::Ok);
        return;
    }
    // toEncoded gives percent-encoded ASCII, so reading it as Latin-1 loses nothing.
    const QString uri = QString::fromLatin1(itemUrl(path).toEncoded());
    // No startup notification id: the request comes from a running window, not a launcher.
    FileManagerProperties::request({uri}, QString(), this, [this, path, properties](bool shown) {
        // The program's own window is used only when the file manager did not show one.
        if (!shown)
            showOwnProperties(path, properties);
    });
}

void Viewing::showOwnProperties(const QByteArray &path, const ItemProperties &properties)
{
    // Trailing slashes are removed, but a lone "/" is kept. For "/srv/data/docs/", the last slash
    // is at index 9, which gives the folder "/srv/data" and the name "docs". For "/etc", the slash
    // is at index 0, which gives the folder "/" and the name "etc". For "/", both the folder and
    // the name are "/".
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : trimmed.left(slash);
    const QByteArray name = trimmed == "/" ? trimmed : trimmed.mid(slash + 1);
    // The window shown last is replaced, so only one of the program's own properties windows is
    // open at a time.
    delete m_propertiesWindow;
    m_propertiesWindow = new PropertiesWindow(QFile::decodeName(name), QFile::decodeName(folder),
                                              typeText(path, properties), properties, m_window);
    m_propertiesWindow->show();
}

void Viewing::openHelp()
{
    WaitCursor wait;
    const QString path = helpFilePath();
    wait.restore();
    // The help file is handed to the desktop as a file URL; whether it exists, or whether it
    // opens, is not checked.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString Viewing::helpFilePath()
{
    return joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("Kalmero.html"));
}
