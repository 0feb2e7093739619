// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// The folders the benchmarks read, kept under /tmp/kalmero-bench from one run to the next.
namespace BenchFolders {

// An empty folder to leave the big one for; an empty array when it cannot be made.
QByteArray emptyFolder();

// A folder of `files` files, made on first use (mostly empty files named IMG_000001.jpg...,
// with a few other name forms and sizes among them); an empty array when it cannot be made.
QByteArray filledFolder(qint64 files);

// The folder sizes the open, select-all, rename and attribute benchmarks run at: `usual`, and a
// million files as well when KALMERO_BENCH_MILLION is set to anything but 0 (several minutes
// and about 1 GB of disk the first time, to make the folders).
std::vector<qint64> sizes(std::vector<qint64> usual);
// A folder of undo journals of its own, `name` telling whose, emptied: under KALMERO_BENCH_DIR
// when it is set, else under /tmp/kalmero-bench; never the user's own.
QByteArray journalFolder(const char *name);

// The entries of `folder` that are not folders; -1 when it cannot be read.
qint64 countFiles(const QByteArray &folder);

} // namespace BenchFolders
