#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <functional>
#include <limits>

using namespace kovra;
using namespace kovra::module;

// The shared routines on a connection attached as the host's, under the
// module's alias.
class TestHelpers : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;
    std::unique_ptr<test::PgConn> raw;

    QString sqlOf(const data::Query &q) { return q.sql().join(QLatin1Char('\n')); }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        raw = std::make_unique<test::PgConn>(); // another session, as the module's user
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QStringLiteral(
            "DELETE FROM kovra_fis.empresa WHERE codigo_empresa IN (901, 902, 903);"
            "INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, sif) VALUES "
            "(901, 'Frigorífico ação Ltda', 4455), (902, 'Segunda', NULL), (903, 'Segunda', 77)"));
    }

    void cleanupTestCase()
    {
        admin->exec(QStringLiteral("DELETE FROM kovra_fis.empresa WHERE codigo_empresa IN (901, 902, 903)"));
        session.reset();
    }

    void nomeEmpresa_data()
    {
        QTest::addColumn<double>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("zero") << 0.0 << "<Todas>";
        QTest::newRow("negative") << -1.0 << "<Todas>";
        QTest::newRow("no such company") << 999999.0 << "";
        // Only a to z are upper-cased; accented letters keep their case.
        QTest::newRow("accents kept") << 901.0 << "FRIGORíFICO AçãO LTDA";
    }

    void nomeEmpresa()
    {
        QFETCH(double, codigo);
        QFETCH(QString, nome);
        QCOMPARE(NomeEmpresa(codigo), nome);
    }

    void buscaCampo()
    {
        QCOMPARE(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                            QStringLiteral("CODIGO_EMPRESA"), QString(), 901.0).toInt(), 4455);
        // The code travels as text and meets a numeric key.
        QCOMPARE(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                            QStringLiteral("CODIGO_EMPRESA"), QString(), QStringLiteral("901")).toInt(), 4455);
        QVERIFY(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), 999999.0).isNull());
        // A null column of an existing row is null too.
        QVERIFY(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), 902.0).isNull());
        // With the extra condition.
        QCOMPARE(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("CODIGO_EMPRESA"),
                            QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("sif = 77"), QStringLiteral("Segunda"))
                     .toInt(), 903);
        QVERIFY(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("CODIGO_EMPRESA"),
                           QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("sif = 78"), QStringLiteral("Segunda"))
                    .isNull());
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 BuscaCampo(QStringLiteral("KOVRA_FIS.NAO_EXISTE"), QStringLiteral("X"),
                                            QStringLiteral("Y"), QString(), 1.0));
    }

    // A code with decimals meets the same number in a numeric column.
    void buscaCampoNonWholeValue()
    {
        LimpaClausulaIn(7);
        InsereClausulaIn(7, 1.1);
        QCOMPARE(BuscaCampo(QStringLiteral("KOVRA.CLAUSULA_IN"), QStringLiteral("CHAVE"), QStringLiteral("NUMERO"),
                            QStringLiteral("CHAVE = 7"), 1.1)
                     .toInt(),
                 7);
        LimpaClausulaIn(7);
    }

    // Numbers without a faithful text are refused before anything is sent.
    void numbersWithoutATextAreRefused_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "infinito";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "infinito";
        QTest::newRow("2^63") << 9223372036854775808.0 << "fora do intervalo";
        QTest::newRow("1e300") << 1e300 << "fora do intervalo";
        QTest::newRow("below -2^63") << -1e19 << "fora do intervalo";
    }

    void numbersWithoutATextAreRefused()
    {
        QFETCH(double, value);
        QFETCH(QString, message);
        LimpaClausulaIn(9);
        for (const auto &call : std::initializer_list<std::function<void()>>{
                 [&] { InsereClausulaIn(9, value); },
                 [&] { BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                                  QStringLiteral("CODIGO_EMPRESA"), QString(), value); }}) {
            try {
                call();
                QFAIL("no error");
            } catch (const std::invalid_argument &e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
            }
        }
        data::Query q(DataBaseAlias());
        q.setSql(QStringLiteral("SELECT count(*) n FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 9"));
        q.open();
        QCOMPARE(q.field(0).asInteger(), 0);
    }

    void buscaCampoUserTextStaysAValue()
    {
        // A value that looks like SQL is only ever compared.
        QVERIFY(BuscaCampo(QStringLiteral("KOVRA_FIS.EMPRESA"), QStringLiteral("SIF"),
                           QStringLiteral("RAZAO_SOCIAL"), QString(), QStringLiteral("x' OR '1'='1"))
                    .isNull());
    }

    void usuarioEmpresaEServidor()
    {
        QCOMPARE(UsuarioAtual(), raw->scalar(QStringLiteral("select current_user")));
        const QDateTime server = DataHoraServidor();
        const QDateTime there = QDateTime::fromString(
            raw->scalar(QStringLiteral("select to_char(localtimestamp(0), 'YYYY-MM-DD\"T\"HH24:MI:SS')")),
            Qt::ISODate);
        QVERIFY(qAbs(server.secsTo(there)) < 5);
        data::Query set(DataBaseAlias());
        set.setSql(QStringLiteral("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;"));
        set.paramByName(QStringLiteral("empresa")).setAsFloat(901);
        set.execSql();
        QCOMPARE(EmpresaAtual().toInt(), 901);
        QVERIFY(!LogotipoEmpresa().has_value()); // no logo: nothing, never an error
    }

    void logoOfTheSessionCompany()
    {
        admin->exec(QStringLiteral("UPDATE kovra_fis.empresa SET logotipo = decode('%1', 'hex') WHERE codigo_empresa = 901")
                        .arg(test::pngHex(QSize(4, 3), Qt::red)));
        const auto logo = LogotipoEmpresa();
        QVERIFY(logo.has_value());
        QCOMPARE(logo->size(), QSize(4, 3));
        admin->exec(QStringLiteral("UPDATE kovra_fis.empresa SET logotipo = 'not a picture' WHERE codigo_empresa = 901"));
        QVERIFY(!LogotipoEmpresa().has_value());
    }

    void insereClausulaIn_data()
    {
        QTest::addColumn<QVariant>("dados");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("double") << QVariant(12.5) << "numero" << "12.5";
        // The fewest digits that give the same double back, never 17 of them.
        QTest::newRow("double 0.1") << QVariant(0.1) << "numero" << "0.1";
        QTest::newRow("double 1.1") << QVariant(1.1) << "numero" << "1.1";
        QTest::newRow("negative fraction") << QVariant(-2.675) << "numero" << "-2.675";
        QTest::newRow("single 1.1") << QVariant::fromValue<float>(1.1f) << "numero" << "1.1";
        QTest::newRow("lowest 64-bit whole") << QVariant(-9223372036854775808.0) << "numero" << "-9223372036854775808";
        QTest::newRow("int") << QVariant(15) << "numero" << "15";
        QTest::newRow("short") << QVariant::fromValue<short>(7) << "numero" << "7";
        QTest::newRow("byte") << QVariant::fromValue<uchar>(9) << "numero" << "9";
        QTest::newRow("date") << QVariant(QDate(2026, 3, 31)) << "data" << "2026-03-31 00:00:00";
        QTest::newRow("string") << QVariant(QStringLiteral("SP")) << "caracter" << "SP";
    }

    void insereClausulaIn()
    {
        QFETCH(QVariant, dados);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        LimpaClausulaIn(7);
        InsereClausulaIn(7, dados);
        data::Query q(DataBaseAlias());
        // The number as the server stores it, not as a double read back.
        q.setSql(QStringLiteral("SELECT CAST(numero AS VARCHAR(60)) numero, to_char(data, 'YYYY-MM-DD HH24:MI:SS') data, "
                                "caracter FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 7"));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        for (const QString &name : {QStringLiteral("numero"), QStringLiteral("data"), QStringLiteral("caracter")}) {
            if (name == column)
                QCOMPARE(q.fieldByName(name).asString(), stored);
            else
                QVERIFY(q.fieldByName(name).isNull());
        }
        LimpaClausulaIn(7);
        q.close();
        q.open();
        QCOMPARE(q.recordCount(), 0);
    }

    void insereClausulaInRefusesOtherTypes_data()
    {
        QTest::addColumn<QVariant>("dados");
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("null") << QVariant();
        QTest::newRow("64-bit") << QVariant(qlonglong(5));
        QTest::newRow("unsigned") << QVariant(5u);
    }

    void insereClausulaInRefusesOtherTypes()
    {
        QFETCH(QVariant, dados);
        LimpaClausulaIn(8);
        try {
            InsereClausulaIn(8, dados);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Tipo de dado inválido!"));
        }
        QCOMPARE(raw->scalar(QStringLiteral("select count(*) from kovra.clausula_in")), QStringLiteral("0"));
        data::Query q(DataBaseAlias());
        q.setSql(QStringLiteral("SELECT count(*) n FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 8"));
        q.open();
        QCOMPARE(q.field(0).asInteger(), 0);
    }

    void substituiTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("antigo");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("result");
        QTest::newRow("doubled colon to one") << "a::b" << "::" << ":" << "a:b";
        QTest::newRow("three colons") << ":::" << "::" << ":" << "::";
        QTest::newRow("every colon doubled") << "a:b::c" << ":" << "::" << "a::b::::c";
        QTest::newRow("inserted text not rescanned") << "aa" << "a" << "aa" << "aaaa";
        QTest::newRow("case-sensitive") << "Aa" << "a" << "b" << "Ab";
        QTest::newRow("empty old") << "abc" << "" << "x" << "abc";
    }

    void substituiTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, antigo);
        QFETCH(QString, novo);
        QFETCH(QString, result);
        QCOMPARE(SubstituiTexto(texto, antigo, novo), result);
    }

    void blocoNroLoteRoundTrip()
    {
        const QString active = QStringLiteral(
            "/*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE) /*NRO_LOTE(F)*/");
        const QString inactive = QStringLiteral(
            "/*NRO_LOTE(R)AND l.Numero_Lote = DECODE(::P_NUMERO_LOTE, 0, l.Numero_Lote, ::P_NUMERO_LOTE) NRO_LOTE(R)*/");
        data::Query q(DataBaseAlias());
        q.setSql(QStringList{QStringLiteral("SELECT 1 FROM dual l WHERE :CODIGO_EMPRESA = 1"), active});
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        QVERIFY(q.params().contains(QStringLiteral("P_NUMERO_LOTE")));

        AlternaBlocosSQL(q, {QStringLiteral("NRO_LOTE")}, false);
        QCOMPARE(q.sql().at(1), inactive);
        QCOMPARE(q.params(), QStringList{QStringLiteral("CODIGO_EMPRESA")});
        QCOMPARE(q.paramByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(), 1.0); // value kept

        AlternaBlocosSQL(q, {QStringLiteral("NRO_LOTE")}, false); // already off: nothing changes
        QCOMPARE(q.sql().at(1), inactive);

        AlternaBlocosSQL(q, {QStringLiteral("NRO_LOTE")}, true);
        QCOMPARE(q.sql().at(1), active);
        QVERIFY(q.params().contains(QStringLiteral("P_NUMERO_LOTE")));
    }

    void blocosDeUmNomeNosRamosDaUniao()
    {
        const QStringList branches = {
            QStringLiteral("SELECT 1 FROM dual WHERE 1=1 /*LINHA(I)*/AND :CODIGO_LINHA = '0'/*LINHA(F)*/"),
            QStringLiteral("UNION ALL SELECT 2 FROM dual WHERE 1=1 /*LINHA(I)*/AND :CODIGO_LINHA = '0'/*LINHA(F)*/"),
            QStringLiteral("UNION ALL SELECT 3 FROM dual WHERE 1=1 /*LINHA(I)*/AND :CODIGO_LINHA = '0'/*LINHA(F)*/"),
        };
        data::Query q(DataBaseAlias());
        q.setSql(branches);
        AlternaBlocosSQL(q, {QStringLiteral("LINHA")}, false);
        QCOMPARE(sqlOf(q).count(QStringLiteral("/*LINHA(R)")), 3);
        QVERIFY(q.params().isEmpty());
        q.open(); // the statement still runs with every block off
        QCOMPARE(q.recordCount(), 3);
        q.close();
        AlternaBlocosSQL(q, {QStringLiteral("LINHA")}, true);
        QCOMPARE(q.sql(), branches);
    }

    // The switch gives the lines back as they were wherever it changes
    // nothing: every blank line, and the ends of the lines, kept.
    void linhasSemBlocoNaoMudam_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no line") << QStringList{};
        QTest::newRow("one blank line") << QStringList{QString()};
        QTest::newRow("three blank lines") << QStringList{QString(), QString(), QString()};
        QTest::newRow("blank lines around a statement")
            << QStringList{QString(), QStringLiteral("SELECT 1 FROM dual"), QString()};
        QTest::newRow("carriage returns kept") << QStringList{QStringLiteral("SELECT 1\r"), QStringLiteral("FROM dual\r")};
    }

    void linhasSemBlocoNaoMudam()
    {
        QFETCH(QStringList, lines);
        data::Query q(DataBaseAlias());
        q.setSql(lines);
        for (const bool ativar : {false, true, false}) {
            AlternaBlocosSQL(q, {QStringLiteral("GRUPO"), QStringLiteral("LINHA")}, ativar);
            QCOMPARE(q.sql(), lines);
        }
    }

    void blocoComUmMarcadorSoNaoMuda()
    {
        const QStringList lines = {QStringLiteral("SELECT 1 FROM dual WHERE 1=1 /*GRUPO(I)*/AND :G = 1")};
        data::Query q(DataBaseAlias());
        q.setSql(lines);
        AlternaBlocosSQL(q, {QStringLiteral("GRUPO"), QStringLiteral("FAMILIA")}, false);
        QCOMPARE(q.sql(), lines);
    }

    // An end marker ahead of its start is an error naming the block, not a
    // loop without end.
    void reversedMarkersAreRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ativar");
        QTest::newRow("active form, switched off")
            << "SELECT 1 FROM dual WHERE 1=1 /*GRUPO_X(F)*/AND :G = 1/*GRUPO_X(I)*/" << false;
        QTest::newRow("inactive form, switched on")
            << "SELECT 1 FROM dual WHERE 1=1 GRUPO_X(R)*/AND ::G = 1/*GRUPO_X(R)" << true;
        QTest::newRow("end marker inside the start marker")
            << "SELECT 1 FROM dual WHERE 1=1 /*GRUPO_X(I)*/*GRUPO_X(F)*/" << false;
        QTest::newRow("end marker inside a later start marker")
            << "SELECT 1 FROM dual WHERE 1=1 /*GRUPO_X(I)*/AND :G = 1 /*GRUPO_X(I)*/*GRUPO_X(F)*/" << false;
    }

    void reversedMarkersAreRefused()
    {
        QFETCH(QString, line);
        QFETCH(bool, ativar);
        data::Query q(DataBaseAlias());
        q.setSql(QStringList{line});
        try {
            AlternaBlocosSQL(q, {QStringLiteral("GRUPO_X")}, ativar);
            QFAIL("no error");
        } catch (const std::invalid_argument &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("GRUPO_X")), e.what());
        }
        QCOMPARE(q.sql(), QStringList{line});
    }

    void leParametrosSessao()
    {
        // Rows the host wrote, out of order, and rows that are not the
        // module's.
        data::Query w(DataBaseAlias());
        w.setSql(QStringLiteral("INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES (:n, :v, :o)"));
        const QList<std::tuple<QString, QString, int>> rows = {
            {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 3},
            {QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("host=/tmp dbname=kovra"), 1},
            {QStringLiteral("*BDE*USER NAME"), QStringLiteral("kovra_app"), 2},
            {QStringLiteral("OTHER*BDE*"), QStringLiteral("x"), 0},
        };
        for (const auto &[name, value, order] : rows) {
            w.paramByName(QStringLiteral("n")).setAsString(name);
            w.paramByName(QStringLiteral("v")).setAsString(value);
            w.paramByName(QStringLiteral("o")).setAsInteger(order);
            w.execSql();
        }
        QCOMPARE(LeParametrosSessao(), QStringLiteral("SERVER NAME=host=/tmp dbname=kovra\nUSER NAME=kovra_app\nLANGUAGE=2"));
        data::Query r(DataBaseAlias());
        r.setSql(QStringLiteral("SELECT name FROM kovra.kovra_session ORDER BY name"));
        r.open();
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.fieldByName(QStringLiteral("name")).asString(), QStringLiteral("OTHER*BDE*"));
        r.close();
        r.setSql(QStringLiteral("DELETE FROM kovra.kovra_session"));
        r.execSql();
        QCOMPARE(LeParametrosSessao(), QString());
    }
};

QTEST_MAIN(TestHelpers)
#include "test_helpers.moc"
