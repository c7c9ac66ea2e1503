#pragma once

#include "DataExport.h"
#include "Field.h"
#include "Param.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

struct pg_result;

namespace kovra::data {

// PostgreSQL type OIDs the layer binds or reads (pg_type.oid, fixed since
// the server's catalogs were laid out).
namespace pgoid {
constexpr unsigned Untyped = 0;
constexpr unsigned Bool = 16;
constexpr unsigned Bytea = 17;
constexpr unsigned Name = 19;
constexpr unsigned Int8 = 20;
constexpr unsigned Int2 = 21;
constexpr unsigned Int4 = 23;
constexpr unsigned Text = 25;
constexpr unsigned Float4 = 700;
constexpr unsigned Float8 = 701;
constexpr unsigned Unknown = 705;
constexpr unsigned Bpchar = 1042;
constexpr unsigned Varchar = 1043;
constexpr unsigned Date = 1082;
constexpr unsigned Timestamp = 1114;
constexpr unsigned Timestamptz = 1184;
constexpr unsigned Numeric = 1700;
} // namespace pgoid

// A double as text the server reads back to the same double: a dot, never
// the locale's separator, no exponent, and no more digits than needed
// (0.1 -> "0.1", 1234.5 -> "1234.5").
KOVRA_DATA_EXPORT QString formatFloat(double value);

// A parameter as libpq receives it: type OID and text (or null).
struct PgBindValue {
    unsigned type = pgoid::Untyped;
    QByteArray text;
    bool null = true;
};

PgBindValue pgBindValue(const Param &param);
FieldType pgFieldType(unsigned oid);
// The value of one cell of a text-format result; an SQL NULL is an invalid
// QVariant. Throws DatabaseError for a date the layer cannot read (a session
// whose DateStyle is not ISO).
QVariant pgResultValue(const pg_result *result, int row, int column);

} // namespace kovra::data
