// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
}

void PictureBox::setDrawing(const QPixmap &pixmap)
{
    m_drawing = pixmap;
    update();
}

void PictureBox::clearDrawing()
{
    m_drawing = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    // The frame and background are painted first. A null drawing leaves only those.
    QFrame::paintEvent(event);
    if (m_drawing.isNull())
        return;
    QPainter painter(this);
    // Drawn unscaled from the top-left of the contents, so a larger pixmap is cut at the frame.
    painter.drawPixmap(contentsRect().topLeft(), m_drawing);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Emits only when the left button is released inside the box, so pressing and dragging out
    // does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
