/*
 * Builds the About dialog as fixed-size controls placed in twips and scaled by one DPI value, then
 * fills in the title, the version and the operating-system fields from the registry reader. The
 * constructor sets the font first, then the size, then creates the controls, and loads text only
 * at the end, because load() writes into labels that setupControls() creates. Each registry read
 * shows any format error through Dialogs but still returns its value to the label. The
 * system-information button and the two link labels are wired to their actions while the controls
 * are set up.
 */
#include "about/frmabout.h"

#include "about/clickablelabel.h"
#include "about/makerinfo.h"
#include "about/registryreader.h"
#include "about/sysinfolauncher.h"
#include "app/dialogs.h"
#include "app/twips.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

const QString CurrentVersionPath =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion");

// Names, positions and returns a control, so creating, naming and placing it fit in one
// expression.
template <typename Control> Control *place(Control *control, const char *name, const QRect &rect)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The DPI falls back to 96 when the dialog has no screen yet. Every at() call scales by this
// single value, so all places share one scale.
FrmAbout::FrmAbout(const RegistryReader &reader, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_reader(reader), m_dialogs(dialogs), m_dpi(screen() ? screen()->logicalDotsPerInch() : 96.0)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing destroys the dialog; this is what lets AboutBox tell that it must build a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window does not take its owner's font by itself; the places were laid out for it.
    if (parent)
        setFont(parent->font());
    // The window's outer size, less its title bar and border.
    setFixedSize(Twips::toPixels(5790 - 90, 5220 - 420, m_dpi));
    // The controls must exist before load() sets their texts.
    setupControls();
    load();
}

// Twips are 1/1440 inch, so at 96 DPI the 720-twip icon box comes to 48 pixels, matching the 48 by
// 48 pixmap.
QRect FrmAbout::at(int left, int top, int width, int height) const
{
    return Twips::toPixels(left, top, width, height, m_dpi);
}

void FrmAbout::setupControls()
{
    picIcon = place(new QLabel(this), "picIcon", at(240, 240, 720, 720));
    picIcon->setPixmap(QIcon(QStringLiteral(":/icons/kalmero-48.png")).pixmap(48, 48));
    lblTitle = place(centredLabel(QString(), this), "lblTitle", at(1050, 180, 4440, 600));
    QFont big = lblTitle->font();
    big.setPointSize(24);
    big.setBold(true);
    lblTitle->setFont(big);
    // The fixed caption is replaced in load() by the version numbers from MakerInfo.
    lblVersion = place(centredLabel(QStringLiteral("Version 1.0"), this), "lblVersion",
                       at(1050, 840, 4440, 255));
    lblDescription =
        place(centredLabel(MakerInfo::Credits, this), "lblDescription", at(1050, 1125, 4440, 450));
    // The captions carry French prefixes, but a click opens the bare web address, or the e-mail
    // address with mailto: in front.
    Label6 = place(new ClickableLabel(QStringLiteral("Site Web : ") + MakerInfo::WebAddress, this),
                   "Label6", at(240, 1620, 5220, 255));
    Label1 = place(new ClickableLabel(QStringLiteral("E-Mail :  ") + MakerInfo::EmailAddress, this),
                   "Label1", at(240, 1905, 5220, 255));
    setupSystemFrame();
    Line1 = place(new QFrame(this), "Line1", at(240, 3360, 5220, 30));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    lblDisclaimer =
        place(new QLabel(MakerInfo::Notice, this), "lblDisclaimer", at(240, 3480, 3600, 1200));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", at(3960, 3540, 1500, 375));
    // As the default button, OK answers the Enter key.
    cmdOK->setDefault(true);
    cmdSysInfo = place(new QPushButton(QStringLiteral("&Infos système..."), this), "cmdSysInfo",
                       at(3960, 4020, 1500, 375));
    // With WA_DeleteOnClose set, closing also destroys the dialog and all of its controls.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { startSysInfoOrSay(); });
    connect(Label6, &ClickableLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(MakerInfo::WebAddress)); });
    connect(Label1, &ClickableLabel::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + MakerInfo::EmailAddress));
    });
}

void FrmAbout::setupSystemFrame()
{
    Frame1 = place(new QGroupBox(this), "Frame1", at(240, 2220, 5220, 1020));
    Label2 = place(new QLabel(QStringLiteral("Système d'exploitation :"), Frame1), "Label2",
                   at(120, 180, 2040, 255));
    Label4 = place(new QLabel(Frame1), "Label4", at(2160, 180, 2940, 255));
    Label3 = place(new QLabel(QStringLiteral("Licence accordée à :"), Frame1), "Label3",
                   at(120, 600, 2040, 255));
    Label5 = place(new QLabel(Frame1), "Label5", at(2160, 600, 2940, 255));
    // The value labels show registry text as plain text, so any markup in an owner name is shown
    // literally and not rendered.
    for (QLabel *value : {Label4, Label5})
        value->setTextFormat(Qt::PlainText);
}

void FrmAbout::load()
{
    setWindowTitle(QStringLiteral("À propos de ") + MakerInfo::ApplicationTitle);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(MakerInfo::VersionMajor)
                            .arg(MakerInfo::VersionMinor)
                            .arg(MakerInfo::VersionRevision));
    lblTitle->setText(MakerInfo::ApplicationTitle);
    // Both values come from the same key path. A format error in either is shown before its label
    // gets whatever value the reader returned.
    Label4->setText(readString(CurrentVersionPath, QStringLiteral("ProductName")));
    Label5->setText(readString(CurrentVersionPath, QStringLiteral("RegisteredOwner")));
}

// Shows the reader's format error, if there is one, in a message box and still returns the value.
// A label can therefore be filled even after the user has seen an error.
QString FrmAbout::readString(const QString &path, const QString &valueName)
{
    const RegistryReader::StringResult result = m_reader.readString(path, valueName);
    if (!result.formatError.isEmpty())
        m_dialogs.message(result.formatError, QString(), MessageIcon::None, MessageButtons::Ok);
    return result.value;
}

// startSysInfo reports whether the tool started; when it did not, the user gets a message instead.
void FrmAbout::startSysInfoOrSay()
{
    if (!startSysInfo(m_reader))
        m_dialogs.message(
            QStringLiteral("Les informations système ne sont pas disponibles actuellement"),
            QString(), MessageIcon::None, MessageButtons::Ok);
}
