#pragma once

#include <QString>
#include <QStringList>

namespace kovra::module {

// The deployment's settings file: an INI text with [section] headers and
// name=value lines (the value is everything after the first "="; no quoting,
// no lists). Where it is: the file named by KOVRA_SETTINGS, else kovra.conf
// in the project's state folder (/var/lib/kovra for root, otherwise
// $XDG_DATA_HOME/kovra or ~/.local/share/kovra), as scripts/pg.sh writes it.
//
// [database]  server_name  libpq connection string or service name (SERVER NAME)
//             user_name    the login (USER NAME)
//             password     the database password (never logged or shown)
// [role]      kovra_user_password   the KOVRA_USER role password
// [parameters] optional name=value lines that replace defaults of the
//             connection parameter list (e.g. "DEFAULT COMPANY=2")
// [module]    time_zone    the plant's time zone (default America/Sao_Paulo)
// [session]   lock_timeout, statement_timeout  limits of every session the
//             host or the module prepares (defaults 10s and 30min)
// [batch]     watchdog_minutes   a batch map's longest run (default 60)
// [pack]      due_business_day, holidays   the filing pack's due date
class DeploymentSettings {
public:
    static QString defaultPath();
    // Reads the file; a missing file gives empty settings.
    static DeploymentSettings load(const QString &path = defaultPath());
    static DeploymentSettings fromText(const QString &text);

    QString value(const QString &section, const QString &name, const QString &fallback = {}) const;
    // The name=value lines of a section, in file order.
    QStringList lines(const QString &section) const;

    // The connection parameter list the module logs in with when no host
    // connection was attached: the defaults of the Oracle driver's list, in
    // their order, with SERVER NAME and USER NAME from [database] and the
    // [parameters] lines applied. The password is not in it.
    QStringList defaultParameterList() const;
    QString databasePassword() const { return value(QStringLiteral("database"), QStringLiteral("password")); }
    QString rolePassword() const { return value(QStringLiteral("role"), QStringLiteral("kovra_user_password")); }
    QString lockTimeout() const
    {
        return value(QStringLiteral("session"), QStringLiteral("lock_timeout"), QStringLiteral("10s"));
    }
    QString statementTimeout() const
    {
        return value(QStringLiteral("session"), QStringLiteral("statement_timeout"), QStringLiteral("30min"));
    }
    QString timeZone() const
    {
        return value(QStringLiteral("module"), QStringLiteral("time_zone"), QStringLiteral("America/Sao_Paulo"));
    }

    // Why the settings cannot serve a login: the file is missing, a folder
    // or unreadable (its path and the reason), or it lacks the role
    // password. Empty when they can.
    QString problem() const;

private:
    QString path_;
    QString error_;
    struct Entry {
        QString section;
        QString name;
        QString value;
    };
    QList<Entry> entries_;
};

} // namespace kovra::module
