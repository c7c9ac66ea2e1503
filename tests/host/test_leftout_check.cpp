// The check of what the pack's maps leave out, over a small plant of its own
// dated February 2043, far from the demo month. Company A holds one movement
// per reason of every map beside movements the maps do list; company B only
// movements whose registers are complete. The fixture is written as the
// superuser with ids from 9,600,000 up and removed at the end.

#include "Database.h"
#include "HostHandle.h"
#include "LeftOutCheck.h"
#include "Query.h"
#include "test_db.h"
#include "test_files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kovra;

namespace {

constexpr double kCompanyA = 9600001;
constexpr double kCompanyB = 9600002;
const QDate kFrom{2043, 2, 1};
const QDate kTo{2043, 2, 28};

// Registers shared by the cases. "9699999" is an id no register holds.
//   entities: 9600101 SP (supplier, assessor, client), 9600102 EX (foreign
//   supplier), 9600103 no state, 9600104 EX without country, 9600105 EX with
//   country 9600901.
//   clients: 9600201 -> 9600101, 9600202 -> missing entity, 9600203 -> 9600103
//   (no state), 9600204 without its own state -> 9600101, 9600205 EX ->
//   9600105, 9600206 EX -> 9600104 (no country), 9600207 EX -> missing entity.
//   products: 9600301 complete, 9600302 without inspection, 9600303 with a
//   missing inspection, 9600305 without category, 9600306 with a missing
//   category, 9600307 with a missing sales line, 9600308 with a missing
//   material.
//   slaughter: line 9600011 'M' and 9600012 'D' of company A, 9600013 'M' of
//   company B; species 9600001 with class 9600001; class 9600002 of a missing
//   species; city 9600001, postcode 96000-001 there, postcode 96000-008 of a
//   missing city; farms 9600001 (complete), 9600007 (no postcode), 9600008
//   (postcode 96000-008).
//   production: line 9600021 of company A and 9600022 of company B, both the
//   login's (added in initTestCase); tables 9600031 (A) and 9600032 (B), items
//   9600041 and 9600042, lot parameter 9600051.
const char *const kRegisters = R"(
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social) VALUES (9600001, 'CONF A'), (9600002, 'CONF B');
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9600901, 'PAIS CONF');
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9600101, 'ENT SP', 'ALFA', 'SP', NULL), (9600102, 'ENT EX', 'LA', 'EX', 9600901),
    (9600103, 'ENT SEM UF', 'BETA', NULL, NULL), (9600104, 'ENT EX SEM PAIS', 'LB', 'EX', NULL),
    (9600105, 'ENT EX', 'LC', 'EX', 9600901);
INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES
    (9600201, 9600101, 'SP'), (9600202, 9699999, 'SP'), (9600203, 9600103, 'SP'), (9600204, 9600101, NULL),
    (9600205, 9600105, 'EX'), (9600206, 9600104, 'EX'), (9600207, 9699999, 'EX');
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9600401, 'CAT CONF');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES (9600501, 9301, 'INSP CONF');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9600601, '93', 'LINHA CONF');
INSERT INTO kovra_mat.material (codigo_material, descricao, tipo_material, situacao) VALUES (9600701, 'MAT CONF', 'P', 'D');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9600301, 'C301', 'COMPLETO', 9600701, 9600601, 9600401, 9600501, 1),
    (9600302, 'C302', 'SEM INSPECAO', 9600701, 9600601, 9600401, NULL, 1),
    (9600303, 'C303', 'INSPECAO AUSENTE', 9600701, 9600601, 9600401, 9699999, 1),
    (9600305, 'C305', 'SEM CATEGORIA', 9600701, 9600601, NULL, 9600501, 1),
    (9600306, 'C306', 'CATEGORIA AUSENTE', 9600701, 9600601, 9699999, 9600501, 1),
    (9600307, 'C307', 'LINHA AUSENTE', 9600701, 9699999, 9600401, 9600501, 1),
    (9600308, 'C308', 'MATERIAL AUSENTE', 9699999, 9600601, 9600401, 9600501, 1);
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9600011, 'ABATE A', 9600001, 'M'), (9600012, 'DESOSSA A', 9600001, 'D'), (9600013, 'ABATE B', 9600002, 'M'),
    (9600021, 'PRODUCAO A', 9600001, 'D'), (9600022, 'PRODUCAO B', 9600002, 'D');
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (9600001, 'BOI', 'M');
INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao) VALUES
    (9600001, 9600001, 'CLASSE'), (9600002, 9699999, 'CLASSE SEM ESPECIE');
INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf) VALUES (9600001, 'CIDADE CONF', 'MT');
INSERT INTO kovra_fin.cep (cep, codigo_cidade) VALUES ('96000-001', 9600001), ('96000-008', 9699999);
INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep) VALUES
    (9600001, 'FAZENDA', '96000-001'), (9600007, 'FAZENDA SEM CEP', NULL), (9600008, 'FAZENDA CEP SEM CIDADE', '96000-008');
INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa, sobra_producao) VALUES (9600051, 93, 9600001, 0);
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, operacao) VALUES
    (9600031, 9600001, 9600021, 'P'), (9600032, 9600002, 9600022, 'P');
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) VALUES
    (9600041, 9600031, 9600301), (9600042, 9600032, 9600301);
)";

// Slaughter lots (all on 10/02 unless said): lot id = order id.
//   9601001 A complete (listed)          9601002 without an order
//   9601003 order without a line          9601004 order with a missing assessor
//   9601005 order without cattle receipt  9601006 receipt of a missing farm
//   9601007 farm without postcode         9601008 postcode of a missing city
//   9601009 without pens                  9601010 without carcass weighings
//   9601011 weighings of a missing class  9601012 listed, one weighing of a
//   class without species (its weight left out)
//   9601013 line of process 'D', without receipt (not the map's kind)
//   9601021 B complete (listed)
const char *const kSlaughter = R"(
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor) VALUES
    (9601001, 9600001, 9600011, 9600101), (9601003, 9600001, NULL, 9600101), (9601004, 9600001, 9600011, 9699999),
    (9601005, 9600001, 9600011, 9600101), (9601006, 9600001, 9600011, 9600101), (9601007, 9600001, 9600011, 9600101),
    (9601008, 9600001, 9600011, 9600101), (9601009, 9600001, 9600011, 9600101), (9601010, 9600001, 9600011, 9600101),
    (9601011, 9600001, 9600011, 9600101), (9601012, 9600001, 9600011, 9600101), (9601013, 9600001, 9600012, 9600101),
    (9601021, 9600002, 9600013, 9600101);
INSERT INTO kovra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) VALUES
    (9601001, 9601001, 9600001), (9601003, 9601003, 9600001), (9601004, 9601004, 9600001),
    (9601006, 9601006, 9699999), (9601007, 9601007, 9600007), (9601008, 9601008, 9600008),
    (9601009, 9601009, 9600001), (9601010, 9601010, 9600001), (9601011, 9601011, 9600001),
    (9601012, 9601012, 9600001), (9601021, 9601021, 9600001);
INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia)
SELECT n, CASE WHEN n = 9601002 THEN NULL ELSE n END, timestamp '2043-02-10', n - 9601000
  FROM generate_series(9601001, 9601013) n
UNION ALL SELECT 9601021, 9601021, timestamp '2043-02-10', 21;
INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia)
SELECT n, n, 2, 0, 0 FROM generate_series(9601001, 9601013) n WHERE n <> 9601009
UNION ALL SELECT 9601021, 9601021, 2, 0, 0;
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2)
SELECT n, n, CASE WHEN n = 9601011 THEN 9699999 ELSE 9600001 END, 100, 100
  FROM generate_series(9601001, 9601013) n WHERE n <> 9601010
UNION ALL SELECT 9601112, 9601012, 9600002, 60, 40
UNION ALL SELECT 9601021, 9601021, 9600001, 100, 100;
)";

// Receptions (company A unless said, purchases closed on 10/02) and items:
//   9602001 ENT SP: 9602101 complete 100, 9602102 missing product 11,
//           9602103 no inspection 12, 9602104 no category 13
//   9602002 missing supplier: 9602105 complete 14
//   9602003 ENT SEM UF: 9602106 complete 15
//   9602004 ENT EX: 9602107 complete 200, 9602108 missing product 21,
//           9602109 missing inspection 22, 9602110 missing category 23
//   9602005 ENT SP open (not the default situation): 9602111 no inspection 30
//   9602006 company B ENT SP: 9602112 complete 40
const char *const kReceiving = R"(
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9602001, 9600001, 9600101, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9602002, 9600001, 9699999, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9602003, 9600001, 9600103, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9602004, 9600001, 9600102, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9602005, 9600001, 9600101, 'C', '2043-02-10 09:00:00', NULL),
    (9602006, 9600002, 9600101, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9602101, 9602001, 9600301, 9602101, 100), (9602102, 9602001, 9699999, 9602102, 11),
    (9602103, 9602001, 9600302, 9602103, 12), (9602104, 9602001, 9600305, 9602104, 13),
    (9602105, 9602002, 9600301, 9602105, 14), (9602106, 9602003, 9600301, 9602106, 15),
    (9602107, 9602004, 9600301, 9602107, 200), (9602108, 9602004, 9699999, 9602108, 21),
    (9602109, 9602004, 9600303, 9602109, 22), (9602110, 9602004, 9600306, 9602110, 23),
    (9602111, 9602005, 9600302, 9602111, 30), (9602112, 9602006, 9600301, 9602112, 40);
)";

