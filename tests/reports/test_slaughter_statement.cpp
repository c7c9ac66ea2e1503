// The slaughter map statement, read from its source file and run through the
// data-access layer as the screen runs it, over a small plant of its own: two
// companies, slaughter lines and a boning line, and lots dated July 2041, far
// from the demo month, so that the demo rows never show. The fixture is
// written as the superuser with ids from 9,000,000 up and removed at the end.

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

const QString kMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString kByLot = QStringLiteral("ORDER BY DATA,sequencia,cidade,sexo");
const QString kByMunicipality = QStringLiteral("ORDER BY DATA,cidade,sequencia,sexo");

constexpr double kCompanyA = 9000001;
constexpr double kCompanyB = 9000002;
constexpr double kLineA1 = 9000011;
constexpr double kLineA2 = 9000012;
constexpr double kLineBoning = 9000013;
constexpr double kLineB = 9000021;

// The statement's lines as the screen loads them from its resources.
QStringList statementLines()
{
    return test::fileLines(QStringLiteral(KOVRA_SQL_DIR "/Q_RelMapaAbate.sql"));
}

// What ticking or unticking "Ordenar Por Município" does to the statement.
QStringList withOrder(QStringList lines, bool byMunicipality)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(kMarker)) {
            lines.erase(lines.begin() + i, lines.end());
            break;
        }
    }
    return lines << kMarker << (byMunicipality ? kByMunicipality : kByLot);
}

// The map read the plain way, level by level: one row per carcass weighing
// and farm, the category and the permit number worked out per row, the
// derived tables over the whole history and the series added on top. Slow,
// but with nothing rearranged, so it pins down what the statement must give;
// the series is taken from the same row (the lowest id_gta of the number),
// which the fixture checks on its own.
const char *const kPerCarcassRows = R"(
SELECT y.*,
       (SELECT gs.serie FROM KOVRA_PEC.GTA gs
         WHERE gs.id_gta = (SELECT MIN(g1.id_gta) FROM KOVRA_PEC.GTA g1
                             WHERE g1.numero_gta = y.numero_gta
                               AND g1.id_lote_abate = y.id_lote_abate)) serie
  FROM (SELECT l.id_lote_abate, l.data, l.sequencia, cd.descricao || ' - ' || cd.uf cidade,
               CASE WHEN INSTR(E.DESCRICAO, 'PORCO', 1, 1) > 0 OR INSTR(E.DESCRICAO, 'PORCA', 1, 1) > 0
                         OR INSTR(E.DESCRICAO, 'SUINO', 1, 1) > 0
                    THEN CASE E.SEXO WHEN 'F' THEN 'SUINO FÊMEA' WHEN 'M' THEN 'SUINO MACHO' END
                    ELSE CASE E.SEXO WHEN 'F' THEN 'BOVINO FÊMEA' WHEN 'M' THEN 'BOVINO MACHO' END
               END sexo,
               c.id_carcaca_pesagem, c.peso1 + c.peso2 peso_total, lac.quantidade, lac.qt_morto,
               (SELECT MAX(g.numero_gta) FROM KOVRA_PEC.GTA g
                 WHERE g.id_lote_abate = l.id_lote_abate) numero_gta
          FROM KOVRA_PEC.ESPECIE_GADO e
          JOIN KOVRA_PEC.CLASSIFICACAO_PESAGEM p ON e.id_especie_gado = p.id_especie_gado
          JOIN KOVRA_PEC.CARCACA_PESAGEM c ON p.id_classificacao_pesagem = c.id_classificacao_pesagem
          JOIN KOVRA_PEC.LOTE_ABATE l ON c.id_lote_abate = l.id_lote_abate
          LEFT JOIN KOVRA_PEC.ORDEM_COMPRA_GADO ocg ON l.id_ordem_compra_gado = ocg.id_ordem_compra_gado
          LEFT JOIN KOVRA_FIS.EMPRESA emp ON ocg.codigo_empresa = emp.codigo_empresa
          JOIN (SELECT r.id_propriedade_rural, r.id_ordem_compra_gado, r.id_entidade_proprietario
                  FROM KOVRA_PEC.RECEBIMENTO_GADO r
                 GROUP BY r.id_propriedade_rural, r.id_ordem_compra_gado, r.id_entidade_proprietario) re
            ON ocg.id_ordem_compra_gado = re.id_ordem_compra_gado
          JOIN KOVRA_PCP.LINHA_PRODUCAO lo ON lo.id_linha_producao = ocg.id_linha_producao
          JOIN (SELECT a.id_lote_abate, SUM(a.quantidade) quantidade,
                       SUM(a.quantidade_morto + a.quantidade_emergencia) qt_morto
                  FROM KOVRA_PEC.LOTE_ABATE_CURRAL a GROUP BY a.id_lote_abate) lac
            ON l.id_lote_abate = lac.id_lote_abate
          JOIN KOVRA_VEN.ENTIDADE ent ON ent.id_entidade = ocg.id_entidade_acessor
          JOIN KOVRA_PEC.PROPRIEDADE_RURAL pr ON re.id_propriedade_rural = pr.id_propriedade_rural
          JOIN KOVRA_FIN.CEP cp ON pr.cep = cp.cep
          JOIN KOVRA_FIN.CIDADE cd ON cp.codigo_cidade = cd.id_cidade
         WHERE nvl(ocg.codigo_empresa,0) = decode(:codigo_empresa, 0, nvl(ocg.codigo_empresa,0), :codigo_empresa)
           AND lo.id_linha_producao = decode(:id_linha_producao,0,lo.id_linha_producao,:id_linha_producao)
           AND l.data between :data_inicial and :data_final
           AND lo.tipo_processo = 'M') y
)";

