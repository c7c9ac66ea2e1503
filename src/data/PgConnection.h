#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

struct pg_conn;

namespace kovra::data {

using Keyword = std::pair<QByteArray, QByteArray>;

// Opens a libpq connection set up the way the layer reads it: UTF-8 client
// encoding, and server notices dropped (the module writes no log; a notice
// printed on the host's terminal is noise). Throws DatabaseError with libpq's
// message, which never holds the password.
pg_conn *connectWithConninfo(const QString &conninfo);

// Same, from keyword/value pairs; a "dbname" value that is itself a
// connection string is expanded, and the pairs after it override it.
pg_conn *connectWithKeywords(const QList<Keyword> &keywords);

} // namespace kovra::data
