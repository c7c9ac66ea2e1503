// The registers the pack files beside its maps: the proof that each map
// row's figures are the sum of its records, on tables of rows; whole packs,
// of the demo month and of a small plant of its own dated March 2044 (far
// from the demo month) whose lot came from farms in two municipalities, so
// that it stands on two rows, and whose sales have a return and days whose
// net the maps show as 0, made with and without filters, and of May 2044,
// whose stock goes below zero on a day; and the registers' statements bound
// with the parameters their maps ran with. The fixture is written as the
// superuser with ids from 9,800,000 up and removed at the end.

#include "BatchRun.h"
#include "Csv.h"
#include "Database.h"
#include "FilingDatabase.h"
#include "MapRegisters.h"
#include "PackParts.h"
#include "RegisterProof.h"
#include "StockRegister.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovra;
using host::registers::RegisterLayout;

namespace {

const char *const kRemove = R"(
DELETE FROM kovra_pcp.item_tabela_pcp WHERE id_item_tabela_pcp BETWEEN 9804000 AND 9804999;
DELETE FROM kovra_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9804000 AND 9804999;
DELETE FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.gta WHERE id_gta BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.lote_abate WHERE id_lote_abate BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_fin.cep WHERE cep LIKE '98000-%';
DELETE FROM kovra_fin.cidade WHERE id_cidade BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.especie_gado WHERE id_especie_gado BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.item_lote_devolucao WHERE id_item_lote_devolucao BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.lote_devolucao WHERE id_lote_devolucao BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.container WHERE id_container BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.invoice WHERE id_invoice BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.ordem_venda WHERE id_ordem_venda BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.pedido WHERE sequencial_pedido BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.categoria_pedido WHERE sequencial_categoria_pedido BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_fin.cliente WHERE codigo_cliente BETWEEN 9800000 AND 9899999;
)";

// Lot 9801001 (sequence 1, 05/03): its order's cattle came from farms in
// ALFA and BETA, so it stands on two rows, each with the lot's 3 weighings
// (a weight with three decimals among them), its two pens and its permit.
// Lot 9801002 (sequence 2, same day) from ALFA alone, two farms there (it
// stays one row, its weight counted once), with a return of kg nowhere; it
// was slaughtered on a line of its own. The user may choose both lines.
const char *const kFixture = R"(
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf) VALUES (9800101, 'ASSESSOR REG', 'ALFA', 'MT');
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9800011, 'ABATE REG', 1, 'M'), (9800012, 'ABATE REG B', 1, 'M');
INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario)
    SELECT l.id, u.usuario FROM (VALUES (9800011), (9800012)) l (id),
           (SELECT DISTINCT usuario FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao = 11) u;
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (9800001, 'BOI REG', 'M');
INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao) VALUES
    (9800001, 9800001, 'CLASSE REG');
INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf) VALUES (9800001, 'ALFA REG', 'MT'), (9800002, 'BETA REG', 'GO');
INSERT INTO kovra_fin.cep (cep, codigo_cidade) VALUES ('98000-001', 9800001), ('98000-002', 9800002);
INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep) VALUES
    (9800001, 'FAZENDA ALFA', '98000-001'), (9800002, 'FAZENDA BETA', '98000-002'), (9800003, 'FAZENDA ALFA 2', '98000-001');
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor) VALUES
    (9801001, 1, 9800011, 9800101), (9801002, 1, 9800012, 9800101);
INSERT INTO kovra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) VALUES
    (9801001, 9801001, 9800001), (9801002, 9801001, 9800002), (9801003, 9801002, 9800001), (9801004, 9801002, 9800003);
INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia) VALUES
    (9801001, 9801001, timestamp '2044-03-05', 1), (9801002, 9801002, timestamp '2044-03-05', 2);
INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia) VALUES
    (9801001, 9801001, 2, 1, 0), (9801002, 9801001, 1, 0, 1), (9801003, 9801002, 2, 0, 0);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2, data_pesagem) VALUES
    (9801001, 9801001, 9800001, 120.125, 118.5, timestamp '2044-03-05 06:01:00'),
    (9801002, 9801001, 9800001, 130, 129.875, timestamp '2044-03-05 06:02:00'),
    (9801003, 9801001, 9800001, 110.001, 0.002, timestamp '2044-03-05 06:03:00'),
    (9801004, 9801002, 9800001, 100, 100, timestamp '2044-03-05 07:00:00');
INSERT INTO kovra_pec.gta (id_gta, id_lote_abate, numero_gta, serie, quantidade) VALUES (9801001, 9801001, 880001, 'R', 3);
)";

// Reception 9802001 (06/03) from the assessor's town: box 9802101 of a
// receiving lot of SIF 4401, box 9802102 of none; reception 9802002 (08/03)
// box 9802102 again, so its row's latest date is the 8th. Reception 9802003
// is still open: not the map's. Item 9802108 of reception 9802002 is of
// another product, of another category and inspection, inedible.
const char *const kReceiving = R"(
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9800401, 'CAT REG'), (9800402, 'CAT REG 2');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
    (9800501, 9801, 'INSP REG'), (9800502, 9802, 'INSP REG 2');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9800601, '98', 'LINHA REG');
INSERT INTO kovra_mat.material (codigo_material, descricao, tipo_material, situacao) VALUES (9800701, 'MAT REG', 'P', 'D');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9800301, 'R301', 'PRODUTO REG', 9800701, 9800601, 9800401, 9800501, 1),
    (9800302, 'R302', 'PRODUTO REG 2', 9800701, 9800601, 9800402, 9800502, 0);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9802001, 1, 9800101, 'C', '2044-03-06 09:00:00', '2044-03-06 10:00:00'),
    (9802002, 1, 9800101, 'E', '2044-03-08 09:30:00', '2044-03-08 10:00:00'),
    (9802003, 1, 9800101, 'C', '2044-03-08 11:00:00', NULL);
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9802101, 9802001, 9800301, 9802101, 20.125), (9802102, 9802001, 9800301, 9802102, 10.5),
    (9802103, 9802002, 9800301, 9802102, 4.375), (9802104, 9802003, 9800301, 9802102, 99),
    (9802108, 9802002, 9800302, 9802108, 3.25);
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, numero_caixa, codigo_sif) VALUES
    (9802101, 'REC', 9802101, 4401);
-- Imports: reception 9802004 (07/03) from a supplier of PAIS REG, two items
-- of one box and one of the other product; reception 9802005 from a
-- foreign supplier without a country.
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9800901, 'PAIS REG');
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9800102, 'FORNECEDOR EX', 'LA', 'EX', 9800901), (9800103, 'FORNECEDOR EX SEM PAIS', 'LB', 'EX', NULL);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9802004, 1, 9800102, 'C', '2044-03-07 09:00:00', '2044-03-07 10:00:00'),
    (9802005, 1, 9800103, 'C', '2044-03-07 11:00:00', '2044-03-07 12:00:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9802105, 9802004, 9800301, 9802105, 1.001), (9802106, 9802004, 9800301, 9802105, 2.002),
    (9802107, 9802005, 9800301, 9802107, 7), (9802109, 9802004, 9800302, 9802109, 0.5);
)";

// Sales of company 1 to a customer in SP, all of product R301:
// - 10/03 10:00, order 9803001 (items 9803101, 9803102: 125.75 kg) and
//   order 9803007, in a container but of an operation R category (4.375):
//   the interstate map's; a return of 20.125 kg of order 9803001 on an
//   entry invoice of 12/03. That day nets 110.
// - 11/03 09:00, order 9803002 (10 kg) and order 9803003 of origin R
//   (30 kg, subtracted): the day nets -20 and the map shows it as 0.
// - a return of 5 kg, entry invoice of 15/03, of order 9803004 billed in
//   February: it counts on the order's day, which nets -5, shown as 0.
// And to a customer abroad (PAIS REG), in two containers of one invoice
// (counted once): order 9803005 on 20/03 08:00 (50.001 kg), returned 60 kg
// with no entry invoice, so its day is 0; order 9803006 on 21/03 (12.5).
const char *const kSales = R"(
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9800104, 'CLIENTE SP', 'CAMPINAS', 'SP', NULL), (9800105, 'CLIENTE EX', 'LA', 'EX', 9800901);
INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES (9800104, 9800104, 'SP'), (9800105, 9800105, 'EX');
INSERT INTO kovra_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES
    (9800201, 'VENDA REG', 'V'), (9800202, 'REMESSA REG', 'R');
INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, situacao, origem,
                              data_faturamento) VALUES
    (9803001, 1, 9800104, 9800201, 'F', NULL, '2044-03-10 10:00:00'),
    (9803002, 1, 9800104, 9800201, 'F', NULL, '2044-03-11 09:00:00'),
    (9803003, 1, 9800104, 9800201, 'F', 'R', '2044-03-11 09:00:00'),
    (9803004, 1, 9800104, 9800201, 'F', NULL, '2044-02-20 00:00:00'),
    (9803005, 1, 9800105, 9800201, 'F', NULL, '2044-03-20 08:00:00'),
    (9803006, 1, 9800105, 9800201, 'F', NULL, '2044-03-21 08:00:00'),
    (9803007, 1, 9800104, 9800202, 'F', NULL, '2044-03-10 10:00:00');
INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) VALUES
    (9803101, 9803001, 9800301, 100.5), (9803102, 9803001, 9800301, 25.25), (9803103, 9803002, 9800301, 10),
    (9803104, 9803003, 9800301, 30), (9803105, 9803005, 9800301, 50), (9803106, 9803005, 9800301, 0.001),
    (9803107, 9803006, 9800301, 12.5), (9803108, 9803007, 9800301, 4.375);
INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9803001, 9800901);
INSERT INTO kovra_ven.invoice (id_invoice, id_ordem_venda) VALUES (9803001, 9803001);
INSERT INTO kovra_ven.container (id_container, sequencial_pedido, id_invoice, numero_container) VALUES
    (9803001, 9803005, 9803001, 'CONT1'), (9803002, 9803005, 9803001, 'CONT2'), (9803003, 9803006, 9803001, 'CONT3'),
    (9803004, 9803007, 9803001, 'CONT4');
INSERT INTO kovra_mat.nota_entrada (sequencial_nota_entrada, data_entrada, codigo_empresa, numero_nota, serie) VALUES
    (9803001, '2044-03-12 00:00:00', 1, 5501, '1'), (9803002, '2044-03-15 00:00:00', 1, 5502, '1');
INSERT INTO kovra_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_entrada, codigo_cliente) VALUES
    (9803001, 9803001, 9803001, 9800104), (9803002, 9803004, 9803002, 9800104), (9803003, 9803005, NULL, 9800105);
INSERT INTO kovra_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES
    (9803001, 9803001), (9803002, 9803002), (9803003, 9803003);
INSERT INTO kovra_ven.item_lote_devolucao (id_item_lote_devolucao, id_lote_devolucao, sequencial_produto, peso) VALUES
    (9803001, 9803001, 9800301, 20.125), (9803002, 9803002, 9800301, 5), (9803003, 9803003, 9800301, 60);
)";

// The fixture's sales maps as the pack writes them and their registers'
// records: the state's row, then the country's.
const QByteArray kInterstateMap = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,UF,COMESTIVEL,QUANTIDADE\r\n"
                                  "2044-03-11 09:00:00,9800401,CAT REG,9801,INSP REG,SP,SIM,110\r\n";
const QByteArray kInternationalMap =
    "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,PAIS_DESC,SIF,COMESTIVEL,QUANTIDADE\r\n"
    "2044-03-21 08:00:00,9800401,CAT REG,9801,INSP REG,PAIS REG,1234,SIM,12.5\r\n";

QList<QStringList> salesRecords(bool abroad)
{
    const QStringList tail{"TABELA", "ID", "PEDIDO", "INVOICE", "DEVOLUCAO", "NOTA_ENTRADA", "PRODUTO", "DATA_REGISTRO",
                           "DIA_FATURAMENTO", "DIA_ZERADO", "PESO_KG"};
    if (abroad) {
        const QStringList row{"2044-03-21 08:00:00", "9800401", "CAT REG", "9801", "INSP REG", "PAIS REG", "1234", "SIM"};
        return {QStringList{"DATA_FATURAMENTO", "ID_CATEGORIA_SIF", "DESCRICAO", "CODIGO_INSPECAO", "DESC_SIF", "PAIS_DESC", "SIF",
                            "COMESTIVEL"} + tail,
                row + QStringList{"item_lote_devolucao", "9803003", "9803005", "", "9803003", "", "R301", "", "2044-03-20 08:00:00", "S", "-60"},
                row + QStringList{"item_pedido", "9803105", "9803005", "9803001", "", "", "R301", "2044-03-20 08:00:00", "2044-03-20 08:00:00", "S", "50"},
                row + QStringList{"item_pedido", "9803106", "9803005", "9803001", "", "", "R301", "2044-03-20 08:00:00", "2044-03-20 08:00:00", "S", "0.001"},
                row + QStringList{"item_pedido", "9803107", "9803006", "9803001", "", "", "R301", "2044-03-21 08:00:00", "2044-03-21 08:00:00", "N", "12.5"}};
    }
    const QStringList row{"2044-03-11 09:00:00", "9800401", "CAT REG", "9801", "INSP REG", "SP", "SIM"};
    return {QStringList{"DATA_FATURAMENTO", "ID_CATEGORIA_SIF", "DESCRICAO", "CODIGO_INSPECAO", "DESC_SIF", "UF", "COMESTIVEL"} + tail,
            row + QStringList{"item_lote_devolucao", "9803002", "9803004", "", "9803002", "5502/1", "R301", "2044-03-15", "2044-02-20", "S", "-5"},
            row + QStringList{"item_lote_devolucao", "9803001", "9803001", "", "9803001", "5501/1", "R301", "2044-03-12", "2044-03-10 10:00:00", "N", "-20.125"},
            row + QStringList{"item_pedido", "9803101", "9803001", "", "", "", "R301", "2044-03-10 10:00:00", "2044-03-10 10:00:00", "N", "100.5"},
            row + QStringList{"item_pedido", "9803102", "9803001", "", "", "", "R301", "2044-03-10 10:00:00", "2044-03-10 10:00:00", "N", "25.25"},
            row + QStringList{"item_pedido", "9803108", "9803007", "9803001", "", "", "R301", "2044-03-10 10:00:00", "2044-03-10 10:00:00", "N", "4.375"},
            row + QStringList{"item_pedido", "9803103", "9803002", "", "", "", "R301", "2044-03-11 09:00:00", "2044-03-11 09:00:00", "S", "10"},
            row + QStringList{"item_pedido", "9803104", "9803003", "", "", "", "R301", "2044-03-11 09:00:00", "2044-03-11 09:00:00", "S", "-30"}};
}

const RegisterLayout &layoutOf(const QString &map)
{
    for (const RegisterLayout &layout : host::registers::registerLayouts())
        if (layout.map == map)
            return layout;
    qFatal("no register layout of %s", qPrintable(map));
}

// May 2044: reception 9802006 (09/05) of product R303, of a category of
// its own, corrected by a negative item, so that the stock of that day,
// category and SIF group nets below zero and shows 0; reception 9802007
// (10/05) of R301, a row that nets above.
// July 2044: no lot entry nor weighing, only a closed production plan
// with two items of a product the manual kind takes (and one of a plan
// still open, which it does not): the production map of the manual kind
// prints their category and SIF group from the plan's items.
const char *const kManualPlan = R"(
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, origem, data_programacao, data_fechamento) VALUES
    (9804001, 'PLANO REG', 1, 'B', '2044-07-03 08:00:00', '2044-07-04 18:00:00'),
    (9804002, 'PLANO REG ABERTO', 1, 'B', '2044-07-05 08:00:00', NULL);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa, quantidade_produzida) VALUES
    (9804001, 9804001, 10031, 1, 40.5), (9804002, 9804001, 10031, 1, 2.25), (9804003, 9804002, 10031, 1, 7);
)";

const char *const kNegativeStock = R"(
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9800403, 'CAT REG 3');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9800303, 'R303', 'PRODUTO REG 2', 9800701, 9800601, 9800403, 9800501, 1);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9802006, 1, 9800101, 'C', '2044-05-09 09:00:00', '2044-05-09 10:00:00'),
    (9802007, 1, 9800101, 'C', '2044-05-10 09:00:00', '2044-05-10 10:00:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9802111, 9802006, 9800303, 9802111, 1.25), (9802112, 9802006, 9800303, 9802111, -3.75),
    (9802113, 9802007, 9800301, 9802113, 7.5);
)";

// A stock map of two rows and its register: on the 9th 10 kg produced and
// 12.5 kg sold (net -2.5, shown as 0), on the 10th 7.5 kg received.
const QByteArray kStockMap = "DATA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESCRICAO_SIF,COMESTIVEL,PESO\r\n"
                             "2044-05-09,1,CAT,9801,INSP,SIM,0\r\n"
                             "2044-05-10,1,CAT,9801,INSP,SIM,7.5\r\n";
const QStringList kStockHeader{"DATA", "ID_CATEGORIA_SIF", "CODIGO_INSPECAO", "TABELA", "ID", "DATA_REGISTRO", "PESO_KG",
                               "PESO_LIQUIDO", "ZERADO"};

QList<QStringList> stockRecords()
{
    return {kStockHeader,
            {"2044-05-09", "1", "9801", "06-producao.csv", "1", "2044-05-09 14:00:00", "10", "-2.5", "S"},
            {"2044-05-09", "1", "9801", "04-vendas-interestaduais.csv", "3", "2044-05-09", "-12.5", "-2.5", "S"},
            {"2044-05-10", "1", "9801", "02-recebimento-interestadual.csv", "2", "2044-05-10 09:00:00", "7.5", "7.5", "N"}};
}

