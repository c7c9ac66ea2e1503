// The check of what the pack's maps leave out, over a small plant of its own
// dated February 2043, far from the demo month. Company A holds one movement
// per reason of every map beside movements the maps do list; company B only
// movements whose registers are complete. The fixture is written as the
// superuser with ids from 9,300,000 up and removed at the end.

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

constexpr double kCompanyA = 9300001;
constexpr double kCompanyB = 9300002;
const QDate kFrom{2043, 2, 1};
const QDate kTo{2043, 2, 28};

// Registers shared by the cases. "9399999" is an id no register holds.
//   entities: 9300101 SP (supplier, assessor, client), 9300102 EX (foreign
//   supplier), 9300103 no state, 9300104 EX without country, 9300105 EX with
//   country 9300901.
//   clients: 9300201 -> 9300101, 9300202 -> missing entity, 9300203 -> 9300103
//   (no state), 9300204 without its own state -> 9300101, 9300205 EX ->
//   9300105, 9300206 EX -> 9300104 (no country), 9300207 EX -> missing entity.
//   products: 9300301 complete, 9300302 without inspection, 9300303 with a
//   missing inspection, 9300305 without category, 9300306 with a missing
//   category, 9300307 with a missing sales line, 9300308 with a missing
//   material.
//   slaughter: line 9300011 'M' and 9300012 'D' of company A, 9300013 'M' of
//   company B; species 9300001 with class 9300001; class 9300002 of a missing
//   species; city 9300001, postcode 93000-001 there, postcode 93000-008 of a
//   missing city; farms 9300001 (complete), 9300007 (no postcode), 9300008
//   (postcode 93000-008).
//   production: line 9300021 of company A and 9300022 of company B, both the
//   login's (added in initTestCase); tables 9300031 (A) and 9300032 (B), items
//   9300041 and 9300042, lot parameter 9300051.
const char *const kRegisters = R"(
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social) VALUES (9300001, 'CONF A'), (9300002, 'CONF B');
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9300901, 'PAIS CONF');
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9300101, 'ENT SP', 'ALFA', 'SP', NULL), (9300102, 'ENT EX', 'LA', 'EX', 9300901),
    (9300103, 'ENT SEM UF', 'BETA', NULL, NULL), (9300104, 'ENT EX SEM PAIS', 'LB', 'EX', NULL),
    (9300105, 'ENT EX', 'LC', 'EX', 9300901);
INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES
    (9300201, 9300101, 'SP'), (9300202, 9399999, 'SP'), (9300203, 9300103, 'SP'), (9300204, 9300101, NULL),
    (9300205, 9300105, 'EX'), (9300206, 9300104, 'EX'), (9300207, 9399999, 'EX');
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9300401, 'CAT CONF');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES (9300501, 9301, 'INSP CONF');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9300601, '93', 'LINHA CONF');
INSERT INTO kovra_mat.material (codigo_material, descricao, tipo_material, situacao) VALUES (9300701, 'MAT CONF', 'P', 'D');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9300301, 'C301', 'COMPLETO', 9300701, 9300601, 9300401, 9300501, 1),
    (9300302, 'C302', 'SEM INSPECAO', 9300701, 9300601, 9300401, NULL, 1),
    (9300303, 'C303', 'INSPECAO AUSENTE', 9300701, 9300601, 9300401, 9399999, 1),
    (9300305, 'C305', 'SEM CATEGORIA', 9300701, 9300601, NULL, 9300501, 1),
    (9300306, 'C306', 'CATEGORIA AUSENTE', 9300701, 9300601, 9399999, 9300501, 1),
    (9300307, 'C307', 'LINHA AUSENTE', 9300701, 9399999, 9300401, 9300501, 1),
    (9300308, 'C308', 'MATERIAL AUSENTE', 9399999, 9300601, 9300401, 9300501, 1);
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9300011, 'ABATE A', 9300001, 'M'), (9300012, 'DESOSSA A', 9300001, 'D'), (9300013, 'ABATE B', 9300002, 'M'),
    (9300021, 'PRODUCAO A', 9300001, 'D'), (9300022, 'PRODUCAO B', 9300002, 'D');
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (9300001, 'BOI', 'M');
INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao) VALUES
    (9300001, 9300001, 'CLASSE'), (9300002, 9399999, 'CLASSE SEM ESPECIE');
INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf) VALUES (9300001, 'CIDADE CONF', 'MT');
INSERT INTO kovra_fin.cep (cep, codigo_cidade) VALUES ('93000-001', 9300001), ('93000-008', 9399999);
INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep) VALUES
    (9300001, 'FAZENDA', '93000-001'), (9300007, 'FAZENDA SEM CEP', NULL), (9300008, 'FAZENDA CEP SEM CIDADE', '93000-008');
INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa, sobra_producao) VALUES (9300051, 93, 9300001, 0);
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, operacao) VALUES
    (9300031, 9300001, 9300021, 'P'), (9300032, 9300002, 9300022, 'P');
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) VALUES
    (9300041, 9300031, 9300301), (9300042, 9300032, 9300301);
)";

// Slaughter lots (all on 10/02 unless said): lot id = order id.
//   9301001 A complete (listed)          9301002 without an order
//   9301003 order without a line          9301004 order with a missing assessor
//   9301005 order without cattle receipt  9301006 receipt of a missing farm
//   9301007 farm without postcode         9301008 postcode of a missing city
//   9301009 without pens                  9301010 without carcass weighings
//   9301011 weighings of a missing class  9301012 listed, one weighing of a
//   class without species (its weight left out)
//   9301013 line of process 'D', without receipt (not the map's kind)
//   9301021 B complete (listed)
const char *const kSlaughter = R"(
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor) VALUES
    (9301001, 9300001, 9300011, 9300101), (9301003, 9300001, NULL, 9300101), (9301004, 9300001, 9300011, 9399999),
    (9301005, 9300001, 9300011, 9300101), (9301006, 9300001, 9300011, 9300101), (9301007, 9300001, 9300011, 9300101),
    (9301008, 9300001, 9300011, 9300101), (9301009, 9300001, 9300011, 9300101), (9301010, 9300001, 9300011, 9300101),
    (9301011, 9300001, 9300011, 9300101), (9301012, 9300001, 9300011, 9300101), (9301013, 9300001, 9300012, 9300101),
    (9301021, 9300002, 9300013, 9300101);
INSERT INTO kovra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) VALUES
    (9301001, 9301001, 9300001), (9301003, 9301003, 9300001), (9301004, 9301004, 9300001),
    (9301006, 9301006, 9399999), (9301007, 9301007, 9300007), (9301008, 9301008, 9300008),
    (9301009, 9301009, 9300001), (9301010, 9301010, 9300001), (9301011, 9301011, 9300001),
    (9301012, 9301012, 9300001), (9301021, 9301021, 9300001);
INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia)
SELECT n, CASE WHEN n = 9301002 THEN NULL ELSE n END, timestamp '2043-02-10', n - 9301000
  FROM generate_series(9301001, 9301013) n
UNION ALL SELECT 9301021, 9301021, timestamp '2043-02-10', 21;
INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia)
SELECT n, n, 2, 0, 0 FROM generate_series(9301001, 9301013) n WHERE n <> 9301009
UNION ALL SELECT 9301021, 9301021, 2, 0, 0;
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2)
SELECT n, n, CASE WHEN n = 9301011 THEN 9399999 ELSE 9300001 END, 100, 100
  FROM generate_series(9301001, 9301013) n WHERE n <> 9301010
UNION ALL SELECT 9301112, 9301012, 9300002, 60, 40
UNION ALL SELECT 9301021, 9301021, 9300001, 100, 100;
)";

