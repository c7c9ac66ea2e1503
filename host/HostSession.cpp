#include "HostSession.h"

#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <algorithm>

namespace kovra::host {

namespace {

const QString kHostAlias = QStringLiteral("Host_Base");

} // namespace

QString conninfoValue(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    const bool plain = !value.isEmpty() && std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('\\');
    });
    return plain ? value : QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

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
        // libpq marks its secrets ("*": password, sslpassword, ...).
        if (!o->val || qstrcmp(o->keyword, "password") == 0 || (o->dispchar && o->dispchar[0] == '*'))
            continue;
        parts << QString::fromUtf8(o->keyword) + QLatin1Char('=') + conninfoValue(QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return parts.join(QLatin1Char(' '));
}

QString connectionFailure(const QString &libpqMessage)
{
    struct Known {
        const char *pattern; // in libpq's and the server's English texts
        const char *reason;
    };
    static const Known known[] = {
        {"No such file or directory.*accepting connections|Connection refused",
         QT_TRANSLATE_NOOP("HostSession", "o servidor do banco de dados não está rodando ou não aceita conexões no "
                                          "endereço dado")},
        {"password authentication failed",
         QT_TRANSLATE_NOOP("HostSession", "a senha do usuário do banco de dados foi recusada (confira o passfile)")},
        {"no password supplied",
         QT_TRANSLATE_NOOP("HostSession", "o servidor pediu uma senha e não há nenhuma (confira o passfile)")},
        {"database \".*\" does not exist", QT_TRANSLATE_NOOP("HostSession", "o banco de dados não existe")},
        {"role \".*\" does not exist", QT_TRANSLATE_NOOP("HostSession", "o usuário do banco de dados não existe")},
        {"could not translate host name", QT_TRANSLATE_NOOP("HostSession", "o nome do servidor é desconhecido")},
        {"definition of service .* not found|service file .* not found",
         QT_TRANSLATE_NOOP("HostSession", "o serviço não está definido no pg_service.conf")},
        {"invalid connection option|missing \"=\" after|unterminated quoted string|invalid .* value",
         QT_TRANSLATE_NOOP("HostSession", "o texto de conexão não é válido")},
        {"timeout expired", QT_TRANSLATE_NOOP("HostSession", "o servidor não respondeu a tempo")},
        {"too many clients|too many connections",
         QT_TRANSLATE_NOOP("HostSession", "o servidor não aceita mais conexões agora")},
        {"the database system is (starting up|shutting down|in recovery mode)",
         QT_TRANSLATE_NOOP("HostSession", "o servidor do banco de dados está iniciando ou parando")},
        {"no pg_hba.conf entry", QT_TRANSLATE_NOOP("HostSession", "o servidor não permite esta conexão (pg_hba.conf)")},
    };
    for (const Known &k : known) {
        const QRegularExpression pattern(QString::fromLatin1(k.pattern),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (pattern.match(libpqMessage).hasMatch())
            return QCoreApplication::translate("HostSession", k.reason);
    }
    return {};
}

QStringList sessionParameters(const HostOptions &options)
{
    const QString server = withoutPassword(options.conninfo);
    QString user;
    if (PQconninfoOption *parsed = PQconninfoParse(options.conninfo.toUtf8().constData(), nullptr)) {
        for (PQconninfoOption *o = parsed; o->keyword; ++o)
            if (qstrcmp(o->keyword, "user") == 0 && o->val)
                user = QString::fromUtf8(o->val);
        PQconninfoFree(parsed);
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
    database.setSessionLimits(options.lockTimeout, options.statementTimeout);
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

QStringList lockedSessionTables(data::HostHandle *handle)
{
    QStringList tables;
    try {
        data::Database database(kHostAlias);
        database.attach(handle);
        data::Query q(kHostAlias);
        // Deleting rows takes ROW EXCLUSIVE: these modes keep it waiting.
        q.setSql(QStringLiteral(
            "SELECT DISTINCT n.nspname || '.' || c.relname AS tabela"
            "  FROM pg_catalog.pg_locks l"
            "  JOIN pg_catalog.pg_class c ON c.oid = l.relation"
            "  JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
            " WHERE l.granted AND l.pid <> pg_catalog.pg_backend_pid()"
            "   AND l.mode IN ('ShareLock', 'ShareRowExclusiveLock', 'ExclusiveLock', 'AccessExclusiveLock')"
            "   AND EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a"
            "                WHERE a.attrelid = c.oid AND a.attname = 'session_id' AND NOT a.attisdropped)"
            " ORDER BY 1"));
        q.open();
        for (; !q.eof(); q.next())
            tables << q.fieldByName(QStringLiteral("tabela")).asString();
        q.close();
    } catch (const data::DatabaseError &) {
        // Only the names are missing from the message then.
    }
    return tables;
}

} // namespace kovra::host
