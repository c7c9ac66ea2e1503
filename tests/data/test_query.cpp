// A query on a live connection: cursor and row cache, the before-open
// handler, and what failures leave behind (the host's connection and its
// transaction must go on as before).
#include "DataTestSupport.h"
#include "DatabaseError.h"
#include "Query.h"
#include "StatementWait.h"

#include <QSignalSpy>

#include <optional>
#include <QtTest>

using namespace kovra::data;
using kovra::test::HostSession;

namespace {

// What the wait handler heard, and what it asked of the database itself.
struct Heard {
    QList<WaitPhase> phases;
    QList<const QObject *> owners;
    bool askDuringWait = false;
    QString askedValue;
};
Heard g_heard;

void recordWait(const QObject *query, WaitPhase phase)
{
    g_heard.phases << phase;
    g_heard.owners << query;
    if (g_heard.askDuringWait && g_heard.askedValue.isEmpty()) {
        Query other("data_base");
        other.setSql("select count(*) from lotes");
        other.open();
        g_heard.askedValue = other.fieldByName("count").asString();
    }
}

// The handler installed for a scope, the former one back after it.
struct WaitHandlerScope {
    WaitHandler previous = setWaitHandler(&recordWait);
    WaitHandlerScope() { g_heard = Heard(); }
    ~WaitHandlerScope() { setWaitHandler(previous); }
};

} // namespace

class TestQuery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void navigation();
    void emptyResult();
    void fieldsByNameAndPosition();
    void timestampsOfEveryRow();
    void cacheEditsStayLocal();
    void appendAndDeleteRows();
    void bookmarks();
    void beforeOpenRunsOnEveryOpen();
    void missingParameterValue_data();
    void missingParameterValue();
    void prepareBeforeBinding();
    void malformedStatement_data();
    void malformedStatement();
    void blockRunsInOrderWithItsParameters();
    void failingBlockLeavesNothing_data();
    void failingBlockLeavesNothing();
    void blockNeverCommitsTheHostTransaction();
    void statementWithoutRowsCannotOpen();
    void batches_data();
    void batches();
    void failingBatchesLeaveTheHostTransaction_data();
    void failingBatchesLeaveTheHostTransaction();
    void closedQueryRefusesNavigation();
    void lostConnection_data();
    void lostConnection();
    void awaitedStatements_data();
    void awaitedStatements();
    void statementAskedDuringTheWait_data();
    void statementAskedDuringTheWait();

private:
    QList<int> blockRows();

    std::unique_ptr<HostSession> session_;
};

void TestQuery::init()
{
    session_ = std::make_unique<HostSession>();
    session_->exec("CREATE TEMP TABLE lotes (id int, nome text)");
    session_->exec("INSERT INTO lotes VALUES (1, 'um'), (2, 'dois'), (3, 'três')");
    session_->exec("CREATE TEMP TABLE bloco (x int)");
}

void TestQuery::cleanup()
{
    session_.reset();
}

void TestQuery::navigation()
{
    Query query("DATA_BASE");
    query.setSql("select id from lotes order by id");
    query.open();
    QVERIFY(query.isActive());
    QCOMPARE(query.recordCount(), 3);

    struct Step {
        const char *move;
        int id;
        bool bof;
        bool eof;
    };
    // EOF only after a move past the last row,
    // BOF only after a move before the first (or at first/open).
    const Step steps[] = {
        {"open", 1, true, false}, {"next", 2, false, false}, {"next", 3, false, false},
        {"next", 3, false, true}, {"prior", 2, false, false}, {"prior", 1, false, false},
        {"prior", 1, true, false}, {"last", 3, false, true}, {"first", 1, true, false},
    };
    for (const Step &step : steps) {
        const QByteArray move = step.move;
        if (move == "next")
            query.next();
        else if (move == "prior")
            query.prior();
        else if (move == "last")
            query.last();
        else if (move == "first")
            query.first();
        QVERIFY2(query.fieldByName("id").asInteger() == step.id, move.constData());
        QVERIFY2(query.bof() == step.bof, move.constData());
        QVERIFY2(query.eof() == step.eof, move.constData());
    }

    QList<int> ids;
    for (query.first(); !query.eof(); query.next())
        ids << int(query.field(0).asInteger());
    QCOMPARE(ids, (QList<int>{1, 2, 3}));
}

