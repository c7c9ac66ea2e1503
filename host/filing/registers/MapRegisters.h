#pragma once

#include "RegisterProof.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace kovra::data {
class Database;
}

namespace kovra::host::registers {

// The register of one map: its statement run on the database with the
// company, period and production line the map ran with and the screen's
// default filters (read-only), as CSV
// records, the header first, the values written as the map's CSV writes
// them so that its key columns read the same. Throws what the data layer
// throws.
QList<QStringList> readRegister(data::Database &database, const RegisterLayout &layout, double company, const QDate &from,
                                const QDate &to, double line);

} // namespace kovra::host::registers
