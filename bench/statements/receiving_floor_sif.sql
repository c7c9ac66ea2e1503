-- A part of the receiving maps' work: the period's reception items with the
-- SIF of origin of each box (its 'REC' entry lot of the highest id), nothing
-- else. The probe per item is the cost the floor does not pay.
SELECT count(*) n, sum(x.peso) peso, count(x.sif) com_sif
  FROM (SELECT irp.peso,
               (SELECT le.codigo_sif
                  FROM KOVRA_PCP.LOTE_ENTRADA le
                 WHERE le.numero_caixa = irp.numero_caixa
                   AND le.especie_movimento = 'REC'
                 ORDER BY le.id_lote_entrada DESC
                 FETCH FIRST 1 ROWS ONLY) sif
          FROM KOVRA_VEN.RECEPCAO_PRODUTO rp
          JOIN KOVRA_VEN.ITEM_RECEPCAO_PRODUTO irp ON irp.id_recepcao_produto = rp.id_recepcao_produto
         WHERE rp.data_recepcao BETWEEN trunc(:data_inicial) AND (trunc(:data_final)+0.99999)) x
