/*
 * Records a filed pack in PostgreSQL under a transaction that stays open until the pack's folder
 * is settled. The pack's last part gathers the company, the period, the digest of the checksums
 * and each map's figures into a record, then inserts one parent row and one child row per map. The
 * open transaction is left in the pack's context, where its owner later commits it or rolls it
 * back; destroying it rolls back whatever is still open. Statements with values share one helper
 * that binds them as text and turns failures into a message. A separate query reads back the packs
 * registered for a company and period.
 */
#include "PackRegister.h"
#include "SystemErrors.h"

#include "PackCover.h"
#include "FilingDatabase.h"
#include "PackFolder.h"
#include "PackParts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTimeZone>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kovra::host {

namespace {


// Lets a unique_ptr free each libpq result with PQclear, so the early returns below need no
// cleanup of their own.
struct ResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Prefers the server's primary message and falls back to the connection's own text, which covers
// failures that produced no result at all, such as a lost connection.
QString serverError(PGconn *connection, const PGresult *result)
{
    const char *text = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString message = QString::fromUtf8(text ? text : PQerrorMessage(connection)).trimmed();
    // A database of an earlier version has no register yet.
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // 42P01 is PostgreSQL's code for an undefined table; the user is told which database lacks the
    // register and how to add it, with the server's message in brackets.
    if (state && qstrcmp(state, "42P01") == 0)
        return QCoreApplication::translate("PackRegister", "o banco de dados %1 não tem o registro dos pacotes (kovra.pacote_sigsif): aplique "
                          "hostdb/apply.sh a ele (%2)")
            .arg(QString::fromUtf8(PQdb(connection)), message);
    return message;
}

// Runs a statement whose values all travel as bound parameters.
Result run(PGconn *connection, const char *sql, const QList<QByteArray> &values, QString *error)
{
    // The pointers refer into values, which outlives the call. A null QByteArray becomes SQL NULL,
    // while an empty but non-null one is sent as an empty string, so callers choose between the
    // two by how they build the value.
    std::vector<const char *> pointers;
    for (const QByteArray &value : values)
        pointers.push_back(value.isNull() ? nullptr : value.constData());
    // No types, lengths or formats are given: parameters travel as null-terminated text, the casts
    // in the SQL settle their types, and results come back as text too.
    Result result(PQexecParams(connection, sql, int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // COMMAND_OK answers statements without rows, TUPLES_OK those with a row set, even an empty
    // one. Anything else fills *error and returns a null Result, which callers test as false.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        *error = serverError(connection, result.get());
        return {};
    }
    return result;
}

// Fixed notation with three decimals and a point whatever the locale, as the numeric casts expect:
// 1234567.8 becomes "1234567.800", never an exponent.
QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

// Year first, so PostgreSQL reads the same day whatever the session's DateStyle: 5 March 2024 goes
// as "2024-03-05".
QByteArray isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

} // namespace

PackRegistration::PackRegistration(pg_conn *connection)
    : connection_(connection)
{
}

// A registration abandoned on any path leaves no transaction open on the host's connection; after
// a commit or a rollback this does nothing.
PackRegistration::~PackRegistration()
{
    rollback();
}

// On success the transaction stays open for commit or rollback to end. On failure *error is filled
// and nothing is left open.
bool PackRegistration::insert(const PackRecord &record, QString *error)
{
    if (!connection_) {
        *error = QCoreApplication::translate("PackRegister", "não há conexão com o banco de dados");
        return false;
    }
    // The register's rows and the pack go in place together: the rows are
    // committed only once the pack is there. A transaction the host opened
    // would decide that itself, so the pack does not register inside one.
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) {
        *error = QCoreApplication::translate("PackRegister", "a conexão já está dentro de uma transação que o pacote não abriu");
        return false;
    }
    QString why;
    if (!run(connection_, "BEGIN", {}, &why)) {
        *error = why;
        return false;
    }
    // Set as soon as BEGIN succeeds, because rollback acts only when it is set: the failures below
    // and the destructor depend on it.
    open_ = true;
    // RETURNING hands back the new row's id within the same round trip; the map rows below need it
    // as their key to the pack.
    const Result pack = run(connection_,
                            "INSERT INTO kovra.pacote_sigsif (codigo_empresa, data_inicial, data_final, sha256_somas, pasta)"
                            " VALUES ($1::numeric, $2::date, $3::date, $4, $5) RETURNING id_pacote",
                            {number(record.company), isoDate(record.from), isoDate(record.to), record.sumsDigest,
                             record.folder.toUtf8()},
                            &why);
    if (!pack || PQntuples(pack.get()) != 1) {
        *error = why;
        rollback();
        return false;
    }
    // Copied out of the result as text and bound again as text, so the id is never converted to a
    // number here.
    const QByteArray id(PQgetvalue(pack.get(), 0, 0));
    for (const RegisteredMap &map : record.maps) {
        // A null value, bound as SQL NULL. A map with rows = -1 stores no row count, whereas 0 is
        // stored as "0"; head and weight follow their has-flags in the same way, so an absent
        // figure is not confused with zero.
        const QByteArray none;
        if (!run(connection_,
                 "INSERT INTO kovra.pacote_sigsif_mapa (id_pacote, mapa, resultado, linhas, cabecas, peso_kg)"
                 " VALUES ($1::bigint, $2, $3, $4::integer, $5::numeric, $6::numeric)",
                 {id, map.map.toUtf8(), map.outcome.toUtf8(), map.rows >= 0 ? QByteArray::number(map.rows) : none,
                  map.hasHead ? number(map.head) : none, map.hasKg ? number(map.kg) : none},
                 &why)) {
            *error = why;
            rollback();
            return false;
        }
    }
    return true;
}

