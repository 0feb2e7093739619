// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/mediatags.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// A place in a template that cannot be understood: where (from 0, in characters) and why.
struct TemplateError
{
    qsizetype position = -1; // -1: no error
    QString message;         // French, with the position counted from 1
    bool isError() const { return position >= 0; }
    bool operator==(const TemplateError &) const = default;
};

// Which values the tokens of a template read, so that only those are fetched.
struct TemplateNeeds
{
    bool photo = false; // [prise] [appareil] [largeur] [hauteur]
    bool music = false; // [artiste] [album] [titre] [piste] [annee]
    bool taken = false; // [prise]
    bool modified = false, accessed = false;
    void add(const TemplateNeeds &other);
};

// The counter [n]: start + index × step, written with at least `digits` digits.
struct CounterSettings
{
    qint64 start = 1;
    qint64 step = 1; // may be negative
    int digits = 1;  // leading zeros up to this many digits
};

// Why a file gets no new name.
enum class TemplateRefusal {
    None,
    NoDateTaken,    // "pas de date de prise de vue"
    UnreadableTags, // "métadonnées illisibles"
    TagsNotRead,    // "métadonnées pas encore lues"
    UnreadableTime, // "date du fichier illisible"
    EmptyName,      // "nom vide"
    NameTooLong,    // "nom trop long"
    InvalidName,    // "nom non valide"
};
QString refusalText(TemplateRefusal refusal);

// What a template reads of one file.
struct TemplateFile
{
    QByteArray name; // the listed name's bytes
    // Last write and last access as the clock on the wall showed them. Cheapest as a UTC
    // QDateTime holding the local time, made once per file: a local QDateTime asks the time
    // zone rules again at every name.
    QDateTime modified, accessed;
    MediaTags tags;
};

// What every file of a run shares.
struct TemplateContext
{
    QString folderName;
    CounterSettings counter;
    bool takenFallsBackToModified = false;     // "Sinon, la date du fichier"
    bool windowsCharacters = false;            // the volume refuses \ : * ? " < > | too
    QString replacement = QStringLiteral("_"); // for the characters a name cannot hold
};

// A name template ("[prise:AAAA-MM-JJ]_[n]", "[majuscules:[artiste]] - [titre]"), parsed once
// into tokens, then expanded for each file of a run.
class NameTemplate
{
public:
    struct Token;

    // Parses `text`; error() tells the first fault, and expanding gives nothing useful then.
    explicit NameTemplate(const QString &text);
    ~NameTemplate();
    NameTemplate(const NameTemplate &);
    NameTemplate &operator=(const NameTemplate &);

    TemplateError error() const { return m_error; }
    TemplateNeeds needs() const { return m_needs; }

    // The text for the file at `index` (from 0, in list order), or a refusal.
    QString expand(const TemplateFile &file, const TemplateContext &context, qsizetype index,
                   TemplateRefusal *refusal) const;
    // The same text appended to `out`, whose room a caller may keep from file to file.
    void appendExpanded(const TemplateFile &file, const TemplateContext &context, qsizetype index,
                        TemplateRefusal *refusal, QString *out) const;

private:
    std::vector<Token> m_tokens;
    TemplateError m_error;
    TemplateNeeds m_needs;
};

// Splits a listed name at its last dot into the base and the extension that [nom] and [ext]
// give; a name whose only dot leads it (".profile") has no extension.
void splitAtLastDot(const QString &name, QString *base, QString *extension);

// FORMAT of the date tokens: AAAA year, MM month, JJ day, hh hour, mm minute, ss second, any
// other character as it is.
QString formatTemplateDate(const QString &format, const QDateTime &when);