// Orders (company A, invoiced on 10/02, no category) and items:
//   9603001 client SP: 9603101 complete 100, 9603102 missing product,
//           9603103 no inspection, 9603104 no category
//   9603002 missing client, 9603003 client of a missing entity, 9603004
//   client whose entity has no state: one complete item each
//   (9603105-9603107)
//   container orders: 9603008 of a missing invoice, 9603009 invoice of a
//   missing sales order, 9603010 sales order without country, one complete
//   item each (9603108-9603110); 9603011 to country 9600901: 9603111
//   complete, 9603112 missing product, 9603113 missing inspection, 9603114
//   missing category
//   9603021 company B, client SP: 9603121 complete
// Returns: entry invoice 9603501 on 12/02 for order 9603001, client without
// its own state: item 9603601 complete; order 9603011 returned by the foreign
// client without country (9603602, on entry invoice 9603502 of 12/02) and by
// the foreign client of a missing entity (9603603).
const char *const kSales = R"(
INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, situacao, data_faturamento) VALUES
    (9603001, 9600001, 9600201, 'F', '2043-02-10'), (9603002, 9600001, 9699999, 'F', '2043-02-10'),
    (9603003, 9600001, 9600202, 'F', '2043-02-10'), (9603004, 9600001, 9600203, 'F', '2043-02-10'),
    (9603008, 9600001, 9600205, 'F', '2043-02-10'), (9603009, 9600001, 9600205, 'F', '2043-02-10'),
    (9603010, 9600001, 9600205, 'F', '2043-02-10'), (9603011, 9600001, 9600205, 'F', '2043-02-10'),
    (9603021, 9600002, 9600201, 'F', '2043-02-10');
INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) VALUES
    (9603101, 9603001, 9600301, 100), (9603102, 9603001, 9699999, 31), (9603103, 9603001, 9600302, 32),
    (9603104, 9603001, 9600305, 33), (9603105, 9603002, 9600301, 34), (9603106, 9603003, 9600301, 35),
    (9603107, 9603004, 9600301, 36), (9603108, 9603008, 9600301, 37), (9603109, 9603009, 9600301, 38),
    (9603110, 9603010, 9600301, 39), (9603111, 9603011, 9600301, 300), (9603112, 9603011, 9699999, 41),
    (9603113, 9603011, 9600303, 42), (9603114, 9603011, 9600306, 43), (9603121, 9603021, 9600301, 50);
INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9603310, NULL), (9603311, 9600901);
INSERT INTO kovra_ven.invoice (id_invoice, id_ordem_venda) VALUES (9603209, 9699999), (9603210, 9603310), (9603211, 9603311);
INSERT INTO kovra_ven.container (id_container, sequencial_pedido, id_invoice) VALUES
    (9603408, 9603008, 9699999), (9603409, 9603009, 9603209), (9603410, 9603010, 9603210), (9603411, 9603011, 9603211);
INSERT INTO kovra_mat.nota_entrada (sequencial_nota_entrada, data_entrada) VALUES (9603501, '2043-02-12'), (9603502, '2043-02-12');
INSERT INTO kovra_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_entrada, codigo_cliente) VALUES
    (9603701, 9603001, 9603501, 9600204), (9603702, 9603011, 9603502, 9600206), (9603703, 9603011, NULL, 9600207);
INSERT INTO kovra_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES
    (9603801, 9603701), (9603802, 9603702), (9603803, 9603703);
INSERT INTO kovra_ven.item_lote_devolucao (id_item_lote_devolucao, id_lote_devolucao, sequencial_produto, peso) VALUES
    (9603601, 9603801, 9600301, 5), (9603602, 9603802, 9600301, 6), (9603603, 9603803, 9600301, 7);
)";

// Production lot entries (company A, production order 9600031, produced on
// 10/02): 9604001 complete, 9604002 missing product, 9604003 product of a
// missing sales line, 9604004 product of a missing material, 9604005 missing
// lot parameter, 9604006 missing order item, 9604007 product without
// inspection, 9604008 product without category; 9604021 company B complete.
// Weighing 9604101 of the product without category on line 9600021.
const char *const kProduction = R"(
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, producao, sequencial_produto, id_parametro_lote,
                                    id_tabela_pcp, id_item_tabela_pcp, data_producao, data_etiqueta, peso) VALUES
    (9604001, 'PRD', 1, 9600301, 9600051, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 100),
    (9604002, 'PRD', 1, 9699999, 9600051, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 51),
    (9604003, 'PRD', 1, 9600307, 9600051, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 52),
    (9604004, 'PRD', 1, 9600308, 9600051, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 53),
    (9604005, 'PRD', 1, 9600301, 9699999, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 54),
    (9604006, 'PRD', 1, 9600301, 9600051, 9600031, 9699999, '2043-02-10 08:00:00', '2043-02-10', 55),
    (9604007, 'PRD', 1, 9600302, 9600051, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 56),
    (9604008, 'PRD', 1, 9600305, 9600051, 9600031, 9600041, '2043-02-10 08:00:00', '2043-02-10', 57),
    (9604021, 'PRD', 1, 9600301, 9600051, 9600032, 9600042, '2043-02-10 08:00:00', '2043-02-10', 60);
