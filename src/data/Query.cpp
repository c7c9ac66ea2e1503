#include "Query.h"

#include "Database.h"
#include "DatabaseError.h"
#include "OracleForms.h"
#include "PgDriver.h"
#include "StatementWait.h"
#include "PgTypes.h"
#include "RunTimes.h"

#include <algorithm>
#include <optional>

namespace kovra::data {

struct Query::Private {
    struct Column {
        QString name;
        FieldType type = FieldType::Other;
    };
    struct Row {
        quint64 id = 0;
        QVariantList values;
    };

    QString databaseName;
    QStringList sql;
    ParamList params;
    BeforeOpen beforeOpen;
    std::optional<DriverScript> script;

    bool active = false;
    Database *database = nullptr;
    QList<Column> columns;
    QList<Row> rows;
    quint64 nextRowId = 1;
    int current = -1;
    bool bof = true;
    bool eof = true;
    int rowsAffected = 0;

    const DriverScript &driverScript(const QString &text)
    {
        if (!script)
            script = translateOracleForms(text);
        return *script;
    }

    int rowOf(quint64 id) const
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].id == id)
                return i;
        }
        return -1;
    }
};

Query::Query(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

Query::Query(const QString &databaseName, QObject *parent)
    : Query(parent)
{
    d->databaseName = databaseName;
}

Query::~Query()
{
    close();
}

QString Query::databaseName() const
{
    return d->databaseName;
}

void Query::setDatabaseName(const QString &name)
{
    close();
    d->databaseName = name;
}

QStringList Query::sql() const
{
    return d->sql;
}

void Query::setSql(const QStringList &lines)
{
    close();
    d->sql = lines;
    sqlChanged();
}

void Query::setSql(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (text.endsWith(u'\n'))
        lines.removeLast();
    if (text.isEmpty())
        lines.clear();
    setSql(lines);
}

void Query::addLine(const QString &line)
{
    close();
    d->sql.append(line);
    sqlChanged();
}

void Query::clearSql()
{
    setSql(QStringList());
}

QString Query::sqlText() const
{
    return d->sql.join(u'\n');
}

void Query::sqlChanged()
{
    d->script.reset();
    ParamList params(sqlParameterNames(sqlText()));
    for (const Param &old : d->params.params()) {
        if (Param *param = params.find(old.name()))
            param->assign(old);
    }
    d->params = std::move(params);
}

QStringList Query::params() const
{
    QStringList names;
    for (const Param &param : d->params.params())
        names.append(param.name());
    return names;
}

Param *Query::findParam(const QString &name)
{
    return d->params.find(name);
}

Param &Query::paramByName(const QString &name)
{
    if (Param *param = findParam(name))
        return *param;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param &Query::paramByName(const QString &name) const
{
    return const_cast<Query *>(this)->paramByName(name);
}

QList<Param> Query::paramValues() const
{
    return d->params.params();
}

void Query::setParamValues(const QList<Param> &values)
{
    for (const Param &value : values) {
        if (Param *param = findParam(value.name()))
            param->assign(value);
    }
}

void Query::setBeforeOpen(BeforeOpen handler)
{
    d->beforeOpen = std::move(handler);
}

Database *Query::database() const
{
    Database *database = Database::find(d->databaseName);
    if (!database)
        throw DatabaseError(QStringLiteral("Unknown database '%1'").arg(d->databaseName));
    return database;
}

void Query::prepare()
{
    Database *db = database();
    PgDriver(db->connection()).prepare(d->driverScript(sqlText()), d->params);
}

void Query::open()
{
    if (d->active)
        return;
    if (d->beforeOpen)
        d->beforeOpen(*this);
    const RunPhaseTimer timing(RunPhase::Statement);
    const StatementOwner owner(this);
    Database *db = database();
    PGconn *connection = db->connection();
    const DriverScript &script = d->driverScript(sqlText());
    if (script.block)
        throw DatabaseError(QStringLiteral("A BEGIN ... END block returns no rows: run it with execSql"));
    const PgResult result = PgDriver(connection).run(script, d->params);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw DatabaseError(QStringLiteral("The statement returns no rows to open: run it with execSql"));

    QList<Private::Column> columns;
    for (int c = 0; c < PQnfields(result.get()); ++c)
        columns.append({QString::fromUtf8(PQfname(result.get(), c)), pgFieldType(PQftype(result.get(), c))});
    // A timestamp read as local time costs a time-zone lookup in the C
    // library each time, and a report's rows mostly repeat the previous row's
    // day: the last text of each such column and its value are kept.
    struct LastTimestamp {
        QByteArray text;
        QVariant value;
    };
    QList<LastTimestamp> lastTimestamps(columns.size());
    QList<Private::Row> rows;
    const int count = PQntuples(result.get());
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        Private::Row row{d->nextRowId++, {}};
        row.values.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].type != FieldType::DateTime || PQgetisnull(result.get(), r, c)) {
                row.values.append(pgResultValue(result.get(), r, c));
                continue;
            }
            LastTimestamp &last = lastTimestamps[c];
            const QByteArrayView text(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c));
            if (last.value.isNull() || last.text != text) {
                last.value = pgResultValue(result.get(), r, c);
                last.text = text.toByteArray();
            }
            row.values.append(last.value);
        }
        rows.append(std::move(row));
    }

    d->columns = std::move(columns);
    d->rows = std::move(rows);
    d->rowsAffected = count;
    d->active = true;
    d->database = db;
    db->addQuery(this);
    d->current = count > 0 ? 0 : -1;
    d->bof = true;
    d->eof = count == 0;
    emit opened();
    emit currentRowChanged(d->current);
}

