// The receiving map statements (interstate and import), read from their source
// files and run through the data-access layer as the screen runs them, over a
// small plant of their own dated August 2041, far from the demo month. Each
// case is also run through the plain form of the map (bench/statements), which
// reads level by level with nothing rearranged; both must give the same rows.
// The fixture is written as the superuser with ids from 9,200,000 up and
// removed at the end.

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

using test::fileText;

QString statement(const char *name) { return fileText(QStringLiteral(KOVRA_SQL_DIR "/") + QLatin1String(name) + QStringLiteral(".sql")); }
QString plainForm(const char *name) { return fileText(QStringLiteral(KOVRA_BENCH_SQL_DIR "/") + QLatin1String(name) + QStringLiteral(".sql")); }

// Companies: A (the login may see it) and B (it may not). Suppliers: 301 in
// ALFA-SP, 302 in BETA-PR, 303 abroad in ARGENTINA, 304 abroad without a
// country. Products: 701 and 704 print alike (category UM, inspection 7001,
// edible), 702 (category DOIS, inspection 7002, not edible), 703 without
// inspection. Inspection ids differ from their codes.
//
// Receptions (company, supplier, type, date, closed or open) and their items
// (product, box, weight); the boxes' entry lots decide the SIF of origin:
//   801 A 301 C 01/08 10:00 closed: 701 box 901 100 (REC 111), 703 box 902 50
//   802 A 301 E 03/08 09:00 closed: 701 box 903 200 (REC 444 then REC 111),
//                                   704 box 904 10 (REC 111)
//   803 A 302 N 02/08 open:         702 box 905 40 (REC 222, REC 333, then PRD 999)
//   804 A 301 X 04/08 23:59:59:     702 box 906 5 (PRD 888 only)
//   805 A 301 A 05/08 00:00:00:     701 box 907 1000 (after the period)
//   806 A 303 R 02/08 closed:       701 box 908 70 (no lot)
//   807 A 304 C 03/08 closed:       702 box 909 80 (no lot)
//   808 B 301 C 02/08 closed:       701 box 910 9 (company the login may not see)
//   809 A 301 A 31/07 23:59:59:     701 box 911 500 (before the period)
const char *const kFixture = R"(
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social) VALUES (9200001, 'REC A'), (9200002, 'REC B');
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9200401, 'ARGENTINA');
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9200301, 'FORNECEDOR 1', 'ALFA', 'SP', NULL), (9200302, 'FORNECEDOR 2', 'BETA', 'PR', NULL),
    (9200303, 'FORNECEDOR 3', 'BUENOS AIRES', 'EX', 9200401), (9200304, 'FORNECEDOR 4', NULL, 'EX', NULL);
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9200501, 'CAT UM'), (9200502, 'CAT DOIS');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
    (9200601, 7001, 'INSP UM'), (9200602, 7002, 'INSP DOIS');
INSERT INTO kovra_ven.produto (sequencial_produto, descricao, id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9200701, 'PRODUTO 1', 9200501, 9200601, 1), (9200702, 'PRODUTO 2', 9200502, 9200602, 0),
    (9200703, 'PRODUTO 3', 9200501, NULL, 1), (9200704, 'PRODUTO 4', 9200501, 9200601, 1);
INSERT INTO kovra_ven.recepcao_produto
    (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9200801, 9200001, 9200301, 'C', '2041-08-01 10:00:00', '2041-08-01 12:00:00'),
    (9200802, 9200001, 9200301, 'E', '2041-08-03 09:00:00', '2041-08-03 12:00:00'),
    (9200803, 9200001, 9200302, 'N', '2041-08-02 08:00:00', NULL),
    (9200804, 9200001, 9200301, 'X', '2041-08-04 23:59:59', '2041-08-05 10:00:00'),
    (9200805, 9200001, 9200301, 'A', '2041-08-05 00:00:00', '2041-08-05 10:00:00'),
    (9200806, 9200001, 9200303, 'R', '2041-08-02 11:00:00', '2041-08-02 12:00:00'),
    (9200807, 9200001, 9200304, 'C', '2041-08-03 15:00:00', '2041-08-03 16:00:00'),
    (9200808, 9200002, 9200301, 'C', '2041-08-02 10:00:00', '2041-08-02 12:00:00'),
    (9200809, 9200001, 9200301, 'A', '2041-07-31 23:59:59', '2041-08-01 10:00:00');
INSERT INTO kovra_ven.item_recepcao_produto
    (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9201801, 9200801, 9200701, 9200901, 100), (9201802, 9200801, 9200703, 9200902, 50),
    (9201803, 9200802, 9200701, 9200903, 200), (9201804, 9200802, 9200704, 9200904, 10),
    (9201805, 9200803, 9200702, 9200905, 40), (9201806, 9200804, 9200702, 9200906, 5),
    (9201807, 9200805, 9200701, 9200907, 1000), (9201808, 9200806, 9200701, 9200908, 70),
    (9201809, 9200807, 9200702, 9200909, 80), (9201810, 9200808, 9200701, 9200910, 9),
    (9201811, 9200809, 9200701, 9200911, 500);
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, especie_movimento, codigo_sif) VALUES
    (9201001, 9200901, 'REC', 111),
    (9201002, 9200903, 'REC', 444), (9201003, 9200903, 'REC', 111),
    (9201004, 9200904, 'REC', 111),
    (9201005, 9200905, 'REC', 222), (9201006, 9200905, 'REC', 333), (9201007, 9200905, 'PRD', 999),
    (9201008, 9200906, 'PRD', 888);
)";

