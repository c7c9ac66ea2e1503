#pragma once

#include "DataExport.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kovra::data {

class Query;

// What a result column holds, from its PostgreSQL type: numeric and floating
// types are Float (double), int2/int4/int8 Integer (qlonglong), text types
// String, timestamp DateTime, date Date, bytea Bytes; any other type is read
// as its text (Other).
enum class FieldType { Float, Integer, Boolean, String, Date, DateTime, Bytes, Other };

// A column of a query, read at the query's current row (it follows the
// cursor). A query without a current row (closed or empty) reads as null.
class KOVRA_DATA_EXPORT Field {
public:
    QString name() const;
    int index() const;
    FieldType type() const;

    bool isNull() const;
    QVariant asVariant() const;
    // Null reads as "" / 0 / an invalid date (the screens rely on it).
    // Numbers become text with a dot and no more digits than they need; dates
    // "dd/MM/yyyy", date-times "dd/MM/yyyy HH:mm:ss" (the time left out at
    // midnight). A text that is not a number or date throws DatabaseError.
    QString asString() const;
    double asFloat() const;
    qlonglong asInteger() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Changes the value in the query's local row cache only; nothing is
    // written to the database.
    void setValue(const QVariant &value);

    // The same conversions for any value of the cache.
    static QString toString(const QVariant &value);
    static double toFloat(const QVariant &value);
    static qlonglong toInteger(const QVariant &value);
    static bool toBoolean(const QVariant &value);
    static QDate toDate(const QVariant &value);
    static QDateTime toDateTime(const QVariant &value);
    static QByteArray toBytes(const QVariant &value);

private:
    friend class Query;
    Field(Query *query, int index);

    Query *query_;
    int index_;
};

} // namespace kovra::data
