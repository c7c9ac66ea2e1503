#include "OracleForms.h"

#include "DatabaseError.h"
#include "Param.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <optional>

namespace kovra::data {

namespace {

using Tokens = QList<SqlToken>;

// Packages of the host database that are schemas of their own here.
bool isPackage(const SqlToken &token)
{
    return token.kind == SqlToken::Word
        && (token.is(u"pkg_kovra") || token.is(u"pkg_erro") || token.is(u"pkg_inconsistencia_contabil"));
}

SqlToken makeToken(SqlToken::Kind kind, const QString &text)
{
    return SqlToken{kind, text, -1};
}

QList<int> significant(const Tokens &tokens)
{
    QList<int> out;
    for (int i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isTrivia())
            out.append(i);
    }
    return out;
}

// owner.package.routine -> package.routine, with () when the routine has no
// argument list (an Oracle function may be named bare, PostgreSQL's may not).
void stripPackageOwners(Tokens &tokens)
{
    const QList<int> sig = significant(tokens);
    struct Match {
        int owner;
        int package;
        int routine;
        bool needsParens;
    };
    QList<Match> matches;
    for (int k = 0; k + 4 < sig.size(); ++k) {
        const bool qualifiedBefore = k > 0 && tokens[sig[k - 1]].is(u".");
        if (qualifiedBefore || tokens[sig[k]].kind != SqlToken::Word || !tokens[sig[k + 1]].is(u".")
            || !isPackage(tokens[sig[k + 2]]) || !tokens[sig[k + 3]].is(u".")
            || tokens[sig[k + 4]].kind != SqlToken::Word)
            continue;
        const bool hasParens = k + 5 < sig.size() && tokens[sig[k + 5]].is(u"(");
        matches.append({sig[k], sig[k + 2], sig[k + 4], !hasParens});
        k += 4;
    }
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        if (it->needsParens) {
            tokens.insert(it->routine + 1, makeToken(SqlToken::Symbol, QStringLiteral(")")));
            tokens.insert(it->routine + 1, makeToken(SqlToken::Symbol, QStringLiteral("(")));
        }
        tokens.remove(it->owner, it->package - it->owner);
    }
}

void replaceSysdate(Tokens &tokens)
{
    const QList<int> sig = significant(tokens);
    for (int k = sig.size() - 1; k >= 0; --k) {
        const SqlToken &token = tokens[sig[k]];
        if (token.kind != SqlToken::Word || !token.is(u"sysdate"))
            continue;
        const bool qualified = k > 0 && tokens[sig[k - 1]].is(u".");
        const bool called = k + 1 < sig.size() && (tokens[sig[k + 1]].is(u"(") || tokens[sig[k + 1]].is(u"."));
        if (qualified || called)
            continue;
        const int at = sig[k];
        tokens[at] = makeToken(SqlToken::Word, QStringLiteral("LOCALTIMESTAMP"));
        tokens.insert(at + 1, makeToken(SqlToken::Symbol, QStringLiteral(")")));
        tokens.insert(at + 1, makeToken(SqlToken::Word, QStringLiteral("0")));
        tokens.insert(at + 1, makeToken(SqlToken::Symbol, QStringLiteral("(")));
    }
}

void addDeleteFrom(Tokens &tokens)
{
    const QList<int> sig = significant(tokens);
    if (sig.size() < 2 || !tokens[sig[0]].is(u"delete") || tokens[sig[1]].is(u"from"))
        return;
    const SqlToken &keyword = tokens[sig[0]];
    const bool lowerCase = keyword.text == keyword.text.toLower();
    const int at = sig[0] + 1;
    tokens.insert(at, makeToken(SqlToken::Word, lowerCase ? QStringLiteral("from") : QStringLiteral("FROM")));
    tokens.insert(at, makeToken(SqlToken::Space, QStringLiteral(" ")));
}

void applyStatementRules(Tokens &tokens)
{
    stripPackageOwners(tokens);
    replaceSysdate(tokens);
    addDeleteFrom(tokens);
}

