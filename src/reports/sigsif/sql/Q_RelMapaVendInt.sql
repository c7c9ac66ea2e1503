-- International sales map: net weight exported per SIF category, SIF group
-- and destination country, over the container orders billed in the period.
--
--   branch 1  container orders not of origin R whose category operation is
--             not R (those belong to the interstate map)           + items
--   branch 3  container orders of origin R, whatever the category  + items
--   branch 2  returns of foreign customers (state "EX"), in the period of
--             the returned order's billing date, under that date   - weight
-- Each day's net per category, group and country that comes out below zero
-- counts as zero; the days are then added up per map row, each carrying the
-- chosen company's SIF as the origin.
--
-- An order is counted once per destination country, however many containers
-- carry it: the containers only say where the order went (o is distinct per
-- order and country), so an order shipped in two containers does not count
-- its weight twice.
--
-- The country is compared as text: the destination typed on the screen may
-- be anything, and a text that is not a country id must select no country
-- rather than fail as a number. The screen passes a whole number without
-- leading zeros.
SELECT MAX(d.data_faturamento) data_faturamento,
       d.id_categoria_sif,
       d.descricao,
       d.codigo_inspecao,
       d.desc_sif,
       d.pais_desc,
       d.sif,
       d.comestivel,
       SUM(d.quantidade) quantidade
  FROM (SELECT r.data_faturamento,
               r.id_categoria_sif,
               MAX(r.descricao) descricao,
               r.codigo_inspecao,
               MAX(r.desc_sif) desc_sif,
               r.pais_desc,
               MAX(r.comestivel) comestivel,
               (SELECT e.sif FROM KOVRA_FIS.EMPRESA e WHERE e.codigo_empresa = :codigo_empresa) sif,
               CASE WHEN SUM(r.quantidade) < 0 THEN 0 ELSE SUM(r.quantidade) END quantidade
          FROM (SELECT o.data_faturamento,
                       cat.id_categoria_sif,
                       cat.descricao,
                       insp.codigo_inspecao,
                       insp.descricao desc_sif,
                       o.pais_desc,
                       CASE WHEN MAX(prod.comestivel) = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
                       SUM(ip.quantidade_peso) quantidade
                  FROM (SELECT DISTINCT p.sequencial_pedido,
                               p.data_faturamento,
                               ov.pais_destino,
                               pais.descricao pais_desc,
                               CASE WHEN NVL(p.origem, ' ') = 'R' THEN 3 ELSE 1 END ramo
                          FROM KOVRA_VEN.PEDIDO p
                          JOIN (SELECT pe.codigo_empresa
                                  FROM (SELECT DISTINCT p0.codigo_empresa
                                          FROM KOVRA_VEN.PEDIDO p0
                                         WHERE p0.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                                         OFFSET 0 ROWS) pe
                                 WHERE kovra.permissao_empresa(pe.codigo_empresa) = :emp_permissao) pm
                            ON pm.codigo_empresa = p.codigo_empresa
                          JOIN kovra_ven.container c ON c.sequencial_pedido = p.sequencial_pedido
                          JOIN kovra_ven.invoice i ON i.id_invoice = c.id_invoice
                          JOIN kovra_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
                          LEFT JOIN kovra_fis.pais pais ON pais.id_pais = ov.pais_destino
                         WHERE p.situacao = :SIT_PED
                           AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                           AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
                           AND CAST(pais.id_pais AS VARCHAR(40)) = decode(:PAIS, '0', CAST(pais.id_pais AS VARCHAR(40)), :PAIS)

                           AND (NVL(p.origem, ' ') = 'R'
                                OR NOT EXISTS (SELECT 1 FROM KOVRA_VEN.CATEGORIA_PEDIDO cp
                                                WHERE cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
                                                  AND cp.operacao = :SIT_OP))) o
                  JOIN KOVRA_VEN.ITEM_PEDIDO ip ON ip.sequencial_pedido = o.sequencial_pedido
                  JOIN KOVRA_VEN.PRODUTO prod ON prod.sequencial_produto = ip.sequencial_produto
                  LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
                  LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON cat.id_categoria_sif = prod.id_categoria_sif
                 WHERE insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
                   AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
                 GROUP BY o.ramo, o.data_faturamento, cat.id_categoria_sif, cat.descricao,
                          insp.codigo_inspecao, insp.descricao, o.pais_desc
                UNION ALL
                SELECT p.data_faturamento,
                       cat.id_categoria_sif,
                       cat.descricao,
                       insp.codigo_inspecao,
                       insp.descricao desc_sif,
                       pais.descricao pais_desc,
                       CASE WHEN MAX(prod.comestivel) = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
                       -SUM(ild.peso) quantidade
                  FROM KOVRA_VEN.PEDIDO p
                  JOIN (SELECT pe.codigo_empresa
                          FROM (SELECT DISTINCT p0.codigo_empresa
                                  FROM KOVRA_VEN.PEDIDO p0
                                 WHERE p0.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                                 OFFSET 0 ROWS) pe
                         WHERE kovra.permissao_empresa(pe.codigo_empresa) = :emp_permissao) pm
                    ON pm.codigo_empresa = p.codigo_empresa
                  JOIN KOVRA_VEN.BOLETIM_OCORRENCIA_DEV bo ON bo.sequencial_pedido = p.sequencial_pedido
                  JOIN KOVRA_VEN.LOTE_DEVOLUCAO ld ON ld.id_boletim_ocorrencia_dev = bo.id_boletim_ocorrencia_dev
                  JOIN KOVRA_VEN.ITEM_LOTE_DEVOLUCAO ild ON ild.id_lote_devolucao = ld.id_lote_devolucao
                  JOIN KOVRA_VEN.PRODUTO prod ON prod.sequencial_produto = ild.sequencial_produto
                  JOIN kovra_fin.cliente cl ON cl.codigo_cliente = bo.codigo_cliente
                  JOIN KOVRA_VEN.ENTIDADE ent ON ent.id_entidade = cl.id_entidade
                  LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON insp.id_inspecao_federal = prod.id_inspecao_federal
                  LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON cat.id_categoria_sif = prod.id_categoria_sif
                  LEFT JOIN kovra_fis.pais pais ON pais.id_pais = ent.id_pais
                 WHERE cl.uf = 'EX'
                   AND p.data_faturamento BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
                   AND p.situacao = :SIT_PED
                   AND NVL(p.origem, ' ') <> 'R'
                   AND p.codigo_empresa = decode(:codigo_empresa, 0, p.codigo_empresa, :codigo_empresa)
                   AND insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
                   AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
                   AND CAST(ent.id_pais AS VARCHAR(40)) = decode(:PAIS, '0', CAST(ent.id_pais AS VARCHAR(40)), :PAIS)
                 GROUP BY p.data_faturamento, cat.id_categoria_sif, cat.descricao,
                          insp.codigo_inspecao, insp.descricao, pais.descricao) r
         GROUP BY r.data_faturamento, r.id_categoria_sif, r.codigo_inspecao, r.pais_desc) d
 GROUP BY d.id_categoria_sif, d.descricao, d.codigo_inspecao, d.desc_sif, d.pais_desc, d.sif, d.comestivel
 ORDER BY d.id_categoria_sif, d.codigo_inspecao, d.pais_desc
