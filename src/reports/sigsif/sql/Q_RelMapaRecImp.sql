-- Import receiving map: the weight received from foreign suppliers (state
-- "EX"), per SIF category, inspection of the product, edible flag, SIF of
-- origin of the box and supplier country (none for a supplier without one),
-- with the latest reception date of each row.
--
-- Written as the interstate map (Q_RelMapaRecEst.sql), whose notes hold
-- here: one sum per row, first on ids and then on what prints; products
-- without inspection never listed; the SIF of origin from the box's 'REC'
-- entry lot of the highest id; the company permission asked once per
-- registered company.
SELECT MAX(s.data_recepcao) data_recepcao,
       cat.id_categoria_sif,
       cat.descricao,
       insp.codigo_inspecao,
       insp.descricao desc_sif,
       CASE WHEN prod.comestivel = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
       'ESTABELECIMENTO ESTRANGEIRO' tipo_procedencia,
       s.sif,
       pais.descricao pais,
       SUM(s.quantidade) quantidade
  FROM (SELECT i.id_entidade,
               i.sequencial_produto,
               i.sif,
               MAX(i.data_recepcao) data_recepcao,
               SUM(i.peso) quantidade
          FROM (SELECT rp.id_entidade,
                       irp.sequencial_produto,
                       rp.data_recepcao,
                       irp.peso,
                       (SELECT le.codigo_sif
                          FROM KOVRA_PCP.LOTE_ENTRADA le
                         WHERE le.numero_caixa = irp.numero_caixa
                           AND le.especie_movimento = 'REC'
                         ORDER BY le.id_lote_entrada DESC
                         FETCH FIRST 1 ROWS ONLY) sif
                  FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
                  JOIN (SELECT emp.codigo_empresa
                          FROM KOVRA_FIS.EMPRESA emp
                         WHERE kovra.permissao_empresa(emp.codigo_empresa) = 1) pe
                    ON pe.codigo_empresa = rp.codigo_empresa
                  JOIN KOVRA_VEN.ITEM_RECEPCAO_PRODUTO irp
                    ON rp.id_recepcao_produto = irp.id_recepcao_produto
                  JOIN KOVRA_VEN.ENTIDADE e
                    ON rp.id_entidade = e.id_entidade
                  JOIN KOVRA_VEN.PRODUTO p
                    ON irp.sequencial_produto = p.sequencial_produto
                  JOIN KOVRA_PEC.INSPECAO_FEDERAL pi
                    ON p.id_inspecao_federal = pi.id_inspecao_federal
                  JOIN KOVRA_VEN.V_CATEGORIA_SIF pc
                    ON p.id_categoria_sif = pc.id_categoria_sif
                 WHERE e.uf = 'EX'
                   AND rp.codigo_empresa = decode(:codigo_empresa, 0, rp.codigo_empresa, :codigo_empresa)
                   AND pi.codigo_inspecao = decode(:CODIGO_INSP, 0, pi.codigo_inspecao, :CODIGO_INSP)
                   AND pc.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, pc.id_categoria_sif, :CODIGO_CATEGORIA)
                   AND rp.data_recepcao BETWEEN trunc(:data_inicial) AND (trunc(:data_final)+0.99999)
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
         GROUP BY i.id_entidade, i.sequencial_produto, i.sif) s
  JOIN KOVRA_VEN.ENTIDADE ent
    ON ent.id_entidade = s.id_entidade
  JOIN KOVRA_VEN.PRODUTO prod
    ON prod.sequencial_produto = s.sequencial_produto
  JOIN KOVRA_PEC.INSPECAO_FEDERAL insp
    ON insp.id_inspecao_federal = prod.id_inspecao_federal
  JOIN KOVRA_VEN.V_CATEGORIA_SIF cat
    ON cat.id_categoria_sif = prod.id_categoria_sif
  LEFT JOIN KOVRA_FIS.PAIS pais
    ON pais.id_pais = ent.id_pais
 GROUP BY cat.id_categoria_sif, cat.descricao, insp.codigo_inspecao, insp.descricao,
          CASE WHEN prod.comestivel = 1 THEN 'SIM' ELSE 'NÃO' END, s.sif, pais.descricao
 ORDER BY cat.id_categoria_sif, insp.codigo_inspecao, insp.descricao, comestivel, s.sif, pais.descricao
