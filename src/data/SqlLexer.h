#pragma once

#include "DataExport.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::data {

// One piece of statement text. Concatenating the `text` of all tokens gives
// back the original statement exactly.
struct KOVRA_DATA_EXPORT SqlToken {
    enum Kind {
        Space,            // blanks and line breaks
        LineComment,      // -- up to the end of the line
        BlockComment,     // /* ... */, nested as PostgreSQL nests them
        String,           // '...' with '' inside
        QuotedIdentifier, // "..." with "" inside
        Word,             // identifier, keyword or number: letters, digits, _ $ #
        Parameter,        // :name (the name may be all digits)
        ColonEscape,      // :: written for one literal colon
        Symbol,           // any other single character
    };

    Kind kind = Space;
    QString text;
    int position = 0; // offset of the token in the statement

    // Parameter: the name without the colon.
    QString parameterName() const;
    // Word or Symbol with this text, compared without regard to case.
    bool is(QStringView word) const;
    // Spaces and comments: what the grammar never sees.
    bool isTrivia() const;
};

// Splits a statement into tokens. Never fails: an unterminated literal or
// comment runs to the end of the text and is left for the server to refuse.
KOVRA_DATA_EXPORT QList<SqlToken> tokenizeSql(const QString &sql);

// True for the characters a parameter name or a word is made of.
KOVRA_DATA_EXPORT bool isSqlNameChar(QChar c);

} // namespace kovra::data
