-- What the server needs merely to read the source rows of the sales maps:
-- the orders billed in the period and their items.
SELECT count(*) n, sum(IP.QUANTIDADE_PESO) peso
  FROM KOVRA_VEN.PEDIDO P
  JOIN KOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
 WHERE P.DATA_FATURAMENTO BETWEEN trunc(:data_inicial) AND (trunc(:data_final) + 0.99999)
