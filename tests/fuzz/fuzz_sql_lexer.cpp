// The statement lexer and what is built on it: the named parameters and the
// driver's rewriting of the Oracle forms.

#include "FuzzSupport.h"

#include "DatabaseError.h"
#include "OracleForms.h"
#include "SqlLexer.h"

#include <QSet>

using namespace kovra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString sql = fuzz::text(data, size);

    // The tokens give back the statement exactly, each where it says it is.
    const QList<data::SqlToken> tokens = data::tokenizeSql(sql);
    QString joined;
    for (const data::SqlToken &token : tokens) {
        fuzz::check(token.position == joined.size(), "a token's position is not where it starts", sql);
        fuzz::check(!token.text.isEmpty(), "an empty token", sql);
        if (token.kind == data::SqlToken::Parameter)
            fuzz::check(!token.parameterName().isEmpty() && token.text.startsWith(QLatin1Char(':')),
                        "a parameter token without a name", token.text);
        joined += token.text;
    }
    fuzz::check(joined == sql, "the tokens do not give back the statement", sql);

    // Each name once, compared without regard to case; each one a parameter
    // token of the statement or of its rewriting.
    const QStringList names = data::sqlParameterNames(sql);
    QSet<QString> seen;
    for (const QString &name : names) {
        fuzz::check(!name.isEmpty(), "an empty parameter name", sql);
        fuzz::check(!seen.contains(name.toUpper()), "a parameter name twice", name);
        seen.insert(name.toUpper());
    }

    try {
        const data::DriverScript script = data::translateOracleForms(sql);
        for (const data::DriverStatement &statement : script.statements) {
            // Every binding has its placeholder, $1 to $n.
            for (qsizetype k = 0; k < statement.bindings.size(); ++k) {
                const data::DriverBinding &binding = statement.bindings.at(k);
                if (binding.kind == data::DriverBinding::Parameter)
                    fuzz::check(seen.contains(binding.name.toUpper()), "a binding that is no parameter", binding.name);
                fuzz::check(statement.text.contains(QLatin1Char('$') + QString::number(k + 1)),
                            "a binding without its placeholder", statement.text);
            }
        }
    } catch (const data::DatabaseError &) {
        // A role password statement it cannot read: refused, as it should be.
    }
    return 0;
}
