-- The records behind each row of the interstate receiving map: every
-- reception item the map adds, under the row it adds to (the row's columns
-- as the map prints them, its latest reception date among them), with its
-- reception, product, box and the box's receiving lot that gives the SIF of
-- origin, and its weight. The conditions are the map's, with the filters
-- the pack's maps run with.
SELECT MAX(i.data_recepcao) OVER (PARTITION BY i.id_categoria_sif, i.descricao, i.codigo_inspecao, i.desc_sif,
                                               i.comestivel, i.sif, i.municipio, i.uf) data_recepcao,
       i.id_categoria_sif,
       i.descricao,
       i.codigo_inspecao,
       i.desc_sif,
       i.comestivel,
       'ESTABELECIMENTO' tipo_procedencia,
       i.sif,
       i.municipio,
       i.uf,
       'item_recepcao_produto' tabela,
       i.id_item_recepcao_produto id,
       CAST(i.id_recepcao_produto AS VARCHAR(40)) recepcao,
       i.codigo_produto produto,
       CAST(i.id_lote_entrada AS VARCHAR(40)) lote,
       CAST(i.numero_caixa AS VARCHAR(40)) caixa,
       i.data_recepcao data_registro,
       i.peso peso_kg
  FROM (SELECT rp.id_recepcao_produto,
               irp.id_item_recepcao_produto,
               irp.numero_caixa,
               rp.data_recepcao,
               irp.peso,
               p.codigo_produto,
               pc.id_categoria_sif,
               pc.descricao,
               pi.codigo_inspecao,
               pi.descricao desc_sif,
               CASE WHEN p.comestivel = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
               e.cidade municipio,
               e.uf,
               le.codigo_sif sif,
               le.id_lote_entrada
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
          LEFT JOIN LATERAL (SELECT l0.codigo_sif, l0.id_lote_entrada
                               FROM KOVRA_PCP.LOTE_ENTRADA l0
                              WHERE l0.numero_caixa = irp.numero_caixa
                                AND l0.especie_movimento = 'REC'
                              ORDER BY l0.id_lote_entrada DESC
                              FETCH FIRST 1 ROWS ONLY) le
            ON 1 = 1
         WHERE e.uf <> 'EX'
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
 ORDER BY i.id_categoria_sif, i.codigo_inspecao, i.desc_sif, i.comestivel, i.sif, i.uf, i.municipio,
          i.data_recepcao, i.id_item_recepcao_produto
