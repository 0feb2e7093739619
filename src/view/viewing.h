#pragma once

#include "app/apperror.h"
#include "platform/filesystem.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class Form1Ui;
class Form2;
class PropertiesWindow;
class QWidget;

// The viewing commands of Form1: the full-screen view (visu), opening a file with its
// associated program (ouvr, the double-click of File1), the properties of a file or folder,
// and the help file (aid).
class Viewing : public QObject
{
    Q_OBJECT
public:
    Viewing(Form1Ui &ui, const FileSystem &fileSystem, Dialogs &dialogs, QWidget *window);
    ~Viewing() override;

    void visu();
    void ouvr();
    void openByDoubleClick();
    void proprietes();
    void proprepert();
    void aid();

    // The full-screen view while it is open.
    Form2 *form2() const;
    // The program's own properties window last shown, while it is open.
    PropertiesWindow *propertiesWindow() const;
    // The help file: Kalmero.html in the folder that holds the program.
    static QString helpFilePath();

private:
    QByteArray currentPath(const QByteArray &folder) const;
    AppError showPicture(const QByteArray &path);
    void showProperties(const QByteArray &path);
    void showOwnProperties(const QByteArray &path, const ItemProperties &properties);

    Form1Ui &m_ui;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    QWidget *m_window;
    QPointer<Form2> m_form2;
    QPointer<PropertiesWindow> m_propertiesWindow;
};
