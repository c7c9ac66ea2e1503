SELECT trunc(le.data_producao) dia, sum(le.peso) peso
  FROM kovra_pcp.lote_entrada le
 WHERE le.data_producao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
   AND le.producao = 1
 GROUP BY trunc(le.data_producao)
 ORDER BY 1
