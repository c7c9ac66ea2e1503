-- The records behind each row of the slaughter map: the same rows as the
-- map's statement (a lot and a municipality of origin, with the lot's permit),
-- then under each row the lot's carcass weighings of a registered class (kg),
-- its pens (head, dead) and the permit the row shows (no figure). A lot on
-- two rows lists its records under both; conta_no_total is 'S' on the row
-- whose totals count the lot (the first municipality by name) and 'N' on the
-- others, as the map's QUANTIDADE_LOTE, PESO_TOTAL_LOTE and QT_MORTO_LOTE do.
WITH classes AS (
  SELECT DISTINCT p.id_classificacao_pesagem
    FROM KOVRA_PEC.ESPECIE_GADO e
    JOIN KOVRA_PEC.CLASSIFICACAO_PESAGEM p
      ON e.id_especie_gado = p.id_especie_gado
), linhas AS (
  SELECT l.id_lote_abate,
         l.data,
         l.sequencia,
         l.id_ordem_compra_gado,
         mu.cidade,
         g.id_gta,
         g.numero_gta,
         CASE WHEN g.numero_gta IS NOT NULL THEN g.serie END serie,
         ROW_NUMBER() OVER (PARTITION BY l.id_lote_abate ORDER BY mu.cidade) ordem_no_lote
    FROM KOVRA_PEC.LOTE_ABATE l
    LEFT JOIN LATERAL (SELECT g0.id_gta, g0.numero_gta, g0.serie
                         FROM KOVRA_PEC.GTA g0
                        WHERE g0.id_lote_abate = l.id_lote_abate
                        ORDER BY g0.numero_gta DESC NULLS LAST, g0.id_gta
                        FETCH FIRST 1 ROW ONLY) g
      ON 1 = 1
    LEFT JOIN KOVRA_PEC.ORDEM_COMPRA_GADO ocg
      ON l.id_ordem_compra_gado = ocg.id_ordem_compra_gado
    JOIN (SELECT DISTINCT r.id_ordem_compra_gado, cd.descricao || ' - ' || cd.uf cidade
            FROM KOVRA_PEC.RECEBIMENTO_GADO r
            JOIN KOVRA_PEC.PROPRIEDADE_RURAL pr
              ON r.id_propriedade_rural = pr.id_propriedade_rural
            JOIN KOVRA_FIN.CEP cp
              ON pr.cep = cp.cep
            JOIN KOVRA_FIN.CIDADE cd
              ON cp.codigo_cidade = cd.id_cidade
           WHERE r.id_ordem_compra_gado IN (SELECT lr.id_ordem_compra_gado
                                              FROM KOVRA_PEC.LOTE_ABATE lr
                                             WHERE lr.data BETWEEN :data_inicial AND :data_final)) mu
      ON mu.id_ordem_compra_gado = ocg.id_ordem_compra_gado
    JOIN KOVRA_PCP.LINHA_PRODUCAO lo
      ON lo.id_linha_producao = ocg.id_linha_producao
    JOIN KOVRA_VEN.ENTIDADE ent
      ON ent.id_entidade = ocg.id_entidade_acessor
   WHERE nvl(ocg.codigo_empresa,0) = decode(:codigo_empresa, 0, nvl(ocg.codigo_empresa,0), :codigo_empresa)
     AND lo.id_linha_producao = decode(:id_linha_producao,0,lo.id_linha_producao,:id_linha_producao)
     AND l.data BETWEEN :data_inicial AND :data_final
     AND lo.tipo_processo = 'M'
     -- The map lists a lot with pens and a weighing of a registered class.
     AND EXISTS (SELECT 1 FROM KOVRA_PEC.LOTE_ABATE_CURRAL a WHERE a.id_lote_abate = l.id_lote_abate)
     AND EXISTS (SELECT 1
                   FROM KOVRA_PEC.CARCACA_PESAGEM cc
                   JOIN classes k
                     ON k.id_classificacao_pesagem = cc.id_classificacao_pesagem
                  WHERE cc.id_lote_abate = l.id_lote_abate)
), registros AS (
  SELECT li.id_lote_abate, 1 ordem, 'carcaca_pesagem' tabela, c.id_carcaca_pesagem id,
         CAST(c.id_carcaca_pesagem AS VARCHAR(40)) pesagem, c.data_pesagem data_registro,
         0 cabecas, 0 mortos, c.peso1 + c.peso2 peso
    FROM (SELECT DISTINCT id_lote_abate FROM linhas) li
    JOIN KOVRA_PEC.CARCACA_PESAGEM c
      ON c.id_lote_abate = li.id_lote_abate
    JOIN classes k
      ON k.id_classificacao_pesagem = c.id_classificacao_pesagem
  UNION ALL
  SELECT li.id_lote_abate, 2 ordem, 'lote_abate_curral' tabela, a.id_lote_abate_curral id,
         CAST(NULL AS VARCHAR(40)) pesagem, CAST(NULL AS TIMESTAMP) data_registro,
         a.quantidade cabecas, a.quantidade_morto + a.quantidade_emergencia mortos, 0 peso
    FROM (SELECT DISTINCT id_lote_abate FROM linhas) li
    JOIN KOVRA_PEC.LOTE_ABATE_CURRAL a
      ON a.id_lote_abate = li.id_lote_abate
)
SELECT x.data,
       x.sequencia,
       x.cidade,
       x.numero_gta,
       x.serie,
       x.tabela,
       x.id,
       CAST(x.id_lote_abate AS VARCHAR(40)) lote,
       CAST(x.id_ordem_compra_gado AS VARCHAR(40)) pedido,
       x.pesagem,
       nvl(x.data_registro, CAST(x.data AS TIMESTAMP)) data_registro,
       x.cabecas,
       x.mortos,
       x.peso peso_kg,
       CASE WHEN x.ordem_no_lote = 1 THEN 'S' ELSE 'N' END conta_no_total
  FROM (SELECT li.*, r.ordem, r.tabela, r.id, r.pesagem, r.data_registro, r.cabecas, r.mortos, r.peso
          FROM linhas li
          JOIN registros r
            ON r.id_lote_abate = li.id_lote_abate
        UNION ALL
        SELECT li.*, 3 ordem, 'gta' tabela, li.id_gta id, CAST(NULL AS VARCHAR(40)) pesagem,
               CAST(NULL AS TIMESTAMP) data_registro, 0 cabecas, 0 mortos, 0 peso
          FROM linhas li
         WHERE li.id_gta IS NOT NULL) x
 ORDER BY x.data, x.sequencia, x.cidade, x.ordem, x.id
