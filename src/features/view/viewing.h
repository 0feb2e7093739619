// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "platform/filesystem.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class MainWindowControls;
struct WindowState;
class FullScreenView;
class PropertiesWindow;
class QWidget;

// The viewing commands of MainWindow: the full-screen view (showFullScreen), opening a file with
// its associated program (openSelected, the double-click of fileList), the properties of a file or
// folder, and the help file (openHelp).
class Viewing : public QObject
{
    Q_OBJECT
public:
    Viewing(MainWindowControls &ui, const WindowState &state, const FileSystem &fileSystem,
            Dialogs &dialogs, QWidget *window);
    ~Viewing() override;

    void showFullScreen();
    void openSelected();
    void openByDoubleClick();
    void showProperties();
    void showFolderProperties();
    void openHelp();

    // The full-screen view while it is open.
    FullScreenView *fullScreenView() const;
    // The program's own properties window last shown, while it is open.
    PropertiesWindow *propertiesWindow() const;
    // The help file: Kalmero.html in the folder that holds the program.
    static QString helpFilePath();

private:
    QByteArray currentPath(const QByteArray &folder) const;
    AppError showPicture(const QByteArray &path);
    void showPropertiesOf(const QByteArray &path);
    void showOwnProperties(const QByteArray &path, const ItemProperties &properties);

    MainWindowControls &m_ui;
    const WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    QWidget *m_window;
    QPointer<FullScreenView> m_fullScreenView;
    QPointer<PropertiesWindow> m_propertiesWindow;
};
