// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/rename/changepreview.h"

#include "core/common/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

qreal screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

template <typename Widget> Widget *place(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A tooltip that shows a name as it is, never read as markup.
QString plainToolTip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

ChangePreview::ChangePreview(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ChangePreview"));
    setWindowTitle(QStringLiteral("Pré-Visualisation"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (parent)
        setFont(parent->font());
    const qreal dpi = screenDpi();
    const auto at = [dpi](int left, int top, int width, int height) {
        return Twips::toPixels(left, top, width, height, dpi);
    };
    setFixedSize(Twips::toPixels(4680, 1890, dpi));
    listedCaption = place(new QLabel(QStringLiteral("Fichier d'origine :"), this), "listedCaption",
                          at(240, 480, 1215, 255));
    listedNameLabel = place(new QLabel(this), "listedNameLabel", at(1560, 480, 2895, 255));
    resultCaption = place(new QLabel(QStringLiteral("Résultat :"), this), "resultCaption",
                          at(240, 720, 855, 255));
    resultNameLabel = place(new QLabel(this), "resultNameLabel", at(1560, 720, 2775, 255));
    okButton =
        place(new QPushButton(QStringLiteral("Ok"), this), "okButton", at(1560, 1320, 1575, 495));
    okButton->setDefault(true);
    // The captions were measured for a narrower face: they may take the room up to the names.
    for (QLabel *caption : {listedCaption, resultCaption})
        caption->resize(qBound(caption->width(), caption->sizeHint().width(),
                               listedNameLabel->x() - caption->x()),
                        caption->height());
    // Names are shown as they are, never read as markup.
    for (QLabel *label : {listedNameLabel, resultNameLabel})
        label->setTextFormat(Qt::PlainText);
    connect(okButton, &QPushButton::clicked, this, &QDialog::close);
}

void ChangePreview::setNames(const QString &listedName, const QString &result)
{
    listedNameLabel->setText(listedName);
    resultNameLabel->setText(result);
    // A long name is cut at the label's edge; its tooltip shows it whole. A screen reader would
    // take the tooltip's markup as the description: it gets the name as it is.
    for (const auto &[label, name] :
         {std::pair{listedNameLabel, listedName}, {resultNameLabel, result}}) {
        label->setToolTip(plainToolTip(name));
        label->setAccessibleDescription(name);
    }
}

void ChangePreview::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        centreOnScreen();
        m_placed = true;
    }
    QDialog::showEvent(event);
}

void ChangePreview::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
