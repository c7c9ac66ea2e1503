#pragma once

#include "test_db.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace kovra::test::hostdb {

// A bound parameter: its text (nullopt for NULL) and its type OID (0 leaves
// the type to the server, as the data layer does for strings).
struct Param {
    std::optional<QString> value;
    unsigned int type = 0;
};

inline constexpr unsigned int kNumeric = 1700;
inline constexpr unsigned int kTimestamp = 1114;
inline constexpr unsigned int kText = 25;

// Outcome of one statement run with bound parameters.
struct Outcome {
    QString error;     // primary message, empty on success
    QString sqlstate;  // empty on success
    QList<QStringList> rows;

    bool ok() const { return error.isEmpty(); }
    // First column of the first row; a NULL or no row gives a null QString.
    QString first() const { return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first(); }
};

Outcome run(PgConn &conn, const QString &sql, const std::vector<Param> &params = {});

// The KOVRA_USER role password from the deployment settings (KOVRA_SETTINGS).
// Never print it.
QString rolePassword();

// The server process id of a connection.
int backendPid(PgConn &conn);

} // namespace kovra::test::hostdb