const char *const kRemoveFixture = R"(
DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9200000 AND 9209999;
DELETE FROM kovra.usuario_empresa WHERE codigo_empresa BETWEEN 9200000 AND 9209999;
DELETE FROM kovra_fis.empresa WHERE codigo_empresa BETWEEN 9200000 AND 9209999;
)";

constexpr double kCompanyA = 9200001;
constexpr double kCompanyB = 9200002;

// The screen's boxes: situations and the ticked reception types, as letters.
struct Filters {
    double company = kCompanyA;
    double inspection = 0;
    double category = 0;
    bool open = false;
    bool closed = true;
    QString types = QStringLiteral("ENXCAR");
    QDate from{2041, 8, 1};
    QDate to{2041, 8, 4};
};

// The rows of the interstate map on the fixture (date|category|description|
// inspection|inspection description|edible|origin|SIF|municipality|state|weight).
const QString kUmAlfa111 = QStringLiteral("2041-08-03 09:00:00|9200501|CAT UM|7001|INSP UM|SIM|ESTABELECIMENTO|111|ALFA|SP|310.000");
const QString kUmAlfa111OnlyPurchase = QStringLiteral("2041-08-01 10:00:00|9200501|CAT UM|7001|INSP UM|SIM|ESTABELECIMENTO|111|ALFA|SP|100.000");
const QString kUmAlfa111OnlyTransfer = QStringLiteral("2041-08-03 09:00:00|9200501|CAT UM|7001|INSP UM|SIM|ESTABELECIMENTO|111|ALFA|SP|210.000");
const QString kDoisBeta333 = QStringLiteral("2041-08-02 08:00:00|9200502|CAT DOIS|7002|INSP DOIS|NÃO|ESTABELECIMENTO|333|BETA|PR|40.000");
const QString kDoisAlfaNoSif = QStringLiteral("2041-08-04 23:59:59|9200502|CAT DOIS|7002|INSP DOIS|NÃO|ESTABELECIMENTO||ALFA|SP|5.000");
// The import map's rows (the country in place of municipality and state).
const QString kUmArgentina = QStringLiteral("2041-08-02 11:00:00|9200501|CAT UM|7001|INSP UM|SIM|ESTABELECIMENTO ESTRANGEIRO||ARGENTINA|70.000");
const QString kDoisNoCountry = QStringLiteral("2041-08-03 15:00:00|9200502|CAT DOIS|7002|INSP DOIS|NÃO|ESTABELECIMENTO ESTRANGEIRO|||80.000");

} // namespace

Q_DECLARE_METATYPE(Filters)

