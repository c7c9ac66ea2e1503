// Named parameters of a query: where the scanner finds them, how they are
// numbered for the server, and what survives a change of the SQL.
#include "DatabaseError.h"
#include "OracleForms.h"
#include "Query.h"

#include <QtTest>

using namespace kovra::data;

using ParamSetter = std::function<void(Param &)>;
Q_DECLARE_METATYPE(ParamSetter)

class TestSqlParams : public QObject {
    Q_OBJECT

private slots:
    void scanning_data();
    void scanning();
    void driverText_data();
    void driverText();
    void sqlChangeKeepsValuesOfRemainingNames();
    void blockSwitchKeepsOtherValues();
    void sqlTextSplitsIntoLines_data();
    void sqlTextSplitsIntoLines();
    void unknownParameterIsAnError();
    void setters_data();
    void setters();
    void savedValuesGoBack();
};

void TestSqlParams::scanning_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("plain") << "select * from t where a = :a and b = :b" << QStringList{"a", "b"};
    QTest::newRow("inside a string literal") << "select ':x' from t where a = :a" << QStringList{"a"};
    QTest::newRow("doubled quote inside a literal") << "select 'it''s :x', :a from t" << QStringList{"a"};
    QTest::newRow("literal ending in a doubled quote") << "select 'x''', :a" << QStringList{"a"};
    QTest::newRow("quoted identifier") << "select \"col:x\", \"a\"\":y\" from t where a=:a" << QStringList{"a"};
    QTest::newRow("line comment") << "select 1 -- where :x\nfrom t where a = :a" << QStringList{"a"};
    QTest::newRow("block comment") << "select /* :x */ 1 from t where :a = 1" << QStringList{"a"};
    QTest::newRow("nested block comment") << "select /* /* :x */ :y */ :a" << QStringList{"a"};
    QTest::newRow("colon escape") << "select a::b, ::c from t where d = :d" << QStringList{"d"};
    QTest::newRow("three colons: escape then a name") << "select a:::b" << QStringList{"b"};
    QTest::newRow("name of digits") << "select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual" << QStringList{"1"};
    QTest::newRow("dollar and hash in names") << "values (:a$b, :c#d)" << QStringList{"a$b", "c#d"};
    QTest::newRow("accented letters") << "where descricao = :descrição" << QStringList{"descrição"};
    QTest::newRow("same name in other cases, first spelling kept")
        << "where x = :Empresa or y = :EMPRESA or z = :empresa" << QStringList{"Empresa"};
    QTest::newRow("names equal in upper case are one: dotless i")
        << QString::fromUtf8("select :\u0131, :I") << QStringList{QString::fromUtf8("\u0131")};
    QTest::newRow("names equal in upper case are one: long s")
        << QString::fromUtf8("select :s, :\u017F") << QStringList{"s"};
    QTest::newRow("order of first appearance") << "select :b, :a, :B" << QStringList{"b", "a"};
    QTest::newRow("name at the end of the text") << "where a = :final" << QStringList{"final"};
    QTest::newRow("name at the end of a line") << "where a = :um\nand b = :dois\n" << QStringList{"um", "dois"};
    QTest::newRow("colon followed by a non-name") << "select a : b, x := 1, ':' from t where c = :c"
                                                  << QStringList{"c"};
    QTest::newRow("lone colon at the end") << "select :" << QStringList{};
    QTest::newRow("unterminated literal hides the rest") << "select 'abc :x" << QStringList{};
    QTest::newRow("active block")
        << "/*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE) /*NRO_LOTE(F)*/"
        << QStringList{"P_NUMERO_LOTE"};
    QTest::newRow("inactive block")
        << "/*NRO_LOTE(R)AND l.Numero_Lote = DECODE(::P_NUMERO_LOTE, 0, l.Numero_Lote, ::P_NUMERO_LOTE) NRO_LOTE(R)*/"
        << QStringList{};
    QTest::newRow("role password that looks like a parameter")
        << "SET ROLE KOVRA_USER IDENTIFIED BY AB:CD" << QStringList{};
}

