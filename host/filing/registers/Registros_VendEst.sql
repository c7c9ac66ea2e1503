-- The records behind each row of the interstate sales map: every order item
-- and every returned item the map nets, under the row it adds to (the row's
-- columns as the map prints them, its latest billing date among them), with
-- the sign the map gives it: minus for the items of origin-R orders and for
-- returns. The map nets each billing day per category, group and state and
-- shows a net below zero as 0: each record carries that day (dia_faturamento)
-- and says whether its day is one of those (dia_zerado), so that the sums
-- can be taken as the map takes them. The descriptions and the edible flag
-- of a row are the day's, taken per branch first and then per day as the
-- map takes them. The conditions are the map's, with the filters the pack's
-- maps run with.
SELECT MAX(d.dia_faturamento) OVER (PARTITION BY d.id_categoria_sif, d.codigo_inspecao, d.uf, d.descricao, d.desc_sif,
                                                 d.comestivel) data_faturamento,
       d.id_categoria_sif,
       d.descricao,
       d.codigo_inspecao,
       d.desc_sif,
       d.uf,
       d.comestivel,
       d.tabela,
       d.id,
       d.pedido,
       d.invoice,
       d.devolucao,
       d.nota_entrada,
       d.produto,
       d.data_registro,
       d.dia_faturamento,
       CASE WHEN d.liquido_dia < 0 THEN 'S' ELSE 'N' END dia_zerado,
       d.peso_kg
  FROM (SELECT b.dia_faturamento,
               b.id_categoria_sif,
               MAX(b.cat_descricao) OVER dia descricao,
               b.codigo_inspecao,
               MAX(b.insp_descricao) OVER dia desc_sif,
               b.uf,
               MAX(b.comestivel_ramo) OVER dia comestivel,
               SUM(b.peso_kg) OVER dia liquido_dia,
               b.tabela,
               b.id,
               b.pedido,
               b.invoice,
               b.devolucao,
               b.nota_entrada,
               b.produto,
               b.data_registro,
               b.peso_kg
          FROM (SELECT o.data_faturamento dia_faturamento,
                       cat.id_categoria_sif,
                       cat.descricao cat_descricao,
                       insp.codigo_inspecao,
                       insp.descricao insp_descricao,
                       ent.uf,
                       CASE WHEN MAX(prod.comestivel) OVER (PARTITION BY o.data_faturamento, cat.id_categoria_sif, insp.codigo_inspecao, ent.uf, o.sinal,
                                                                         o.conteiner, cat.descricao, insp.descricao) = 1
                            THEN 'SIM' ELSE 'NÃO' END comestivel_ramo,
                       'item_pedido' tabela,
                       ip.sequencial_item_pedido id,
                       CAST(o.sequencial_pedido AS VARCHAR(40)) pedido,
                       CAST(o.id_invoice AS VARCHAR(40)) invoice,
                       CAST(NULL AS VARCHAR(40)) devolucao,
                       CAST(NULL AS VARCHAR(80)) nota_entrada,
                       prod.codigo_produto produto,
                       o.data_faturamento data_registro,
                       o.sinal * ip.quantidade_peso peso_kg
                  FROM (SELECT p.sequencial_pedido,
                               p.data_faturamento,
                               p.codigo_cliente,
                               CASE WHEN NVL(p.origem, ' ') = 'R' THEN -1 ELSE 1 END sinal,
                               CASE WHEN k.sequencial_pedido IS NOT NULL THEN 1 ELSE 0 END conteiner,
                               CASE WHEN cp.operacao = :SIT_OP THEN 1 ELSE 0 END operacao,
                               k.id_invoice
                          FROM KOVRA_VEN.PEDIDO p
                          JOIN (SELECT pe.codigo_empresa
                                  FROM (SELECT DISTINCT p0.codigo_empresa
                                          FROM KOVRA_VEN.PEDIDO p0
                                         WHERE p0.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                                         OFFSET 0 ROWS) pe
                                 WHERE kovra.permissao_empresa(pe.codigo_empresa) = :emp_permissao) pm
                            ON pm.codigo_empresa = p.codigo_empresa
                          LEFT JOIN KOVRA_VEN.CATEGORIA_PEDIDO cp
                            ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
                          LEFT JOIN (SELECT c.sequencial_pedido, MIN(c.id_invoice) id_invoice
                                       FROM kovra_ven.container c
                                       JOIN KOVRA_VEN.PEDIDO pc ON pc.sequencial_pedido = c.sequencial_pedido
                                      WHERE pc.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                                      GROUP BY c.sequencial_pedido) k
                            ON k.sequencial_pedido = p.sequencial_pedido
                         WHERE p.situacao = :SIT_PED
                           AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)) o
                  JOIN KOVRA_VEN.ITEM_PEDIDO ip ON ip.sequencial_pedido = o.sequencial_pedido
                  JOIN KOVRA_VEN.PRODUTO prod ON prod.sequencial_produto = ip.sequencial_produto
                  JOIN kovra_fin.cliente cl ON cl.codigo_cliente = o.codigo_cliente
                  JOIN KOVRA_VEN.ENTIDADE ent ON ent.id_entidade = cl.id_entidade
                  LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
                  LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON cat.id_categoria_sif = prod.id_categoria_sif
                 WHERE (o.conteiner = 0 OR o.operacao = 1)
                   AND insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
                   AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
                   AND ent.uf = decode(:UF, '0', ent.uf, :UF)
                UNION ALL
                SELECT p.data_faturamento,
                       cat.id_categoria_sif,
                       cat.descricao,
                       insp.codigo_inspecao,
                       insp.descricao,
                       ent.uf,
                       CASE WHEN MAX(prod.comestivel) OVER (PARTITION BY p.data_faturamento, cat.id_categoria_sif, insp.codigo_inspecao, ent.uf,
                                                                         cat.descricao, insp.descricao) = 1
                            THEN 'SIM' ELSE 'NÃO' END,
                       'item_lote_devolucao',
                       ild.id_item_lote_devolucao,
                       CAST(p.sequencial_pedido AS VARCHAR(40)),
                       CAST(NULL AS VARCHAR(40)),
                       CAST(bo.id_boletim_ocorrencia_dev AS VARCHAR(40)),
                       CAST(n.numero_nota AS VARCHAR(40)) || CASE WHEN n.serie IS NULL THEN '' ELSE '/' || n.serie END,
                       prod.codigo_produto,
                       n.data_entrada,
                       -ild.peso
                  FROM KOVRA_MAT.NOTA_ENTRADA n
                  JOIN KOVRA_VEN.BOLETIM_OCORRENCIA_DEV bo ON bo.sequencial_nota_entrada = n.sequencial_nota_entrada
                  JOIN KOVRA_VEN.PEDIDO p ON p.sequencial_pedido = bo.sequencial_pedido
                  JOIN KOVRA_VEN.LOTE_DEVOLUCAO ld ON ld.id_boletim_ocorrencia_dev = bo.id_boletim_ocorrencia_dev
                  JOIN KOVRA_VEN.ITEM_LOTE_DEVOLUCAO ild ON ild.id_lote_devolucao = ld.id_lote_devolucao
                  JOIN KOVRA_VEN.PRODUTO prod ON prod.sequencial_produto = ild.sequencial_produto
                  JOIN kovra_fin.cliente cl ON cl.codigo_cliente = bo.codigo_cliente
                  JOIN KOVRA_VEN.ENTIDADE ent ON ent.id_entidade = cl.id_entidade
                  LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
                  LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON cat.id_categoria_sif = prod.id_categoria_sif
                 WHERE n.data_entrada BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                   AND cl.uf <> 'EX'
                   AND p.situacao = :SIT_PED
                   AND NVL(p.origem, ' ') <> 'R'
                   AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
                   AND kovra.permissao_empresa(p.codigo_empresa) = :emp_permissao
                   AND insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
                   AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
                   AND ent.uf = decode(:UF, '0', ent.uf, :UF)) b
        WINDOW dia AS (PARTITION BY b.dia_faturamento, b.id_categoria_sif, b.codigo_inspecao, b.uf)) d
 ORDER BY d.id_categoria_sif, d.codigo_inspecao, d.uf, d.descricao, d.desc_sif, d.comestivel, d.dia_faturamento, d.tabela, d.id
