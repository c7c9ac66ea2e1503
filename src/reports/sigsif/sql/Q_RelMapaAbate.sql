-- Slaughter map: one row per lot, municipality of origin and transit permit.
--
-- Each distinct (farm, order, owner) of the cattle receipts of the order repeats
-- the lot, so a lot whose cattle came from farms in two municipalities is
-- listed twice with its full weight, and two farms in one municipality add
-- their repetitions into one row.
--
-- The carcass weighings are summed per lot (c) before they meet the receipts,
-- so the repetitions multiply lots, not carcasses; the category label is
-- worked out once per weighing class (pe, grouped so that it is not merged
-- into the carcass rows); and every derived table reads only the lots of the
-- period, so the cost follows the period and not the history kept.
--
-- The permit (g) is read in one pass over the period's permits rather than
-- looked up lot by lot: per lot, the highest number and the series of the
-- first permit recorded with it (the lowest id_gta), one definite row where a
-- lot holds the same number twice. A lot whose permits carry no number has
-- neither number nor series, and a lot without permits is still listed.
SELECT x.data,
       MAX(x.sequencia) sequencia,
       x.cidade,
       MAX(x.sexo) sexo,
       MAX(x.quantidade) quantidade,
       SUM(x.peso_total) peso_total,
       MAX(x.qt_morto) qt_morto,
       x.numero_gta,
       x.serie
  FROM (SELECT l.id_lote_abate,
               l.data,
               l.sequencia,
               cd.descricao || ' - ' || cd.uf cidade,
               c.sexo,
               c.peso_total,
               lac.quantidade,
               lac.qt_morto,
               g.numero_gta,
               CASE WHEN g.numero_gta IS NOT NULL THEN g.serie END serie
          FROM KOVRA_PEC.LOTE_ABATE l
          JOIN (SELECT cc.id_lote_abate,
                       SUM(cc.peso1 + cc.peso2) peso_total,
                       MAX(pe.sexo) sexo
                  FROM KOVRA_PEC.CARCACA_PESAGEM cc
                  JOIN KOVRA_PEC.LOTE_ABATE lc ON lc.id_lote_abate = cc.id_lote_abate
                  JOIN (SELECT p.id_classificacao_pesagem,
                               CASE WHEN INSTR(E.DESCRICAO, 'PORCO', 1, 1) > 0
                                      OR INSTR(E.DESCRICAO, 'PORCA', 1, 1) > 0
                                      OR INSTR(E.DESCRICAO, 'SUINO', 1, 1) > 0
                                    THEN CASE E.SEXO WHEN 'F' THEN 'SUINO FÊMEA'
                                                     WHEN 'M' THEN 'SUINO MACHO' END
                                    ELSE CASE E.SEXO WHEN 'F' THEN 'BOVINO FÊMEA'
                                                     WHEN 'M' THEN 'BOVINO MACHO' END
                               END sexo
                          FROM KOVRA_PEC.ESPECIE_GADO e
                          JOIN KOVRA_PEC.CLASSIFICACAO_PESAGEM p
                            ON e.id_especie_gado = p.id_especie_gado
                         GROUP BY p.id_classificacao_pesagem, E.DESCRICAO, E.SEXO) pe
                    ON pe.id_classificacao_pesagem = cc.id_classificacao_pesagem
                 WHERE lc.data BETWEEN :data_inicial AND :data_final
                 GROUP BY cc.id_lote_abate) c
            ON c.id_lote_abate = l.id_lote_abate
          LEFT JOIN (SELECT gr.id_lote_abate, gr.numero_gta, gr.serie
                       FROM (SELECT g0.id_lote_abate, g0.numero_gta, g0.serie,
                                    ROW_NUMBER() OVER (PARTITION BY g0.id_lote_abate
                                                       ORDER BY g0.numero_gta DESC NULLS LAST, g0.id_gta) rn
                               FROM KOVRA_PEC.GTA g0
                               JOIN KOVRA_PEC.LOTE_ABATE lg ON lg.id_lote_abate = g0.id_lote_abate
                              WHERE lg.data BETWEEN :data_inicial AND :data_final) gr
                      WHERE gr.rn = 1) g
            ON g.id_lote_abate = l.id_lote_abate
          LEFT JOIN KOVRA_PEC.ORDEM_COMPRA_GADO ocg
            ON l.id_ordem_compra_gado = ocg.id_ordem_compra_gado
          LEFT JOIN KOVRA_FIS.EMPRESA emp
            ON ocg.codigo_empresa = emp.codigo_empresa
          JOIN (SELECT r.id_propriedade_rural,
                       r.id_ordem_compra_gado,
                       r.id_entidade_proprietario
                  FROM KOVRA_PEC.RECEBIMENTO_GADO r
                  JOIN KOVRA_PEC.LOTE_ABATE lr ON lr.id_ordem_compra_gado = r.id_ordem_compra_gado
                 WHERE lr.data BETWEEN :data_inicial AND :data_final
                 GROUP BY r.id_propriedade_rural, r.id_ordem_compra_gado, r.id_entidade_proprietario) re
            ON ocg.id_ordem_compra_gado = re.id_ordem_compra_gado
          JOIN KOVRA_PCP.LINHA_PRODUCAO lo
            ON lo.id_linha_producao = ocg.id_linha_producao
          JOIN (SELECT a.id_lote_abate,
                       SUM(a.quantidade) quantidade,
                       SUM(a.quantidade_morto + a.quantidade_emergencia) qt_morto
                  FROM KOVRA_PEC.LOTE_ABATE_CURRAL a
                  JOIN KOVRA_PEC.LOTE_ABATE la ON la.id_lote_abate = a.id_lote_abate
                 WHERE la.data BETWEEN :data_inicial AND :data_final
                 GROUP BY a.id_lote_abate) lac
            ON l.id_lote_abate = lac.id_lote_abate
          JOIN KOVRA_VEN.ENTIDADE ent
            ON ent.id_entidade = ocg.id_entidade_acessor
          JOIN KOVRA_PEC.PROPRIEDADE_RURAL pr
            ON re.id_propriedade_rural = pr.id_propriedade_rural
          JOIN KOVRA_FIN.CEP cp
            ON pr.cep = cp.cep
          JOIN KOVRA_FIN.CIDADE cd
            ON cp.codigo_cidade = cd.id_cidade
         WHERE nvl(ocg.codigo_empresa,0) = decode(:codigo_empresa, 0, nvl(ocg.codigo_empresa,0), :codigo_empresa)
           AND lo.id_linha_producao = decode(:id_linha_producao,0,lo.id_linha_producao,:id_linha_producao)
           AND l.data between :data_inicial and :data_final
           AND lo.tipo_processo = 'M') x
 GROUP BY x.id_lote_abate, x.data, x.cidade, x.numero_gta, x.serie
/* Clausula ORDER BY */
ORDER BY DATA,sequencia,cidade,sexo