void TestQuery::emptyResult()
{
    Query query("data_base");
    query.setSql("select id, nome from lotes where id < 0");
    query.open();
    QCOMPARE(query.recordCount(), 0);
    QVERIFY(query.bof());
    QVERIFY(query.eof());
    QCOMPARE(query.currentRow(), -1);
    QCOMPARE(query.fieldNames(), (QStringList{"id", "nome"}));
    QVERIFY(query.fieldByName("nome").isNull());
    QCOMPARE(query.fieldByName("nome").asString(), QString());
    QCOMPARE(query.fieldByName("id").asFloat(), 0.0);
    query.next();
    QVERIFY(query.eof());
}

void TestQuery::fieldsByNameAndPosition()
{
    Query query("data_base");
    query.setSql("select id, nome \"Nome do Lote\", nome from lotes where id = 3");
    query.open();
    QCOMPARE(query.fieldCount(), 3);
    QCOMPARE(query.fieldNames(), (QStringList{"id", "Nome do Lote", "nome"}));
    QCOMPARE(query.fieldByName("NOME DO LOTE").asString(), QString("três"));
    QCOMPARE(query.fieldByName("ID").index(), 0);
    QCOMPARE(query.field(2).name(), QString("nome"));
    QCOMPARE(query.field(0).type(), FieldType::Integer);
    try {
        query.fieldByName("codigo");
        QFAIL("no error for a missing field");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("Field 'codigo' not found"));
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.field(3));
}

// Rows mostly repeat the previous row's day, and the layer reuses the value
// it read last for the same text; a change, a null in between or another
// column must still give each row its own value.
void TestQuery::timestampsOfEveryRow()
{
    Query query("data_base");
    query.setSql("select a, b from (values (1, timestamp '2026-03-01', timestamp '2026-03-01'),"
                 " (2, timestamp '2026-03-01', timestamp '2026-03-02 10:00'), (3, timestamp '2026-03-02', null),"
                 " (4, null, timestamp '2026-03-02 10:00'), (5, timestamp '2026-03-02', timestamp '2026-03-01'),"
                 " (6, timestamp '2026-03-01 00:00:01', timestamp '2026-03-01')) t(n, a, b) order by n");
    query.open();
    const QDateTime d1(QDate(2026, 3, 1), QTime(0, 0));
    const QDateTime d2(QDate(2026, 3, 2), QTime(0, 0));
    const QDateTime d2at10(QDate(2026, 3, 2), QTime(10, 0));
    const QDateTime d1plus1s(QDate(2026, 3, 1), QTime(0, 0, 1));
    const QList<QPair<QDateTime, QDateTime>> expected{
        {d1, d1}, {d1, d2at10}, {d2, {}}, {{}, d2at10}, {d2, d1}, {d1plus1s, d1},
    };
    QList<QPair<QDateTime, QDateTime>> read;
    for (query.first(); !query.eof(); query.next()) {
        read.append({query.field(0).isNull() ? QDateTime() : query.field(0).asDateTime(),
                     query.field(1).isNull() ? QDateTime() : query.field(1).asDateTime()});
    }
    QCOMPARE(read, expected);
}

void TestQuery::cacheEditsStayLocal()
{
    // The marking lookup ticks rows in its cache; nothing reaches the table.
    Query query("data_base");
    query.setSql("select 0 sel, id from lotes order by id");
    query.open();
    QSignalSpy changed(&query, &Query::valueChanged);
    for (query.first(); !query.eof(); query.next())
        query.fieldByName("SEL").setValue(query.fieldByName("id").asInteger() == 2 ? 1 : 0);
    query.setValue(2, 0, QString("1"));
    QCOMPARE(changed.count(), 4);
    QList<qlonglong> marks;
    for (int row = 0; row < query.recordCount(); ++row)
        marks << query.value(row, 0).toLongLong();
    QCOMPARE(marks, (QList<qlonglong>{0, 1, 1}));
    QCOMPARE(query.value(2, 0).typeId(), QMetaType::LongLong); // converted to the column's type
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.setValue(0, 0, QString("x")));

    query.close();
    query.open();
    QCOMPARE(query.value(1, 0).toLongLong(), 0LL);
    QCOMPARE(session_->scalar("select count(*) from lotes"), QString("3"));
}

