-- Demo plant generator: slaughter (purchase orders, cattle receipts, lots,
-- pens, transit permits and carcass weighings).
--
-- Lot k of day d (d from -1 to days: the two outer days hold one lot each,
-- just outside the period) has the number g = (d + 1) * lots_per_day + k and
-- the id g + 1. Lot dates are whole days. A few lots of the first days are
-- forced into the odd cases so that even the small plant has each of them.

CREATE FUNCTION demo.gen_slaughter(c demo.cfg)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    l integer := c.lots_per_day;
BEGIN
    CREATE TEMP TABLE demo_lote ON COMMIT DROP AS
    SELECT g + 1 AS id_lote_abate, d, k, g,
           CASE
               WHEN g = 3 * l + 2 THEN 14           -- order on a line that is not a slaughter line
               WHEN k = 0 THEN 11
               WHEN k = 1 THEN 12
               ELSE CASE
                   WHEN demo.rnd(c.seed, g, 'lot.line') < 0.40 THEN 11
                   WHEN demo.rnd(c.seed, g, 'lot.line') < 0.68 THEN 12
                   WHEN demo.rnd(c.seed, g, 'lot.line') < 0.76 THEN 13
                   WHEN demo.rnd(c.seed, g, 'lot.line') < 0.90 THEN 21
                   ELSE 31 END
           END AS id_linha_producao,
           greatest(2, round(c.head_per_lot * (0.6 + 0.8 * demo.rnd(c.seed, g, 'lot.head'))))::integer AS cabecas,
           CASE WHEN g = l THEN 1
                WHEN demo.rnd(c.seed, g, 'lot.dead') < 0.03 THEN 2
                WHEN demo.rnd(c.seed, g, 'lot.dead') < 0.12 THEN 1 ELSE 0 END AS mortos,
           CASE WHEN g = l OR demo.rnd(c.seed, g, 'lot.emerg') < 0.08 THEN 1 ELSE 0 END AS emergencia,
           demo.rnd(c.seed, g, 'lot.pens') < 0.35 AS dois_currais,
           CASE WHEN g = l + 2 OR demo.rnd(c.seed, g, 'lot.gta') < 0.06 THEN 0
                WHEN g = l + 3 OR demo.rnd(c.seed, g, 'lot.gta') < 0.16 THEN 2
                ELSE 1 END AS gtas,
           NOT (g = 2 * l + 2 OR demo.rnd(c.seed, g, 'lot.order') < 0.01) AS tem_ordem,
           NOT (g = 2 * l + 3 OR demo.rnd(c.seed, g, 'lot.assessor') < 0.01) AS tem_acessor,
           NOT (g = 3 * l + 3 OR demo.rnd(c.seed, g, 'lot.receipt') < 0.01) AS tem_recebimento,
           CASE WHEN g = 4 * l + 2 OR demo.rnd(c.seed, g, 'lot.farms') < 0.12 THEN 'outra_cidade'
                WHEN g = 4 * l + 3 OR demo.rnd(c.seed, g, 'lot.farms') < 0.22 THEN 'mesma_cidade'
                ELSE 'uma' END AS fazendas,
           demo.rint(c.seed, g, 'lot.farm', 1, 24) AS fazenda
      FROM generate_series(-1, c.days) d
      CROSS JOIN LATERAL generate_series(0, CASE WHEN d IN (-1, c.days) THEN 0 ELSE l - 1 END) k
      CROSS JOIN LATERAL (SELECT (d + 1) * l + k AS g) x;

    ALTER TABLE demo_lote ADD COLUMN codigo_empresa numeric, ADD COLUMN bovino boolean;
    UPDATE demo_lote t
       SET codigo_empresa = r.codigo_empresa,
           bovino = t.id_linha_producao IN (11, 13, 14, 31)
      FROM demo.linha_ref r WHERE r.id_linha_producao = t.id_linha_producao;

    INSERT INTO kovra_pec.ordem_compra_gado
        (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor, data_ordem)
    SELECT id_lote_abate, codigo_empresa, id_linha_producao,
           CASE WHEN tem_acessor THEN 31 + g % 6 END,
           demo.at(c.ref + d - 3, c.seed, g, 'lot.order.time', 8, 18)
      FROM demo_lote WHERE tem_ordem ORDER BY 1;

    INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia)
    SELECT id_lote_abate, CASE WHEN tem_ordem THEN id_lote_abate END,
           (c.ref + d)::timestamp,
           row_number() OVER (PARTITION BY d, codigo_empresa ORDER BY k)
      FROM demo_lote;

    -- Cattle receipts: the lot's farm, a second farm in another or in the
    -- same municipality, and now and then a second truck from the same farm.
    INSERT INTO kovra_pec.recebimento_gado
        (id_recebimento_gado, id_propriedade_rural, id_ordem_compra_gado, id_entidade_proprietario,
         quantidade, data_recebimento)
    SELECT id_lote_abate * 10 + n, f, id_lote_abate, f,
           CASE n WHEN 1 THEN cabecas - cabecas / 3 ELSE cabecas / 3 END,
           demo.at(c.ref + d - 1, c.seed, id_lote_abate * 10 + n, 'lot.receipt.time', 6, 22)
      FROM (SELECT t.id_lote_abate, t.g, t.d, t.cabecas, v.f, v.n
              FROM demo_lote t
              CROSS JOIN LATERAL (VALUES
                  (t.fazenda, 1),
                  (CASE t.fazendas
                       WHEN 'outra_cidade' THEN (t.fazenda - 1 + 2 * demo.rint(c.seed, t.g, 'lot.farm2', 1, 11)) % 24 + 1
                       WHEN 'mesma_cidade' THEN t.fazenda + CASE WHEN t.fazenda % 2 = 1 THEN 1 ELSE -1 END
                   END, 2),
                  (CASE WHEN demo.rnd(c.seed, t.g, 'lot.truck') < 0.3 THEN t.fazenda END, 3)
              ) AS v(f, n)
             WHERE t.tem_ordem AND t.tem_recebimento AND v.f IS NOT NULL) r
     ORDER BY id_lote_abate, n;

    INSERT INTO kovra_pec.lote_abate_curral
        (id_lote_abate_curral, id_lote_abate, numero_curral, quantidade, quantidade_morto, quantidade_emergencia)
    SELECT id_lote_abate * 10 + p, id_lote_abate, 1 + (2 * g + p) % 40,
           CASE WHEN NOT dois_currais THEN cabecas WHEN p = 1 THEN (cabecas + 1) / 2 ELSE cabecas / 2 END,
           CASE WHEN p = 1 THEN mortos ELSE 0 END,
           CASE WHEN p = 1 THEN emergencia ELSE 0 END
      FROM demo_lote, generate_series(1, 2) p
     WHERE p = 1 OR dois_currais
     ORDER BY id_lote_abate, p;

    INSERT INTO kovra_pec.gta (id_gta, id_lote_abate, numero_gta, serie, quantidade)
    SELECT id_lote_abate * 10 + n, id_lote_abate, 100000 + 3 * g + n, chr(65 + ((g + n) % 5)),
           CASE WHEN gtas = 1 THEN cabecas WHEN n = 1 THEN cabecas - cabecas / 2 ELSE cabecas / 2 END
      FROM demo_lote, generate_series(1, 2) n
     WHERE n <= gtas
     ORDER BY id_lote_abate, n;

    -- One weighing per carcass (both halves); the dead animals have none.
    -- Most animals of a lot are of its main species, some of another of the
    -- same kind, so lots mix sexes.
    INSERT INTO kovra_pec.carcaca_pesagem
        (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2, sequencia, data_pesagem)
    SELECT t.id_lote_abate * 1000 + a,
           t.id_lote_abate,
           e * 10 + CASE WHEN demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.class') < 0.9 THEN 1 ELSE 2 END,
           round((meia * (1 + 0.03 * (demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.p1') - 0.5)))::numeric, 1),
           round((meia * (1 + 0.03 * (demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.p2') - 0.5)))::numeric, 1),
           a, (c.ref + t.d) + time '06:00' + make_interval(mins => (t.k * 60 + a) % 960)
      FROM demo_lote t
      CROSS JOIN LATERAL generate_series(1, greatest(1, t.cabecas - t.mortos)) a
      CROSS JOIN LATERAL (SELECT
          CASE WHEN t.bovino THEN
                   CASE WHEN demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.sp') < 0.8
                        THEN 1 + t.g % 3 ELSE demo.rint(c.seed, t.id_lote_abate * 1000 + a, 'carc.sp2', 1, 3) END
               ELSE
                   CASE WHEN demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.sp') < 0.8
                        THEN 4 + t.g % 4 ELSE demo.rint(c.seed, t.id_lote_abate * 1000 + a, 'carc.sp2', 4, 7) END
          END AS e,
          CASE WHEN t.bovino THEN 120 + 30 * demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.w')
               ELSE 40 + 10 * demo.rnd(c.seed, t.id_lote_abate * 1000 + a, 'carc.w') END AS meia) s
     ORDER BY 1;
END
$$;
