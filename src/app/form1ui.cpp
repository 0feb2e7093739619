/*
 * Builds every control of the main window at a fixed design place given in twips, converted to
 * pixels by at() with the dpi that setupUi stores before anything else. setupUi creates the
 * toolbar and its file-type combo, then the four group sections in a fixed order, widens cut
 * captions once all of them exist, and ends with the status panels and the timer. setupTimes
 * measures the tab bar before building the pages, because each page's places are shifted up by
 * that height. Every control is parented to the client or to a frame inside it, and each pointer
 * lands in a public Form1Ui field.
 */
#include "app/form1ui.h"

#include "app/drivelist.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/maintoolbar.h"
#include "app/modelists.h"
#include "app/picturebox.h"
#include "app/statuspanels.h"
#include "app/twips.h"
#include "app/wrappingcheckbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

// Only File1's folder is read; the assertion, checked in debug builds, holds that Dir1 shows the
// same one.
QByteArray Form1Ui::shownFolder() const
{
    Q_ASSERT(File1->folder() == Dir1->folder());
    return File1->folder();
}

namespace {

// Sets the object name and the pixel geometry and hands back the same pointer with its own type,
// so a caller creates, places and stores a control in one expression.
template <typename Widget> Widget *place(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// The icon comes from the resource path :/icons/<icon>.png, drawn at 32 by 32 pixels; the tooltip
// doubles as the accessible name since these buttons carry no text.
QPushButton *pictureButton(QPushButton *button, const char *icon, const QString &toolTip)
{
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(icon))));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

// The places were measured for a narrower face: a one-line caption that would be cut at its
// box's edge takes the room it needs to the right instead.
void widenCutCaptions(QWidget *client)
{
    // Wrapping check boxes, word-wrapped labels and empty captions are left out, as their width
    // does not follow a one-line text.
    QList<QWidget *> captions;
    for (QCheckBox *box : client->findChildren<QCheckBox *>())
        if (!box->inherits("WrappingCheckBox") && !box->text().isEmpty())
            captions.append(box);
    for (QLabel *label : client->findChildren<QLabel *>())
        if (!label->wordWrap() && !label->text().isEmpty())
            captions.append(label);
    // Only ever grows: qMax keeps a wider design width, and the height stays as placed.
    for (QWidget *caption : captions)
        caption->resize(qMax(caption->width(), caption->sizeHint().width()), caption->height());
}

} // namespace

// Uses m_dpi, so a call made before setupUi stores the dpi converts at the default 96.
QRect Form1Ui::at(int left, int top, int width, int height) const
{
    return Twips::toPixels(left, top, width, height, m_dpi);
}

void Form1Ui::setupUi(QWidget *client, const FileSystem &fileSystem, qreal dpi)
{
    // Stored first: every at() call below depends on it.
    m_dpi = dpi;
    Toolbar1 = place(new MainToolbar(dpi, client), "Toolbar1", at(0, 0, 9480, 360));
    // Combo10 is a child of the toolbar, so its place counts from the toolbar's corner; NoInsert
    // keeps typed patterns out of the list, and raise puts it above the toolbar's other children.
    Combo10 = place(new QComboBox(Toolbar1), "Combo10", at(5760, 0, 1335, 315));
    Combo10->setEditable(true);
    Combo10->setInsertPolicy(QComboBox::NoInsert);
    Combo10->setToolTip(QStringLiteral("Affiche le type de fichier"));
    Combo10->addItems(ModeLists::filePatterns());
    Combo10->setCurrentIndex(-1); // start-up sets the text, which applies the filter
    Combo10->raise();
    setupBrowsing(client, fileSystem);
    setupPreviewAndNames(client);
    setupTimes(client);
    setupAttributes(client);
    // Runs after the four sections so that every caption they created is found.
    widenCutCaptions(client);
    // Five panel widths totalling 9100 twips, within the bar's 9480.
    const QList<int> widths = {Twips::toPixels(1200, dpi), Twips::toPixels(2300, dpi),
                               Twips::toPixels(2300, dpi), Twips::toPixels(1700, dpi),
                               Twips::toPixels(1600, dpi)};
    // Top 6135 lies below the frames, whose bottoms all end at 6015 (for example Frame1: 480 +
    // 5535).
    SBar1 = place(new StatusPanels(widths, client), "SBar1", at(0, 6135, 9480, 375));
    // Ticks every 1000 ms once started; nothing here starts it, and parenting to the client ties
    // its lifetime to the window.
    Timer1 = new QTimer(client);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
}