void TestSqlParams::scanning()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(sqlParameterNames(sql), names);

    Query query;
    query.setSql(sql);
    QCOMPARE(query.params(), names);
    // Every spelling of a name finds its parameter, and only its own.
    for (const QString &name : names) {
        for (const QString &spelling : {name, name.toUpper(), name.toLower()}) {
            const Param *param = query.findParam(spelling);
            QVERIFY2(param, qPrintable(spelling));
            QCOMPARE(param->key(), name.toUpper());
        }
    }
}

void TestSqlParams::driverText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("bindings");

    QTest::newRow("one number per name") << "select :a, :b, :A" << "select $1, $2, $1" << QStringList{"a", "b"};
    QTest::newRow("escape sends one colon, literal untouched")
        << "select 'x::y', a::b, :c" << "select 'x::y', a:b, $1" << QStringList{"c"};
    QTest::newRow("comment sent as written") << "/* ::a :b */ select :c" << "/* ::a :b */ select $1"
                                             << QStringList{"c"};
    QTest::newRow("names equal in upper case share a number")
        << QString::fromUtf8("select :\u0131, :I, :j, :i") << "select $1, $1, $2, $1"
        << QStringList{QString::fromUtf8("\u0131"), "j"};
    QTest::newRow("digits") << "select f(:1) from dual" << "select f($1) from dual" << QStringList{"1"};
}

void TestSqlParams::driverText()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, bindings);

    const DriverScript script = translateOracleForms(sql);
    QCOMPARE(script.statements.size(), 1);
    QCOMPARE(script.statements[0].text, text);
    QStringList names;
    for (const DriverBinding &binding : script.statements[0].bindings)
        names << binding.name;
    QCOMPARE(names, bindings);
}

void TestSqlParams::sqlChangeKeepsValuesOfRemainingNames()
{
    Query query;
    query.setSql(QStringList{"select * from t", "where a = :a and b = :b"});
    query.paramByName("A").setAsFloat(1.5);
    query.paramByName("b").setAsString("x");

    query.setSql(QStringList{"select * from t", "where b = :B and c = :c"});
    QCOMPARE(query.params(), (QStringList{"B", "c"}));
    QVERIFY(query.paramByName("b").isBound());
    QCOMPARE(query.paramByName("b").type(), ParamType::String);
    QCOMPARE(query.paramByName("b").asString(), QString("x"));
    QVERIFY(!query.paramByName("c").isBound());

    // a left the statement: its value is gone when it comes back.
    query.addLine("and a = :a");
    QCOMPARE(query.params(), (QStringList{"B", "c", "a"}));
    QVERIFY(!query.paramByName("a").isBound());
    QCOMPARE(query.sql().size(), 3);
}

void TestSqlParams::blockSwitchKeepsOtherValues()
{
    // The production map switches its optional blocks by rewriting the text;
    // values bound before must survive the rewrite.
    const QString on = "where lp.codigo_empresa = :CODIGO_EMPRESA\n"
                       "/*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE) /*NRO_LOTE(F)*/";
    QString off = on;
    off.replace("/*NRO_LOTE(I)*/", "/*NRO_LOTE(R)").replace("/*NRO_LOTE(F)*/", "NRO_LOTE(R)*/");
    off.replace(":P_NUMERO_LOTE", "::P_NUMERO_LOTE");

    Query query;
    query.setSql(on);
    query.paramByName("codigo_empresa").setAsFloat(3);
    query.paramByName("p_numero_lote").setAsFloat(77);
    query.setSql(off);
    QCOMPARE(query.params(), QStringList{"CODIGO_EMPRESA"});
    QCOMPARE(query.paramByName("CODIGO_EMPRESA").asFloat(), 3.0);
    query.setSql(on);
    QCOMPARE(query.params(), (QStringList{"CODIGO_EMPRESA", "P_NUMERO_LOTE"}));
    QCOMPARE(query.paramByName("CODIGO_EMPRESA").asFloat(), 3.0);
    QVERIFY(!query.paramByName("P_NUMERO_LOTE").isBound());
}

