-- Check of the international sales map: the order items and returned items of
-- the company and period that the map counts by their kind but cannot list.
--
-- Orders: billed in the period, situation :SIT_PED, of a company the user may
-- see, carried by a container, of origin R or not of a category of operation
-- :SIT_OP. An order whose containers lead to no registered destination
-- country is left out: the first step none of its containers gets past
-- (an invoice, the invoice's sales order, the sales order's country) is the
-- reason. Returns: returned order billed in the period, of situation :SIT_PED
-- and not of origin R, returning client marked foreign (state "EX"); they
-- count negative.
--
-- Then, item by item: the product, the client's entity and its country
-- (returns), an inspection record with a code (SIF group), the SIF category.
--
-- The user's permission on the company is asked once when the statement
-- names the company (every order kept is then of that company), order by
-- order only when it runs for all companies.
SELECT x.motivo, x.movimento, x.lote, x.recepcao, x.pedido, x.produto, x.data, 0 cabecas, x.peso
  FROM (SELECT CASE WHEN d.etapa IS NULL THEN 'CONTAINER_SEM_INVOICE'
                    WHEN d.etapa = 1 THEN 'INVOICE_SEM_ORDEM_VENDA'
                    WHEN d.etapa = 2 THEN 'ORDEM_VENDA_SEM_PAIS'
                    WHEN prod.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN insp.codigo_inspecao IS NULL THEN 'PRODUTO_SEM_GRUPO_SIF'
                    WHEN cat.id_categoria_sif IS NULL THEN 'PRODUTO_SEM_CATEGORIA'
               END motivo,
               'item_pedido ' || CAST(ip.sequencial_item_pedido AS VARCHAR(40)) movimento,
               CAST(NULL AS VARCHAR(40)) lote,
               CAST(NULL AS VARCHAR(40)) recepcao,
               CAST(p.sequencial_pedido AS VARCHAR(40)) pedido,
               nvl(prod.codigo_produto, CAST(ip.sequencial_produto AS VARCHAR(40))) produto,
               p.data_faturamento data,
               ip.quantidade_peso peso
          FROM KOVRA_VEN.PEDIDO p
          JOIN KOVRA_VEN.ITEM_PEDIDO ip
            ON ip.sequencial_pedido = p.sequencial_pedido
          -- How far the order's best container gets: 1 invoice, 2 sales
          -- order, 3 registered country. Every order of the period carried by
          -- a container has its row here, so the join also keeps only those.
          JOIN (SELECT c.sequencial_pedido,
                       MAX(CASE WHEN pais.id_pais IS NOT NULL THEN 3
                                WHEN ov.id_ordem_venda IS NOT NULL THEN 2
                                WHEN i.id_invoice IS NOT NULL THEN 1 END) etapa
                  FROM KOVRA_VEN.CONTAINER c
                  JOIN KOVRA_VEN.PEDIDO pc ON pc.sequencial_pedido = c.sequencial_pedido
                  LEFT JOIN KOVRA_VEN.INVOICE i ON i.id_invoice = c.id_invoice
                  LEFT JOIN KOVRA_VEN.ORDEM_VENDA ov ON ov.id_ordem_venda = i.id_ordem_venda
                  LEFT JOIN KOVRA_FIS.PAIS pais ON pais.id_pais = ov.pais_destino
                 WHERE pc.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                 GROUP BY c.sequencial_pedido) d
            ON d.sequencial_pedido = p.sequencial_pedido
          LEFT JOIN KOVRA_VEN.PRODUTO prod
            ON prod.sequencial_produto = ip.sequencial_produto
          LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp
            ON insp.id_inspecao_federal = prod.id_inspecao_federal
          LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat
            ON cat.id_categoria_sif = prod.id_categoria_sif
         WHERE p.situacao = :SIT_PED
           AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
           AND (SELECT kovra.permissao_empresa(decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa))) = :emp_permissao
           AND (NVL(p.origem, ' ') = 'R'
                OR NOT EXISTS (SELECT 1 FROM KOVRA_VEN.CATEGORIA_PEDIDO cp
                                WHERE cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
                                  AND cp.operacao = :SIT_OP))
        UNION ALL
        SELECT CASE WHEN prod.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN ent.id_entidade IS NULL THEN 'CLIENTE_SEM_ENTIDADE'
                    WHEN ent.id_pais IS NULL THEN 'ENTIDADE_SEM_PAIS'
                    WHEN insp.codigo_inspecao IS NULL THEN 'PRODUTO_SEM_GRUPO_SIF'
                    WHEN cat.id_categoria_sif IS NULL THEN 'PRODUTO_SEM_CATEGORIA'
               END motivo,
               'item_lote_devolucao ' || CAST(ild.id_item_lote_devolucao AS VARCHAR(40)) movimento,
               CAST(ld.id_lote_devolucao AS VARCHAR(40)) lote,
               CAST(bo.sequencial_nota_entrada AS VARCHAR(40)) recepcao,
               CAST(p.sequencial_pedido AS VARCHAR(40)) pedido,
               nvl(prod.codigo_produto, CAST(ild.sequencial_produto AS VARCHAR(40))) produto,
               p.data_faturamento data,
               -ild.peso peso
          FROM KOVRA_VEN.PEDIDO p
          JOIN KOVRA_VEN.BOLETIM_OCORRENCIA_DEV bo ON bo.sequencial_pedido = p.sequencial_pedido
          JOIN KOVRA_VEN.LOTE_DEVOLUCAO ld ON ld.id_boletim_ocorrencia_dev = bo.id_boletim_ocorrencia_dev
          JOIN KOVRA_VEN.ITEM_LOTE_DEVOLUCAO ild ON ild.id_lote_devolucao = ld.id_lote_devolucao
          JOIN KOVRA_FIN.CLIENTE cl ON cl.codigo_cliente = bo.codigo_cliente
          LEFT JOIN KOVRA_VEN.PRODUTO prod ON prod.sequencial_produto = ild.sequencial_produto
          LEFT JOIN KOVRA_VEN.ENTIDADE ent ON ent.id_entidade = cl.id_entidade
          LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
          LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON cat.id_categoria_sif = prod.id_categoria_sif
         WHERE cl.uf = 'EX'
           AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
           AND p.situacao = :SIT_PED
           AND NVL(p.origem, ' ') <> 'R'
           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
           AND (SELECT kovra.permissao_empresa(decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa))) = :emp_permissao) x
 WHERE x.motivo IS NOT NULL
 ORDER BY 1, 7, 2
