/*
 * Runs a register's SQL statement, read from the Qt resources, with the values the map's own
 * statement ran with, and turns the result into text records. forEachRecord does the work: it
 * matches the parameters by key, then streams the result batch by batch to a callback, the header
 * first and then one record per row. readRegister collects that stream into a list. The parameters
 * are settled before the query runs, so a missing one throws before the callback has received
 * anything.
 */
#include "MapRegisters.h"

#include "Csv.h"
#include "Database.h"
#include "Query.h"

#include <QCoreApplication>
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


} // namespace

void forEachRecord(data::Database &database, const RegisterLayout &layout, const QList<data::Param> &mapParameters,
                   const std::function<void(const QStringList &)> &each, const QString &kind)
{
    data::Query q(database.alias());
    q.setSql(statementText(registerStatement(layout, kind)));
    QHash<QString, const data::Param *> ran;
    // Only bound parameters enter the lookup, so one the map left unbound counts as missing below.
    // The hash holds pointers into mapParameters, which must stay in place until the values are
    // assigned.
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
    bool headed = false;
    QStringList fields;
    QList<bool> texts;
    q.forEachBatch([&](const data::RowBatch &batch) {
        const int columns = batch.columnCount();
        if (!headed) {
            QStringList header;
            // The names go out in upper case because the code that reads the records finds columns
            // by exact names such as TABELA and ID.
            for (int column = 0; column < columns; ++column)
                header << batch.columnName(column).toUpper();
            each(header);
            headed = true;
        }
        // A text column is taken as the server wrote it, as the row cache
        // would; the others through their values, as the maps' CSVs write them.
        if (texts.size() != columns) {
            texts.clear();
            for (int column = 0; column < columns; ++column)
                texts << (batch.columnType(column) == data::FieldType::String);
        }
        for (int row = 0; row < batch.rowCount(); ++row) {
            // The same list is refilled for each row, so a callback that keeps a record must copy
            // it, as readRegister does.
            fields.resize(columns);
            for (int column = 0; column < columns; ++column) {
                if (batch.isNull(row, column))
                    fields[column] = QString();
                else if (texts.at(column))
                    fields[column] = QString::fromUtf8(batch.text(row, column));
                else
                    fields[column] = csv::valueText(batch.value(row, column));
            }
            each(fields);
        }
    });
}

QList<QStringList> readRegister(data::Database &database, const RegisterLayout &layout, const QList<data::Param> &mapParameters,
                                const QString &kind)
{
    QList<QStringList> records;
    forEachRecord(database, layout, mapParameters, [&records](const QStringList &record) { records << record; }, kind);
    return records;
}

} // namespace kovra::host::registers
