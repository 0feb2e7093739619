// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/nametemplate.h"

#include "core/rename/nametemplatetoken.h"

#include <QRegularExpression>

using Token = NameTemplate::Token;
using Kind = Token::Kind;

namespace {

// What may follow the token's word after a colon.
enum class Argument { None, Range, Format, Inner };

// Ties a token word to its Kind and to the form its argument after ':' may take.
struct TokenWord
{
    QStringView word;
    Kind kind;
    Argument argument;
};

// Words are matched exactly and case-sensitively against the text between '[' and ':' or ']'.
constexpr TokenWord Words[] = {
    {u"nom", Kind::Name, Argument::Range},         {u"ext", Kind::Extension, Argument::None},
    {u"n", Kind::Counter, Argument::None},         {u"dossier", Kind::Folder, Argument::None},
    {u"modif", Kind::Modified, Argument::Format},  {u"acces", Kind::Accessed, Argument::Format},
    {u"prise", Kind::Taken, Argument::Format},     {u"appareil", Kind::Camera, Argument::None},
    {u"largeur", Kind::Width, Argument::None},     {u"hauteur", Kind::Height, Argument::None},
    {u"artiste", Kind::Artist, Argument::None},    {u"album", Kind::Album, Argument::None},
    {u"titre", Kind::Title, Argument::None},       {u"piste", Kind::Track, Argument::None},
    {u"annee", Kind::Year, Argument::None},        {u"majuscules", Kind::Upper, Argument::Inner},
    {u"minuscules", Kind::Lower, Argument::Inner}, {u"initiale", Kind::Initials, Argument::Inner},
};

const TokenWord *findWord(QStringView word)
{
    for (const TokenWord &known : Words)
        if (known.word == word)
            return &known;
    return nullptr;
}

// Maps a token kind to the values it reads. [prise] also sets photo, because the date taken comes
// from the photo tags. Tokens that read nothing, such as [nom], [ext] and [n], leave every flag
// false.
TemplateNeeds needsOf(Kind kind)
{
    TemplateNeeds needs;
    switch (kind) {
    case Kind::Taken:
        needs.taken = needs.photo = true;
        break;
    case Kind::Camera:
    case Kind::Width:
    case Kind::Height:
        needs.photo = true;
        break;
    case Kind::Artist:
    case Kind::Album:
    case Kind::Title:
    case Kind::Track:
    case Kind::Year:
        needs.music = true;
        break;
    case Kind::Modified:
        needs.modified = true;
        break;
    case Kind::Accessed:
        needs.accessed = true;
        break;
    default:
        break;
    }
    return needs;
}

// A recursive descent over m_text, with a single cursor m_at shared by every level. Parsing stops
// at the first error, and m_needs gathers the needs of every recognised token, nested ones
// included.
class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    std::vector<Token> sequence(bool nested);
    TemplateError error() const { return m_error; }
    TemplateNeeds needs() const { return m_needs; }

private:
    void token(std::vector<Token> *out);
    bool argument(Token *token, Argument argument, qsizetype open);
    bool range(Token *token, const QString &text, qsizetype open);
    void fail(qsizetype position, const QString &what);
    void unclosed(qsizetype open);

    // This is a reference: the parser must not outlive the text it reads.
    const QString &m_text;
    qsizetype m_at = 0;
    TemplateError m_error;
    TemplateNeeds m_needs;
};

// Consecutive plain characters merge into one Text token. At the top level, ']' is a plain
// character, so "a]b" gives one Text token. A nested sequence stops before ']' and leaves it for
// argument() to consume.
std::vector<Token> Parser::sequence(bool nested)
{
    std::vector<Token> tokens;
    while (m_at < m_text.size() && !m_error.isError()) {
        const QChar c = m_text.at(m_at);
        if (c == u'[') {
            token(&tokens);
            continue;
        }
        if (c == u']' && nested)
            break;
        if (tokens.empty() || tokens.back().kind != Kind::Text)
            tokens.push_back(Token{});
        tokens.back().text += c;
        ++m_at;
    }
    return tokens;
}