// The rows of the map from those: each carcass once per municipality (the
// farms of one municipality name the same carcasses), grouped per lot and
// municipality; the lot's figures again on its first municipality only, and
// the mark on every row of a lot with more than one municipality.
const char *const kPerCarcassForm = R"(
SELECT z.data, z.sequencia, z.cidade, z.sexo, z.quantidade, z.peso_total, z.qt_morto, z.numero_gta, z.serie,
       CASE WHEN z.cidade = MIN(z.cidade) OVER (PARTITION BY z.id_lote_abate) THEN z.quantidade ELSE 0 END,
       CASE WHEN z.cidade = MIN(z.cidade) OVER (PARTITION BY z.id_lote_abate) THEN z.peso_total ELSE 0 END,
       CASE WHEN z.cidade = MIN(z.cidade) OVER (PARTITION BY z.id_lote_abate) THEN z.qt_morto ELSE 0 END,
       CASE WHEN MIN(z.cidade) OVER (PARTITION BY z.id_lote_abate) <> MAX(z.cidade) OVER (PARTITION BY z.id_lote_abate)
            THEN '*' END
  FROM (SELECT x.id_lote_abate, x.data, MAX(x.sequencia) sequencia, x.cidade, MAX(x.sexo) sexo,
               MAX(x.quantidade) quantidade, SUM(x.peso_total) peso_total, MAX(x.qt_morto) qt_morto,
               x.numero_gta, x.serie
          FROM (SELECT DISTINCT w.id_lote_abate, w.data, w.sequencia, w.cidade, w.sexo, w.id_carcaca_pesagem,
                       w.peso_total, w.quantidade, w.qt_morto, w.numero_gta, w.serie
                  FROM (%1) w) x
         GROUP BY x.id_lote_abate, x.data, x.cidade, x.numero_gta, x.serie) z
)";

// What a day holds: every listed lot once, whatever its municipalities.
const char *const kDayTotals = R"(
SELECT v.data, SUM(v.quantidade), SUM(v.peso_total), SUM(v.qt_morto)
  FROM (SELECT w.id_lote_abate, w.data, MAX(w.quantidade) quantidade, SUM(w.peso_total) peso_total,
               MAX(w.qt_morto) qt_morto
          FROM (SELECT DISTINCT u.id_lote_abate, u.data, u.id_carcaca_pesagem, u.peso_total, u.quantidade, u.qt_morto
                  FROM (%1) u) w
         GROUP BY w.id_lote_abate, w.data) v
 GROUP BY v.data
 ORDER BY v.data
)";

QStringList plainForm(const char *form)
{
    return QString::fromUtf8(form).arg(QString::fromUtf8(kPerCarcassRows)).split(QLatin1Char('\n'));
}

// Lots of the fixture, by day; the comment of each says what it shows. The
// order of every lot names company A and slaughter line A1 unless it says
// otherwise; lots of a day are numbered apart so that rows order by lot.
const char *const kFixture = R"(
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9000011, 'ABATE TESTE A1', 9000001, 'M'), (9000012, 'ABATE TESTE A2', 9000001, 'M'),
    (9000013, 'DESOSSA TESTE', 9000001, 'D'), (9000021, 'ABATE TESTE B', 9000002, 'M');
INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf) VALUES
    (9000101, 'ALFA', 'SP'), (9000102, 'BETA', 'PR'), (9000103, 'ACARI', 'RN'), (9000104, 'GAMA', 'MS');
INSERT INTO kovra_fin.cep (cep, codigo_cidade) VALUES
    ('T9000101', 9000101), ('T9000102', 9000102), ('T9000103', 9000103), ('T9000104', 9000104),
    ('T9000105', 9000101);
-- Farms: 201 and 203 in ALFA (under two postcodes), 202 BETA, 204 ACARI, 205 GAMA.
INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep) VALUES
    (9000201, 'SITIO 1', 'T9000101'), (9000202, 'SITIO 2', 'T9000102'), (9000203, 'SITIO 3', 'T9000105'),
    (9000204, 'SITIO 4', 'T9000103'), (9000205, 'SITIO 5', 'T9000104');
INSERT INTO kovra_ven.entidade (id_entidade, nome) VALUES (9000301, 'ASSESSOR'), (9000302, 'PRODUTOR');
-- Species and their weighing classes (class = species + 100).
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES
    (9000401, 'BOI GORDO', 'M'), (9000402, 'VACA', 'F'), (9000403, 'PORCO REPRODUTOR', 'M'),
    (9000404, 'PORCA DE DESCARTE', 'F'), (9000405, 'LEITAO SUINO', 'M'), (9000406, 'LEITOA SUINO', 'F'),
    (9000407, 'PORCO', 'I'), (9000408, 'porca caipira', 'F');
INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao)
SELECT id_especie_gado + 100, id_especie_gado, descricao FROM kovra_pec.especie_gado
 WHERE id_especie_gado BETWEEN 9000401 AND 9000408;

-- order: lot, company, line, assessor; every lot has the id of its order + 200.
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor)
VALUES
    -- 1 July
    (9000601, 9000001, 9000011, 9000301),  -- farms in ALFA and BETA; permits 500, 700 twice, one without number
    (9000602, 9000001, 9000011, 9000301),  -- two farms in ALFA, the first with two trucks
    (9000603, 9000001, 9000011, 9000301),  -- no permit, farm in ACARI
    -- 2 July
    (9000611, 9000001, 9000011, 9000301),  -- a cow and a steer
    (9000612, 9000001, 9000013, 9000301),  -- boning line: not listed
    (9000613, 9000001, 9000011, NULL),     -- no assessor: not listed
    (9000614, 9000001, 9000011, 9000301),  -- no cattle receipt: not listed
    (9000616, 9000001, 9000012, 9000301),  -- second slaughter line of company A; a permit without number
    (9000617, NULL, 9000011, 9000301),     -- no company: only "all companies"
    (9000618, 9000002, 9000021, 9000301),  -- company B
    -- 3 July: one species each
    (9000621, 9000001, 9000011, 9000301), (9000622, 9000001, 9000011, 9000301),
    (9000623, 9000001, 9000011, 9000301), (9000624, 9000001, 9000011, 9000301),
    (9000625, 9000001, 9000011, 9000301), (9000626, 9000001, 9000011, 9000301),
    -- the days around the period
    (9000631, 9000001, 9000011, 9000301), (9000632, 9000001, 9000011, 9000301);
INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia) VALUES
    (9000801, 9000601, '2041-07-01', 1), (9000802, 9000602, '2041-07-01', 2), (9000803, 9000603, '2041-07-01', 3),
    (9000811, 9000611, '2041-07-02', 1), (9000812, 9000612, '2041-07-02', 2), (9000813, 9000613, '2041-07-02', 3),
    (9000814, 9000614, '2041-07-02', 4), (9000815, NULL, '2041-07-02', 5),     -- no order: not listed
    (9000816, 9000616, '2041-07-02', 6), (9000817, 9000617, '2041-07-02', 7), (9000818, 9000618, '2041-07-02', 8),
    (9000821, 9000621, '2041-07-03', 1), (9000822, 9000622, '2041-07-03', 2), (9000823, 9000623, '2041-07-03', 3),
    (9000824, 9000624, '2041-07-03', 4), (9000825, 9000625, '2041-07-03', 5), (9000826, 9000626, '2041-07-03', 6),
    (9000831, 9000631, '2041-06-30', 1), (9000832, 9000632, '2041-07-04', 1);