void TestQuery::appendAndDeleteRows()
{
    Query query("data_base");
    query.setSql("select id, nome from lotes order by id");
    query.open();

    query.appendRow({9, "nove"});
    QCOMPARE(query.recordCount(), 4);
    QCOMPARE(query.currentRow(), 3);
    QCOMPARE(query.fieldByName("nome").asString(), QString("nove"));
    query.appendRow();
    QVERIFY(query.fieldByName("id").isNull());

    query.moveTo(1);
    query.deleteRow(); // "dois"; the cursor goes to the row that followed
    QCOMPARE(query.fieldByName("nome").asString(), QString("três"));
    query.last();
    query.deleteRow(); // the appended empty row; the cursor goes back one
    QCOMPARE(query.fieldByName("nome").asString(), QString("nove"));

    QStringList names;
    for (query.first(); !query.eof(); query.next())
        names << query.fieldByName("nome").asString();
    QCOMPARE(names, (QStringList{"um", "três", "nove"}));
    QCOMPARE(session_->scalar("select count(*) from lotes"), QString("3"));
}

void TestQuery::bookmarks()
{
    Query query("data_base");
    query.setSql("select id from lotes order by id");
    query.open();
    query.moveTo(2);
    const Bookmark third = query.bookmark();
    query.first();
    query.deleteRow(); // rows shift; the bookmark still finds its row
    query.gotoBookmark(third);
    QCOMPARE(query.currentRow(), 1);
    QCOMPARE(query.fieldByName("id").asInteger(), 3LL);

    query.deleteRow();
    QVERIFY(!query.bookmarkValid(third));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.gotoBookmark(third));

    query.close();
    QVERIFY(!query.bookmarkValid(third));
}

void TestQuery::beforeOpenRunsOnEveryOpen()
{
    Query query("data_base");
    query.setSql("select id from lotes where id = :id");
    int calls = 0;
    query.setBeforeOpen([&calls](Query &q) {
        ++calls;
        if (calls == 2)
            q.setSql("select id from lotes where id > :id order by id");
        q.paramByName("id").setAsInteger(1);
    });
    query.open();
    QCOMPARE(query.recordCount(), 1);
    query.open(); // already open: nothing runs
    QCOMPARE(calls, 1);
    query.close();
    query.open();
    QCOMPARE(calls, 2);
    QCOMPARE(query.recordCount(), 2);
}

void TestQuery::missingParameterValue_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");

    QTest::newRow("name as first written")
        << "select id from lotes where id = :Empresa or id = :EMPRESA" << "No value for parameter 'Empresa'";
    QTest::newRow("digits") << "select :1" << "No value for parameter '1'";
    QTest::newRow("inside a block, before anything runs")
        << "BEGIN INSERT INTO bloco VALUES (1); INSERT INTO bloco VALUES (:segundo); END;"
        << "No value for parameter 'segundo'";
}

void TestQuery::missingParameterValue()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);

    Query query("data_base");
    query.setSql(sql);
    try {
        if (sql.startsWith("BEGIN"))
            query.execSql();
        else
            query.open();
        QFAIL("a parameter without a value was accepted");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), message);
    }
    QVERIFY(!query.isActive());
    QCOMPARE(session_->scalar("select count(*) from bloco"), QString("0"));
}

void TestQuery::prepareBeforeBinding()
{
    // The slaughter map prepares its statement before binding its values: the
    // server must accept the parameters without types yet.
    Query query("data_base");
    query.setSql(QStringList{"select id from lotes", "where id = decode(:id, 0, id, :id)",
                             "and nome = nvl(:nome, nome) and CAST(:dia AS date) < CURRENT_DATE"});
    query.prepare();
    QVERIFY(!query.isActive());
    query.paramByName("id").setAsFloat(0);
    query.paramByName("nome").setAsString("dois");
    query.paramByName("dia").setAsDate(QDate(2000, 1, 1));
    query.open();
    QCOMPARE(query.recordCount(), 1);
    QCOMPARE(query.fieldByName("id").asInteger(), 2LL);
}

void TestQuery::malformedStatement_data()
{
    QTest::addColumn<bool>("inHostTransaction");
    QTest::newRow("idle connection") << false;
    QTest::newRow("inside the host's transaction") << true;
}

void TestQuery::malformedStatement()
{
    QFETCH(bool, inHostTransaction);
    if (inHostTransaction) {
        session_->exec("BEGIN");
        session_->exec("INSERT INTO lotes VALUES (4, 'quatro')");
    }

    Query query("data_base");
    query.setSql("selec id from lotes");
    try {
        query.open();
        QFAIL("a malformed statement was accepted");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("syntax error at or near \"selec\""));
        QCOMPARE(error.sqlState(), QString("42601"));
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.prepare());

    // The connection, and the host's transaction, go on.
    QCOMPARE(session_->transactionStatus(), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
    query.setSql("select count(*) from lotes");
    query.open();
    QCOMPARE(query.field(0).asInteger(), inHostTransaction ? 4LL : 3LL);
    if (inHostTransaction) {
        session_->exec("COMMIT");
        QCOMPARE(session_->scalar("select nome from lotes where id = 4"), QString("quatro"));
    }
}

