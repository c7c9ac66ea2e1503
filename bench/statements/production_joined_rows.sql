-- The production map's rows read, filtered and joined, without grouping: the
-- period's lot entries and product weighings of the user's lines with every
-- join and condition of the map's first grouping (its blocks too, switched
-- off by the benchmark as a run without filters leaves them), counted and
-- summed in the same parallel plan shape the map takes. What the map adds on
-- top of this is its grouping. Same text as in
-- src/reports/sigsif/sql/Q_MapaProdAuto.sql.
SELECT count(*) n, sum(TMP.QUANTIDADE) peso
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
    JOIN (SELECT INSP.ID_INSPECAO_FEDERAL, INSP.CODIGO_INSPECAO, INSP.DESCRICAO
          FROM KOVRA_PEC.INSPECAO_FEDERAL INSP
          WHERE INSP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
          /*INSP_CODIGO_NAO(I)*/AND INSP.CODIGO_INSPECAO NOT IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)/*INSP_CODIGO_NAO(F)*/) INSP ON TMP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL
    LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF CAT ON TMP.ID_CATEGORIA_SIF = CAT.ID_CATEGORIA_SIF
    LEFT JOIN KOVRA_PCP.LOCAL_PRODUCAO LOC ON LOC.ID_LOCAL_PRODUCAO = TMP.ID_LOCAL_PRODUCAO
   WHERE INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
     AND TMP.ID_CATEGORIA_SIF = decode(:CODIGO_CATEGORIA,0,TMP.ID_CATEGORIA_SIF,:CODIGO_CATEGORIA)