class TestReceivingStatement : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;

    // Binds the boxes as the screen does: a flag per ticked box, and the
    // "no filter" flags when both situations or neither, all six types or
    // none, are ticked.
    static QStringList run(const QString &sql, const Filters &f)
    {
        data::Query q(module::DataBaseAlias());
        q.setSql(sql);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(f.company);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(f.from);
        q.paramByName(QStringLiteral("data_final")).setAsDate(f.to);
        q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(f.inspection);
        q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(f.category);
        q.paramByName(QStringLiteral("abertos")).setAsFloat(f.open ? 1 : 0);
        q.paramByName(QStringLiteral("encerrados")).setAsFloat(f.closed ? 1 : 0);
        q.paramByName(QStringLiteral("Todos1")).setAsFloat(f.open != f.closed ? 1 : 0);
        const std::pair<const char *, QChar> types[] = {
            {"TRANSF_P", QLatin1Char('E')}, {"RETORNO_E", QLatin1Char('N')}, {"TRANSF_T", QLatin1Char('X')},
            {"COMP_P", QLatin1Char('C')},   {"RETORNO_A", QLatin1Char('A')}, {"PROD_R", QLatin1Char('R')},
        };
        for (const auto &[param, code] : types)
            q.paramByName(QString::fromLatin1(param)).setAsFloat(f.types.contains(code) ? 1 : 0);
        q.paramByName(QStringLiteral("Todos2")).setAsFloat(f.types.isEmpty() || f.types.size() == 6 ? 0 : 1);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList fields;
            fields << q.field(0).asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            for (int i = 1; i < q.fieldCount() - 1; ++i)
                fields << q.field(i).asString();
            fields << QString::number(q.field(q.fieldCount() - 1).asFloat(), 'f', 3);
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    void compareBoth(const char *name, const char *plainName)
    {
        QFETCH(Filters, filters);
        QFETCH(QStringList, expected);
        const QStringList rows = run(statement(name), filters);
        QCOMPARE(rows, expected);
        // The plain form gives the same rows; its order past category and
        // inspection is not defined.
        QStringList plain = run(plainForm(plainName), filters);
        QStringList sortedRows = rows;
        plain.sort();
        sortedRows.sort();
        QCOMPARE(plain, sortedRows);
    }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemoveFixture));
        admin->exec(QString::fromUtf8(kFixture));
        // The login may see company A only.
        QString login = module::UsuarioAtual();
        admin->exec(QStringLiteral("INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', 9200001)")
                        .arg(login.replace(QLatin1Char('\''), QStringLiteral("''"))));
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemoveFixture));
        session.reset();
    }

    void interstate_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("expected");
        Filters f;
        // Closed receptions only (the screen's default). Two receptions of one
        // group on different days and two products that print alike make one
        // row, with the later date; the product without inspection is never
        // listed; the reception on the final day's last second counts, the
        // ones a second before and after the period do not; a box with only a
        // lot of another kind has no SIF of origin.
        QTest::newRow("defaults") << f << QStringList{kUmAlfa111, kDoisAlfaNoSif};
        f.open = true;
        QTest::newRow("both situations") << f << QStringList{kUmAlfa111, kDoisBeta333, kDoisAlfaNoSif};
        f.closed = false;
        QTest::newRow("only open") << f << QStringList{kDoisBeta333};
        f.open = false;
        QTest::newRow("no situation counts as both") << f << QStringList{kUmAlfa111, kDoisBeta333, kDoisAlfaNoSif};
        f = Filters{};
        f.types = QStringLiteral("C");
        QTest::newRow("only purchases") << f << QStringList{kUmAlfa111OnlyPurchase};
        f.types = QStringLiteral("EX");
        QTest::newRow("transfers") << f << QStringList{kUmAlfa111OnlyTransfer, kDoisAlfaNoSif};
        f.types.clear();
        QTest::newRow("no type counts as all") << f << QStringList{kUmAlfa111, kDoisAlfaNoSif};
        f = Filters{};
        f.inspection = 7002;
        QTest::newRow("inspection code, not id") << f << QStringList{kDoisAlfaNoSif};
        f = Filters{};
        f.category = 9200501;
        QTest::newRow("category") << f << QStringList{kUmAlfa111};
        f = Filters{};
        f.company = 0;
        QTest::newRow("all companies the login may see") << f << QStringList{kUmAlfa111, kDoisAlfaNoSif};
        f.company = kCompanyB;
        QTest::newRow("a company the login may not see") << f << QStringList{};
        f = Filters{};
        f.to = QDate(2041, 8, 3);
        QTest::newRow("the day before is not the last second") << f << QStringList{kUmAlfa111};
    }

    void interstate() { compareBoth("Q_RelMapaRecEst", "receiving_interstate_plain"); }

    void import_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("expected");
        Filters f;
        // Only state "EX"; a supplier without a country is kept, with none.
        QTest::newRow("defaults") << f << QStringList{kUmArgentina, kDoisNoCountry};
        f.types = QStringLiteral("R");
        QTest::newRow("only traced products") << f << QStringList{kUmArgentina};
        f = Filters{};
        f.open = true;
        f.closed = false;
        QTest::newRow("only open") << f << QStringList{};
    }

    void import() { compareBoth("Q_RelMapaRecImp", "receiving_import_plain"); }

    // The columns the reports, the stock map and the CSV header rely on.
    void resultColumns()
    {
        const QStringList common = {QStringLiteral("DATA_RECEPCAO"), QStringLiteral("ID_CATEGORIA_SIF"),
                                    QStringLiteral("DESCRICAO"),     QStringLiteral("CODIGO_INSPECAO"),
                                    QStringLiteral("DESC_SIF"),      QStringLiteral("COMESTIVEL"),
                                    QStringLiteral("TIPO_PROCEDENCIA"), QStringLiteral("SIF")};
        for (const auto &[name, tail] :
             {std::pair{"Q_RelMapaRecEst", QStringList{QStringLiteral("MUNICIPIO"), QStringLiteral("UF")}},
              std::pair{"Q_RelMapaRecImp", QStringList{QStringLiteral("PAIS")}}}) {
            data::Query q(module::DataBaseAlias());
            q.setSql(statement(name));
            for (const QString &param : q.params())
                q.paramByName(param).setAsFloat(0);
            q.paramByName(QStringLiteral("data_inicial")).setAsDate(QDate(2041, 8, 1));
            q.paramByName(QStringLiteral("data_final")).setAsDate(QDate(2041, 8, 1));
            q.open();
            QStringList columns;
            for (const QString &field : q.fieldNames())
                columns << field.toUpper();
            QCOMPARE(columns, common + tail + QStringList{QStringLiteral("QUANTIDADE")});
        }
    }
};

QTEST_MAIN(TestReceivingStatement)
#include "test_receiving_statement.moc"
