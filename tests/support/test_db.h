#pragma once

#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kovra::test {

// Connection string of the test database (KOVRA_TEST_CONNINFO, exported by
// scripts/test.sh). Throws when it is not set, so a test run outside the
// test script fails loudly instead of passing without a database.
std::string testConninfo();

// The cluster's superuser on the test database, for fixtures the
// application may only read (who may see which company, say).
std::string adminConninfo();

// A raw libpq connection for tests that check the database on its own,
// independently of the module's data-access layer.
class PgConn {
public:
    explicit PgConn(const std::string &conninfo = testConninfo());
    ~PgConn();
    PgConn(const PgConn &) = delete;
    PgConn &operator=(const PgConn &) = delete;

    PGconn *raw() const { return conn_; }

    // Runs a statement and throws std::runtime_error with the server's
    // message when it fails.
    void exec(const QString &sql);
    // Like exec, but returns the server's error message ("" on success).
    QString tryExec(const QString &sql);
    // First column of the first row as text; a null value gives a null QString.
    QString scalar(const QString &sql);
    // All rows, each as a list of column texts.
    QList<QStringList> rows(const QString &sql);

private:
    PGconn *conn_ = nullptr;
};

} // namespace kovra::test
