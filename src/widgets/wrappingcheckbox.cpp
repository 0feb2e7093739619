// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/wrappingcheckbox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the box alone, with the caption cleared. The caption is then put back so the
    // contents rectangle is measured with it, and it is drawn word-wrapped inside that rectangle.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    option.text = caption;
    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.drawText(textRect, Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft, caption);
}