INSERT INTO kovra_pec.recebimento_gado
    (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario, quantidade)
VALUES
    (9000701, 9000601, 9000201, 9000302, 3), (9000702, 9000601, 9000202, 9000302, 2),
    (9000703, 9000602, 9000201, 9000302, 1), (9000704, 9000602, 9000201, 9000302, 1),
    (9000705, 9000602, 9000203, 9000302, 1),
    (9000706, 9000603, 9000204, 9000302, 1), (9000707, 9000611, 9000205, 9000302, 2),
    (9000708, 9000612, 9000201, 9000302, 1), (9000709, 9000613, 9000201, 9000302, 1),
    (9000710, 9000616, 9000201, 9000302, 1), (9000711, 9000617, 9000202, 9000302, 1),
    (9000712, 9000618, 9000201, 9000302, 1),
    (9000713, 9000621, 9000205, 9000302, 1), (9000714, 9000622, 9000205, 9000302, 1),
    (9000715, 9000623, 9000205, 9000302, 1), (9000716, 9000624, 9000205, 9000302, 1),
    (9000717, 9000625, 9000205, 9000302, 1), (9000718, 9000626, 9000205, 9000302, 1),
    (9000719, 9000631, 9000201, 9000302, 1), (9000720, 9000632, 9000201, 9000302, 1);
-- Pens: lot 801 holds 3 + 2 head, one dead and one slaughtered in emergency.
INSERT INTO kovra_pec.lote_abate_curral
    (id_lote_abate_curral, id_lote_abate, numero_curral, quantidade, quantidade_morto, quantidade_emergencia)
VALUES (9001801, 9000801, 1, 3, 1, 0), (9001802, 9000801, 2, 2, 0, 1), (9001803, 9000811, 1, 2, 0, 0);
INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, numero_curral, quantidade)
SELECT id_lote_abate + 2000, id_lote_abate, 1, 1 FROM kovra_pec.lote_abate
 WHERE id_lote_abate BETWEEN 9000802 AND 9000832 AND id_lote_abate <> 9000811;
-- Carcass weighings (two half-carcasses each).
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2) VALUES
    (9003001, 9000801, 9000501, 120.4, 119.3), (9003002, 9000801, 9000501, 130.2, 129.1),
    (9003003, 9000802, 9000502, 100.1, 100.2), (9003004, 9000803, 9000501, 50, 50),
    (9003005, 9000811, 9000502, 10, 10), (9003006, 9000811, 9000501, 20, 20),
    (9003007, 9000812, 9000501, 1, 1), (9003008, 9000813, 9000501, 1, 1), (9003009, 9000814, 9000501, 1, 1),
    (9003010, 9000815, 9000501, 1, 1), (9003011, 9000816, 9000501, 30, 30), (9003012, 9000817, 9000502, 40, 40),
    (9003013, 9000818, 9000503, 45, 45),
    (9003014, 9000821, 9000503, 1, 1), (9003015, 9000822, 9000504, 1, 1), (9003016, 9000823, 9000505, 1, 1),
    (9003017, 9000824, 9000506, 1, 1), (9003018, 9000825, 9000507, 1, 1), (9003019, 9000826, 9000508, 1, 1),
    (9003020, 9000831, 9000501, 5, 5), (9003021, 9000832, 9000501, 6, 6);
-- Permits of lot 801: 500, then 700 twice (the later id written first, so
-- the first row stored is not the first recorded), and one without number.
-- Lot 816's only permit has no number: neither number nor series shows.
INSERT INTO kovra_pec.gta (id_gta, id_lote_abate, numero_gta, serie) VALUES
    (9004001, 9000801, 500, 'X'), (9004003, 9000801, 700, 'B'), (9004002, 9000801, 700, 'Z'),
    (9004004, 9000801, NULL, 'N'), (9004005, 9000802, 800, 'C'), (9004006, 9000811, 810, 'D'),
    (9004007, 9000816, NULL, 'Q');
)";