int RowBatch::rowCount() const
{
    return PQntuples(result_);
}

int RowBatch::columnCount() const
{
    return PQnfields(result_);
}

QString RowBatch::columnName(int column) const
{
    return QString::fromUtf8(PQfname(result_, column));
}

FieldType RowBatch::columnType(int column) const
{
    return pgFieldType(PQftype(result_, column));
}

bool RowBatch::isNull(int row, int column) const
{
    return PQgetisnull(result_, row, column);
}

QByteArrayView RowBatch::text(int row, int column) const
{
    return QByteArrayView(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

QVariant RowBatch::value(int row, int column) const
{
    return pgResultValue(result_, row, column);
}

void Query::forEachBatch(const std::function<void(const RowBatch &)> &each)
{
    if (d->beforeOpen)
        d->beforeOpen(*this);
    const StatementOwner owner(this);
    Database *db = database();
    const DriverScript &script = d->driverScript(sqlText());
    if (script.block)
        throw DatabaseError(QStringLiteral("A BEGIN ... END block returns no rows: run it with execSql"));
    PgDriver(db->connection()).runRows(script, d->params, [&each](const PGresult *result) { each(RowBatch(result)); });
}

void Query::execSql()
{
    const RunPhaseTimer timing(RunPhase::Statement);
    const StatementOwner owner(this);
    Database *db = database();
    const PgResult result = PgDriver(db->connection()).run(d->driverScript(sqlText()), d->params);
    d->rowsAffected = result ? QByteArray(PQcmdTuples(result.get())).toInt() : 0;
}

void Query::close()
{
    if (!d->active)
        return;
    d->active = false;
    if (d->database)
        d->database->removeQuery(this);
    d->database = nullptr;
    d->columns.clear();
    d->rows.clear();
    d->current = -1;
    d->bof = true;
    d->eof = true;
    emit closed();
}

bool Query::isActive() const
{
    return d->active;
}

int Query::rowsAffected() const
{
    return d->rowsAffected;
}

void Query::requireActive() const
{
    if (!d->active)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed query"));
}

void Query::setCurrent(int row, bool bof, bool eof)
{
    const bool moved = row != d->current;
    d->current = row;
    d->bof = bof;
    d->eof = eof;
    if (moved)
        emit currentRowChanged(row);
}

void Query::first()
{
    requireActive();
    const bool empty = d->rows.isEmpty();
    setCurrent(empty ? -1 : 0, true, empty);
}

void Query::next()
{
    requireActive();
    if (d->rows.isEmpty())
        return setCurrent(-1, true, true);
    if (d->current + 1 < d->rows.size())
        setCurrent(d->current + 1, false, false);
    else
        setCurrent(d->current, false, true);
}

void Query::prior()
{
    requireActive();
    if (d->rows.isEmpty())
        return setCurrent(-1, true, true);
    if (d->current > 0)
        setCurrent(d->current - 1, false, false);
    else
        setCurrent(d->current, true, false);
}

void Query::last()
{
    requireActive();
    const bool empty = d->rows.isEmpty();
    setCurrent(int(d->rows.size()) - 1, empty, true);
}

bool Query::eof() const
{
    return d->eof;
}

bool Query::bof() const
{
    return d->bof;
}

int Query::recordCount() const
{
    return int(d->rows.size());
}

int Query::currentRow() const
{
    return d->current;
}

void Query::moveTo(int row)
{
    requireActive();
    if (row < 0 || row >= d->rows.size())
        throw DatabaseError(QStringLiteral("Row %1 is out of range").arg(row));
    setCurrent(row, false, false);
}

int Query::fieldCount() const
{
    return int(d->columns.size());
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto &column : d->columns)
        names.append(column.name);
    return names;
}

int Query::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->columns.size(); ++i) {
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

FieldType Query::fieldType(int index) const
{
    if (index < 0 || index >= d->columns.size())
        throw DatabaseError(QStringLiteral("Field index %1 is out of range").arg(index));
    return d->columns[index].type;
}

Field Query::field(int index)
{
    fieldType(index);
    return Field(this, index);
}

Field Query::fieldByName(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, index);
}