QList<int> TestQuery::blockRows()
{
    Query query("data_base");
    query.setSql("select x from bloco order by x");
    query.open();
    QList<int> rows;
    for (query.first(); !query.eof(); query.next())
        rows << int(query.field(0).asInteger());
    return rows;
}

void TestQuery::blockRunsInOrderWithItsParameters()
{
    Query query("data_base");
    query.setSql(QStringList{"BEGIN", "  INSERT INTO bloco VALUES (:x);", "  INSERT INTO bloco VALUES (:y + :X);",
                             "  DELETE bloco WHERE x = :apagar;", "END;"});
    query.paramByName("x").setAsInteger(1);
    query.paramByName("y").setAsInteger(10);
    query.paramByName("apagar").setAsInteger(1);
    query.execSql();
    // The delete saw the first insert: the statements ran in order.
    QCOMPARE(blockRows(), QList<int>{11});
    QCOMPARE(session_->transactionStatus(), PQTRANS_IDLE);
}

void TestQuery::failingBlockLeavesNothing_data()
{
    QTest::addColumn<bool>("inHostTransaction");
    QTest::newRow("idle connection") << false;
    QTest::newRow("inside the host's transaction") << true;
}

void TestQuery::failingBlockLeavesNothing()
{
    QFETCH(bool, inHostTransaction);
    if (inHostTransaction) {
        session_->exec("BEGIN");
        session_->exec("INSERT INTO bloco VALUES (100)");
    }

    Query query("data_base");
    query.setSql("BEGIN INSERT INTO bloco VALUES (1); INSERT INTO bloco VALUES (2); "
                 "INSERT INTO bloco VALUES (CAST(:texto AS int)); END;");
    query.paramByName("texto").setAsString("not a number");
    try {
        query.execSql();
        QFAIL("the failing block was accepted");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("invalid input syntax for type integer: \"not a number\""));
    }

    QCOMPARE(session_->transactionStatus(), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
    QCOMPARE(blockRows(), inHostTransaction ? QList<int>{100} : QList<int>{});
    if (inHostTransaction) {
        session_->exec("COMMIT");
        QCOMPARE(blockRows(), QList<int>{100});
    }
}

void TestQuery::blockNeverCommitsTheHostTransaction()
{
    session_->exec("BEGIN");
    Query query("data_base");
    query.setSql("BEGIN INSERT INTO bloco VALUES (1); INSERT INTO bloco VALUES (2); END;");
    query.execSql();
    QCOMPARE(session_->transactionStatus(), PQTRANS_INTRANS);
    QCOMPARE(blockRows(), (QList<int>{1, 2}));
    session_->exec("ROLLBACK");
    QCOMPARE(blockRows(), QList<int>{});
}

void TestQuery::statementWithoutRowsCannotOpen()
{
    Query query("data_base");
    query.setSql("BEGIN INSERT INTO bloco VALUES (1); END;");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
    QVERIFY(!query.isActive());
    QCOMPARE(blockRows(), QList<int>{});

    query.setSql("update lotes set nome = upper(nome) where id > :id");
    query.paramByName("id").setAsInteger(1);
    query.execSql();
    QCOMPARE(query.rowsAffected(), 2);
}

// Rows read as they come: every row once and in order, the parameters
// bound, the columns named even with no row, and the connection's
// transaction as it was.
void TestQuery::batches_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("inHostTransaction");
    QTest::newRow("no row") << 0 << false;
    QTest::newRow("one row") << 1 << false;
    QTest::newRow("many rows") << 2501 << false;
    QTest::newRow("no row, inside the host's transaction") << 0 << true;
    QTest::newRow("inside the host's transaction") << 25 << true;
}

