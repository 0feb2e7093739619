// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

// How wide each status panel is drawn: its designed width, widened to the width its text needs
// out of the room the bar has to spare. Room is taken first from the last panel (which takes
// what is left over), then from panels whose text is shorter than their designed width.
namespace PanelWidths {

struct Layout
{
    QList<int> widths;
    QList<bool> fits; // false: the panel's text is wider than what it was given
};

// `designed` and `needed` have one entry per panel; `room` is the width the panels share
// (gaps already taken off). The last panel takes whatever room is left.
Layout fit(const QList<int> &designed, const QList<int> &needed, int room);

} // namespace PanelWidths
