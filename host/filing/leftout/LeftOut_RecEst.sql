-- Check of the interstate receiving map: the reception items of the company
-- and period, with the map's situation and type filters, whose supplier is
-- not marked foreign (state "EX") and that the map does not list: a supplier
-- missing or without a state (neither receiving map takes it: it is listed
-- here, as a supplier not marked foreign), a product missing, without an
-- inspection record with a code (SIF group) or without a SIF category.
SELECT x.motivo,
       'item_recepcao_produto ' || CAST(x.id_item_recepcao_produto AS VARCHAR(40)) movimento,
       CAST(x.numero_caixa AS VARCHAR(40)) lote,
       CAST(x.id_recepcao_produto AS VARCHAR(40)) recepcao,
       CAST(NULL AS VARCHAR(40)) pedido,
       nvl(x.codigo_produto, CAST(x.sequencial_produto AS VARCHAR(40))) produto,
       x.data_recepcao data,
       0 cabecas,
       x.peso
  FROM (SELECT irp.id_item_recepcao_produto,
               irp.id_recepcao_produto,
               irp.numero_caixa,
               irp.sequencial_produto,
               p.codigo_produto,
               rp.data_recepcao,
               irp.peso,
               CASE WHEN e.id_entidade IS NULL THEN 'FORNECEDOR_AUSENTE'
                    WHEN e.uf IS NULL THEN 'FORNECEDOR_SEM_UF'
                    WHEN p.sequencial_produto IS NULL THEN 'PRODUTO_AUSENTE'
                    WHEN pi.codigo_inspecao IS NULL THEN 'PRODUTO_SEM_GRUPO_SIF'
                    WHEN pc.id_categoria_sif IS NULL THEN 'PRODUTO_SEM_CATEGORIA'
               END motivo
          FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
          JOIN (SELECT emp.codigo_empresa
                  FROM KOVRA_FIS.EMPRESA emp
                 WHERE kovra.permissao_empresa(emp.codigo_empresa) = 1) pe
            ON pe.codigo_empresa = rp.codigo_empresa
          JOIN KOVRA_VEN.ITEM_RECEPCAO_PRODUTO irp
            ON irp.id_recepcao_produto = rp.id_recepcao_produto
          LEFT JOIN KOVRA_VEN.ENTIDADE e
            ON e.id_entidade = rp.id_entidade
          LEFT JOIN KOVRA_VEN.PRODUTO p
            ON p.sequencial_produto = irp.sequencial_produto
          LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL pi
            ON pi.id_inspecao_federal = p.id_inspecao_federal
          LEFT JOIN KOVRA_VEN.V_CATEGORIA_SIF pc
            ON pc.id_categoria_sif = p.id_categoria_sif
         WHERE (e.id_entidade IS NULL OR e.uf IS NULL OR e.uf <> 'EX')
           AND rp.codigo_empresa = decode(:codigo_empresa, 0, rp.codigo_empresa, :codigo_empresa)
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
                OR :Todos2 = 0)) x
 WHERE x.motivo IS NOT NULL
 ORDER BY 1, 7, 2
