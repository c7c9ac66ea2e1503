// Checks of the demo plant: run as the application's login against the test
// database, which holds the small plant of seed 1 for March 2026
// (hostdb/demo/load.sh kovra_test --size small --seed 1 --ref-date 2026-03-01
// --days 31). Each map's main join path, written here as plain SQL after the
// map's statement, must find rows for that period, and the odd cases the maps
// filter out must be present so that the filters have something to do. A
// second part loads the plant twice into a scratch database, as the
// superuser, and compares the content.

#include "test_db.h"

#include <QProcess>
#include <QtTest>

#include <memory>

using kovra::test::PgConn;

namespace {

// Shown when initTestCase finds no plant. The options matter beyond the message: the SQL below has
// March 2026 written into it, and the expected odd cases belong to this size and seed, so changing
// the load means changing the queries as well.
const QString kLoadHint = QStringLiteral(
    "the test database holds no demo plant: run hostdb/demo/load.sh kovra_test --size small "
    "--seed 1 --ref-date 2026-03-01 --days 31");

// Slaughter map with company and line at "all": one row per carcass
// weighing and farm of the purchase order.
const char *const kSlaughter = R"(
WITH abate AS (
    SELECT l.id_lote_abate, l.data, ocg.codigo_empresa, lo.id_linha_producao, re.id_propriedade_rural,
           cd.descricao || ' - ' || cd.uf AS cidade,
           CASE WHEN position('PORCO' IN e.descricao) > 0 OR position('PORCA' IN e.descricao) > 0
                  OR position('SUINO' IN e.descricao) > 0
                THEN CASE e.sexo WHEN 'F' THEN 'SUINO FÊMEA' WHEN 'M' THEN 'SUINO MACHO' END
                ELSE CASE e.sexo WHEN 'F' THEN 'BOVINO FÊMEA' WHEN 'M' THEN 'BOVINO MACHO' END
           END AS sexo,
           c.peso1 + c.peso2 AS peso_total, lac.quantidade, lac.qt_morto,
           (SELECT max(g.numero_gta) FROM kovra_pec.gta g WHERE g.id_lote_abate = l.id_lote_abate) AS numero_gta
      FROM kovra_pec.especie_gado e
      JOIN kovra_pec.classificacao_pesagem p ON p.id_especie_gado = e.id_especie_gado
      JOIN kovra_pec.carcaca_pesagem c ON c.id_classificacao_pesagem = p.id_classificacao_pesagem
      JOIN kovra_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate
      LEFT JOIN kovra_pec.ordem_compra_gado ocg ON ocg.id_ordem_compra_gado = l.id_ordem_compra_gado
      LEFT JOIN kovra_fis.empresa emp ON emp.codigo_empresa = ocg.codigo_empresa
      JOIN (SELECT id_propriedade_rural, id_ordem_compra_gado, id_entidade_proprietario
              FROM kovra_pec.recebimento_gado GROUP BY 1, 2, 3) re
        ON re.id_ordem_compra_gado = ocg.id_ordem_compra_gado
      JOIN kovra_pcp.linha_producao lo ON lo.id_linha_producao = ocg.id_linha_producao
      JOIN (SELECT id_lote_abate, sum(quantidade) AS quantidade,
                   sum(quantidade_morto + quantidade_emergencia) AS qt_morto
              FROM kovra_pec.lote_abate_curral GROUP BY 1) lac ON lac.id_lote_abate = l.id_lote_abate
      JOIN kovra_ven.entidade ent ON ent.id_entidade = ocg.id_entidade_acessor
      JOIN kovra_pec.propriedade_rural pr ON pr.id_propriedade_rural = re.id_propriedade_rural
      JOIN kovra_fin.cep cp ON cp.cep = pr.cep
      JOIN kovra_fin.cidade cd ON cd.id_cidade = cp.codigo_cidade
     WHERE l.data BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31'
       AND lo.tipo_processo = 'M'),
lote AS (
    SELECT l.*, o.id_entidade_acessor, lp.tipo_processo,
           EXISTS (SELECT 1 FROM kovra_pec.recebimento_gado r
                    WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado) AS tem_recebimento
      FROM kovra_pec.lote_abate l
      LEFT JOIN kovra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
      LEFT JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = o.id_linha_producao
     WHERE l.data BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31')
)";

// Receiving maps with every type and situation: one row per received item of
// a company the login may see.
const char *const kReceiving = R"(
WITH rec AS (
    SELECT rp.id_recepcao_produto, rp.codigo_empresa, rp.data_recepcao, rp.tipo_recepcao,
           rp.data_encerramento IS NULL AS aberta, cat.id_categoria_sif, insp.codigo_inspecao,
           ent.uf, ent.cidade, pais.descricao AS pais, irp.peso,
           (SELECT le.codigo_sif FROM kovra_pcp.lote_entrada le
             WHERE le.numero_caixa = irp.numero_caixa AND le.especie_movimento = 'REC'
             ORDER BY le.id_lote_entrada DESC LIMIT 1) AS sif
      FROM kovra_ven.recepcao_produto rp
      JOIN kovra_ven.item_recepcao_produto irp ON irp.id_recepcao_produto = rp.id_recepcao_produto
      JOIN kovra_ven.produto prod ON prod.sequencial_produto = irp.sequencial_produto
      LEFT JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
      JOIN kovra_ven.entidade ent ON ent.id_entidade = rp.id_entidade
      JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = prod.id_categoria_sif
      LEFT JOIN kovra_fis.pais pais ON pais.id_pais = ent.id_pais
     WHERE insp.codigo_inspecao IS NOT NULL
       AND rp.data_recepcao BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'
       AND kovra.permissao_empresa(rp.codigo_empresa) = 1),
inter AS (SELECT * FROM rec WHERE uf <> 'EX' AND codigo_empresa = 1),
imp AS (SELECT * FROM rec WHERE uf = 'EX' AND codigo_empresa = 1)
)";

// Sales maps of company 1: billed order items, returns and container orders.
const char *const kSales = R"(
WITH ped AS (
    SELECT p.*, coalesce(p.origem, ' ') = 'R' AS origem_r,
           EXISTS (SELECT 1 FROM kovra_ven.container c
                    WHERE c.sequencial_pedido = p.sequencial_pedido) AS tem_container,
           EXISTS (SELECT 1 FROM kovra_ven.categoria_pedido cp
                    WHERE cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
                      AND cp.operacao = 'R') AS operacao_r
      FROM kovra_ven.pedido p
     WHERE p.situacao = 'F' AND p.codigo_empresa = 1 AND kovra.permissao_empresa(p.codigo_empresa) = 1),
