-- Check of the interstate sales map: the order items and returned items of the
-- company and period that the map counts by their kind but cannot list.
--
-- Orders: billed in the period, situation :SIT_PED, of a company the user may
-- see, without a container or of a category of operation :SIT_OP; their
-- items count negative for orders of origin R, as in the map. Returns: entry
-- invoice in the period, returned order of situation :SIT_PED and not of
-- origin R, returning client not marked foreign (state "EX"); they count
-- negative. A returning client missing, or without a state, belongs to
-- neither sales map: it is listed here.
--
-- Reasons, first missing register along the map's joins: the product, the
-- order's (or return's) client, the client's state (returns), the client's
-- entity and the entity's state, an inspection record with a code (SIF
-- group), the SIF category.
--
-- The user's permission on the company is asked once when the statement
-- names the company (every order kept is then of that company), order by
-- order only when it runs for all companies.
SELECT x.motivo, x.movimento, x.lote, x.recepcao, x.pedido, x.produto, x.data, 0 cabecas, x.peso
  FROM (SELECT CASE WHEN prod.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN cl.codigo_cliente IS NULL THEN 'CLIENTE_AUSENTE'
                    WHEN ent.id_entidade IS NULL THEN 'CLIENTE_SEM_ENTIDADE'
                    WHEN ent.uf IS NULL THEN 'ENTIDADE_SEM_UF'
                    WHEN insp.codigo_inspecao IS NULL THEN 'PRODUTO_SEM_GRUPO_SIF'
                    WHEN cat.id_categoria_sif IS NULL THEN 'PRODUTO_SEM_CATEGORIA'
               END motivo,
               'item_pedido ' || CAST(ip.sequencial_item_pedido AS VARCHAR(40)) movimento,
               CAST(NULL AS VARCHAR(40)) lote,
               CAST(NULL AS VARCHAR(40)) recepcao,
               CAST(p.sequencial_pedido AS VARCHAR(40)) pedido,
               nvl(prod.codigo_produto, CAST(ip.sequencial_produto AS VARCHAR(40))) produto,
               p.data_faturamento data,
               CASE WHEN NVL(p.origem, ' ') = 'R' THEN -1 ELSE 1 END * ip.quantidade_peso peso
          FROM KOVRA_VEN.PEDIDO p
          JOIN KOVRA_VEN.ITEM_PEDIDO ip
            ON ip.sequencial_pedido = p.sequencial_pedido
          LEFT JOIN KOVRA_VEN.CATEGORIA_PEDIDO cp
            ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
          LEFT JOIN KOVRA_VEN.PRODUTO prod
            ON prod.sequencial_produto = ip.sequencial_produto
          LEFT JOIN KOVRA_FIN.CLIENTE cl
            ON cl.codigo_cliente = p.codigo_cliente
          LEFT JOIN KOVRA_VEN.ENTIDADE ent
            ON ent.id_entidade = cl.id_entidade
          LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp
            ON insp.id_inspecao_federal = prod.id_inspecao_federal
          LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat
            ON cat.id_categoria_sif = prod.id_categoria_sif
         WHERE p.situacao = :SIT_PED
           AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
           AND (SELECT kovra.permissao_empresa(decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa))) = :emp_permissao
           AND (NOT EXISTS (SELECT 1 FROM KOVRA_VEN.CONTAINER c WHERE c.sequencial_pedido = p.sequencial_pedido)
                OR cp.operacao = :SIT_OP)
        UNION ALL
        SELECT CASE WHEN prod.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN cl.codigo_cliente IS NULL THEN 'CLIENTE_AUSENTE'
                    WHEN cl.uf IS NULL THEN 'CLIENTE_SEM_UF'
                    WHEN ent.id_entidade IS NULL THEN 'CLIENTE_SEM_ENTIDADE'
                    WHEN ent.uf IS NULL THEN 'ENTIDADE_SEM_UF'
                    WHEN insp.codigo_inspecao IS NULL THEN 'PRODUTO_SEM_GRUPO_SIF'
                    WHEN cat.id_categoria_sif IS NULL THEN 'PRODUTO_SEM_CATEGORIA'
               END motivo,
               'item_lote_devolucao ' || CAST(ild.id_item_lote_devolucao AS VARCHAR(40)) movimento,
               CAST(ld.id_lote_devolucao AS VARCHAR(40)) lote,
               CAST(n.sequencial_nota_entrada AS VARCHAR(40)) recepcao,
               CAST(p.sequencial_pedido AS VARCHAR(40)) pedido,
               nvl(prod.codigo_produto, CAST(ild.sequencial_produto AS VARCHAR(40))) produto,
               n.data_entrada data,
               -ild.peso peso
          FROM KOVRA_MAT.NOTA_ENTRADA n
          JOIN KOVRA_VEN.BOLETIM_OCORRENCIA_DEV bo ON bo.sequencial_nota_entrada = n.sequencial_nota_entrada
          JOIN KOVRA_VEN.PEDIDO p ON p.sequencial_pedido = bo.sequencial_pedido
          JOIN KOVRA_VEN.LOTE_DEVOLUCAO ld ON ld.id_boletim_ocorrencia_dev = bo.id_boletim_ocorrencia_dev
          JOIN KOVRA_VEN.ITEM_LOTE_DEVOLUCAO ild ON ild.id_lote_devolucao = ld.id_lote_devolucao
          LEFT JOIN KOVRA_VEN.PRODUTO prod ON prod.sequencial_produto = ild.sequencial_produto
          LEFT JOIN KOVRA_FIN.CLIENTE cl ON cl.codigo_cliente = bo.codigo_cliente
          LEFT JOIN KOVRA_VEN.ENTIDADE ent ON ent.id_entidade = cl.id_entidade
          LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
          LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON cat.id_categoria_sif = prod.id_categoria_sif
         WHERE n.data_entrada BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
           AND (cl.codigo_cliente IS NULL OR cl.uf IS NULL OR cl.uf <> 'EX')
           AND p.situacao = :SIT_PED
           AND NVL(p.origem, ' ') <> 'R'
           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
           AND (SELECT kovra.permissao_empresa(decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa))) = :emp_permissao) x
 WHERE x.motivo IS NOT NULL
 ORDER BY 1, 7, 2