INSERT INTO kovra_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote, id_linha_producao, data_movimento, peso) VALUES
    (9604101, 9600305, 9600051, 9600021, '2043-02-10 09:00:00', 58);
)";

const char *const kRemove = R"(
DELETE FROM kovra_pcp.pesagem_produto WHERE id_pesagem_produto BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.item_lote_devolucao WHERE id_item_lote_devolucao BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.lote_devolucao WHERE id_lote_devolucao BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.container WHERE id_container BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.invoice WHERE id_invoice BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.ordem_venda WHERE id_ordem_venda BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.pedido WHERE sequencial_pedido BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.lote_abate WHERE id_lote_abate BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pcp.item_tabela_pcp WHERE id_item_tabela_pcp BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pcp.parametro_lote WHERE id_parametro_lote BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_fin.cep WHERE cep LIKE '96000-%';
DELETE FROM kovra_fin.cidade WHERE id_cidade BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.especie_gado WHERE id_especie_gado BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_fin.cliente WHERE codigo_cliente BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9600000 AND 9699999;
DELETE FROM kovra.usuario_empresa WHERE codigo_empresa BETWEEN 9600000 AND 9699999;
DELETE FROM kovra_fis.empresa WHERE codigo_empresa BETWEEN 9600000 AND 9699999;
)";

// The records of one map as "reason movement" texts, sorted.
QStringList listed(const host::LeftOutCheck &check, const char *map)
{
    QStringList out;
    for (const host::LeftOutRecord &r : check.map(QString::fromLatin1(map))->records)
        out << r.reason + QLatin1Char(' ') + r.movement;
    out.sort();
    return out;
}

QString statement(const char *name)
{
    return test::fileText(QStringLiteral(KOVRA_SQL_DIR "/") + QLatin1String(name) + QStringLiteral(".sql"));
}

} // namespace

class TestLeftOutCheck : public QObject {
    Q_OBJECT

    data::HostHandle *handle = nullptr;
    std::unique_ptr<data::Database> database;
    std::unique_ptr<test::PgConn> admin;

    host::LeftOutCheck runFor(double company) { return host::LeftOutCheck::run(*database, company, kFrom, kTo); }

