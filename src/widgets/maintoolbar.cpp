// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/maintoolbar.h"

#include "core/common/twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace {

// ImageList1: the icon at each 1-based position (position 14 has no key of its own and carries
// the extension drawing; 21 is the whole-batch preview's).
const char *const ImageFiles[] = {"fichier", "sortie", "aide",    "supprime", "copie",    "deplace",
                                  "vue",     "suprep", "deplrep", "copierep", "fichier2", "aide2",
                                  "nom",     "ext",    "ext",     "tout",     "cache",    "voir",
                                  "attr",    "heur",   "lot"};

// Takes a 1-based position, so position 1 reads ImageFiles[0] ("fichier") and 21 reads "lot". The
// icon holds both the small file and the "-32" file, and Qt picks whichever fits the size it draws
// at.
QIcon imageListIcon(int position)
{
    const QString name = QString::fromLatin1(ImageFiles[position - 1]);
    QIcon icon(QStringLiteral(":/icons/%1.png").arg(name));
    icon.addFile(QStringLiteral(":/icons/%1-32.png").arg(name));
    return icon;
}

} // namespace

MainToolbar::MainToolbar(qreal dpi, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // One button's size in pixels, from 345 by 330 twips. Every button in the row shares it.
    const QSize size = Twips::toPixels(345, 330, dpi);
    // Sixteen buttons and five separators fill the room before the placeholder exactly.
    const int before = Twips::toPixels(5760, dpi) - 16 * size.width();
    // Spreads `before` pixels over the five separators, and the first `before % 5` of them get one
    // extra pixel. For example, before = 27 gives 27 / 5 = 5 with 2 left over, so the widths are
    // 6, 6, 5, 5, 5, which add up to 27.
    auto separator = [before](int index) { return before / 5 + (index < before % 5 ? 1 : 0); };
    addSeparator(separator(0));
    addButton(QStringLiteral("fichier"), QStringLiteral("Ouvrir"), 11, size);
    addButton(QStringLiteral("supprime"), QStringLiteral("Supprime le fichier"), 4, size);
    addButton(QStringLiteral("copie"), QStringLiteral("Copie le fichier"), 5, size);
    addButton(QStringLiteral("deplace"), QStringLiteral("Deplace le fichier"), 6, size);
    addSeparator(separator(1));
    addButton(QStringLiteral("voir"), QStringLiteral("Voir en plein écran un fichier image"), 18,
              size);
    addButton(QStringLiteral("cache"), QStringLiteral("Affiche caches / systèmes"), 17, size);
    addButton(QStringLiteral("vue"), QStringLiteral("Pré-Visualisation changement"), 7, size);
    addButton(QStringLiteral("lot"), QStringLiteral("Aperçu de tous les changements"), 21, size);
    addSeparator(separator(2));
    addButton(QStringLiteral("copierep"), QStringLiteral("Copie du répertoire"), 10, size);
    addButton(QStringLiteral("suprep"), QStringLiteral("Supprime le répertoire"), 8, size);
    addButton(QStringLiteral("deplrep"), QStringLiteral("Deplace le répertoire"), 9, size);
    addSeparator(separator(3));
    addButton(QStringLiteral("nom"), QStringLiteral("Change le nom"), 13, size);
    addButton(QStringLiteral("ext"), QStringLiteral("Change l'extension"), 14, size);
    addButton(QStringLiteral("heur"), QStringLiteral("Change l'heure et la date"), 20, size);
    addButton(QStringLiteral("attr"), QStringLiteral("Change les attributs"), 19, size);
    addButton(QStringLiteral("tout"), QStringLiteral("Change noms et extensions"), 16, size);
    addSeparator(separator(4));
    m_placeholder = new QWidget(this);
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setFixedSize(Twips::toPixels(1300, dpi), size.height());
    layout->addWidget(m_placeholder);
    // The placeholder counts as an item too. The total ends at 18 buttons + 6 separators + 1
    // placeholder = 25.
    ++m_itemCount;
    addSeparator(Twips::toPixels(120, dpi));
    addButton(QStringLiteral("aide"), QStringLiteral("Aide"), 12, size);
    addButton(QStringLiteral("sortie"), QStringLiteral("Quitter"), 2, size);
    // The stretch takes up any width left over on the right, so every item keeps its fixed place
    // counted from the left edge.
    layout->addStretch(1);
    // "cache" is the only button made checkable. QAbstractButton::setChecked does nothing on a
    // button that is not checkable, so setButtonPressed only has an effect here.
    m_buttons.value(QStringLiteral("cache"))->setCheckable(true);
}

QStringList MainToolbar::keys() const
{
    return m_keys;
}

void MainToolbar::setButtonPressed(const QString &key, bool pressed)
{
    // An unknown key gives a null pointer from the hash and is ignored.
    if (QToolButton *target = m_buttons.value(key))
        target->setChecked(pressed);
}

void MainToolbar::addSeparator(int width)
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(width);
    layout()->addWidget(line);
    ++m_itemCount;
}

void MainToolbar::addButton(const QString &key, const QString &toolTip, int image, QSize size)
{
    auto *button = new QToolButton(this);
    button->setObjectName(key);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setIcon(imageListIcon(image));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFixedSize(size);
    // As in a toolbar of the desktop, Tab passes the buttons by: each has its menu entry.
    button->setFocusPolicy(Qt::NoFocus);
    // The key is captured by value, so each button emits its own key however long it lives.
    connect(button, &QToolButton::clicked, this, [this, key] { Q_EMIT buttonClicked(key); });
    layout()->addWidget(button);
    m_buttons.insert(key, button);
    // The list keeps left-to-right order, which the hash does not.
    m_keys.append(key);
    ++m_itemCount;
}