venda AS (
    SELECT p.sequencial_pedido, p.data_faturamento, p.origem_r, p.tem_container, p.operacao_r,
           ent.uf, cat.id_categoria_sif, insp.codigo_inspecao, ip.quantidade_peso
      FROM ped p
      JOIN kovra_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido
      JOIN kovra_ven.produto prod ON prod.sequencial_produto = ip.sequencial_produto
      JOIN kovra_fin.cliente cl ON cl.codigo_cliente = p.codigo_cliente
      JOIN kovra_ven.entidade ent ON ent.id_entidade = cl.id_entidade
      LEFT JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
      LEFT JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = prod.id_categoria_sif
     WHERE insp.codigo_inspecao IS NOT NULL AND cat.id_categoria_sif IS NOT NULL
       AND p.data_faturamento BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'),
dev AS (
    SELECT p.sequencial_pedido, p.data_faturamento, n.data_entrada, ent.uf, cl.uf AS uf_cliente,
           ent.id_pais, cat.id_categoria_sif, insp.codigo_inspecao, ild.peso
      FROM ped p
      JOIN kovra_ven.boletim_ocorrencia_dev bo ON bo.sequencial_pedido = p.sequencial_pedido
      JOIN kovra_mat.nota_entrada n ON n.sequencial_nota_entrada = bo.sequencial_nota_entrada
      JOIN kovra_ven.lote_devolucao ld ON ld.id_boletim_ocorrencia_dev = bo.id_boletim_ocorrencia_dev
      JOIN kovra_ven.item_lote_devolucao ild ON ild.id_lote_devolucao = ld.id_lote_devolucao
      JOIN kovra_ven.produto prod ON prod.sequencial_produto = ild.sequencial_produto
      JOIN kovra_fin.cliente cl ON cl.codigo_cliente = bo.codigo_cliente
      JOIN kovra_ven.entidade ent ON ent.id_entidade = cl.id_entidade
      LEFT JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
      LEFT JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = prod.id_categoria_sif
     WHERE insp.codigo_inspecao IS NOT NULL AND cat.id_categoria_sif IS NOT NULL AND NOT p.origem_r),
dev_inter AS (
    SELECT * FROM dev WHERE uf_cliente <> 'EX'
       AND data_entrada BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'),
dev_int AS (
    SELECT dev.*, pais.descricao AS pais_desc
      FROM dev JOIN kovra_fis.pais pais ON pais.id_pais = dev.id_pais
     WHERE dev.uf_cliente = 'EX'
       AND dev.data_faturamento BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'),
exporta AS (
    SELECT p.sequencial_pedido, p.data_faturamento, p.origem_r, p.operacao_r, pais.descricao AS pais_desc,
           cat.id_categoria_sif, insp.codigo_inspecao, ip.quantidade_peso
      FROM ped p
      JOIN kovra_ven.container c ON c.sequencial_pedido = p.sequencial_pedido
      JOIN kovra_ven.invoice i ON i.id_invoice = c.id_invoice
      JOIN kovra_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
      LEFT JOIN kovra_fis.pais pais ON pais.id_pais = ov.pais_destino
      JOIN kovra_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido
      JOIN kovra_ven.produto prod ON prod.sequencial_produto = ip.sequencial_produto
      LEFT JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
      LEFT JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = prod.id_categoria_sif
     WHERE pais.id_pais IS NOT NULL AND insp.codigo_inspecao IS NOT NULL AND cat.id_categoria_sif IS NOT NULL
       AND p.data_faturamento BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59')
)";

// Production map of company 1: lot entries (with the flags the map filters
// on), weighings, the category/SIF pairs they produce, and both
// complementary sources.
const char *const kProduction = R"(
WITH entrada AS (
    SELECT le.*, pr.id_categoria_sif, pr.id_inspecao_federal, l.sobra_producao, op.operacao,
           lp.codigo_empresa AS empresa_linha, u.usuario IS NOT NULL AS do_usuario,
           (le.data_cancelamento IS NULL OR date_trunc('day', le.data_cancelamento) > le.data_producao
            OR (le.cancelado = 1 AND EXISTS (SELECT 1 FROM kovra_pec.pesagem_desossa pd
                                              WHERE pd.id_lote_entrada = le.id_lote_entrada))) AS vale
      FROM kovra_pcp.lote_entrada le
      JOIN kovra_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto
      JOIN kovra_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
      JOIN kovra_mat.material m ON m.codigo_material = pr.codigo_material
      JOIN kovra_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote
      JOIN kovra_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp
      LEFT JOIN kovra_ven.ordem_venda ov ON ov.id_ordem_venda = it.id_ordem_venda
      LEFT JOIN kovra_pcp.grupo g ON g.id_grupo = pr.id_grupo
      JOIN kovra_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp + 0
      LEFT JOIN kovra_pcp.familia f ON f.id_familia = op.id_familia
      JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
      JOIN kovra_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
      LEFT JOIN kovra_pcp.usuario_linha_producao u
             ON u.id_linha_producao = lp.id_linha_producao AND u.usuario = trim(current_user)
     WHERE le.producao = 1 AND le.especie_movimento = 'PRD' AND kovra.permissao_empresa(e.codigo_empresa) = 1
       AND le.data_producao BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'),
producao AS (
    SELECT * FROM entrada
     WHERE operacao = 'P' AND do_usuario AND empresa_linha = 1 AND vale AND item_pedido_lote_armazenagem IS NULL),
pesagem AS (
    SELECT p.*, pr.id_categoria_sif, pr.id_inspecao_federal,
           (p.data_estorno IS NULL OR date_trunc('day', p.data_estorno) > p.data_movimento) AS vale
      FROM kovra_pcp.pesagem_produto p
      JOIN kovra_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
      JOIN kovra_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
      JOIN kovra_mat.material m ON m.codigo_material = pr.codigo_material
      JOIN kovra_pcp.parametro_lote l ON l.id_parametro_lote = p.id_parametro_lote
      LEFT JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = p.id_linha_producao
      JOIN kovra_pcp.usuario_linha_producao u ON u.id_linha_producao = lp.id_linha_producao
      JOIN kovra_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
      LEFT JOIN kovra_pcp.grupo g ON g.id_grupo = pr.id_grupo
      LEFT JOIN kovra_pcp.familia f ON f.id_familia = g.id_familia
     WHERE kovra.permissao_empresa(e.codigo_empresa) = 1 AND u.usuario = trim(current_user)
       AND p.data_movimento BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'
       AND lp.codigo_empresa = 1),
direto AS (
    SELECT DISTINCT cat.id_categoria_sif, insp.codigo_inspecao
      FROM (SELECT id_categoria_sif, id_inspecao_federal FROM producao
            UNION ALL
            SELECT id_categoria_sif, id_inspecao_federal FROM pesagem WHERE vale) t
      JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = t.id_inspecao_federal
      LEFT JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = t.id_categoria_sif),
automatica AS (
    SELECT 'ligada' AS fonte, pr.id_categoria_sif, pr.id_inspecao_federal
      FROM kovra_mat.v_conta_corrente_estoque cc
      JOIN kovra_ven.produto pr ON cc.codigo_material + 0 = pr.codigo_material
      JOIN kovra_ven.conta_corrente_produto cp
        ON cp.sequencial_produto = pr.sequencial_produto AND cp.conta_corrente_estoque = cc.sequencial_material
      JOIN kovra_pcp.tabela_pcp tp ON tp.id_tabela_pcp = cp.id_tabela_pcp
      JOIN kovra_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
      LEFT JOIN kovra_pcp.grupo gr ON gr.id_grupo = pr.id_grupo
      LEFT JOIN kovra_pcp.familia f ON f.id_familia = tp.id_familia
     WHERE gr.apuracao_rendimento = 'M' AND gr.codigo_tipo_movimentacao = cp.codigo_tipo_movimentacao
       AND cp.data_saldo BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31'
       AND tp.data_fechamento BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'
       AND cc.operacao = 'E' AND cc.codigo_empresa = 1
    UNION ALL
    SELECT 'avulsa', pr.id_categoria_sif, pr.id_inspecao_federal
      FROM kovra_mat.v_conta_corrente_estoque cc
      JOIN kovra_ven.produto pr ON cc.codigo_material + 0 = pr.codigo_material
      JOIN kovra_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
      LEFT JOIN kovra_pcp.grupo gr ON gr.id_grupo = pr.id_grupo
      LEFT JOIN kovra_pcp.familia f ON f.id_familia = gr.id_familia
     WHERE pr.tipo_classificacao IN ('MIU', 'SUB')
       AND NOT EXISTS (SELECT 1 FROM kovra_ven.conta_corrente_produto cp
                        WHERE cp.conta_corrente_estoque = cc.sequencial_material)
       AND EXISTS (SELECT 1 FROM kovra_ven.produto p2 JOIN kovra_pcp.grupo g2 ON g2.id_grupo = p2.id_grupo
                    WHERE p2.sequencial_produto = pr.sequencial_produto
                      AND g2.codigo_tipo_movimentacao = cc.codigo_tipo_movimentacao
                      AND g2.apuracao_rendimento = 'M')
       AND cc.data_saldo BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31'
       AND cc.operacao = 'E' AND cc.codigo_empresa = 1),
manual AS (
    SELECT 'plano' AS fonte, pr.id_categoria_sif, pr.id_inspecao_federal
      FROM kovra_ven.produto pr
      JOIN kovra_pcp.item_tabela_pcp i ON i.sequencial_produto = pr.sequencial_produto
      JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
      LEFT JOIN kovra_pcp.processo ps ON ps.id_processo = i.id_processo
      JOIN kovra_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
     WHERE (pr.movimentacao_producao = 'M' OR t.origem = 'B')
       AND t.data_programacao BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'
       AND t.data_fechamento BETWEEN timestamp '2026-03-01' AND timestamp '2026-03-31 23:59:59'
       AND coalesce(i.quantidade_produzida, 0) <> 0 AND i.codigo_empresa = 1),
complementar AS (
    SELECT t.fonte, cat.id_categoria_sif, insp.codigo_inspecao,
           (cat.id_categoria_sif, insp.codigo_inspecao) IN (SELECT * FROM direto) AS tem_producao
      FROM (SELECT * FROM automatica UNION ALL SELECT * FROM manual) t
      JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = t.id_inspecao_federal
      JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = t.id_categoria_sif)
)";

// Product listing: the register's products with the category and SIF group
// the listing shows, and the blank-SIF rows.
const char *const kListing = R"(
WITH lista AS (
    SELECT prod.codigo_produto, cat.id_categoria_sif, insp.codigo_inspecao
      FROM kovra_ven.produto prod
      JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = prod.id_categoria_sif
      LEFT JOIN kovra_pec.inspecao_federal insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
      JOIN kovra_mat.v_material m ON m.codigo_material = prod.codigo_material
     WHERE m.tipo_material = 'P' AND m.situacao = 'D' AND insp.codigo_inspecao IS NOT NULL),
branco AS (
    SELECT prod.codigo_produto, cat.id_categoria_sif, prod.id_inspecao_federal
      FROM kovra_ven.produto prod
      JOIN kovra_ven.v_categoria_sif cat ON cat.id_categoria_sif = prod.id_categoria_sif
      JOIN kovra_mat.v_material m ON m.codigo_material = prod.codigo_material
     WHERE m.tipo_material = 'P' AND m.situacao = 'D' AND prod.codigo_produto <> '9991'
       AND NOT EXISTS (SELECT 1 FROM kovra_pec.inspecao_federal i
                        WHERE i.id_inspecao_federal = prod.id_inspecao_federal))
)";

// Superuser connection to another database of the same cluster: the test
// connection string with the user and database replaced (libpq keeps the last
// value of a repeated keyword).
std::string adminConninfo(const QString &dbname)
{
    // The namespace must be spelled out, since this function hides the one it calls. The leading
    // blank separates the new keyword from the string before it, and the name goes in unquoted, so
    // it must not contain blanks.
    return kovra::test::adminConninfo() + " dbname=" + dbname.toStdString();
}

// Runs a script of the source tree and blocks until it ends. The result is an empty string on
// success and a message for QVERIFY2 otherwise, so callers test isEmpty().
QString runScript(const QString &script, const QStringList &args)
{
    QProcess process;
    // Errors and normal output arrive in one stream, so the failure message below shows both in
    // the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Going through bash explicitly means the script needs no executable bit. The arguments are
    // passed as a list, so no shell splits or expands them on the way.
    process.start(QStringLiteral("bash"), QStringList{QStringLiteral(KOVRA_SOURCE_DIR "/") + script} + args);
    // The limit is 300000 ms, five minutes for each script. A bash that cannot be started also
    // ends up here, because the wait returns false then too. On leaving the function, the QProcess
    // destructor kills a script that is still running.
    if (!process.waitForFinished(300000))
        return QStringLiteral("%1 did not finish").arg(script);
    // The exit status is tested first because the exit code means something only after a normal
    // exit; a crash counts as a failure whatever the code says.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(script, QString::fromUtf8(process.readAll()));
    return {};
}

} // namespace

// The checks of the loaded plant share one connection under the application's login, so
// permissions act on them as they do on the maps. Only the last test leaves that connection alone
// and works on a database of its own as the superuser.
class DemoPlantTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot before the others and skips them if it fails, so the tests can rely on
    // db_ being set.
    void initTestCase();

    void companiesOfTheLogin();
    void productionLinesOfTheLogin();
    void generatorIsNotVisibleToTheLogin();

    void mapPaths_data();
    void mapPaths();

    // Slots run in the order of their declaration, so this slow test, with its three loads, comes
    // after the quick queries.
    void loadIsDeterministicAndIdempotent();

private:
    // Null until initTestCase opens the connection; the tests use it without checking.
    std::unique_ptr<PgConn> db_;
};

