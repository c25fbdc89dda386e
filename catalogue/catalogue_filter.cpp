/*
 * Turns a filter string into a condition for a WHERE clause plus the values to bind to its "?"
 * placeholders. Tokenize splits the text into words, numbers, quoted texts, operators and
 * parentheses, and ends the list with an End token. TParser reads those tokens by recursive
 * descent, with one method per level of the grammar. Each method appends to one shared parameter
 * list in the same left-to-right order as the placeholders in the SQL it returns. Column names are
 * lower-cased, checked against DocumentColumns() (id is taken as an integer column) and
 * double-quoted, and errors throw ECatalogueFilterError with a 1-based position.
 */
#include "catalogue_filter.h"

#include "catalogue_entry.h"

namespace {

// At is the 0-based offset of the token's first character; error messages add one to it.
struct TToken {
    enum Kind { Word, Text, Number, Op, LParen, RParen, End } Kind;
    QString Value;
    int At;
};

QVector<TToken> Tokenize(const QString &s)
{
    QVector<TToken> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            out.append({c == QLatin1Char('(') ? TToken::LParen : TToken::RParen, QString(c), i});
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Inside quotes, a doubled quote of the opening kind gives one such quote, so 'it''s'
            // reads as it's; the other kind of quote is plain text.
            const int start = i++;
            QString text;
            bool closed = false;
            while (i < n) {
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        text.append(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text.append(s[i++]);
            }
            if (!closed)
                throw ECatalogueFilterError(QStringLiteral("unclosed quote at position %1").arg(start + 1));
            out.append({TToken::Text, text, start});
        } else if (QStringLiteral("=!<>~").contains(c)) {
            const int start = i;
            QString op(c);
            ++i;
            // Only '=' or the '>' of "<>" can follow as a second character, so "a<>b" gives Word
            // a, Op "<>", Word b, and "<=" and ">=" stay whole.
            if (i < n && (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>')))) {
                op.append(s[i]);
                ++i;
            }
            // A lone "!" is rejected here because only "!=" has a meaning.
            if (op == QLatin1String("!"))
                throw ECatalogueFilterError(QStringLiteral("unknown operator '!' at position %1").arg(start + 1));
            out.append({TToken::Op, op, start});
        } else {
            const int start = i;
            // A word ends at a space, a quote, a parenthesis or an operator character; if the
            // whole word parses as a double, as in "12.5" or "1e3", it is a Number, while "12m"
            // stays a Word.
            while (i < n && !s[i].isSpace() && !QStringLiteral("()=!<>~'\"").contains(s[i]))
                ++i;
            const QString word = s.mid(start, i - start);
            bool isNumber = false;
            word.toDouble(&isNumber);
            out.append({isNumber ? TToken::Number : TToken::Word, word, start});
        }
    }
    // The End token sits at offset n, so Peek always has a token to return and Fail can report "at
    // the end of the filter".
    out.append({TToken::End, QString(), n});
    return out;
}

class TParser {
public:
    TParser(const QString &text, bool postgres) : FTokens(Tokenize(text)), FPostgres(postgres) {}

