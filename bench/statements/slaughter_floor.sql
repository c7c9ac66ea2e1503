-- What the server needs merely to read the source rows of the slaughter map:
-- the lots of the period and their carcass weighings.
SELECT count(*) n, sum(c.peso1 + c.peso2) peso
  FROM KOVRA_PEC.LOTE_ABATE l
  JOIN KOVRA_PEC.CARCACA_PESAGEM c ON c.id_lote_abate = l.id_lote_abate
 WHERE l.data BETWEEN :data_inicial AND :data_final
