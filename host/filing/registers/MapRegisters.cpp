#include "MapRegisters.h"

#include "Database.h"
#include "Query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QVariant>

#include <stdexcept>

namespace kovra::host::registers {

namespace {

QString statementText(const QString &name)
{
    QFile file(QStringLiteral(":/kovra/registers/") + name + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the register's statement is missing: " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

// A value as the maps' CSVs hold it: the register's key columns must read
// exactly as the map's row does.
QString csvValue(const QVariant &value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'f', 6);
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        text = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    default:
        text = value.isNull() ? QString() : value.toString();
    }
    return text;
}

} // namespace

QList<QStringList> readRegister(data::Database &database, const RegisterLayout &layout, const QList<data::Param> &mapParameters)
{
    data::Query q(database.alias());
    q.setSql(statementText(layout.statement));
    QHash<QString, const data::Param *> ran;
    for (const data::Param &param : mapParameters)
        if (param.isBound())
            ran.insert(param.key(), &param);
    QStringList unbound;
    for (const QString &name : q.params()) {
        if (const data::Param *value = ran.value(data::paramKey(name)))
            q.findParam(name)->assign(*value);
        else
            unbound << name;
    }
    if (!unbound.isEmpty())
        throw std::runtime_error(QCoreApplication::translate("PackRegisters", "parâmetro dos registros sem valor no mapa: %1")
                                     .arg(unbound.join(QStringLiteral(", ")))
                                     .toStdString());
    q.open();
    QList<QStringList> records;
    QStringList header;
    for (const QString &name : q.fieldNames())
        header << name.toUpper();
    records << header;
    for (int row = 0; row < q.recordCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < q.fieldCount(); ++column)
            fields << csvValue(q.value(row, column));
        records << fields;
    }
    q.close();
    return records;
}

} // namespace kovra::host::registers
