// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/journalformat.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace JournalFormat {

namespace {

// Names are the file system's bytes: kept as text where they are valid UTF-8, else in base 64
// under the key followed by "64", so that any name survives the journal unchanged.
void putBytes(QJsonObject &object, const QString &key, const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes && !bytes.contains('\0'))
        object.insert(key, text);
    else
        object.insert(key + QStringLiteral("64"), QString::fromLatin1(bytes.toBase64()));
}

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
    object.insert(QStringLiteral("v"), Version);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool readHeader(const QJsonObject &object, JournalHeader *header)
{
    if (object.value(QStringLiteral("kind")).toString() != QLatin1String("batch"))
        return false;
    header->command = object.value(QStringLiteral("command")).toString();
    header->label = object.value(QStringLiteral("label")).toString();
    header->started = object.value(QStringLiteral("started")).toString();
    header->steps = object.value(QStringLiteral("steps")).toInteger(-1);
    return !header->command.isEmpty() && header->steps >= 0;
}

bool readStep(const QJsonObject &object, qint64 expectedIndex, JournalStep *step)
{
    if (object.value(QStringLiteral("step")).toInteger(-1) != expectedIndex)
        return false;
    step->operation = object.value(QStringLiteral("op")).toString();
    return !step->operation.isEmpty() &&
           takeBytes(object, QStringLiteral("folder"), &step->folder) &&
           takeBytes(object, QStringLiteral("from"), &step->from) &&
           takeBytes(object, QStringLiteral("to"), &step->to);
}

// Takes one line after the header into `reading`; false when it cannot be taken.
bool readBody(const QJsonObject &object, JournalReading *reading)
{
    if (reading->closed)
        return false; // nothing follows the closing mark
    if (object.contains(QStringLiteral("step"))) {
        JournalStep step;
        if (reading->steps.size() >= reading->header.steps ||
            !readStep(object, reading->steps.size(), &step))
            return false;
        reading->steps.append(step);
        return true;
    }
    if (object.contains(QStringLiteral("done"))) {
        const qint64 done = object.value(QStringLiteral("done")).toInteger(-1);
        if (done < reading->doneHint || done > reading->steps.size())
            return false;
        reading->doneHint = done;
        return true;
    }
    if (object.value(QStringLiteral("closed")).toBool()) {
        reading->closed = true;
        return true;
    }
    return false;
}

} // namespace

QByteArray headerLine(const JournalHeader &header)
{
    return line({{QStringLiteral("kind"), QStringLiteral("batch")},
                 {QStringLiteral("command"), header.command},
                 {QStringLiteral("label"), header.label},
                 {QStringLiteral("started"), header.started},
                 {QStringLiteral("steps"), header.steps}});
}

QByteArray stepLine(qint64 index, const JournalStep &step)
{
    QJsonObject object{{QStringLiteral("step"), index}, {QStringLiteral("op"), step.operation}};
    putBytes(object, QStringLiteral("folder"), step.folder);
    putBytes(object, QStringLiteral("from"), step.from);
    putBytes(object, QStringLiteral("to"), step.to);
    return line(object);
}

QByteArray doneLine(qint64 count)
{
    return line({{QStringLiteral("done"), count}});
}

QByteArray closedLine()
{
    return line({{QStringLiteral("closed"), true}});
}

JournalReading read(const QByteArray &text)
{
    JournalReading reading;
    const QList<QByteArray> lines = text.split('\n');
    // The text after the last line break is a line the writer had not finished, unless empty.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines.at(i);
        if (raw.isEmpty() && i == lines.size() - 1)
            break;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
        const QJsonObject object = document.object();
        const bool parsed = error.error == QJsonParseError::NoError && document.isObject();
        const int version = object.value(QStringLiteral("v")).toInt(-1);
        bool taken = false;
        if (parsed && version == Version)
            taken = i == 0 ? readHeader(object, &reading.header) : readBody(object, &reading);
        if (!taken) {
            reading.unreadLine = i + 1;
            reading.problem = parsed && version != Version
                                  ? QStringLiteral("ligne %1 : version du journal inconnue (%2)")
                                        .arg(i + 1)
                                        .arg(version)
                                  : QStringLiteral("ligne %1 coupée ou illisible").arg(i + 1);
            break;
        }
    }
    return reading;
}

} // namespace JournalFormat