    // Empty or all-blank text gives an empty Sql and no parameters. Leftover tokens after a whole
    // expression, as in "a = 1 b", fail at b.
    TCatalogueFilter Parse()
    {
        TCatalogueFilter f;
        if (Peek().Kind == TToken::End)
            return f;
        f.Sql = OrExpr(f.Params);
        if (Peek().Kind != TToken::End)
            Fail(QStringLiteral("unexpected '%1'").arg(Peek().Value));
        return f;
    }

private:
    const TToken &Peek() const { return FTokens[FPos]; }
    // Each call to Next follows a check of the current token's kind, so FPos never moves past the
    // End token.
    TToken Next() { return FTokens[FPos++]; }
    bool IsKeyword(const char *word) const
    {
        return Peek().Kind == TToken::Word && Peek().Value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void Fail(const QString &what) const
    {
        throw ECatalogueFilterError(Peek().Kind == TToken::End ? what + QStringLiteral(" at the end of the filter")
                                                               : what + QStringLiteral(" at position %1").arg(Peek().At + 1));
    }

    // Joins from the left, and "or" binds looser than "and": "a=1 or b=2 and c=3" gives ("a" = ?
    // OR ("b" = ? AND "c" = ?)) with the parameters 1, 2, 3.
    QString OrExpr(QVariantList &params)
    {
        QString sql = AndExpr(params);
        while (IsKeyword("or")) {
            Next();
            sql = QStringLiteral("(%1 OR %2)").arg(sql, AndExpr(params));
        }
        return sql;
    }

    QString AndExpr(QVariantList &params)
    {
        QString sql = Unary(params);
        while (IsKeyword("and")) {
            Next();
            sql = QStringLiteral("(%1 AND %2)").arg(sql, Unary(params));
        }
        return sql;
    }

    QString Unary(QVariantList &params)
    {
        // "not" recurses, so "not not a=1" is accepted. A parenthesised group adds no brackets of
        // its own, since the OR, AND and NOT forms already wrap themselves.
        if (IsKeyword("not")) {
            Next();
            return QStringLiteral("(NOT %1)").arg(Unary(params));
        }
        if (Peek().Kind == TToken::LParen) {
            Next();
            const QString inner = OrExpr(params);
            if (Peek().Kind != TToken::RParen)
                Fail(QStringLiteral("')' expected"));
            Next();
            return inner;
        }
        return Condition(params);
    }

    QString Condition(QVariantList &params)
    {
        if (Peek().Kind != TToken::Word)
            Fail(QStringLiteral("column name expected"));
        const QString column = Peek().Value.toLower();
        TColumnType type = TColumnType::Integer;
        // id is not among DocumentColumns(), which list the columns after it, so id skips the
        // lookup and counts as an integer.
        if (column != QLatin1String("id")) {
            const int index = DocumentColumnIndex(column);
            if (index < 0)
                Fail(QStringLiteral("unknown column '%1'").arg(Peek().Value));
            type = DocumentColumns()[index].Type;
        }
        Next();
        const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
        if (IsKeyword("is")) {
            Next();
            bool negated = false;
            if (IsKeyword("not")) {
                Next();
                negated = true;
            }
            if (!IsKeyword("null"))
                Fail(QStringLiteral("'null' expected"));
            Next();
            return quoted + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        }
        if (Peek().Kind != TToken::Op)
            Fail(QStringLiteral("operator expected"));
        QString op = Next().Value;
        // "<>" is rewritten as "!=", which both SQLite and PostgreSQL accept.
        if (op == QLatin1String("<>"))
            op = QStringLiteral("!=");
        const TToken value = Peek();
        // A bare Word is accepted as a value, so name = Θέρμη needs no quotes; numeric columns
        // reject it further down.
        if (value.Kind != TToken::Word && value.Kind != TToken::Text && value.Kind != TToken::Number)
            Fail(QStringLiteral("value expected"));
        Next();
        if (op == QLatin1String("~")) {
            if (type != TColumnType::Text)
                throw ECatalogueFilterError(QStringLiteral("'~' needs a text column, not '%1'").arg(column));
            // Only `search` gets its value folded, so that it matches the folded text that column
            // holds. instr and strpos return a 1-based position, or 0 when the text is absent.
            const bool folded = column == QLatin1String("search");
            params.append(folded ? FoldForSearch(value.Value) : value.Value);
            return FPostgres ? QStringLiteral("strpos(%1, ?) > 0").arg(quoted)
                             : QStringLiteral("instr(%1, ?) > 0").arg(quoted);
        }
        // Text columns bind the value as a string even when it was a Number token, so 007 keeps
        // its zeros.
        if (type == TColumnType::Text) {
            params.append(value.Value);
        } else {
            if (value.Kind != TToken::Number)
                throw ECatalogueFilterError(
                    QStringLiteral("column '%1' holds numbers, not '%2'").arg(column, value.Value));
            if (type == TColumnType::Integer && value.Value.toLongLong() == value.Value.toDouble()
                && !value.Value.contains(QLatin1Char('.')))
                params.append(value.Value.toLongLong());
            else
                params.append(value.Value.toDouble());
        }
        return QStringLiteral("%1 %2 ?").arg(quoted, op);
    }

    QVector<TToken> FTokens;
    int FPos = 0;
    bool FPostgres;
};

} // namespace

TCatalogueFilter ParseCatalogueFilter(const QString &text, bool postgres)
{
    return TParser(text, postgres).Parse();
}

// An empty side returns the other filter unchanged. Otherwise a's parameters come before b's,
// matching the order of their placeholders in "(a AND b)".
TCatalogueFilter CombineFilters(const TCatalogueFilter &a, const TCatalogueFilter &b)
{
    if (a.Sql.isEmpty())
        return b;
    if (b.Sql.isEmpty())
        return a;
    return {QStringLiteral("(%1 AND %2)").arg(a.Sql, b.Sql), a.Params + b.Params};
}
