// Values through the server: the types parameters travel with, the types
// result columns come back as, and the Oracle idioms the map statements build
// on (DECODE and NVL over parameters, the period's last second, index use).
#include "DataTestSupport.h"
#include "DatabaseError.h"
#include "Query.h"

#include <QtTest>

using namespace kovra::data;
using kovra::test::HostSession;

using ParamSetter = std::function<void(Param &)>;
Q_DECLARE_METATYPE(ParamSetter)

class TestBinds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedBinds_data();
    void typedBinds();
    void stringMeetsNumericColumn_data();
    void stringMeetsNumericColumn();
    void resultColumns_data();
    void resultColumns();
    void decodeOverParameters_data();
    void decodeOverParameters();
    void periodBoundary_data();
    void periodBoundary();
    void floatParameterUsesNumericIndex();

private:
    QString planThroughLayer(double id);
    QString planWithFloat8(double id);

    std::unique_ptr<HostSession> session_;
};

void TestBinds::initTestCase()
{
    session_ = std::make_unique<HostSession>();
    session_->exec("CREATE TEMP TABLE codigos (id numeric, codigo numeric, linha varchar(10))");
    session_->exec("INSERT INTO codigos VALUES (1, 10, 'A'), (2, 20, 'B'), (3, 30, NULL), (4, NULL, 'A')");
    session_->exec("CREATE TEMP TABLE movimentos (id int, momento timestamp(0))");
    session_->exec("INSERT INTO movimentos VALUES "
                   "(1, '2023-12-31 23:59:59'), (2, '2024-01-01 00:00:00'), (3, '2024-01-15 12:00:00'), "
                   "(4, '2024-01-31 23:59:59'), (5, '2024-02-01 00:00:00')");
}

void TestBinds::cleanupTestCase()
{
    session_.reset();
}

void TestBinds::typedBinds_data()
{
    QTest::addColumn<ParamSetter>("set");
    QTest::addColumn<QString>("text"); // the value as the server prints it; "<null>" for NULL
    QTest::addColumn<QString>("type"); // pg_typeof of the parameter

    using F = ParamSetter;
    QTest::newRow("float 1234.5 as numeric") << F([](Param &p) { p.setAsFloat(1234.5); }) << "1234.5" << "numeric";
    QTest::newRow("float 0.1 exact") << F([](Param &p) { p.setAsFloat(0.1); }) << "0.1" << "numeric";
    QTest::newRow("float 1e20 without exponent") << F([](Param &p) { p.setAsFloat(1e20); })
                                                 << "100000000000000000000" << "numeric";
    QTest::newRow("negative float") << F([](Param &p) { p.setAsFloat(-0.000001); }) << "-0.000001" << "numeric";
    QTest::newRow("integer") << F([](Param &p) { p.setAsInteger(-42); }) << "-42" << "integer";
    QTest::newRow("date as timestamp") << F([](Param &p) { p.setAsDate(QDate(2024, 2, 29)); })
                                       << "2024-02-29 00:00:00" << "timestamp without time zone";
    QTest::newRow("date-time with milliseconds")
        << F([](Param &p) { p.setAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 250))); })
        << "2024-01-31 23:59:59.25" << "timestamp without time zone";
    QTest::newRow("typed null float") << F([](Param &p) { p.setNull(ParamType::Float); }) << "<null>" << "numeric";
    QTest::newRow("typed null date") << F([](Param &p) { p.setNull(ParamType::Date); }) << "<null>"
                                     << "timestamp without time zone";
}

void TestBinds::typedBinds()
{
    QFETCH(ParamSetter, set);
    QFETCH(QString, text);
    QFETCH(QString, type);

    Query query("data_base");
    query.setSql("select CAST(:v AS text) valor, CAST(pg_typeof(:V) AS text) tipo");
    set(query.paramByName("v"));
    query.open();
    QCOMPARE(query.recordCount(), 1);
    const Field value = query.fieldByName("VALOR");
    QCOMPARE(value.isNull() ? QString("<null>") : value.asString(), text);
    QCOMPARE(query.fieldByName("tipo").asString(), type);
}

void TestBinds::stringMeetsNumericColumn_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");

    // Bound untyped, a string takes the type of what it meets: BuscaCampo
    // looks codes up as text in numeric keys.
    QTest::newRow("code as text against a numeric key") << "select id from codigos where codigo = :1" << "20" << 1;
    QTest::newRow("decimal text against a numeric key") << "select id from codigos where codigo = :1" << "20.0" << 1;
    QTest::newRow("text against text") << "select id from codigos where linha = :1" << "A" << 2;
}