void TestSqlParams::sqlTextSplitsIntoLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("two lines") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("final line break adds no line") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("empty line kept") << "a\n\nb" << QStringList{"a", "", "b"};
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestSqlParams::sqlTextSplitsIntoLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    Query query;
    query.setSql(text);
    QCOMPARE(query.sql(), lines);
    QCOMPARE(query.sqlText(), lines.join('\n'));
}

void TestSqlParams::unknownParameterIsAnError()
{
    Query query;
    query.setSql("select :a");
    try {
        query.paramByName("b");
        QFAIL("no error for an unknown parameter");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("Parameter 'b' not found"));
    }
    QCOMPARE(query.findParam("b"), nullptr);
}

void TestSqlParams::setters_data()
{
    QTest::addColumn<ParamSetter>("set");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("text");

    using F = ParamSetter;
    QTest::newRow("nothing") << F([](Param &) {}) << int(ParamType::Unknown) << false << true << "";
    QTest::newRow("float") << F([](Param &p) { p.setAsFloat(0.1); }) << int(ParamType::Float) << true << false
                           << "0.1";
    QTest::newRow("integer") << F([](Param &p) { p.setAsInteger(-7); }) << int(ParamType::Integer) << true << false
                             << "-7";
    QTest::newRow("string") << F([](Param &p) { p.setAsString("P"); }) << int(ParamType::String) << true << false
                            << "P";
    QTest::newRow("empty string is null") << F([](Param &p) { p.setAsString(""); }) << int(ParamType::String) << true
                                          << true << "";
    QTest::newRow("date") << F([](Param &p) { p.setAsDate(QDate(2024, 2, 29)); }) << int(ParamType::Date) << true
                          << false << "29/02/2024";
    QTest::newRow("invalid date is a typed null") << F([](Param &p) { p.setAsDate(QDate()); })
                                                  << int(ParamType::Date) << true << true << "";
    QTest::newRow("date-time") << F([](Param &p) { p.setAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59))); })
                               << int(ParamType::DateTime) << true << false << "31/01/2024 23:59:59";
    QTest::newRow("typed null") << F([](Param &p) { p.setNull(ParamType::Float); }) << int(ParamType::Float) << true
                                << true << "";
    QTest::newRow("untyped null") << F([](Param &p) { p.setNull(); }) << int(ParamType::Unknown) << true << true << "";
    QTest::newRow("cleared") << F([](Param &p) { p.setAsFloat(1); p.clear(); }) << int(ParamType::Unknown) << false
                             << true << "";
}

void TestSqlParams::setters()
{
    QFETCH(ParamSetter, set);
    QFETCH(int, type);
    QFETCH(bool, bound);
    QFETCH(bool, null);
    QFETCH(QString, text);

    Param param("p");
    set(param);
    QCOMPARE(int(param.type()), type);
    QCOMPARE(param.isBound(), bound);
    QCOMPARE(param.isNull(), null);
    QCOMPARE(param.asString(), text);
}

void TestSqlParams::savedValuesGoBack()
{
    // A lookup re-sorts by rewriting its statement and puts the saved
    // parameters back; names the statement no longer has are ignored.
    Query query;
    query.setSql("select * from t where d like :wordsearch");
    query.paramByName("WordSearch").setAsString("%CARNE%");
    const QList<Param> saved = query.paramValues();
    query.setSql("select * from t where d like :WORDSEARCH and e = :e");
    query.paramByName("wordsearch").clear();
    Param stranger("other");
    stranger.setAsInteger(1);
    query.setParamValues(QList<Param>(saved) << stranger);
    QCOMPARE(query.paramByName("wordsearch").asString(), QString("%CARNE%"));
    QCOMPARE(query.params(), (QStringList{"WORDSEARCH", "e"}));
}

QTEST_GUILESS_MAIN(TestSqlParams)
#include "test_sql_params.moc"