    // The receiving map's total with the screen's defaults (receipts closed,
    // every type, every inspection and category).
    double receivingMapTotal(const char *name, double company)
    {
        data::Query q(database->alias());
        q.setSql(statement(name));
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(company);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(kFrom);
        q.paramByName(QStringLiteral("data_final")).setAsDate(kTo);
        q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(0);
        q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(0);
        q.paramByName(QStringLiteral("abertos")).setAsFloat(0);
        q.paramByName(QStringLiteral("encerrados")).setAsFloat(1);
        q.paramByName(QStringLiteral("Todos1")).setAsFloat(1);
        for (const char *type : {"TRANSF_P", "RETORNO_E", "TRANSF_T", "COMP_P", "RETORNO_A", "PROD_R"})
            q.paramByName(QString::fromLatin1(type)).setAsFloat(1);
        q.paramByName(QStringLiteral("Todos2")).setAsFloat(0);
        q.open();
        double sum = 0;
        for (q.first(); !q.eof(); q.next())
            sum += q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
        return sum;
    }

private slots:
    void initTestCase()
    {
        handle = data::HostHandle::open(QString::fromStdString(test::testConninfo()));
        database = std::make_unique<data::Database>(QStringLiteral("leftout_check_test"));
        database->attach(handle);
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemove));
        for (const char *part : {kRegisters, kSlaughter, kReceiving, kSales, kProduction})
            admin->exec(QString::fromUtf8(part));
        // The login may see both companies and works on both production lines.
        test::PgConn app;
        const QString login = app.scalar(QStringLiteral("SELECT TRIM(USER)")).replace(QLatin1Char('\''), QStringLiteral("''"));
        admin->exec(QStringLiteral("INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', 9600001), ('%1', 9600002);"
                                   "INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (9600021, '%1'), (9600022, '%1')")
                        .arg(login));
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemove));
        database.reset();
        data::HostHandle::close(handle);
    }

    // One movement per reason, each under its map with its reason.
    void eachReasonListed_data()
    {
        QTest::addColumn<double>("company");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("slaughter") << kCompanyA << "abate"
                                   << QStringList{
                                          "ABATE_CEP_SEM_CIDADE lote_abate 9601008",
                                          "ABATE_ORDEM_SEM_ASSESSOR lote_abate 9601004",
                                          "ABATE_ORDEM_SEM_LINHA lote_abate 9601003",
                                          "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9601011",
                                          "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9601012",
                                          "ABATE_PROPRIEDADE_SEM_CEP lote_abate 9601007",
                                          "ABATE_RECEBIMENTO_SEM_PROPRIEDADE lote_abate 9601006",
                                          "ABATE_SEM_CURRAL lote_abate 9601009",
                                          "ABATE_SEM_PESAGEM lote_abate 9601010",
                                          "ABATE_SEM_RECEBIMENTO lote_abate 9601005",
                                      };
        // A lot without a purchase order has no company: only "all companies"
        // reaches it.
        QTest::newRow("slaughter, all companies, lot without order")
            << 0.0 << "abate"
            << QStringList{
                   "ABATE_CEP_SEM_CIDADE lote_abate 9601008",
                   "ABATE_ORDEM_SEM_ASSESSOR lote_abate 9601004",
                   "ABATE_ORDEM_SEM_LINHA lote_abate 9601003",
                   "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9601011",
                   "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9601012",
                   "ABATE_PROPRIEDADE_SEM_CEP lote_abate 9601007",
                   "ABATE_RECEBIMENTO_SEM_PROPRIEDADE lote_abate 9601006",
                   "ABATE_SEM_CURRAL lote_abate 9601009",
                   "ABATE_SEM_ORDEM lote_abate 9601002",
                   "ABATE_SEM_PESAGEM lote_abate 9601010",
                   "ABATE_SEM_RECEBIMENTO lote_abate 9601005",
               };
        QTest::newRow("interstate receiving") << kCompanyA << "recebimento-interestadual"
                                              << QStringList{
                                                     "FORNECEDOR_AUSENTE item_recepcao_produto 9602105",
                                                     "FORNECEDOR_SEM_UF item_recepcao_produto 9602106",
                                                     "PRODUTO_AUSENTE item_recepcao_produto 9602102",
                                                     "PRODUTO_SEM_CATEGORIA item_recepcao_produto 9602104",
                                                     "PRODUTO_SEM_GRUPO_SIF item_recepcao_produto 9602103",
                                                 };
        QTest::newRow("import receiving") << kCompanyA << "recebimento-importacao"
                                          << QStringList{
                                                 "PRODUTO_AUSENTE item_recepcao_produto 9602108",
                                                 "PRODUTO_SEM_CATEGORIA item_recepcao_produto 9602110",
                                                 "PRODUTO_SEM_GRUPO_SIF item_recepcao_produto 9602109",
                                             };
        QTest::newRow("interstate sales") << kCompanyA << "vendas-interestaduais"
                                          << QStringList{
                                                 "CLIENTE_AUSENTE item_pedido 9603105",
                                                 "CLIENTE_SEM_ENTIDADE item_pedido 9603106",
                                                 "CLIENTE_SEM_UF item_lote_devolucao 9603601",
                                                 "ENTIDADE_SEM_UF item_pedido 9603107",
                                                 "PRODUTO_AUSENTE item_pedido 9603102",
                                                 "PRODUTO_SEM_CATEGORIA item_pedido 9603104",
                                                 "PRODUTO_SEM_GRUPO_SIF item_pedido 9603103",
                                             };
        QTest::newRow("international sales") << kCompanyA << "vendas-internacionais"
                                             << QStringList{
                                                    "CLIENTE_SEM_ENTIDADE item_lote_devolucao 9603603",
                                                    "CONTAINER_SEM_INVOICE item_pedido 9603108",
                                                    "ENTIDADE_SEM_PAIS item_lote_devolucao 9603602",
                                                    "INVOICE_SEM_ORDEM_VENDA item_pedido 9603109",
                                                    "ORDEM_VENDA_SEM_PAIS item_pedido 9603110",
                                                    "PRODUTO_AUSENTE item_pedido 9603112",
                                                    "PRODUTO_SEM_CATEGORIA item_pedido 9603114",
                                                    "PRODUTO_SEM_GRUPO_SIF item_pedido 9603113",
                                                };
        QTest::newRow("production") << kCompanyA << "producao"
                                    << QStringList{
                                           "PRODUTO_AUSENTE lote_entrada 9604002",
                                           "PRODUTO_SEM_CATEGORIA lote_entrada 9604008",
                                           "PRODUTO_SEM_CATEGORIA pesagem_produto 9604101",
                                           "PRODUTO_SEM_GRUPO_SIF lote_entrada 9604007",
                                           "PRODUTO_SEM_LINHA_VENDA lote_entrada 9604003",
                                           "PRODUTO_SEM_MATERIAL lote_entrada 9604004",
                                           "SEM_ITEM_ORDEM lote_entrada 9604006",
                                           "SEM_PARAMETRO_LOTE lote_entrada 9604005",
                                       };
    }

    void eachReasonListed()
    {
        QFETCH(double, company);
        QFETCH(QString, map);
        QFETCH(QStringList, expected);
        const host::LeftOutCheck check = runFor(company);
        QStringList got = listed(check, map.toLatin1().constData());
        // At "all companies" other plants' movements of the period would
        // count too: only the fixture's are compared.
        got.erase(std::remove_if(got.begin(), got.end(), [](const QString &t) { return !t.contains(QLatin1String(" 96")); }),
                  got.end());
        QCOMPARE(got, expected);
        for (const QString &reason : expected)
            QVERIFY2(host::LeftOutCheck::reasonText(map, reason.section(QLatin1Char(' '), 0, 0)) != reason.section(QLatin1Char(' '), 0, 0),
                     qPrintable(reason + QStringLiteral(" has no words")));
    }

    // The keys and quantities a clerk reads, for a record of each kind.
    void recordKeys()
    {
        const host::LeftOutCheck check = runFor(kCompanyA);
        auto find = [&check](const char *map, const char *movement) -> host::LeftOutRecord {
            for (const host::LeftOutRecord &r : check.map(QString::fromLatin1(map))->records)
                if (r.movement == QLatin1String(movement))
                    return r;
            return {};
        };
        const host::LeftOutRecord lot = find("abate", "lote_abate 9601007");
        QCOMPARE(lot.lot, QStringLiteral("7"));
        QCOMPARE(lot.order, QStringLiteral("9601007"));
        QCOMPARE(lot.head, 2.0);
        QCOMPARE(lot.kg, 200.0);
        QCOMPARE(lot.date.date(), QDate(2043, 2, 10));
        // A listed lot loses the weight of its weighing without species only.
        const host::LeftOutRecord part = find("abate", "lote_abate 9601012");
        QCOMPARE(part.head, 0.0);
        QCOMPARE(part.kg, 100.0);
        const host::LeftOutRecord item = find("recebimento-interestadual", "item_recepcao_produto 9602104");
        QCOMPARE(item.reception, QStringLiteral("9602001"));
        QCOMPARE(item.lot, QStringLiteral("9602104"));
        QCOMPARE(item.product, QStringLiteral("C305"));
        QCOMPARE(item.kg, 13.0);
        // A missing product shows the reference the movement holds.
        QCOMPARE(find("recebimento-interestadual", "item_recepcao_produto 9602102").product, QStringLiteral("9699999"));
        // Returns count negative, as in the map.
        const host::LeftOutRecord back = find("vendas-interestaduais", "item_lote_devolucao 9603601");
        QCOMPARE(back.order, QStringLiteral("9603001"));
        QCOMPARE(back.reception, QStringLiteral("9603501"));
        QCOMPARE(back.kg, -5.0);
        // An interstate return is dated by its entry invoice, a foreign one
        // by the order returned: the day each map counts it on.
        QCOMPARE(back.date.date(), QDate(2043, 2, 12));
        const host::LeftOutRecord foreign = find("vendas-internacionais", "item_lote_devolucao 9603602");
        QCOMPARE(foreign.order, QStringLiteral("9603011"));
        QCOMPARE(foreign.reception, QStringLiteral("9603502"));
        QCOMPARE(foreign.kg, -6.0);
        QCOMPARE(foreign.date.date(), QDate(2043, 2, 10));
        const host::LeftOutRecord entry = find("producao", "lote_entrada 9604008");
        QCOMPARE(entry.lot, QStringLiteral("93"));
        QCOMPARE(entry.order, QStringLiteral("9600031"));
        QCOMPARE(entry.kg, 57.0);
    }

    // The stock map nets its five sources and drops nothing of its own: its
    // records are theirs, sales taken negative; the product listing reads no
    // movements.
    void stockRepeatsItsSources()
    {
        const host::LeftOutCheck check = runFor(kCompanyA);
        int sources = 0;
        double kg = 0;
        for (const char *name : {"producao", "recebimento-interestadual", "recebimento-importacao"}) {
            sources += check.count(QString::fromLatin1(name));
            kg += check.map(QString::fromLatin1(name))->kg();
        }
        for (const char *name : {"vendas-interestaduais", "vendas-internacionais"}) {
            sources += check.count(QString::fromLatin1(name));
            kg -= check.map(QString::fromLatin1(name))->kg();
        }
        QCOMPARE(check.count(QStringLiteral("estoque")), sources);
        QCOMPARE(check.map(QStringLiteral("estoque"))->kg(), kg);
        QVERIFY(check.map(QStringLiteral("estoque"))->records.first().reason.contains(QLatin1Char('/')));
        QVERIFY(!check.map(QStringLiteral("listagem"))->checked);
        QCOMPARE(check.count(QStringLiteral("listagem")), 0);
        QCOMPARE(int(check.maps().size()), 8);
    }

    // A stock row shown as 0 for a negative net is the stock map's own
    // record, with its day, category, SIF group and net: counted with the
    // stock map, not with the movements, and told apart in the PDF.
    void negativeStockListed()
    {
        host::LeftOutCheck check = runFor(kCompanyB);
        check.addNegativeStock(QDate(2043, 2, 12), QStringLiteral("4"), QStringLiteral("7"), -322.947);
        check.addNegativeStock(QDate(2043, 2, 13), QStringLiteral("0"), QStringLiteral("6"), -0.5);
        QCOMPARE(check.count(QStringLiteral("estoque")), 2);
        QCOMPARE(check.total(), 0);
        const QStringList lines = QString::fromUtf8(check.csvBytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(1), (QStringList{
            "estoque,ESTOQUE_NEGATIVO,\"Saldo negativo no dia, categoria e grupo SIF (vendido mais do que produzido e recebido): "
            "o mapa mostra 0\",\"categoria 4, grupo SIF 7\",,,,,2043-02-12,0,-322.947",
            "estoque,ESTOQUE_NEGATIVO,\"Saldo negativo no dia, categoria e grupo SIF (vendido mais do que produzido e recebido): "
            "o mapa mostra 0\",\"categoria 0, grupo SIF 6\",,,,,2043-02-13,0,-0.5"}));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY2(check.writePdf(dir.filePath(QStringLiteral("c.pdf")), &error), qPrintable(error));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("c.pdf")), QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(QStringLiteral("Mapa de Estoque - nenhum movimento ficou de fora; 2 linhas zeradas.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("o mapa mostra 0: 2 linhas zeradas, -323,447 kg")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("categoria 4, grupo SIF 7")), qPrintable(text));
        QCOMPARE(int(text.count(QLatin1String("nenhum movimento ficou de fora."))), 6);
    }

    // Company B's movements are all complete: nothing is left out, though the
    // maps do list them.
    void completeRegistersListNothing()
    {
        const host::LeftOutCheck check = runFor(kCompanyB);
        for (const host::LeftOutMap &map : check.maps())
            QVERIFY2(map.records.isEmpty(), qPrintable(map.name + QStringLiteral(": ") + listed(check, map.name.toLatin1().constData()).join(QLatin1Char(';'))));
        QCOMPARE(check.total(), 0);
        QCOMPARE(receivingMapTotal("Q_RelMapaRecEst", kCompanyB), 40.0);
    }

    // The receiving maps are plain sums of their items: the map's total and
    // what was left out add up to every item of the map's kind, read without
    // the register joins.
    void receivingTotalsAddUp_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("kind");
        QTest::newRow("interstate") << "Q_RelMapaRecEst" << "recebimento-interestadual" << "(e.uf IS NULL OR e.uf <> 'EX')";
        QTest::newRow("import") << "Q_RelMapaRecImp" << "recebimento-importacao" << "e.uf = 'EX'";
    }

    void receivingTotalsAddUp()
    {
        QFETCH(QString, statement);
        QFETCH(QString, map);
        QFETCH(QString, kind);
        const host::LeftOutCheck check = runFor(kCompanyA);
        const double mapTotal = receivingMapTotal(statement.toLatin1().constData(), kCompanyA);
        const QString plain = admin->scalar(QStringLiteral(
            "SELECT SUM(irp.peso) FROM kovra_ven.recepcao_produto rp "
            "  JOIN kovra_ven.item_recepcao_produto irp ON irp.id_recepcao_produto = rp.id_recepcao_produto "
            "  LEFT JOIN kovra_ven.entidade e ON e.id_entidade = rp.id_entidade "
            " WHERE rp.codigo_empresa = 9600001 AND rp.data_encerramento IS NOT NULL "
            "   AND rp.data_recepcao BETWEEN '2043-02-01' AND '2043-02-28 23:59:59' AND %1").arg(kind));
        QVERIFY(mapTotal > 0);
        QVERIFY(check.map(map)->kg() > 0);
        QCOMPARE(mapTotal + check.map(map)->kg(), plain.toDouble());
    }

    // Every record in the CSV; per map and reason in the PDF, a map with
    // nothing left out in one line.
    void files()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const host::LeftOutCheck check = runFor(kCompanyA);
        QString error;
        QVERIFY2(check.writeCsv(dir.filePath(QStringLiteral("09-conferencia.csv")), &error), qPrintable(error));
        QFile csv(dir.filePath(QStringLiteral("09-conferencia.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        int records = 0;
        for (const host::LeftOutMap &map : check.maps())
            records += map.count();
        QCOMPARE(lines.size(), records + 1);
        QCOMPARE(lines.first(), QStringLiteral("mapa,motivo,descricao_motivo,movimento,lote,recepcao,pedido,produto,data,cabecas,peso_kg"));
        QVERIFY2(lines.contains(QStringLiteral("abate,ABATE_PROPRIEDADE_SEM_CEP,Propriedade rural sem CEP cadastrado,lote_abate 9601007,7,,9601007,,2043-02-10,2,200")),
                 qPrintable(lines.filter(QStringLiteral("9601007")).join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("vendas-interestaduais,CLIENTE_SEM_UF,Cliente da devolução sem UF,item_lote_devolucao 9603601,9603801,9603501,9603001,C301,2043-02-12,0,-5")));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        auto pdfText = [&dir](const host::LeftOutCheck &c, const QString &name) {
            QString err;
            if (!c.writePdf(dir.filePath(name + QStringLiteral(".pdf")), &err))
                return QStringLiteral("failed: ") + err;
            // KOVRA_LEFTOUT_PDF=<folder> keeps the PDFs, to look at them.
            const QString keep = qEnvironmentVariable("KOVRA_LEFTOUT_PDF");
            if (!keep.isEmpty())
                QFile::copy(dir.filePath(name + QStringLiteral(".pdf")), QDir(keep).filePath(QStringLiteral("09-conferencia-") + name + QStringLiteral(".pdf")));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(name + QStringLiteral(".pdf")), QStringLiteral("-")});
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString text = pdfText(check, QStringLiteral("a"));
        QVERIFY2(text.contains(QStringLiteral("Propriedade rural sem CEP cadastrado: 1 movimento, 2 cabeças, 200,000 kg")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("lote_abate 9601007")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Cliente da devolução sem UF: 1 movimento, -5,000 kg")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Listagem de Produtos - não lê movimentos")), qPrintable(text));
        // Every record of the fixture (fewer than the limit per reason) with
        // its keys on one line, in its map's part and, for the stock map's
        // sources, again in the stock map's.
        for (const host::LeftOutMap &map : check.maps()) {
            if (map.name == QLatin1String("estoque"))
                continue;
            for (const host::LeftOutRecord &r : map.records) {
                QStringList keys;
                for (const QString &key : {r.movement, r.lot, r.reception, r.order, r.product})
                    if (!key.isEmpty())
                        keys << QRegularExpression::escape(key);
                const QRegularExpression line(keys.join(QStringLiteral(" +")));
                QCOMPARE(int(text.count(line)), map.name == QLatin1String("abate") ? 1 : 2);
            }
        }
        const QString none = pdfText(runFor(kCompanyB), QStringLiteral("b"));
        QCOMPARE(none.count(QLatin1String("nenhum movimento ficou de fora.")), 7);
        QVERIFY2(none.contains(QStringLiteral("Nenhum movimento do período ficou fora dos mapas.")), qPrintable(none));
        QVERIFY(!none.contains(QStringLiteral("Recepção/NF")));
    }

    // The demo plant's month (the test database holds it) has movements
    // with incomplete registers of its own, each listed with its reason;
    // KOVRA_LEFTOUT_PDF=<folder> keeps its PDF as 09-conferencia-demo.pdf.
    void demoMonth()
    {
        const host::LeftOutCheck check = host::LeftOutCheck::run(*database, 1, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const QStringList expected{
            "abate ABATE_PROPRIEDADE_SEM_CEP lote_abate 970000001",
            "recebimento-interestadual PRODUTO_SEM_CATEGORIA item_recepcao_produto 970000001",
            "recebimento-interestadual FORNECEDOR_SEM_UF item_recepcao_produto 970000002",
            "vendas-interestaduais ENTIDADE_SEM_UF item_pedido 970000001",
            "producao PRODUTO_SEM_CATEGORIA pesagem_produto 970000001",
        };
        for (const QString &entry : expected) {
            const QStringList parts = entry.split(QLatin1Char(' '));
            const QStringList got = listed(check, parts[0].toLatin1().constData());
            QVERIFY2(got.contains(parts.mid(1).join(QLatin1Char(' '))), qPrintable(entry + QStringLiteral(" not in ") + got.join(QLatin1Char(';'))));
        }
        const QString keep = qEnvironmentVariable("KOVRA_LEFTOUT_PDF");
        if (!keep.isEmpty()) {
            QString error;
            QVERIFY2(check.writePdf(QDir(keep).filePath(QStringLiteral("09-conferencia-demo.pdf")), &error), qPrintable(error));
            QVERIFY2(check.writeCsv(QDir(keep).filePath(QStringLiteral("09-conferencia-demo.csv")), &error), qPrintable(error));
        }
    }

    // A target that cannot be written is an error, and leaves nothing behind.
    void unwritableTarget()
    {
        QTemporaryDir dir;
        const host::LeftOutCheck check = runFor(kCompanyB);
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/09-conferencia"));
        QString error;
        QVERIFY(!check.writeCsv(missing + QStringLiteral(".csv"), &error));
        QVERIFY(error.contains(QLatin1String("09-conferencia.csv")));
        error.clear();
        QVERIFY(!check.writePdf(missing + QStringLiteral(".pdf"), &error));
        QVERIFY(error.contains(QLatin1String("09-conferencia.pdf")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    }
};

QTEST_MAIN(TestLeftOutCheck)
#include "test_leftout_check.moc"
