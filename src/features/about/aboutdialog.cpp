// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/about/aboutdialog.h"

#include "core/about/makerinfo.h"
#include "core/common/twips.h"
#include "platform/registryreader.h"
#include "platform/sysinfolauncher.h"
#include "widgets/clickablelabel.h"
#include "widgets/dialogs.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// The registry key that both displayed system values are read from.
const QString CurrentVersionPath =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion");

// Names the control and sets its pixel geometry, then returns it, so creating, naming and placing
// fit in one expression.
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

// The dots per inch are read once, from the screen at construction, or set to 96 when there is no
// screen; every place and the fixed size are converted with that one figure.
AboutDialog::AboutDialog(const RegistryReader &reader, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_reader(reader), m_dialogs(dialogs), m_dpi(screen() ? screen()->logicalDotsPerInch() : 96.0)
{
    setObjectName(QStringLiteral("AboutDialog"));
    // Closing deletes the dialog, which is what lets the owner's QPointer go null so that a later
    // open builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window does not take its owner's font by itself; the places were laid out for it.
    if (parent)
        setFont(parent->font());
    // The window's outer size, less its title bar and border.
    setFixedSize(Twips::toPixels(5790 - 90, 5220 - 420, m_dpi));
    setupControls();
    load();
}

// Places are given in twips and converted with the stored dots per inch.
QRect AboutDialog::at(int left, int top, int width, int height) const
{
    return Twips::toPixels(left, top, width, height, m_dpi);
}

void AboutDialog::setupControls()
{
    // Every control is a child of the dialog with a fixed rectangle and no layout, so moving or
    // resizing one means editing these figures.
    iconLabel = place(new QLabel(this), "iconLabel", at(240, 240, 720, 720));
    iconLabel->setPixmap(QIcon(QStringLiteral(":/icons/kalmero-48.png")).pixmap(48, 48));
    titleLabel = place(centredLabel(QString(), this), "titleLabel", at(1050, 180, 4440, 600));
    QFont big = titleLabel->font();
    big.setPointSize(24);
    big.setBold(true);
    titleLabel->setFont(big);
    versionLabel = place(centredLabel(QStringLiteral("Version 1.0"), this), "versionLabel",
                         at(1050, 840, 4440, 255));
    descriptionLabel = place(centredLabel(MakerInfo::Credits, this), "descriptionLabel",
                             at(1050, 1125, 4440, 450));
    webLink = place(new ClickableLabel(QStringLiteral("Site Web : ") + MakerInfo::WebAddress, this),
                    "webLink", at(240, 1620, 5220, 255));
    emailLink =
        place(new ClickableLabel(QStringLiteral("E-Mail :  ") + MakerInfo::EmailAddress, this),
              "emailLink", at(240, 1905, 5220, 255));
    setupSystemFrame();
    separatorLine = place(new QFrame(this), "separatorLine", at(240, 3360, 5220, 30));
    separatorLine->setFrameShape(QFrame::HLine);
    separatorLine->setFrameShadow(QFrame::Sunken);
    disclaimerLabel =
        place(new QLabel(MakerInfo::Notice, this), "disclaimerLabel", at(240, 3480, 3600, 1200));
    disclaimerLabel->setWordWrap(true);
    disclaimerLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    okButton =
        place(new QPushButton(QStringLiteral("OK"), this), "okButton", at(3960, 3540, 1500, 375));
    okButton->setDefault(true);
    systemInfoButton = place(new QPushButton(QStringLiteral("&Infos système..."), this),
                             "systemInfoButton", at(3960, 4020, 1500, 375));
    // OK closes the dialog, which also deletes it.
    connect(okButton, &QPushButton::clicked, this, &QDialog::close);
    connect(systemInfoButton, &QPushButton::clicked, this, [this] { startSysInfoOrSay(); });
    // The links hand their address, or a mailto: URL built from the e-mail address, to the
    // desktop's default handler.
    connect(webLink, &ClickableLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(MakerInfo::WebAddress)); });
    connect(emailLink, &ClickableLabel::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + MakerInfo::EmailAddress));
    });
}

void AboutDialog::setupSystemFrame()
{
    // Inside the group box the rectangles are relative to the box, not to the dialog.
    systemPanel = place(new QGroupBox(this), "systemPanel", at(240, 2220, 5220, 1020));
    systemCaption = place(new QLabel(QStringLiteral("Système d'exploitation :"), systemPanel),
                          "systemCaption", at(120, 180, 2040, 255));
    systemName = place(new QLabel(systemPanel), "systemName", at(2160, 180, 2940, 255));
    ownerCaption = place(new QLabel(QStringLiteral("Licence accordée à :"), systemPanel),
                         "ownerCaption", at(120, 600, 2040, 255));
    ownerName = place(new QLabel(systemPanel), "ownerName", at(2160, 600, 2940, 255));
    // Registry values are shown as plain text, so any markup in them appears as written.
    for (QLabel *value : {systemName, ownerName})
        value->setTextFormat(Qt::PlainText);
}

void AboutDialog::load()
{
    setWindowTitle(QStringLiteral("À propos de ") + MakerInfo::ApplicationTitle);
    // The version is built from the three numbers and replaces the "Version 1.0" text set at
    // creation.
    versionLabel->setText(QStringLiteral("Version %1.%2.%3")
                              .arg(MakerInfo::VersionMajor)
                              .arg(MakerInfo::VersionMinor)
                              .arg(MakerInfo::VersionRevision));
    titleLabel->setText(MakerInfo::ApplicationTitle);
    systemName->setText(registryText(CurrentVersionPath, QStringLiteral("ProductName")));
    ownerName->setText(registryText(CurrentVersionPath, QStringLiteral("RegisteredOwner")));
}

QString AboutDialog::registryText(const QString &path, const QString &valueName)
{
    const RegistryReader::StringResult result = m_reader.readString(path, valueName);
    // A format error is shown to the user in its own message box, but the value that was read is
    // still returned and displayed.
    if (!result.formatError.isEmpty())
        m_dialogs.message(result.formatError, QString(), MessageIcon::None, MessageButtons::Ok);
    return result.value;
}

void AboutDialog::startSysInfoOrSay()
{
    // startSysInfo gets the same reader; only its failure is answered, with a fixed message.
    if (!startSysInfo(m_reader))
        m_dialogs.message(
            QStringLiteral("Les informations système ne sont pas disponibles actuellement"),
            QString(), MessageIcon::None, MessageButtons::Ok);
}
