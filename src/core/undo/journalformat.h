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
    // What every step leaves, when it is the same for all (the times a change gives): stands
    // for each step's `made` line.
    QByteArray made;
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
Q_DECLARE_TYPEINFO(JournalStep, Q_RELOCATABLE_TYPE);

// Which run of the batch's steps the journal tells of last: the command itself, its undo, or
// its redo. Each run starts with its own line and ends with a closing mark.
enum class JournalRun { Do, Undo, Redo };

struct JournalState
{
    JournalRun run = JournalRun::Do;
    bool closed = false;    // the last run ended (done or cancelled) and was marked so
    bool cancelled = false; // the last run was stopped by the user before its end
    // The batch's changes are taken back: an undo ran to its end.
    bool undone() const { return run == JournalRun::Undo && closed && !cancelled; }
    // A run was cut (a crash, a power cut): the disk must be looked at.
    bool interrupted() const { return !closed; }
};

struct JournalReading
{
    JournalHeader header;
    QList<JournalStep> steps;
    // Steps of the last run marked done: forward for the command and its redo, from the end for
    // an undo. A hint while a run is open; once closed, the exact count of steps it tried.
    qint64 doneHint = 0;
    JournalState state;
    // The steps the command itself tried, once its run was closed; -1 when it was cut: each
    // step must then be looked at on disk.
    qint64 tried = -1;
    // Copies: the identity of the file each step made, once it was made (empty otherwise).
    QList<QByteArray> made;
    qint64 unreadLine = 0; // first line that could not be read (1-based); 0: every line read
    // Bytes of the lines read, from the start; whether the last of them ends with its line
    // break (a line written whole but without it is read too).
    qsizetype readBytes = 0;
    bool endsWithBreak = true;
    QString problem; // French, why that line was left, for the message
};

namespace JournalFormat {

constexpr int Version = 1;

QByteArray headerLine(const JournalHeader &header);
// A step's line; the folder is left out when `previousFolder` is the same (the folder of the
// step before, for the reader to take again).
QByteArray stepLine(qint64 index, const JournalStep &step,
                    const QByteArray *previousFolder = nullptr);
// The header and every step's line, as a batch's journal starts.
QByteArray batchLines(const JournalHeader &header, const QList<JournalStep> &steps);
// Every step before `count` is done (in an undo: every step from `count` on is undone).
QByteArray doneLine(qint64 count);
// The file step `index` made is `identity` (copies: what its undo compares before removing).
QByteArray madeLine(qint64 index, const QByteArray &identity);
// The same line appended to `text`: one buffer for the lines of a whole batch.
void appendMadeLine(QByteArray *text, qint64 index, const QByteArray &identity);
// The start of an undo, or of a redo, of the steps written.
QByteArray runLine(JournalRun run);
QByteArray closedLine(bool cancelled = false);
// The end of a run a crash cut, closed at start-up with the files kept as they are: how far it
// went is not known.
QByteArray keptLine();

// Reads what it can: the lines up to the first one cut, malformed, out of order or of another
// version; what follows is left out and said in `problem`.
JournalReading read(const QByteArray &text);

} // namespace JournalFormat
