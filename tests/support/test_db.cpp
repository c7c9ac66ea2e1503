#include "test_db.h"

#include <cstdlib>

namespace kovra::test {

namespace {

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

bool ok(const PGresult *r)
{
    const auto status = PQresultStatus(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

std::string testConninfo()
{
    const char *info = std::getenv("KOVRA_TEST_CONNINFO");
    if (!info || !*info)
        throw std::runtime_error("KOVRA_TEST_CONNINFO is not set: run the tests through scripts/test.sh");
    return info;
}

std::string adminConninfo()
{
    // In a libpq connection string the last value of a keyword wins. The
    // superuser's password lives in a passfile of its own.
    std::string info = testConninfo() + " user=postgres";
    if (const char *passfile = std::getenv("KOVRA_ADMIN_PASSFILE"); passfile && *passfile)
        info += std::string(" passfile='") + passfile + "'";
    return info;
}

PgConn::PgConn(const std::string &conninfo)
    : conn_(PQconnectdb(conninfo.c_str()))
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("cannot connect to the test database: " + message);
    }
}

PgConn::~PgConn()
{
    if (conn_)
        PQfinish(conn_);
}

void PgConn::exec(const QString &sql)
{
    const QString error = tryExec(sql);
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

QString PgConn::tryExec(const QString &sql)
{
    Result r(PQexec(conn_, sql.toUtf8().constData()));
    if (ok(r.get()))
        return {};
    return QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed();
}

QString PgConn::scalar(const QString &sql)
{
    const auto all = rows(sql);
    if (all.isEmpty() || all.first().isEmpty())
        return {};
    return all.first().first();
}

QList<QStringList> PgConn::rows(const QString &sql)
{
    Result r(PQexec(conn_, sql.toUtf8().constData()));
    if (!ok(r.get()))
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    QList<QStringList> out;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        QStringList cols;
        for (int col = 0; col < PQnfields(r.get()); ++col)
            cols << (PQgetisnull(r.get(), row, col) ? QString() : QString::fromUtf8(PQgetvalue(r.get(), row, col)));
        out << cols;
    }
    return out;
}

} // namespace kovra::test
