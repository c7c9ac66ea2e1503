#include "PgConnection.h"

#include "DatabaseError.h"

#include <libpq-fe.h>

#include <vector>

namespace kovra::data {

namespace {

void dropNotice(void *, const char *)
{
}

} // namespace

pg_conn *connectWithKeywords(const QList<Keyword> &keywords)
{
    QList<Keyword> all = keywords;
    all.append(Keyword("client_encoding", "UTF8"));
    all.append(Keyword("fallback_application_name", "kovra"));
    std::vector<const char *> names;
    std::vector<const char *> values;
    for (const auto &[name, value] : all) {
        names.push_back(name.constData());
        values.push_back(value.constData());
    }
    names.push_back(nullptr);
    values.push_back(nullptr);

    PGconn *conn = PQconnectdbParams(names.data(), values.data(), 1);
    if (!conn)
        throw DatabaseError(QStringLiteral("Out of memory while connecting to the database"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    PQsetNoticeProcessor(conn, dropNotice, nullptr);
    return conn;
}

pg_conn *connectWithConninfo(const QString &conninfo)
{
    return connectWithKeywords({{"dbname", conninfo.toUtf8()}});
}

} // namespace kovra::data
