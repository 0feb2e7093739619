// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/view/propertieswindow.h"

#include "core/view/propertytexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString timeText(const QDateTime &when)
{
    // An invalid time, one the file system does not keep, gets an explanation instead of a date.
    if (!when.isValid())
        return QStringLiteral("inconnue (non conservée par ce système de fichiers)");
    const QLocale locale = QLocale::system();
    // The date uses the system's short format, followed by a 24-hour time with seconds.
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace

PropertiesWindow::PropertiesWindow(const QString &name, const QString &folder, const QString &type,
                                   const ItemProperties &properties, QWidget *parent)
    : QDialog(parent), m_form(new QFormLayout)
{
    setObjectName(QStringLiteral("PropertiesWindow"));
    setWindowTitle(QStringLiteral("Propriétés de ") + name);
    setAttribute(Qt::WA_DeleteOnClose);
    addLine(QStringLiteral("Nom :"), name);
    addLine(QStringLiteral("Dossier :"), folder);
    addLine(QStringLiteral("Type :"), type);
    // Folders get no size line.
    if (!properties.isFolder)
        addLine(QStringLiteral("Taille :"), PropertyTexts::size(properties.size));
    addLine(QStringLiteral("Créé le :"), timeText(properties.created));
    addLine(QStringLiteral("Dernier accès :"), timeText(properties.lastAccess));
    addLine(QStringLiteral("Modifié le :"), timeText(properties.lastWrite));
    addLine(QStringLiteral("Attributs :"), PropertyTexts::attributes(properties.attributes));
    // For example, the line reads "owner:group".
    addLine(QStringLiteral("Propriétaire :"), properties.owner + u':' + properties.group);
    addLine(QStringLiteral("Permissions :"), PropertyTexts::permissions(properties.mode));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
    // Close and Escape both reject the box, and closing deletes the window through
    // `WA_DeleteOnClose`.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
    // The window is at least 60 average characters wide.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    // As high as its lines need at that width, with no empty band above the button.
    adjustSize();
    // Word-wrapped values make the height depend on the width, so the window is resized to the
    // total height its lines need at the width `adjustSize()` chose.
    if (layout->hasHeightForWidth())
        resize(width(), layout->totalHeightForWidth(width()));
}

void PropertiesWindow::addLine(const QString &caption, const QString &value)
{
    // Plain text shows a name that looks like markup exactly as it is. The value can be selected
    // and copied.
    auto *label = new QLabel(value, this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    m_form->addRow(caption, label);
}

QString PropertiesWindow::shownValue(const QString &caption) const
{
    // A row is found by the exact caption text, such as "Nom :". The first match wins, and an
    // empty string comes back when no caption matches.
    for (int row = 0; row < m_form->rowCount(); ++row) {
        auto *label = qobject_cast<QLabel *>(m_form->itemAt(row, QFormLayout::LabelRole)->widget());
        if (label && label->text() == caption)
            return qobject_cast<QLabel *>(m_form->itemAt(row, QFormLayout::FieldRole)->widget())
                ->text();
    }
    return QString();
}