void TestQuery::batches()
{
    QFETCH(int, rows);
    QFETCH(bool, inHostTransaction);
    if (inHostTransaction) {
        session_->exec("BEGIN");
        session_->exec("INSERT INTO bloco VALUES (100)");
    }
    Query query("data_base");
    query.setSql("select g, 'linha ' || g texto, CAST(NULL AS text) nada from generate_series(:de, :ate) g order by g");
    query.paramByName("de").setAsInteger(1);
    query.paramByName("ate").setAsInteger(rows);
    QList<int> seen;
    QList<int> sizes;
    QStringList names;
    query.forEachBatch([&](const RowBatch &rowsNow) {
        names.clear();
        for (int c = 0; c < rowsNow.columnCount(); ++c)
            names << rowsNow.columnName(c);
        sizes << rowsNow.rowCount();
        for (int r = 0; r < rowsNow.rowCount(); ++r) {
            seen << rowsNow.value(r, 0).toInt();
            QCOMPARE(QString::fromUtf8(rowsNow.text(r, 1)), QStringLiteral("linha %1").arg(seen.last()));
            QVERIFY(rowsNow.isNull(r, 2));
            QVERIFY(!rowsNow.isNull(r, 1));
        }
    });
    QList<int> expected;
    for (int i = 1; i <= rows; ++i)
        expected << i;
    QCOMPARE(seen, expected);
    QCOMPARE(names, (QStringList{"g", "texto", "nada"}));
    // A batch a row, and the last with none.
    QCOMPARE(sizes.size(), rows + 1);
    QCOMPARE(sizes.last(), 0);
    QVERIFY(!query.isActive());
    QCOMPARE(session_->transactionStatus(), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
    if (inHostTransaction) {
        // The host's transaction goes on, with its own work.
        QCOMPARE(blockRows(), QList<int>{100});
        session_->exec("COMMIT");
        QCOMPARE(blockRows(), QList<int>{100});
    }
}

// A statement failing on the server before or among its batches, or the
// handler throwing: the error reaches the caller and the connection can
// go on (the host's transaction intact, no cursor left open).
void TestQuery::failingBatchesLeaveTheHostTransaction_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("handlerThrows");
    QTest::addColumn<bool>("inHostTransaction");
    const QString failsLate = QStringLiteral("select 10 / (300 - g) from generate_series(1, 400) g");
    const QString failsAtOnce = QStringLiteral("select no_such_column from lotes");
    const QString fine = QStringLiteral("select g from generate_series(1, 400) g");
    QTest::newRow("fails among the batches, idle") << failsLate << false << false;
    QTest::newRow("fails among the batches, in a transaction") << failsLate << false << true;
    QTest::newRow("fails at once, idle") << failsAtOnce << false << false;
    QTest::newRow("fails at once, in a transaction") << failsAtOnce << false << true;
    QTest::newRow("the handler throws, idle") << fine << true << false;
    QTest::newRow("the handler throws, in a transaction") << fine << true << true;
}

void TestQuery::failingBatchesLeaveTheHostTransaction()
{
    QFETCH(QString, sql);
    QFETCH(bool, handlerThrows);
    QFETCH(bool, inHostTransaction);
    if (inHostTransaction) {
        session_->exec("BEGIN");
        session_->exec("INSERT INTO bloco VALUES (100)");
    }
    Query query("data_base");
    query.setSql(sql);
    int batches = 0;
    bool thrown = false;
    try {
        query.forEachBatch([&](const RowBatch &) {
            ++batches;
            if (handlerThrows && batches == 2)
                throw std::runtime_error("stop");
        });
    } catch (const DatabaseError &) {
        thrown = !handlerThrows;
    } catch (const std::runtime_error &) {
        thrown = handlerThrows;
    }
    QVERIFY(thrown);
    QCOMPARE(session_->transactionStatus(), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
    QCOMPARE(session_->scalar("select count(*) from pg_cursors"), QStringLiteral("0"));
    // The same connection reads again, in batches and whole.
    Query again("data_base");
    again.setSql("select count(*) from lotes");
    again.open();
    QCOMPARE(again.value(0, 0).toInt(), 3);
    if (inHostTransaction) {
        QCOMPARE(blockRows(), QList<int>{100});
        session_->exec("ROLLBACK");
    }
}

void TestQuery::closedQueryRefusesNavigation()
{
    Query query("data_base");
    query.setSql("select 1");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.next());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.fieldByName("x"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.appendRow());
    QCOMPARE(query.recordCount(), 0);
    QVERIFY(query.eof());

    Query nowhere("no_such_database");
    nowhere.setSql("select 1");
    try {
        nowhere.open();
        QFAIL("a query on an unknown database opened");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("Unknown database 'no_such_database'"));
    }
}