// The problems must hold one naming every text, or be none.
void namedIn(const QStringList &problems, const QStringList &named)
{
    if (named.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    bool found = false;
    for (const QString &problem : problems) {
        bool all = true;
        for (const QString &text : named)
            all = all && problem.contains(text);
        found = found || all;
    }
    QVERIFY2(found, qPrintable(QStringLiteral("not named: ") + named.join(QLatin1String(" | ")) + QLatin1Char('\n')
                               + problems.join(QLatin1Char('\n'))));
}

const RegisterLayout &slaughter()
{
    return host::registers::registerLayouts().first();
}

const QByteArray kMapHeader = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,"
                              "PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\r\n";
const QStringList kRegisterHeader{"DATA",         "SEQUENCIA", "CIDADE",  "NUMERO_GTA", "SERIE",   "TABELA",
                                  "ID",           "LOTE",      "PEDIDO",  "PESAGEM",    "DATA_REGISTRO", "CABECAS",
                                  "MORTOS",       "PESO_KG",   "CONTA_NO_TOTAL"};

// A register record of a row: table, head, dead, kg and whether the row
// counts it.
QStringList record(const QString &date, const QString &lot, const QString &city, const QString &table, const QString &head,
                   const QString &dead, const QString &kg, const QString &counted)
{
    return {date, lot, city, QStringLiteral("880001"), QStringLiteral("R"), table, QStringLiteral("1"), lot, lot, QString(),
            date, head, dead, kg, counted};
}

// Two rows of one lot (ALFA counts it) and a lot of its own.
QByteArray mapRows()
{
    return kMapHeader
           + "2044-03-05,1,ALFA,BOVINO MACHO,3,608.503,2,880001,R,3,608.503,2,*\r\n"
             "2044-03-05,1,BETA,BOVINO MACHO,3,608.503,2,880001,R,0,0,0,*\r\n"
             "2044-03-05,2,ALFA,BOVINO MACHO,2,-12.5,0,880001,R,2,-12.5,0,\r\n";
}

QList<QStringList> registerRows()
{
    QList<QStringList> rows{kRegisterHeader};
    for (const auto &[city, counted] : {std::pair{"ALFA", "S"}, std::pair{"BETA", "N"}}) {
        const QString c = QString::fromLatin1(city), s = QString::fromLatin1(counted);
        rows << record("2044-03-05", "1", c, "carcaca_pesagem", "0", "0", "238.625", s)
             << record("2044-03-05", "1", c, "carcaca_pesagem", "0", "0", "369.878", s)
             << record("2044-03-05", "1", c, "lote_abate_curral", "2", "1", "0", s)
             << record("2044-03-05", "1", c, "lote_abate_curral", "1", "1", "0", s)
             << record("2044-03-05", "1", c, "gta", "0", "0", "0", s);
    }
    rows << record("2044-03-05", "2", "ALFA", "carcaca_pesagem", "0", "0", "87.5", "S")
         << record("2044-03-05", "2", "ALFA", "carcaca_pesagem", "0", "0", "-100", "S")
         << record("2044-03-05", "2", "ALFA", "lote_abate_curral", "2", "0", "0", "S");
    return rows;
}

QByteArray gunzip(const QString &path)
{
    QProcess zcat;
    zcat.start(QStringLiteral("zcat"), {path});
    if (!zcat.waitForFinished(60000) || zcat.exitStatus() != QProcess::NormalExit || zcat.exitCode() != 0)
        return {};
    return zcat.readAllStandardOutput();
}

// The receiving maps' parameters as the screen binds them by default for
// March 2044, with the changes given ("NAME=value"; "NAME=" leaves it
// without a value, "-NAME" leaves it out).
QList<data::Param> receivingParameters(const QStringList &changes = {})
{
    QList<data::Param> params;
    const auto number = [&params](const char *name, double value) {
        params << data::Param(QString::fromLatin1(name));
        params.last().setAsFloat(value);
    };
    number("codigo_empresa", 1);
    params << data::Param(QStringLiteral("data_inicial"));
    params.last().setAsDate(QDate(2044, 3, 1));
    params << data::Param(QStringLiteral("data_final"));
    params.last().setAsDate(QDate(2044, 3, 31));
    for (const auto &[name, value] : {std::pair{"CODIGO_INSP", 0}, {"CODIGO_CATEGORIA", 0}, {"abertos", 0}, {"encerrados", 1},
                                      {"Todos1", 1}, {"TRANSF_P", 1}, {"RETORNO_E", 1}, {"TRANSF_T", 1}, {"COMP_P", 1},
                                      {"RETORNO_A", 1}, {"PROD_R", 1}, {"Todos2", 0}})
        number(name, value);
    for (const QString &change : changes) {
        const QString name = change.startsWith(QLatin1Char('-')) ? change.mid(1) : change.section(QLatin1Char('='), 0, 0);
        for (qsizetype i = 0; i < params.size(); ++i) {
            if (params.at(i).key() != data::paramKey(name))
                continue;
            if (change.startsWith(QLatin1Char('-'))) {
                params.removeAt(i);
            } else {
                // Spelled as the change spells it, as another map's
                // statement might.
                params[i] = data::Param(name);
                if (const QString value = change.section(QLatin1Char('='), 1); !value.isEmpty())
                    params[i].setAsFloat(value.toDouble());
            }
            break;
        }
    }
    return params;
}

// The records' own ids (the lot for the slaughter's), each once, sorted.
QStringList recordIds(const QList<QStringList> &records, const QString &column)
{
    const int at = int(records.value(0).indexOf(column));
    QStringList ids;
    for (const QStringList &r : records.mid(1))
        if (!ids.contains(r.value(at)))
            ids << r.value(at);
    ids.sort();
    return ids;
}

} // namespace

