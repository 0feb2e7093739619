#pragma once

#include <QByteArray>
#include <QRect>

class DriveList;
class FileList;
class FileSystem;
class FolderList;
class MainToolbar;
class PictureBox;
class StatusPanels;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

// The controls of Form1, each at its design place (converted from twips at the screen's dpi)
// and named after its role in the window, like a form designer's generated class.
class Form1Ui
{
public:
    void setupUi(QWidget *client, const FileSystem &fileSystem, qreal dpi);
    // The folder the window shows, the one place every command takes its folder from: Dir1's
    // open folder, which File1 lists (or shows empty) after every change.
    QByteArray shownFolder() const;

    MainToolbar *Toolbar1 = nullptr;
    QComboBox *Combo10 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
              *Frame5 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr, *File4 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr,
              *Check5 = nullptr, *Check6 = nullptr, *Check7 = nullptr, *Check8 = nullptr,
              *Check11 = nullptr;
    PictureBox *Picture2 = nullptr;
    QWidget *Picture3 = nullptr;
    QComboBox *Combo11 = nullptr, *Combo12 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QDateEdit *DT1 = nullptr, *DT2 = nullptr, *DT3 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr,
              *Combo5 = nullptr, *Combo6 = nullptr, *Combo7 = nullptr, *Combo8 = nullptr,
              *Combo9 = nullptr;
    StatusPanels *SBar1 = nullptr;
    QTimer *Timer1 = nullptr;

private:
    void setupBrowsing(QWidget *client, const FileSystem &fileSystem);
    void setupPreviewAndNames(QWidget *client);
    void setupTimes(QWidget *client);
    void setupTimeTab(QWidget *page, int tabIndex);
    void setupAttributes(QWidget *client);
    // A design place in twips, in pixels at the screen's dpi.
    QRect at(int left, int top, int width, int height) const;

    qreal m_dpi = 96;
    int m_tabBarHeight = 0;
};
