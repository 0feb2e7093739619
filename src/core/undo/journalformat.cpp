// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/journalformat.h"

#include "core/undo/journaltext.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>

namespace JournalFormat {

namespace {

// Reads `key` as a JSON string taken as UTF-8, or else `key`64 as strict base 64; false when
// neither is a string or the base 64 is malformed.
bool takeBytes(const QJsonObject &object, const QString &key, QByteArray *bytes)
{
    if (object.value(key).isString()) {
        *bytes = object.value(key).toString().toUtf8();
        return true;
    }
    const QJsonValue encoded = object.value(key + QStringLiteral("64"));
    if (!encoded.isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    *bytes = decoded.decoded;
    return bool(decoded);
}

QByteArray line(QJsonObject object)
{
    // Every line carries the version, which read checks before anything else; an existing "v" is
    // overwritten.
    object.insert(QStringLiteral("v"), Version);
    // Compact JSON escapes line breaks inside strings, so each object stays on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool readHeader(const QJsonObject &object, JournalHeader *header)
{
    if (object.value(QStringLiteral("kind")).toString() != QLatin1String("batch"))
        return false;
    header->command = object.value(QStringLiteral("command")).toString();
    header->label = object.value(QStringLiteral("label")).toString();
    header->started = object.value(QStringLiteral("started")).toString();
    // A missing or non-integer count becomes -1, and the header is refused below.
    header->steps = object.value(QStringLiteral("steps")).toInteger(-1);
    // The common `made` is optional, but once present in either form it must decode.
    if (object.contains(QStringLiteral("made")) || object.contains(QStringLiteral("made64"))) {
        if (!takeBytes(object, QStringLiteral("made"), &header->made))
            return false;
    }
    return !header->command.isEmpty() && header->steps >= 0;
}

bool readStep(const QJsonObject &object, const JournalReading &reading, JournalStep *step)
{
    // Steps must be numbered 0, 1, 2… in file order; a gap or a repeat ends the reading.
    if (object.value(QStringLiteral("step")).toInteger(-1) != reading.steps.size())
        return false;
    step->operation = object.value(QStringLiteral("op")).toString();
    // No folder: the folder of the step before.
    const bool sameFolder = !object.contains(QStringLiteral("folder")) &&
                            !object.contains(QStringLiteral("folder64")) &&
                            !reading.steps.isEmpty();
    if (sameFolder)
        step->folder = reading.steps.last().folder;
    return !step->operation.isEmpty() &&
           (sameFolder || takeBytes(object, QStringLiteral("folder"), &step->folder)) &&
           takeBytes(object, QStringLiteral("from"), &step->from) &&
           takeBytes(object, QStringLiteral("to"), &step->to);
}

bool allStepsWritten(const JournalReading &reading)
{
    return reading.steps.size() == reading.header.steps;
}

// A forward run may only move the count up, to at most the steps read; an undo may only move it
// down, to 0 at least. E.g. an undo of 5 steps starts at 5: "done 3" then "done 1" are taken, but
// "done 4" after 3 is refused. A missing count reads -1 and fails either way.
bool readDone(qint64 done, JournalReading *reading)
{
    // Forward runs count up from 0; an undo counts down from the last step.
    const bool forward = reading->state.run != JournalRun::Undo;
    if (forward ? done < reading->doneHint || done > reading->steps.size()
                : done > reading->doneHint || done < 0)
        return false;
    reading->doneHint = done;
    return true;
}

bool readRun(const QString &run, JournalReading *reading)
{
    JournalState &state = reading->state;
    if (run == QLatin1String("undo")) {
        // An undo may follow any run, also one cut by a crash, even while its steps were being
        // written: no step is read after it.
        state = {JournalRun::Undo, false, false};
        // The count starts at the step total, and the run is no longer Do, so step lines are
        // refused from here on.
        reading->doneHint = reading->steps.size();
        return true;
    }
    // A redo is taken only after an undo that ran to its end.
    if (run == QLatin1String("redo") && state.undone()) {
        state = {JournalRun::Redo, false, false};
        reading->doneHint = 0;
        return true;
    }
    return false;
}

bool readMade(const QJsonObject &object, JournalReading *reading)
{
    // The index must name a step already read; `made` then grows to the step count, with empty
    // entries for steps that have no line yet.
    const qint64 index = object.value(QStringLiteral("made")).toInteger(-1);
    QByteArray identity;
    if (index < 0 || index >= reading->steps.size() ||
        !takeBytes(object, QStringLiteral("id"), &identity))
        return false;
    if (reading->made.size() < reading->steps.size())
        reading->made.resize(reading->steps.size());
    reading->made[index] = identity;
    return true;
}

// Takes one line after the header into `reading`; false when it cannot be taken.
bool readBody(const QJsonObject &object, JournalReading *reading)
{
    // Run lines are checked before the closed flag: a new run is the one thing allowed after a
    // closing mark.
    if (object.contains(QStringLiteral("run")))
        return readRun(object.value(QStringLiteral("run")).toString(), reading);
    if (reading->state.closed)
        return false; // only a new run follows a closing mark
    if (object.contains(QStringLiteral("step"))) {
        JournalStep step;
        // Steps belong to the command's own run and never exceed the header's count.
        if (reading->state.run != JournalRun::Do || allStepsWritten(*reading) ||
            !readStep(object, *reading, &step))
            return false;
        reading->steps.append(step);
        return true;
    }
    if (object.contains(QStringLiteral("done")))
        return readDone(object.value(QStringLiteral("done")).toInteger(-1), reading);
    if (object.contains(QStringLiteral("made")))
        return readMade(object, reading);
    if (object.value(QStringLiteral("closed")).toBool()) {
        reading->state.closed = true;
        reading->state.cancelled = object.value(QStringLiteral("cancelled")).toBool();
        // Only a closed command run that was not kept fixes `tried`; keptLine leaves it at -1, so
        // each step is looked at on disk.
        if (reading->state.run == JournalRun::Do && !object.value(QStringLiteral("kept")).toBool())
            reading->tried = reading->doneHint;
        return true;
    }
    return false;
}

// A step line as stepLine writes it, read without building a JSON object: the journal of a
// large batch is mostly these. Any other form is left to the JSON reader.
bool readStepFast(const QByteArray &raw, JournalReading *reading)
{
    // Same preconditions as a step in readBody; a refusal here only sends the line on to the JSON
    // reader.
    if (reading->state.run != JournalRun::Do || reading->state.closed || allStepsWritten(*reading))
        return false;
    JournalText::Cursor cursor(raw);
    qint64 index = -1;
    JournalStep step;
    QByteArray operation;
    // The exact bytes appendStepLine writes, key order and version included; any other spacing or
    // order fails here and goes to the JSON path.
    if (!cursor.take("{\"v\":1,\"step\":") || !cursor.number(&index) ||
        index != reading->steps.size() || !cursor.take(",\"op\":") || !cursor.string(&operation) ||
        operation.isEmpty() || !cursor.take(","))
        return false;
    // No folder: the folder of the step before.
    if (cursor.bytesField("folder", &step.folder)) {
        if (!cursor.take(","))
            return false;
    } else if (reading->steps.isEmpty()) {
        return false;
    } else {
        step.folder = reading->steps.last().folder;
    }
    // Nothing may follow the closing brace, not even a carriage return.
    if (!cursor.bytesField("from", &step.from) || !cursor.take(",") ||
        !cursor.bytesField("to", &step.to) || !cursor.take("}") || !cursor.atEnd())
        return false;
    // One text shared by the steps of one operation.
    if (!reading->steps.isEmpty() && reading->steps.last().operation == QLatin1String(operation))
        step.operation = reading->steps.last().operation;
    else
        step.operation = QString::fromLatin1(operation);
    reading->steps.append(std::move(step));
    return true;
}

} // namespace

QByteArray headerLine(const JournalHeader &header)
{
    QJsonObject object{{QStringLiteral("kind"), QStringLiteral("batch")},
                       {QStringLiteral("command"), header.command},
                       {QStringLiteral("label"), header.label},
                       {QStringLiteral("started"), header.started},
                       {QStringLiteral("steps"), header.steps}};
    // Bytes that are strict UTF-8 without a NUL go in as text; anything else goes in as base 64
    // under "made64".
    if (JournalText::isStrictUtf8(header.made) && !header.made.contains('\0'))
        object.insert(QStringLiteral("made"), QString::fromUtf8(header.made));
    else
        object.insert(QStringLiteral("made64"), QString::fromLatin1(header.made.toBase64()));
    // An empty `made` is strict UTF-8 and was inserted as text; dropping it leaves the header
    // without one, which the reader takes as empty.
    if (header.made.isEmpty())
        object.remove(QStringLiteral("made"));
    return line(object);
}

namespace {

void appendStepLine(QByteArray *text, qint64 index, const JournalStep &step,
                    const QByteArray *previousFolder)
{
    // A line per file of the batch: its number and operation written without an allocation.
    char number[24];
    *text += "{\"v\":1,\"step\":";
    text->append(number, std::to_chars(number, number + sizeof number, index).ptr - number);
    *text += ",\"op\":\"";
    // The operation is copied one character at a time; anything beyond U+00FF becomes '?'.
    for (const QChar c : step.operation)
        text->append(c.unicode() < 0x100 ? char(c.unicode()) : '?');
    *text += "\",";
    // The folder is written only when it differs from the step before, so a run of steps in one
    // folder names it once.
    if (!previousFolder || *previousFolder != step.folder) {
        JournalText::putBytesField(text, "folder", step.folder);
        *text += ',';
    }
    JournalText::putBytesField(text, "from", step.from);
    *text += ',';
    JournalText::putBytesField(text, "to", step.to);
    *text += "}\n";
}

} // namespace

QByteArray stepLine(qint64 index, const JournalStep &step, const QByteArray *previousFolder)
{
    QByteArray text;
    text.reserve(64 + step.folder.size() + step.from.size() + step.to.size());
    appendStepLine(&text, index, step, previousFolder);
    return text;
}

QByteArray batchLines(const JournalHeader &header, const QList<JournalStep> &steps)
{
    QByteArray text = headerLine(header);
    qsizetype size = text.size();
    for (const JournalStep &step : steps)
        size += 48 + step.from.size() + step.to.size();
    // A size estimate: about 48 bytes of fixed text per step plus its names, and the first folder;
    // later folders, written only when they change, may grow the buffer.
    text.reserve(size + (steps.isEmpty() ? 0 : steps.first().folder.size() + 16));
    for (qsizetype i = 0; i < steps.size(); ++i)
        appendStepLine(&text, i, steps.at(i), i > 0 ? &steps.at(i - 1).folder : nullptr);
    return text;
}

QByteArray doneLine(qint64 count)
{
    return line({{QStringLiteral("done"), count}});
}

QByteArray madeLine(qint64 index, const QByteArray &identity)
{
    QByteArray text;
    appendMadeLine(&text, index, identity);
    return text;
}

// Written by hand like a step line; the reader still parses it as JSON, in readMade.
void appendMadeLine(QByteArray *text, qint64 index, const QByteArray &identity)
{
    char number[24];
    *text += "{\"v\":1,\"made\":";
    text->append(number, std::to_chars(number, number + sizeof number, index).ptr - number);
    *text += ',';
    JournalText::putBytesField(text, "id", identity);
    *text += "}\n";
}

QByteArray runLine(JournalRun run)
{
    return line({{QStringLiteral("run"),
                  run == JournalRun::Undo ? QStringLiteral("undo") : QStringLiteral("redo")}});
}

QByteArray closedLine(bool cancelled)
{
    QJsonObject object{{QStringLiteral("closed"), true}};
    // "cancelled" appears only when true; the reader takes it as false when it is absent.
    if (cancelled)
        object.insert(QStringLiteral("cancelled"), true);
    return line(object);
}

QByteArray keptLine()
{
    return line({{QStringLiteral("closed"), true}, {QStringLiteral("kept"), true}});
}

JournalReading read(const QByteArray &text)
{
    JournalReading reading;
    qsizetype start = 0;
    // The first line must be the header; each later line is tried by the fast step reader first,
    // then as a JSON object.
    for (qint64 number = 1; start < text.size(); ++number) {
        const qsizetype end = text.indexOf('\n', start);
        // The text after the last line break is whole only when it reads as a whole object.
        const QByteArray raw = text.mid(start, end < 0 ? -1 : end - start);
        start = end < 0 ? text.size() : end + 1;
        if (number > 1 && readStepFast(raw, &reading)) {
            // `readBytes` runs through the line break, or to the end of the text for a last line
            // without one.
            reading.readBytes = start;
            reading.endsWithBreak = end >= 0;
            continue;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
        const QJsonObject object = document.object();
        const bool parsed = error.error == QJsonParseError::NoError && document.isObject();
        // A missing version reads -1 and is reported as an unknown version.
        const int version = object.value(QStringLiteral("v")).toInt(-1);
        bool taken = false;
        if (parsed && version == Version)
            taken = number == 1 ? readHeader(object, &reading.header) : readBody(object, &reading);
        if (!taken) {
            reading.unreadLine = number;
            // A parsed line of another version gets its own message; a cut line, or a line of this
            // version that the readers refused, is called cut or unreadable.
            reading.problem = parsed && version != Version
                                  ? QStringLiteral("ligne %1 : version du journal inconnue (%2)")
                                        .arg(number)
                                        .arg(version)
                                  : QStringLiteral("ligne %1 coupée ou illisible").arg(number);
            // Reading stops at the first line not taken, so later lines are left out, even valid
            // ones.
            break;
        }
        reading.readBytes = start;
        reading.endsWithBreak = end >= 0;
    }
    // Once any made line was read, `made` gets one entry per step, so its indexes match `steps`.
    if (!reading.made.isEmpty())
        reading.made.resize(reading.steps.size());
    return reading;
}

} // namespace JournalFormat
