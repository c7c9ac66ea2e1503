#pragma once

#include "DataExport.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace kovra::data {

// The type a parameter travels with. Floats go to the server as numeric, so a
// numeric key column keeps its index; strings go untyped, so the server gives
// them the type of what they meet, as Oracle converts them.
enum class ParamType { Unknown, Float, Integer, String, Date, DateTime };

// The key a parameter is found by: its name in upper case, as Oracle reads an
// unquoted name. Two spellings are one parameter exactly when their keys are
// equal (so :ı and :I are one, as Oracle would take them).
KOVRA_DATA_EXPORT QString paramKey(const QString &name);

// A named parameter of a query: its name as first written in the SQL, and its
// value once one was assigned (a null assigned with setNull counts as a value).
class KOVRA_DATA_EXPORT Param {
public:
    Param() = default;
    explicit Param(const QString &name);

    QString name() const;
    // paramKey of the name, made once.
    const QString &key() const;
    ParamType type() const;
    QVariant value() const;
    // A value or a null was assigned; an unbound parameter stops the statement
    // with "No value for parameter 'NAME'".
    bool isBound() const;
    bool isNull() const;

    void setAsFloat(double value);
    void setAsInteger(int value);
    // An empty string travels as NULL: Oracle, for which the statements are
    // written, does not tell the two apart.
    void setAsString(const QString &value);
    // An invalid date or date-time is a null of that type.
    void setAsDate(const QDate &value);
    void setAsDateTime(const QDateTime &value);
    // A null with a type (or untyped, as a plain NULL literal would be).
    void setNull(ParamType type = ParamType::Unknown);
    // Back to no value at all.
    void clear();
    // Takes over the type and value of another parameter, keeping the name.
    void assign(const Param &other);

    double asFloat() const;
    int asInteger() const;
    QString asString() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

private:
    void set(ParamType type, const QVariant &value);

    QString name_;
    QString key_;
    ParamType type_ = ParamType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

// The parameters of one statement, in the order of their first appearance,
// with a hash of their keys made once: the binds, the renderer and the driver
// find a name without walking the list.
class KOVRA_DATA_EXPORT ParamList {
public:
    ParamList() = default;
    // Parameters of these names, each once (the first spelling of a key is
    // kept).
    explicit ParamList(const QStringList &names);

    const QList<Param> &params() const { return params_; }
    qsizetype size() const { return params_.size(); }

    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // By a key already made with paramKey.
    const Param *findKey(const QString &key) const;

private:
    QList<Param> params_;
    QHash<QString, qsizetype> index_;
};

} // namespace kovra::data