void DemoPlantTest::initTestCase()
{
    db_ = std::make_unique<PgConn>();
    // One day in the middle of the period serves as the probe. The comparison is for equality with
    // midnight, which works because lot dates are whole days, as a mapPaths check confirms.
    const QString plant = db_->scalar(QStringLiteral(
        "SELECT count(*) FROM kovra_pec.lote_abate WHERE data = timestamp '2026-03-15'"));
    // An answer that is not a number converts to 0, so it also leads to the hint instead of a row
    // of puzzling failures later.
    QVERIFY2(plant.toInt() > 0, qPrintable(kLoadHint));
}

void DemoPlantTest::companiesOfTheLogin()
{
    // The screen's company list (Q_Empresa) shows companies 1 and 2; the
    // third exists but belongs to another user. Companies of other tests'
    // fixtures (codes from 900 up) may come and go meanwhile.
    const auto visible = db_->rows(QStringLiteral(
        "SELECT codigo_empresa, to_char(codigo_empresa, '09') || ' - ' || razao_social"
        "  FROM kovra_fis.empresa e WHERE kovra.permissao_empresa(e.codigo_empresa) = 1"
        "   AND e.codigo_empresa < 900"
        " ORDER BY codigo_empresa"));
    // The size comes first, because at() on a missing row would abort the program instead of
    // failing the test.
    QCOMPARE(visible.size(), 2);
    QCOMPARE(visible.at(0).at(0), QStringLiteral("1"));
    QCOMPARE(visible.at(1).at(0), QStringLiteral("2"));
    // to_char with the pattern '09' reserves a place for the sign, so company 1 gives " 01" with a
    // leading blank. The blank is part of the expected label.
    QCOMPARE(visible.at(0).at(1), QStringLiteral(" 01 - FRIGORÍFICO KOVRA DEMO LTDA"));

    // Looks at the other side of the permission: the function answers 0 for a company the login
    // may not see, and exactly one such company must exist, or the list above would have nothing
    // to leave out.
    QCOMPARE(db_->scalar(QStringLiteral(
                 "SELECT count(*) FROM kovra_fis.empresa"
                 " WHERE kovra.permissao_empresa(codigo_empresa) = 0 AND sif IS NOT NULL")),
             QStringLiteral("1"));

    // Every company has a name and a SIF number; the first has a PNG logo.
    QCOMPARE(db_->scalar(QStringLiteral(
                 "SELECT count(*) FROM kovra_fis.empresa WHERE razao_social IS NULL OR sif IS NULL")),
             QStringLiteral("0"));
    // Compares the first eight bytes with the PNG signature. The doubled backslash is for C++, so
    // PostgreSQL receives \x and reads the digits as bytea hex. A missing logo gives null, which
    // is not "t", so it fails as well.
    QCOMPARE(db_->scalar(QStringLiteral(
                 "SELECT substr(logotipo, 1, 8) = '\\x89504e470d0a1a0a'::bytea"
                 "  FROM kovra_fis.empresa WHERE codigo_empresa = 1")),
             QStringLiteral("t"));
}

