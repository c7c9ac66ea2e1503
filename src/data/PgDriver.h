#pragma once

#include "DataExport.h"
#include "OracleForms.h"
#include "Param.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>

namespace kovra::data {

struct PgResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// Runs translated statements on one libpq connection, binding each
// parameter by name with its type (see PgTypes).
//
// Transactions: the connection may belong to the host, which may be inside a
// transaction of its own. A failing statement there would leave the host's
// transaction aborted, so when the connection is inside a transaction every
// run is wrapped in a savepoint (released on success, rolled back to on
// failure): the error reaches the caller and the host's transaction goes on.
// A block of several statements must be atomic: inside a host transaction the
// savepoint does it; on an idle connection the driver opens its own
// BEGIN/COMMIT (ROLLBACK on failure). The driver never commits a transaction
// it did not open. A connection whose transaction is already aborted is left
// as it is: the statement fails with the server's message.
class PgDriver {
public:
    explicit PgDriver(PGconn *connection);

    // Every statement in order; returns the result of the last one (null for
    // an empty block). Throws DatabaseError, before anything runs, for a
    // parameter without a value: "No value for parameter 'NAME'".
    PgResult run(const DriverScript &script, const ParamList &params);

    // One statement that returns rows, its rows handed to each as they
    // arrive, one result of one row at a time (libpq's single-row mode),
    // then its last, empty result: none is kept, and the server plans the
    // statement as for any other (in parallel where it would). Inside a
    // transaction it runs in a savepoint, as run() does. What each throws
    // cancels the statement, and is thrown once the connection is free.
    void runRows(const DriverScript &script, const ParamList &params, const std::function<void(const PGresult *)> &each);

    // Has the server parse and analyse each statement, with the types the
    // parameters have so far (untyped when unbound); nothing is executed.
    void prepare(const DriverScript &script, const ParamList &params);

    // A command of the driver's own (BEGIN, COMMIT, ...): no parameters,
    // no savepoint; throws DatabaseError when it fails. The quiet form
    // ignores the answer (a clean-up after a failure).
    void command(const char *sql, const QStringList &secrets = {});
    void commandQuietly(const char *sql);

private:
    PgResult execute(const DriverStatement &statement, const ParamList &params, const QStringList &secrets);
    // The answer of the statement just sent, awaited in slices with the wait
    // handler called after each one that passed without it.
    PgResult awaitAnswer(const QStringList &secrets);
    void prepareOne(const DriverStatement &statement, const ParamList &params, const QStringList &secrets);
    template<typename Body>
    void atomically(bool ownTransaction, const QStringList &secrets, Body body);
    PGconn *connection_;
};

// A server message with the secrets a statement bound taken out. A secret
// long enough to be told from ordinary text is replaced where it occurs; a
// short one (a one-character password would turn every such letter into the
// mask, and so show itself) withholds the whole message when it occurs.
KOVRA_DATA_EXPORT QString redactSecrets(QString text, const QStringList &secrets);

} // namespace kovra::data
