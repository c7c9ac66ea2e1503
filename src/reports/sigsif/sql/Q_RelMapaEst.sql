-- Stock map: the rows the stock step copied from the run's five sources
-- (production and receiving positive, sales negative), netted per movement
-- date, SIF category and SIF group. A net below zero (more sold than came in
-- on that date) shows as 0. The work table holds the rows of this database
-- session only.
SELECT EST.DATA,
       EST.ID_CATEGORIA_SIF,
       EST.DESCRICAO,
       EST.CODIGO_INSPECAO,
       EST.DESCRICAO_SIF,
       EST.COMESTIVEL,
       (CASE WHEN PESO<0 THEN 0
        ELSE PESO END) PESO
  FROM (SELECT PCP063.DATA,
               PCP063.ID_CATEGORIA_SIF,
               MAX(PCP063.DESCRICAO) DESCRICAO,
               PCP063.CODIGO_INSPECAO,
               MAX(PCP063.DESCRICAO_SIF) DESCRICAO_SIF,
               MAX(PCP063.COMESTIVEL) COMESTIVEL,
               SUM(PCP063.PESO) PESO
          FROM KOVRA_VEN.MAPA_SIF_PCP063_TMP PCP063
         GROUP BY PCP063.DATA, PCP063.ID_CATEGORIA_SIF, PCP063.CODIGO_INSPECAO) EST
 ORDER BY EST.DATA, EST.ID_CATEGORIA_SIF, EST.CODIGO_INSPECAO