void TestBinds::stringMeetsNumericColumn()
{
    QFETCH(QString, sql);
    QFETCH(QString, value);
    QFETCH(int, rows);

    Query query("data_base");
    query.setSql(sql);
    query.paramByName("1").setAsString(value);
    query.open();
    QCOMPARE(query.recordCount(), rows);
}

void TestBinds::resultColumns_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("numeric") << "CAST(1234.500 AS numeric(10,3))" << int(FieldType::Float) << QVariant(1234.5);
    QTest::newRow("float8") << "CAST(0.25 AS float8)" << int(FieldType::Float) << QVariant(0.25);
    QTest::newRow("int2") << "CAST(7 AS smallint)" << int(FieldType::Integer) << QVariant(qlonglong(7));
    QTest::newRow("int4") << "CAST(-7 AS integer)" << int(FieldType::Integer) << QVariant(qlonglong(-7));
    QTest::newRow("int8") << "CAST(9007199254740993 AS bigint)" << int(FieldType::Integer)
                          << QVariant(qlonglong(9007199254740993LL));
    QTest::newRow("bool") << "true" << int(FieldType::Boolean) << QVariant(true);
    QTest::newRow("text") << "CAST('Fêmea' AS text)" << int(FieldType::String) << QVariant(QString("Fêmea"));
    QTest::newRow("varchar") << "CAST('SIM' AS varchar(3))" << int(FieldType::String) << QVariant(QString("SIM"));
    QTest::newRow("bpchar keeps its blanks") << "CAST('ab' AS char(3))" << int(FieldType::String)
                                             << QVariant(QString("ab "));
    QTest::newRow("timestamp") << "CAST('2024-01-31 23:59:59' AS timestamp(0))" << int(FieldType::DateTime)
                               << QVariant(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    QTest::newRow("timestamp with microseconds") << "CAST('2024-01-31 23:59:59.123456' AS timestamp)"
                                                 << int(FieldType::DateTime)
                                                 << QVariant(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 123)));
    QTest::newRow("timestamptz, same instant") << "CAST('2024-01-31 12:00:00+00' AS timestamptz)"
                                               << int(FieldType::DateTime)
                                               << QVariant(QDateTime(QDate(2024, 1, 31), QTime(12, 0), Qt::UTC));
    QTest::newRow("date") << "CAST('2024-01-31' AS date)" << int(FieldType::Date) << QVariant(QDate(2024, 1, 31));
    QTest::newRow("bytea") << "CAST('\\x00ff41' AS bytea)" << int(FieldType::Bytes)
                           << QVariant(QByteArray("\x00\xff\x41", 3));
    QTest::newRow("interval as text") << "CAST('1 day' AS interval)" << int(FieldType::Other)
                                      << QVariant(QString("1 day"));
    QTest::newRow("null numeric") << "CAST(NULL AS numeric)" << int(FieldType::Float) << QVariant();
}

void TestBinds::resultColumns()
{
    QFETCH(QString, expression);
    QFETCH(int, type);
    QFETCH(QVariant, value);

    Query query("data_base");
    query.setSql("select " + expression + " valor");
    query.open();
    QCOMPARE(int(query.fieldType(0)), type);
    const QVariant got = query.fieldByName("valor").asVariant();
    QCOMPARE(got.isValid(), value.isValid());
    if (value.isValid()) {
        QCOMPARE(got.typeId(), value.typeId());
        QCOMPARE(got, value);
    }
}

void TestBinds::decodeOverParameters_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<ParamSetter>("set");
    QTest::addColumn<QList<int>>("ids");

    using F = ParamSetter;
    const QString byCode = "codigo = decode(:codigo, 0, codigo, :codigo)";
    const QString byNvlCode = "nvl(codigo, 0) = decode(:codigo, 0, nvl(codigo, 0), :codigo)";
    const QString byLine = "linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',linha,NVL(:CODIGO_LINHA, '0'))";

    QTest::newRow("float 0 means all") << byCode << F([](Param &p) { p.setAsFloat(0); }) << QList<int>{1, 2, 3};
    QTest::newRow("float code") << byCode << F([](Param &p) { p.setAsFloat(20); }) << QList<int>{2};
    QTest::newRow("float code without a row") << byCode << F([](Param &p) { p.setAsFloat(20.5); }) << QList<int>{};
    QTest::newRow("nvl keeps the null code with 0") << byNvlCode << F([](Param &p) { p.setAsFloat(0); })
                                                    << QList<int>{1, 2, 3, 4};
    QTest::newRow("string \"0\" means all") << byLine << F([](Param &p) { p.setAsString("0"); })
                                            << QList<int>{1, 2, 4};
    QTest::newRow("string line") << byLine << F([](Param &p) { p.setAsString("A"); }) << QList<int>{1, 4};
    QTest::newRow("null line reads as \"0\"") << byLine << F([](Param &p) { p.setNull(); }) << QList<int>{1, 2, 4};
    QTest::newRow("empty line is null") << byLine << F([](Param &p) { p.setAsString(""); }) << QList<int>{1, 2, 4};
    QTest::newRow("typed null float selects the column")
        << "id = DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, id)" << F([](Param &p) { p.setNull(ParamType::Float); })
        << QList<int>{1, 2, 3, 4};
}

