// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Joins a folder and a name: a "/" between them unless the folder already ends with one
// (only the root "/" does).
QByteArray joinPath(const QByteArray &folder, const QByteArray &name);
QString joinPath(const QString &folder, const QString &name);

// The folder with the joining rule applied: a trailing "/" unless it already has one.
QByteArray withTrailingSeparator(const QByteArray &folder);
