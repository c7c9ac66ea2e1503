#include "PgTypes.h"

#include "DatabaseError.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace kovra::data {

namespace {

QByteArray floatText(double value)
{
    if (std::isnan(value))
        return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    // Shortest round-trip digits in fixed notation: the largest double has 309
    // integer digits and the smallest subnormal 324 decimals plus 17 digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QByteArray(buffer, int(result.ptr - buffer));
}

double textFloat(const char *text, int length)
{
    const std::string_view t(text, size_t(length));
    if (t == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (t == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (t == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    double value = 0;
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

qlonglong textInteger(const char *text, int length)
{
    qlonglong value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

DatabaseError unreadableDate(const char *text)
{
    return DatabaseError(QStringLiteral("Cannot read the date '%1' (dates are read in ISO style)")
                             .arg(QString::fromUtf8(text)));
}

// Digits at [at, at + count) of t as a number; -1 when any is not a digit.
int digits(std::string_view t, size_t at, size_t count)
{
    if (at + count > t.size())
        return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return -1;
        value = value * 10 + (t[i] - '0');
    }
    return value;
}

// ISO output (DateStyle ISO): 2024-01-31 or 2024-01-31 23:59:59[.ffffff][+hh[:mm[:ss]]].
// Read by hand: a map result can hold many thousands of dates.
QDate isoDate(std::string_view t)
{
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return {};
    const int year = digits(t, 0, 4);
    const int month = digits(t, 5, 2);
    const int day = digits(t, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

QDateTime isoTimestamp(std::string_view t, bool withZone)
{
    const QDate date = isoDate(t);
    if (!date.isValid() || t.size() < 19 || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return {};
    const int hour = digits(t, 11, 2);
    const int minute = digits(t, 14, 2);
    const int second = digits(t, 17, 2);
    size_t i = 19;
    int millis = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        int count = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            if (count < 3)
                millis = millis * 10 + (t[i] - '0');
            ++count;
            ++i;
        }
        for (; count < 3; ++count)
            millis *= 10;
    }
    const QTime time(hour, minute, second, millis);
    if (hour < 0 || minute < 0 || second < 0 || !time.isValid())
        return {};
    if (!withZone)
        return i == t.size() ? QDateTime(date, time) : QDateTime();
    if (i >= t.size() || (t[i] != '+' && t[i] != '-'))
        return {};
    const int sign = t[i] == '-' ? -1 : 1;
    int offset = 0;
    int scale = 3600;
    for (size_t at = i + 1; at < t.size() && scale > 0; at += 3, scale /= 60) {
        const int part = digits(t, at, 2);
        if (part < 0)
            return {};
        offset += part * scale;
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * offset).toLocalTime();
}

} // namespace

QString formatFloat(double value)
{
    return QString::fromLatin1(floatText(value));
}

PgBindValue pgBindValue(const Param &param)
{
    PgBindValue bind;
    switch (param.type()) {
    case ParamType::Float:
        bind.type = pgoid::Numeric;
        break;
    case ParamType::Integer:
        bind.type = pgoid::Int4;
        break;
    case ParamType::Date:
    case ParamType::DateTime:
        bind.type = pgoid::Timestamp;
        break;
    case ParamType::String:
    case ParamType::Unknown:
        bind.type = pgoid::Untyped;
        break;
    }
    const QVariant value = param.value();
    if (!value.isValid())
        return bind;
    bind.null = false;
    switch (param.type()) {
    case ParamType::Float:
        bind.text = floatText(value.toDouble());
        break;
    case ParamType::Integer:
        bind.text = QByteArray::number(value.toInt());
        break;
    case ParamType::Date:
        bind.text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        break;
    case ParamType::DateTime:
        bind.text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case ParamType::String:
    case ParamType::Unknown:
        bind.text = value.toString().toUtf8();
        break;
    }
    return bind;
}

FieldType pgFieldType(unsigned oid)
{
    switch (oid) {
    case pgoid::Numeric:
    case pgoid::Float4:
    case pgoid::Float8:
        return FieldType::Float;
    case pgoid::Int2:
    case pgoid::Int4:
    case pgoid::Int8:
        return FieldType::Integer;
    case pgoid::Bool:
        return FieldType::Boolean;
    case pgoid::Text:
    case pgoid::Varchar:
    case pgoid::Bpchar:
    case pgoid::Name:
    case pgoid::Unknown:
        return FieldType::String;
    case pgoid::Date:
        return FieldType::Date;
    case pgoid::Timestamp:
    case pgoid::Timestamptz:
        return FieldType::DateTime;
    case pgoid::Bytea:
        return FieldType::Bytes;
    default:
        return FieldType::Other;
    }
}

QVariant pgResultValue(const pg_result *result, int row, int column)
{
    if (PQgetisnull(result, row, column))
        return {};
    const char *text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    const unsigned oid = PQftype(result, column);
    switch (pgFieldType(oid)) {
    case FieldType::Float:
        return textFloat(text, length);
    case FieldType::Integer:
        return textInteger(text, length);
    case FieldType::Boolean:
        return text[0] == 't';
    case FieldType::Date: {
        const QDate date = isoDate(std::string_view(text, size_t(length)));
        if (!date.isValid())
            throw unreadableDate(text);
        return date;
    }
    case FieldType::DateTime: {
        const QDateTime dt = isoTimestamp(std::string_view(text, size_t(length)), oid == pgoid::Timestamptz);
        if (!dt.isValid())
            throw unreadableDate(text);
        return dt;
    }
    case FieldType::Bytes: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        if (!bytes)
            throw DatabaseError(QStringLiteral("Out of memory while reading a binary column"));
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return out;
    }
    case FieldType::String:
    case FieldType::Other:
        return QString::fromUtf8(text, length);
    }
    return {};
}

} // namespace kovra::data