// Receptions (company A unless said, purchases closed on 10/02) and items:
//   9302001 ENT SP: 9302101 complete 100, 9302102 missing product 11,
//           9302103 no inspection 12, 9302104 no category 13
//   9302002 missing supplier: 9302105 complete 14
//   9302003 ENT SEM UF: 9302106 complete 15
//   9302004 ENT EX: 9302107 complete 200, 9302108 missing product 21,
//           9302109 missing inspection 22, 9302110 missing category 23
//   9302005 ENT SP open (not the default situation): 9302111 no inspection 30
//   9302006 company B ENT SP: 9302112 complete 40
const char *const kReceiving = R"(
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9302001, 9300001, 9300101, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9302002, 9300001, 9399999, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9302003, 9300001, 9300103, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9302004, 9300001, 9300102, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00'),
    (9302005, 9300001, 9300101, 'C', '2043-02-10 09:00:00', NULL),
    (9302006, 9300002, 9300101, 'C', '2043-02-10 09:00:00', '2043-02-10 10:00:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9302101, 9302001, 9300301, 9302101, 100), (9302102, 9302001, 9399999, 9302102, 11),
    (9302103, 9302001, 9300302, 9302103, 12), (9302104, 9302001, 9300305, 9302104, 13),
    (9302105, 9302002, 9300301, 9302105, 14), (9302106, 9302003, 9300301, 9302106, 15),
    (9302107, 9302004, 9300301, 9302107, 200), (9302108, 9302004, 9399999, 9302108, 21),
    (9302109, 9302004, 9300303, 9302109, 22), (9302110, 9302004, 9300306, 9302110, 23),
    (9302111, 9302005, 9300302, 9302111, 30), (9302112, 9302006, 9300301, 9302112, 40);
)";

// Orders (company A, invoiced on 10/02, no category) and items:
//   9303001 client SP: 9303101 complete 100, 9303102 missing product,
//           9303103 no inspection, 9303104 no category
//   9303002 missing client, 9303003 client of a missing entity, 9303004
//   client whose entity has no state: one complete item each
//   (9303105-9303107)
//   container orders: 9303008 of a missing invoice, 9303009 invoice of a
//   missing sales order, 9303010 sales order without country, one complete
//   item each (9303108-9303110); 9303011 to country 9300901: 9303111
//   complete, 9303112 missing product, 9303113 missing inspection, 9303114
//   missing category
//   9303021 company B, client SP: 9303121 complete
// Returns: entry invoice 9303501 on 12/02 for order 9303001, client without
// its own state: item 9303601 complete; order 9303011 returned by the foreign
// client without country (9303602) and by the foreign client of a missing
// entity (9303603).
const char *const kSales = R"(
INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, situacao, data_faturamento) VALUES
    (9303001, 9300001, 9300201, 'F', '2043-02-10'), (9303002, 9300001, 9399999, 'F', '2043-02-10'),
    (9303003, 9300001, 9300202, 'F', '2043-02-10'), (9303004, 9300001, 9300203, 'F', '2043-02-10'),
    (9303008, 9300001, 9300205, 'F', '2043-02-10'), (9303009, 9300001, 9300205, 'F', '2043-02-10'),
    (9303010, 9300001, 9300205, 'F', '2043-02-10'), (9303011, 9300001, 9300205, 'F', '2043-02-10'),
    (9303021, 9300002, 9300201, 'F', '2043-02-10');
INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) VALUES
    (9303101, 9303001, 9300301, 100), (9303102, 9303001, 9399999, 31), (9303103, 9303001, 9300302, 32),
    (9303104, 9303001, 9300305, 33), (9303105, 9303002, 9300301, 34), (9303106, 9303003, 9300301, 35),
    (9303107, 9303004, 9300301, 36), (9303108, 9303008, 9300301, 37), (9303109, 9303009, 9300301, 38),
    (9303110, 9303010, 9300301, 39), (9303111, 9303011, 9300301, 300), (9303112, 9303011, 9399999, 41),
    (9303113, 9303011, 9300303, 42), (9303114, 9303011, 9300306, 43), (9303121, 9303021, 9300301, 50);
INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9303310, NULL), (9303311, 9300901);
INSERT INTO kovra_ven.invoice (id_invoice, id_ordem_venda) VALUES (9303209, 9399999), (9303210, 9303310), (9303211, 9303311);
INSERT INTO kovra_ven.container (id_container, sequencial_pedido, id_invoice) VALUES
    (9303408, 9303008, 9399999), (9303409, 9303009, 9303209), (9303410, 9303010, 9303210), (9303411, 9303011, 9303211);
