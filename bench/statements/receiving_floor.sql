-- What the server needs merely to read the source rows of the receiving
-- maps: the receptions of the period, their items, and for each item the SIF
-- of origin of its box (its 'REC' entry lot of the highest id), the lookup
-- the maps make for every item. The items are read reception by reception
-- through the index on the reception (the OFFSET keeps the subselect from
-- being merged into a scan of every item), so that, as in the maps, only the
-- period is read and a year of history costs nothing more.
SELECT count(*) n, sum(x.peso) peso, count(x.sif) com_sif
  FROM (SELECT irp.peso,
               (SELECT le.codigo_sif
                  FROM KOVRA_PCP.LOTE_ENTRADA le
                 WHERE le.numero_caixa = irp.numero_caixa
                   AND le.especie_movimento = 'REC'
                 ORDER BY le.id_lote_entrada DESC
                 FETCH FIRST 1 ROWS ONLY) sif
          FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
          CROSS JOIN LATERAL (SELECT i.peso, i.numero_caixa
                                FROM KOVRA_VEN.ITEM_RECEPCAO_PRODUTO i
                               WHERE i.id_recepcao_produto = rp.id_recepcao_produto
                              OFFSET 0) irp
         WHERE rp.data_recepcao BETWEEN trunc(:data_inicial) AND (trunc(:data_final)+0.99999)) x
