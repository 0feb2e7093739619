// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/previewplacement.h"

#include <algorithm>

namespace {

QRectF centred(qreal w, qreal h, qreal bw, qreal bh)
{
    return QRectF((bw - w) / 2, (bh - h) / 2, w, h);
}

QRectF placeWide(qreal pw, qreal ph, qreal bw, qreal bh)
{
    const qreal k = bw / pw;
    const qreal w = k * pw;
    const qreal h = k * ph;
    if (h > bh) {
        // Nearly square: filling the width would overflow the height.
        const qreal m = bh / h;
        return centred(m * w, m * h, bw, bh);
    }
    return centred(w, h, bw, bh);
}

} // namespace

QRectF placePicture(const QSizeF &picture, const QSizeF &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRectF();
    const qreal pw = picture.width();
    const qreal ph = picture.height();
    const qreal bw = box.width();
    const qreal bh = box.height();
    if (pw < bw && ph < bh)
        return centred(pw, ph, bw, bh);
    if (pw > ph)
        return placeWide(pw, ph, bw, bh);
    if (pw < ph) {
        const qreal k = bh / ph;
        return centred(k * pw, k * ph, bw, bh);
    }
    // A square that does not fit: both scalings agree on a square as large as the box allows.
    const qreal side = std::min(bw, bh);
    return centred(side, side, bw, bh);
}

QRectF placeFullScreen(const QSizeF &picture, const QSizeF &screen)
{
    const QRectF placed = placePicture(picture, screen);
    if (placed.width() <= screen.width())
        return placed;
    const qreal m = screen.width() / placed.width();
    return centred(placed.width() * m, placed.height() * m, screen.width(), screen.height());
}
