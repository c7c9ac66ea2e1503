-- What the server needs merely to read the source rows of the slaughter map:
-- the lots of the period and their carcass weighings, read lot by lot through
-- the index on the lot (the OFFSET keeps the subselect from being merged into
-- a scan of every weighing), so that, as in the map, only the period is read
-- and a year of history costs nothing more.
SELECT count(*) n, sum(c.peso1 + c.peso2) peso
  FROM KOVRA_PEC.LOTE_ABATE l
  CROSS JOIN LATERAL (SELECT cc.peso1, cc.peso2
                        FROM KOVRA_PEC.CARCACA_PESAGEM cc
                       WHERE cc.id_lote_abate = l.id_lote_abate
                      OFFSET 0) c
 WHERE l.data BETWEEN :data_inicial AND :data_final
