-- The records behind each row of the production map of the manual kind:
-- the lot entries and product weighings as in the automatic kind's register
-- (Registros_Prod), and, for a category and SIF group without either, each
-- item of the period's closed production plans the map takes instead
-- (item_tabela_pcp, its produced quantity), where the automatic kind takes
-- the by-products' stock entries. Rows, moments and order as there.
WITH DIRETA AS (
  SELECT TMP.TABELA,
         CAST(TRIM_SCALE(TMP.ID) AS VARCHAR(40)) ID,
         CAST(TRIM_SCALE(TMP.LOTE) AS VARCHAR(40)) LOTE,
         CAST(TRIM_SCALE(TMP.ORDEM) AS VARCHAR(40)) ORDEM,
         TMP.PRODUTO,
         CASE WHEN TMP.REGISTRO = TRUNC(TMP.REGISTRO) THEN TO_CHAR(TMP.REGISTRO, 'YYYY-MM-DD') ELSE TO_CHAR(TMP.REGISTRO, 'YYYY-MM-DD HH24:MI:SS') END REGISTRO,
         TMP.ID_LOCAL_PRODUCAO,
         TMP.Data_Producao,
         TMP.data_etiqueta,
         CAT.ID_CATEGORIA_SIF,
         CAT.DESCRICAO,
         INSP.CODIGO_INSPECAO,
         INSP.DESCRICAO DESC_SIF,
         TMP.COMESTIVEL,
         CAST(TRIM_SCALE(TMP.QUANTIDADE) AS VARCHAR(40)) QUANTIDADE,
         CASE WHEN TMP.sobra_producao = 1 THEN CAST(TRIM_SCALE(TMP.QUANTIDADE) AS VARCHAR(40)) ELSE '0' END PESO_SOBRA
    FROM (SELECT 'lote_entrada' TABELA,
                 le.id_lote_entrada ID,
                 l.numero_lote LOTE,
                 le.id_tabela_pcp ORDEM,
                 pr.codigo_produto PRODUTO,
                 le.Data_Producao REGISTRO,
                 le.Id_Local_Producao ID_LOCAL_PRODUCAO,
                 le.Data_Producao,
                 TRUNC(le.data_etiqueta) data_etiqueta,
                 PR.ID_CATEGORIA_SIF,
                 PR.ID_INSPECAO_FEDERAL,
                 CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                 le.Peso QUANTIDADE,
                 l.sobra_producao
            FROM kovra_pcp.lote_entrada le
            JOIN kovra_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp + 0
            JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
            JOIN kovra_pcp.usuario_linha_producao u ON lp.Id_Linha_Producao = u.Id_Linha_Producao
            JOIN kovra_fis.empresa e ON lp.codigo_empresa = e.codigo_empresa
            JOIN kovra_ven.produto pr ON le.sequencial_produto = pr.sequencial_produto
            JOIN kovra_ven.linha li ON pr.Sequencial_Linha = li.Sequencial_Linha
            JOIN kovra_mat.material m ON pr.codigo_material = m.codigo_material
            JOIN kovra_pcp.parametro_lote l ON le.id_parametro_lote = l.id_parametro_lote
            JOIN kovra_pcp.item_tabela_pcp it ON le.id_item_tabela_pcp = it.id_item_tabela_pcp
           WHERE le.producao = 1
             AND op.operacao = :operacao
             AND le.especie_movimento = :especie_movimento
             AND KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
             AND u.usuario = TRIM(USER)
             AND le.item_pedido_lote_armazenagem IS NULL
             AND (le.data_cancelamento IS NULL
                  OR (trunc(le.data_cancelamento) > le.data_producao)
                  OR (le.cancelado = 1
                      AND le.id_lote_entrada IN (SELECT pd.id_lote_entrada FROM kovra_pec.pesagem_desossa pd)))
             AND le.data_producao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
             AND lp.Codigo_Empresa = :CODIGO_EMPRESA
          UNION ALL
          SELECT 'pesagem_produto',
                 p.id_pesagem_produto,
                 l.numero_lote,
                 NULL,
                 pr.codigo_produto,
                 p.Data_Movimento,
                 NULL,
                 trunc(p.Data_Movimento),
                 trunc(p.Data_Movimento),
                 PR.ID_CATEGORIA_SIF,
                 PR.ID_INSPECAO_FEDERAL,
                 CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END,
                 P.Peso,
                 nvl(l.sobra_producao,0)
            FROM kovra_pcp.pesagem_produto p
            JOIN kovra_ven.produto pr ON p.sequencial_produto = pr.sequencial_produto
            JOIN kovra_ven.linha li ON pr.Sequencial_Linha = li.Sequencial_Linha
            JOIN kovra_mat.material m ON pr.codigo_material = m.codigo_material
            JOIN kovra_pcp.parametro_lote l ON p.id_parametro_lote = l.id_parametro_lote
            JOIN kovra_pcp.linha_producao lp ON p.id_linha_producao = lp.id_linha_producao
            JOIN kovra_pcp.usuario_linha_producao u ON lp.Id_Linha_Producao = u.Id_Linha_Producao
            JOIN kovra_fis.empresa e ON lp.codigo_empresa = e.codigo_empresa
           WHERE KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
             AND u.usuario = TRIM(USER)
             AND p.data_movimento BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
             AND (p.data_estorno IS NULL OR (trunc(p.data_estorno) > p.data_movimento))
             AND lp.Codigo_Empresa = :CODIGO_EMPRESA) TMP
    JOIN KOVRA_PEC.INSPECAO_FEDERAL INSP ON TMP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
    LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF CAT ON TMP.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
   WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
     AND TMP.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,TMP.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
),
-- The production plans' items of the manual kind, one row per item.
COMPLEMENTAR AS (
  SELECT 'item_tabela_pcp' TABELA,
         CAST(TRIM_SCALE(TMP2.ID) AS VARCHAR(40)) ID,
         CAST(NULL AS VARCHAR(40)) LOTE,
         CAST(TRIM_SCALE(TMP2.ORDEM) AS VARCHAR(40)) ORDEM,
         TMP2.PRODUTO,
         CASE WHEN TMP2.REGISTRO = TRUNC(TMP2.REGISTRO) THEN TO_CHAR(TMP2.REGISTRO, 'YYYY-MM-DD') ELSE TO_CHAR(TMP2.REGISTRO, 'YYYY-MM-DD HH24:MI:SS') END REGISTRO,
         TMP2.ID_LOCAL_PRODUCAO,
         TMP2.Data_Producao,
         TMP2.data_etiqueta,
         TMP2.ID_CATEGORIA_SIF,
         CAT.DESCRICAO,
         INSP.CODIGO_INSPECAO,
         INSP.DESCRICAO DESC_SIF,
         TMP2.COMESTIVEL,
         CAST(TRIM_SCALE(TMP2.QUANTIDADE) AS VARCHAR(40)) QUANTIDADE,
         CAST('0' AS VARCHAR(40)) PESO_SOBRA
    FROM (SELECT I.ID_ITEM_TABELA_PCP ID,
                 T.ID_TABELA_PCP ORDEM,
                 PR.CODIGO_PRODUTO PRODUTO,
                 T.DATA_PROGRAMACAO REGISTRO,
                 CAST(NULL AS NUMERIC) ID_LOCAL_PRODUCAO,
                 trunc(t.data_programacao) Data_Producao,
                 trunc(t.data_programacao) data_etiqueta,
                 PR.ID_CATEGORIA_SIF,
                 PR.ID_INSPECAO_FEDERAL,
                 CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                 NVL(I.QUANTIDADE_PRODUZIDA,0) QUANTIDADE
            FROM kovra_ven.produto pr
            JOIN kovra_pcp.item_tabela_pcp i ON pr.sequencial_produto = i.sequencial_produto
            JOIN kovra_pcp.tabela_pcp t ON i.id_tabela_pcp = t.id_tabela_pcp
            LEFT JOIN kovra_pcp.processo ps ON i.id_processo = ps.id_processo
            JOIN KOVRA_VEN.LINHA Li ON PR.SEQUENCIAL_LINHA = Li.SEQUENCIAL_LINHA
           WHERE (pr.movimentacao_producao = 'M' OR t.origem = 'B')
             AND t.data_programacao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
             AND T.DATA_FECHAMENTO BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
             AND NVL(I.QUANTIDADE_PRODUZIDA,0)<>0
             AND I.CODIGO_EMPRESA = :CODIGO_EMPRESA) TMP2
    JOIN KOVRA_PEC.INSPECAO_FEDERAL INSP ON TMP2.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
    LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF CAT ON TMP2.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
   WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
     AND CAT.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,CAT.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
),
-- Each record with its moment's values. The direct production's moment is
-- its production time, category and SIF group; a plan item's is its plan's day,
-- category and SIF group (place and label day are the day's too). A plan
-- item counts only where the category and SIF group have no direct
-- production (a category the view lacks is never such a pair).
MOMENTO AS MATERIALIZED (
  SELECT D.*,
         0 COMPLEMENTAR,
         MAX(D.DESCRICAO) OVER W M_DESCRICAO,
         MAX(D.DESC_SIF) OVER W M_DESC_SIF,
         MAX(D.COMESTIVEL) OVER W M_COMESTIVEL,
         MIN(D.data_etiqueta) OVER W M_ETIQUETA
    FROM DIRETA D
  WINDOW W AS (PARTITION BY D.ID_CATEGORIA_SIF, D.CODIGO_INSPECAO, D.Data_Producao ORDER BY D.TABELA COLLATE "C", D.ID COLLATE "C"
               ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
  UNION ALL
  SELECT C.*,
         1,
         MAX(C.DESCRICAO) OVER W,
         MAX(C.DESC_SIF) OVER W,
         MAX(C.COMESTIVEL) OVER W,
         C.data_etiqueta
    FROM COMPLEMENTAR C
  WINDOW W AS (PARTITION BY C.ID_CATEGORIA_SIF, C.CODIGO_INSPECAO, C.Data_Producao ORDER BY C.TABELA COLLATE "C", C.ID COLLATE "C"
               ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
),
-- The records summed once into the few groups the rows and the pairs
-- below are made of: every record of a group has the same row and counts
-- or not alike, so the million records are read once here, not once for
-- the pairs and once for the rows.
GRUPOS AS (
  SELECT M.COMPLEMENTAR, M.ID_CATEGORIA_SIF, M.CODIGO_INSPECAO, M.M_DESC_SIF, M.M_COMESTIVEL, M.M_DESCRICAO,
         MAX(M.Data_Producao) DATA_PRODUCAO, MAX(M.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO, MAX(M.M_ETIQUETA) M_ETIQUETA
    FROM MOMENTO M
   GROUP BY M.COMPLEMENTAR, M.ID_CATEGORIA_SIF, M.CODIGO_INSPECAO, M.M_DESC_SIF, M.M_COMESTIVEL, M.M_DESCRICAO
),
-- A plan item counts where its category and SIF group have no direct
-- production (a category the view lacks is never such a pair).
PARES AS (
  SELECT G.ID_CATEGORIA_SIF, G.CODIGO_INSPECAO
    FROM GRUPOS G
   WHERE G.COMPLEMENTAR = 0 AND G.ID_CATEGORIA_SIF IS NOT NULL
   GROUP BY G.ID_CATEGORIA_SIF, G.CODIGO_INSPECAO
),
-- The row's production date and place are the largest of its records',
-- its label day the latest of its moments'.
LINHAS AS (
  SELECT COALESCE(G.ID_CATEGORIA_SIF, -1) CHAVE_CATEGORIA, G.CODIGO_INSPECAO, COALESCE(G.M_DESC_SIF, '') CHAVE_DESC_SIF,
         G.M_COMESTIVEL, COALESCE(G.M_DESCRICAO, '') CHAVE_DESCRICAO,
         CASE WHEN MAX(G.Data_Producao) = TRUNC(MAX(G.Data_Producao)) THEN TO_CHAR(MAX(G.Data_Producao), 'YYYY-MM-DD') ELSE TO_CHAR(MAX(G.Data_Producao), 'YYYY-MM-DD HH24:MI:SS') END DATA_PRODUCAO,
         CAST(TRIM_SCALE(MAX(G.ID_LOCAL_PRODUCAO)) AS VARCHAR(40)) ID_LOCAL_PRODUCAO,
         CASE WHEN MAX(G.M_ETIQUETA) = TRUNC(MAX(G.M_ETIQUETA)) THEN TO_CHAR(MAX(G.M_ETIQUETA), 'YYYY-MM-DD') ELSE TO_CHAR(MAX(G.M_ETIQUETA), 'YYYY-MM-DD HH24:MI:SS') END DATA_ETIQUETA,
         CAST(TRIM_SCALE(MAX(G.ID_CATEGORIA_SIF)) AS VARCHAR(40)) ID_CATEGORIA_SIF,
         CAST(TRIM_SCALE(G.CODIGO_INSPECAO) AS VARCHAR(40)) TEXTO_INSPECAO
    FROM GRUPOS G
   WHERE G.COMPLEMENTAR = 0
      OR NOT EXISTS (SELECT 1 FROM PARES P
                      WHERE P.ID_CATEGORIA_SIF = G.ID_CATEGORIA_SIF AND P.CODIGO_INSPECAO = G.CODIGO_INSPECAO)
   GROUP BY 1, 2, 3, 4, 5
)
-- Every text as the maps' CSVs write it (a day without its time at
-- midnight, numbers without trailing zeros), made where the records are
-- read, so that the reader only copies them.
SELECT L.DATA_PRODUCAO,
       L.ID_LOCAL_PRODUCAO,
       L.DATA_ETIQUETA,
       L.ID_CATEGORIA_SIF,
       M.M_DESCRICAO DESCRICAO,
       L.TEXTO_INSPECAO CODIGO_INSPECAO,
       M.M_DESC_SIF DESC_SIF,
       M.M_COMESTIVEL COMESTIVEL,
       M.TABELA,
       M.ID,
       M.LOTE,
       M.ORDEM,
       M.PRODUTO,
       M.REGISTRO DATA_REGISTRO,
       M.QUANTIDADE PESO_KG,
       M.PESO_SOBRA SOBRA_KG
  FROM MOMENTO M
  JOIN LINHAS L
    ON L.CHAVE_CATEGORIA = COALESCE(M.ID_CATEGORIA_SIF, -1) AND L.CODIGO_INSPECAO = M.CODIGO_INSPECAO
   AND L.CHAVE_DESC_SIF = COALESCE(M.M_DESC_SIF, '') AND L.M_COMESTIVEL = M.M_COMESTIVEL
   AND L.CHAVE_DESCRICAO = COALESCE(M.M_DESCRICAO, '')
 WHERE M.COMPLEMENTAR = 0
    OR NOT EXISTS (SELECT 1 FROM PARES P
                    WHERE P.ID_CATEGORIA_SIF = M.ID_CATEGORIA_SIF AND P.CODIGO_INSPECAO = M.CODIGO_INSPECAO)
