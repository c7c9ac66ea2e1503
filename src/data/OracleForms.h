#pragma once

#include "DataExport.h"
#include "SqlLexer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::data {

// What $k of a driver statement is bound to: a parameter of the query (by the
// name written in the statement), or a secret taken out of the statement text.
struct KOVRA_DATA_EXPORT DriverBinding {
    enum Kind { Parameter, Secret };
    Kind kind = Parameter;
    QString name;   // Parameter
    QString key;    // Parameter: paramKey of the name
    QString secret; // Secret
};

// One statement as PostgreSQL receives it: named parameters replaced by $1..$n
// (numbered in the order they first appear in that statement) and the
// Oracle forms below rewritten.
struct KOVRA_DATA_EXPORT DriverStatement {
    QString text;
    QList<DriverBinding> bindings;
};

// What a query's SQL text becomes for the server: usually one statement; the
// statements of a BEGIN ... END; block, which run in order and atomically; or
// the role password check, which carries a secret.
struct KOVRA_DATA_EXPORT DriverScript {
    QList<DriverStatement> statements;
    bool block = false;
    // Texts that must never appear in a message (the role password).
    QStringList secrets;
};

// The statements keep their Oracle form; these are the only forms PostgreSQL 15
// cannot take and the driver rewrites, token by token (string literals, quoted
// identifiers and comments are never touched):
//   SYSDATE                                  -> LOCALTIMESTAMP(0)
//   DELETE table ...                         -> DELETE FROM table ...
//   owner.package.routine                    -> package.routine, for the packages
//        pkg_kovra, pkg_erro and pkg_inconsistencia_contabil (schemas in our
//        database); a routine named without parentheses gets ()
//   BEGIN stmt; stmt; END;                   -> the statements one by one; a
//        procedure call (name; or name(args);) becomes CALL name(args)
//   SET ROLE role IDENTIFIED BY password     -> SELECT kovra.verifica_senha_papel('ROLE', $1)
//        with the password bound, never in statement text
// A doubled colon stands for one literal colon (it is the parameter escape), so
// PostgreSQL's own :: cast cannot be written in a statement: use CAST(x AS type).
// Anything else is sent as written. A statement that fails on the server is
// fixed in the statement, not by a new rule here.
// Throws DatabaseError for a SET ROLE ... IDENTIFIED statement it cannot read
// (the message never repeats the statement).
KOVRA_DATA_EXPORT DriverScript translateOracleForms(const QString &sql);

// Names of the named parameters of a statement, in the order of their first
// appearance, each once (names with the same paramKey are one; the first
// spelling is kept). A role password statement has none, whatever its password
// looks like.
KOVRA_DATA_EXPORT QStringList sqlParameterNames(const QString &sql);

} // namespace kovra::data