const char *const kRemoveFixture = R"(
DELETE FROM kovra_pec.gta WHERE id_gta BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.lote_abate WHERE id_lote_abate BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.especie_gado WHERE id_especie_gado BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_fin.cep WHERE cep LIKE 'T9000%';
DELETE FROM kovra_fin.cidade WHERE id_cidade BETWEEN 9000000 AND 9009999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9000000 AND 9009999;
)";

struct Filters {
    double company = 0;
    double line = 0;
    QDate from{2041, 7, 1};
    QDate to{2041, 7, 3};
};

} // namespace

Q_DECLARE_METATYPE(Filters)

class TestSlaughterStatement : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;

    // Runs the statement as the screen does (close, prepare, the line, then
    // company and period) and returns its rows in order, each as its fields'
    // texts joined by '|' (a null is empty).
    QStringList run(const QStringList &sql, const Filters &f)
    {
        data::Query q(module::DataBaseAlias());
        q.setSql(sql);
        q.close();
        q.prepare();
        q.paramByName(QStringLiteral("id_linha_producao")).setAsFloat(f.line);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(f.company);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(f.from);
        q.paramByName(QStringLiteral("data_final")).setAsDate(f.to);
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

    QStringList run(const Filters &f, bool byMunicipality = false)
    {
        return run(withOrder(statementLines(), byMunicipality), f);
    }

    // Date, lot and municipality of each row.
    static QStringList keys(const QStringList &rows)
    {
        QStringList out;
        for (const QString &row : rows)
            out << row.section(QLatin1Char('|'), 0, 2);
        return out;
    }

    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemoveFixture));
        admin->exec(QString::fromUtf8(kFixture));
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemoveFixture));
        session.reset();
    }

    // The screen rewrites the last two lines; the statement binds four names.
    void statementEndsWithItsOrderClause()
    {
        const QStringList lines = statementLines();
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines.at(lines.size() - 2), kMarker);
        QCOMPARE(lines.last(), kByLot);
        QCOMPARE(lines.filter(kMarker).size(), 1);
        data::Query q(module::DataBaseAlias());
        q.setSql(lines);
        QStringList names;
        for (const QString &name : q.params())
            names << name.toLower();
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("codigo_empresa"), QStringLiteral("data_final"),
                                     QStringLiteral("data_inicial"), QStringLiteral("id_linha_producao")}));
    }

    // Every column of every listed lot of the period, all companies and lines.
    void rowsOfThePeriod()
    {
        const QStringList expected{
            // Farms in two municipalities: one row each, each with the whole
            // lot; the lot's figures counted on its first row only, both rows
            // marked. Highest permit 700, whose first recorded row has series Z.
            QStringLiteral("01/07/2041|1|ALFA - SP|BOVINO MACHO|5|499|2|700|Z|5|499|2|*"),
            QStringLiteral("01/07/2041|1|BETA - PR|BOVINO MACHO|5|499|2|700|Z|0|0|0|*"),
            // Two farms in one municipality: the lot's weight once; the
            // second truck of the same farm and owner does not count again.
            QStringLiteral("01/07/2041|2|ALFA - SP|BOVINO FÊMEA|1|200.3|0|800|C|1|200.3|0|"),
            // No permit: listed with empty number and series.
            QStringLiteral("01/07/2041|3|ACARI - RN|BOVINO MACHO|1|100|0|||1|100|0|"),
            // A cow and a steer: the label that sorts last.
            QStringLiteral("02/07/2041|1|GAMA - MS|BOVINO MACHO|2|60|0|810|D|2|60|0|"),
            // A permit without number: no number, so no series either.
            QStringLiteral("02/07/2041|6|ALFA - SP|BOVINO MACHO|1|60|0|||1|60|0|"),
            QStringLiteral("02/07/2041|7|BETA - PR|BOVINO FÊMEA|1|80|0|||1|80|0|"),
            QStringLiteral("02/07/2041|8|ALFA - SP|SUINO MACHO|1|90|0|||1|90|0|"),
            // The pig species by their description, the sex code otherwise;
            // an unknown sex code has no label; the search respects case.
            QStringLiteral("03/07/2041|1|GAMA - MS|SUINO MACHO|1|2|0|||1|2|0|"),
            QStringLiteral("03/07/2041|2|GAMA - MS|SUINO FÊMEA|1|2|0|||1|2|0|"),
            QStringLiteral("03/07/2041|3|GAMA - MS|SUINO MACHO|1|2|0|||1|2|0|"),
            QStringLiteral("03/07/2041|4|GAMA - MS|SUINO FÊMEA|1|2|0|||1|2|0|"),
            QStringLiteral("03/07/2041|5|GAMA - MS||1|2|0|||1|2|0|"),
            QStringLiteral("03/07/2041|6|GAMA - MS|BOVINO FÊMEA|1|2|0|||1|2|0|"),
        };
        QCOMPARE(run(Filters{}), expected);
    }

    void filters_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("expected");
        const QStringList day2All{QStringLiteral("02/07/2041|1|GAMA - MS"), QStringLiteral("02/07/2041|6|ALFA - SP"),
                                  QStringLiteral("02/07/2041|7|BETA - PR"), QStringLiteral("02/07/2041|8|ALFA - SP")};
        QStringList periodA{QStringLiteral("01/07/2041|1|ALFA - SP"), QStringLiteral("01/07/2041|1|BETA - PR"),
                            QStringLiteral("01/07/2041|2|ALFA - SP"), QStringLiteral("01/07/2041|3|ACARI - RN"),
                            QStringLiteral("02/07/2041|1|GAMA - MS"), QStringLiteral("02/07/2041|6|ALFA - SP")};
        for (int lot = 1; lot <= 6; ++lot)
            periodA << QStringLiteral("03/07/2041|%1|GAMA - MS").arg(lot);
        QStringList periodAll = periodA;
        periodAll << QStringLiteral("02/07/2041|7|BETA - PR") << QStringLiteral("02/07/2041|8|ALFA - SP");
        QStringList wider = periodAll;
        wider << QStringLiteral("30/06/2041|1|ALFA - SP") << QStringLiteral("04/07/2041|1|ALFA - SP");

        // Company 0 lists every company, an order without company included.
        QTest::newRow("company A") << Filters{kCompanyA, 0} << periodA;
        QTest::newRow("company B") << Filters{kCompanyB, 0} << QStringList{QStringLiteral("02/07/2041|8|ALFA - SP")};
        QTest::newRow("a line") << Filters{0, kLineA2} << QStringList{QStringLiteral("02/07/2041|6|ALFA - SP")};
        QTest::newRow("line of company B") << Filters{0, kLineB} << QStringList{QStringLiteral("02/07/2041|8|ALFA - SP")};
        QTest::newRow("company A, line of B") << Filters{kCompanyA, kLineB} << QStringList{};
        QTest::newRow("boning line chosen") << Filters{0, kLineBoning} << QStringList{};
        QStringList lineA1 = periodA;
        lineA1.removeAll(QStringLiteral("02/07/2041|6|ALFA - SP"));
        QTest::newRow("line A1 of company A") << Filters{kCompanyA, kLineA1} << lineA1;
        // Whole days, both bounds included.
        QTest::newRow("one day") << Filters{0, 0, {2041, 7, 2}, {2041, 7, 2}} << day2All;
        QTest::newRow("day before to day after") << Filters{0, 0, {2041, 6, 30}, {2041, 7, 4}} << wider;
        QTest::newRow("a month without lots") << Filters{0, 0, {2041, 6, 1}, {2041, 6, 29}} << QStringList{};
    }

    void filters()
    {
        QFETCH(Filters, filters);
        QFETCH(QStringList, expected);
        QCOMPARE(sorted(keys(run(filters))), sorted(expected));
    }

    void ordering_data()
    {
        QTest::addColumn<bool>("byMunicipality");
        QTest::addColumn<QStringList>("expected");
        QStringList day3;
        for (int lot = 1; lot <= 6; ++lot)
            day3 << QStringLiteral("03/07/2041|%1|GAMA - MS").arg(lot);
        QTest::newRow("by lot") << false
                                << (QStringList{QStringLiteral("01/07/2041|1|ALFA - SP"), QStringLiteral("01/07/2041|1|BETA - PR"),
                                                QStringLiteral("01/07/2041|2|ALFA - SP"), QStringLiteral("01/07/2041|3|ACARI - RN"),
                                                QStringLiteral("02/07/2041|1|GAMA - MS"), QStringLiteral("02/07/2041|6|ALFA - SP")}
                                    + day3);
        // Municipality first within each date; the dates stay in order.
        QTest::newRow("by municipality")
            << true
            << (QStringList{QStringLiteral("01/07/2041|3|ACARI - RN"), QStringLiteral("01/07/2041|1|ALFA - SP"),
                            QStringLiteral("01/07/2041|2|ALFA - SP"), QStringLiteral("01/07/2041|1|BETA - PR"),
                            QStringLiteral("02/07/2041|6|ALFA - SP"), QStringLiteral("02/07/2041|1|GAMA - MS")}
                + day3);
    }

    void ordering()
    {
        QFETCH(bool, byMunicipality);
        QFETCH(QStringList, expected);
        QCOMPARE(keys(run(Filters{kCompanyA, 0}, byMunicipality)), expected);
    }

    // Against the per-carcass form, on the demo month (with its odd lots)
    // and on the fixture.
    void agreesWithThePerCarcassForm_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::newRow("demo month") << Filters{0, 0, {2026, 3, 1}, {2026, 3, 31}};
        QTest::newRow("demo, company 1") << Filters{1, 0, {2026, 2, 28}, {2026, 4, 1}};
        QTest::newRow("demo, company 2") << Filters{2, 0, {2026, 3, 1}, {2026, 3, 31}};
        QTest::newRow("demo, line 12, a week") << Filters{0, 12, {2026, 3, 5}, {2026, 3, 11}};
        QTest::newRow("fixture") << Filters{0, 0, {2041, 6, 30}, {2041, 7, 4}};
    }

    void agreesWithThePerCarcassForm()
    {
        QFETCH(Filters, filters);
        const QStringList rows = run(filters);
        QVERIFY(!rows.isEmpty());
        const QStringList reference = run(plainForm(kPerCarcassForm), filters);
        QCOMPARE(sorted(rows), sorted(reference));
    }

    // The day totals of the lot columns count every lot once, on the demo
    // month (where some lots come from two municipalities) and the fixture;
    // the row figures summed would count those lots twice.
    void dayTotalsCountEachLotOnce_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::newRow("demo month") << Filters{0, 0, {2026, 3, 1}, {2026, 3, 31}};
        QTest::newRow("fixture") << Filters{0, 0, {2041, 6, 30}, {2041, 7, 4}};
    }

    void dayTotalsCountEachLotOnce()
    {
        QFETCH(Filters, filters);
        data::Query q(module::DataBaseAlias());
        q.setSql(withOrder(statementLines(), false));
        q.paramByName(QStringLiteral("id_linha_producao")).setAsFloat(filters.line);
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(filters.company);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(filters.from);
        q.paramByName(QStringLiteral("data_final")).setAsDate(filters.to);
        q.open();
        QMap<QDate, QList<double>> byLot;
        QMap<QDate, QList<double>> byRow;
        for (q.first(); !q.eof(); q.next()) {
            const QDate day = q.fieldByName(QStringLiteral("DATA")).asDateTime().date();
            QList<double> &lot = byLot[day];
            QList<double> &row = byRow[day];
            lot.resize(3);
            row.resize(3);
            lot[0] += q.fieldByName(QStringLiteral("QUANTIDADE_LOTE")).asFloat();
            lot[1] += q.fieldByName(QStringLiteral("PESO_TOTAL_LOTE")).asFloat();
            lot[2] += q.fieldByName(QStringLiteral("QT_MORTO_LOTE")).asFloat();
            row[0] += q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
            row[1] += q.fieldByName(QStringLiteral("PESO_TOTAL")).asFloat();
            row[2] += q.fieldByName(QStringLiteral("QT_MORTO")).asFloat();
        }
        QVERIFY(!byLot.isEmpty());
        // The case the columns exist for is present.
        QVERIFY(byRow != byLot);

        const QStringList totals = run(plainForm(kDayTotals), filters);
        QCOMPARE(totals.size(), byLot.size());
        for (const QString &line : totals) {
            const QStringList f = line.split(QLatin1Char('|'));
            const QDate day = QDate::fromString(f.at(0), QStringLiteral("dd/MM/yyyy"));
            QVERIFY2(byLot.contains(day), qPrintable(line));
            const QList<double> &got = byLot.value(day);
            for (int i = 0; i < 3; ++i)
                QVERIFY2(qAbs(got.at(i) - f.at(i + 1).toDouble()) < 1e-6,
                         qPrintable(QStringLiteral("%1: column %2 is %3").arg(line).arg(i + 1).arg(got.at(i))));
        }
    }
};

QTEST_MAIN(TestSlaughterStatement)
#include "test_slaughter_statement.moc"
