-- Production map, production kind "Automática": per SIF category, SIF group and
-- edible flag, the weight produced in the period and the weight of leftover
-- lots, from the lot entries and product weighings of the user's production
-- lines, plus the by-products booked as stock entries for the category/SIF
-- pairs that have no direct production.
--
-- The optional conditions are blocks between start and end markers, switched
-- on and off by name before the statement opens; a block's parameters exist
-- only while it is on. The list filters read the session's list table (key 1
-- lines to include, 2 SIF groups to leave out, 3 lines to leave out).
--
-- PRODUCAO holds the production rows once, already brought together by the
-- columns of the final grouping (its maxima and sums are the same whether
-- taken in one step or two); the exclusion pairs are its category/SIF pairs,
-- so the lot entries and weighings of the period are read a single time.
--
-- Production dates carry the time of day, so grouping by place, day, label
-- day, category and SIF group hardly reduces the rows, and a second pass by
-- day, category and SIF group over nearly as many rows cost as much again.
-- The first grouping's keys include the second's, and what the second takes
-- of the first (largest place, description, SIF description and edible flag,
-- earliest label day, sums) is the same taken from the rows directly, so one
-- grouping by day, category and SIF group does both. The production places
-- join before it: every row of one place-and-day group has the same place,
-- so a place row repeats all of them alike.
--
-- That grouping meets nearly a million rows and leaves nearly as many groups,
-- so it works on narrow keys only. The moment comes first: it tells almost
-- every two rows apart at once. Category and SIF group go as whole numbers,
-- each the count of distinct values up to it in its own table (the same value,
-- the same number; no value, no number), and so do the SIF description (its
-- largest is the largest number) and the edible flag (any "SIM" wins, as it
-- does between the two texts). The few groups left are then grouped by those
-- numbers, and only then take back the category, its description, the SIF
-- group and its description from their small tables. Those counts are joins
-- and groupings rather than window functions, which would keep the joins of
-- the period's rows out of the parallel workers.
--
-- Its weights are summed as whole thousandths (integers) wherever a weight has
-- at most three decimals and stays below two million: a sum of integers goes
-- from the parallel workers to the leading process as a plain number, while a
-- decimal sum travels as a packed state that both sides must build and take
-- apart, which over nearly a million groups cost about a third of the
-- grouping. A weight with more decimals, or a larger one, goes into a decimal
-- sum of its own (empty in practice, and an empty sum costs nothing), and
-- each total is rounded to the largest scale among its weights: the totals
-- come out exactly as one decimal sum gives them, scale included, and stay
-- empty where every weight is.
--
-- Two forms keep the reading and joining of the period's rows open to the
-- server's parallel workers: the inspection subselect is written out at each
-- use (shared in a WITH and read twice, it becomes a work table, which only
-- the leading process may read), and the deboning check is an IN over the
-- deboning weighings rather than a correlated EXISTS. The "+ 0" on one side
-- of two joins keeps an index on that column out of the plan.
WITH PRODUCAO AS (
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
    FROM (SELECT MAX(P2.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                 MAX(P2.Data_Producao) Data_Producao,
                 MAX(P2.data_etiqueta) data_etiqueta,
                 P2.CHAVE_CATEGORIA,
                 P2.CHAVE_SIF,
                 P2.CHAVE_DESC_SIF,
                 P2.COMESTIVEL,
                 CASE WHEN SUM(P2.QUANTIDADE_G) IS NOT NULL OR SUM(P2.QUANTIDADE_R) IS NOT NULL
                      THEN ROUND(COALESCE(SUM(P2.QUANTIDADE_G), 0) * 0.001 + COALESCE(SUM(P2.QUANTIDADE_R), 0),
                                 MAX(P2.QUANTIDADE_E)) END QUANTIDADE,
                 CASE WHEN SUM(P2.PESO_SOBRA_G) IS NOT NULL OR SUM(P2.PESO_SOBRA_R) IS NOT NULL
                      THEN ROUND(COALESCE(SUM(P2.PESO_SOBRA_G), 0) * 0.001 + COALESCE(SUM(P2.PESO_SOBRA_R), 0),
                                 MAX(P2.PESO_SOBRA_E)) END PESO_SOBRA
    FROM (SELECT MAX(TMP.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
                 TMP.Data_Producao,
                 MIN(TMP.data_etiqueta) data_etiqueta,
                 CAT.CHAVE_CATEGORIA,
                 INSP.CHAVE_SIF,
                 MAX(INSP.CHAVE_DESC_SIF) CHAVE_DESC_SIF,
                 MAX(CASE WHEN TMP.COMESTIVEL = 'SIM' THEN 1 ELSE 0 END) COMESTIVEL,
                 SUM(CAST(TMP.QUANTIDADE * 1000 AS INTEGER)) FILTER (WHERE SCALE(TMP.QUANTIDADE) <= 3 AND ABS(TMP.QUANTIDADE) < 2000000) QUANTIDADE_G,
                 SUM(TMP.QUANTIDADE) FILTER (WHERE NOT (SCALE(TMP.QUANTIDADE) <= 3 AND ABS(TMP.QUANTIDADE) < 2000000)) QUANTIDADE_R,
                 MAX(SCALE(TMP.QUANTIDADE)) QUANTIDADE_E,
                 SUM(CAST(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0) * 1000 AS INTEGER)) FILTER (WHERE SCALE(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) <= 3 AND ABS(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) < 2000000) PESO_SOBRA_G,
                 SUM(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) FILTER (WHERE NOT (SCALE(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) <= 3 AND ABS(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) < 2000000)) PESO_SOBRA_R,
                 MAX(SCALE(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0))) PESO_SOBRA_E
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
           GROUP BY TMP.Data_Producao, CAT.CHAVE_CATEGORIA, INSP.CHAVE_SIF) P2
           GROUP BY P2.CHAVE_CATEGORIA, P2.CHAVE_SIF, P2.CHAVE_DESC_SIF, P2.COMESTIVEL) P3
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
                  FROM (SELECT X.ID_LOCAL_PRODUCAO, X.DATA_PRODUCAO, X.DATA_ETIQUETA, X.ID_CATEGORIA_SIF, X.ID_INSPECAO_FEDERAL,
                               X.COMESTIVEL, X.QUANTIDADE, X.PESO_SOBRA
                          FROM (SELECT CAST(NULL AS NUMERIC) ID_LOCAL_PRODUCAO,
                                       TRUNC(CP.DATA_SALDO) DATA_PRODUCAO,
                                       TRUNC(CP.DATA_SALDO) DATA_ETIQUETA,
                                       PR.ID_CATEGORIA_SIF,
                                       PR.ID_INSPECAO_FEDERAL,
                                       CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                                       NVL(CC.QUANTIDADE,0) QUANTIDADE,
                                       0 PESO_SOBRA,
                                       ROW_NUMBER() OVER(PARTITION BY CC.SEQUENCIAL_MATERIAL ORDER BY CC.SEQUENCIAL_MATERIAL) REPETICAO_PRODUTO
                                  FROM KOVRA_MAT.V_CONTA_CORRENTE_ESTOQUE CC
                                  JOIN KOVRA_VEN.CONTA_CORRENTE_PRODUTO CP ON CP.CONTA_CORRENTE_ESTOQUE = CC.SEQUENCIAL_MATERIAL
                                  JOIN KOVRA_PCP.TABELA_PCP TP ON CP.ID_TABELA_PCP = TP.ID_TABELA_PCP
                                  JOIN KOVRA_VEN.PRODUTO PR ON CC.CODIGO_MATERIAL+0 = PR.CODIGO_MATERIAL
                                                           AND PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO
                                  JOIN KOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA
                                  LEFT JOIN KOVRA_PCP.GRUPO GR ON PR.ID_GRUPO = GR.ID_GRUPO
                                  LEFT JOIN KOVRA_PCP.FAMILIA F ON TP.ID_FAMILIA = F.ID_FAMILIA
                                 WHERE GR.APURACAO_RENDIMENTO = 'M'
                                   AND GR.CODIGO_TIPO_MOVIMENTACAO = CP.CODIGO_TIPO_MOVIMENTACAO
                                   /*LINHA(I)*/AND LI.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',LI.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/
                                   /*LINHA_PRODUCAO(I)*/AND NVL(TP.ID_LINHA_PRODUCAO, 0) IN (SELECT lproducao.id_linha_producao
                                                FROM kovra_pcp.linha_producao lproducao
                                                JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                  ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                               WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                 AND usuario_linha.usuario = TRIM(USER)
                                                 AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                 AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 1))/*LINHA_PRODUCAO(F)*/
                                   /*LINHA_PRODUCAO_NAO(I)*/AND NVL(TP.ID_LINHA_PRODUCAO, 0) NOT IN (SELECT lproducao.id_linha_producao
                                                FROM kovra_pcp.linha_producao lproducao
                                                JOIN kovra_fis.empresa empresa ON lproducao.codigo_empresa = empresa.codigo_empresa
                                                JOIN kovra_pcp.usuario_linha_producao usuario_linha
                                                  ON lproducao.Id_Linha_Producao = usuario_linha.Id_Linha_Producao
                                               WHERE KOVRA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
                                                 AND usuario_linha.usuario = TRIM(USER)
                                                 AND lproducao.codigo_empresa = :CODIGO_EMPRESA
                                                 AND lproducao.id_linha_producao IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 3))/*LINHA_PRODUCAO_NAO(F)*/
                                   AND CP.DATA_SALDO BETWEEN :DATA_INICIAL AND :DATA_FINAL
                                   AND TP.DATA_FECHAMENTO BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
                                   AND CC.OPERACAO = 'E'
                                   AND CC.CODIGO_EMPRESA = :CODIGO_EMPRESA
                                UNION ALL
                                SELECT CAST(NULL AS NUMERIC) ID_LOCAL_PRODUCAO,
                                       TRUNC(CC.DATA_SALDO) DATA_PRODUCAO,
                                       TRUNC(CC.DATA_SALDO) DATA_ETIQUETA,
                                       PR.ID_CATEGORIA_SIF,
                                       PR.ID_INSPECAO_FEDERAL,
                                       CASE WHEN PR.COMESTIVEL = 1 THEN 'SIM' ELSE 'NÃO' END COMESTIVEL,
                                       NVL(CC.QUANTIDADE,0) QUANTIDADE,
                                       0 PESO_SOBRA,
                                       ROW_NUMBER() OVER(PARTITION BY CC.SEQUENCIAL_MATERIAL ORDER BY CC.SEQUENCIAL_MATERIAL) REPETICAO_PRODUTO
                                  FROM KOVRA_MAT.V_CONTA_CORRENTE_ESTOQUE CC
                                  JOIN KOVRA_VEN.PRODUTO PR ON CC.CODIGO_MATERIAL+0 = PR.CODIGO_MATERIAL
                                  JOIN KOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA
                                  LEFT JOIN KOVRA_PCP.GRUPO GR ON PR.ID_GRUPO = GR.ID_GRUPO
                                  LEFT JOIN KOVRA_PCP.FAMILIA F ON GR.ID_FAMILIA = F.ID_FAMILIA
                                 WHERE PR.TIPO_CLASSIFICACAO IN ('MIU', 'SUB')
                                   /*LINHA(I)*/AND LI.Codigo_Linha = DECODE(NVL(:CODIGO_LINHA, '0'),'0',LI.Codigo_Linha,NVL(:CODIGO_LINHA, '0'))/*LINHA(F)*/
                                   AND NOT EXISTS (SELECT 1 FROM KOVRA_VEN.CONTA_CORRENTE_PRODUTO CP
                                                    WHERE CP.CONTA_CORRENTE_ESTOQUE = CC.SEQUENCIAL_MATERIAL)
                                   AND EXISTS (SELECT 1
                                                 FROM KOVRA_VEN.PRODUTO P2
                                                 JOIN KOVRA_PCP.GRUPO G2 ON P2.ID_GRUPO = G2.ID_GRUPO
                                                WHERE P2.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
                                                  AND G2.CODIGO_TIPO_MOVIMENTACAO = CC.CODIGO_TIPO_MOVIMENTACAO
                                                  AND G2.APURACAO_RENDIMENTO = 'M')
                                   AND CC.DATA_SALDO BETWEEN :DATA_INICIAL AND :DATA_FINAL
                                   AND CC.OPERACAO = 'E'
                                   AND CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) X
                         WHERE X.REPETICAO_PRODUTO <= 1) TMP2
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