INSERT INTO kovra_mat.nota_entrada (sequencial_nota_entrada, data_entrada) VALUES (9303501, '2043-02-12');
INSERT INTO kovra_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_entrada, codigo_cliente) VALUES
    (9303701, 9303001, 9303501, 9300204), (9303702, 9303011, NULL, 9300206), (9303703, 9303011, NULL, 9300207);
INSERT INTO kovra_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES
    (9303801, 9303701), (9303802, 9303702), (9303803, 9303703);
INSERT INTO kovra_ven.item_lote_devolucao (id_item_lote_devolucao, id_lote_devolucao, sequencial_produto, peso) VALUES
    (9303601, 9303801, 9300301, 5), (9303602, 9303802, 9300301, 6), (9303603, 9303803, 9300301, 7);
)";

// Production lot entries (company A, production order 9300031, produced on
// 10/02): 9304001 complete, 9304002 missing product, 9304003 product of a
// missing sales line, 9304004 product of a missing material, 9304005 missing
// lot parameter, 9304006 missing order item, 9304007 product without
// inspection, 9304008 product without category; 9304021 company B complete.
// Weighing 9304101 of the product without category on line 9300021.
const char *const kProduction = R"(
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, producao, sequencial_produto, id_parametro_lote,
                                    id_tabela_pcp, id_item_tabela_pcp, data_producao, data_etiqueta, peso) VALUES
    (9304001, 'PRD', 1, 9300301, 9300051, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 100),
    (9304002, 'PRD', 1, 9399999, 9300051, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 51),
    (9304003, 'PRD', 1, 9300307, 9300051, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 52),
    (9304004, 'PRD', 1, 9300308, 9300051, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 53),
    (9304005, 'PRD', 1, 9300301, 9399999, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 54),
    (9304006, 'PRD', 1, 9300301, 9300051, 9300031, 9399999, '2043-02-10 08:00:00', '2043-02-10', 55),
    (9304007, 'PRD', 1, 9300302, 9300051, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 56),
    (9304008, 'PRD', 1, 9300305, 9300051, 9300031, 9300041, '2043-02-10 08:00:00', '2043-02-10', 57),
    (9304021, 'PRD', 1, 9300301, 9300051, 9300032, 9300042, '2043-02-10 08:00:00', '2043-02-10', 60);
INSERT INTO kovra_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote, id_linha_producao, data_movimento, peso) VALUES
    (9304101, 9300305, 9300051, 9300021, '2043-02-10 09:00:00', 58);
)";

