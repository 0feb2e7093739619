// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/findreplace.h"

namespace {

// PCRE matches nothing in a text holding a lone surrogate, which is how a name's bytes that are
// not UTF-8 are kept (FileNameText). For the match they stand in as private-use characters of
// a block of their own, and go back afterwards; a name that already holds one of those is left
// as it is.
constexpr char16_t EscapeBase = 0xDC00, StandInBase = 0xF700;

// Prepares a find and replace once and applies it to each name. The constructor compiles a regular
// expression, turning a pattern error into a French message and a position, then splits the
// replacement into text pieces and group pieces; any error leaves the object inactive. apply runs
// either a plain indexOf loop or a global match, and around a match it moves escaped bytes into a
// private-use block and back again.
bool inRange(char16_t unit, char16_t base)
{
    return unit >= base + 0x80 && unit <= base + 0xFF;
}

bool standInsNeeded(const QString &text, bool *possible)
{
    bool needed = false;
    *possible = true;
    for (const QChar c : text) {
        needed = needed || inRange(c.unicode(), EscapeBase);
        *possible = *possible && !inRange(c.unicode(), StandInBase);
    }
    return needed;
}

QString swapped(QString text, char16_t from, char16_t to)
{
    // The offset keeps the low byte: U+DCE9 becomes U+F7E9, and U+F7E9 becomes U+DCE9 on the way
    // back.
    for (QChar &c : text)
        if (inRange(c.unicode(), from))
            c = QChar(char16_t(c.unicode() - from + to));
    return text;
}

} // namespace

FindReplace::FindReplace(const FindReplaceSettings &settings) : m_settings(settings)
{
    // A plain search or an empty find needs no compiled expression and no pieces; applyPlain
    // inserts replaceWith as typed, so a \1 there stays literal text.
    if (!settings.regularExpression || settings.find.isEmpty())
        return;
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!settings.caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    m_expression = QRegularExpression(settings.find, options);
    if (!m_expression.isValid()) {
        // The offset counts from 0; the message shows it counted from 1.
        m_errorPosition = m_expression.patternErrorOffset();
        m_error = QStringLiteral("Expression régulière non valide à la position %1 : %2")
                      .arg(m_errorPosition + 1)
                      .arg(expressionErrorText(m_expression));
        return;
    }
    m_expression.optimize();
    // Only a valid expression reaches here, so captureCount is known when the groups are checked.
    prepareReplacement();
}

void FindReplace::prepareReplacement()
{
    const QString &with = m_settings.replaceWith;
    QString text;
    for (qsizetype at = 0; at < with.size(); ++at) {
        // At the last character next is a null QChar, so a trailing backslash stays in the text as
        // a literal.
        const QChar next = at + 1 < with.size() ? with.at(at + 1) : QChar();
        if (with.at(at) == u'\\' && next >= u'1' && next <= u'9') {
            const int group = next.digitValue();
            // Example: "x\2y" against the expression "(a)" stops here, and the error makes
            // isActive false.
            if (group > m_expression.captureCount()) {
                m_error =
                    QStringLiteral("Le groupe \\%1 n'existe pas dans l'expression").arg(group);
                return;
            }
            // A group splits the text: "<\1>" gives the pieces "<", group 1 and ">".
            m_pieces.push_back({text, 0});
            m_pieces.push_back({QString(), group});
            text.clear();
            ++at;
        } else if (with.at(at) == u'\\' && next == u'\\') {
            text += u'\\';
            ++at;
        } else {
            text += with.at(at);
        }
    }
    m_pieces.push_back({text, 0});
}

QString FindReplace::apply(const QString &text) const
{
    if (!isActive())
        return text;
    if (!m_settings.regularExpression)
        return applyPlain(text);
    bool possible = true;
    if (!standInsNeeded(text, &possible))
        return applyExpression(text);
    if (!possible)
        return text;
    return swapped(applyExpression(swapped(text, EscapeBase, StandInBase)), StandInBase,
                   EscapeBase);
}

QString FindReplace::applyPlain(const QString &text) const
{
    const Qt::CaseSensitivity sensitivity =
        m_settings.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(m_settings.find, from, sensitivity);
        if (found < 0)
            break;
        result += QStringView(text).mid(from, found - from);
        result += m_settings.replaceWith;
        // The search resumes after the match, so inserted text is never searched again: "aa" with
        // find "a" and replacement "aa" gives "aaaa".
        from = found + m_settings.find.size();
        if (!m_settings.allOccurrences)
            break;
    }
    // Since find is non-empty here, from stays 0 only when nothing matched, and the text is
    // returned as it is.
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

QString FindReplace::applyExpression(const QString &text) const
{
    QString result;
    qsizetype from = 0;
    bool any = false;
    QRegularExpressionMatchIterator matches = m_expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        for (const Piece &piece : m_pieces)
            result += piece.group == 0 ? piece.text : match.captured(piece.group);
        from = match.capturedEnd();
        any = true;
        if (!m_settings.allOccurrences)
            break;
    }
    // A flag rather than from marks a match, because an empty match at 0 leaves from at 0.
    if (!any)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

QString expressionErrorText(const QRegularExpression &expression)
{
    // PCRE2's own texts, which Qt passes on in English.
    static const struct
    {
        const char *english;
        const char *french;
    } known[] = {
        {"missing closing parenthesis", "parenthèse fermante manquante"},
        {"missing )", "parenthèse fermante manquante"},
        {"unmatched closing parenthesis", "parenthèse fermante sans parenthèse ouvrante"},
        {"missing terminating ] for character class", "crochet fermant « ] » manquant"},
        {"quantifier does not follow a repeatable item", "quantificateur sans rien à répéter"},
        {"nothing to repeat", "quantificateur sans rien à répéter"},
        {"\\ at end of pattern", "« \\ » à la fin de l'expression"},
        {"numbers out of order in {} quantifier", "nombres inversés dans « {} »"},
        {"number too big in {} quantifier", "nombre trop grand dans « {} »"},
        {"range out of order in character class", "intervalle inversé dans « [] »"},
        {"reference to non-existent subpattern", "référence à un groupe qui n'existe pas"},
        {"unrecognized character after (? or (?-", "caractère inconnu après « (? »"},
        {"lookbehind assertion is not fixed length",
         "l'assertion arrière n'a pas une longueur fixe"},
        {"escape sequence is invalid in character class",
         "séquence d'échappement non valide dans « [] »"},
    };
    // The message is searched for each English text ignoring case, first entry first; an unlisted
    // message gives the generic text.
    const QString english = expression.errorString();
    for (const auto &entry : known)
        if (english.contains(QLatin1String(entry.english), Qt::CaseInsensitive))
            return QString::fromUtf8(entry.french);
    return QStringLiteral("expression incorrecte");
}
