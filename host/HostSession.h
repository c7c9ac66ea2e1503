#pragma once

#include <QString>
#include <QStringList>

namespace kovra::data {
class HostHandle;
}

namespace kovra::host {

// What the host needs to open its session.
struct HostOptions {
    QString conninfo;     // libpq connection string (password in a passfile)
    QString rolePassword; // the KOVRA_USER role password (a setting)
    int language = 1;     // 1 Portuguese, 2 Spanish, 3 English
    double company = 1;   // DEFAULT COMPANY
    QString lockTimeout = QStringLiteral("10s");
    QString statementTimeout = QStringLiteral("30min");
};

// The host's side of the hand-over, as an ERP host does it: its own session
// prepared (the module's after-connect never runs on an attached handle:
// role password check, national settings, company), then the connection
// parameters written to the session table for the module (never the
// password).
void prepareSession(kovra::data::HostHandle *handle, const HostOptions &options);
void writeSessionParameters(kovra::data::HostHandle *handle, const QStringList &parameters);

// The module's session tables (those with a session_id column) that
// another session holds a lock on which keeps rows from being deleted:
// what a start-up that timed out waited for. Empty when none can be named.
QStringList lockedSessionTables(kovra::data::HostHandle *handle);

// The session parameters the host hands over.
QStringList sessionParameters(const HostOptions &options);

// The connection string without any secret keyword (password,
// sslpassword, whatever libpq marks as one), every value quoted where it
// holds whitespace, a quote or a backslash.
QString withoutPassword(const QString &conninfo);
// One value as a connection string takes it: quoted and escaped where needed.
QString conninfoValue(const QString &value);

// Why a connection failed, in the user's language, for the failures an
// installation meets (no server on the socket, a refused password, a
// database or service that does not exist, ...): libpq speaks the process's
// locale, and has no Brazilian Portuguese. Empty for any other message.
QString connectionFailure(const QString &libpqMessage);

} // namespace kovra::host
