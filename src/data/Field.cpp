#include "Field.h"

#include "DatabaseError.h"
#include "PgTypes.h"
#include "Query.h"

#include <QLocale>

#include <cmath>

namespace kovra::data {

namespace {

DatabaseError notA(const QString &what, const QVariant &value)
{
    return DatabaseError(QStringLiteral("'%1' is not a valid %2").arg(value.toString(), what));
}

QDateTime textAsDateTime(const QString &text)
{
    const QString t = text.trimmed();
    static const QStringList formats = {
        QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
    };
    for (const QString &format : formats) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

Field::Field(Query *query, int index)
    : query_(query)
    , index_(index)
{
}

QString Field::name() const
{
    return query_->fieldNames().value(index_);
}

int Field::index() const
{
    return index_;
}

FieldType Field::type() const
{
    return query_->fieldType(index_);
}

bool Field::isNull() const
{
    return !asVariant().isValid();
}

QVariant Field::asVariant() const
{
    const int row = query_->currentRow();
    return row < 0 ? QVariant() : query_->value(row, index_);
}

QString Field::asString() const
{
    return toString(asVariant());
}

double Field::asFloat() const
{
    return toFloat(asVariant());
}

qlonglong Field::asInteger() const
{
    return toInteger(asVariant());
}

bool Field::asBoolean() const
{
    return toBoolean(asVariant());
}

QDate Field::asDate() const
{
    return toDate(asVariant());
}

QDateTime Field::asDateTime() const
{
    return toDateTime(asVariant());
}

QByteArray Field::asBytes() const
{
    return toBytes(asVariant());
}

void Field::setValue(const QVariant &value)
{
    const int row = query_->currentRow();
    if (row < 0)
        throw DatabaseError(QStringLiteral("No current record"));
    query_->setValue(row, index_, value);
}

QString Field::toString(const QVariant &value)
{
    if (!value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatFloat(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

double Field::toFloat(const QVariant &value)
{
    if (!value.isValid())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            throw notA(QStringLiteral("floating point value"), value);
        return d;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        throw notA(QStringLiteral("floating point value"), value);
    default:
        return value.toDouble();
    }
}

qlonglong Field::toInteger(const QVariant &value)
{
    if (!value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return std::llround(value.toDouble());
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok)
            throw notA(QStringLiteral("integer value"), value);
        return n;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        throw notA(QStringLiteral("integer value"), value);
    default:
        return value.toLongLong();
    }
}

bool Field::toBoolean(const QVariant &value)
{
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == u"true" || text == u"t" || text == u"1" || text == u"y" || text == u"s";
    }
    return value.toBool();
}

QDate Field::toDate(const QVariant &value)
{
    return toDateTime(value).date();
}

QDateTime Field::toDateTime(const QVariant &value)
{
    if (!value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        if (value.toString().trimmed().isEmpty())
            return {};
        const QDateTime dt = textAsDateTime(value.toString());
        if (!dt.isValid())
            throw notA(QStringLiteral("date and time"), value);
        return dt;
    }
    default:
        throw notA(QStringLiteral("date and time"), value);
    }
}

QByteArray Field::toBytes(const QVariant &value)
{
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return toString(value).toUtf8();
}

} // namespace kovra::data
