-- Check of the slaughter map: the lots of the company and period (on a line
-- of process type 'M' when their purchase order names one) that the map does
-- not list, each with the first register missing along the map's joins:
-- purchase order, its production line, its assessor entity, a cattle receipt
-- that reaches a farm, a postcode and a city, the lot's pens, and carcass
-- weighings whose weighing class and species are registered. A lot that is
-- listed but has weighings without class or species loses their weight; it
-- shows with that weight and no heads.
--
-- The period's weighings are only counted per lot (all of them, and those
-- of a class with a registered species); their weights are summed for the
-- lots listed alone, through the index on the lot.
WITH classes AS (
  -- The weighing classes whose species is registered.
  SELECT p.id_classificacao_pesagem
    FROM KOVRA_PEC.CLASSIFICACAO_PESAGEM p
    JOIN KOVRA_PEC.ESPECIE_GADO e
      ON e.id_especie_gado = p.id_especie_gado
), lotes AS (
  SELECT l.id_lote_abate,
         l.data,
         l.sequencia,
         l.id_ordem_compra_gado,
         ocg.id_ordem_compra_gado ordem,
         lo.id_linha_producao linha,
         ent.id_entidade assessor,
         mu.etapa,
         lac.id_lote_abate curral,
         lac.quantidade,
         c.pesagens,
         c.classificadas
    FROM KOVRA_PEC.LOTE_ABATE l
    LEFT JOIN KOVRA_PEC.ORDEM_COMPRA_GADO ocg
      ON ocg.id_ordem_compra_gado = l.id_ordem_compra_gado
    LEFT JOIN KOVRA_PCP.LINHA_PRODUCAO lo
      ON lo.id_linha_producao = ocg.id_linha_producao
    LEFT JOIN KOVRA_VEN.ENTIDADE ent
      ON ent.id_entidade = ocg.id_entidade_acessor
    -- How far the order's best cattle receipt gets towards a city:
    -- 1 receipt, 2 farm, 3 postcode, 4 city.
    LEFT JOIN (SELECT r.id_ordem_compra_gado,
                      MAX(CASE WHEN cd.id_cidade IS NOT NULL THEN 4
                               WHEN cp.cep IS NOT NULL THEN 3
                               WHEN pr.id_propriedade_rural IS NOT NULL THEN 2
                               ELSE 1 END) etapa
                 FROM KOVRA_PEC.RECEBIMENTO_GADO r
                 LEFT JOIN KOVRA_PEC.PROPRIEDADE_RURAL pr
                   ON pr.id_propriedade_rural = r.id_propriedade_rural
                 LEFT JOIN KOVRA_FIN.CEP cp
                   ON cp.cep = pr.cep
                 LEFT JOIN KOVRA_FIN.CIDADE cd
                   ON cd.id_cidade = cp.codigo_cidade
                WHERE r.id_ordem_compra_gado IN (SELECT lp.id_ordem_compra_gado
                                                   FROM KOVRA_PEC.LOTE_ABATE lp
                                                  WHERE lp.data BETWEEN :data_inicial AND :data_final)
                GROUP BY r.id_ordem_compra_gado) mu
      ON mu.id_ordem_compra_gado = ocg.id_ordem_compra_gado
    LEFT JOIN (SELECT a.id_lote_abate, SUM(a.quantidade) quantidade
                 FROM KOVRA_PEC.LOTE_ABATE_CURRAL a
                 JOIN KOVRA_PEC.LOTE_ABATE la
                   ON la.id_lote_abate = a.id_lote_abate
                WHERE la.data BETWEEN :data_inicial AND :data_final
                GROUP BY a.id_lote_abate) lac
      ON lac.id_lote_abate = l.id_lote_abate
    LEFT JOIN (SELECT cc.id_lote_abate,
                      COUNT(*) pesagens,
                      COUNT(k.id_classificacao_pesagem) classificadas
                 FROM KOVRA_PEC.CARCACA_PESAGEM cc
                 JOIN KOVRA_PEC.LOTE_ABATE lc
                   ON lc.id_lote_abate = cc.id_lote_abate
                 LEFT JOIN classes k
                   ON k.id_classificacao_pesagem = cc.id_classificacao_pesagem
                WHERE lc.data BETWEEN :data_inicial AND :data_final
                GROUP BY cc.id_lote_abate) c
      ON c.id_lote_abate = l.id_lote_abate
   WHERE l.data BETWEEN :data_inicial AND :data_final
     AND nvl(ocg.codigo_empresa, 0) = decode(:codigo_empresa, 0, nvl(ocg.codigo_empresa, 0), :codigo_empresa)
     AND (lo.id_linha_producao IS NULL OR lo.tipo_processo = 'M')
), motivos AS (
  SELECT lotes.*,
         CASE WHEN ordem IS NULL THEN 'ABATE_SEM_ORDEM'
              WHEN linha IS NULL THEN 'ABATE_ORDEM_SEM_LINHA'
              WHEN assessor IS NULL THEN 'ABATE_ORDEM_SEM_ASSESSOR'
              WHEN etapa IS NULL THEN 'ABATE_SEM_RECEBIMENTO'
              WHEN etapa = 1 THEN 'ABATE_RECEBIMENTO_SEM_PROPRIEDADE'
              WHEN etapa = 2 THEN 'ABATE_PROPRIEDADE_SEM_CEP'
              WHEN etapa = 3 THEN 'ABATE_CEP_SEM_CIDADE'
              WHEN curral IS NULL THEN 'ABATE_SEM_CURRAL'
              WHEN pesagens IS NULL THEN 'ABATE_SEM_PESAGEM'
              WHEN classificadas = 0 THEN 'ABATE_PESAGEM_SEM_CLASSIFICACAO'
         END motivo
    FROM lotes
)
SELECT m.motivo,
       'lote_abate ' || CAST(m.id_lote_abate AS VARCHAR(40)) movimento,
       CAST(m.sequencia AS VARCHAR(40)) lote,
       CAST(NULL AS VARCHAR(40)) recepcao,
       CAST(m.id_ordem_compra_gado AS VARCHAR(40)) pedido,
       CAST(NULL AS VARCHAR(40)) produto,
       m.data,
       nvl(m.quantidade, 0) cabecas,
       nvl((SELECT SUM(w.peso1 + w.peso2)
              FROM KOVRA_PEC.CARCACA_PESAGEM w
             WHERE w.id_lote_abate = m.id_lote_abate), 0) peso
  FROM motivos m
 WHERE m.motivo IS NOT NULL
UNION ALL
SELECT 'ABATE_PESAGEM_SEM_CLASSIFICACAO' motivo,
       'lote_abate ' || CAST(m.id_lote_abate AS VARCHAR(40)) movimento,
       CAST(m.sequencia AS VARCHAR(40)) lote,
       CAST(NULL AS VARCHAR(40)) recepcao,
       CAST(m.id_ordem_compra_gado AS VARCHAR(40)) pedido,
       CAST(NULL AS VARCHAR(40)) produto,
       m.data,
       0 cabecas,
       (SELECT SUM(CASE WHEN k.id_classificacao_pesagem IS NULL THEN w.peso1 + w.peso2 ELSE 0 END)
          FROM KOVRA_PEC.CARCACA_PESAGEM w
          LEFT JOIN classes k
            ON k.id_classificacao_pesagem = w.id_classificacao_pesagem
         WHERE w.id_lote_abate = m.id_lote_abate) peso
  FROM motivos m
 WHERE m.motivo IS NULL
   AND m.pesagens > m.classificadas
 ORDER BY 1, 7, 2
