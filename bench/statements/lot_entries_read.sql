SELECT count(*) n, sum(le.peso) peso
  FROM kovra_pcp.lote_entrada le
 WHERE le.data_producao BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL) + 0.99999)
