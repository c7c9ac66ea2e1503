#include "DataTestSupport.h"

#include "test_db.h"

#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace kovra::test {

HostSession::HostSession(const QString &alias)
    : handle_(data::HostHandle::open(QString::fromStdString(testConninfo())))
    , database_(std::make_unique<data::Database>(alias))
{
    database_->attach(handle_);
}

HostSession::~HostSession()
{
    database_.reset();
    data::HostHandle::close(handle_);
}

PGconn *HostSession::raw() const
{
    return handle_->connection();
}

void HostSession::exec(const QString &sql)
{
    PGresult *result = PQexec(raw(), sql.toUtf8().constData());
    const auto status = PQresultStatus(result);
    const QString error = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(error.toStdString());
}

QString HostSession::scalar(const QString &sql)
{
    PGresult *result = PQexec(raw(), sql.toUtf8().constData());
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string error = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(error);
    }
    const QString value = PQntuples(result) > 0 && !PQgetisnull(result, 0, 0)
        ? QString::fromUtf8(PQgetvalue(result, 0, 0))
        : QString();
    PQclear(result);
    return value;
}

PGTransactionStatusType HostSession::transactionStatus() const
{
    return PQtransactionStatus(raw());
}

QString deploymentSetting(const QString &section, const QString &key)
{
    QFile file(qEnvironmentVariable("KOVRA_SETTINGS"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == u'[' + section + u']';
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace kovra::test
