// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filesystem.h"

#include <QDialog>

class QFormLayout;
class QLabel;

// The program's own properties window, for when no file manager shows one: name, folder,
// type, size, the three times, attributes, owner and permissions.
class PropertiesWindow : public QDialog
{
    Q_OBJECT
public:
    PropertiesWindow(const QString &name, const QString &folder, const QString &type,
                     const ItemProperties &properties, QWidget *parent = nullptr);

    // The value shown against a caption such as "Taille :"; empty when there is no such line.
    QString shownValue(const QString &caption) const;

private:
    void addLine(const QString &caption, const QString &value);

    QFormLayout *m_form;
};
