#include "SqlLexer.h"

namespace kovra::data {

QString SqlToken::parameterName() const
{
    return kind == Parameter ? text.mid(1) : QString();
}

bool SqlToken::is(QStringView word) const
{
    return (kind == Word || kind == Symbol) && text.compare(word, Qt::CaseInsensitive) == 0;
}

bool SqlToken::isTrivia() const
{
    return kind == Space || kind == LineComment || kind == BlockComment;
}

bool isSqlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

namespace {

// End of a quoted run that starts at `start` (on the opening quote); a doubled
// quote stays inside.
qsizetype quotedEnd(const QString &sql, qsizetype start, QChar quote)
{
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// PostgreSQL nests block comments; the server decides what is comment, so the
// scanner must agree with it or a parameter could hide in a comment.
qsizetype blockCommentEnd(const QString &sql, qsizetype start)
{
    int depth = 0;
    qsizetype i = start;
    while (i < sql.size()) {
        if (sql[i] == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (sql[i] == u'*' && i + 1 < sql.size() && sql[i + 1] == u'/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return sql.size();
}

} // namespace

QList<SqlToken> tokenizeSql(const QString &sql)
{
    QList<SqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    auto add = [&](SqlToken::Kind kind, qsizetype end) {
        tokens.append(SqlToken{kind, sql.mid(i, end - i), int(i)});
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype end = i + 1;
            while (end < n && sql[end].isSpace())
                ++end;
            add(SqlToken::Space, end);
        } else if (c == u'-' && next == u'-') {
            qsizetype end = i + 2;
            while (end < n && sql[end] != u'\n' && sql[end] != u'\r')
                ++end;
            add(SqlToken::LineComment, end);
        } else if (c == u'/' && next == u'*') {
            add(SqlToken::BlockComment, blockCommentEnd(sql, i));
        } else if (c == u'\'') {
            add(SqlToken::String, quotedEnd(sql, i, c));
        } else if (c == u'"') {
            add(SqlToken::QuotedIdentifier, quotedEnd(sql, i, c));
        } else if (c == u':' && next == u':') {
            add(SqlToken::ColonEscape, i + 2);
        } else if (c == u':' && !next.isNull() && isSqlNameChar(next)) {
            qsizetype end = i + 1;
            while (end < n && isSqlNameChar(sql[end]))
                ++end;
            add(SqlToken::Parameter, end);
        } else if (isSqlNameChar(c)) {
            qsizetype end = i + 1;
            while (end < n && isSqlNameChar(sql[end]))
                ++end;
            add(SqlToken::Word, end);
        } else {
            add(SqlToken::Symbol, i + 1);
        }
    }
    return tokens;
}

} // namespace kovra::data