void DemoPlantTest::productionLinesOfTheLogin()
{
    // Q_Linha of company 1: the slaughter lines the login is linked to. The
    // company also has a slaughter line of another user and linked lines of
    // other process types, which the list leaves out.
    const auto lines = db_->rows(QStringLiteral(
        "SELECT l.id_linha_producao FROM kovra_pcp.linha_producao l"
        "  JOIN kovra_fis.empresa e ON e.codigo_empresa = l.codigo_empresa"
        "  JOIN kovra_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao"
        " WHERE kovra.permissao_empresa(e.codigo_empresa) = 1 AND u.usuario = trim(current_user)"
        "   AND l.codigo_empresa = 1 AND l.tipo_processo = 'M'"
        " ORDER BY 1"));
    // Comparing the complete list checks the count, the order and the ids at once. The extra
    // parentheses protect the commas of the braced list from the macro.
    QCOMPARE(lines, (QList<QStringList>{{QStringLiteral("11")}, {QStringLiteral("12")}}));

    // Proves that both kinds of left-out line exist, so the list above is short because of its
    // filters. The login is tested in the ON clause: in WHERE, that condition would drop the
    // unlinked lines, and the first bool_or could never be true.
    QCOMPARE(db_->scalar(QStringLiteral(
                 "SELECT bool_or(l.tipo_processo = 'M' AND u.usuario IS NULL)"
                 "   AND bool_or(l.tipo_processo <> 'M' AND u.usuario IS NOT NULL)"
                 "  FROM kovra_pcp.linha_producao l"
                 "  LEFT JOIN kovra_pcp.usuario_linha_producao u"
                 "         ON u.id_linha_producao = l.id_linha_producao AND u.usuario = trim(current_user)"
                 " WHERE l.codigo_empresa = 1")),
             QStringLiteral("t"));
}

