-- Production map, production kind "Manual": per SIF category, SIF group and
-- edible flag, the weight produced in the period and the weight of leftover
-- lots, from the lot entries and product weighings of the user's production
-- lines, plus the by-products of the production plans for the category/SIF
-- pairs that have no direct production.
--
-- The optional conditions are blocks between start and end markers, switched
-- on and off by name before the statement opens; a block's parameters exist
-- only while it is on. The list filters read the session's list table (key 1
-- lines to include, 2 SIF groups to leave out, 3 lines to leave out).
--
-- PRODUCAO holds the production rows once, one row per category, SIF group,
-- SIF description and edible flag, as the two groupings of the map (by place,
-- moment, label day, category and SIF group; then by moment, category and SIF
-- group) followed by the final one would leave them; the exclusion pairs are
-- its category/SIF pairs, so the lot entries and weighings of the period are
-- read a single time for them.
--
-- Production dates carry the time of day, so a grouping by moment hardly
-- reduces the rows: over a month it leaves nearly as many groups as rows, and
-- they all pass from the parallel workers to the leading process. Only two
-- things of the result depend on the moments: the label day, the latest over
-- the moments of each moment's earliest label day, and the split of a pair
-- whose rows differ in SIF description or edible flag, where each moment
-- takes its largest. Everything else (sums, latest date, largest place) is
-- the same taken over the pair's rows directly. So PARES groups the rows by
-- category and SIF group alone, each of the two selects of the rows on its
-- own (so that the planner sees the products' own columns and counts the
-- rows it joins right), with category and SIF group as whole numbers (each
-- the count of distinct values up to it in its own table: the same value, the
-- same number; no value, no number). Besides the sums it keeps what settles
-- the label day without the moments: a row is regular when its label day is
-- its production day, and then its moment's earliest label day is that day
-- unless an irregular row (another label day) shares the moment. With at
-- most two irregular rows, their moments are the earliest and the latest of
-- them; when the latest regular moment is neither, the label day is the
-- larger of its day and those two moments' own earliest label days.
--
-- MOMENTOS reads the moments where that is not enough, through the date
-- indexes: the one or two irregular moments of such a pair, and, for a pair
-- that needs them all (more irregular rows, the latest regular moment among
-- them, or products of the pair that differ in SIF description or edible
-- flag: MIX, from the products themselves), every moment of the period. The
-- inspection subselect and the block switch hold there as everywhere: the
-- statement of the rows is written out at each use.
--
-- Two forms keep the reading and joining of the period's rows open to the
-- server's parallel workers: the inspection subselect is written out at each
-- use (shared in a WITH and read twice, it becomes a work table, which only
-- the leading process may read), and the deboning check is an IN over the
-- deboning weighings rather than a correlated EXISTS. The "+ 0" on one side
-- of two joins keeps an index on that column out of the plan.
WITH PARES AS (
  SELECT A.*,
         CASE WHEN MIX.CHAVE_SIF IS NULL THEN 0 ELSE 1 END MISTO
    FROM (SELECT G.CHAVE_CATEGORIA,
                 G.CHAVE_SIF,
                 MAX(G.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                 MAX(G.Data_Producao) Data_Producao,
                 MAX(G.CHAVE_DESC_SIF) CHAVE_DESC_SIF,
                 MAX(G.COMESTIVEL) COMESTIVEL,
                 MAX(G.MOMENTO_REGULAR) MOMENTO_REGULAR,
                 SUM(G.N_IRREGULAR) N_IRREGULAR,
                 MIN(G.IRREGULAR_1) IRREGULAR_1,
                 MAX(G.IRREGULAR_2) IRREGULAR_2,
                 SUM(G.QUANTIDADE) QUANTIDADE,
                 SUM(G.PESO_SOBRA) PESO_SOBRA
            FROM (SELECT R.CHAVE_CATEGORIA,
                         R.CHAVE_SIF,
                         MAX(R.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                         MAX(R.Data_Producao) Data_Producao,
                         MAX(R.CHAVE_DESC_SIF) CHAVE_DESC_SIF,
                         MAX(R.COMESTIVEL) COMESTIVEL,
                         MAX(R.REGULAR) MOMENTO_REGULAR,
                         COUNT(R.IRREGULAR) N_IRREGULAR,
                         MIN(R.IRREGULAR) IRREGULAR_1,
                         MAX(R.IRREGULAR) IRREGULAR_2,
                         SUM(R.QUANTIDADE) QUANTIDADE,
                         SUM(R.PESO_SOBRA) PESO_SOBRA
                    FROM (SELECT CAT.CHAVE_CATEGORIA,
                                 INSP.CHAVE_SIF,
                                 INSP.CHAVE_DESC_SIF,
                                 TMP.ID_LOCAL_PRODUCAO,
                                 TMP.Data_Producao,
                                 CASE WHEN TMP.COMESTIVEL = 'SIM' THEN 1 ELSE 0 END COMESTIVEL,
                                 CASE WHEN TMP.data_etiqueta = TRUNC(TMP.Data_Producao) THEN TMP.Data_Producao END REGULAR,
                                 CASE WHEN TMP.data_etiqueta <> TRUNC(TMP.Data_Producao) THEN TMP.Data_Producao END IRREGULAR,
                                 TMP.QUANTIDADE,
                                 decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0) PESO_SOBRA
                            FROM (SELECT DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, le.Id_Local_Producao) ID_LOCAL_PRODUCAO,
                                             le.Data_Producao,
                                             TRUNC(le.data_etiqueta) DATA_ETIQUETA,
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
                                        LEFT JOIN kovra_ven.ordem_venda ov ON it.id_ordem_venda = ov.id_ordem_venda
                                        LEFT JOIN kovra_pcp.grupo g ON pr.id_grupo = g.id_grupo
                                        LEFT JOIN kovra_pcp.familia f ON op.id_familia = f.id_familia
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
                                         /*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE)/*NRO_LOTE(F)*/
                                         /*TABELA(I)*/AND NVL(le.Id_Tabela_Pcp, 0) = DECODE(:ID_TABELA_PCP,0,NVL(le.Id_Tabela_Pcp, 0),:ID_TABELA_PCP)/*TABELA(F)*/
                                         /*GRUPO(I)*/AND m.Codigo_Grupo = DECODE(:CODIGO_GRUPO, 0, m.Codigo_Grupo, :CODIGO_GRUPO)/*GRUPO(F)*/
                                         /*FAMILIA(I)*/AND m.Codigo_Familia = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,:CODIGO_FAMILIA)/*FAMILIA(F)*/
                                         /*LINHA(I)*/AND li.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',li.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/
                                         /*FAMILIA_REND(I)*/AND f.codigo_familia = decode(:CODIGO_FAMILIA_REND,0,f.codigo_familia,:CODIGO_FAMILIA_REND)/*FAMILIA_REND(F)*/
                                         /*LINHA_PRODUCAO(I)*/AND le.Id_Linha_Producao IN (SELECT lproducao.id_linha_producao
                                                                    FROM kovra_pcp.linha_producao lproducao
                                                                    JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                                    JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                                      ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                                   WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                                     AND usuario_linha.usuario = TRIM(USER)
                                                                     AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                                     AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 1))/*LINHA_PRODUCAO(F)*/
                                         /*LINHA_PRODUCAO_NAO(I)*/AND le.Id_Linha_Producao NOT IN (SELECT lproducao.id_linha_producao
                                                                    FROM kovra_pcp.linha_producao lproducao
                                                                    JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                                    JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                                      ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                                   WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                                     AND usuario_linha.usuario = TRIM(USER)
                                                                     AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                                     AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 3))/*LINHA_PRODUCAO_NAO(F)*/) TMP
                          JOIN (SELECT INSP.ID_INSPECAO_FEDERAL, INSP.CODIGO_INSPECAO, INSP.DESCRICAO, INSP.CHAVE_SIF, INSP.CHAVE_DESC_SIF
                                FROM (SELECT I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO,
                                             COUNT(DISTINCT X.CODIGO_INSPECAO) CHAVE_SIF,
                                             CASE WHEN I.DESCRICAO IS NOT NULL THEN COUNT(DISTINCT Y.DESCRICAO) END CHAVE_DESC_SIF
                                        FROM KOVRA_PEC.INSPECAO_FEDERAL I
                                        LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL X ON X.CODIGO_INSPECAO <= I.CODIGO_INSPECAO
                                        LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL Y ON Y.DESCRICAO <= I.DESCRICAO
                                       GROUP BY I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO) INSP
                                WHERE INSP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                                /*INSP_CODIGO_NAO(I)*/AND INSP.CODIGO_INSPECAO NOT IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)/*INSP_CODIGO_NAO(F)*/) INSP ON TMP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                          LEFT JOIN (SELECT C.ID_CATEGORIA_SIF, COUNT(DISTINCT X.ID_CATEGORIA_SIF) CHAVE_CATEGORIA
                                       FROM KOVRA_VEN.V_CATEGORIA_SIF C
                                       JOIN KOVRA_VEN.V_CATEGORIA_SIF X ON X.ID_CATEGORIA_SIF <= C.ID_CATEGORIA_SIF
                                      GROUP BY C.ID_CATEGORIA_SIF) CAT ON TMP.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
                          LEFT JOIN KOVRA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = TMP.ID_LOCAL_PRODUCAO
                           WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
                             AND TMP.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,TMP.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
                          ) R
                   GROUP BY R.CHAVE_CATEGORIA, R.CHAVE_SIF
                  UNION ALL
                  SELECT R.CHAVE_CATEGORIA,
                         R.CHAVE_SIF,
                         MAX(R.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                         MAX(R.Data_Producao) Data_Producao,
                         MAX(R.CHAVE_DESC_SIF) CHAVE_DESC_SIF,
                         MAX(R.COMESTIVEL) COMESTIVEL,
                         MAX(R.REGULAR) MOMENTO_REGULAR,
                         COUNT(R.IRREGULAR) N_IRREGULAR,
                         MIN(R.IRREGULAR) IRREGULAR_1,
                         MAX(R.IRREGULAR) IRREGULAR_2,
                         SUM(R.QUANTIDADE) QUANTIDADE,
                         SUM(R.PESO_SOBRA) PESO_SOBRA
                    FROM (SELECT CAT.CHAVE_CATEGORIA,
                                 INSP.CHAVE_SIF,
                                 INSP.CHAVE_DESC_SIF,
                                 TMP.ID_LOCAL_PRODUCAO,
                                 TMP.Data_Producao,
                                 CASE WHEN TMP.COMESTIVEL = 'SIM' THEN 1 ELSE 0 END COMESTIVEL,
                                 CASE WHEN TMP.data_etiqueta = TRUNC(TMP.Data_Producao) THEN TMP.Data_Producao END REGULAR,
                                 CASE WHEN TMP.data_etiqueta <> TRUNC(TMP.Data_Producao) THEN TMP.Data_Producao END IRREGULAR,
                                 TMP.QUANTIDADE,
                                 decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0) PESO_SOBRA
                            FROM (SELECT CAST(NULL AS NUMERIC) ID_LOCAL_PRODUCAO,
                                       trunc(p.Data_Movimento) Data_Producao,
                                       trunc(p.Data_Movimento) data_etiqueta,
                                       PR.ID_CATEGORIA_SIF,
                                       PR.ID_INSPECAO_FEDERAL,
                                       CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                                       P.Peso QUANTIDADE,
                                       nvl(l.sobra_producao,0) sobra_producao
                                  FROM kovra_pcp.pesagem_produto p
                                  JOIN kovra_ven.produto pr ON p.sequencial_produto = pr.sequencial_produto
                                  JOIN kovra_ven.linha li ON pr.Sequencial_Linha = li.Sequencial_Linha
                                  JOIN kovra_mat.material m ON pr.codigo_material = m.codigo_material
                                  JOIN kovra_pcp.parametro_lote l ON p.id_parametro_lote = l.id_parametro_lote
                                  LEFT JOIN kovra_pcp.linha_producao lp ON p.id_linha_producao = lp.id_linha_producao
                                  JOIN kovra_pcp.usuario_linha_producao u ON lp.Id_Linha_Producao = u.Id_Linha_Producao
                                  JOIN kovra_fis.empresa e ON lp.codigo_empresa = e.codigo_empresa
                                  LEFT JOIN kovra_pcp.grupo g ON pr.id_grupo = g.id_grupo
                                  LEFT JOIN kovra_pcp.familia f ON g.id_familia = f.id_familia
                                 WHERE KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
                                   AND u.usuario = TRIM(USER)
                                   AND p.data_movimento BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
                                   AND (p.data_estorno IS NULL OR (trunc(p.data_estorno) > p.data_movimento))
                                   AND lp.Codigo_Empresa = :CODIGO_EMPRESA
                                   /*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE)/*NRO_LOTE(F)*/
                                   /*GRUPO(I)*/AND m.Codigo_Grupo = DECODE(:CODIGO_GRUPO, 0, m.Codigo_Grupo, :CODIGO_GRUPO)/*GRUPO(F)*/
                                   /*FAMILIA(I)*/AND m.Codigo_Familia = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,:CODIGO_FAMILIA)/*FAMILIA(F)*/
                                   /*LINHA(I)*/AND li.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',li.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/
                                   /*FAMILIA_REND(I)*/AND f.codigo_familia = decode(:CODIGO_FAMILIA_REND,0,f.codigo_familia,:CODIGO_FAMILIA_REND)/*FAMILIA_REND(F)*/
                                   /*LINHA_PRODUCAO(I)*/AND nvl(p.id_linha_producao, 0) IN (SELECT lproducao.id_linha_producao
                                                              FROM kovra_pcp.linha_producao lproducao
                                                              JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                              JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                                ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                             WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                               AND usuario_linha.usuario = TRIM(USER)
                                                               AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                               AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 1))/*LINHA_PRODUCAO(F)*/
                                   /*LINHA_PRODUCAO_NAO(I)*/AND nvl(p.id_linha_producao, 0) NOT IN (SELECT lproducao.id_linha_producao
                                                              FROM kovra_pcp.linha_producao lproducao
                                                              JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                              JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                                ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                             WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                               AND usuario_linha.usuario = TRIM(USER)
                                                               AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                               AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 3))/*LINHA_PRODUCAO_NAO(F)*/) TMP
                          JOIN (SELECT INSP.ID_INSPECAO_FEDERAL, INSP.CODIGO_INSPECAO, INSP.DESCRICAO, INSP.CHAVE_SIF, INSP.CHAVE_DESC_SIF
                                FROM (SELECT I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO,
                                             COUNT(DISTINCT X.CODIGO_INSPECAO) CHAVE_SIF,
                                             CASE WHEN I.DESCRICAO IS NOT NULL THEN COUNT(DISTINCT Y.DESCRICAO) END CHAVE_DESC_SIF
                                        FROM KOVRA_PEC.INSPECAO_FEDERAL I
                                        LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL X ON X.CODIGO_INSPECAO <= I.CODIGO_INSPECAO
                                        LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL Y ON Y.DESCRICAO <= I.DESCRICAO
                                       GROUP BY I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO) INSP
                                WHERE INSP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                                /*INSP_CODIGO_NAO(I)*/AND INSP.CODIGO_INSPECAO NOT IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)/*INSP_CODIGO_NAO(F)*/) INSP ON TMP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                          LEFT JOIN (SELECT C.ID_CATEGORIA_SIF, COUNT(DISTINCT X.ID_CATEGORIA_SIF) CHAVE_CATEGORIA
                                       FROM KOVRA_VEN.V_CATEGORIA_SIF C
                                       JOIN KOVRA_VEN.V_CATEGORIA_SIF X ON X.ID_CATEGORIA_SIF <= C.ID_CATEGORIA_SIF
                                      GROUP BY C.ID_CATEGORIA_SIF) CAT ON TMP.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
                          LEFT JOIN KOVRA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = TMP.ID_LOCAL_PRODUCAO
                           WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
                             AND TMP.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,TMP.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
                          ) R
                   GROUP BY R.CHAVE_CATEGORIA, R.CHAVE_SIF) G
           GROUP BY G.CHAVE_CATEGORIA, G.CHAVE_SIF) A
    LEFT JOIN (SELECT COALESCE(CK.CHAVE_CATEGORIA, 0) CHAVE_CATEGORIA, SK.CHAVE_SIF
                 FROM KOVRA_VEN.PRODUTO P
                 JOIN (SELECT I.ID_INSPECAO_FEDERAL,
                              COUNT(DISTINCT X.CODIGO_INSPECAO) CHAVE_SIF,
                              CASE WHEN I.DESCRICAO IS NOT NULL THEN COUNT(DISTINCT Y.DESCRICAO) END CHAVE_DESC_SIF
                         FROM KOVRA_PEC.INSPECAO_FEDERAL I
                         LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL X ON X.CODIGO_INSPECAO <= I.CODIGO_INSPECAO
                         LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL Y ON Y.DESCRICAO <= I.DESCRICAO
                        GROUP BY I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO) SK
                   ON SK.ID_INSPECAO_FEDERAL = P.ID_INSPECAO_FEDERAL
                 LEFT JOIN (SELECT C.ID_CATEGORIA_SIF, COUNT(DISTINCT X.ID_CATEGORIA_SIF) CHAVE_CATEGORIA
                              FROM KOVRA_VEN.V_CATEGORIA_SIF C
                              JOIN KOVRA_VEN.V_CATEGORIA_SIF X ON X.ID_CATEGORIA_SIF <= C.ID_CATEGORIA_SIF
                             GROUP BY C.ID_CATEGORIA_SIF) CK ON CK.ID_CATEGORIA_SIF = P.ID_CATEGORIA_SIF
                GROUP BY COALESCE(CK.CHAVE_CATEGORIA, 0), SK.CHAVE_SIF
               HAVING MIN(CASE WHEN P.COMESTIVEL = 1 THEN 1 ELSE 0 END) < MAX(CASE WHEN P.COMESTIVEL = 1 THEN 1 ELSE 0 END)
                   OR COUNT(DISTINCT COALESCE(SK.CHAVE_DESC_SIF, 0)) > 1) MIX
      ON MIX.CHAVE_CATEGORIA = COALESCE(A.CHAVE_CATEGORIA, 0) AND MIX.CHAVE_SIF = A.CHAVE_SIF
),
MOMENTOS AS (
  SELECT PED.CHAVE_CATEGORIA, PED.CHAVE_SIF, PED.COMPLETO, M.*
    FROM (SELECT P.CHAVE_CATEGORIA, P.CHAVE_SIF, 1 COMPLETO,
                 trunc(:DATA_INICIAL) DE, (trunc(:DATA_FINAL) + 0.99999) ATE
            FROM PARES P
           WHERE NOT (P.MISTO = 0 AND P.N_IRREGULAR <= 2
                AND (P.MOMENTO_REGULAR IS NULL OR P.IRREGULAR_1 IS NULL
                     OR (P.MOMENTO_REGULAR <> P.IRREGULAR_1 AND P.MOMENTO_REGULAR <> P.IRREGULAR_2)))
          UNION ALL
          SELECT P.CHAVE_CATEGORIA, P.CHAVE_SIF, 0, P.IRREGULAR_1, P.IRREGULAR_1
            FROM PARES P
           WHERE P.MISTO = 0 AND P.N_IRREGULAR <= 2
                AND (P.MOMENTO_REGULAR IS NULL OR P.IRREGULAR_1 IS NULL
                     OR (P.MOMENTO_REGULAR <> P.IRREGULAR_1 AND P.MOMENTO_REGULAR <> P.IRREGULAR_2))
             AND P.IRREGULAR_1 IS NOT NULL
          UNION ALL
          SELECT P.CHAVE_CATEGORIA, P.CHAVE_SIF, 0, P.IRREGULAR_2, P.IRREGULAR_2
            FROM PARES P
           WHERE P.MISTO = 0 AND P.N_IRREGULAR <= 2
                AND (P.MOMENTO_REGULAR IS NULL OR P.IRREGULAR_1 IS NULL
                     OR (P.MOMENTO_REGULAR <> P.IRREGULAR_1 AND P.MOMENTO_REGULAR <> P.IRREGULAR_2))
             AND P.IRREGULAR_2 > P.IRREGULAR_1) PED
    CROSS JOIN LATERAL
         (SELECT MAX(R.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                 R.Data_Producao,
                 MIN(R.data_etiqueta) data_etiqueta,
                 MAX(R.CHAVE_DESC_SIF) CHAVE_DESC_SIF,
                 MAX(R.COMESTIVEL) COMESTIVEL,
                 SUM(R.QUANTIDADE) QUANTIDADE,
                 SUM(R.PESO_SOBRA) PESO_SOBRA
            FROM (SELECT TMP.ID_LOCAL_PRODUCAO,
                         TMP.Data_Producao,
                         TMP.data_etiqueta,
                         CAT.CHAVE_CATEGORIA,
                         INSP.CHAVE_SIF,
                         INSP.CHAVE_DESC_SIF,
                         CASE WHEN TMP.COMESTIVEL = 'SIM' THEN 1 ELSE 0 END COMESTIVEL,
                         TMP.QUANTIDADE,
                         decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0) PESO_SOBRA
                  FROM (SELECT DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, le.Id_Local_Producao) ID_LOCAL_PRODUCAO,
                               le.Data_Producao,
                               TRUNC(le.data_etiqueta) DATA_ETIQUETA,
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
                          LEFT JOIN kovra_ven.ordem_venda ov ON it.id_ordem_venda = ov.id_ordem_venda
                          LEFT JOIN kovra_pcp.grupo g ON pr.id_grupo = g.id_grupo
                          LEFT JOIN kovra_pcp.familia f ON op.id_familia = f.id_familia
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
                            AND le.data_producao BETWEEN PED.DE AND PED.ATE
                           AND lp.Codigo_Empresa = :CODIGO_EMPRESA
                           /*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE)/*NRO_LOTE(F)*/
                           /*TABELA(I)*/AND NVL(le.Id_Tabela_Pcp, 0) = DECODE(:ID_TABELA_PCP,0,NVL(le.Id_Tabela_Pcp, 0),:ID_TABELA_PCP)/*TABELA(F)*/
                           /*GRUPO(I)*/AND m.Codigo_Grupo = DECODE(:CODIGO_GRUPO, 0, m.Codigo_Grupo, :CODIGO_GRUPO)/*GRUPO(F)*/
                           /*FAMILIA(I)*/AND m.Codigo_Familia = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,:CODIGO_FAMILIA)/*FAMILIA(F)*/
                           /*LINHA(I)*/AND li.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',li.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/
                           /*FAMILIA_REND(I)*/AND f.codigo_familia = decode(:CODIGO_FAMILIA_REND,0,f.codigo_familia,:CODIGO_FAMILIA_REND)/*FAMILIA_REND(F)*/
                           /*LINHA_PRODUCAO(I)*/AND le.Id_Linha_Producao IN (SELECT lproducao.id_linha_producao
                                                      FROM kovra_pcp.linha_producao lproducao
                                                      JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                      JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                        ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                     WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                       AND usuario_linha.usuario = TRIM(USER)
                                                       AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                       AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 1))/*LINHA_PRODUCAO(F)*/
                           /*LINHA_PRODUCAO_NAO(I)*/AND le.Id_Linha_Producao NOT IN (SELECT lproducao.id_linha_producao
                                                      FROM kovra_pcp.linha_producao lproducao
                                                      JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                      JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                        ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                     WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                       AND usuario_linha.usuario = TRIM(USER)
                                                       AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                       AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 3))/*LINHA_PRODUCAO_NAO(F)*/
                        UNION ALL
                        SELECT NULL ID_LOCAL_PRODUCAO,
                               trunc(p.Data_Movimento) Data_Producao,
                               trunc(p.Data_Movimento) data_etiqueta,
                               PR.ID_CATEGORIA_SIF,
                               PR.ID_INSPECAO_FEDERAL,
                               CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                               P.Peso QUANTIDADE,
                               nvl(l.sobra_producao,0) sobra_producao
                          FROM kovra_pcp.pesagem_produto p
                          JOIN kovra_ven.produto pr ON p.sequencial_produto = pr.sequencial_produto
                          JOIN kovra_ven.linha li ON pr.Sequencial_Linha = li.Sequencial_Linha
                          JOIN kovra_mat.material m ON pr.codigo_material = m.codigo_material
                          JOIN kovra_pcp.parametro_lote l ON p.id_parametro_lote = l.id_parametro_lote
                          LEFT JOIN kovra_pcp.linha_producao lp ON p.id_linha_producao = lp.id_linha_producao
                          JOIN kovra_pcp.usuario_linha_producao u ON lp.Id_Linha_Producao = u.Id_Linha_Producao
                          JOIN kovra_fis.empresa e ON lp.codigo_empresa = e.codigo_empresa
                          LEFT JOIN kovra_pcp.grupo g ON pr.id_grupo = g.id_grupo
                          LEFT JOIN kovra_pcp.familia f ON g.id_familia = f.id_familia
                         WHERE KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
                           AND u.usuario = TRIM(USER)
                           AND p.data_movimento BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
                            AND p.data_movimento >= TRUNC(PED.DE) AND p.data_movimento < TRUNC(PED.ATE) + 1
                            AND trunc(p.Data_Movimento) BETWEEN PED.DE AND PED.ATE
                           AND (p.data_estorno IS NULL OR (trunc(p.data_estorno) > p.data_movimento))
                           AND lp.Codigo_Empresa = :CODIGO_EMPRESA
                           /*NRO_LOTE(I)*/AND l.Numero_Lote = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote, :P_NUMERO_LOTE)/*NRO_LOTE(F)*/
                           /*GRUPO(I)*/AND m.Codigo_Grupo = DECODE(:CODIGO_GRUPO, 0, m.Codigo_Grupo, :CODIGO_GRUPO)/*GRUPO(F)*/
                           /*FAMILIA(I)*/AND m.Codigo_Familia = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,:CODIGO_FAMILIA)/*FAMILIA(F)*/
                           /*LINHA(I)*/AND li.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',li.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/
                           /*FAMILIA_REND(I)*/AND f.codigo_familia = decode(:CODIGO_FAMILIA_REND,0,f.codigo_familia,:CODIGO_FAMILIA_REND)/*FAMILIA_REND(F)*/
                           /*LINHA_PRODUCAO(I)*/AND nvl(p.id_linha_producao, 0) IN (SELECT lproducao.id_linha_producao
                                                      FROM kovra_pcp.linha_producao lproducao
                                                      JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                      JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                        ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                     WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                       AND usuario_linha.usuario = TRIM(USER)
                                                       AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                       AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 1))/*LINHA_PRODUCAO(F)*/
                           /*LINHA_PRODUCAO_NAO(I)*/AND nvl(p.id_linha_producao, 0) NOT IN (SELECT lproducao.id_linha_producao
                                                      FROM kovra_pcp.linha_producao lproducao
                                                      JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                      JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                        ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                                     WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                       AND usuario_linha.usuario = TRIM(USER)
                                                       AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                       AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 3))/*LINHA_PRODUCAO_NAO(F)*/
                       ) TMP
                  JOIN (SELECT INSP.ID_INSPECAO_FEDERAL, INSP.CODIGO_INSPECAO, INSP.DESCRICAO, INSP.CHAVE_SIF, INSP.CHAVE_DESC_SIF
                        FROM (SELECT I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO,
                                     COUNT(DISTINCT X.CODIGO_INSPECAO) CHAVE_SIF,
                                     CASE WHEN I.DESCRICAO IS NOT NULL THEN COUNT(DISTINCT Y.DESCRICAO) END CHAVE_DESC_SIF
                                FROM KOVRA_PEC.INSPECAO_FEDERAL I
                                LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL X ON X.CODIGO_INSPECAO <= I.CODIGO_INSPECAO
                                LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL Y ON Y.DESCRICAO <= I.DESCRICAO
                               GROUP BY I.ID_INSPECAO_FEDERAL, I.CODIGO_INSPECAO, I.DESCRICAO) INSP
                        WHERE INSP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                        /*INSP_CODIGO_NAO(I)*/AND INSP.CODIGO_INSPECAO NOT IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)/*INSP_CODIGO_NAO(F)*/) INSP ON TMP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                  LEFT JOIN (SELECT C.ID_CATEGORIA_SIF, COUNT(DISTINCT X.ID_CATEGORIA_SIF) CHAVE_CATEGORIA
                               FROM KOVRA_VEN.V_CATEGORIA_SIF C
                               JOIN KOVRA_VEN.V_CATEGORIA_SIF X ON X.ID_CATEGORIA_SIF <= C.ID_CATEGORIA_SIF
                              GROUP BY C.ID_CATEGORIA_SIF) CAT ON TMP.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
                  LEFT JOIN KOVRA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = TMP.ID_LOCAL_PRODUCAO
                  WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
                   AND TMP.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,TMP.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
                     AND COALESCE(CAT.CHAVE_CATEGORIA, 0) = COALESCE(PED.CHAVE_CATEGORIA, 0)
                     AND INSP.CHAVE_SIF = PED.CHAVE_SIF) R
           GROUP BY R.Data_Producao) M
),
PRODUCAO AS (
  SELECT P3.ID_LOCAL_PRODUCAO,
         P3.Data_Producao,
         P3.data_etiqueta,
         CATD.ID_CATEGORIA_SIF,
         CATD.DESCRICAO,
         SIFD.CODIGO_INSPECAO,
         DSIF.DESCRICAO DESC_SIF,
         CASE WHEN P3.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
         P3.QUANTIDADE,
         P3.PESO_SOBRA
    FROM (SELECT P.ID_LOCAL_PRODUCAO,
                 P.Data_Producao,
                 CASE WHEN LK.DATA_ETIQUETA IS NULL THEN TRUNC(P.MOMENTO_REGULAR)
                      WHEN P.MOMENTO_REGULAR IS NULL OR LK.DATA_ETIQUETA > TRUNC(P.MOMENTO_REGULAR) THEN LK.DATA_ETIQUETA
                      ELSE TRUNC(P.MOMENTO_REGULAR) END data_etiqueta,
                 P.CHAVE_CATEGORIA,
                 P.CHAVE_SIF,
                 P.CHAVE_DESC_SIF,
                 P.COMESTIVEL,
                 P.QUANTIDADE,
                 P.PESO_SOBRA
            FROM PARES P
            LEFT JOIN (SELECT M.CHAVE_CATEGORIA, M.CHAVE_SIF, MAX(M.data_etiqueta) DATA_ETIQUETA
                         FROM MOMENTOS M
                        WHERE M.COMPLETO = 0
                        GROUP BY M.CHAVE_CATEGORIA, M.CHAVE_SIF) LK
              ON COALESCE(LK.CHAVE_CATEGORIA, 0) = COALESCE(P.CHAVE_CATEGORIA, 0) AND LK.CHAVE_SIF = P.CHAVE_SIF
           WHERE P.MISTO = 0 AND P.N_IRREGULAR <= 2
                AND (P.MOMENTO_REGULAR IS NULL OR P.IRREGULAR_1 IS NULL
                     OR (P.MOMENTO_REGULAR <> P.IRREGULAR_1 AND P.MOMENTO_REGULAR <> P.IRREGULAR_2))
          UNION ALL
          SELECT MAX(M.ID_LOCAL_PRODUCAO),
                 MAX(M.Data_Producao),
                 MAX(M.data_etiqueta),
                 M.CHAVE_CATEGORIA,
                 M.CHAVE_SIF,
                 M.CHAVE_DESC_SIF,
                 M.COMESTIVEL,
                 SUM(M.QUANTIDADE) QUANTIDADE,
                 SUM(M.PESO_SOBRA) PESO_SOBRA
            FROM MOMENTOS M
           WHERE M.COMPLETO = 1
           GROUP BY M.CHAVE_CATEGORIA, M.CHAVE_SIF, M.CHAVE_DESC_SIF, M.COMESTIVEL) P3
    LEFT JOIN (SELECT C.CHAVE_CATEGORIA, MAX(C.ID_CATEGORIA_SIF) ID_CATEGORIA_SIF, MAX(C.DESCRICAO) DESCRICAO
                 FROM (SELECT C.ID_CATEGORIA_SIF, C.DESCRICAO, COUNT(DISTINCT X.ID_CATEGORIA_SIF) CHAVE_CATEGORIA
                         FROM KOVRA_VEN.V_CATEGORIA_SIF C
                         JOIN KOVRA_VEN.V_CATEGORIA_SIF X ON X.ID_CATEGORIA_SIF <= C.ID_CATEGORIA_SIF
                        GROUP BY C.ID_CATEGORIA_SIF, C.DESCRICAO) C
                GROUP BY C.CHAVE_CATEGORIA) CATD ON CATD.CHAVE_CATEGORIA = P3.CHAVE_CATEGORIA
    JOIN (SELECT I.CHAVE_SIF, MAX(I.CODIGO_INSPECAO) CODIGO_INSPECAO
            FROM (SELECT I.CODIGO_INSPECAO, COUNT(DISTINCT X.CODIGO_INSPECAO) CHAVE_SIF
                    FROM KOVRA_PEC.INSPECAO_FEDERAL I
                    LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL X ON X.CODIGO_INSPECAO <= I.CODIGO_INSPECAO
                   GROUP BY I.CODIGO_INSPECAO) I
           GROUP BY I.CHAVE_SIF) SIFD ON SIFD.CHAVE_SIF = P3.CHAVE_SIF
    LEFT JOIN (SELECT I.CHAVE_DESC_SIF, MAX(I.DESCRICAO) DESCRICAO
                 FROM (SELECT I.DESCRICAO, COUNT(DISTINCT Y.DESCRICAO) CHAVE_DESC_SIF
                         FROM KOVRA_PEC.INSPECAO_FEDERAL I
                         JOIN KOVRA_PEC.INSPECAO_FEDERAL Y ON Y.DESCRICAO <= I.DESCRICAO
                        GROUP BY I.DESCRICAO) I
                GROUP BY I.CHAVE_DESC_SIF) DSIF ON DSIF.CHAVE_DESC_SIF = P3.CHAVE_DESC_SIF
)
SELECT MAX(R.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
       MAX(R.Data_Producao) DATA_PRODUCAO,
       MAX(R.data_etiqueta) Data_etiqueta,
       R.ID_CATEGORIA_SIF,
       R.DESCRICAO,
       R.CODIGO_INSPECAO,
       R.DESC_SIF,
       R.COMESTIVEL,
       SUM(R.QUANTIDADE) QUANTIDADE,
       SUM(R.PESO_SOBRA) PESO_SOBRA
  FROM (SELECT PRODUCAO.ID_LOCAL_PRODUCAO, PRODUCAO.Data_Producao, PRODUCAO.data_etiqueta,
               PRODUCAO.ID_CATEGORIA_SIF, PRODUCAO.DESCRICAO, PRODUCAO.CODIGO_INSPECAO, PRODUCAO.DESC_SIF,
               PRODUCAO.COMESTIVEL, PRODUCAO.QUANTIDADE, PRODUCAO.PESO_SOBRA
          FROM PRODUCAO
        UNION ALL
        SELECT C.ID_LOCAL_PRODUCAO, C.Data_Producao, C.data_etiqueta, C.ID_CATEGORIA_SIF, C.DESCRICAO,
               C.CODIGO_INSPECAO, C.DESC_SIF, C.COMESTIVEL, C.QUANTIDADE, C.PESO_SOBRA
          FROM (SELECT MAX(TMP2.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                       TMP2.Data_Producao,
                       MIN(TMP2.data_etiqueta) data_etiqueta,
                       TMP2.ID_CATEGORIA_SIF,
                       MAX(CAT.DESCRICAO) DESCRICAO,
                       INSP.CODIGO_INSPECAO,
                       MAX(INSP.DESCRICAO) DESC_SIF,
                       MAX(TMP2.COMESTIVEL) COMESTIVEL,
                       SUM(TMP2.QUANTIDADE) QUANTIDADE,
                       SUM(TMP2.PESO_SOBRA) PESO_SOBRA
                  FROM (SELECT CAST(NULL AS NUMERIC) ID_LOCAL_PRODUCAO,
                               trunc(t.data_programacao) Data_Producao,
                               trunc(t.data_programacao) data_etiqueta,
                               PR.ID_CATEGORIA_SIF,
                               PR.ID_INSPECAO_FEDERAL,
                               CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                               NVL(I.QUANTIDADE_PRODUZIDA,0) QUANTIDADE,
                               0 PESO_SOBRA
                          FROM kovra_ven.produto pr
                          JOIN kovra_pcp.item_tabela_pcp i ON pr.sequencial_produto = i.sequencial_produto
                          JOIN kovra_pcp.tabela_pcp t ON i.id_tabela_pcp = t.id_tabela_pcp
                          LEFT JOIN kovra_pcp.processo ps ON i.id_processo = ps.id_processo
                          JOIN KOVRA_VEN.LINHA Li ON PR.SEQUENCIAL_LINHA = Li.SEQUENCIAL_LINHA
                         WHERE (pr.movimentacao_producao = 'M' OR t.origem = 'B')
                           AND t.data_programacao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
                           AND T.DATA_FECHAMENTO BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
                           AND NVL(I.QUANTIDADE_PRODUZIDA,0)<>0
                           AND I.CODIGO_EMPRESA = :CODIGO_EMPRESA
                           /*LINHA(I)*/AND Li.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',Li.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/) TMP2
                  JOIN (SELECT INSP.ID_INSPECAO_FEDERAL, INSP.CODIGO_INSPECAO, INSP.DESCRICAO
                        FROM KOVRA_PEC.INSPECAO_FEDERAL INSP
                        WHERE INSP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                        /*INSP_CODIGO_NAO(I)*/AND INSP.CODIGO_INSPECAO NOT IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)/*INSP_CODIGO_NAO(F)*/) INSP ON TMP2.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
                  LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF CAT ON TMP2.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
                 WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
                   AND CAT.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,CAT.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
                 GROUP BY TMP2.ID_LOCAL_PRODUCAO, TMP2.Data_Producao, TMP2.data_etiqueta, TMP2.ID_CATEGORIA_SIF,
                          INSP.CODIGO_INSPECAO) C
         WHERE NOT EXISTS (SELECT 1
                             FROM (SELECT EP.ID_CATEGORIA_SIF, EP.CODIGO_INSPECAO
                                     FROM (SELECT CAST(NULL AS NUMERIC) ID_LOCAL_PRODUCAO,
                                                  PRODUCAO.ID_CATEGORIA_SIF, PRODUCAO.CODIGO_INSPECAO
                                             FROM PRODUCAO
                                            GROUP BY PRODUCAO.ID_CATEGORIA_SIF, PRODUCAO.CODIGO_INSPECAO) EP
                                     LEFT JOIN KOVRA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = EP.ID_LOCAL_PRODUCAO
                                    GROUP BY EP.ID_CATEGORIA_SIF, EP.CODIGO_INSPECAO) EX
                            WHERE EX.ID_CATEGORIA_SIF = C.ID_CATEGORIA_SIF
                              AND EX.CODIGO_INSPECAO = C.CODIGO_INSPECAO)
       ) R
 GROUP BY R.ID_CATEGORIA_SIF, R.DESCRICAO, R.CODIGO_INSPECAO, R.DESC_SIF, R.COMESTIVEL
 ORDER BY R.ID_CATEGORIA_SIF, R.CODIGO_INSPECAO
