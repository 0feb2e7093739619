// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QUrl>

// The file: URL of a path given as the file system's bytes. Bytes that are not valid UTF-8
// stay percent-encoded, so that the URL still names the same file.
QUrl itemUrl(const QByteArray &path);
