// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

// The full-screen picture view: borderless, covering the screen, kept out of the task bar. A
// click anywhere closes it (Escape too, for the keyboard).
class FullScreenView : public QWidget
{
    Q_OBJECT
public:
    explicit FullScreenView(QWidget *parent = nullptr);

    // The inner size the view has once shown: the whole screen it opens on.
    QSizeF innerSize() const;
    void clearPicture();
    // Draws `picture` (already decoded at the drawn size) into `target`.
    void setPicture(const QImage &picture, const QRectF &target);
    QRectF pictureRect() const { return m_target; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage m_picture;
    QRectF m_target;
};
