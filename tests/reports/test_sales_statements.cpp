// The two sales map statements, read from their source files and run through
// the data-access layer with the parameters the screen binds, over a small
// plant of their own billed in August 2041 (far from the demo month), and
// against the plain reading of the maps on the demo month. The fixture is
// written as the superuser with ids from 9,100,000 up and removed at the end.
//
// Company 1 is the test login's; company 3 is not.

#include "Database.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "module_fixture.h"
#include "test_files.h"

#include <QDate>
#include <QTest>

#include <memory>

using namespace kovra;

namespace {

using test::fileLines;

QStringList statement(const QString &name) { return fileLines(QStringLiteral(KOVRA_SQL_DIR "/") + name + QStringLiteral(".sql")); }
QStringList plain(const QString &name) { return fileLines(QStringLiteral(KOVRA_BENCH_SQL_DIR "/") + name + QStringLiteral(".sql")); }

// Products: 21 and 22 of category A and SIF group 11 (22 not edible), 23 and
// 24 of category B and group 12 (24 not edible), 25 without inspection.
// Customers: 51 SP, 52 PR, 53 foreign of country 31, 54 foreign of country
// 32. Order categories: 61 direct sale, 62 operation R (trading company),
// 63 export. Invoices: 81 to country 31, 82 to country 32, 83 to no country.
const char *const kFixture = R"(
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES
    (9100001, 'CAT TESTE A'), (9100002, 'CAT TESTE B');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
    (9100011, 9100011, 'SIF TESTE UM'), (9100012, 9100012, 'SIF TESTE DOIS');
INSERT INTO kovra_ven.produto (sequencial_produto, descricao, id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9100021, 'P21', 9100001, 9100011, 1), (9100022, 'P22', 9100001, 9100011, 0),
    (9100023, 'P23', 9100002, 9100012, 1), (9100024, 'P24', 9100002, 9100012, 0),
    (9100025, 'P25', 9100001, NULL, 1);
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9100031, 'PAIS TESTE UM'), (9100032, 'PAIS TESTE DOIS');
INSERT INTO kovra_ven.entidade (id_entidade, nome, uf, id_pais) VALUES
    (9100041, 'CLIENTE SP', 'SP', NULL), (9100042, 'CLIENTE PR', 'PR', NULL),
    (9100043, 'CLIENTE UM', 'EX', 9100031), (9100044, 'CLIENTE DOIS', 'EX', 9100032);
INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES
    (9100051, 9100041, 'SP'), (9100052, 9100042, 'PR'), (9100053, 9100043, 'EX'), (9100054, 9100044, 'EX');
INSERT INTO kovra_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES
    (9100061, 'VENDA', 'V'), (9100062, 'TRADING', 'R'), (9100063, 'EXPORTACAO', 'E');
INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES
    (9100071, 9100031), (9100072, 9100032), (9100073, NULL);
INSERT INTO kovra_ven.invoice (id_invoice, id_ordem_venda) VALUES
    (9100081, 9100071), (9100082, 9100072), (9100083, 9100073);