// Guards the calls that need an open transaction; before insert, or once it has ended, they report
// that none is in progress.
bool PackRegistration::inProgress(QString *error) const
{
    if (!open_)
        *error = QCoreApplication::translate("PackRegister", "nenhum registro em andamento");
    return open_;
}

// Looks at the transaction without ending it when it is healthy; when it is not, it rolls back, so
// a later commit finds nothing in progress.
bool PackRegistration::stillOpen(QString *error)
{
    if (!inProgress(error))
        return false;
    QString why;
    // Both tests are needed. In an aborted transaction SELECT 1 itself fails, but if the
    // transaction has ended it succeeds outside one, and only the status, no longer INTRANS, shows
    // that the rows are not pending. In that case why is empty and the fixed message is used.
    if (!run(connection_, "SELECT 1", {}, &why) || PQtransactionStatus(connection_) != PQTRANS_INTRANS) {
        *error = why.isEmpty() ? QCoreApplication::translate("PackRegister", "o banco de dados desfez a transação do registro") : why;
        rollback();
        return false;
    }
    return true;
}

bool PackRegistration::commit(QString *error)
{
    if (!inProgress(error))
        return false;
    // Cleared before the statement is sent: whatever COMMIT answers, this object takes the
    // transaction as ended and the destructor sends no ROLLBACK after it.
    open_ = false;
    QString why;
    const Result result = run(connection_, "COMMIT", {}, &why);
    if (!result) {
        *error = why;
        return false;
    }
    // A COMMIT of a transaction that failed on the way answers ROLLBACK.
    if (qstrcmp(PQcmdStatus(result.get()), "COMMIT") != 0) {
        *error = QCoreApplication::translate("PackRegister", "o banco de dados desfez a transação do registro");
        return false;
    }
    return true;
}

// Safe to repeat, since the flag is cleared first. The server's answer is freed unread: there is
// no way to report a failure from here.
void PackRegistration::rollback() noexcept
{
    if (!open_)
        return;
    open_ = false;
    PQclear(PQexec(connection_, "ROLLBACK"));
}

