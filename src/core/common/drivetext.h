// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The text driveList shows for a volume: its mount path, then the label in brackets where there
// is one ("/media/cle [PHOTOS]").
QString driveText(const QString &mountPoint, const QString &label);

// Index of the volume whose mount point holds `path` (longest matching mount point, on whole
// path components); -1 when none does.
int volumeIndexForPath(const QList<QByteArray> &mountPoints, const QByteArray &path);