// Lost while blocking, and lost while its answer is awaited in slices: the
// same error either way.
void TestQuery::lostConnection_data()
{
    QTest::addColumn<bool>("awaited");
    QTest::newRow("blocking") << false;
    QTest::newRow("awaited") << true;
}

void TestQuery::lostConnection()
{
    QFETCH(bool, awaited);
    std::optional<WaitHandlerScope> scope;
    if (awaited)
        scope.emplace();
    Query query("data_base");
    query.setSql(awaited ? "select pg_terminate_backend(pg_backend_pid()) from pg_sleep(0.2)"
                         : "select pg_terminate_backend(pg_backend_pid())");
    try {
        query.open();
        QFAIL("the session survived its own termination");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.sqlState(), QString("08006"));
    }
    if (awaited)
        QCOMPARE(g_heard.phases.last(), WaitPhase::Ended);
    query.setSql("select 1");
    try {
        query.open();
        QFAIL("a query ran on a lost connection");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("no connection to the server"));
        QCOMPARE(error.sqlState(), QString("08006"));
    }
}

// With a wait handler a statement's answer is awaited in slices: a long one
// is told to the handler (started, waiting, ended, with its query), a short
// one is not; its rows and its errors are those of a blocking run, and the
// connection goes on after an error.
void TestQuery::awaitedStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("slow");
    QTest::addColumn<QString>("value");  // of column n; empty: an error
    QTest::addColumn<QString>("state");  // the error's SQLSTATE
    QTest::newRow("short") << "select 7 as n" << false << "7" << "";
    QTest::newRow("long") << "select 7 as n from pg_sleep(0.25)" << true << "7" << "";
    QTest::newRow("long, then fails") << "select (select 1 from pg_sleep(0.25)) / 0 as n" << true << "" << "22012";
    QTest::newRow("short, fails") << "select 1 / 0 as n" << false << "" << "22012";
}

void TestQuery::awaitedStatements()
{
    QFETCH(QString, sql);
    QFETCH(bool, slow);
    QFETCH(QString, value);
    QFETCH(QString, state);
    const WaitHandlerScope scope;
    Query query("data_base");
    query.setSql(sql);
    try {
        query.open();
        QVERIFY2(!value.isEmpty(), "the statement did not fail");
        QCOMPARE(query.fieldByName("n").asString(), value);
    } catch (const DatabaseError &error) {
        QVERIFY2(value.isEmpty(), qPrintable(error.message()));
        QCOMPARE(error.sqlState(), state);
    }
    if (slow) {
        QVERIFY(g_heard.phases.size() >= 2);
        QCOMPARE(g_heard.phases.first(), WaitPhase::Started);
        QCOMPARE(g_heard.phases.last(), WaitPhase::Ended);
        for (qsizetype i = 1; i + 1 < g_heard.phases.size(); ++i)
            QCOMPARE(g_heard.phases.at(i), WaitPhase::Waiting);
        for (const QObject *owner : g_heard.owners)
            QCOMPARE(owner, static_cast<const QObject *>(&query));
    } else {
        QVERIFY(g_heard.phases.isEmpty());
    }
    Query after("data_base");
    after.setSql("select count(*) from lotes");
    after.open();
    QCOMPARE(after.fieldByName("count").asString(), QString("3"));
    QCOMPARE(session_->transactionStatus(), PQTRANS_IDLE);
}

// A statement asked for while another's answer is awaited (by what the
// handler lets run) waits for that answer, then runs: both give their rows,
// on an idle connection and inside the host's transaction alike.
void TestQuery::statementAskedDuringTheWait_data()
{
    QTest::addColumn<bool>("inHostTransaction");
    QTest::newRow("idle connection") << false;
    QTest::newRow("host transaction") << true;
}

void TestQuery::statementAskedDuringTheWait()
{
    QFETCH(bool, inHostTransaction);
    if (inHostTransaction)
        session_->exec("BEGIN");
    const WaitHandlerScope scope;
    g_heard.askDuringWait = true;
    Query query("data_base");
    query.setSql("select 9 as n from pg_sleep(0.25)");
    query.open();
    QCOMPARE(query.fieldByName("n").asString(), QString("9"));
    QCOMPARE(g_heard.askedValue, QString("3"));
    QCOMPARE(g_heard.phases.last(), WaitPhase::Ended);
    QCOMPARE(session_->transactionStatus(), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
    if (inHostTransaction)
        session_->exec("COMMIT");
}

QTEST_GUILESS_MAIN(TestQuery)
#include "test_query.moc"
