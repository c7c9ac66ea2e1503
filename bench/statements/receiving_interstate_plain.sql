-- The interstate receiving map written plainly, level by level (items, days,
-- map rows), with the SIF of origin looked up as the highest 'REC' id of the
-- box and then that lot's SIF, and the company permission asked per
-- reception. The benchmark and the statement tests hold the screen's
-- statement against it.
SELECT MAX(d.data_recepcao) data_recepcao, d.id_categoria_sif, d.descricao, d.codigo_inspecao, d.desc_sif,
       d.comestivel, d.tipo_procedencia, d.sif, d.municipio, d.uf, SUM(d.quantidade) quantidade
  FROM (SELECT i.data_recepcao, i.id_categoria_sif, i.descricao, i.codigo_inspecao, i.desc_sif,
               i.comestivel, i.tipo_procedencia, i.sif, i.municipio, i.uf, SUM(i.quantidade) quantidade
          FROM (SELECT rp.data_recepcao, cat.id_categoria_sif, cat.descricao, insp.codigo_inspecao,
                       insp.descricao desc_sif,
                       CASE WHEN prod.comestivel = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
                       'ESTABELECIMENTO' tipo_procedencia,
                       (SELECT le.codigo_sif
                          FROM KOVRA_PCP.LOTE_ENTRADA le
                         WHERE le.numero_caixa = irp.numero_caixa
                           AND le.especie_movimento = 'REC'
                           AND le.id_lote_entrada = (SELECT MAX(le2.id_lote_entrada)
                                                       FROM KOVRA_PCP.LOTE_ENTRADA le2
                                                      WHERE le2.numero_caixa = irp.numero_caixa
                                                        AND le2.especie_movimento = 'REC')) sif,
                       ent.cidade municipio, ent.uf, irp.peso quantidade
                  FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
                  JOIN KOVRA_VEN.ITEM_RECEPCAO_PRODUTO irp ON rp.id_recepcao_produto = irp.id_recepcao_produto
                  JOIN KOVRA_VEN.PRODUTO prod ON irp.sequencial_produto = prod.sequencial_produto
                  LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON prod.id_inspecao_federal = insp.id_inspecao_federal
                  JOIN KOVRA_VEN.ENTIDADE ent ON rp.id_entidade = ent.id_entidade
                  JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON prod.id_categoria_sif = cat.id_categoria_sif
                 WHERE ent.uf <> 'EX'
                   AND rp.codigo_empresa = decode(:codigo_empresa, 0, rp.codigo_empresa, :codigo_empresa)
                   AND insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
                   AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
                   AND rp.data_recepcao BETWEEN trunc(:data_inicial) AND (trunc(:data_final)+0.99999)
                   AND kovra.permissao_empresa(rp.codigo_empresa) = 1
                   AND ((:abertos = 1 AND rp.data_encerramento IS NULL)
                        OR (:encerrados = 1 AND rp.data_encerramento IS NOT NULL)
                        OR :Todos1 = 0)
                   AND ((:TRANSF_P = 1 AND rp.tipo_recepcao = 'E')
                        OR (:RETORNO_E = 1 AND rp.tipo_recepcao = 'N')
                        OR (:TRANSF_T = 1 AND rp.tipo_recepcao = 'X')
                        OR (:COMP_P = 1 AND rp.tipo_recepcao = 'C')
                        OR (:RETORNO_A = 1 AND rp.tipo_recepcao = 'A')
                        OR (:PROD_R = 1 AND rp.tipo_recepcao = 'R')
                        OR :Todos2 = 0)) i
         GROUP BY i.data_recepcao, i.id_categoria_sif, i.descricao, i.codigo_inspecao, i.desc_sif,
                  i.comestivel, i.tipo_procedencia, i.sif, i.municipio, i.uf) d
 GROUP BY d.id_categoria_sif, d.descricao, d.codigo_inspecao, d.desc_sif, d.comestivel, d.tipo_procedencia,
          d.sif, d.municipio, d.uf
 ORDER BY d.id_categoria_sif, d.codigo_inspecao
