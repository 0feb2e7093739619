// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/drivetext.h"

QString driveText(const QString &mountPoint, const QString &label)
{
    if (label.isEmpty())
        return mountPoint;
    return mountPoint + QStringLiteral(" [") + label + u']';
}

namespace {

// The mount point without a trailing "/", except for the root itself.
QByteArrayView trimmedMountPoint(const QByteArray &mountPoint)
{
    QByteArrayView view(mountPoint);
    while (view.size() > 1 && view.endsWith('/'))
        view.chop(1);
    return view;
}

bool holds(QByteArrayView mountPoint, const QByteArray &path)
{
    if (mountPoint.isEmpty() || !path.startsWith(mountPoint))
        return false;
    // Whole components only: "/media/c" does not hold "/media/cle".
    return mountPoint.endsWith('/') || path.size() == mountPoint.size() ||
           path.at(mountPoint.size()) == '/';
}

} // namespace

int volumeIndexForPath(const QList<QByteArray> &mountPoints, const QByteArray &path)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < mountPoints.size(); ++i) {
        const QByteArrayView mountPoint = trimmedMountPoint(mountPoints[i]);
        // On a tie the later mount wins: it hides the one mounted before it on that folder.
        if (holds(mountPoint, path) && mountPoint.size() >= bestLength) {
            best = i;
            bestLength = mountPoint.size();
        }
    }
    return best;
}
