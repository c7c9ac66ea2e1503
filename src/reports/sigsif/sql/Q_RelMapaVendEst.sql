-- Interstate sales map: net weight sold per SIF category, SIF group and
-- destination state, over the orders billed in the period.
--
-- An order counts by its kind:
--   branch 1  not of origin R, no container              + its items
--   branch 2  not of origin R, container, operation R    + its items
--   branch 4  of origin R, no container                  - its items
--   branch 5  of origin R, container, operation R        - its items
--   (a container order of another operation belongs to the export map)
--   branch 3  returns of domestic customers whose entry invoice falls in the
--             period, under the billing date of the order they return  - weight
-- Each day's net per category, group and state that comes out below zero
-- counts as zero, so that returns and origin-R orders of one day never eat
-- into the sales of another; the days are then added up per map row.
--
-- The period's orders are read once (o), each classified by its category
-- and by the containers of the period's orders (k), and their items once; the branches stay
-- apart in the grouping (ramo) so that the edible flag of each is taken as
-- the whole statement has always taken it, per branch first, then per day.
SELECT MAX(d.data_faturamento) data_faturamento,
       d.id_categoria_sif,
       d.descricao,
       d.codigo_inspecao,
       d.desc_sif,
       d.uf,
       d.comestivel,
       SUM(CASE WHEN d.quantidade < 0 THEN 0 ELSE d.quantidade END) quantidade
  FROM (SELECT r.data_faturamento,
               r.id_categoria_sif,
               MAX(r.descricao) descricao,
               r.codigo_inspecao,
               MAX(r.desc_sif) desc_sif,
               r.uf,
               MAX(r.comestivel) comestivel,
               SUM(r.quantidade) quantidade
          FROM (SELECT o.data_faturamento,
                       cat.id_categoria_sif,
                       cat.descricao,
                       insp.codigo_inspecao,
                       insp.descricao desc_sif,
                       ent.uf,
                       CASE WHEN MAX(prod.comestivel) = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
                       o.sinal * SUM(ip.quantidade_peso) quantidade
                  FROM (SELECT p.sequencial_pedido,
                               p.data_faturamento,
                               p.codigo_cliente,
                               CASE WHEN NVL(p.origem, ' ') = 'R' THEN -1 ELSE 1 END sinal,
                               CASE WHEN k.sequencial_pedido IS NOT NULL THEN 1 ELSE 0 END conteiner,
                               CASE WHEN cp.operacao = :SIT_OP THEN 1 ELSE 0 END operacao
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
                          LEFT JOIN (SELECT DISTINCT c.sequencial_pedido
                                       FROM kovra_ven.container c
                                       JOIN KOVRA_VEN.PEDIDO pc ON pc.sequencial_pedido = c.sequencial_pedido
                                      WHERE pc.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)) k
                            ON k.sequencial_pedido = p.sequencial_pedido
                         WHERE p.situacao = :SIT_PED
                           AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
) o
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
                 GROUP BY o.sinal, o.conteiner, o.data_faturamento, cat.id_categoria_sif, cat.descricao,
                          insp.codigo_inspecao, insp.descricao, ent.uf
                UNION ALL
                SELECT p.data_faturamento,
                       cat.id_categoria_sif,
                       cat.descricao,
                       insp.codigo_inspecao,
                       insp.descricao desc_sif,
                       ent.uf,
                       CASE WHEN MAX(prod.comestivel) = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
                       -SUM(ild.peso) quantidade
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
                   AND ent.uf = decode(:UF, '0', ent.uf, :UF)
                 GROUP BY p.data_faturamento, cat.id_categoria_sif, cat.descricao,
                          insp.codigo_inspecao, insp.descricao, ent.uf) r
         GROUP BY r.data_faturamento, r.id_categoria_sif, r.codigo_inspecao, r.uf) d
 GROUP BY d.id_categoria_sif, d.descricao, d.codigo_inspecao, d.desc_sif, d.uf, d.comestivel
 ORDER BY d.id_categoria_sif, d.codigo_inspecao, d.uf
