// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/panelwidths.h"

#include <algorithm>
#include <numeric>

namespace PanelWidths {

namespace {

int sum(const QList<int> &values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

// Gives `want` more pixels to the panels that need them, in order, out of `spare`.
void widen(QList<int> &widths, const QList<int> &needed, int spare)
{
    for (qsizetype i = 0; i < widths.size() && spare > 0; ++i) {
        const int more = std::min(spare, std::max(0, needed.at(i) - widths.at(i)));
        widths[i] += more;
        spare -= more;
    }
}

} // namespace

Layout fit(const QList<int> &designed, const QList<int> &needed, int room)
{
    Layout layout;
    layout.widths = designed;
    const qsizetype last = designed.size() - 1;
    if (last < 0)
        return layout;
    // Panels whose text is shorter than designed lend the difference; the last panel keeps at
    // least the width its own text needs.
    QList<int> floor = designed;
    int spare = room - sum(designed);
    for (qsizetype i = 0; i < designed.size(); ++i) {
        floor[i] = std::min(designed.at(i), needed.at(i));
        spare += designed.at(i) - floor.at(i);
    }
    layout.widths = floor;
    widen(layout.widths, needed, spare);
    // What no panel needed goes back to the panels' designed widths first, then to the last.
    int left = room - sum(layout.widths);
    for (qsizetype i = 0; i < designed.size() && left > 0; ++i) {
        const int back = std::min(left, std::max(0, designed.at(i) - layout.widths.at(i)));
        layout.widths[i] += back;
        left -= back;
    }
    layout.widths[last] += std::max(0, left);
    for (qsizetype i = 0; i < designed.size(); ++i)
        layout.fits.append(layout.widths.at(i) >= needed.at(i));
    return layout;
}

} // namespace PanelWidths
