// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QWidget>

class QToolButton;

// toolbar: 25 items laid out left to right at fixed widths, so that the placeholder (where
// fileTypeFilter sits) lands where the window's design puts it.
class MainToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit MainToolbar(qreal dpi, QWidget *parent = nullptr);

    QToolButton *button(const QString &key) const { return m_buttons.value(key); }
    QStringList keys() const; // button keys, left to right
    QWidget *placeholder() const { return m_placeholder; }
    int itemCount() const { return m_itemCount; }
    void setButtonPressed(const QString &key, bool pressed);

Q_SIGNALS:
    // ButtonClick: the key of the clicked button.
    void buttonClicked(const QString &key);

private:
    void addSeparator(int width);
    void addButton(const QString &key, const QString &toolTip, int image, QSize size);

    QHash<QString, QToolButton *> m_buttons;
    QStringList m_keys;
    QWidget *m_placeholder = nullptr;
    int m_itemCount = 0;
};