void Form1Ui::setupBrowsing(QWidget *client, const FileSystem &fileSystem)
{
    Frame1 = place(new QGroupBox(QStringLiteral("Fichiers "), client), "Frame1",
                   at(120, 480, 3255, 5535));
    Drive1 = place(new DriveList(Frame1), "Drive1", at(120, 360, 3015, 315));
    Dir1 = place(new FolderList(fileSystem, Frame1), "Dir1", at(120, 840, 3015, 1665));
    // File4 is created before File1 and hidden; File1, created later over the same area, sits
    // above it in the stacking order.
    File4 = place(new FileList(fileSystem, Frame1), "File4", at(120, 2760, 2415, 870));
    File4->setVisible(false);
    // Spans 2640 to 4680 twips, leaving room for the two buttons placed at 4800.
    File1 = place(new FileList(fileSystem, Frame1), "File1", at(120, 2640, 3015, 2040));
    Command6 = place(new QPushButton(Frame1), "Command6", at(120, 4800, 1455, 615));
    pictureButton(Command6, "cmd-toutsel", QStringLiteral("Tout selectionner"));
    Command7 = place(new QPushButton(Frame1), "Command7", at(1680, 4800, 1455, 615));
    pictureButton(Command7, "cmd-deselect", QStringLiteral("Deselectionner"));
}

void Form1Ui::setupPreviewAndNames(QWidget *client)
{
    Frame5 = place(new QGroupBox(client), "Frame5", at(3480, 480, 3255, 1815));
    // At top 0 the box sits on the untitled frame's edge; it starts checked, and Selection::selct
    // draws a preview only while it is.
    Check7 = place(new QCheckBox(QStringLiteral("Visualisation Image"), Frame5), "Check7",
                   at(120, 0, 1695, 255));
    Check7->setChecked(true);
    Picture2 = place(new PictureBox(Frame5), "Picture2", at(120, 360, 3015, 1335));
    Picture2->setToolTip(QStringLiteral("Cliquer une fois pour l'ouvrir"));
    // Picture3 is a child of Picture2, so its place counts from the picture box's corner; it
    // starts hidden.
    Picture3 = place(new QWidget(Picture2), "Picture3", at(120, 240, 255, 255));
    Picture3->setVisible(false);

    Frame2 = place(new QGroupBox(QStringLiteral("Changement de nom"), client), "Frame2",
                   at(3480, 2400, 3255, 1815));
    Combo11 = place(new QComboBox(Frame2), "Combo11", at(120, 360, 3015, 315));
    Label1 = place(new QLabel(QStringLiteral("Nom :"), Frame2), "Label1", at(120, 960, 495, 255));
    Text1 = place(new QLineEdit(Frame2), "Text1", at(720, 960, 1455, 285));
    Label2 = place(new QLabel(QStringLiteral("A partir de :"), Frame2), "Label2",
                   at(120, 1320, 855, 255));
    Text4 = place(new QLineEdit(Frame2), "Text4", at(1080, 1320, 1095, 285));
    Command1 = place(new QPushButton(Frame2), "Command1", at(2400, 960, 735, 735));
    pictureButton(Command1, "cmd-nom", QStringLiteral("Change le nom du fichier"));

    Frame6 = place(new QGroupBox(QStringLiteral("Changement d'extension"), client), "Frame6",
                   at(3480, 4320, 3255, 1695));
    Combo12 = place(new QComboBox(Frame6), "Combo12", at(120, 360, 3015, 315));
    Label3 =
        place(new QLabel(QStringLiteral("Extension :"), Frame6), "Label3", at(120, 960, 855, 255));
    Text2 = place(new QLineEdit(Frame6), "Text2", at(960, 960, 1215, 285));
    Command2 = place(new QPushButton(Frame6), "Command2", at(2400, 840, 735, 735));
    pictureButton(Command2, "cmd-ext", QStringLiteral("Change l'extension"));
    // Label4 and Label11 start hidden and empty.
    Label4 = place(new QLabel(Frame6), "Label4", at(120, 1200, 2175, 255));
    Label4->setVisible(false);
    Label11 = place(new QLabel(Frame6), "Label11", at(120, 1440, 1935, 255));
    Label11->setVisible(false);
}

void Form1Ui::setupTimes(QWidget *client)
{
    Frame4 = place(new QGroupBox(QStringLiteral("Heure et date"), client), "Frame4",
                   at(6840, 480, 2535, 3855));
    SSTab1 = place(new QTabWidget(Frame4), "SSTab1", at(120, 360, 2295, 1935));
    for (const QString &title :
         {QStringLiteral("Créat."), QStringLiteral("Lecture"), QStringLiteral("Ecrit.")})
        SSTab1->addTab(new QWidget(SSTab1), title);
    // Three tabs share the control's width, as on the tab control the window was drawn with.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    // Each tab gets a third of the control's 2295-twip width in pixels, less 4 pixels, so the
    // three headers fit side by side with scroll buttons off.
    SSTab1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { width: %1px; padding: 3px 0px; }")
            .arg(Twips::toPixels(2295, m_dpi) / 3 - 4));
    // Measured after the style sheet is set, since its padding can change the headers' size, and
    // before the pages are built, since setupTimeTab shifts every place by it.
    m_tabBarHeight = SSTab1->tabBar()->sizeHint().height();
    for (int tab = 0; tab < 3; ++tab)
        setupTimeTab(SSTab1->widget(tab), tab);
    // Frame7 is an untitled box only 135 twips high between the tab control and Check11.
    Frame7 = place(new QGroupBox(Frame4), "Frame7", at(120, 2280, 2295, 135));
    Check11 =
        place(new WrappingCheckBox(QStringLiteral("Mise à l'heure manuelle / automatique"), Frame4),
              "Check11", at(240, 2520, 2175, 375));
    Command4 = place(new QPushButton(Frame4), "Command4", at(120, 3000, 735, 735));
    pictureButton(Command4, "cmd-heure", QStringLiteral("Change les dates et heures"));
    Command5 = place(new QPushButton(Frame4), "Command5", at(1680, 3000, 735, 735));
    pictureButton(Command5, "cmd-horloge",
                  QStringLiteral("Mise à lheure des afficheurs manuel / automatique"));
    Command5->setEnabled(false);
}