-- Orders (billed, company 1, unless the comment says otherwise); the item
-- of each is its id + 1000, of the product and weight given.
INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                              situacao, origem, data_faturamento) VALUES
    (9100101, 1, 9100051, 9100061, 'F', NULL, '2041-08-01'),  -- SP, P21 100
    (9100102, 1, 9100051, 9100061, 'F', 'R',  '2041-08-01'),  -- SP, origin R, P22 30 (not edible)
    (9100103, 1, 9100051, 9100061, 'F', 'V',  '2041-08-02'),  -- SP, P21 50, returned in part (10)
    (9100104, 1, 9100051, 9100061, 'F', 'R',  '2041-08-02'),  -- SP, origin R, P21 80: the day goes below zero
    (9100105, 1, 9100051, 9100061, 'F', NULL, '2041-07-30'),  -- SP, before the period, P21 40, returned (25) in it
    (9100106, 1, 9100052, 9100061, 'F', NULL, '2041-08-01'),  -- PR, P22 20 (not edible)
    (9100107, 1, 9100052, 9100062, 'F', NULL, '2041-08-01'),  -- PR, container of operation R, P21 60
    (9100108, 1, 9100053, 9100063, 'F', NULL, '2041-08-01'),  -- country 31, two containers, P23 200, returned (30)
    (9100109, 1, 9100052, 9100062, 'F', 'R',  '2041-08-02'),  -- PR, origin R, container of operation R, to country 32, P21 15
    (9100110, 1, 9100052, 9100063, 'F', 'R',  '2041-08-03'),  -- origin R, export container to country 32, P21 25
    (9100111, 1, 9100053, 9100063, 'F', NULL, '2041-08-01'),  -- container to no country, P23 500
    (9100112, 1, 9100054, 9100063, 'F', NULL, '2041-08-04'),  -- country 32, P21 40, returned with more (999)
    (9100113, 3, 9100051, 9100061, 'F', NULL, '2041-08-01'),  -- company 3: not the user's, P21 1000
    (9100114, 1, 9100051, 9100061, 'A', NULL, '2041-08-01'),  -- open, not billed, P21 777
    (9100115, 1, 9100052, 9100061, 'F', NULL, '2041-08-01'),  -- PR, P24 5 (category B, not edible)
    (9100116, 1, 9100051, 9100061, 'F', NULL, '2041-08-01'),  -- SP, P25 999 (no inspection)
    (9100117, 1, 9100051, 9100061, 'F', NULL, '2041-08-05');  -- SP, after the period, P21 300
INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) VALUES
    (9101101, 9100101, 9100021, 100), (9101102, 9100102, 9100022, 30), (9101103, 9100103, 9100021, 50),
    (9101104, 9100104, 9100021, 80), (9101105, 9100105, 9100021, 40), (9101106, 9100106, 9100022, 20),
    (9101107, 9100107, 9100021, 60), (9101108, 9100108, 9100023, 200), (9101109, 9100109, 9100021, 15),
    (9101110, 9100110, 9100021, 25), (9101111, 9100111, 9100023, 500), (9101112, 9100112, 9100021, 40),
    (9101113, 9100113, 9100021, 1000), (9101114, 9100114, 9100021, 777), (9101115, 9100115, 9100024, 5),
    (9101116, 9100116, 9100025, 999), (9101117, 9100117, 9100021, 300);
INSERT INTO kovra_ven.container (id_container, sequencial_pedido, id_invoice, numero_container) VALUES
    (9100201, 9100107, 9100081, 'T1'), (9100202, 9100108, 9100081, 'T2'), (9100203, 9100108, 9100081, 'T3'),
    (9100204, 9100109, 9100082, 'T4'), (9100205, 9100110, 9100082, 'T5'), (9100206, 9100111, 9100083, 'T6'),
    (9100207, 9100112, 9100082, 'T7');

-- Returns: entry invoice, report (of the returning customer), lot and item.
INSERT INTO kovra_mat.nota_entrada (sequencial_nota_entrada, data_entrada, codigo_empresa) VALUES
    (9100301, '2041-08-03 10:00', 1),  -- of order 103
    (9100302, '2041-08-02 09:00', 1),  -- of order 105, billed before the period
    (9100303, '2041-08-10 09:00', 1),  -- of order 108: after the period, counted by the billing date
    (9100304, '2041-08-04 09:00', 1),  -- of order 112
    (9100305, '2041-08-20 09:00', 1);  -- of order 101: after the period, not counted in it
INSERT INTO kovra_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_entrada, codigo_cliente) VALUES
    (9100401, 9100103, 9100301, 9100051), (9100402, 9100105, 9100302, 9100051), (9100403, 9100108, 9100303, 9100053),
    (9100404, 9100112, 9100304, 9100054), (9100405, 9100101, 9100305, 9100051);