const char *const kRemove = R"(
DELETE FROM kovra_pcp.pesagem_produto WHERE id_pesagem_produto BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.item_lote_devolucao WHERE id_item_lote_devolucao BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.lote_devolucao WHERE id_lote_devolucao BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.container WHERE id_container BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.invoice WHERE id_invoice BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.ordem_venda WHERE id_ordem_venda BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.pedido WHERE sequencial_pedido BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.lote_abate WHERE id_lote_abate BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pcp.item_tabela_pcp WHERE id_item_tabela_pcp BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pcp.parametro_lote WHERE id_parametro_lote BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_fin.cep WHERE cep LIKE '93000-%';
DELETE FROM kovra_fin.cidade WHERE id_cidade BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.especie_gado WHERE id_especie_gado BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_fin.cliente WHERE codigo_cliente BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9300000 AND 9399999;
DELETE FROM kovra.usuario_empresa WHERE codigo_empresa BETWEEN 9300000 AND 9399999;
DELETE FROM kovra_fis.empresa WHERE codigo_empresa BETWEEN 9300000 AND 9399999;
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
        admin->exec(QStringLiteral("INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', 9300001), ('%1', 9300002);"
                                   "INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (9300021, '%1'), (9300022, '%1')")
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
                                          "ABATE_CEP_SEM_CIDADE lote_abate 9301008",
                                          "ABATE_ORDEM_SEM_ASSESSOR lote_abate 9301004",
                                          "ABATE_ORDEM_SEM_LINHA lote_abate 9301003",
                                          "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9301011",
                                          "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9301012",
                                          "ABATE_PROPRIEDADE_SEM_CEP lote_abate 9301007",
                                          "ABATE_RECEBIMENTO_SEM_PROPRIEDADE lote_abate 9301006",
                                          "ABATE_SEM_CURRAL lote_abate 9301009",
                                          "ABATE_SEM_PESAGEM lote_abate 9301010",
                                          "ABATE_SEM_RECEBIMENTO lote_abate 9301005",
                                      };
        // A lot without a purchase order has no company: only "all companies"
        // reaches it.
        QTest::newRow("slaughter, all companies, lot without order")
            << 0.0 << "abate"
            << QStringList{
                   "ABATE_CEP_SEM_CIDADE lote_abate 9301008",
                   "ABATE_ORDEM_SEM_ASSESSOR lote_abate 9301004",
                   "ABATE_ORDEM_SEM_LINHA lote_abate 9301003",
                   "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9301011",
                   "ABATE_PESAGEM_SEM_CLASSIFICACAO lote_abate 9301012",
                   "ABATE_PROPRIEDADE_SEM_CEP lote_abate 9301007",
                   "ABATE_RECEBIMENTO_SEM_PROPRIEDADE lote_abate 9301006",
                   "ABATE_SEM_CURRAL lote_abate 9301009",
                   "ABATE_SEM_ORDEM lote_abate 9301002",
                   "ABATE_SEM_PESAGEM lote_abate 9301010",
                   "ABATE_SEM_RECEBIMENTO lote_abate 9301005",
               };
        QTest::newRow("interstate receiving") << kCompanyA << "recebimento-interestadual"
                                              << QStringList{
                                                     "FORNECEDOR_AUSENTE item_recepcao_produto 9302105",
                                                     "FORNECEDOR_SEM_UF item_recepcao_produto 9302106",
                                                     "PRODUTO_AUSENTE item_recepcao_produto 9302102",
                                                     "PRODUTO_SEM_CATEGORIA item_recepcao_produto 9302104",
                                                     "PRODUTO_SEM_GRUPO_SIF item_recepcao_produto 9302103",
                                                 };
        QTest::newRow("import receiving") << kCompanyA << "recebimento-importacao"
                                          << QStringList{
                                                 "PRODUTO_AUSENTE item_recepcao_produto 9302108",
                                                 "PRODUTO_SEM_CATEGORIA item_recepcao_produto 9302110",
                                                 "PRODUTO_SEM_GRUPO_SIF item_recepcao_produto 9302109",
                                             };
        QTest::newRow("interstate sales") << kCompanyA << "vendas-interestaduais"
                                          << QStringList{
                                                 "CLIENTE_AUSENTE item_pedido 9303105",
                                                 "CLIENTE_SEM_ENTIDADE item_pedido 9303106",
                                                 "CLIENTE_SEM_UF item_lote_devolucao 9303601",
                                                 "ENTIDADE_SEM_UF item_pedido 9303107",
                                                 "PRODUTO_AUSENTE item_pedido 9303102",
                                                 "PRODUTO_SEM_CATEGORIA item_pedido 9303104",
                                                 "PRODUTO_SEM_GRUPO_SIF item_pedido 9303103",
                                             };
        QTest::newRow("international sales") << kCompanyA << "vendas-internacionais"
                                             << QStringList{
                                                    "CLIENTE_SEM_ENTIDADE item_lote_devolucao 9303603",
                                                    "CONTAINER_SEM_INVOICE item_pedido 9303108",
                                                    "ENTIDADE_SEM_PAIS item_lote_devolucao 9303602",
                                                    "INVOICE_SEM_ORDEM_VENDA item_pedido 9303109",
                                                    "ORDEM_VENDA_SEM_PAIS item_pedido 9303110",
                                                    "PRODUTO_AUSENTE item_pedido 9303112",
                                                    "PRODUTO_SEM_CATEGORIA item_pedido 9303114",
                                                    "PRODUTO_SEM_GRUPO_SIF item_pedido 9303113",
                                                };
        QTest::newRow("production") << kCompanyA << "producao"
                                    << QStringList{
                                           "PRODUTO_AUSENTE lote_entrada 9304002",
                                           "PRODUTO_SEM_CATEGORIA lote_entrada 9304008",
                                           "PRODUTO_SEM_CATEGORIA pesagem_produto 9304101",
                                           "PRODUTO_SEM_GRUPO_SIF lote_entrada 9304007",
                                           "PRODUTO_SEM_LINHA_VENDA lote_entrada 9304003",
                                           "PRODUTO_SEM_MATERIAL lote_entrada 9304004",
                                           "SEM_ITEM_ORDEM lote_entrada 9304006",
                                           "SEM_PARAMETRO_LOTE lote_entrada 9304005",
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
        got.erase(std::remove_if(got.begin(), got.end(), [](const QString &t) { return !t.contains(QLatin1String(" 93")); }),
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
        const host::LeftOutRecord lot = find("abate", "lote_abate 9301007");
        QCOMPARE(lot.lot, QStringLiteral("7"));
        QCOMPARE(lot.order, QStringLiteral("9301007"));
        QCOMPARE(lot.head, 2.0);
        QCOMPARE(lot.kg, 200.0);
        QCOMPARE(lot.date.date(), QDate(2043, 2, 10));
        // A listed lot loses the weight of its weighing without species only.
        const host::LeftOutRecord part = find("abate", "lote_abate 9301012");
        QCOMPARE(part.head, 0.0);
        QCOMPARE(part.kg, 100.0);
        const host::LeftOutRecord item = find("recebimento-interestadual", "item_recepcao_produto 9302104");
        QCOMPARE(item.reception, QStringLiteral("9302001"));
        QCOMPARE(item.lot, QStringLiteral("9302104"));
        QCOMPARE(item.product, QStringLiteral("C305"));
        QCOMPARE(item.kg, 13.0);
        // A missing product shows the reference the movement holds.
        QCOMPARE(find("recebimento-interestadual", "item_recepcao_produto 9302102").product, QStringLiteral("9399999"));
        // Returns count negative, as in the map.
        const host::LeftOutRecord back = find("vendas-interestaduais", "item_lote_devolucao 9303601");
        QCOMPARE(back.order, QStringLiteral("9303001"));
        QCOMPARE(back.reception, QStringLiteral("9303501"));
        QCOMPARE(back.kg, -5.0);
        const host::LeftOutRecord entry = find("producao", "lote_entrada 9304008");
        QCOMPARE(entry.lot, QStringLiteral("93"));
        QCOMPARE(entry.order, QStringLiteral("9300031"));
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
            " WHERE rp.codigo_empresa = 9300001 AND rp.data_encerramento IS NOT NULL "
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
        QVERIFY2(lines.contains(QStringLiteral("abate,ABATE_PROPRIEDADE_SEM_CEP,Propriedade rural sem CEP cadastrado,lote_abate 9301007,7,,9301007,,2043-02-10,2,200")),
                 qPrintable(lines.filter(QStringLiteral("9301007")).join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("vendas-interestaduais,CLIENTE_SEM_UF,Cliente da devolução sem UF,item_lote_devolucao 9303601,9303801,9303501,9303001,C301,2043-02-12,0,-5")));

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
        QVERIFY2(text.contains(QLatin1String("lote_abate 9301007")), qPrintable(text));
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
            "abate ABATE_PROPRIEDADE_SEM_CEP lote_abate 9500001",
            "recebimento-interestadual PRODUTO_SEM_CATEGORIA item_recepcao_produto 95000001",
            "recebimento-interestadual FORNECEDOR_SEM_UF item_recepcao_produto 95000002",
            "vendas-interestaduais ENTIDADE_SEM_UF item_pedido 95000001",
            "producao PRODUTO_SEM_CATEGORIA pesagem_produto 9500001",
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
