-- A part of the receiving maps' floor: the period's receptions and their
-- items alone, read reception by reception as the floor reads them, without
-- the SIF of origin of each box.
SELECT count(*) n, sum(irp.peso) peso
  FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
  CROSS JOIN LATERAL (SELECT i.peso
                        FROM KOVRA_VEN.ITEM_RECEPCAO_PRODUTO i
                       WHERE i.id_recepcao_produto = rp.id_recepcao_produto
                      OFFSET 0) irp
 WHERE rp.data_recepcao BETWEEN trunc(:data_inicial) AND (trunc(:data_final)+0.99999)
