-- What the server needs merely to read the source rows of the receiving
-- maps: the receptions of the period and their items.
SELECT count(*) n, sum(irp.peso) peso
  FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
  JOIN KOVRA_VEN.ITEM_RECEPCAO_PRODUTO irp ON irp.id_recepcao_produto = rp.id_recepcao_produto
 WHERE rp.data_recepcao BETWEEN trunc(:data_inicial) AND (trunc(:data_final)+0.99999)
