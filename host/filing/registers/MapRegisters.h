#pragma once

#include "RegisterProof.h"

#include "Param.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace kovra::data {
class Database;
}

namespace kovra::host::registers {

// The register of one map: its statement run on the database (read-only)
// with the parameters the map's statement ran with, each bound by its name,
// as CSV records, the header first, the values written as the map's CSV
// writes them so that its key columns read the same. A parameter of the
// register's statement the map ran without throws, naming it: a register
// read with a filter left NULL would prove nothing of the map. Throws what
// the data layer throws.
// kind: which of the map's statements ran (BatchResult::kind).
QList<QStringList> readRegister(data::Database &database, const RegisterLayout &layout, const QList<data::Param> &mapParameters,
                                const QString &kind = {});

// The same records handed to each one at a time as the server sends them
// (the header first), none of them kept: a register of a million records
// is read in the memory of a few thousand.
void forEachRecord(data::Database &database, const RegisterLayout &layout, const QList<data::Param> &mapParameters,
                   const std::function<void(const QStringList &)> &each, const QString &kind = {});

} // namespace kovra::host::registers