void Query::checkCell(int row, int column) const
{
    requireActive();
    if (row < 0 || row >= d->rows.size())
        throw DatabaseError(QStringLiteral("Row %1 is out of range").arg(row));
    fieldType(column);
}

QVariant Query::value(int row, int column) const
{
    checkCell(row, column);
    return d->rows[row].values[column];
}

QVariant Query::coerced(int column, const QVariant &value) const
{
    if (!value.isValid())
        return {};
    try {
        switch (d->columns[column].type) {
        case FieldType::Float:
            return Field::toFloat(value);
        case FieldType::Integer:
            return Field::toInteger(value);
        case FieldType::Boolean:
            return Field::toBoolean(value);
        case FieldType::Date:
            return Field::toDate(value);
        case FieldType::DateTime:
            return Field::toDateTime(value);
        case FieldType::Bytes:
            return Field::toBytes(value);
        case FieldType::String:
        case FieldType::Other:
            return Field::toString(value);
        }
    } catch (const DatabaseError &error) {
        throw DatabaseError(QStringLiteral("%1 for field '%2'").arg(error.message(), d->columns[column].name));
    }
    return value;
}

void Query::setValue(int row, int column, const QVariant &value)
{
    checkCell(row, column);
    d->rows[row].values[column] = coerced(column, value);
    emit valueChanged(row, column);
}

void Query::appendRow(const QVariantList &values)
{
    requireActive();
    if (values.size() > d->columns.size())
        throw DatabaseError(QStringLiteral("Too many values for a row of %1 fields").arg(d->columns.size()));
    Private::Row row{d->nextRowId, {}};
    for (int c = 0; c < d->columns.size(); ++c)
        row.values.append(c < values.size() ? coerced(c, values[c]) : QVariant());
    ++d->nextRowId;
    const int at = int(d->rows.size());
    emit rowAboutToBeInserted(at);
    d->rows.append(std::move(row));
    emit rowInserted(at);
    setCurrent(at, false, false);
}

void Query::deleteRow()
{
    requireActive();
    const int at = d->current;
    if (at < 0)
        throw DatabaseError(QStringLiteral("No current record"));
    emit rowAboutToBeRemoved(at);
    d->rows.removeAt(at);
    emit rowRemoved(at);
    const bool empty = d->rows.isEmpty();
    d->current = -1; // the row under the cursor changed even when the index did not
    setCurrent(empty ? -1 : std::min(at, int(d->rows.size()) - 1), empty, empty);
}

Bookmark Query::bookmark() const
{
    if (!d->active || d->current < 0)
        return {};
    return Bookmark{d->rows[d->current].id};
}

bool Query::bookmarkValid(const Bookmark &bookmark) const
{
    return d->active && bookmark.isValid() && d->rowOf(bookmark.id) >= 0;
}

void Query::gotoBookmark(const Bookmark &bookmark)
{
    requireActive();
    const int row = bookmark.isValid() ? d->rowOf(bookmark.id) : -1;
    if (row < 0)
        throw DatabaseError(QStringLiteral("Record not found"));
    setCurrent(row, false, false);
}

} // namespace kovra::data
