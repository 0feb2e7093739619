// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The undo journal's lines: one JSON object per line, each with the format's version, so that a
// batch's intent can be written before its first change and read back after a crash.
struct JournalHeader
{
    QString command; // the procedure that made the batch, e.g. "renameSelected"
    QString label;   // what the Undo entry says, e.g. "renommage de 3 fichiers"
    QString started; // ISO 8601, UTC
    qint64 steps = 0;
};

// One change of a batch: `folder` holds the entry, `from` is its state before, `to` after. For
// a rename both are names; other commands keep their own encoded states there.
struct JournalStep
{
    QString operation; // "rename", "move", "times", "attributes", "copy"
    QByteArray folder;
    QByteArray from;
    QByteArray to;
};

struct JournalReading
{
    JournalHeader header;
    QList<JournalStep> steps;
    qint64 doneHint = 0;   // steps the journal marked done: a hint, the disk decides
    bool closed = false;   // the batch ended (done or cancelled) and was marked so
    qint64 unreadLine = 0; // first line that could not be read (1-based); 0: every line read
    QString problem;       // French, why that line was left, for the message
};

namespace JournalFormat {

constexpr int Version = 1;

QByteArray headerLine(const JournalHeader &header);
QByteArray stepLine(qint64 index, const JournalStep &step);
// Every step before `count` is done.
QByteArray doneLine(qint64 count);
QByteArray closedLine();

// Reads what it can: the lines up to the first one cut, malformed, out of order or of another
// version; what follows is left out and said in `problem`.
JournalReading read(const QByteArray &text);

} // namespace JournalFormat