DriverStatement render(const Tokens &tokens)
{
    DriverStatement statement;
    QHash<QString, qsizetype> seen;
    for (const SqlToken &token : tokens) {
        switch (token.kind) {
        case SqlToken::Parameter: {
            const QString name = token.parameterName();
            QString key = paramKey(name);
            qsizetype index = seen.value(key, -1);
            if (index < 0) {
                index = seen.size();
                seen.insert(key, index);
                statement.bindings.append(DriverBinding{DriverBinding::Parameter, name, std::move(key), {}});
            }
            statement.text += u'$' + QString::number(index + 1);
            break;
        }
        case SqlToken::ColonEscape:
            statement.text += u':';
            break;
        default:
            statement.text += token.text;
            break;
        }
    }
    return statement;
}

Tokens trimmed(const Tokens &tokens, qsizetype from, qsizetype to)
{
    while (from < to && tokens[from].isTrivia())
        ++from;
    while (to > from && tokens[to - 1].isTrivia())
        --to;
    return tokens.mid(from, to - from);
}

// name; or name(args); with name = word(.word)*: the whole piece is a call.
// Returns the token index where the argument list starts (size() when none).
std::optional<qsizetype> callShape(const Tokens &piece)
{
    const QList<int> sig = significant(piece);
    if (sig.isEmpty() || piece[sig[0]].kind != SqlToken::Word)
        return std::nullopt;
    int k = 1;
    while (k + 1 < sig.size() && piece[sig[k]].is(u".") && piece[sig[k + 1]].kind == SqlToken::Word)
        k += 2;
    if (k == sig.size())
        return piece.size();
    if (!piece[sig[k]].is(u"("))
        return std::nullopt;
    int depth = 0;
    for (int j = k; j < sig.size(); ++j) {
        if (piece[sig[j]].is(u"("))
            ++depth;
        else if (piece[sig[j]].is(u")") && --depth == 0)
            return j == sig.size() - 1 ? std::optional<qsizetype>(sig[k]) : std::nullopt;
    }
    return std::nullopt;
}

DriverStatement renderBlockStatement(Tokens piece)
{
    applyStatementRules(piece);
    const std::optional<qsizetype> args = callShape(piece);
    if (!args)
        return render(piece);
    Tokens call;
    call << makeToken(SqlToken::Word, QStringLiteral("CALL")) << makeToken(SqlToken::Space, QStringLiteral(" "));
    call << piece.mid(0, *args);
    if (*args == piece.size())
        call << makeToken(SqlToken::Symbol, QStringLiteral("(")) << makeToken(SqlToken::Symbol, QStringLiteral(")"));
    else
        call << piece.mid(*args);
    return render(call);
}

// BEGIN ... END; with its statements split at the semicolons outside
// parentheses. Empty when the text is not such a block.
std::optional<QList<Tokens>> blockStatements(const Tokens &tokens)
{
    const QList<int> sig = significant(tokens);
    if (sig.size() < 2 || !tokens[sig.first()].is(u"begin"))
        return std::nullopt;
    qsizetype last = sig.size() - 1;
    if (tokens[sig[last]].is(u";"))
        --last;
    if (last < 1 || !tokens[sig[last]].is(u"end"))
        return std::nullopt;
    QList<Tokens> pieces;
    const qsizetype bodyEnd = sig[last];
    qsizetype start = sig.first() + 1;
    int depth = 0;
    for (qsizetype i = start; i < bodyEnd; ++i) {
        const SqlToken &token = tokens[i];
        if (token.kind != SqlToken::Symbol)
            continue;
        if (token.text == u"(")
            ++depth;
        else if (token.text == u")")
            --depth;
        else if (token.text == u";" && depth == 0) {
            pieces.append(trimmed(tokens, start, i));
            start = i + 1;
        }
    }
    pieces.append(trimmed(tokens, start, bodyEnd));
    pieces.removeIf([](const Tokens &piece) { return piece.isEmpty(); });
    return pieces;
}

