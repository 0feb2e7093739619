// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QPixmap>

// A picture box that keeps what is drawn on it (previewBox), so the drawing survives being
// covered and shown again.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    QSize innerSize() const { return contentsRect().size(); }
    void setDrawing(const QPixmap &pixmap);
    void clearDrawing();
    bool hasDrawing() const { return !m_drawing.isNull(); }
    QPixmap drawing() const { return m_drawing; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_drawing;
};
