/*
 * Frameless tool window that draws one image scaled into a target rectangle and closes itself on a
 * mouse release or Escape. It is deleted once closed, so it is held through a QPointer.
 */
#include "view/form2.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

Form2::Form2(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Visualisation Ruzored Aza"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Full screen on the screen that shows the main window, the one innerSize() measures.
    if (parent && parent->screen())
        setScreen(parent->screen());
}

QSizeF Form2::innerSize() const
{
    // Measures the screen the window was placed on; with no screen at all, it falls back to the
    // widget's own size.
    const QScreen *target = parentWidget() ? parentWidget()->screen() : screen();
    return target ? QSizeF(target->geometry().size()) : QSizeF(size());
}

void Form2::clearPicture()
{
    m_picture = QImage();
    m_target = QRectF();
    update();
}

void Form2::setPicture(const QImage &picture, const QRectF &target)
{
    m_picture = picture;
    m_target = target;
    update();
}

void Form2::paintEvent(QPaintEvent *)
{
    // After clearPicture nothing is painted, and the auto-filled background shows.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_target, m_picture);
}

void Form2::mouseReleaseEvent(QMouseEvent *)
{
    close();
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
