-- Check of the production map (kind "Automática", the screen's default): the
-- lot entries and product weighings of the company and period, on the
-- user's production lines, that the map counts by their kind but cannot
-- list.
--
-- Lot entries: produced (PRODUCAO 1, :especie_movimento), of a production
-- table of operation :operacao whose line belongs to the company, not for a
-- storage order, not cancelled before they were produced (or cancelled and
-- deboned). Weighings: on a line of the company, not reversed before they
-- were made.
--
-- Reasons, first missing register along the map's joins: the product, its
-- sales line, its material, the lot parameter, the production table's item
-- (lot entries), an inspection record with a code (SIF group), the product's
-- SIF category (a category id the category view does not hold is still
-- listed by the map, without a description).
--
-- The month's movements are many and their registers few: each product's
-- own reasons are worked out once, and a movement is looked at further only
-- when its product has one or a register it names is missing.
WITH produto AS NOT MATERIALIZED (
  SELECT pr.sequencial_produto,
         pr.codigo_produto,
         CASE WHEN li.sequencial_linha IS NULL THEN 'PRODUTO_SEM_LINHA_VENDA'
              WHEN m.codigo_material IS NULL THEN 'PRODUTO_SEM_MATERIAL'
         END antes_do_lote,
         CASE WHEN insp.codigo_inspecao IS NULL THEN 'PRODUTO_SEM_GRUPO_SIF'
              WHEN pr.id_categoria_sif IS NULL THEN 'PRODUTO_SEM_CATEGORIA'
         END depois_do_lote
    FROM KOVRA_VEN.PRODUTO pr
    LEFT JOIN KOVRA_VEN.LINHA li ON li.sequencial_linha = pr.sequencial_linha
    LEFT JOIN KOVRA_MAT.MATERIAL m ON m.codigo_material = pr.codigo_material
    LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = pr.id_inspecao_federal
), produto_completo AS NOT MATERIALIZED (
  SELECT sequencial_produto FROM produto WHERE antes_do_lote IS NULL AND depois_do_lote IS NULL
)
SELECT x.motivo, x.movimento, x.lote, x.recepcao, x.pedido, x.produto, x.data, 0 cabecas, x.peso
  FROM (SELECT CASE WHEN pr.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN pr.antes_do_lote IS NOT NULL THEN pr.antes_do_lote
                    WHEN l.id_parametro_lote IS NULL THEN 'SEM_PARAMETRO_LOTE'
                    WHEN it.id_item_tabela_pcp IS NULL THEN 'SEM_ITEM_ORDEM'
                    ELSE pr.depois_do_lote
               END motivo,
               'lote_entrada ' || CAST(le.id_lote_entrada AS VARCHAR(40)) movimento,
               CAST(l.numero_lote AS VARCHAR(40)) lote,
               CAST(NULL AS VARCHAR(40)) recepcao,
               CAST(le.id_tabela_pcp AS VARCHAR(40)) pedido,
               nvl(pr.codigo_produto, CAST(le.sequencial_produto AS VARCHAR(40))) produto,
               le.data_producao data,
               le.peso
          FROM KOVRA_PCP.LOTE_ENTRADA le
          JOIN KOVRA_PCP.TABELA_PCP op ON op.id_tabela_pcp = le.id_tabela_pcp
          JOIN KOVRA_PCP.LINHA_PRODUCAO lp ON lp.id_linha_producao = op.id_linha_producao
          JOIN KOVRA_PCP.USUARIO_LINHA_PRODUCAO u ON u.id_linha_producao = lp.id_linha_producao
          JOIN KOVRA_FIS.EMPRESA e ON e.codigo_empresa = lp.codigo_empresa
          LEFT JOIN KOVRA_PCP.ITEM_TABELA_PCP it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp
          LEFT JOIN produto pr ON pr.sequencial_produto = le.sequencial_produto
          LEFT JOIN KOVRA_PCP.PARAMETRO_LOTE l ON l.id_parametro_lote = le.id_parametro_lote
         WHERE le.producao = 1
           AND op.operacao = :operacao
           AND le.especie_movimento = :especie_movimento
           AND KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
           AND u.usuario = TRIM(USER)
           AND le.item_pedido_lote_armazenagem IS NULL
           AND (le.data_cancelamento IS NULL
                OR (trunc(le.data_cancelamento) > le.data_producao)
                OR (le.cancelado = 1
                    AND le.id_lote_entrada IN (SELECT pd.id_lote_entrada FROM KOVRA_PEC.PESAGEM_DESOSSA pd)))
           AND le.data_producao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
           AND lp.codigo_empresa = :CODIGO_EMPRESA
           AND (le.sequencial_produto IS NULL
                OR le.sequencial_produto NOT IN (SELECT c.sequencial_produto FROM produto_completo c)
                OR le.id_parametro_lote IS NULL
                OR le.id_parametro_lote NOT IN (SELECT pl.id_parametro_lote FROM KOVRA_PCP.PARAMETRO_LOTE pl)
                OR it.id_item_tabela_pcp IS NULL)
        UNION ALL
        SELECT CASE WHEN pr.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN pr.antes_do_lote IS NOT NULL THEN pr.antes_do_lote
                    WHEN l.id_parametro_lote IS NULL THEN 'SEM_PARAMETRO_LOTE'
                    ELSE pr.depois_do_lote
               END motivo,
               'pesagem_produto ' || CAST(p.id_pesagem_produto AS VARCHAR(40)) movimento,
               CAST(l.numero_lote AS VARCHAR(40)) lote,
               CAST(NULL AS VARCHAR(40)) recepcao,
               CAST(NULL AS VARCHAR(40)) pedido,
               nvl(pr.codigo_produto, CAST(p.sequencial_produto AS VARCHAR(40))) produto,
               p.data_movimento data,
               p.peso
          FROM KOVRA_PCP.PESAGEM_PRODUTO p
          JOIN KOVRA_PCP.LINHA_PRODUCAO lp ON lp.id_linha_producao = p.id_linha_producao
          JOIN KOVRA_PCP.USUARIO_LINHA_PRODUCAO u ON u.id_linha_producao = lp.id_linha_producao
          JOIN KOVRA_FIS.EMPRESA e ON e.codigo_empresa = lp.codigo_empresa
          LEFT JOIN produto pr ON pr.sequencial_produto = p.sequencial_produto
          LEFT JOIN KOVRA_PCP.PARAMETRO_LOTE l ON l.id_parametro_lote = p.id_parametro_lote
         WHERE KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
           AND u.usuario = TRIM(USER)
           AND p.data_movimento BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
           AND (p.data_estorno IS NULL OR (trunc(p.data_estorno) > p.data_movimento))
           AND lp.codigo_empresa = :CODIGO_EMPRESA
           AND (p.sequencial_produto IS NULL
                OR p.sequencial_produto NOT IN (SELECT c.sequencial_produto FROM produto_completo c)
                OR p.id_parametro_lote IS NULL
                OR p.id_parametro_lote NOT IN (SELECT pl.id_parametro_lote FROM KOVRA_PCP.PARAMETRO_LOTE pl))) x
 WHERE x.motivo IS NOT NULL
 ORDER BY 1, 7, 2