void TestBinds::decodeOverParameters()
{
    QFETCH(QString, condition);
    QFETCH(ParamSetter, set);
    QFETCH(QList<int>, ids);

    Query query("data_base");
    query.setSql(QStringList{"select id from codigos", "where " + condition, "order by id"});
    for (const QString &name : query.params())
        set(query.paramByName(name));
    query.open();
    QList<int> got;
    for (query.first(); !query.eof(); query.next())
        got << int(query.fieldByName("ID").asInteger());
    QCOMPARE(got, ids);
}

void TestBinds::periodBoundary_data()
{
    QTest::addColumn<ParamSetter>("setStart");
    QTest::addColumn<ParamSetter>("setEnd");
    QTest::addColumn<QList<int>>("ids");

    using F = ParamSetter;
    // The last day counts up to 23:59:59; the next day's midnight does not.
    QTest::newRow("dates") << F([](Param &p) { p.setAsDate(QDate(2024, 1, 1)); })
                           << F([](Param &p) { p.setAsDate(QDate(2024, 1, 31)); }) << QList<int>{2, 3, 4};
    QTest::newRow("date-times inside the days")
        << F([](Param &p) { p.setAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(18, 0))); })
        << F([](Param &p) { p.setAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(6, 30))); }) << QList<int>{2, 3, 4};
    QTest::newRow("one day") << F([](Param &p) { p.setAsDate(QDate(2023, 12, 31)); })
                             << F([](Param &p) { p.setAsDate(QDate(2023, 12, 31)); }) << QList<int>{1};
}

void TestBinds::periodBoundary()
{
    QFETCH(ParamSetter, setStart);
    QFETCH(ParamSetter, setEnd);
    QFETCH(QList<int>, ids);

    Query query("data_base");
    query.setSql(QStringList{"select id from movimentos",
                             "where momento between trunc(:data_inicial) and (trunc(:data_final) + 0.99999)",
                             "order by id"});
    setStart(query.paramByName("data_inicial"));
    setEnd(query.paramByName("data_final"));
    query.open();
    QList<int> got;
    for (query.first(); !query.eof(); query.next())
        got << int(query.field(0).asInteger());
    QCOMPARE(got, ids);
}

QString TestBinds::planThroughLayer(double id)
{
    Query query("data_base");
    query.setSql("EXPLAIN SELECT descricao FROM chaves WHERE id = :id");
    query.paramByName("id").setAsFloat(id);
    query.open();
    QStringList lines;
    for (query.first(); !query.eof(); query.next())
        lines << query.field(0).asString();
    return lines.join('\n');
}

QString TestBinds::planWithFloat8(double id)
{
    const QByteArray value = QByteArray::number(id, 'g', 17);
    const char *values[] = {value.constData()};
    const Oid types[] = {701};
    PGresult *result = PQexecParams(session_->raw(), "EXPLAIN SELECT descricao FROM chaves WHERE id = $1", 1, types,
                                    values, nullptr, nullptr, 0);
    QStringList lines;
    for (int row = 0; row < PQntuples(result); ++row)
        lines << QString::fromUtf8(PQgetvalue(result, row, 0));
    const QString error = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    return lines.isEmpty() ? error : lines.join('\n');
}

void TestBinds::floatParameterUsesNumericIndex()
{
    session_->exec("CREATE TEMP TABLE chaves (id numeric PRIMARY KEY, descricao text)");
    session_->exec("INSERT INTO chaves SELECT g, 'item ' || g FROM generate_series(1, 20000) g");
    session_->exec("ANALYZE chaves");

    const QString numericPlan = planThroughLayer(1234);
    QVERIFY2(numericPlan.contains("Index Scan") || numericPlan.contains("Index Only Scan"), qPrintable(numericPlan));

    // The contrast: the same value as float8 turns the comparison into a cast
    // of every key, and the index is of no use.
    const QString float8Plan = planWithFloat8(1234);
    QVERIFY2(float8Plan.contains("Seq Scan"), qPrintable(float8Plan));
    QVERIFY2(!float8Plan.contains("Index"), qPrintable(float8Plan));
}

QTEST_GUILESS_MAIN(TestBinds)
#include "test_binds.moc"
