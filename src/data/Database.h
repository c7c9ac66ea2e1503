#pragma once

#include "DataExport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct pg_conn;

namespace kovra::data {

class Query;

// A database connection known by its alias, which every query names. It is
// either attached to a handle the host opened (the host's connection: no
// after-connect, and closing only drops the reference) or logged in by itself
// from its parameter list (after-connect runs). A query that needs the
// connection while the database is closed logs it in by itself.
//
// Parameter list: "name=value" lines. SERVER NAME holds a libpq connection
// string or a service name, USER NAME the login; the password never travels
// in the list, it comes from the password provider (deployment settings).
// The other parameters are kept for whoever reads them and ignored here.
//
// All objects of the layer belong to the thread that uses them (the user
// interface thread); nothing here is thread-safe except the handle registry.
class KOVRA_DATA_EXPORT Database {
public:
    using PasswordProvider = std::function<QString()>;
    using AfterConnect = std::function<void(Database &)>;

    // Registers the alias (throws DatabaseError when another database of this
    // process already uses it, compared without regard to case).
    explicit Database(const QString &alias = QString());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The database with this alias, compared without regard to case, or null.
    static Database *find(const QString &alias);

    QString alias() const;
    void setAlias(const QString &alias);

    QStringList params() const;
    void setParams(const QStringList &lines);
    // Value of the first line whose name matches (without regard to case);
    // empty when there is none.
    QString paramValue(const QString &name) const;
    void setParamValue(const QString &name, const QString &value);

    void setPasswordProvider(PasswordProvider provider);
    void setAfterConnect(AfterConnect handler);

    // Closes whatever is open, then works on the host's connection behind the
    // handle. Throws DatabaseError "Invalid database handle" for a pointer
    // this layer did not hand out.
    void attach(void *handle);
    // The attached host handle, or null.
    void *handle() const;

    // Logs in by itself (no-op when connected) and runs the after-connect
    // handler; when that throws, the connection is closed again and the error
    // propagates.
    void open();
    // Closes every query on this database, then ends its own login or drops
    // the reference to the host's connection (which stays open).
    void close();
    // Bounds how long a statement of this session waits for a lock and how
    // long it may run (PostgreSQL interval texts such as "10s", "30min"),
    // so that a row locked by another session stalls nothing for ever.
    void setSessionLimits(const QString &lockTimeout, const QString &statementTimeout);
    bool connected() const;
    bool isAttached() const;

    // The live connection, logging in by itself when closed.
    pg_conn *connection();

private:
    friend class Query;
    void addQuery(Query *query);
    void removeQuery(Query *query);

    QString alias_;
    QStringList params_;
    PasswordProvider passwordProvider_;
    AfterConnect afterConnect_;
    void *handle_ = nullptr;
    pg_conn *ownConnection_ = nullptr;
    QList<Query *> queries_;
};

} // namespace kovra::data
