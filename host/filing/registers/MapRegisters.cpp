#include "MapRegisters.h"

#include "Database.h"
#include "Query.h"

#include <QDateTime>
#include <QFile>
#include <QVariant>

#include <stdexcept>
#include <utility>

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

QList<QStringList> readRegister(data::Database &database, const RegisterLayout &layout, double company, const QDate &from,
                                const QDate &to, double line)
{
    data::Query q(database.alias());
    q.setSql(statementText(layout.statement));
    if (data::Param *p = q.findParam(QStringLiteral("codigo_empresa")))
        p->setAsFloat(company);
    if (data::Param *p = q.findParam(QStringLiteral("id_linha_producao")))
        p->setAsFloat(line);
    if (data::Param *p = q.findParam(QStringLiteral("data_inicial")))
        p->setAsDate(from);
    if (data::Param *p = q.findParam(QStringLiteral("data_final")))
        p->setAsDate(to);
    // The screen's default filters, as the pack's maps run with them: every
    // inspection and category, receipts closed only, every reception type.
    for (const auto &[name, value] : {std::pair{"CODIGO_INSP", 0}, {"CODIGO_CATEGORIA", 0}, {"abertos", 0}, {"encerrados", 1},
                                      {"Todos1", 1}, {"TRANSF_P", 1}, {"RETORNO_E", 1}, {"TRANSF_T", 1}, {"COMP_P", 1},
                                      {"RETORNO_A", 1}, {"PROD_R", 1}, {"Todos2", 0}})
        if (data::Param *p = q.findParam(QString::fromLatin1(name)))
            p->setAsFloat(value);
    // The production map's own: its production operation and movement kind.
    for (const auto &[name, value] : {std::pair{"operacao", "P"}, {"especie_movimento", "PRD"}})
        if (data::Param *p = q.findParam(QString::fromLatin1(name)))
            p->setAsString(QString::fromLatin1(value));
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