bool isRolePassword(const Tokens &tokens, const QList<int> &sig)
{
    if (sig.size() < 2 || !tokens[sig[0]].is(u"set") || !tokens[sig[1]].is(u"role"))
        return false;
    for (int k = 2; k < sig.size(); ++k) {
        if (tokens[sig[k]].is(u"identified"))
            return true;
    }
    return false;
}

QString unquoted(const QString &quoted)
{
    QString inner = quoted.mid(1, quoted.size() - 2);
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return inner;
}

// SET ROLE role IDENTIFIED BY password. The password is read from the raw
// text (it need not look like a token) and leaves the statement entirely.
DriverScript rolePasswordCheck(const QString &sql, const Tokens &tokens, const QList<int> &sig)
{
    const DatabaseError unreadable(QStringLiteral("Invalid SET ROLE statement: expected SET ROLE role IDENTIFIED BY password"));
    if (sig.size() < 6)
        throw unreadable;
    const SqlToken &role = tokens[sig[2]];
    if ((role.kind != SqlToken::Word && role.kind != SqlToken::QuotedIdentifier) || !tokens[sig[3]].is(u"identified")
        || !tokens[sig[4]].is(u"by"))
        throw unreadable;
    const SqlToken &by = tokens[sig[4]];
    QString password = sql.mid(by.position + by.text.size()).trimmed();
    if (password.endsWith(u';'))
        password = password.chopped(1).trimmed();
    if (password.size() >= 2 && password.startsWith(u'"') && password.endsWith(u'"'))
        password = unquoted(password);
    else if (std::any_of(password.cbegin(), password.cend(), [](QChar c) { return c.isSpace(); }))
        throw unreadable;
    if (password.isEmpty())
        throw unreadable;

    // Oracle folds an unquoted role name to capitals.
    QString roleName = role.kind == SqlToken::Word ? role.text.toUpper() : unquoted(role.text);
    roleName.replace(u'\'', QStringLiteral("''"));

    DriverScript script;
    script.statements.append(DriverStatement{
        QStringLiteral("SELECT kovra.verifica_senha_papel('%1', $1)").arg(roleName),
        {DriverBinding{DriverBinding::Secret, {}, {}, password}}});
    script.secrets.append(password);
    return script;
}

} // namespace

DriverScript translateOracleForms(const QString &sql)
{
    Tokens tokens = tokenizeSql(sql);
    const QList<int> sig = significant(tokens);
    if (isRolePassword(tokens, sig))
        return rolePasswordCheck(sql, tokens, sig);

    DriverScript script;
    if (const auto pieces = blockStatements(tokens)) {
        script.block = true;
        for (const Tokens &piece : *pieces)
            script.statements.append(renderBlockStatement(piece));
        return script;
    }
    applyStatementRules(tokens);
    script.statements.append(render(tokens));
    return script;
}

namespace {

QStringList parameterNamesOf(const QString &sql)
{
    const Tokens tokens = tokenizeSql(sql);
    if (isRolePassword(tokens, significant(tokens)))
        return {};
    QStringList names;
    QSet<QString> keys;
    for (const SqlToken &token : tokens) {
        if (token.kind != SqlToken::Parameter)
            continue;
        const QString name = token.parameterName();
        const QString key = paramKey(name);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        names.append(name);
    }
    return names;
}

} // namespace

QStringList sqlParameterNames(const QString &sql)
{
    // Every screen opened sets the same statements again (a pack opens one
    // for each map): their names are read once per text. The texts a
    // process sets are few; a process that sets many unlike ones starts
    // afresh rather than growing without bound.
    static QMutex lock;
    static QHash<QString, QStringList> known;
    {
        const QMutexLocker locked(&lock);
        if (const auto found = known.constFind(sql); found != known.constEnd())
            return *found;
    }
    QStringList names = parameterNamesOf(sql);
    const QMutexLocker locked(&lock);
    if (known.size() >= 1024)
        known.clear();
    known.insert(sql, names);
    return names;
}

} // namespace kovra::data
