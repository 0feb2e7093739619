// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>

#include <vector>

struct FindReplaceSettings
{
    QString find;        // "Rechercher"; empty: nothing is replaced
    QString replaceWith; // "Remplacer par"; \1 to \9 name groups of an expression
    bool regularExpression = false;
    bool caseSensitive = false;
    bool allOccurrences = true;
};

// "Rechercher / Remplacer par", prepared once and applied to each new name: a plain text or a
// regular expression, whose replacement may name its groups as \1 to \9 (\\ for a backslash).
class FindReplace
{
public:
    FindReplace() = default;
    explicit FindReplace(const FindReplaceSettings &settings);

    // Why the expression cannot be used, in French; empty when it can.
    QString error() const { return m_error; }
    // Where in the searched text the fault lies (from 0), -1 when unknown or none.
    qsizetype errorPosition() const { return m_errorPosition; }
    bool isActive() const { return !m_settings.find.isEmpty() && m_error.isEmpty(); }

    QString apply(const QString &text) const;

private:
    struct Piece
    {
        QString text;
        int group = 0; // 0: the text
    };
    void prepareReplacement();
    QString applyPlain(const QString &text) const;
    QString applyExpression(const QString &text) const;

    FindReplaceSettings m_settings;
    QRegularExpression m_expression;
    std::vector<Piece> m_pieces;
    QString m_error;
    qsizetype m_errorPosition = -1;
};

// The French reason for an expression QRegularExpression refused.
QString expressionErrorText(const QRegularExpression &expression);