INSERT INTO kovra_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev)
SELECT id_boletim_ocorrencia_dev + 100, id_boletim_ocorrencia_dev FROM kovra_ven.boletim_ocorrencia_dev
 WHERE id_boletim_ocorrencia_dev BETWEEN 9100401 AND 9100405;
INSERT INTO kovra_ven.item_lote_devolucao (id_item_lote_devolucao, id_lote_devolucao, sequencial_produto, peso) VALUES
    (9100601, 9100501, 9100021, 10), (9100602, 9100502, 9100021, 25), (9100603, 9100503, 9100023, 30),
    (9100604, 9100504, 9100021, 999), (9100605, 9100505, 9100021, 7);
)";

const char *const kRemoveFixture = R"(
DELETE FROM kovra_ven.item_lote_devolucao WHERE id_item_lote_devolucao BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.lote_devolucao WHERE id_lote_devolucao BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.container WHERE id_container BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.pedido WHERE sequencial_pedido BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.invoice WHERE id_invoice BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.ordem_venda WHERE id_ordem_venda BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.categoria_pedido WHERE sequencial_categoria_pedido BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_fin.cliente WHERE codigo_cliente BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9100000 AND 9109999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9100000 AND 9109999;
)";

struct Filters {
    double company = 1;
    double sifGroup = 0;
    double category = 0;
    QString destination = QStringLiteral("0"); // as the screen binds it
    QDate from{2041, 8, 1};
    QDate to{2041, 8, 4};
};

} // namespace

Q_DECLARE_METATYPE(Filters)

class TestSalesStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;
    QString sif; // company 1's

    // Runs a statement with the screen's parameters; rows in order, fields
    // joined by '|'. The destination goes to UF or PAIS, whichever it has.
    QStringList run(const QStringList &sql, const Filters &f)
    {
        data::Query q(module::DataBaseAlias());
        q.setSql(sql);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(f.company);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(f.from);
        q.paramByName(QStringLiteral("data_final")).setAsDate(f.to);
        q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(f.sifGroup);
        q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(f.category);
        q.paramByName(QStringLiteral("SIT_PED")).setAsString(QStringLiteral("F"));
        q.paramByName(QStringLiteral("emp_permissao")).setAsFloat(1);
        q.paramByName(QStringLiteral("SIT_OP")).setAsString(QStringLiteral("R"));
        if (data::Param *uf = q.findParam(QStringLiteral("UF")))
            uf->setAsString(f.destination);
        if (data::Param *pais = q.findParam(QStringLiteral("PAIS")))
            pais->setAsString(f.destination);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i)
                fields << q.field(i).asString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    // The plain international form read with each order once, as the map
    // counts it.
    static QStringList plainInternationalOncePerOrder()
    {
        QStringList lines = plain(QStringLiteral("sales_international_plain"));
        const QString perContainer = QStringLiteral("SELECT P.DATA_FATURAMENTO, P.SEQUENCIAL_PEDIDO,");
        int mended = 0;
        for (QString &line : lines) {
            if (line.contains(perContainer)) {
                line.replace(perContainer, QStringLiteral("SELECT DISTINCT P.DATA_FATURAMENTO, P.SEQUENCIAL_PEDIDO,"));
                ++mended;
            }
        }
        // Both container branches; otherwise the plain form has changed.
        return mended == 2 ? lines : QStringList{};
    }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemoveFixture));
        admin->exec(QString::fromUtf8(kFixture));
        sif = admin->scalar(QStringLiteral("SELECT sif FROM kovra_fis.empresa WHERE codigo_empresa = 1"));
        QVERIFY(!sif.isEmpty());
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemoveFixture));
        session.reset();
    }

    // Every column of every row of the fixture's period.
    void interstateRows()
    {
        const QStringList expected{
            // PR: 20 not edible + 60 of a container of operation R on the
            // 1st; on the 2nd an origin-R container order of operation R
            // takes 15 away from nothing and counts 0.
            QStringLiteral("02/08/2041|9100001|CAT TESTE A|9100011|SIF TESTE UM|PR|SIM|80"),
            // SP: 100 - 30 (origin R, not edible: the edible row wins) on the
            // 1st; on the 2nd 50 - 80 (origin R) - 10 (returned on the 3rd)
            // counts 0; the return on the 2nd of an order billed on 30 July
            // forms a day of its own under that date, counted 0.
            QStringLiteral("02/08/2041|9100001|CAT TESTE A|9100011|SIF TESTE UM|SP|SIM|70"),
            QStringLiteral("01/08/2041|9100002|CAT TESTE B|9100012|SIF TESTE DOIS|PR|NÃO|5"),
        };
        QCOMPARE(run(statement(QStringLiteral("Q_RelMapaVendEst")), Filters{}), expected);
    }

    void internationalRows()
    {
        const QStringList expected{
            // Country 32: 15 of an origin-R order of operation R and 25 of
            // an origin-R export order; the 4th (40 less a return of 999)
            // counts 0 and takes nothing from the other days.
            QStringLiteral("04/08/2041|9100001|CAT TESTE A|9100011|SIF TESTE UM|PAIS TESTE DOIS|%1|SIM|40").arg(sif),
            // Country 31: 200 in two containers, counted once, less a return
            // of 30 whose entry comes after the period (the billing date counts).
            QStringLiteral("01/08/2041|9100002|CAT TESTE B|9100012|SIF TESTE DOIS|PAIS TESTE UM|%1|SIM|170").arg(sif),
        };
        QCOMPARE(run(statement(QStringLiteral("Q_RelMapaVendInt")), Filters{}), expected);
    }

    // Which rows (category, SIF group, destination) each filter keeps.
    void filters_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("expected");
        const QString est = QStringLiteral("Q_RelMapaVendEst");
        const QString intl = QStringLiteral("Q_RelMapaVendInt");
        const QString aPR = QStringLiteral("9100001|9100011|PR"), aSP = QStringLiteral("9100001|9100011|SP"),
                      bPR = QStringLiteral("9100002|9100012|PR");
        const QString a2 = QStringLiteral("9100001|9100011|PAIS TESTE DOIS"),
                      b1 = QStringLiteral("9100002|9100012|PAIS TESTE UM");
        Filters f;
        QTest::newRow("interstate, all") << est << f << QStringList{aPR, aSP, bPR};
        f.company = 0;
        QTest::newRow("interstate, every company of the user") << est << f << QStringList{aPR, aSP, bPR};
        f.company = 3;
        QTest::newRow("interstate, a company not the user's") << est << f << QStringList{};
        f = Filters{};
        f.destination = QStringLiteral("SP");
        QTest::newRow("interstate, state SP") << est << f << QStringList{aSP};
        f.destination = QStringLiteral("35");
        QTest::newRow("interstate, digits") << est << f << QStringList{};
        f = Filters{};
        f.category = 9100002;
        QTest::newRow("interstate, category B") << est << f << QStringList{bPR};
        f = Filters{};
        f.sifGroup = 9100011;
        QTest::newRow("interstate, SIF group 11") << est << f << QStringList{aPR, aSP};
        f = Filters{};
        QTest::newRow("international, all") << intl << f << QStringList{a2, b1};
        f.destination = QStringLiteral("9100031");
        QTest::newRow("international, country 31") << intl << f << QStringList{b1};
        // Letters select no country, and the database is not asked to read
        // them as a number.
        f.destination = QStringLiteral("SP");
        QTest::newRow("international, letters") << intl << f << QStringList{};
        f = Filters{};
        f.sifGroup = 9100011;
        QTest::newRow("international, SIF group 11") << intl << f << QStringList{a2};
        f = Filters{};
        f.company = 3;
        QTest::newRow("international, a company not the user's") << intl << f << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, map);
        QFETCH(Filters, filters);
        QFETCH(QStringList, expected);
        QStringList keys;
        const int destination = 5; // UF or PAIS_DESC
        for (const QString &row : run(statement(map), filters))
            keys << row.section(QLatin1Char('|'), 1, 1) + QLatin1Char('|') + row.section(QLatin1Char('|'), 3, 3)
                        + QLatin1Char('|') + row.section(QLatin1Char('|'), destination, destination);
        QCOMPARE(keys, expected);
    }

    // All companies: no origin SIF.
    void noCompanyNoSif()
    {
        Filters f;
        f.company = 0;
        for (const QString &row : run(statement(QStringLiteral("Q_RelMapaVendInt")), f))
            QCOMPARE(row.section(QLatin1Char('|'), 6, 6), QString());
    }

    // Against the plain reading of each map (its branches as described, one
    // by one), on the demo month and on the fixture.
    void agreesWithThePlainForm_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<Filters>("filters");
        for (const QString &map : {QStringLiteral("Q_RelMapaVendEst"), QStringLiteral("Q_RelMapaVendInt")}) {
            const QByteArray m = map.toUtf8();
            QTest::newRow((m + ", demo month").constData()) << map << Filters{1, 0, 0, QStringLiteral("0"), {2026, 3, 1}, {2026, 3, 31}};
            QTest::newRow((m + ", demo, all companies").constData()) << map << Filters{0, 0, 0, QStringLiteral("0"), {2026, 2, 25}, {2026, 4, 2}};
            QTest::newRow((m + ", demo, company 2, a week").constData()) << map << Filters{2, 0, 0, QStringLiteral("0"), {2026, 3, 8}, {2026, 3, 14}};
            QTest::newRow((m + ", fixture").constData()) << map << Filters{};
        }
        QTest::newRow("Q_RelMapaVendEst, demo, SP") << QStringLiteral("Q_RelMapaVendEst")
                                                     << Filters{0, 0, 0, QStringLiteral("SP"), {2026, 3, 1}, {2026, 3, 31}};
        QTest::newRow("Q_RelMapaVendInt, demo, country 1600") << QStringLiteral("Q_RelMapaVendInt")
                                                              << Filters{0, 0, 0, QStringLiteral("1600"), {2026, 3, 1}, {2026, 3, 31}};
    }

    void agreesWithThePlainForm()
    {
        QFETCH(QString, map);
        QFETCH(Filters, filters);
        const QStringList rows = run(statement(map), filters);
        QVERIFY(!rows.isEmpty());
        const QStringList reference = map == QLatin1String("Q_RelMapaVendEst")
            ? run(plain(QStringLiteral("sales_interstate_plain")), filters)
            : run(plainInternationalOncePerOrder(), filters);
        QVERIFY(!reference.isEmpty());
        QCOMPARE(sorted(rows), sorted(reference));
    }

    // The plain international form counts an order once per container: the
    // fixture's order in two containers shows the difference.
    void anOrderInTwoContainersCountsOnce()
    {
        const QStringList perContainer = run(plain(QStringLiteral("sales_international_plain")), Filters{});
        QVERIFY(perContainer.contains(
            QStringLiteral("01/08/2041|9100002|CAT TESTE B|9100012|SIF TESTE DOIS|PAIS TESTE UM|%1|SIM|370").arg(sif)));
        QVERIFY(run(statement(QStringLiteral("Q_RelMapaVendInt")), Filters{}).contains(
            QStringLiteral("01/08/2041|9100002|CAT TESTE B|9100012|SIF TESTE DOIS|PAIS TESTE UM|%1|SIM|170").arg(sif)));
    }
};

QTEST_MAIN(TestSalesStatements)
#include "test_sales_statements.moc"