class TestPackRegisters : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PgConn> admin;
    QTemporaryDir scratch;

    // A pack of company 1 and that month, with those filters; its status.
    int pack(const QString &dir, const QString &month, QByteArray *errors, const QStringList &filters = {})
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KOVRA_HOST_BIN),
                   QStringList{QStringLiteral("--conninfo"), QString::fromStdString(test::testConninfo()), QStringLiteral("--pack"),
                               dir, QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--month"), month}
                       + filters);
        if (!host.waitForFinished(600000))
            return -1;
        *errors = host.readAllStandardError();
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    }

    int verify(const QString &dir, QByteArray *errors)
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KOVRA_HOST_BIN),
                   {QStringLiteral("--conninfo"), QString::fromStdString(test::testConninfo()), QStringLiteral("--verify-pack"), dir});
        if (!host.waitForFinished(600000))
            return -1;
        *errors = host.readAllStandardError();
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    }

    // The pack's slaughter map and its register, read back.
    void readPack(const QString &dir, QByteArray *mapCsv, QList<QStringList> *records,
                  const QString &stem = QStringLiteral("01-abate"))
    {
        QFile map(QDir(dir).filePath(stem + QStringLiteral(".csv")));
        QVERIFY(map.open(QIODevice::ReadOnly));
        *mapCsv = map.readAll();
        const QByteArray text = gunzip(QDir(dir).filePath(stem + QStringLiteral(".registros.csv.gz")));
        QVERIFY2(!text.isEmpty(), "zcat cannot read the register");
        QString error;
        QVERIFY2(csv::read(text, records, &error), qPrintable(error));
        QVERIFY(!records->isEmpty());
        if (stem == QLatin1String("01-abate"))
            QCOMPARE(records->value(0), kRegisterHeader);
    }

    // The sums cover the register and sha256sum agrees with them.
    void sumsHold(const QString &dir)
    {
        QFile sums(QDir(dir).filePath(QStringLiteral("SHA256SUMS")));
        QVERIFY(sums.open(QIODevice::ReadOnly));
        QVERIFY(sums.readAll().contains("  01-abate.registros.csv.gz\n"));
        QProcess check;
        check.setWorkingDirectory(dir);
        check.start(QStringLiteral("sha256sum"), {QStringLiteral("--quiet"), QStringLiteral("-c"), QStringLiteral("SHA256SUMS")});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemove));
        admin->exec(QString::fromUtf8(kFixture));
        admin->exec(QString::fromUtf8(kReceiving));
        admin->exec(QString::fromUtf8(kSales));
        admin->exec(QString::fromUtf8(kNegativeStock));
        admin->exec(QString::fromUtf8(kManualPlan));
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemove));
    }

    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<qint64>("millionths");
        QTest::newRow("empty") << "" << true << qint64(0);
        QTest::newRow("whole") << "12" << true << qint64(12000000);
        QTest::newRow("three decimals") << "1615.905" << true << qint64(1615905000);
        QTest::newRow("six decimals") << "0.000001" << true << qint64(1);
        QTest::newRow("negative") << "-12.5" << true << qint64(-12500000);
        QTest::newRow("seven decimals") << "0.0000001" << false << qint64(0);
        QTest::newRow("thousands comma") << "1,615.9" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("bare dot") << "12." << false << qint64(0);
        QTest::newRow("no digits") << "-" << false << qint64(0);
        QTest::newRow("too large") << "99999999999999999" << false << qint64(0);
    }

    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(qint64, millionths);
        qint64 value = -7;
        QCOMPARE(host::registers::decimalMillionths(text, &value), number);
        if (number) {
            QCOMPARE(value, millionths);
            if (!text.isEmpty())
                QCOMPARE(host::registers::millionthsText(value), text);
        }
    }

    // The register of rows that add up proves; each way of not adding up
    // is named with the map's row and figure.
    void proof_data()
    {
        QTest::addColumn<int>("record");  // the register's record changed (0: none)
        QTest::addColumn<int>("column");  // its column
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named"); // texts of the one problem, or none
        QTest::newRow("adds up") << 0 << 0 << QString() << QStringList{};
        QTest::newRow("a weighing a gram off")
            << 1 << 13 << "238.626"
            << QStringList{"DATA=2044-03-05, SEQUENCIA=1, CIDADE=ALFA", "PESO_TOTAL 608.503 no mapa, 608.504 nos registros"};
        QTest::newRow("a pen's dead on the other row")
            << 9 << 12 << "0"
            << QStringList{"SEQUENCIA=1, CIDADE=BETA", "QT_MORTO 2 no mapa, 1 nos registros"};
        QTest::newRow("both rows count the lot")
            << 6 << 14 << "S"
            << QStringList{"SEQUENCIA=1, CIDADE=BETA", "PESO_TOTAL_LOTE 0 no mapa, 238.625 nos registros"};
        QTest::newRow("a record of a row the map lacks")
            << 11 << 2 << "GAMA" << QStringList{"registros da linha DATA=2044-03-05, SEQUENCIA=2, CIDADE=GAMA"};
        QTest::newRow("a figure that is no number")
            << 3 << 11 << "2,0" << QStringList{"CABECAS não é um número: 2,0"};
    }

    void proof()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        QList<QStringList> rows = registerRows();
        if (record > 0)
            rows[record][column] = value;
        const QStringList problems = host::registers::proveRegister(slaughter(), mapRows(), rows);
        if (named.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            return;
        }
        // The record moved to a row the map lacks also leaves its own row short.
        QVERIFY2(!problems.isEmpty(), "the change was not found");
        bool found = false;
        for (const QString &problem : problems) {
            bool all = true;
            for (const QString &text : named)
                all = all && problem.contains(text);
            found = found || all;
        }
        QVERIFY2(found, qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // A map row with no records at all, or a CSV without a figure's column.
    void proofOfMissing_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("named");
        QTest::newRow("row without records")
            << QByteArray(mapRows() + "2044-03-06,1,ALFA,BOVINO MACHO,1,10,0,,,1,10,0,\r\n")
            << "DATA=2044-03-06, SEQUENCIA=1, CIDADE=ALFA, NUMERO_GTA=, SERIE=: QUANTIDADE 1 no mapa, 0 nos registros";
        QTest::newRow("column missing") << QByteArray("DATA,SEQUENCIA,CIDADE,NUMERO_GTA,SERIE,QUANTIDADE\r\n")
                                        << "o CSV do mapa não tem a coluna PESO_TOTAL";
        QTest::newRow("quote left open") << QByteArray(kMapHeader + "\"2044") << "o CSV do mapa não pode ser lido";
    }

    void proofOfMissing()
    {
        QFETCH(QByteArray, map);
        QFETCH(QString, named);
        const QStringList problems = host::registers::proveRegister(slaughter(), map, registerRows());
        QVERIFY2(problems.join(QLatin1Char('\n')).contains(named), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The receiving map's rows are the sum of their reception items.
    void receivingProof()
    {
        const RegisterLayout &layout = host::registers::registerLayouts().at(1);
        const QByteArray map = "DATA_RECEPCAO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,TIPO_PROCEDENCIA,SIF,"
                               "MUNICIPIO,UF,QUANTIDADE\r\n"
                               "2044-03-08 09:30:00,1,CAT,9801,INSP,SIM,ESTABELECIMENTO,,ALFA,MT,14.875\r\n";
        QList<QStringList> records{{"DATA_RECEPCAO", "ID_CATEGORIA_SIF", "DESCRICAO", "CODIGO_INSPECAO", "DESC_SIF", "COMESTIVEL",
                                    "TIPO_PROCEDENCIA", "SIF", "MUNICIPIO", "UF", "TABELA", "ID", "RECEPCAO", "PRODUTO", "LOTE",
                                    "CAIXA", "DATA_REGISTRO", "PESO_KG"}};
        for (const char *kg : {"10.5", "4.375"})
            records << QStringList{"2044-03-08 09:30:00", "1", "CAT", "9801", "INSP", "SIM", "ESTABELECIMENTO", "", "ALFA", "MT",
                                   "item_recepcao_produto", "1", "1", "R301", "", "9802102", "2044-03-06 09:00:00", kg};
        QVERIFY(host::registers::proveRegister(layout, map, records).isEmpty());
        records[2][17] = QStringLiteral("4.376");
        QCOMPARE(host::registers::proveRegister(layout, map, records),
                 QStringList{"linha DATA_RECEPCAO=2044-03-08 09:30:00, ID_CATEGORIA_SIF=1, DESCRICAO=CAT, CODIGO_INSPECAO=9801, "
                             "DESC_SIF=INSP, COMESTIVEL=SIM, TIPO_PROCEDENCIA=ESTABELECIMENTO, SIF=, MUNICIPIO=ALFA, UF=MT: "
                             "QUANTIDADE 14.875 no mapa, 14.876 nos registros"});
    }

    // The sales maps' rows are the sum of their days' nets, a day below zero
    // counting 0, and the records must say which days those are: the
    // fixture's register proves, and each way of not adding up is named
    // with the map's row (and the day, where the records misstate it).
    void salesProof_data()
    {
        QTest::addColumn<bool>("abroad");
        QTest::addColumn<int>("record"); // the register's record changed (0: none)
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named"); // texts of one problem, or none
        const QString state = "DATA_FATURAMENTO=2044-03-11 09:00:00, ID_CATEGORIA_SIF=9800401, DESCRICAO=CAT REG, "
                              "CODIGO_INSPECAO=9801, DESC_SIF=INSP REG, UF=SP, COMESTIVEL=SIM";
        const QString country = "DATA_FATURAMENTO=2044-03-21 08:00:00, ID_CATEGORIA_SIF=9800401, DESCRICAO=CAT REG, "
                                "CODIGO_INSPECAO=9801, DESC_SIF=INSP REG, PAIS_DESC=PAIS REG, SIF=1234, COMESTIVEL=SIM";
        QTest::newRow("interstate adds up") << false << 0 << QString() << QString() << QStringList{};
        QTest::newRow("international adds up") << true << 0 << QString() << QString() << QStringList{};
        QTest::newRow("a return a gram off")
            << false << 2 << "PESO_KG" << "-20.126" << QStringList{state, "QUANTIDADE 110 no mapa, 109.999 nos registros"};
        QTest::newRow("a return added as a sale")
            << false << 2 << "PESO_KG" << "20.125" << QStringList{state, "QUANTIDADE 110 no mapa, 150.25 nos registros"};
        QTest::newRow("an origin-R order added")
            << false << 7 << "PESO_KG" << "30" << QStringList{state, "QUANTIDADE 110 no mapa, 150 nos registros"};
        QTest::newRow("a day shown as 0 not said")
            << false << 6 << "DIA_ZERADO" << "N"
            << QStringList{state + ", dia 2044-03-11 09:00:00: PESO_KG -20 nesse dia, mas DIA_ZERADO não é S"};
        QTest::newRow("a counted day said shown as 0")
            << false << 3 << "DIA_ZERADO" << "S"
            << QStringList{state + ", dia 2044-03-10 10:00:00: PESO_KG 110 nesse dia, mas DIA_ZERADO não é N"};
        QTest::newRow("an origin-R item on the sales' day")
            << false << 7 << "DIA_FATURAMENTO" << "2044-03-10 10:00:00" << QStringList{state, "QUANTIDADE 110 no mapa, 90 nos registros"};
        QTest::newRow("a record under a state the map lacks")
            << false << 4 << "UF" << "RJ" << QStringList{"registros da linha", "UF=RJ"};
        QTest::newRow("a foreign return on the next day")
            << true << 1 << "DIA_FATURAMENTO" << "2044-03-21 08:00:00" << QStringList{country, "QUANTIDADE 12.5 no mapa, 50.001 nos registros"};
        QTest::newRow("a foreign return left out")
            << true << 1 << "PESO_KG" << "0"
            << QStringList{country, "QUANTIDADE 12.5 no mapa, 62.501 nos registros"};
        QTest::newRow("an export day shown as 0 not said")
            << true << 2 << "DIA_ZERADO" << "N"
            << QStringList{country + ", dia 2044-03-20 08:00:00: PESO_KG -9.999 nesse dia, mas DIA_ZERADO não é S"};
    }

    void salesProof()
    {
        QFETCH(bool, abroad);
        QFETCH(int, record);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        const RegisterLayout &layout = layoutOf(abroad ? QStringLiteral("vendas-internacionais") : QStringLiteral("vendas-interestaduais"));
        QList<QStringList> rows = salesRecords(abroad);
        if (record > 0) {
            const int at = int(rows.first().indexOf(column));
            QVERIFY(at >= 0);
            rows[record][at] = value;
        }
        const QStringList problems = host::registers::proveRegister(layout, abroad ? kInternationalMap : kInterstateMap, rows);
        if (named.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            return;
        }
        bool found = false;
        for (const QString &problem : problems) {
            bool all = true;
            for (const QString &text : named)
                all = all && problem.contains(text);
            found = found || all;
        }
        QVERIFY2(found, qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The listing has no figures: its register must hold each of its rows
    // once, and nothing else.
    void listingProof_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named"); // the one problem, or none
        const QString first = "SEQUENCIAL_PRODUTO=10042, CODIGO_PRODUTO=7003, DESC_PROD=RECORTE, SITUACAO=DESBLOQUEADO, "
                              "ID_CATEGORIA_SIF=99999, DESC_CAT_SIF=CATEGORIA A DEFINIR, CODIGO_INSPECAO=1, DESC_INSP_SIF=CARNE, "
                              "DATA_CRIACAO=2020-06-18 21:30:00, COMESTIVEL=SIM";
        QTest::newRow("each once") << "none" << QString();
        QTest::newRow("a product left out") << "drop" << "linha " + first + ": 1 vez(es) no mapa, 0 nos registros";
        QTest::newRow("a product twice") << "twice" << "linha " + first + ": 1 vez(es) no mapa, 2 nos registros";
        QTest::newRow("a product the listing lacks")
            << "foreign" << "registros da linha SEQUENCIAL_PRODUTO=10099, CODIGO_PRODUTO=7099";
        QTest::newRow("a product's group changed") << "group" << "linha " + first + ": 1 vez(es) no mapa, 0 nos registros";
    }

    void listingProof()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        const QByteArray map = "SEQUENCIAL_PRODUTO,CODIGO_PRODUTO,DESC_PROD,SITUACAO,ID_CATEGORIA_SIF,DESC_CAT_SIF,CODIGO_INSPECAO,"
                               "DESC_INSP_SIF,DATA_CRIACAO,COMESTIVEL\r\n"
                               "10042,7003,RECORTE,DESBLOQUEADO,99999,CATEGORIA A DEFINIR,1,CARNE,2020-06-18 21:30:00,SIM\r\n"
                               "10043,7004,OSSO,DESBLOQUEADO,99999,CATEGORIA A DEFINIR,1,CARNE,,NÃO\r\n";
        QList<QStringList> rows{{"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESC_PROD", "SITUACAO", "ID_CATEGORIA_SIF", "DESC_CAT_SIF",
                                 "CODIGO_INSPECAO", "DESC_INSP_SIF", "DATA_CRIACAO", "COMESTIVEL", "TABELA", "ID", "PRODUTO",
                                 "MATERIAL", "INSPECAO", "DATA_REGISTRO"},
                                {"10042", "7003", "RECORTE", "DESBLOQUEADO", "99999", "CATEGORIA A DEFINIR", "1", "CARNE",
                                 "2020-06-18 21:30:00", "SIM", "produto", "10042", "7003", "810042", "501", "2020-06-18 21:30:00"},
                                {"10043", "7004", "OSSO", "DESBLOQUEADO", "99999", "CATEGORIA A DEFINIR", "1", "CARNE", "", "NÃO",
                                 "produto", "10043", "7004", "810043", "501", ""}};
        if (change == QLatin1String("drop"))
            rows.removeAt(1);
        else if (change == QLatin1String("twice"))
            rows << rows.at(1);
        else if (change == QLatin1String("foreign"))
            rows << QStringList{"10099", "7099", "AVULSO", "DESBLOQUEADO", "99999", "CATEGORIA A DEFINIR", "1", "CARNE", "", "SIM",
                                "produto", "10099", "7099", "810099", "501", ""};
        else if (change == QLatin1String("group"))
            rows[1][6] = QStringLiteral("2");
        const QStringList problems = host::registers::proveRegister(layoutOf(QStringLiteral("listagem")), map, rows);
        if (named.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        else
            QVERIFY2(problems.join(QLatin1Char('\n')).contains(named), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The production map's rows are the sums of their lot entries, weighings
    // and stock entries, a leftover lot's weight in both figures.
    void productionProof_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("adds up") << 0 << 0 << QString() << QStringList{};
        QTest::newRow("a lot entry a gram off")
            << 1 << 14 << "23.664" << QStringList{"CODIGO_INSPECAO=1", "QUANTIDADE 35.334 no mapa, 35.335 nos registros"};
        QTest::newRow("a leftover lot not counted as leftover")
            << 2 << 15 << "0" << QStringList{"CODIGO_INSPECAO=1", "PESO_SOBRA 11.671 no mapa, 0 nos registros"};
        QTest::newRow("a record under another label day")
            << 3 << 2 << "2044-03-02"
            << QStringList{"registros da linha DATA_PRODUCAO=2044-03-01, ID_LOCAL_PRODUCAO=, DATA_ETIQUETA=2044-03-02"};
        QTest::newRow("a weighing whose kg is no number") << 3 << 14 << "1.615,9" << QStringList{"PESO_KG não é um número: 1.615,9"};
    }

    void productionProof()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        const QByteArray map = "ID_LOCAL_PRODUCAO,DATA_PRODUCAO,DATA_ETIQUETA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,"
                               "COMESTIVEL,QUANTIDADE,PESO_SOBRA\r\n"
                               "3,2044-03-01 19:59:41,2044-03-02,1,CARNES,1,BOVINA,SIM,35.334,11.671\r\n"
                               ",2044-03-01,2044-03-01,4,SUBPRODUTOS,6,MUCOSA,NÃO,5.5,0\r\n";
        QList<QStringList> records{{"DATA_PRODUCAO", "ID_LOCAL_PRODUCAO", "DATA_ETIQUETA", "ID_CATEGORIA_SIF", "DESCRICAO",
                                    "CODIGO_INSPECAO", "DESC_SIF", "COMESTIVEL", "TABELA", "ID", "LOTE", "ORDEM", "PRODUTO",
                                    "DATA_REGISTRO", "PESO_KG", "SOBRA_KG"}};
        const QStringList beef{"2044-03-01 19:59:41", "3", "2044-03-02", "1", "CARNES", "1", "BOVINA", "SIM"};
        records << beef + QStringList{"lote_entrada", "2", "4", "100201", "1005", "2044-03-01 15:06:01", "23.663", "0"}
                << beef + QStringList{"lote_entrada", "7", "2", "100201", "1002", "2044-03-01 19:59:41", "11.671", "11.671"}
                << QStringList{"2044-03-01", "", "2044-03-01", "4", "SUBPRODUTOS", "6", "MUCOSA", "NÃO",
                               "conta_corrente_estoque", "51", "", "", "3001", "2044-03-01", "5.5", "0"};
        if (record > 0)
            records[record][column] = value;
        namedIn(host::registers::proveRegister(layoutOf(QStringLiteral("producao")), map, records), named);
    }

    // Each stock row is the sum of its sources' rows, clamped at 0 as the map
    // shows it; the register's net and its mark of a row shown as 0 must be
    // the records' own. A difference the clamp hides is found all the same.
    void stockProof_data()
    {
        QTest::addColumn<int>("record"); // the register's record changed (0: the map's second row)
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("adds up") << 0 << 0 << QString() << QStringList{};
        QTest::newRow("a row above its sources")
            << 0 << 6 << "8" << QStringList{"DATA=2044-05-10, ID_CATEGORIA_SIF=1, CODIGO_INSPECAO=9801: PESO 8 no mapa, 7.5 nos registros"};
        QTest::newRow("a sale a gram off, under the clamp")
            << 2 << 6 << "-12.501"
            << QStringList{"DATA=2044-05-09, ID_CATEGORIA_SIF=1, CODIGO_INSPECAO=9801: PESO_LIQUIDO -2.5 nos registros, que somam -2.501"};
        QTest::newRow("a sale taken positive")
            << 2 << 6 << "12.5" << QStringList{"DATA=2044-05-09", "PESO 0 no mapa, 22.5 nos registros"};
        QTest::newRow("a row shown as 0 not marked")
            << -1 << 8 << "N" << QStringList{"DATA=2044-05-09", "ZERADO N nos registros, S para o líquido -2.5"};
        QTest::newRow("a row above zero marked")
            << 3 << 8 << "S" << QStringList{"DATA=2044-05-10", "ZERADO S nos registros, N para o líquido 7.5"};
        QTest::newRow("two records of a row with two nets")
            << 1 << 7 << "-2" << QStringList{"registro 2 da linha DATA=2044-05-09", "PESO_LIQUIDO -2.5 e ZERADO S, outro registro da linha diz -2 e S"};
        QTest::newRow("a source row of a day the map lacks")
            << 3 << 0 << "2044-05-11" << QStringList{"registros da linha DATA=2044-05-11, ID_CATEGORIA_SIF=1, CODIGO_INSPECAO=9801"};
    }

    void stockProof()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        QByteArray map = kStockMap;
        QList<QStringList> records = stockRecords();
        if (record == 0 && !value.isEmpty())
            map.replace(",SIM,7.5\r\n", ",SIM," + value.toUtf8() + "\r\n");
        else if (record > 0)
            records[record][column] = value;
        else if (record < 0)
            for (int r : {1, 2})
                records[r][column] = value;
        namedIn(host::registers::proveRegister(layoutOf(QStringLiteral("estoque")), map, records), named);
    }

    // The stock register made from its sources' CSVs: the day of each row's
    // date, 0 for a row without category, sales negative, in the stock map's
    // order; the rows whose net is below zero marked and listed once.
    void stockFromItsSources()
    {
        using host::registers::StockSourceCsv;
        const auto &kinds = host::registers::stockSources();
        QCOMPARE(kinds.size(), 5);
        const QList<StockSourceCsv> sources{
            {kinds.at(0), "06-producao.csv",
             "ID_LOCAL_PRODUCAO,DATA_PRODUCAO,DATA_ETIQUETA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,"
             "QUANTIDADE,PESO_SOBRA\r\n3,2044-05-09 14:00:00,2044-05-09,1,CAT,9801,INSP,SIM,10,0\r\n"},
            {kinds.at(1), "02-recebimento-interestadual.csv",
             "DATA_RECEPCAO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,TIPO_PROCEDENCIA,SIF,MUNICIPIO,UF,"
             "QUANTIDADE\r\n2044-05-10 09:00:00,,,9801,INSP,SIM,ESTABELECIMENTO,,ALFA,MT,7.5\r\n"
             "2044-05-10 09:00:00,1,CAT,9801,INSP,SIM,ESTABELECIMENTO,,ALFA,MT,1.125\r\n"},
            {kinds.at(3), "04-vendas-interestaduais.csv",
             "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,UF,COMESTIVEL,QUANTIDADE\r\n"
             "2044-05-09,1,CAT,9801,INSP,SP,SIM,12.5\r\n"},
        };
        QList<QStringList> records;
        QString error;
        QVERIFY2(host::registers::stockRegister(sources, &records, &error), qPrintable(error));
        const QList<QStringList> expected{
            kStockHeader,
            {"2044-05-09", "1", "9801", "06-producao.csv", "1", "2044-05-09 14:00:00", "10", "-2.5", "S"},
            {"2044-05-09", "1", "9801", "04-vendas-interestaduais.csv", "1", "2044-05-09", "-12.5", "-2.5", "S"},
            {"2044-05-10", "0", "9801", "02-recebimento-interestadual.csv", "1", "2044-05-10 09:00:00", "7.5", "7.5", "N"},
            {"2044-05-10", "1", "9801", "02-recebimento-interestadual.csv", "2", "2044-05-10 09:00:00", "1.125", "1.125", "N"}};
        QCOMPARE(records, expected);
        const auto negative = host::registers::negativeStock(records);
        QCOMPARE(negative.size(), 1);
        QCOMPARE(QStringList({negative.first().date, negative.first().category, negative.first().sif, negative.first().net}),
                 QStringList({"2044-05-09", "1", "9801", "-2.5"}));
        // A source without its weight, or with a weight that is no number.
        QList<StockSourceCsv> broken = sources;
        broken[2].csv = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,CODIGO_INSPECAO\r\n2044-05-09,1,9801\r\n";
        QVERIFY(!host::registers::stockRegister(broken, &records, &error));
        QCOMPARE(error, QStringLiteral("04-vendas-interestaduais.csv não tem a coluna QUANTIDADE"));
        broken[2].csv = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,CODIGO_INSPECAO,QUANTIDADE\r\n2044-05-09,1,9801,1e3\r\n";
        QVERIFY(!host::registers::stockRegister(broken, &records, &error));
        QVERIFY2(error.contains(QLatin1String("04-vendas-interestaduais.csv, linha 1")), qPrintable(error));
    }

    // The same bytes give the same file: zcat reads back what was packed.
    void compressed()
    {
        QByteArray text;
        for (const QStringList &row : registerRows())
            text += csv::record(row);
        QString error;
        const QByteArray packed = host::registers::gzip(text, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(host::registers::gzip(text, &error), packed);
        QFile file(scratch.filePath(QStringLiteral("r.csv.gz")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(packed);
        file.close();
        QCOMPARE(gunzip(file.fileName()), text);
    }

    // The fixture's month: the lot on two rows lists its records under both,
    // ALFA (the first by name) counting it; the other lot's weight counts
    // once for its two farms. The pack proved them and verifies.
    void lotOnTwoRows()
    {
        const QString dir = scratch.filePath(QStringLiteral("2044-03"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("03/2044"), &errors), 0);
        QByteArray map;
        QList<QStringList> records;
        readPack(dir, &map, &records);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(host::registers::proveRegister(slaughter(), map, records).isEmpty(), map.constData());
        QStringList seen;
        for (const QStringList &r : records.mid(1))
            seen << QStringList{r[1], r[2], r[5], r[6], r[11], r[12], r[13], r[14]}.join(QLatin1Char(' '));
        const QStringList expected{
            "1 ALFA REG - MT carcaca_pesagem 9801001 0 0 238.625 S", "1 ALFA REG - MT carcaca_pesagem 9801002 0 0 259.875 S",
            "1 ALFA REG - MT carcaca_pesagem 9801003 0 0 110.003 S", "1 ALFA REG - MT lote_abate_curral 9801001 2 1 0 S",
            "1 ALFA REG - MT lote_abate_curral 9801002 1 1 0 S",     "1 ALFA REG - MT gta 9801001 0 0 0 S",
            "1 BETA REG - GO carcaca_pesagem 9801001 0 0 238.625 N", "1 BETA REG - GO carcaca_pesagem 9801002 0 0 259.875 N",
            "1 BETA REG - GO carcaca_pesagem 9801003 0 0 110.003 N", "1 BETA REG - GO lote_abate_curral 9801001 2 1 0 N",
            "1 BETA REG - GO lote_abate_curral 9801002 1 1 0 N",     "1 BETA REG - GO gta 9801001 0 0 0 N",
            "2 ALFA REG - MT carcaca_pesagem 9801004 0 0 200 S",     "2 ALFA REG - MT lote_abate_curral 9801003 2 0 0 S",
        };
        QCOMPARE(seen, expected);
        QVERIFY(map.contains("2044-03-05,1,BETA REG - GO,BOVINO MACHO,3,608.503,2,880001,R,0,0,0,*\r\n"));
        // The receiving map: the box of SIF 4401 on a row of its own, the
        // other box's two items under the row dated by the later one (a row
        // without SIF last, as the map sorts it), the other category's item
        // after them; the open reception nowhere.
        QByteArray receiving;
        QList<QStringList> items;
        readPack(dir, &receiving, &items, QStringLiteral("02-recebimento-interestadual"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(host::registers::proveRegister(host::registers::registerLayouts().at(1), receiving, items).isEmpty(),
                 receiving.constData());
        QStringList received;
        for (const QStringList &r : items.mid(1))
            received << QStringList{r[0], r[7], r[11], r[12], r[13], r[14], r[15], r[16], r[17]}.join(QLatin1Char(' '));
        QCOMPARE(received, (QStringList{"2044-03-06 09:00:00 4401 9802101 9802001 R301 9802101 9802101 2044-03-06 09:00:00 20.125",
                                        "2044-03-08 09:30:00  9802102 9802001 R301  9802102 2044-03-06 09:00:00 10.5",
                                        "2044-03-08 09:30:00  9802103 9802002 R301  9802102 2044-03-08 09:30:00 4.375",
                                        "2044-03-08 09:30:00  9802108 9802002 R302  9802108 2044-03-08 09:30:00 3.25"}));
        // The import map: a row per country, one without.
        QByteArray imports;
        QList<QStringList> imported;
        readPack(dir, &imports, &imported, QStringLiteral("03-recebimento-importacao"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(host::registers::proveRegister(host::registers::registerLayouts().at(2), imports, imported).isEmpty(),
                 imports.constData());
        QStringList fromAbroad;
        for (const QStringList &r : imported.mid(1))
            fromAbroad << QStringList{r[0], r[6], r[8], r[10], r[16]}.join(QLatin1Char('|'));
        QCOMPARE(fromAbroad, (QStringList{"2044-03-07 09:00:00|ESTABELECIMENTO ESTRANGEIRO|PAIS REG|9802105|1.001",
                                          "2044-03-07 09:00:00|ESTABELECIMENTO ESTRANGEIRO|PAIS REG|9802106|2.002",
                                          "2044-03-07 11:00:00|ESTABELECIMENTO ESTRANGEIRO||9802107|7",
                                          "2044-03-07 09:00:00|ESTABELECIMENTO ESTRANGEIRO|PAIS REG|9802109|0.5"}));
        // The sales maps: the state's row nets its return and shows its
        // two days below zero as 0, the country's row its one; the records
        // are the fixture's, and a map row edited after the proof is named.
        for (const bool abroad : {false, true}) {
            const QString stem = abroad ? QStringLiteral("05-vendas-internacionais") : QStringLiteral("04-vendas-interestaduais");
            const RegisterLayout &layout = layoutOf(stem.mid(3));
            QByteArray sales;
            QList<QStringList> sold;
            readPack(dir, &sales, &sold, stem);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(sales, abroad ? kInternationalMap : kInterstateMap);
            QCOMPARE(sold, salesRecords(abroad));
            QVERIFY(host::registers::proveRegister(layout, sales, sold).isEmpty());
            QByteArray edited = sales;
            edited.replace(abroad ? ",12.5\r\n" : ",110\r\n", abroad ? ",12.501\r\n" : ",109.999\r\n");
            const QStringList named = host::registers::proveRegister(layout, edited, sold);
            QCOMPARE(named.size(), 1);
            QVERIFY2(named.first().contains(abroad ? "PAIS_DESC=PAIS REG, SIF=1234, COMESTIVEL=SIM: QUANTIDADE 12.501 no mapa, 12.5 nos registros"
                                                   : "UF=SP, COMESTIVEL=SIM: QUANTIDADE 109.999 no mapa, 110 nos registros"),
                     qPrintable(named.first()));
        }
        // The listing, undated, is the demo plant's: its register holds its
        // rows, each once.
        QByteArray listing;
        QList<QStringList> products;
        readPack(dir, &listing, &products, QStringLiteral("08-listagem"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(products.size() > 1);
        QVERIFY(host::registers::proveRegister(layoutOf(QStringLiteral("listagem")), listing, products).isEmpty());
        QVERIFY(errors.contains("04-vendas-interestaduais: 7 registros, 05-vendas-internacionais: 4 registros, 08-listagem: "));
        sumsHold(dir);
        QCOMPARE(verify(dir, &errors), 0);
    }

    // The demo month: every row of the slaughter map is the sum of its
    // records, the pack's message counts them, and the pack verifies.
    void demoMonth()
    {
        const QString dir = scratch.filePath(QStringLiteral("2026-03"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("03/2026"), &errors), 0);
        QByteArray map;
        QList<QStringList> records;
        readPack(dir, &map, &records);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(records.size() > 100);
        QVERIFY2(errors.contains(QStringLiteral("registros: 01-abate: %1 registros").arg(records.size() - 1).toUtf8()), errors.constData());
        const QStringList problems = host::registers::proveRegister(slaughter(), map, records);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QByteArray receiving;
        QList<QStringList> items;
        readPack(dir, &receiving, &items, QStringLiteral("02-recebimento-interestadual"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(items.size() > 10);
        const QStringList received = host::registers::proveRegister(host::registers::registerLayouts().at(1), receiving, items);
        QVERIFY2(received.isEmpty(), qPrintable(received.join(QLatin1Char('\n'))));
        readPack(dir, &receiving, &items, QStringLiteral("03-recebimento-importacao"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(items.size() > 1);
        const QStringList imported = host::registers::proveRegister(host::registers::registerLayouts().at(2), receiving, items);
        QVERIFY2(imported.isEmpty(), qPrintable(imported.join(QLatin1Char('\n'))));
        // The production map's rows are its lot entries', weighings' and
        // by-products' sums; the stock map's its sources' rows, clamped, and
        // every stock row shown as 0 for a negative net is in the check.
        for (const auto &[stem, name] : {std::pair{"06-producao", "producao"}, std::pair{"07-estoque", "estoque"}}) {
            QByteArray rows;
            QList<QStringList> of;
            readPack(dir, &rows, &of, QString::fromLatin1(stem));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(of.size() > 100);
            const QStringList proved = host::registers::proveRegister(layoutOf(name), rows, of);
            QVERIFY2(proved.isEmpty(), qPrintable(proved.join(QLatin1Char('\n'))));
            QVERIFY2(errors.contains(QStringLiteral("%1: %2 registros").arg(QLatin1String(stem)).arg(of.size() - 1).toUtf8()),
                     errors.constData());
            if (QLatin1String(name) != QLatin1String("estoque"))
                continue;
            const auto negative = host::registers::negativeStock(of);
            QVERIFY(!negative.isEmpty());
            QFile check(QDir(dir).filePath(QStringLiteral("09-conferencia.csv")));
            QVERIFY(check.open(QIODevice::ReadOnly));
            const QString listed = QString::fromUtf8(check.readAll());
            QCOMPARE(int(listed.count(QLatin1String(",ESTOQUE_NEGATIVO,"))), int(negative.size()));
            for (const auto &row : negative)
                QVERIFY2(listed.contains(QStringLiteral("\"categoria %1, grupo SIF %2\",,,,,%3,0,%4\r\n")
                                             .arg(row.category, row.sif, row.date, row.net)),
                         qPrintable(row.date + QLatin1Char(' ') + row.net));
        }
        // The demo plant has lots on two rows: the proof saw them.
        QVERIFY(map.contains(",*\r\n"));
        int notCounted = 0;
        for (const QStringList &r : records.mid(1))
            notCounted += r.value(14) == QLatin1String("N");
        QVERIFY(notCounted > 0);
        // The sales maps and the listing prove on the demo plant, which has
        // returns and days whose net the maps show as 0.
        for (const QString &stem : {QStringLiteral("04-vendas-interestaduais"), QStringLiteral("05-vendas-internacionais"),
                                    QStringLiteral("08-listagem")}) {
            QByteArray rows;
            QList<QStringList> sold;
            readPack(dir, &rows, &sold, stem);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(sold.size() > 1);
            const QStringList sales = host::registers::proveRegister(layoutOf(stem.mid(3)), rows, sold);
            QVERIFY2(sales.isEmpty(), qPrintable(stem + QLatin1Char(' ') + sales.join(QLatin1Char('\n'))));
            if (stem == QLatin1String("08-listagem"))
                continue;
            int returned = 0, shownAsZero = 0;
            const int table = int(sold.first().indexOf(QStringLiteral("TABELA")));
            const int zero = int(sold.first().indexOf(QStringLiteral("DIA_ZERADO")));
            for (const QStringList &r : sold.mid(1)) {
                returned += r.value(table) == QLatin1String("item_lote_devolucao");
                shownAsZero += r.value(zero) == QLatin1String("S");
            }
            QVERIFY2(returned > 0 && shownAsZero > 0, qPrintable(stem));
        }
        sumsHold(dir);
        QCOMPARE(verify(dir, &errors), 0);
    }

    // The production map's two kinds differ in what they take for a
    // category and SIF group without lot entries or weighings: the
    // automatic kind the by-products' stock entries, the manual kind the
    // closed production plans' items. The register follows the kind the
    // map ran, and proves against its rows.
    void productionKinds_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("taken");   // the records only this kind has
        QTest::addColumn<QString>("notTaken"); // the other kind's
        QTest::newRow("automatic") << QStringList{} << "conta_corrente_estoque" << "item_tabela_pcp";
        QTest::newRow("automatic, named") << QStringList{"--set", "cbTipoProd=Automática"} << "conta_corrente_estoque"
                                          << "item_tabela_pcp";
        QTest::newRow("manual") << QStringList{"--set", "cbTipoProd=Manual"} << "item_tabela_pcp" << "conta_corrente_estoque";
    }

    void productionKinds()
    {
        QFETCH(QStringList, filters);
        QFETCH(QString, taken);
        QFETCH(QString, notTaken);
        const QString dir = scratch.filePath(QStringLiteral("kind-") + QString::fromLatin1(QTest::currentDataTag()));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("03/2026"), &errors, filters), 0);
        QByteArray map;
        QList<QStringList> records;
        readPack(dir, &map, &records, QStringLiteral("06-producao"));
        if (QTest::currentTestFailed())
            return;
        const QStringList problems = host::registers::proveRegister(layoutOf(QStringLiteral("producao")), map, records);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        const int table = int(records.first().indexOf(QStringLiteral("TABELA")));
        QHash<QString, int> tables;
        for (const QStringList &r : records.mid(1))
            ++tables[r.value(table)];
        QVERIFY2(tables.value(taken) > 0, qPrintable(taken));
        QCOMPARE(tables.value(notTaken), 0);
        QVERIFY(tables.value(QStringLiteral("lote_entrada")) > 0);
        QCOMPARE(verify(dir, &errors), 0);
    }

    // A pack of the manual kind verified after a plan's item was edited: the
    // verify reads the register of the kind the map ran, and names that
    // item with both figures (the automatic kind's register has none).
    void manualKindVerified()
    {
        const QString dir = scratch.filePath(QStringLiteral("kind-manual-2044"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("07/2044"), &errors, {QStringLiteral("--set"), QStringLiteral("cbTipoProd=Manual")}), 0);
        QByteArray map;
        QList<QStringList> records;
        readPack(dir, &map, &records, QStringLiteral("06-producao"));
        if (QTest::currentTestFailed())
            return;
        const int table = int(records.first().indexOf(QStringLiteral("TABELA")));
        const int id = int(records.first().indexOf(QStringLiteral("ID")));
        const int weight = int(records.first().indexOf(QStringLiteral("PESO_KG")));
        QStringList items;
        for (const QStringList &r : records.mid(1))
            items << r.value(table) + QLatin1Char(' ') + r.value(id) + QLatin1Char(' ') + r.value(weight);
        items.sort();
        QCOMPARE(items, (QStringList{"item_tabela_pcp 9804001 40.5", "item_tabela_pcp 9804002 2.25"}));
        QVERIFY(map.contains(",42.75"));
        admin->exec(QStringLiteral("UPDATE kovra_pcp.item_tabela_pcp SET quantidade_produzida = 41.5 WHERE id_item_tabela_pcp = 9804001"));
        const auto restore = qScopeGuard([this] {
            admin->exec(QStringLiteral("UPDATE kovra_pcp.item_tabela_pcp SET quantidade_produzida = 40.5 WHERE id_item_tabela_pcp = 9804001"));
        });
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KOVRA_HOST_BIN),
                   {QStringLiteral("--conninfo"), QString::fromStdString(test::testConninfo()), QStringLiteral("--verify-pack"), dir});
        QVERIFY(host.waitForFinished(600000));
        const QString said = QString::fromUtf8(host.readAllStandardOutput());
        QVERIFY2(host.exitCode() == 4, qPrintable(said + QString::fromUtf8(host.readAllStandardError())));
        // The production map's lines (the stock map, which nets that row,
        // changes too, and says so in lines of its own).
        QStringList production;
        for (const QString &line : said.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("06-producao: ")))
                production << line.section(QStringLiteral(", na linha"), 0, 0);
        QCOMPARE(production, (QStringList{"06-producao: alterado: incluídas 0, excluídas 0, alteradas 1",
                                          "06-producao: item de tabela de produção 9804001 (tabela de produção 9804001, produto 4005, 03/07/2044): "
                                          "40,500 → 41,500 kg"}));
    }

    // Packs made with filters: every map the pack printed has its register,
    // read with the filters that map ran with, and it adds up to the map's
    // rows; a map that did not print has none. Each case names the records
    // (the lots of the slaughter) every register holds.
    void filteredPacks_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<int>("status"); // 2: a map's screen refused a filter it does not take
        QTest::addColumn<QStringList>("registers");
        const QString slaughter = QStringLiteral("01-abate");
        const QString interstate = QStringLiteral("02-recebimento-interestadual");
        const QString imports = QStringLiteral("03-recebimento-importacao");
        const QString sales = QStringLiteral("04-vendas-interestaduais");
        const QString abroad = QStringLiteral("05-vendas-internacionais");
        const QString listing = QStringLiteral("08-listagem");
        // the stock register's ids: the rows of its source maps it nets
        const QString stock = QStringLiteral("07-estoque");
        QTest::newRow("a production line on slaughter")
            << QStringList{"--set", "DBLookLinha=9800011"} << 2 << QStringList{slaughter + " 9801001"};
        QTest::newRow("the other production line")
            << QStringList{"--set", "DBLookLinha=9800012"} << 2 << QStringList{slaughter + " 9801002"};
        QTest::newRow("an inspection")
            << QStringList{"--set", "NumSIF=9802"} << 0
            << QStringList{slaughter + " 9801001 9801002", interstate + " 9802108", imports + " 9802109", listing + " 10042", stock + " 1"};
        QTest::newRow("a category")
            << QStringList{"--set", "NumCategoria=9800401"} << 0
            << QStringList{slaughter + " 9801001 9801002", interstate + " 9802101 9802102 9802103",
                           imports + " 9802105 9802106 9802107",
                           // the sales registers' ids: the returned items' and the order items'
                           sales + " 9803001 9803002 9803101 9803102 9803103 9803104 9803108",
                           abroad + " 9803003 9803105 9803106 9803107", listing + " 10042", stock + " 1 2"};
        QTest::newRow("a reception type unticked")
            << QStringList{"--untick", "chkComp"} << 2 << QStringList{interstate + " 9802103 9802108", stock + " 1 2"};
        QTest::newRow("open receipts ticked")
            << QStringList{"--tick", "chkAbertos"} << 2
            << QStringList{interstate + " 9802101 9802102 9802103 9802104 9802108", imports + " 9802105 9802106 9802107 9802109",
                           stock + " 1 2 3"};
        QTest::newRow("open receipts only")
            << QStringList{"--tick", "chkAbertos", "--untick", "ChkEncerrados"} << 2
            << QStringList{interstate + " 9802104", stock + " 1"};
        QTest::newRow("an inspection and open receipts")
            << QStringList{"--set", "NumSIF=9801", "--tick", "chkAbertos"} << 2
            << QStringList{interstate + " 9802101 9802102 9802103 9802104", imports + " 9802105 9802106 9802107", stock + " 1 2"};
    }

    void filteredPacks()
    {
        QFETCH(QStringList, filters);
        QFETCH(int, status);
        QFETCH(QStringList, registers);
        const QString dir = scratch.filePath(QStringLiteral("filtered-") + QString::fromLatin1(QTest::currentDataTag()));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("03/2044"), &errors, filters), status);
        QVERIFY2(!errors.contains("falhou"), errors.constData());
        QStringList found;
        for (const RegisterLayout &layout : host::registers::registerLayouts()) {
            const QString stem = host::packStem(*host::batchMapNamed(layout.map));
            const bool printed = QFile::exists(QDir(dir).filePath(stem + QStringLiteral(".csv")));
            const bool filed = QFile::exists(QDir(dir).filePath(stem + QStringLiteral(".registros.csv.gz")));
            QVERIFY2(printed == filed, qPrintable(stem));
            if (!filed)
                continue;
            QByteArray map;
            QList<QStringList> records;
            readPack(dir, &map, &records, stem);
            if (QTest::currentTestFailed())
                return;
            const QStringList problems = host::registers::proveRegister(layout, map, records);
            QVERIFY2(problems.isEmpty(), qPrintable(stem + QStringLiteral(": ") + problems.join(QLatin1Char('\n'))));
            found << stem + QLatin1Char(' ')
                         + recordIds(records, layout.map == QLatin1String("abate") ? QStringLiteral("LOTE") : QStringLiteral("ID"))
                               .join(QLatin1Char(' '));
        }
        QCOMPARE(found, registers);
        // Made again with the filters filtros.csv recorded, the maps match.
        QCOMPARE(verify(dir, &errors), 0);
    }

    // A register statement reads with the values its map's statement ran
    // with, found by name whatever their spelling.
    void registerBinding_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("the screen's defaults") << QStringList{} << QStringList{"9802101", "9802102", "9802103", "9802108"};
        QTest::newRow("an inspection spelled otherwise") << QStringList{"codigo_insp=9802"} << QStringList{"9802108"};
        QTest::newRow("a category") << QStringList{"CODIGO_CATEGORIA=9800401"}
                                    << QStringList{"9802101", "9802102", "9802103"};
        QTest::newRow("open receipts only") << QStringList{"abertos=1", "encerrados=0"} << QStringList{"9802104"};
        QTest::newRow("one reception type") << QStringList{"TRANSF_P=0", "RETORNO_E=0", "TRANSF_T=0", "RETORNO_A=0", "PROD_R=0",
                                                           "Todos2=1"}
                                            << QStringList{"9802101", "9802102"};
        QTest::newRow("another company") << QStringList{"codigo_empresa=2"} << QStringList{};
    }

    void registerBinding()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, ids);
        data::Database database(QStringLiteral("registros_teste"));
        database.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(test::testConninfo())});
        const QList<QStringList> records =
            host::registers::readRegister(database, host::registers::registerLayouts().at(1), receivingParameters(changes));
        QCOMPARE(records.value(0).value(0), QStringLiteral("DATA_RECEPCAO"));
        QCOMPARE(recordIds(records, QStringLiteral("ID")), ids);
    }

    // A register whose statement has a parameter the map ran without fails
    // the pack, naming it, before anything is read or written: left NULL it
    // would read other records than the map's.
    void registerWithoutValue_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("named");
        QTest::newRow("a filter the map ran without") << "recebimento-interestadual" << QStringList{"-abertos"} << "abertos";
        QTest::newRow("two of them") << "recebimento-importacao" << QStringList{"-Todos2", "-TRANSF_P"} << "TRANSF_P, Todos2";
        QTest::newRow("one the map left without a value")
            << "recebimento-interestadual" << QStringList{"encerrados="} << "encerrados";
        QTest::newRow("the slaughter's line") << "abate" << QStringList{} << "id_linha_producao";
    }

    void registerWithoutValue()
    {
        QFETCH(QString, map);
        QFETCH(QStringList, changes);
        QFETCH(QString, named);
        QTemporaryDir staging;
        QVERIFY(staging.isValid());
        const QString stem = host::packStem(*host::batchMapNamed(map));
        QFile csv(staging.filePath(stem + QStringLiteral(".csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(map == QLatin1String("abate") ? mapRows() : QByteArray("DATA_RECEPCAO\r\n"));
        csv.close();
        host::PackOptions options;
        const std::function<QWidget *()> noScreen = [] { return nullptr; };
        host::WindowAnswerer answers;
        host::FilingDatabase filing(nullptr);
        filing.database().setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(test::testConninfo())});
        host::PackContext pack(options, noScreen, answers, filing, QDir(staging.path()), QStringLiteral("/pacote"));
        pack.summaryRows << QStringList{map, host::packfiles::outcomeWord(host::packfiles::Outcome::Printed)};
        QList<data::Param> ran = receivingParameters(changes);
        if (map == QLatin1String("abate"))
            ran = ran.mid(0, 3); // company and period: the line left out
        pack.mapParameters.insert(map, ran);
        const host::PartOutcome outcome = host::registersPart().write(pack);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, stem + QStringLiteral(".registros.csv.gz: falhou: parâmetro dos registros sem valor no mapa: ")
                                    + named);
        QVERIFY(!QFile::exists(staging.filePath(stem + QStringLiteral(".registros.csv.gz"))));
    }

    // May 2044: the stock of the 9th, in R303's category, nets below zero:
    // the stock map shows 0, its register marks the row with the net, the
    // check lists it as ESTOQUE_NEGATIVO; the row of the 10th nets above.
    void stockClamped()
    {
        const QString dir = scratch.filePath(QStringLiteral("2044-05"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("05/2044"), &errors), 0);
        QByteArray stock;
        QList<QStringList> records;
        readPack(dir, &stock, &records, QStringLiteral("07-estoque"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(records.first(), kStockHeader);
        QVERIFY2(host::registers::proveRegister(layoutOf(QStringLiteral("estoque")), stock, records).isEmpty(), stock.constData());
        QVERIFY2(stock.contains("2044-05-09,9800403,CAT REG 3,9801,INSP REG,SIM,0\r\n"), stock.constData());
        QStringList seen;
        for (const QStringList &r : records.mid(1))
            seen << r.join(QLatin1Char(' '));
        // The receiving map's rows by category: R301's first.
        QCOMPARE(seen, (QStringList{"2044-05-09 9800403 9801 02-recebimento-interestadual.csv 2 2044-05-09 09:00:00 -2.5 -2.5 S",
                                    "2044-05-10 9800401 9801 02-recebimento-interestadual.csv 1 2044-05-10 09:00:00 7.5 7.5 N"}));
        QFile check(QDir(dir).filePath(QStringLiteral("09-conferencia.csv")));
        QVERIFY(check.open(QIODevice::ReadOnly));
        const QString listed = QString::fromUtf8(check.readAll());
        QVERIFY2(listed.contains(QStringLiteral("estoque,ESTOQUE_NEGATIVO,\"Saldo negativo no dia, categoria e grupo SIF (vendido mais "
                                                "do que produzido e recebido): o mapa mostra 0\",\"categoria 9800403, grupo SIF 9801\","
                                                ",,,,2044-05-09,0,-2.5\r\n")),
                 qPrintable(listed));
        QCOMPARE(listed.count(QLatin1String("ESTOQUE_NEGATIVO")), 1);
        QVERIFY2(errors.contains("07-estoque: 2 registros"), errors.constData());
        QCOMPARE(verify(dir, &errors), 0);
    }

    // A month without slaughter has no register and is whole without one.
    void noSlaughterNoRegister()
    {
        const QString dir = scratch.filePath(QStringLiteral("2044-04"));
        QByteArray errors;
        const int status = pack(dir, QStringLiteral("04/2044"), &errors);
        QVERIFY2(status == 0 || status == 3, errors.constData());
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("01-abate.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("02-recebimento-interestadual.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("03-recebimento-importacao.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("04-vendas-interestaduais.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("05-vendas-internacionais.registros.csv.gz"))));
        // The listing is not dated: its register is the only one.
        QVERIFY2(QString::fromUtf8(errors).contains(QRegularExpression(QStringLiteral("registros: 08-listagem: \\d+ registros? \\("))),
                 errors.constData());
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("06-producao.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("07-estoque.registros.csv.gz"))));
    }
};

QTEST_MAIN(TestPackRegisters)
#include "test_pack_registers.moc"
