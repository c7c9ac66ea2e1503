-- Slaughter map: one row per lot and municipality of origin.
--
-- A lot whose cattle came from farms in two municipalities is listed once for
-- each, every row with the lot's own figures: the head count and dead count
-- of its pens, the carcass weight of its weighings (counted once, however
-- many farms of the municipality the cattle receipts name) and its permit.
-- So that the day and report totals count the lot once, the lot's figures are
-- repeated in QUANTIDADE_LOTE, PESO_TOTAL_LOTE and QT_MORTO_LOTE on the lot's
-- first row only (the first municipality by name) and are 0 on the others.
-- LOTE_REPETIDO marks ("*") every row of a lot listed more than once, so the
-- map can say why its totals are below the sum of its rows.
--
-- The carcass weighings are summed per lot of the period (c), the category
-- label worked out once per weighing class (pe, grouped so that it is not
-- merged into the carcass rows); the receipts, pens and permits are read for
-- each lot alone (LATERAL, through the indexes on the order and the lot). So
-- the cost follows the period and not the history kept.
--
-- The permit: the highest number of the lot and the series of the first
-- permit recorded with it (the lowest id_gta), one definite row where a lot
-- holds the same number twice. A lot whose permits carry no number has
-- neither number nor series, and a lot without permits is still listed.
SELECT m.data,
       m.sequencia,
       m.cidade,
       m.sexo,
       m.quantidade,
       m.peso_total,
       m.qt_morto,
       m.numero_gta,
       m.serie,
       CASE WHEN m.ordem_no_lote = 1 THEN m.quantidade ELSE 0 END quantidade_lote,
       CASE WHEN m.ordem_no_lote = 1 THEN m.peso_total ELSE 0 END peso_total_lote,
       CASE WHEN m.ordem_no_lote = 1 THEN m.qt_morto ELSE 0 END qt_morto_lote,
       CASE WHEN m.linhas_do_lote > 1 THEN '*' END lote_repetido
  FROM (SELECT l.data,
               l.sequencia,
               mu.cidade,
               c.sexo,
               lac.quantidade,
               c.peso_total,
               lac.qt_morto,
               g.numero_gta,
               CASE WHEN g.numero_gta IS NOT NULL THEN g.serie END serie,
               mu.ordem_no_lote,
               COUNT(*) OVER (PARTITION BY l.id_lote_abate) linhas_do_lote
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
          LEFT JOIN LATERAL (SELECT g0.numero_gta, g0.serie
                               FROM KOVRA_PEC.GTA g0
                              WHERE g0.id_lote_abate = l.id_lote_abate
                              ORDER BY g0.numero_gta DESC NULLS LAST, g0.id_gta
                              FETCH FIRST 1 ROW ONLY) g
            ON 1 = 1
          LEFT JOIN KOVRA_PEC.ORDEM_COMPRA_GADO ocg
            ON l.id_ordem_compra_gado = ocg.id_ordem_compra_gado
          LEFT JOIN KOVRA_FIS.EMPRESA emp
            ON ocg.codigo_empresa = emp.codigo_empresa
          JOIN LATERAL (SELECT d.cidade,
                               ROW_NUMBER() OVER (ORDER BY d.cidade) ordem_no_lote
                          FROM (SELECT DISTINCT cd.descricao || ' - ' || cd.uf cidade
                                  FROM KOVRA_PEC.RECEBIMENTO_GADO r
                                  JOIN KOVRA_PEC.PROPRIEDADE_RURAL pr
                                    ON r.id_propriedade_rural = pr.id_propriedade_rural
                                  JOIN KOVRA_FIN.CEP cp
                                    ON pr.cep = cp.cep
                                  JOIN KOVRA_FIN.CIDADE cd
                                    ON cp.codigo_cidade = cd.id_cidade
                                 WHERE r.id_ordem_compra_gado = ocg.id_ordem_compra_gado) d) mu
            ON 1 = 1
          JOIN KOVRA_PCP.LINHA_PRODUCAO lo
            ON lo.id_linha_producao = ocg.id_linha_producao
          JOIN LATERAL (SELECT SUM(a.quantidade) quantidade,
                               SUM(a.quantidade_morto + a.quantidade_emergencia) qt_morto
                          FROM KOVRA_PEC.LOTE_ABATE_CURRAL a
                         WHERE a.id_lote_abate = l.id_lote_abate
                         GROUP BY a.id_lote_abate) lac
            ON 1 = 1
          JOIN KOVRA_VEN.ENTIDADE ent
            ON ent.id_entidade = ocg.id_entidade_acessor
         WHERE nvl(ocg.codigo_empresa,0) = decode(:codigo_empresa, 0, nvl(ocg.codigo_empresa,0), :codigo_empresa)
           AND lo.id_linha_producao = decode(:id_linha_producao,0,lo.id_linha_producao,:id_linha_producao)
           AND l.data between :data_inicial and :data_final
           AND lo.tipo_processo = 'M') m
/* Clausula ORDER BY */
ORDER BY DATA,sequencia,cidade,sexo