void DemoPlantTest::generatorIsNotVisibleToTheLogin()
{
    // The question is about the current user, the application's login. PostgreSQL raises an error
    // for an unknown schema, so an "f" also shows that the schema exists and is merely closed to
    // the login.
    QCOMPARE(db_->scalar(QStringLiteral("SELECT has_schema_privilege('demo', 'USAGE')")),
             QStringLiteral("f"));
}

// Each row joins one block of named subqueries with one SELECT that must answer a single boolean.
// Most checks use bool_or, which gives null over no rows, so a join path that finds nothing fails
// instead of passing unnoticed. To add a case, choose the block whose subqueries it reads and let
// the SELECT be true when the wanted data is present.
void DemoPlantTest::mapPaths_data()
{
    QTest::addColumn<QString>("sql");

    // The blocks end after a closing parenthesis and a line break, so the check can follow
    // directly as the main SELECT. Decoding as UTF-8 keeps accented literals such as 'SUINO FÊMEA'
    // intact.
    const auto add = [](const char *name, const char *paths, const char *check) {
        QTest::newRow(name) << QString::fromUtf8(paths) + QString::fromUtf8(check);
    };

    // Slaughter map.
    add("slaughter: rows of both visible companies", kSlaughter,
        "SELECT bool_or(codigo_empresa = 1) AND bool_or(codigo_empresa = 2) FROM abate");
    // The four values are pig or bovine, each female or male. count(DISTINCT) ignores nulls, so
    // four categories plus an animal without a sex would still give 4; the second count rules that
    // out.
    add("slaughter: the four animal categories", kSlaughter,
        "SELECT count(DISTINCT sexo) = 4 AND count(*) FILTER (WHERE sexo IS NULL) = 0 FROM abate");
    // numero_gta is a max() over the lot's permits, and max() over no rows is null, so null here
    // means that the lot has no permit or none with a number.
    add("slaughter: a listed lot without transit permit", kSlaughter,
        "SELECT bool_or(numero_gta IS NULL) FROM abate");
    // The permits are counted again from the table, because the subquery in abate reduces them to
    // the highest number and two permits look like one there.
    add("slaughter: a listed lot with two transit permits", kSlaughter,
        "SELECT bool_or((SELECT count(*) FROM kovra_pec.gta g WHERE g.id_lote_abate = a.id_lote_abate) = 2)"
        "  FROM abate a");
    // The purchase order can have receipts from several farms, and abate repeats the lot for each
    // of them. Two different values of cidade within one lot show that its farms lie in different
    // municipalities.
    add("slaughter: a lot from farms in two municipalities", kSlaughter,
        "SELECT EXISTS (SELECT 1 FROM abate GROUP BY id_lote_abate HAVING count(DISTINCT cidade) > 1)");
    // Grouping by lot and municipality together separates this case from the previous one: here
    // two farm ids must fall into the same group, which a map that groups by municipality has to
    // merge.
    add("slaughter: a lot from two farms of one municipality", kSlaughter,
        "SELECT EXISTS (SELECT 1 FROM abate GROUP BY id_lote_abate, cidade"
        "                HAVING count(DISTINCT id_propriedade_rural) > 1)");
    // The map's figure adds dead and emergency-slaughtered animals over the lot's pens, so the
    // check asks for a sum above zero.
    add("slaughter: dead and emergency-slaughtered animals", kSlaughter,
        "SELECT bool_or(qt_morto > 0) FROM abate");
    // With company and line at "all", abate does not join the table that links users to lines. At
    // least one row must therefore come from a line without a link to this login; adding that join
    // to the block would make this check fail.
    add("slaughter: a line of another user is listed", kSlaughter,
        "SELECT bool_or(NOT EXISTS (SELECT 1 FROM kovra_pcp.usuario_linha_producao u"
        "                            WHERE u.id_linha_producao = a.id_linha_producao"
        "                              AND u.usuario = trim(current_user)))"
        "  FROM abate a");
    // Reads lote, which uses left joins, so lots with a missing link are still there to be seen.
    // The first four conditions each look for one cause: no order, no adviser on the order, no
    // receipt, another process type. The last one confirms that some lot of the period really is
    // absent from abate. Its NOT IN is not upset by nulls, because abate takes the id from an
    // equality join.
    add("slaughter: lots left out for each missing link", kSlaughter,
        "SELECT bool_or(id_ordem_compra_gado IS NULL)"
        "   AND bool_or(id_ordem_compra_gado IS NOT NULL AND id_entidade_acessor IS NULL)"
        "   AND bool_or(id_ordem_compra_gado IS NOT NULL AND NOT tem_recebimento)"
        "   AND bool_or(tipo_processo <> 'M')"
        "   AND bool_or(id_lote_abate NOT IN (SELECT id_lote_abate FROM abate))"
        "  FROM lote");
    // Whole days matter because the map's period ends at midnight of 31 March: a lot stored as 31
    // March 08:00 would fall outside BETWEEN. The table is read directly, since abate and lote
    // already drop the days before and after the period.
    add("slaughter: lot dates are whole days, with lots just outside the period", kSlaughter,
        "SELECT count(*) FILTER (WHERE data <> date_trunc('day', data)) = 0"
        "   AND bool_or(data = timestamp '2026-02-28') AND bool_or(data = timestamp '2026-04-01')"
        "  FROM kovra_pec.lote_abate");

    // Receiving maps, interstate and import.
    add("receiving: interstate rows of all six types", kReceiving,
        "SELECT count(DISTINCT tipo_recepcao) = 6 FROM inter");
    // A reception without a closing date is open. Both kinds must be among the interstate rows, or
    // a filter on the situation would have nothing to separate.
    add("receiving: open and closed receptions", kReceiving,
        "SELECT bool_or(aberta) AND bool_or(NOT aberta) FROM inter");
    // The SIF comes from the box's newest receiving entry, so it is null when the box has no such
    // entry or when that entry carries no number. The check runs on rec, so domestic and foreign
    // receptions both count.
    add("receiving: boxes with and without SIF of origin", kReceiving,
        "SELECT bool_or(sif IS NULL) AND bool_or(sif IS NOT NULL) FROM rec");
    // These two boxes exercise the subquery for the SIF. Two receiving entries with different
    // numbers make its ORDER BY and LIMIT decide which one is shown. A box whose entries are of
    // another kind must stay without SIF, which depends on the filter for 'REC'.
    add("receiving: a box with two receiving entries and one with another kind only", kReceiving,
        "SELECT EXISTS (SELECT 1 FROM kovra_pcp.lote_entrada WHERE especie_movimento = 'REC'"
        "                GROUP BY numero_caixa HAVING count(DISTINCT codigo_sif) = 2)"
        "   AND EXISTS (SELECT 1 FROM kovra_pcp.lote_entrada t WHERE t.especie_movimento NOT IN ('REC', 'PRD')"
        "                AND NOT EXISTS (SELECT 1 FROM kovra_pcp.lote_entrada r"
        "                                 WHERE r.numero_caixa = t.numero_caixa AND r.especie_movimento = 'REC'))");
    // inter has already removed 'EX', so the five or more values are domestic states, enough to
    // test grouping and filtering by state.
    add("receiving: domestic suppliers in several states", kReceiving,
        "SELECT count(DISTINCT uf) >= 5 FROM inter");
    // pais is joined with LEFT JOIN, so an import from a supplier without a country keeps its row
    // and has a null description. An inner join would lose it and fail the first half.
    add("receiving: imports with and without country", kReceiving,
        "SELECT bool_or(pais IS NULL) AND bool_or(pais IS NOT NULL) FROM imp");
    // BETWEEN includes both ends, so receptions at 00:00:00 on 1 March and at 23:59:59 on 31 March
    // belong to the period. The EXISTS goes to the table for a reception one second outside it, on
    // either side, because the block has already filtered such rows out.
    add("receiving: the period's last second counts, the next midnight does not", kReceiving,
        "SELECT bool_or(data_recepcao = timestamp '2026-03-31 23:59:59')"
        "   AND bool_or(data_recepcao = timestamp '2026-03-01 00:00:00')"
        "   AND EXISTS (SELECT 1 FROM kovra_ven.recepcao_produto"
        "                WHERE data_recepcao IN (timestamp '2026-04-01', timestamp '2026-02-28 23:59:59'))"
        "  FROM inter");
    // The first two parts show that the unwanted rows exist; without them, the absence tested in
    // the third part would prove nothing. Company 3 is the one the login has no permission for,
    // and rec drops it through permissao_empresa.
    add("receiving: products without inspection and other companies' receptions are left out", kReceiving,
        "SELECT EXISTS (SELECT 1 FROM kovra_ven.item_recepcao_produto i"
        "                 JOIN kovra_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
        "                WHERE p.id_inspecao_federal IS NULL)"
        "   AND EXISTS (SELECT 1 FROM kovra_ven.recepcao_produto WHERE codigo_empresa = 3)"
        "   AND NOT EXISTS (SELECT 1 FROM rec WHERE codigo_empresa = 3)");

    // Interstate sales map: every branch of its union.
    add("interstate sales: branch 1, no container", kSales,
        "SELECT EXISTS (SELECT 1 FROM venda WHERE NOT origem_r AND NOT tem_container)");
    // tem_container and operacao_r are computed with EXISTS, not joins, so an order with several
    // containers does not repeat its items and count their weight twice. A container order of
    // another operation belongs to the international map.
    add("interstate sales: branch 2, container of an 'R' operation", kSales,
        "SELECT EXISTS (SELECT 1 FROM venda WHERE NOT origem_r AND tem_container AND operacao_r)");
    // Returns qualify by the entry date of the return note, not by the billing date of the order.
    // dev itself has no period, because the two sales maps choose different dates.
    add("interstate sales: branch 3, returns", kSales,
        "SELECT EXISTS (SELECT 1 FROM dev_inter)");
    // The origin is wrapped in coalesce before the comparison, so an order without one gives false
    // instead of null, and both origem_r and its negation can be used as plain conditions.
    add("interstate sales: branch 4, origin R without container", kSales,
        "SELECT EXISTS (SELECT 1 FROM venda WHERE origem_r AND NOT tem_container)");
    // Mirrors branch 2 for orders of origin R. The four sales branches exclude one another through
    // origin and container, so an item is not counted in two of them.
    add("interstate sales: branch 5, origin R in a container of an 'R' operation", kSales,
        "SELECT EXISTS (SELECT 1 FROM venda WHERE origem_r AND tem_container AND operacao_r)");
    // In venda the state is that of the customer's entity, while dev_inter separates home from
    // abroad by the uf stored on the customer. Keep the two columns apart when changing the block.
    add("interstate sales: customers of several states", kSales,
        "SELECT count(DISTINCT uf) >= 5 FROM venda");
    // An order billed in February and returned in March must appear, since the entry date decides.
    // Its row still carries the February billing date, which falls before the first day of the
    // period.
    add("interstate sales: a return of an order billed before the period", kSales,
        "SELECT bool_or(data_faturamento < timestamp '2026-03-01') FROM dev_inter");
    // Returns enter with a negative weight and are grouped under the billing date of their order:
    // a sale of 100 and a return of 150 leave -50. UNION ALL is needed because a plain UNION would
    // merge two items with equal values and change the sum. The filter on venda combines branches
    // 1 and 2.
    add("interstate sales: returns outweigh the day's sales", kSales,
        "SELECT EXISTS ("
        "  SELECT 1 FROM (SELECT data_faturamento, id_categoria_sif, codigo_inspecao, uf, quantidade_peso AS q"
        "                   FROM venda WHERE NOT origem_r AND (NOT tem_container OR operacao_r)"
        "                 UNION ALL"
        "                 SELECT data_faturamento, id_categoria_sif, codigo_inspecao, uf, -peso FROM dev_inter) u"
        "   GROUP BY data_faturamento, id_categoria_sif, codigo_inspecao, uf HAVING sum(q) < 0)");
    // ped admits only situation 'F', so the table is read directly. The cancelled order with a
    // billing date is the telling case: a filter on the date alone would let it through.
    add("sales: orders not billed and cancelled after billing are left out", kSales,
        "SELECT EXISTS (SELECT 1 FROM kovra_ven.pedido WHERE situacao = 'A' AND data_faturamento IS NULL)"
        "   AND EXISTS (SELECT 1 FROM kovra_ven.pedido WHERE situacao = 'C' AND data_faturamento IS NOT NULL)");

    // International sales map: every branch of its union.
    add("international sales: branch 1, container orders", kSales,
        "SELECT count(DISTINCT pais_desc) >= 5 FROM exporta WHERE NOT origem_r AND NOT operacao_r");
    // Foreign returns use the billing date for the period, unlike the interstate ones, and need a
    // country because pais is joined with an inner join.
    add("international sales: branch 2, returns of foreign customers", kSales,
        "SELECT EXISTS (SELECT 1 FROM dev_int)");
    // Origin R counts here whatever the operation of the order's category, so operacao_r is left
    // out of the condition.
    add("international sales: branch 3, origin R", kSales,
        "SELECT EXISTS (SELECT 1 FROM exporta WHERE origem_r)");
    // The same balance as in the interstate check, by country instead of state. The filter joins
    // branches 1 and 3: "not R and not operation R" or "origin R" shortens to "origin R or not
    // operation R".
    add("international sales: returns outweigh the day's exports", kSales,
        "SELECT EXISTS ("
        "  SELECT 1 FROM (SELECT data_faturamento, id_categoria_sif, codigo_inspecao, pais_desc, quantidade_peso AS q"
        "                   FROM exporta WHERE origem_r OR NOT operacao_r"
        "                 UNION ALL"
        "                 SELECT data_faturamento, id_categoria_sif, codigo_inspecao, pais_desc, -peso FROM dev_int) u"
        "   GROUP BY data_faturamento, id_categoria_sif, codigo_inspecao, pais_desc HAVING sum(q) < 0)");
    // exporta requires a country, so such an order cannot be found there. The check repeats the
    // joins from the order to the sales order and looks for the empty destination itself.
    add("international sales: a container order without destination country", kSales,
        "SELECT EXISTS (SELECT 1 FROM ped p"
        "                 JOIN kovra_ven.container c ON c.sequencial_pedido = p.sequencial_pedido"
        "                 JOIN kovra_ven.invoice i ON i.id_invoice = c.id_invoice"
        "                 JOIN kovra_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda"
        "                WHERE ov.pais_destino IS NULL)");

    // Production map.
    add("production: lot entries, with leftover lots", kProduction,
        "SELECT bool_or(sobra_producao = 1) AND bool_or(coalesce(sobra_producao, 0) = 0) FROM producao");
    // The cancellation is cut to its day before it is compared. Produced on 10 March and cancelled
    // on 11 March at 09:00, a lot still counts; cancelled on 10 March at 15:00, it counts only
    // with cancelado = 1 and a deboning weighing. producao keeps just the valid lots, so a match
    // in the second half has passed through that exception.
    add("production: lots cancelled later, and on the day with a deboning weighing, count", kProduction,
        "SELECT bool_or(date_trunc('day', data_cancelamento) > data_producao)"
        "   AND bool_or(date_trunc('day', data_cancelamento) <= data_producao AND cancelado = 1)"
        "  FROM producao");
    // entrada carries the conditions as columns instead of filtering on them, so each reason for
    // leaving a lot out can be looked for separately: invalid by cancellation, tied to a storage
    // order item, another operation, a line not linked to the login. The last line wants invalid
    // lots with either value of cancelado.
    add("production: lot entries the map leaves out", kProduction,
        "SELECT bool_or(NOT vale) AND bool_or(vale AND item_pedido_lote_armazenagem IS NOT NULL)"
        "   AND bool_or(operacao <> 'P') AND bool_or(NOT do_usuario)"
        "   AND bool_or(NOT vale AND cancelado = 1) AND bool_or(NOT vale AND cancelado = 0)"
        "  FROM entrada");
    // The limit to company 1 sits in producao, so entrada still shows company 2. The rows must
    // also pass the login and operation conditions, or switching the map to that company would
    // give nothing.
    add("production: company 2 has production", kProduction,
        "SELECT bool_or(empresa_linha = 2 AND do_usuario AND operacao = 'P') FROM entrada");
    // Three cases are wanted: never reversed, reversed on a later day and still valid, and
    // reversed on the same day and therefore invalid.
    add("production: weighings, some reversed", kProduction,
        "SELECT bool_or(vale AND data_estorno IS NULL) AND bool_or(vale AND data_estorno IS NOT NULL)"
        "   AND bool_or(NOT vale) FROM pesagem");
    // pesagem joins the user's link through the line, which removes weighings without a line, so
    // these have to be looked for in the table.
    add("production: weighings without a line exist", kProduction,
        "SELECT EXISTS (SELECT 1 FROM kovra_pcp.pesagem_produto WHERE id_linha_producao IS NULL)");
    // direto lists the category and SIF pairs with valid lots or weighings, and tem_producao says
    // whether a complementary row's pair is among them. This source reaches the stock entry
    // through conta_corrente_produto. If direto holds the same SIF with a null category, the
    // comparison can give null; bool_or skips that row, so it does not count as proof.
    add("production: stock entries linked to production, for pairs without direct production", kProduction,
        "SELECT bool_or(fonte = 'ligada' AND NOT tem_producao) FROM complementar");
    // These are entries of 'MIU' and 'SUB' products that no conta_corrente_produto row points to.
    // That NOT EXISTS keeps them apart from the linked source, so one stock entry cannot come in
    // through both.
    add("production: by-product stock entries, for pairs without direct production", kProduction,
        "SELECT bool_or(fonte = 'avulsa' AND NOT tem_producao) FROM complementar");
    // A plan counts when both its programmed date and its closing date lie in the period and the
    // quantity produced is not zero; coalesce treats a missing quantity as zero.
    add("production: production plans, for pairs without direct production", kProduction,
        "SELECT bool_or(fonte = 'plano' AND NOT tem_producao) FROM complementar");
    // The counterpart of the three checks above: rows whose pair already has direct production
    // must exist too, because they give the map's exclusion something to remove.
    add("production: complementary rows of pairs with direct production, which never count", kProduction,
        "SELECT bool_or(fonte = 'avulsa' AND tem_producao) AND bool_or(fonte = 'plano' AND tem_producao)"
        "  FROM complementar");

    // Product listing.
    add("listing: the default category 99999 has products", kListing,
        "SELECT EXISTS (SELECT 1 FROM lista WHERE id_categoria_sif = 99999)");
    // branco tests for a matching inspection row, not for a null id, so an id that points to no
    // row is blank as well; hence the two halves. Product 9991 is excluded by its code, and the
    // EXISTS shows that it has a null SIF and the same category, so it would otherwise meet those
    // conditions.
    add("listing: blank SIF, null and dangling references, code 9991 left out", kListing,
        "SELECT bool_or(id_inspecao_federal IS NULL) AND bool_or(id_inspecao_federal IS NOT NULL)"
        "   AND EXISTS (SELECT 1 FROM kovra_ven.produto WHERE codigo_produto = '9991'"
        "                AND id_inspecao_federal IS NULL AND id_categoria_sif = 99999)"
        "  FROM branco WHERE id_categoria_sif = 99999");
    // The block's joins and filters hide these products, so they are looked for in the tables: a
    // material whose situation is not 'D', one whose type is not 'P', and a product without a
    // matching category. NOT EXISTS covers both a null category and one that points nowhere.
    add("listing: blocked, non-product and uncategorised products are left out", kListing,
        "SELECT EXISTS (SELECT 1 FROM kovra_ven.produto p JOIN kovra_mat.material m"
        "                  ON m.codigo_material = p.codigo_material WHERE m.situacao <> 'D')"
        "   AND EXISTS (SELECT 1 FROM kovra_ven.produto p JOIN kovra_mat.material m"
        "                  ON m.codigo_material = p.codigo_material WHERE m.tipo_material <> 'P')"
        "   AND EXISTS (SELECT 1 FROM kovra_ven.produto p WHERE NOT EXISTS"
        "                 (SELECT 1 FROM kovra_ven.v_categoria_sif c WHERE c.id_categoria_sif = p.id_categoria_sif))");

    // Filter lookups: every list has rows.
    add("lookups: every filter list has rows", kListing,
        "SELECT (SELECT count(*) FROM kovra_mat.familia) > 0 AND (SELECT count(*) FROM kovra_mat.grupo) > 0"
        "   AND (SELECT count(*) FROM kovra_pcp.familia WHERE ativo = 0) > 0"
        "   AND (SELECT count(*) FROM kovra_ven.linha) > 0"
        "   AND (SELECT count(*) FROM kovra_pcp.parametro_lote WHERE codigo_empresa = 1) > 0"
        "   AND (SELECT count(*) FROM kovra_pcp.tabela_pcp) > 0 AND (SELECT count(*) FROM kovra_fis.pais) > 0"
        "   AND (SELECT count(*) FROM kovra_mat.estado) > 0 AND (SELECT count(*) FROM kovra_pec.inspecao_federal) > 0"
        "   AND (SELECT count(*) FROM kovra_ven.v_categoria_sif) > 0");
}

