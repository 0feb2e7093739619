// SPDX-License-Identifier: GPL-3.0-or-later
// Expanding a parsed template for one file.
#include "core/rename/casechange.h"
#include "core/rename/filenametext.h"
#include "core/rename/namesafety.h"
#include "core/rename/nametemplate.h"
#include "core/rename/nametemplatetoken.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>

using Token = NameTemplate::Token;
using Kind = Token::Kind;

namespace {

QString twoDigits(int value)
{
    // Values up to 99 go through appendDigits with a width of 2; larger values are written in
    // full.
    if (value > 99)
        return QString::number(value);
    QString text;
    appendDigits(&text, value, 2);
    return text;
}

// The counter's text for the file at `index`, appended to `out` at once: one per file of a run.
void appendCounter(QString *out, const CounterSettings &counter, qsizetype index)
{
    // Wraps instead of overflowing; the window's boxes keep the numbers far from the limits.
    const qint64 value = qint64(quint64(counter.start) + quint64(index) * quint64(counter.step));
    // Taking the magnitude as `0 - quint64(value)` stays defined even for the most negative
    // qint64.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    // Clamped to between 1 and 20, so the sign plus the padded digits always fit in the 24-unit
    // buffer.
    const int width = std::clamp(counter.digits, 1, 20);
    char16_t text[24]; // a sign and at most 20 digits, written from the end
    int start = int(std::size(text));
    // The do-while writes at least one digit, so a value of 0 gives "0". For example, start 1,
    // step 1, index 4 and digits 3 give 5, written "005". Start 0, step -2, index 3 and digits 2
    // give "-06": the sign is not counted in the width.
    do {
        text[--start] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (int(std::size(text)) - start < width)
        text[--start] = u'0';
    if (value < 0)
        text[--start] = u'-';
    out->append(reinterpret_cast<const QChar *>(text + start), qsizetype(std::size(text)) - start);
}

// Characters `from` to `to` (from 1, user-perceived characters; `to` 0: to the end).
QString characters(const QString &text, int from, int to)
{
    // Counts grapheme clusters, so a letter with a combining accent is one character. For example,
    // "photo" with from 2 and to 3 gives "ho".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Both ends start at the size: a `from` past the last character leaves start there and gives
    // an empty text, and a `to` past it keeps end at the size.
    qsizetype start = text.size(), end = text.size();
    qsizetype at = 0;
    for (int count = 1; at < text.size(); ++count) {
        if (count == from)
            start = at;
        qsizetype next = finder.toNextBoundary();
        // A failed boundary search is treated as the end of the text.
        if (next < 0)
            next = text.size();
        if (count == to) {
            end = next;
            break;
        }
        at = next;
    }
    return start >= end ? QString() : text.mid(start, end - start);
}

// A word starts at the beginning of the text, or after a character that is not a letter, number,
// mark or apostrophe (' or ’). So "l'été" has one word start, at 'l'. After a surrogate pair, only
// letters and numbers continue a word.
bool startsWord(const QString &text, qsizetype at)
{
    if (at == 0)
        return true;
    const QChar before = text.at(at - 1);
    if (before.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        return !QChar::isLetterOrNumber(QChar::surrogateToUcs4(text.at(at - 2), before));
    return !(before.isLetterOrNumber() || before.isMark() || before == u'\'' ||
             before == u'\u2019');
}

// The first letter of each word in upper case, the rest as it is.
QString initials(const QString &text)
{
    // Walks whole characters, so a letter outside the BMP is tested and upper-cased as one code
    // point, not as two halves.
    QString result;
    result.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype units = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                        text.at(at + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        const QString character = text.mid(at, units);
        const bool letter =
            units == 2 ? QChar::isLetter(character.toUcs4().value(0)) : text.at(at).isLetter();
        // Only a letter at a word start changes; digits and other characters are copied as they
        // are.
        result += letter && startsWord(text, at) ? character.toUpper() : character;
        at += units - 1;
    }
    return result;
}

// Lives for the expansion of one file and holds references to that file and the run's context. It
// records the first refusal yet keeps appending text, and the listed name is split only when [nom]
// or [ext] asks for it.
class Expansion
{
public:
    Expansion(const TemplateFile &file, const TemplateContext &context, qsizetype index)
        : m_file(file), m_context(context), m_index(index)
    {
    }

    void append(const std::vector<Token> &tokens, QString *out);
    TemplateRefusal refusal() const { return m_refusal; }

private:
    QString value(const Token &token);
    void appendDateValue(const Token &token, QString *out);
    bool tagsReady(TagsRead read);
    QString tag(const QString &text) const;
    void splitOnce();
    void refuse(TemplateRefusal refusal);

    const TemplateFile &m_file;
    const TemplateContext &m_context;
    const qsizetype m_index;
    TemplateRefusal m_refusal = TemplateRefusal::None;
    bool m_split = false;
    QString m_name;                  // the listed name as text
    QStringView m_base, m_extension; // parts of m_name
};

void Expansion::append(const std::vector<Token> &tokens, QString *out)
{
    for (const Token &token : tokens) {
        switch (token.kind) {
        case Kind::Text:
            out->append(token.text);
            continue;
        case Kind::Name:
            splitOnce();
            // `from` is 0 when the token had no range, since range() accepts only 1 or more; the
            // whole base is appended then.
            if (token.from == 0)
                out->append(m_base);
            else
                out->append(characters(m_base.toString(), token.from, token.to));
            continue;
        case Kind::Extension:
            splitOnce();
            out->append(m_extension);
            continue;
        case Kind::Modified:
        case Kind::Accessed:
        case Kind::Taken:
            appendDateValue(token, out);
            continue;
        case Kind::Counter:
            appendCounter(out, m_context.counter, m_index);
            continue;
        case Kind::Upper:
        case Kind::Lower:
        case Kind::Initials:
            break;
        default:
            out->append(value(token));
            continue;
        }
        // The inner tokens are expanded into a text of their own, and the case change then applies
        // to the whole result.
        QString inner;
        append(token.inner, &inner);
        if (token.kind == Kind::Upper)
            *out += changeCase(CaseChange::AllUpper, inner);
        else if (token.kind == Kind::Lower)
            *out += changeCase(CaseChange::AllLower, inner);
        else
            *out += initials(inner);
    }
}

// Text tags go through tagText for the volume's rules. Numbers of 0 (unknown) give an empty text.
// The folder name is returned as it is.
QString Expansion::value(const Token &token)
{
    const MediaTags &tags = m_file.tags;
    const auto number = [](int value) { return value > 0 ? QString::number(value) : QString(); };
    switch (token.kind) {
    case Kind::Folder:
        return m_context.folderName;
    case Kind::Camera:
        return tagsReady(tags.photo) ? tag(tags.camera) : QString();
    case Kind::Width:
        return tagsReady(tags.photo) ? number(tags.width) : QString();
    case Kind::Height:
        return tagsReady(tags.photo) ? number(tags.height) : QString();
    case Kind::Artist:
        return tagsReady(tags.music) ? tag(tags.artist) : QString();
    case Kind::Album:
        return tagsReady(tags.music) ? tag(tags.album) : QString();
    case Kind::Title:
        return tagsReady(tags.music) ? tag(tags.title) : QString();
    case Kind::Track:
        // Track is checked for being positive before twoDigits, so an unknown track gives an empty
        // text, not "00".
        return tagsReady(tags.music) && tags.track > 0 ? twoDigits(tags.track) : QString();
    case Kind::Year:
        return tagsReady(tags.music) ? number(tags.year) : QString();
    default:
        return QString();
    }
}

void Expansion::appendDateValue(const Token &token, QString *out)
{
    // For [prise], this modified time is the fallback when the picture holds no date.
    QDateTime when = token.kind == Kind::Accessed ? m_file.accessed : m_file.modified;
    if (token.kind == Kind::Taken) {
        if (!tagsReady(m_file.tags.photo))
            return;
        // With tags NoTags, `taken` is invalid, so the result depends on the fallback setting: the
        // modified time, or a NoDateTaken refusal.
        if (m_file.tags.taken.isValid()) {
            when = m_file.tags.taken;
        } else if (!m_context.takenFallsBackToModified) {
            refuse(TemplateRefusal::NoDateTaken);
            return;
        }
    }
    // Reached too when the fallback is taken but the modified time is invalid as well.
    if (!when.isValid()) {
        refuse(TemplateRefusal::UnreadableTime);
        return;
    }
    appendDate(out, token.date, when);
}

// Values of tags that were not read, or could not be, make no name.
bool Expansion::tagsReady(TagsRead read)
{
    // NoTags counts as ready without a refusal, so a file that is not a picture just gets empty
    // photo fields.
    if (read == TagsRead::Unreadable)
        refuse(TemplateRefusal::UnreadableTags);
    else if (read == TagsRead::NotAsked)
        refuse(TemplateRefusal::TagsNotRead);
    return read == TagsRead::Read || read == TagsRead::NoTags;
}

QString Expansion::tag(const QString &text) const
{
    return NameSafety::tagText(text, m_context.windowsCharacters, m_context.replacement);
}

void Expansion::splitOnce()
{
    // Runs at most once per expansion, however many [nom] and [ext] tokens there are.
    if (m_split)
        return;
    m_split = true;
    // m_base and m_extension are views into m_name, so m_name must not change after this.
    m_name = FileNameText::toText(m_file.name);
    const qsizetype dot = m_name.lastIndexOf(u'.');
    // A name whose only dot leads it has no extension.
    m_base = dot <= 0 ? QStringView(m_name) : QStringView(m_name).left(dot);
    m_extension = dot <= 0 ? QStringView() : QStringView(m_name).mid(dot + 1);
}

// The first reason found stands.
void Expansion::refuse(TemplateRefusal refusal)
{
    if (m_refusal == TemplateRefusal::None)
        m_refusal = refusal;
}

} // namespace

QString NameTemplate::expand(const TemplateFile &file, const TemplateContext &context,
                             qsizetype index, TemplateRefusal *refusal) const
{
    QString text;
    // 64 units of room cover most names without growing the text.
    text.reserve(64);
    appendExpanded(file, context, index, refusal, &text);
    return text;
}

void NameTemplate::appendExpanded(const TemplateFile &file, const TemplateContext &context,
                                  qsizetype index, TemplateRefusal *refusal, QString *out) const
{
    // `*refusal` is always written, with None when nothing was refused. The appended text may be
    // partial when it is not None, so the caller must check it first.
    Expansion expansion(file, context, index);
    expansion.append(m_tokens, out);
    *refusal = expansion.refusal();
}

void splitAtLastDot(const QString &name, QString *base, QString *extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0, or no dot at all, leaves the whole name as the base. A trailing dot, as
    // in "a.", gives base "a" and an empty extension.
    if (dot <= 0) {
        *base = name;
        extension->clear();
        return;
    }
    *base = name.left(dot);
    *extension = name.mid(dot + 1);
}

QString refusalText(TemplateRefusal refusal)
{
    switch (refusal) {
    case TemplateRefusal::None:
        return QString();
    case TemplateRefusal::NoDateTaken:
        return QStringLiteral("pas de date de prise de vue");
    case TemplateRefusal::UnreadableTags:
        return QStringLiteral("métadonnées illisibles");
    case TemplateRefusal::TagsNotRead:
        return QStringLiteral("métadonnées pas encore lues");
    case TemplateRefusal::UnreadableTime:
        return QStringLiteral("date du fichier illisible");
    case TemplateRefusal::EmptyName:
        return QStringLiteral("nom vide");
    case TemplateRefusal::NameTooLong:
        return QStringLiteral("nom trop long");
    case TemplateRefusal::InvalidName:
        return QStringLiteral("nom non valide");
    }
    // Reached only for a value outside the enum's named values.
    return QString();
}
