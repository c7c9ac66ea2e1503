#include "Database.h"

#include "DatabaseError.h"
#include "HostHandle.h"
#include "PgConnection.h"
#include "Query.h"

#include <libpq-fe.h>

namespace kovra::data {

namespace {

QList<Database *> &registry()
{
    static QList<Database *> databases;
    return databases;
}

void checkAliasFree(const QString &alias, const Database *self)
{
    if (alias.isEmpty())
        return;
    const Database *other = Database::find(alias);
    if (other && other != self)
        throw DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(alias));
}

// A connection string has key=value pairs or is a URI; anything else names a
// service of pg_service.conf.
bool isConninfo(const QString &server)
{
    return server.contains(u'=') || server.startsWith(QStringLiteral("postgres://"))
        || server.startsWith(QStringLiteral("postgresql://"));
}

} // namespace

Database::Database(const QString &alias)
    : alias_(alias)
{
    checkAliasFree(alias, this);
    registry().append(this);
}

Database::~Database()
{
    close();
    registry().removeOne(this);
}

Database *Database::find(const QString &alias)
{
    if (alias.isEmpty())
        return nullptr;
    for (Database *database : registry()) {
        if (database->alias_.compare(alias, Qt::CaseInsensitive) == 0)
            return database;
    }
    return nullptr;
}

QString Database::alias() const
{
    return alias_;
}

void Database::setAlias(const QString &alias)
{
    checkAliasFree(alias, this);
    close();
    alias_ = alias;
}

QStringList Database::params() const
{
    return params_;
}

void Database::setParams(const QStringList &lines)
{
    params_ = lines;
}

QString Database::paramValue(const QString &name) const
{
    for (const QString &line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::setParamValue(const QString &name, const QString &value)
{
    for (QString &line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            line = line.left(eq + 1) + value;
            return;
        }
    }
    params_.append(name + u'=' + value);
}

void Database::setPasswordProvider(PasswordProvider provider)
{
    passwordProvider_ = std::move(provider);
}

void Database::setAfterConnect(AfterConnect handler)
{
    afterConnect_ = std::move(handler);
}

void Database::attach(void *handle)
{
    HostHandle::fromOpaque(handle);
    close();
    handle_ = handle;
}

void *Database::handle() const
{
    return handle_;
}

void Database::open()
{
    if (connected())
        return;
    QList<Keyword> keywords;
    const QString server = paramValue(QStringLiteral("SERVER NAME")).trimmed();
    if (!server.isEmpty())
        keywords.append(Keyword(isConninfo(server) ? "dbname" : "service", server.toUtf8()));
    const QString user = paramValue(QStringLiteral("USER NAME")).trimmed();
    if (!user.isEmpty())
        keywords.append(Keyword("user", user.toUtf8()));
    const QString password = passwordProvider_ ? passwordProvider_() : QString();
    if (!password.isEmpty())
        keywords.append(Keyword("password", password.toUtf8()));

    ownConnection_ = connectWithKeywords(keywords);
    if (!afterConnect_)
        return;
    try {
        afterConnect_(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    const QList<Query *> open = queries_;
    for (Query *query : open)
        query->close();
    queries_.clear();
    if (ownConnection_) {
        PQfinish(ownConnection_);
        ownConnection_ = nullptr;
    }
    handle_ = nullptr;
}

bool Database::connected() const
{
    return ownConnection_ || handle_;
}

bool Database::isAttached() const
{
    return handle_ != nullptr;
}

pg_conn *Database::connection()
{
    if (handle_)
        return HostHandle::fromOpaque(handle_)->connection();
    if (!ownConnection_)
        open();
    return ownConnection_;
}

void Database::addQuery(Query *query)
{
    if (!queries_.contains(query))
        queries_.append(query);
}

void Database::removeQuery(Query *query)
{
    queries_.removeOne(query);
}

} // namespace kovra::data

namespace kovra::data {

void Database::setSessionLimits(const QString &lockTimeout, const QString &statementTimeout)
{
    Query q(alias());
    q.setSql(QStringLiteral("SELECT set_config('lock_timeout', :lock_timeout, false),"
                            " set_config('statement_timeout', :statement_timeout, false)"));
    q.paramByName(QStringLiteral("lock_timeout")).setAsString(lockTimeout);
    q.paramByName(QStringLiteral("statement_timeout")).setAsString(statementTimeout);
    q.open();
    q.close();
}

} // namespace kovra::data
