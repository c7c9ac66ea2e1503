#include "hostdb_support.h"

#include <QByteArray>
#include <QFile>
#include <QTextStream>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace kovra::test::hostdb {

namespace {

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};

} // namespace

Outcome run(PgConn &conn, const QString &sql, const std::vector<Param> &params)
{
    std::vector<QByteArray> texts;
    texts.reserve(params.size());
    std::vector<const char *> values;
    std::vector<Oid> types;
    for (const auto &p : params) {
        texts.push_back(p.value ? p.value->toUtf8() : QByteArray());
        types.push_back(p.type);
    }
    for (std::size_t i = 0; i < params.size(); ++i)
        values.push_back(params[i].value ? texts[i].constData() : nullptr);

    std::unique_ptr<PGresult, ResultDeleter> r(PQexecParams(conn.raw(), sql.toUtf8().constData(),
                                                            int(params.size()), types.data(), values.data(),
                                                            nullptr, nullptr, 0));
    Outcome out;
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char *primary = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
        const char *state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
        out.error = primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn.raw())).trimmed();
        if (out.error.isEmpty())
            out.error = QStringLiteral("unknown error");
        out.sqlstate = state ? QString::fromLatin1(state) : QString();
        return out;
    }
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        QStringList cols;
        for (int col = 0; col < PQnfields(r.get()); ++col)
            cols << (PQgetisnull(r.get(), row, col) ? QString() : QString::fromUtf8(PQgetvalue(r.get(), row, col)));
        out.rows << cols;
    }
    return out;
}


QString rolePassword()
{
    const char *path = std::getenv("KOVRA_SETTINGS");
    if (!path || !*path)
        throw std::runtime_error("KOVRA_SETTINGS is not set: run the tests through scripts/test.sh");
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read the deployment settings file");
    QTextStream in(&file);
    bool inRole = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inRole = line == QLatin1String("[role]");
            continue;
        }
        const QString key = QStringLiteral("kovra_user_password=");
        if (inRole && line.startsWith(key))
            return line.mid(key.size());
    }
    throw std::runtime_error("the settings file has no [role] kovra_user_password");
}

int backendPid(PgConn &conn)
{
    return PQbackendPID(conn.raw());
}

} // namespace kovra::test::hostdb
