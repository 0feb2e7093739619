// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/view/fullscreenview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

FullScreenView::FullScreenView(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FullScreenView"));
    setWindowTitle(QStringLiteral("Visualisation Ruzored Aza"));
    // Closing deletes the view, so no pointer to it may be used after `close()`.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Full screen on the screen that shows the main window, the one innerSize() measures.
    if (parent && parent->screen())
        setScreen(parent->screen());
}

QSizeF FullScreenView::innerSize() const
{
    const QScreen *target = parentWidget() ? parentWidget()->screen() : screen();
    // Without any screen, the widget's own size is used.
    return target ? QSizeF(target->geometry().size()) : QSizeF(size());
}

void FullScreenView::clearPicture()
{
    m_picture = QImage();
    m_target = QRectF();
    update();
}

void FullScreenView::setPicture(const QImage &picture, const QRectF &target)
{
    m_picture = picture;
    m_target = target;
    update();
}

void FullScreenView::paintEvent(QPaintEvent *)
{
    // With no picture, only the auto-filled background shows.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is scaled into `m_target` with smoothing.
    painter.drawImage(m_target, m_picture);
}

void FullScreenView::mouseReleaseEvent(QMouseEvent *)
{
    close();
}

void FullScreenView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
