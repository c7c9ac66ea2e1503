-- What the server needs merely to read the source rows of the production map:
-- the period's production lot entries (those the map reads: production, kind
-- 'PRD', through the period index that carries their columns, as the map
-- reads them, so a year of history costs nothing more) and product weighings.
SELECT count(*) n, sum(x.peso) peso
  FROM (SELECT le.peso
          FROM KOVRA_PCP.LOTE_ENTRADA le
         WHERE le.data_producao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
           AND le.producao = 1
           AND le.especie_movimento = 'PRD'
        UNION ALL
        SELECT p.peso
          FROM KOVRA_PCP.PESAGEM_PRODUTO p
         WHERE p.data_movimento BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)) x
