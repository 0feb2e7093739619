// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/batchwindowframe.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace BatchWindowFrame {

void prepare(QDialog *window, const QString &objectName, const QString &title)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    // Closing by "Fermer" or by the title bar deletes the dialog.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    // A window without a parent keeps its default font.
    if (QWidget *parent = window->parentWidget())
        window->setFont(parent->font());
}

QDialogButtonBox *applyAndClose(QDialog *window, QPushButton **apply, QPushButton **close)
{
    auto *buttons = new QDialogButtonBox(window);
    *apply = buttons->addButton(QStringLiteral("&Appliquer"), QDialogButtonBox::AcceptRole);
    (*apply)->setObjectName(QStringLiteral("applyButton"));
    *close = buttons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    (*close)->setObjectName(QStringLiteral("closeButton"));
    // Enter never runs the batch by accident.
    (*apply)->setAutoDefault(false);
    (*close)->setDefault(true);
    // Only "Fermer" is wired here; the caller connects "Appliquer" itself.
    QObject::connect(*close, &QPushButton::clicked, window, &QDialog::close);
    return buttons;
}

} // namespace BatchWindowFrame