// An empty list means that no pack is registered for exactly this company, start and end date;
// failures throw instead, so the two cannot be mixed up.
QList<RegisteredPack> registeredPacks(pg_conn *connection, double company, const QDate &from, const QDate &to)
{
    if (!connection)
        throw std::runtime_error(QCoreApplication::translate("PackRegister", "não há conexão com o banco de dados").toStdString());
    QString error;
    // The time is fetched as whole milliseconds since the epoch, which spares parsing a date text
    // that depends on session settings. The id breaks ties between equal times.
    const Result result = run(connection,
                              "SELECT (extract(epoch FROM registrado_em) * 1000)::bigint, usuario, sha256_somas"
                              "  FROM kovra.pacote_sigsif"
                              " WHERE codigo_empresa = $1::numeric AND data_inicial = $2::date AND data_final = $3::date"
                              " ORDER BY registrado_em, id_pacote",
                              {number(company), isoDate(from), isoDate(to)}, &error);
    if (!result)
        throw std::runtime_error(error.toStdString());
    QList<RegisteredPack> packs;
    for (int i = 0; i < PQntuples(result.get()); ++i) {
        RegisteredPack pack;
        pack.at = QDateTime::fromMSecsSinceEpoch(QByteArray(PQgetvalue(result.get(), i, 0)).toLongLong(), QTimeZone::utc());
        pack.login = QString::fromUtf8(PQgetvalue(result.get(), i, 1));
        pack.sumsDigest = QByteArray(PQgetvalue(result.get(), i, 2));
        packs << pack;
    }
    return packs;
}

namespace {

// What the register keeps of a map: its outcome and, when it printed, the
// figures its CSV adds up to.
bool registeredMap(const PackContext &pack, const QStringList &row, RegisteredMap *map, QString *error)
{
    // Columns 0 and 1 of a summary row are the map's name and its outcome word, in the order
    // runMap writes them. A map that did not print keeps the defaults, which insert stores as
    // NULL.
    map->map = row.value(0);
    map->outcome = row.value(1);
    if (packfiles::outcomeNamed(map->outcome) != packfiles::Outcome::Printed)
        return true;
    const QString name = packStem(*batchMapNamed(map->map)) + QStringLiteral(".csv");
    QFile csv(pack.path(name));
    MapFigures figures;
    QString problem;
    if (!csv.open(QIODevice::ReadOnly) || !mapFigures(map->map, csv.readAll(), &figures, &problem)) {
        *error = QCoreApplication::translate("PackRun", "não foi possível ler %1: %2")
                     .arg(pack.shown(name), problem.isEmpty() ? platform::inUserLanguage(csv.errorString()) : problem);
        return false;
    }
    map->rows = figures.rows;
    map->hasHead = figures.hasHead;
    map->hasKg = figures.hasKg;
    map->head = figures.head;
    map->kg = figures.kg;
    return true;
}

// The register's rows go in with the pack: inserted now, committed once the
// pack is in place, rolled back when it is not.
PartOutcome insertRecord(PackContext &pack)
{
    PackRecord record;
    record.company = pack.options.company;
    record.from = pack.options.from;
    record.to = pack.options.to;
    // Hashes the same text that sumsText makes from the sums, so the sums part must already have
    // filled pack.sums. toHex gives 64 lower-case digits.
    record.sumsDigest = QCryptographicHash::hash(packfiles::sumsText(pack.sums), QCryptographicHash::Sha256).toHex();
    record.folder = pack.target;
    for (const QStringList &row : pack.summaryRows) {
        RegisteredMap map;
        if (QString error; !registeredMap(pack, row, &map, &error))
            return {false, {}, error};
        const packfiles::Outcome outcome = packfiles::outcomeNamed(map.outcome);
        // Turns true at the first map that printed or had no rows and stays so; runPack hands its
        // negation to putInPlace.
        pack.comparable = pack.comparable || outcome == packfiles::Outcome::Printed || outcome == packfiles::Outcome::NoRows;
        record.maps << map;
    }
    holdForTests("KOVRA_PACK_HOLD");
    // Kept in the context, not in a local, because the transaction must outlive this part: runPack
    // passes it to putInPlace after the last part has run.
    pack.registration = std::make_unique<PackRegistration>(pack.database.connection());
    if (QString error; !pack.registration->insert(record, &error))
        return {false, {}, QCoreApplication::translate("PackRun", "o pacote não pôde ser registrado no banco de dados: %1").arg(error)};
    return {};
}

} // namespace

// Writes no file and has no timing line. It has to follow the sums part, whose result it digests.
PackPart registerPart()
{
    return {QStringLiteral("kovra.pacote_sigsif"), {}, nullptr, PartTiming::None, insertRecord};
}

} // namespace kovra::host
