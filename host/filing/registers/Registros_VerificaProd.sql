-- The products the product listing lists, each once, with the listing's
-- columns as it prints them: the active products of the category and SIF
-- group the pack's listing runs with that have an inspection record. The
-- conditions are the listing's own.
SELECT prod.sequencial_produto,
       prod.codigo_produto,
       prod.descricao desc_prod,
       'DESBLOQUEADO' situacao,
       cat.id_categoria_sif,
       cat.descricao desc_cat_sif,
       insp.codigo_inspecao,
       insp.descricao desc_insp_sif,
       prod.data_criacao,
       CASE WHEN prod.comestivel = 1 THEN 'SIM' ELSE 'NÃO' END comestivel,
       'produto' tabela,
       prod.sequencial_produto id,
       prod.codigo_produto produto,
       CAST(prod.codigo_material AS VARCHAR(40)) material,
       CAST(insp.id_inspecao_federal AS VARCHAR(40)) inspecao,
       prod.data_criacao data_registro
  FROM KOVRA_MAT.V_Material m
  JOIN KOVRA_VEN.PRODUTO prod ON prod.codigo_material = m.codigo_material
  JOIN KOVRA_VEN.V_CATEGORIA_SIF cat ON prod.id_categoria_sif = cat.id_categoria_sif
  LEFT JOIN KOVRA_PEC.INSPECAO_FEDERAL insp ON prod.id_inspecao_federal = insp.id_inspecao_federal
 WHERE m.tipo_material = 'P'
   AND m.situacao = 'D'
   AND insp.codigo_inspecao = decode(:CODIGO_INSP, 0, insp.codigo_inspecao, :CODIGO_INSP)
   AND cat.id_categoria_sif = decode(:CODIGO_CATEGORIA, 0, cat.id_categoria_sif, :CODIGO_CATEGORIA)
 ORDER BY prod.descricao, prod.codigo_produto, prod.sequencial_produto