void Parser::token(std::vector<Token> *out)
{
    // `open` is the position of the '[', and every error about this token is reported there.
    const qsizetype open = m_at++;
    const qsizetype start = m_at;
    while (m_at < m_text.size() && !QStringView(u":[]").contains(m_text.at(m_at)))
        ++m_at;
    // Reaching the end, or a new '[', before ':' or ']' means the bracket was never closed. For
    // example, "[nom" fails at position 0, shown to the user as position 1.
    if (m_at == m_text.size() || m_text.at(m_at) == u'[')
        return unclosed(open);
    const QString word = m_text.mid(start, m_at - start);
    const TokenWord *known = findWord(word);
    if (!known)
        return fail(open, QStringLiteral("Jeton inconnu « [%1] »").arg(word));
    Token token;
    token.kind = known->kind;
    // Needs are recorded before the argument is parsed. When parsing then fails, the constructor
    // clears the tokens, but these needs stay.
    m_needs.add(needsOf(known->kind));
    if (m_text.at(m_at) == u']') {
        ++m_at;
        if (known->argument == Argument::Inner)
            return fail(open, QStringLiteral("« [%1:…] » attend un texte après « : »").arg(word));
        // A bare date token such as [modif] gets the default format.
        if (known->argument == Argument::Format)
            token.text = QStringLiteral("AAAA-MM-JJ");
    } else {
        ++m_at; // the colon
        // The colon is already consumed here, so "[ext:]" fails just as "[ext:x]" does.
        if (known->argument == Argument::None)
            return fail(open, QStringLiteral("« [%1] » ne prend rien après « : »").arg(word));
        if (!argument(&token, known->argument, open))
            return;
    }
    // The format is parsed once here, so expanding a template for each file never parses it again.
    if (known->argument == Argument::Format)
        token.date = parseDateFormat(token.text);
    out->push_back(std::move(token));
}

// Inner arguments are a nested template. Range and Format arguments are raw text up to the next
// ']', and no '[' may appear inside them.
bool Parser::argument(Token *token, Argument argument, qsizetype open)
{
    if (argument == Argument::Inner) {
        token->inner = sequence(true);
        if (m_error.isError())
            return false;
        // A nested sequence that ran to the end of the text met no ']', so the bracket was never
        // closed.
        if (m_at == m_text.size()) {
            unclosed(open);
            return false;
        }
        ++m_at;
        return true;
    }
    const qsizetype start = m_at;
    while (m_at < m_text.size() && m_text.at(m_at) != u']') {
        if (m_text.at(m_at) == u'[') {
            fail(m_at, QStringLiteral("« [ » dans un format ou une plage"));
            return false;
        }
        ++m_at;
    }
    if (m_at == m_text.size()) {
        unclosed(open);
        return false;
    }
    const QString text = m_text.mid(start, m_at - start);
    ++m_at;
    if (argument == Argument::Range)
        return range(token, text, open);
    // An empty format such as "[modif:]" falls back to the default.
    token->text = text.isEmpty() ? QStringLiteral("AAAA-MM-JJ") : text;
    return true;
}

bool Parser::range(Token *token, const QString &text, qsizetype open)
{
    // At most six digits on each side keeps toInt in range. For example, "2-5" gives from 2 and to
    // 5, and "3-" gives to 0, meaning up to the end. "0-2", "5-3" and "3" are refused.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})-(\\d{0,6})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        token->from = match.captured(1).toInt();
        token->to = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
        if (token->from >= 1 && (token->to == 0 || token->to >= token->from))
            return true;
    }
    fail(open,
         QStringLiteral("Plage non valide « [nom:%1] » (D-F ou D-, à partir de 1)").arg(text));
    return false;
}

void Parser::fail(qsizetype position, const QString &what)
{
    // Only the first error is kept; later faults met while unwinding are dropped.
    if (m_error.isError())
        return;
    m_error.position = position;
    m_error.message = QStringLiteral("%1 à la position %2").arg(what).arg(position + 1);
}

void Parser::unclosed(qsizetype open)
{
    fail(open, QStringLiteral("Crochet « [ » non fermé"));
}

} // namespace

void TemplateNeeds::add(const TemplateNeeds &other)
{
    // The flags are ORed, so a template needs a value when any of its tokens needs it.
    photo = photo || other.photo;
    music = music || other.music;
    taken = taken || other.taken;
    modified = modified || other.modified;
    accessed = accessed || other.accessed;
}

// On error the tokens are cleared, so every expansion then gives an empty text. error() and
// needs() still report what was parsed.
NameTemplate::NameTemplate(const QString &text)
{
    Parser parser(text);
    m_tokens = parser.sequence(false);
    m_error = parser.error();
    m_needs = parser.needs();
    if (m_error.isError())
        m_tokens.clear();
}

// These are defaulted here, where Token is a complete type, because the header only declares it
// while holding a std::vector<Token>.
NameTemplate::~NameTemplate() = default;
NameTemplate::NameTemplate(const NameTemplate &) = default;
NameTemplate &NameTemplate::operator=(const NameTemplate &) = default;
