#pragma once
// The filter language of catalogue queries. A filter never reaches the
// database as text: it is parsed here, its column names are checked against
// the known columns of table documents and written as quoted identifiers, and
// every value becomes a bound parameter.
//
//   filter    := or-expr
//   or-expr   := and-expr { "or" and-expr }
//   and-expr  := unary { "and" unary }
//   unary     := "not" unary | "(" or-expr ")" | condition
//   condition := COLUMN OP VALUE | COLUMN "is" ["not"] "null"
//   OP        := "=" | "!=" | "<>" | "<" | "<=" | ">" | ">=" | "~"
//   VALUE     := a number, a word, or text in '…' or "…" (a doubled quote
//                stands for itself)
//
// Keywords ignore case. Numeric columns take numbers only. "~" means
// "contains": on column `search` (codes, name, prefecture, basin,
// municipality and position together) it ignores case and accents, on any
// other text column it is an exact substring.

#include <QString>
#include <QVariantList>

#include "errors.h"

class ECatalogueFilterError : public EError {
public:
    using EError::EError;
};

struct TCatalogueFilter {
    QString Sql;         // a condition for a WHERE clause; empty for none
    QVariantList Params; // in the order of the placeholders
};

// Parses `text` (empty: no condition). ECatalogueFilterError tells what and
// where is wrong. `postgres` picks the substring function of the dialect.
TCatalogueFilter ParseCatalogueFilter(const QString &text, bool postgres);

// Joins filters with "and".
TCatalogueFilter CombineFilters(const TCatalogueFilter &a, const TCatalogueFilter &b);
