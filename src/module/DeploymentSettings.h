#pragma once

#include <QString>
#include <QStringList>

namespace kovra::module {

// The deployment's settings: INI texts with [section] headers and
// name=value lines (the value is everything after the first "="; no quoting,
// no lists). Where they are, read in this order, a later file's value
// replacing an earlier one's:
//   1. the folder of the earlier versions, /var/lib/kovra/kovra.conf for
//      root, otherwise $XDG_DATA_HOME/kovra/kovra.conf (~/.local/share),
//      still read, with a note that says where the file belongs now;
//   2. /etc/kovra/kovra.conf, the machine's;
//   3. $XDG_CONFIG_HOME/kovra/kovra.conf (~/.config), the user's.
// KOVRA_SETTINGS names one file that is read instead of all of them (the
// set-up scripts and the tests point it at the file they wrote).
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
    // Where the files are looked for (see above), whether they exist or not.
    struct Places {
        QString earlier; // of the earlier versions: read with a note
        QString system;
        QString user;
    };
    static Places places();
    // KOVRA_SETTINGS's file, else the files of places() that exist; none
    // gives empty settings whose problem() says where they were looked for.
    static DeploymentSettings load();
    static DeploymentSettings load(const Places &places);
    // Reads this one file; a missing one gives empty settings.
    static DeploymentSettings load(const QString &path);
    static DeploymentSettings fromText(const QString &text);

    // The files that were read, in order.
    QStringList files() const { return files_; }
    // What the reader should know but that stops nothing: a file read from
    // the folder of the earlier versions. In the user's language.
    QStringList notes() const { return notes_; }
    // Whether a file was read.
    bool found() const { return !files_.isEmpty(); }
    // Whether a file is unusable (a folder, unreadable, or the one file
    // asked for is missing): the text of problem() then.
    bool fileProblem() const { return !error_.isEmpty(); }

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

    // Why the settings cannot serve a login: no file, a file that is a
    // folder or unreadable (its path and the reason), or no role password.
    // Empty when they can. In the user's language.
    QString problem() const;

private:
    void read(const QString &path, int layer);

    QStringList files_;
    QStringList notes_;
    QStringList lookedAt_;
    QString error_;
    struct Entry {
        QString section;
        QString name;
        QString value;
        int layer = 0; // the file's place in the order: a later one wins
    };
    QList<Entry> entries_;
};

} // namespace kovra::module