// tab must be 0, 1 or 2: it indexes every name table and pointer table below.
void Form1Ui::setupTimeTab(QWidget *page, int tab)
{
    // Places inside the tab control count from its top edge, above the tab headers.
    auto inPage = [this](int l, int t, int w, int h) {
        return at(l, t, w, h).translated(0, -m_tabBarHeight);
    };
    static const char *const dateNames[] = {"DT1", "DT2", "DT3"};
    static const char *const captionNames[] = {"Label5", "Label7", "Label9"};
    static const char *const displayNames[] = {"Label6", "Label8", "Label10"};
    static const char *const captions[] = {"Date de création", "Dernière Lecture",
                                           "Dernière Ecriture"};
    auto *picker = place(new QDateEdit(page), dateNames[tab], inPage(120, 480, 2055, 375));
    picker->setCalendarPopup(true);
    picker->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    QComboBox *lists[3];
    const int lefts[] = {120, 840, 1560};
    for (int i = 0; i < 3; ++i) {
        // The three lists of a tab are numbered from tab * 3 + 1: tab 1 gives Combo4, Combo5 and
        // Combo6, at lefts 120, 840 and 1560 twips.
        const QByteArray name = "Combo" + QByteArray::number(tab * 3 + i + 1);
        lists[i] = place(new QComboBox(page), name.constData(), inPage(lefts[i], 960, 615, 315));
        // Editable but NoInsert: typed values are not added to the list.
        lists[i]->setEditable(true);
        lists[i]->setInsertPolicy(QComboBox::NoInsert);
    }
    auto *caption = place(new QLabel(QString::fromUtf8(captions[tab]), page), captionNames[tab],
                          inPage(120, 1320, 2055, 255));
    caption->setAlignment(Qt::AlignCenter);
    auto *display = place(new QLabel(page), displayNames[tab], inPage(120, 1560, 2055, 255));
    display->setAlignment(Qt::AlignCenter);
    // The widgets go into their public fields through pointer tables indexed by tab, the same
    // numbering used for their object names.
    QDateEdit **dates[] = {&DT1, &DT2, &DT3};
    *dates[tab] = picker;
    QComboBox **combos[] = {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5,
                            &Combo6, &Combo7, &Combo8, &Combo9};
    for (int i = 0; i < 3; ++i)
        *combos[tab * 3 + i] = lists[i];
    QLabel **captionLabels[] = {&Label5, &Label7, &Label9};
    QLabel **displayLabels[] = {&Label6, &Label8, &Label10};
    *captionLabels[tab] = caption;
    *displayLabels[tab] = display;
}

void Form1Ui::setupAttributes(QWidget *client)
{
    // The five attribute boxes are set by Selection::describeSingleFile from a file's attributes.
    Frame3 = place(new QGroupBox(QStringLiteral("Attributs"), client), "Frame3",
                   at(6840, 4440, 2535, 1575));
    Check1 = place(new QCheckBox(QStringLiteral("Fichier caché"), Frame3), "Check1",
                   at(120, 240, 1335, 255));
    Check2 = place(new QCheckBox(QStringLiteral("Fichier archive"), Frame3), "Check2",
                   at(120, 480, 1575, 255));
    Check5 = place(new QCheckBox(QStringLiteral("Fichier système"), Frame3), "Check5",
                   at(120, 720, 1575, 255));
    Check3 = place(new QCheckBox(QStringLiteral("Lecture seule"), Frame3), "Check3",
                   at(120, 960, 1335, 255));
    Check4 = place(new QCheckBox(QStringLiteral("Fichier normal"), Frame3), "Check4",
                   at(120, 1200, 1455, 255));
    Command3 = place(new QPushButton(Frame3), "Command3", at(1680, 480, 735, 735));
    pictureButton(Command3, "cmd-attr", QStringLiteral("Change les attributs"));
    // Check6 and Check8 stay hidden; Selection::describeSelection sets them from the number of
    // selected rows.
    Check6 = place(new QCheckBox(Frame3), "Check6", at(1920, 360, 255, 255));
    Check6->setVisible(false);
    Check8 = place(new QCheckBox(Frame3), "Check8", at(1680, 360, 255, 255));
    Check8->setVisible(false);
}