void DemoPlantTest::mapPaths()
{
    QFETCH(QString, sql);
    QString answer;
    // A query that raises an error becomes the failure of its own row, with the database's
    // message, and the remaining rows still run.
    try {
        answer = db_->scalar(sql);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    // PostgreSQL writes a true boolean as "t". A false "f" fails, and so does the null that
    // bool_or gives over no rows.
    QCOMPARE(answer, QStringLiteral("t"));
}

void DemoPlantTest::loadIsDeterministicAndIdempotent()
{
    // Scratch database of this test, as the superuser: loading seed 1, then
    // seed 2, then seed 1 again must give back the first content exactly,
    // with the same ids (no sequence may leak into the rows).
    // Named after the test database, so that two runs on one cluster, each
    // with its own test database, never share it.
    const QString testDb = QString::fromStdString(kovra::test::testConninfo()).section(QStringLiteral("dbname="), 1).section(' ', 0, 0);
    // Takes the text after "dbname=" up to the next blank: "dbname=kovra_test user=x" gives
    // kovra_test, and the scratch database becomes kovra_test_demo_check. This needs a connection
    // string in keyword form.
    const QString scratch = testDb + QStringLiteral("_demo_check");
    // The period and size stay the same for the three loads, so the seed is the only thing that
    // can change the content.
    const QStringList period{QStringLiteral("--size"), QStringLiteral("small"),
                             QStringLiteral("--ref-date"), QStringLiteral("2026-03-01"),
                             QStringLiteral("--days"), QStringLiteral("31")};
    // One line for each table, with its name, row count and checksum. The fixed order allows two
    // digests to be compared position by position.
    const QString digestSql = QStringLiteral("SELECT table_name, row_count, md5 FROM demo.digest() ORDER BY 1");

    // Runs once, before the loop. The loads then follow one another in the same database, which is
    // what lets the test see whether a load replaces the content of the one before.
    QString error = runScript(QStringLiteral("hostdb/apply.sh"), {scratch, QStringLiteral("--recreate")});
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Nested as load, table, field: digests.at(0) is the first load, and each of its entries holds
    // the name, the count and the checksum.
    QList<QList<QStringList>> digests;
    for (const char *seed : {"1", "2", "1"}) {
        error = runScript(QStringLiteral("hostdb/demo/load.sh"),
                          QStringList{scratch, QStringLiteral("--seed"), QString::fromLatin1(seed)} + period);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Opened as the superuser because the application's login has no access to the demo
        // schema. As a local of the loop body it is destroyed before the next load starts.
        PgConn admin(adminConninfo(scratch));
        digests << admin.rows(digestSql);
    }

    // The third load used seed 1 again after seed 2. Equal digests show that the content depends
    // on the seed and not on what the database held before.
    QCOMPARE(digests.at(2), digests.at(0));
    // Without this check the comparison above would also pass if the seed were ignored or the
    // digest did not notice a change in the rows.
    QVERIFY(digests.at(1) != digests.at(0));
    // Two empty tables have equal digests too, so each table must hold rows; field 1 is the count
    // and field 0 names the table in the message.
    for (const QStringList &table : digests.at(0))
        QVERIFY2(table.at(1).toLongLong() > 0, qPrintable(table.at(0) + QStringLiteral(" is empty")));

    // PostgreSQL refuses to drop the database a session is connected to, so this connection goes
    // to another one of the cluster.
    PgConn admin(adminConninfo(QStringLiteral("postgres")));
    // FORCE ends sessions still open on the scratch database, which would otherwise block the
    // drop. The name goes in unquoted, so it must be a plain identifier. A failed check above
    // returns early and leaves the database in place.
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(scratch));
}

// Creates a QCoreApplication without any GUI, so the test runs without a display and QProcess has
// its application object.
QTEST_GUILESS_MAIN(DemoPlantTest)
#include "demo_plant_test.moc"
