#include "Param.h"

#include "PgTypes.h"

namespace kovra::data {

QString paramKey(const QString &name)
{
    return name.toUpper();
}

Param::Param(const QString &name)
    : name_(name)
    , key_(paramKey(name))
{
}

const QString &Param::key() const
{
    return key_;
}

QString Param::name() const
{
    return name_;
}

ParamType Param::type() const
{
    return type_;
}

QVariant Param::value() const
{
    return value_;
}

bool Param::isBound() const
{
    return bound_;
}

bool Param::isNull() const
{
    return !value_.isValid();
}

void Param::set(ParamType type, const QVariant &value)
{
    type_ = type;
    value_ = value;
    bound_ = true;
}

void Param::setAsFloat(double value)
{
    set(ParamType::Float, value);
}

void Param::setAsInteger(int value)
{
    set(ParamType::Integer, value);
}

void Param::setAsString(const QString &value)
{
    set(ParamType::String, value.isEmpty() ? QVariant() : QVariant(value));
}

void Param::setAsDate(const QDate &value)
{
    set(ParamType::Date, value.isValid() ? QVariant(value) : QVariant());
}

void Param::setAsDateTime(const QDateTime &value)
{
    set(ParamType::DateTime, value.isValid() ? QVariant(value) : QVariant());
}

void Param::setNull(ParamType type)
{
    set(type, QVariant());
}

void Param::clear()
{
    type_ = ParamType::Unknown;
    value_ = QVariant();
    bound_ = false;
}

void Param::assign(const Param &other)
{
    type_ = other.type_;
    value_ = other.value_;
    bound_ = other.bound_;
}

double Param::asFloat() const
{
    return value_.toDouble();
}

int Param::asInteger() const
{
    return value_.toInt();
}

QString Param::asString() const
{
    switch (type_) {
    case ParamType::Float:
        return isNull() ? QString() : formatFloat(value_.toDouble());
    case ParamType::Date:
        return value_.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ParamType::DateTime:
        return value_.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return value_.toString();
    }
}

QDate Param::asDate() const
{
    return type_ == ParamType::DateTime ? value_.toDateTime().date() : value_.toDate();
}

QDateTime Param::asDateTime() const
{
    return type_ == ParamType::Date ? QDateTime(value_.toDate(), QTime(0, 0)) : value_.toDateTime();
}

ParamList::ParamList(const QStringList &names)
{
    params_.reserve(names.size());
    index_.reserve(names.size());
    for (const QString &name : names) {
        Param param(name);
        if (index_.contains(param.key()))
            continue;
        index_.insert(param.key(), params_.size());
        params_.append(std::move(param));
    }
}

Param *ParamList::find(const QString &name)
{
    const auto it = index_.constFind(paramKey(name));
    return it == index_.constEnd() ? nullptr : &params_[*it];
}

const Param *ParamList::find(const QString &name) const
{
    return findKey(paramKey(name));
}

const Param *ParamList::findKey(const QString &key) const
{
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? nullptr : &params_[*it];
}

} // namespace kovra::data
