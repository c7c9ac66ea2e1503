#pragma once

#include "DataExport.h"
#include "Field.h"
#include "Param.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QByteArrayView>

#include <functional>
#include <memory>

struct pg_result;

namespace kovra::data {

class Database;

// A position in a query's row cache that survives edits of other rows.
struct KOVRA_DATA_EXPORT Bookmark {
    quint64 id = 0;
    bool isValid() const { return id != 0; }
};

// Rows of a statement read in batches (Query::forEachBatch): valid only
// during the call that receives them.
class KOVRA_DATA_EXPORT RowBatch {
public:
    explicit RowBatch(const ::pg_result *result)
        : result_(result)
    {
    }
    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    FieldType columnType(int column) const;
    bool isNull(int row, int column) const;
    // The server's text of the cell (empty for NULL).
    QByteArrayView text(int row, int column) const;
    // The cell as Query::value() would give it.
    QVariant value(int row, int column) const;

private:
    const ::pg_result *result_;
};

// A statement on a database named by its alias, with named parameters and,
// once opened, every row of its result in a local cache with a cursor.
//
// SQL is a list of lines, sent joined by line breaks. Parameters are written
// :name (letters, digits, _, $, #; all digits is fine: :1) and found outside
// string literals, quoted identifiers and comments; names compare without
// regard to case and one value serves every occurrence. A doubled colon (::)
// is the escape for a literal colon and makes no parameter, so PostgreSQL's
// own :: cast cannot be used: write CAST(expression AS type). The statement
// keeps its Oracle form; the few forms PostgreSQL cannot take are rewritten by
// the driver (see OracleForms.h).
//
// Changing the SQL closes the query and reads its parameter list again,
// keeping the values of the names that remain. Opening runs the before-open
// handler, then the statement; a parameter without a value stops it with
// "No value for parameter 'NAME'". The cache can be edited (values of rows,
// rows appended or deleted) without anything being written to the database.
// Database errors surface as DatabaseError with the server's message.
class KOVRA_DATA_EXPORT Query : public QObject {
    Q_OBJECT

public:
    using BeforeOpen = std::function<void(Query &)>;

    explicit Query(QObject *parent = nullptr);
    explicit Query(const QString &databaseName, QObject *parent = nullptr);
    ~Query() override;

    QString databaseName() const;
    void setDatabaseName(const QString &name);

    QStringList sql() const;
    void setSql(const QStringList &lines);
    // The text split at its line breaks (a final line break adds no line).
    void setSql(const QString &text);
    void addLine(const QString &line);
    void clearSql();
    // The lines joined by line breaks: the text sent to the server.
    QString sqlText() const;

    // Names in the order of their first appearance, as first written.
    QStringList params() const;
    // Throws DatabaseError "Parameter 'NAME' not found". The reference stays
    // valid until the SQL changes.
    Param &paramByName(const QString &name);
    const Param &paramByName(const QString &name) const;
    Param *findParam(const QString &name);
    // Copies of the parameters with their values, and the way back (only the
    // names the query has take a value).
    QList<Param> paramValues() const;
    void setParamValues(const QList<Param> &values);

    // Runs before every open; it may change the SQL and the parameters.
    void setBeforeOpen(BeforeOpen handler);

    // Has the server check the statement without running it.
    void prepare();
    // Runs a statement that returns rows and caches all of them; the cursor is
    // on the first row. Does nothing when already open.
    void open();
    // Runs a statement that returns rows and hands them to each as the
    // server sends them, a batch of one row at a time and, last, one of
    // none (so every statement makes one call at least; every batch names
    // the columns): nothing is cached and the query stays closed, so memory
    // stays bounded whatever the count, and the server plans the statement
    // as open() would have it (a cursor would forgo its parallel plan).
    // Inside the host's transaction it runs in a savepoint, as open() does.
    // What each throws cancels the statement and is thrown on.
    void forEachBatch(const std::function<void(const RowBatch &)> &each);
    // Runs a statement (or a BEGIN ... END; block) without keeping rows.
    void execSql();
    void close();
    bool isActive() const;
    // Rows the last execSql changed (or the rows open fetched).
    int rowsAffected() const;

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    int recordCount() const;
    // 0-based row of the cursor; -1 when there is none.
    int currentRow() const;
    void moveTo(int row);

    int fieldCount() const;
    // As the server names them: PostgreSQL folds unquoted aliases to lower
    // case, and a name quoted back into SQL must name the same column.
    QStringList fieldNames() const;
    // -1 when there is no such field (without regard to case).
    int fieldIndex(const QString &name) const;
    FieldType fieldType(int index) const;
    Field field(int index);
    // Throws DatabaseError "Field 'NAME' not found".
    Field fieldByName(const QString &name);

    // The row cache, read and edited without moving the cursor. Values given
    // are converted to the column's type (DatabaseError when they cannot be).
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    // Appends a row (missing values are null) and puts the cursor on it.
    void appendRow(const QVariantList &values = {});
    // Deletes the current row; the cursor goes to the row that followed it
    // (or the new last row).
    void deleteRow();

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    // Throws DatabaseError when the row is gone.
    void gotoBookmark(const Bookmark &bookmark);

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);
    void valueChanged(int row, int column);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);

private:
    struct Private;

    void sqlChanged();
    void requireActive() const;
    void checkCell(int row, int column) const;
    QVariant coerced(int column, const QVariant &value) const;
    void setCurrent(int row, bool bof, bool eof);
    Database *database() const;

    std::unique_ptr<Private> d;
};

} // namespace kovra::data
