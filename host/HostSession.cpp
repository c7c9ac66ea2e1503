#include "HostSession.h"

#include "Database.h"
#include "HostHandle.h"
#include "Query.h"

#include <libpq-fe.h>

namespace kovra::host {

namespace {

const QString kHostAlias = QStringLiteral("Host_Base");

} // namespace

QString withoutPassword(const QString &conninfo)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return conninfo; // libpq would refuse it anyway; nothing to strip
    }
    QStringList parts;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val || qstrcmp(o->keyword, "password") == 0)
            continue;
        QString value = QString::fromUtf8(o->val);
        value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        if (value.isEmpty() || value.contains(QLatin1Char(' ')) || value.contains(QLatin1Char('\'')))
            value = QLatin1Char('\'') + value + QLatin1Char('\'');
        parts << QString::fromUtf8(o->keyword) + QLatin1Char('=') + value;
    }
    PQconninfoFree(options);
    return parts.join(QLatin1Char(' '));
}

QStringList sessionParameters(const HostOptions &options)
{
    const QString server = withoutPassword(options.conninfo);
    QString user;
    for (const QString &part : server.split(QLatin1Char(' '))) {
        if (part.startsWith(QStringLiteral("user=")))
            user = part.mid(5);
    }
    return {
        QStringLiteral("SERVER NAME=") + server,
        QStringLiteral("USER NAME=") + user,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("LANGUAGE=") + QString::number(options.language),
        QStringLiteral("DEFAULT COMPANY=") + QString::number(options.company),
    };
}

void prepareSession(data::HostHandle *handle, const HostOptions &options)
{
    data::Database database(kHostAlias);
    database.attach(handle);
    data::Query q(kHostAlias);
    q.setSql(QStringLiteral("SET ROLE KOVRA_USER IDENTIFIED BY ") + options.rolePassword);
    q.execSql();
    q.setSql(QStringLiteral("BEGIN KOVRA.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    q.setSql(QStringLiteral("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(options.company);
    q.execSql();
}

void writeSessionParameters(data::HostHandle *handle, const QStringList &parameters)
{
    data::Database database(kHostAlias);
    database.attach(handle);
    data::Query q(kHostAlias);
    q.setSql(QStringLiteral("INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES (:name, :value, :position)"));
    int position = 0;
    for (const QString &line : parameters) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        q.paramByName(QStringLiteral("name")).setAsString(QStringLiteral("*BDE*") + line.left(eq));
        q.paramByName(QStringLiteral("value")).setAsString(line.mid(eq + 1));
        q.paramByName(QStringLiteral("position")).setAsInteger(++position);
        q.execSql();
    }
}

} // namespace kovra::host
