// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/nametemplate.h"
#include "core/rename/templatedate.h"

// One piece of a parsed template: a literal text, a value, or a case change of the pieces it
// holds.
struct NameTemplate::Token
{
    enum class Kind {
        Text,
        Name,
        Extension,
        Counter,
        Folder,
        Modified,
        Accessed,
        Taken,
        Camera,
        Width,
        Height,
        Artist,
        Album,
        Title,
        Track,
        Year,
        Upper,
        Lower,
        Initials,
    };
    Kind kind = Kind::Text;
    QString text;                // the literal text, or the date format
    int from = 0, to = 0;        // [nom:D-F] from 1; from 0: the whole name; to 0: to the end
    std::vector<DatePiece> date; // the date format, parsed
    std::vector<Token> inner;
};
