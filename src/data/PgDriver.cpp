#include "PgDriver.h"

#include "DatabaseError.h"
#include "PgTypes.h"
#include "RunTimes.h"
#include "StatementWait.h"

#include <QHash>

#include <cerrno>
#include <poll.h>

#include <exception>
#include <vector>

namespace kovra::data {

namespace {

constexpr char kSavepoint[] = "kovra_data_savepoint";

QString redacted(const QString &text, const QStringList &secrets)
{
    return redactSecrets(text, secrets);
}

// libpq reports a lost connection without a SQLSTATE; give it the standard
// one (connection_failure) so callers can tell it from a statement's error.
QString lostState(PGconn *connection)
{
    return PQstatus(connection) == CONNECTION_BAD ? QStringLiteral("08006") : QString();
}

DatabaseError errorFrom(PGconn *connection, const PGresult *result, const QStringList &secrets)
{
    if (result) {
        if (PQresultStatus(result) == PGRES_EMPTY_QUERY)
            return DatabaseError(QStringLiteral("No SQL statement"));
        const char *primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        const char *detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
        const QString message = QString::fromUtf8(primary ? primary : PQresultErrorMessage(result)).trimmed();
        if (!message.isEmpty()) {
            return DatabaseError(redacted(message, secrets), state ? QString::fromLatin1(state) : lostState(connection),
                                 redacted(QString::fromUtf8(detail), secrets));
        }
    }
    return DatabaseError(redacted(QString::fromUtf8(PQerrorMessage(connection)).trimmed(), secrets),
                         lostState(connection));
}

bool succeeded(const PGresult *result)
{
    const ExecStatusType status = PQresultStatus(result);
    return result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

// Parameter values of one statement, in $n order, kept alive for the call.
struct Bindings {
    std::vector<Oid> types;
    std::vector<QByteArray> texts;
    std::vector<const char *> values;

    Bindings(const DriverStatement &statement, const ParamList &params, bool withValues)
    {
        const size_t count = size_t(statement.bindings.size());
        types.reserve(count);
        texts.reserve(count);
        values.reserve(count);
        for (const DriverBinding &binding : statement.bindings) {
            PgBindValue bind;
            if (binding.kind == DriverBinding::Secret) {
                bind.type = pgoid::Text;
                bind.text = binding.secret.toUtf8();
                bind.null = false;
            } else if (const Param *param = params.findKey(binding.key)) {
                bind = pgBindValue(*param);
            }
            types.push_back(bind.type);
            texts.push_back(bind.text);
            values.push_back(withValues && !bind.null ? texts.back().constData() : nullptr);
        }
    }
};

void requireValues(const DriverScript &script, const ParamList &params)
{
    for (const DriverStatement &statement : script.statements) {
        for (const DriverBinding &binding : statement.bindings) {
            if (binding.kind != DriverBinding::Parameter)
                continue;
            const Param *param = params.findKey(binding.key);
            if (!param || !param->isBound())
                throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(binding.name));
        }
    }
}

// A statement sent and not answered yet, per connection: what the driver
// knows while it waits for the answer in slices.
struct Pending {
    PgResult result;
    bool done = false;
};

QHash<PGconn *, Pending *> &pendingStatements()
{
    static QHash<PGconn *, Pending *> pending;
    return pending;
}

// Takes every result of the statement (blocking until the last one) and
// keeps the last, as PQexecParams does: a connection lost on the way ends
// with its own error, not the server's farewell.
void collect(PGconn *connection, Pending &pending)
{
    while (PGresult *result = PQgetResult(connection)) {
        pending.result.reset(result);
        if (PQstatus(connection) == CONNECTION_BAD)
            break;
    }
    pending.done = true;
}

} // namespace

PgDriver::PgDriver(PGconn *connection)
    : connection_(connection)
{
    // Work asked for while a statement's answer is awaited (from what the
    // wait handler let run) waits for that answer first: one statement at a
    // time on a connection.
    if (Pending *pending = pendingStatements().value(connection_); pending && !pending->done)
        collect(connection_, *pending);
}

PgResult PgDriver::awaitAnswer(const QStringList &secrets)
{
    Pending pending;
    pendingStatements().insert(connection_, &pending);
    const QObject *owner = StatementOwner::current();
    WaitHandler announcedTo = nullptr;
    // However the wait ends, the connection is left with no statement in
    // flight and the handler hears of the end of what it was told.
    struct Finish {
        PGconn *connection;
        Pending &pending;
        const QObject *owner;
        WaitHandler &announcedTo;
        ~Finish()
        {
            if (!pending.done)
                collect(connection, pending);
            pendingStatements().remove(connection);
            if (announcedTo)
                announcedTo(owner, WaitPhase::Ended);
        }
    } finish{connection_, pending, owner, announcedTo};

    while (!pending.done) {
        if (!PQisBusy(connection_))
            break;
        const int socket = PQsocket(connection_);
        if (socket < 0)
            break;
        pollfd ready{socket, POLLIN, 0};
        const int events = ::poll(&ready, 1, kWaitSliceMs);
        if (events > 0) {
            if (!PQconsumeInput(connection_))
                break; // the connection is lost: its error is the result
            continue;
        }
        if (events < 0 && errno != EINTR)
            break;
        if (events == 0) {
            if (const WaitHandler handler = waitHandler()) {
                handler(owner, announcedTo ? WaitPhase::Waiting : WaitPhase::Started);
                announcedTo = handler;
            }
        }
    }
    if (!pending.done)
        collect(connection_, pending);
    PgResult result = std::move(pending.result);
    if (!succeeded(result.get()))
        throw errorFrom(connection_, result.get(), secrets);
    return result;
}

void PgDriver::command(const char *sql, const QStringList &secrets)
{
    PgResult result(PQexec(connection_, sql));
    if (!succeeded(result.get()))
        throw errorFrom(connection_, result.get(), secrets);
}

void PgDriver::commandQuietly(const char *sql)
{
    PgResult result(PQexec(connection_, sql));
}

template<typename Body>
void PgDriver::atomically(bool ownTransaction, const QStringList &secrets, Body body)
{
    switch (PQtransactionStatus(connection_)) {
    case PQTRANS_INTRANS: {
        const QByteArray savepoint = QByteArray("SAVEPOINT ") + kSavepoint;
        const QByteArray rollback = QByteArray("ROLLBACK TO SAVEPOINT ") + kSavepoint;
        const QByteArray release = QByteArray("RELEASE SAVEPOINT ") + kSavepoint;
        command(savepoint.constData(), secrets);
        try {
            body();
        } catch (...) {
            commandQuietly(rollback.constData());
            commandQuietly(release.constData());
            throw;
        }
        command(release.constData(), secrets);
        return;
    }
    case PQTRANS_IDLE:
        if (ownTransaction) {
            command("BEGIN", secrets);
            try {
                body();
            } catch (...) {
                commandQuietly("ROLLBACK");
                throw;
            }
            command("COMMIT", secrets);
            return;
        }
        break;
    default:
        break;
    }
    body();
}

PgResult PgDriver::execute(const DriverStatement &statement, const ParamList &params, const QStringList &secrets)
{
    const Bindings bindings(statement, params, true);
    const QByteArray text = statement.text.toUtf8();
    // With a wait handler (and no statement already awaited on this
    // connection) the answer is awaited in slices; otherwise blocking.
    if (waitHandler() && !pendingStatements().contains(connection_)) {
        if (!PQsendQueryParams(connection_, text.constData(), int(bindings.values.size()), bindings.types.data(),
                               bindings.values.data(), nullptr, nullptr, 0))
            throw errorFrom(connection_, nullptr, secrets);
        return awaitAnswer(secrets);
    }
    PgResult result(PQexecParams(connection_, text.constData(), int(bindings.values.size()), bindings.types.data(),
                                 bindings.values.data(), nullptr, nullptr, 0));
    if (!succeeded(result.get()))
        throw errorFrom(connection_, result.get(), secrets);
    return result;
}

void PgDriver::prepareOne(const DriverStatement &statement, const ParamList &params, const QStringList &secrets)
{
    const Bindings bindings(statement, params, false);
    const QByteArray text = statement.text.toUtf8();
    PgResult result(PQprepare(connection_, "", text.constData(), int(bindings.types.size()), bindings.types.data()));
    if (!succeeded(result.get()))
        throw errorFrom(connection_, result.get(), secrets);
}

PgResult PgDriver::run(const DriverScript &script, const ParamList &params)
{
    requireValues(script, params);
    PgResult last;
    const bool ownTransaction = script.block && script.statements.size() > 1;
    atomically(ownTransaction, script.secrets, [&] {
        for (const DriverStatement &statement : script.statements)
            last = execute(statement, params, script.secrets);
    });
    return last;
}

void PgDriver::runRows(const DriverScript &script, const ParamList &params, const std::function<void(const PGresult *)> &each)
{
    requireValues(script, params);
    if (script.block || script.statements.size() != 1)
        throw DatabaseError(QStringLiteral("Only a statement that returns rows can be read row by row"));
    atomically(false, script.secrets, [&] {
        const DriverStatement &statement = script.statements.first();
        const Bindings bindings(statement, params, true);
        const QByteArray text = statement.text.toUtf8();
        if (!PQsendQueryParams(connection_, text.constData(), int(bindings.values.size()), bindings.types.data(),
                               bindings.values.data(), nullptr, nullptr, 0))
            throw errorFrom(connection_, nullptr, script.secrets);
        PQsetSingleRowMode(connection_);
        std::exception_ptr failure;
        PgResult error;
        for (;;) {
            PgResult result;
            {
                const RunPhaseTimer timing(RunPhase::Statement);
                result.reset(PQgetResult(connection_));
            }
            if (!result)
                break;
            // After a failure the rest is only taken, so that the connection
            // is free for the next statement.
            if (!failure && !error) {
                const ExecStatusType status = PQresultStatus(result.get());
                if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
                    try {
                        each(result.get());
                    } catch (...) {
                        failure = std::current_exception();
                        if (PGcancel *cancel = PQgetCancel(connection_)) {
                            char message[256];
                            PQcancel(cancel, message, sizeof message);
                            PQfreeCancel(cancel);
                        }
                    }
                } else {
                    error = std::move(result);
                }
            }
            if (PQstatus(connection_) == CONNECTION_BAD) {
                if (!error && !failure)
                    throw errorFrom(connection_, nullptr, script.secrets);
                break;
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        if (error)
            throw errorFrom(connection_, error.get(), script.secrets);
    });
}

void PgDriver::prepare(const DriverScript &script, const ParamList &params)
{
    atomically(false, script.secrets, [&] {
        for (const DriverStatement &statement : script.statements)
            prepareOne(statement, params, script.secrets);
    });
}

QString redactSecrets(QString text, const QStringList &secrets)
{
    constexpr qsizetype kDistinctive = 8;
    for (const QString &secret : secrets) {
        if (secret.isEmpty() || !text.contains(secret))
            continue;
        if (secret.size() < kDistinctive)
            return QStringLiteral("the database's message was withheld: it could quote a secret");
        text.replace(secret, QStringLiteral("********"));
    }
    return text;
}

} // namespace kovra::data
