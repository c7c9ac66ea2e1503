-- Import receiving map: the weight received from foreign suppliers (state
-- "EX"), per SIF category, inspection of the product, edible flag, SIF of
-- origin of the box and supplier country (none for a supplier without one),
-- with the latest reception date of each row.
--
-- Written as the interstate map (Q_RelMapaRecEst.sql), whose notes hold
-- here: one sum per row, products without inspection never listed, the SIF
-- of origin from the box's 'REC' entry lot of the highest id, the company
-- permission asked once per registered company.
SELECT MAX(i.data_recepcao) data_recepcao,
       i.id_categoria_sif,
       i.descricao,
       i.codigo_inspecao,
       i.desc_sif,
       i.comestivel,
       i.tipo_procedencia,
       i.sif,
       i.pais,
       SUM(i.quantidade) quantidade
  FROM (SELECT rp.data_recepcao,
               cat.id_categoria_sif,
               cat.descricao,
               insp.codigo_inspecao,
               insp.descricao desc_sif,
               CASE WHEN prod.comestivel = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
               'ESTABELECIMENTO ESTRANGEIRO' tipo_procedencia,
               (SELECT le.codigo_sif
                  FROM KOVRA_PCP.LOTE_ENTRADA le
                 WHERE le.numero_caixa = irp.numero_caixa
                   AND le.especie_movimento = 'REC'
                 ORDER BY le.id_lote_entrada DESC
                 FETCH FIRST 1 ROWS ONLY) sif,
               pais.descricao pais,
               irp.peso quantidade
          FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
          JOIN (SELECT emp.codigo_empresa
                  FROM KOVRA_FIS.EMPRESA emp
                 WHERE kovra.permissao_empresa(emp.codigo_empresa) = 1) pe
            ON pe.codigo_empresa = rp.codigo_empresa
          JOIN KOVRA_VEN.ITEM_RECEPCAO_PRODUTO irp
            ON rp.id_recepcao_produto = irp.id_recepcao_produto
          JOIN KOVRA_VEN.ENTIDADE ent
            ON rp.id_entidade = ent.id_entidade
          JOIN KOVRA_VEN.PRODUTO prod
            ON irp.sequencial_produto = prod.sequencial_produto
          JOIN KOVRA_PEC.INSPECAO_FEDERAL insp
            ON prod.id_inspecao_federal = insp.id_inspecao_federal
          JOIN KOVRA_VEN.V_CATEGORIA_SIF cat
            ON prod.id_categoria_sif = cat.id_categoria_sif
          LEFT JOIN KOVRA_FIS.PAIS pais
            ON ent.id_pais = pais.id_pais
         WHERE ent.uf = 'EX'
           AND rp.codigo_empresa = decode(:codigo_empresa, 0, rp.codigo_empresa, :codigo_empresa)
           AND insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
           AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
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
 GROUP BY i.id_categoria_sif, i.descricao, i.codigo_inspecao, i.desc_sif, i.comestivel, i.tipo_procedencia,
          i.sif, i.pais
 ORDER BY i.id_categoria_sif, i.codigo_inspecao, i.desc_sif, i.comestivel, i.sif, i.pais
