-- What the server needs merely to read the source rows of the sales maps:
-- the orders billed in the period and their items, read order by order
-- through the index on the order (the OFFSET keeps the subselect from being
-- merged into a scan of every item), so that, as in the maps, only the
-- period is read and a year of history costs nothing more.
SELECT count(*) n, sum(IP.QUANTIDADE_PESO) peso
  FROM KOVRA_VEN.PEDIDO P
  CROSS JOIN LATERAL (SELECT I.QUANTIDADE_PESO
                        FROM KOVRA_VEN.ITEM_PEDIDO I
                       WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                      OFFSET 0) IP
 WHERE P.DATA_FATURAMENTO BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
