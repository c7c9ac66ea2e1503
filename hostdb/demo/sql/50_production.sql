-- Demo plant generator: production order tables and their items, production
-- lot entries, deboning and product weighings, and the by-products' stock
-- entries.
--
-- Order tables: one per production slot (demo.linha_ref) and day, from the
-- day before the period to the day after it; slot 8 is a table of the beef
-- boning line with an operation other than production, slot 9 the
-- by-products plan of the offal line (origin 'B'). Items are id_tabela * 100
-- + k, k being the product's place in its line's list.
--
-- Lot entry n of day d has the number g = d * entries_per_day + n and the id
-- g + 1; about 1% each are cancelled on the day with a deboning weighing,
-- cancelled on the day without one, cancelled on the day but not flagged,
-- cancelled on a later day, or set aside for a storage order. Four more
-- entries, and four weighings, sit on the edges of the period.
--
-- Stock entries: entry n of day d (g = d * stock_per_day + n) is, by n mod 6,
-- casings booked without a production link, beef casings linked to the
-- offal line's table, mucosa (linked on even days), tallow, offal (whose
-- pair has direct production, so it never counts) or, in turn, an exit, an
-- entry of a movement type of no 'M' group, lard of company 2, and casings
-- linked to the plan that closes after the period (only lard counts).

CREATE FUNCTION demo.gen_production(c demo.cfg)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    ordens numeric[];
    miudos numeric[];
BEGIN
    SELECT array_agg(id_ordem_venda ORDER BY id_ordem_venda) INTO ordens FROM kovra_ven.ordem_venda;
    SELECT array_agg(sequencial_produto ORDER BY sequencial_produto) INTO miudos
      FROM demo.produto_ref WHERE tipo_classificacao = 'MIU';

    CREATE TEMP TABLE demo_slot ON COMMIT DROP AS
    SELECT r.slot, r.id_linha_producao, r.codigo_empresa, r.id_familia, r.descricao,
           'P' AS operacao, 'N' AS origem,
           (SELECT count(*) FROM demo.linha_produto lp WHERE lp.id_linha_producao = r.id_linha_producao)::integer AS produtos
      FROM demo.linha_ref r WHERE r.slot IS NOT NULL
    UNION ALL
    SELECT 8, 14, 1, 1, 'REPROCESSO DESOSSA BOVINOS', 'R', 'N',
           (SELECT count(*) FROM demo.linha_produto WHERE id_linha_producao = 14)::integer
    UNION ALL
    SELECT 9, 16, 1, 4, 'PLANO DE SUBPRODUTOS', 'P', 'B', 0;

    -- The tables of the last day close at its last second, except the
    -- by-products plan, which closes a second later (outside the period).
    INSERT INTO kovra_pcp.tabela_pcp
        (id_tabela_pcp, descricao, codigo_empresa, id_familia, id_linha_producao, operacao, origem,
         data_programacao, data_fechamento)
    SELECT demo.id_tabela_pcp(d, s.slot),
           'OP ' || to_char(c.ref + d, 'DD/MM/YYYY') || ' - ' || s.descricao,
           s.codigo_empresa, s.id_familia, s.id_linha_producao, s.operacao, s.origem,
           (c.ref + d) + time '05:00',
           CASE WHEN d = c.days - 1 AND s.slot = 9 THEN (c.ref + d + 1)::timestamp
                WHEN d = c.days - 1 THEN (c.ref + d + 1)::timestamp - interval '1 second'
                ELSE demo.at(c.ref + d, c.seed, demo.id_tabela_pcp(d, s.slot)::bigint, 'op.close', 18, 24) END
      FROM generate_series(-1, c.days) d, demo_slot s
     ORDER BY 1;

    -- Items: the products of the table's line; the by-products plan holds
    -- tallow and lard (moved manually), meat-and-bone meal, liver (whose
    -- pair has direct production) and mucosa not produced; the pork cutting
    -- line of company 2 also plans lard.
    INSERT INTO kovra_pcp.item_tabela_pcp
        (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda, id_processo,
         quantidade_produzida, codigo_empresa)
    SELECT t.id * 100 + x.k, t.id, x.sequencial_produto,
           CASE WHEN demo.rnd(c.seed, t.id * 100 + x.k, 'item.order') < 0.2
                THEN ordens[demo.rint(c.seed, t.id * 100 + x.k, 'item.order.n', 1, array_length(ordens, 1))] END,
           CASE WHEN x.k % 5 <> 0 THEN 1 + x.k % 4 END,
           x.quantidade, t.codigo_empresa
      FROM (SELECT demo.id_tabela_pcp(d, s.slot) AS id, d, s.*
              FROM generate_series(-1, c.days) d, demo_slot s) t
      CROSS JOIN LATERAL (
          SELECT lp.k, lp.sequencial_produto,
                 round((500 + 4500 * demo.rnd(c.seed, t.id * 100 + lp.k, 'item.qty'))::numeric, 3) AS quantidade
            FROM demo.linha_produto lp
           WHERE lp.id_linha_producao = t.id_linha_producao AND t.slot <> 9
          UNION ALL
          SELECT 50, p.sequencial_produto,
                 round((100 + 900 * demo.rnd(c.seed, t.id * 100 + 50, 'item.qty'))::numeric, 3)
            FROM demo.produto_ref p WHERE p.codigo_produto = '4005' AND t.slot = 5
          UNION ALL
          SELECT v.k, p.sequencial_produto,
                 CASE WHEN v.codigo = '4003' THEN 0
                      ELSE round((200 + 2000 * demo.rnd(c.seed, t.id * 100 + v.k, 'item.qty'))::numeric, 3) END
            FROM (VALUES (1, '4004'), (2, '4005'), (3, '4006'), (4, '3001'), (5, '4003')) v(k, codigo)
            JOIN demo.produto_ref p ON p.codigo_produto = v.codigo
           WHERE t.slot = 9
      ) x
     ORDER BY 1;

    CREATE TEMP TABLE demo_entrada ON COMMIT DROP AS
    SELECT g + 1 AS id_lote_entrada, g, d, s.slot, s.id_linha_producao, s.codigo_empresa,
           1 + floor(demo.rnd(c.seed, g, 'le.product') * s.produtos)::integer AS k,
           demo.rnd(c.seed, g, 'le.flag') AS r_flag,
           demo.at(c.ref + d, c.seed, g, 'le.time', 5, 22) AS data_producao
      FROM generate_series(0, c.days - 1) d,
           generate_series(0, c.entries_per_day - 1) n,
           LATERAL (SELECT d * c.entries_per_day + n AS g) x,
           LATERAL (SELECT CASE WHEN r < 0.40 THEN 1 WHEN r < 0.62 THEN 2 WHEN r < 0.72 THEN 3
                                WHEN r < 0.76 THEN 4 WHEN r < 0.88 THEN 5 WHEN r < 0.94 THEN 6
                                WHEN r < 0.97 THEN 7 ELSE 8 END AS slot
                      FROM (SELECT demo.rnd(c.seed, g, 'le.line') AS r) z) y,
           demo_slot s
     WHERE s.slot = y.slot
    UNION ALL
    SELECT 900000000 + e, 900000000 + e, NULL, 1, 14, 1, 1, 0.5,
           CASE e WHEN 1 THEN c.ref::timestamp
                  WHEN 2 THEN (c.ref + c.days)::timestamp - interval '1 second'
                  WHEN 3 THEN (c.ref + c.days)::timestamp
                  ELSE c.ref::timestamp - interval '1 second' END
      FROM generate_series(1, 4) e;

    INSERT INTO kovra_pcp.lote_entrada
        (id_lote_entrada, numero_caixa, especie_movimento, producao, codigo_sif,
         sequencial_produto, id_parametro_lote, id_tabela_pcp, id_item_tabela_pcp,
         id_linha_producao, id_local_producao, data_producao, data_etiqueta, peso,
         data_cancelamento, cancelado, item_pedido_lote_armazenagem)
    SELECT e.id_lote_entrada, 100000000 + e.g, 'PRD', 1, emp.sif,
           lp.sequencial_produto,
           CASE e.codigo_empresa
               WHEN 1 THEN CASE WHEN demo.rnd(c.seed, e.g, 'le.lot') < 0.05 THEN 5
                                ELSE demo.rint(c.seed, e.g, 'le.lot.n', 1, 4) END
               WHEN 2 THEN CASE WHEN demo.rnd(c.seed, e.g, 'le.lot') < 0.05 THEN 8
                                ELSE demo.rint(c.seed, e.g, 'le.lot.n', 6, 7) END
               ELSE 9 END,
           t.id, t.id * 100 + e.k,
           e.id_linha_producao, 1 + e.g % 3, e.data_producao,
           e.data_producao + make_interval(secs => demo.rint(c.seed, e.g, 'le.label', 0, 900)),
           round((5 + 25 * demo.rnd(c.seed, e.g, 'le.weight'))::numeric, 3),
           CASE WHEN e.r_flag < 0.025
                THEN e.data_producao + make_interval(secs => demo.rint(c.seed, e.g, 'le.cancel', 60, 3600))
                WHEN e.r_flag < 0.035
                THEN e.data_producao + make_interval(days => demo.rint(c.seed, e.g, 'le.cancel', 1, 3)) END,
           CASE WHEN e.r_flag < 0.020 OR e.r_flag BETWEEN 0.025 AND 0.035 THEN 1 ELSE 0 END,
           CASE WHEN e.r_flag BETWEEN 0.035 AND 0.045 THEN 1000000 + e.g END
      FROM demo_entrada e
      JOIN kovra_fis.empresa emp ON emp.codigo_empresa = e.codigo_empresa
      JOIN demo.linha_produto lp ON lp.id_linha_producao = e.id_linha_producao AND lp.k = e.k
      CROSS JOIN LATERAL (SELECT demo.id_tabela_pcp(e.data_producao::date - c.ref, e.slot) AS id) t
     -- In the order a plant records them, as they are produced: the maps read
     -- a period by its production dates, and a table in that order serves a
     -- month of a long history from the month's own pages.
     ORDER BY e.data_producao, e.id_lote_entrada;

    -- Deboning weighings of the lots cancelled on the day that still count.
    INSERT INTO kovra_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, peso, data_pesagem)
    SELECT le.id_lote_entrada, le.id_lote_entrada, le.peso, le.data_producao + interval '20 minutes'
      FROM demo_entrada e JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = e.id_lote_entrada
     WHERE e.r_flag < 0.010 ORDER BY 1;

    -- Product weighings: mostly offal; some on a line the login is not
    -- linked to, of company 3, or without a line.
    INSERT INTO kovra_pcp.pesagem_produto
        (id_pesagem_produto, sequencial_produto, id_parametro_lote, id_linha_producao,
         data_movimento, data_estorno, peso)
    SELECT w.g + 1,
           coalesce(lp.sequencial_produto,
                    miudos[demo.rint(c.seed, w.g, 'pes.product.n', 1, array_length(miudos, 1))]),
           CASE w.id_linha_producao WHEN 22 THEN 6 WHEN 32 THEN 9 ELSE 1 END,
           w.id_linha_producao, w.data_movimento,
           CASE WHEN w.r_flag < 0.03 THEN w.data_movimento + interval '30 minutes'
                WHEN w.r_flag < 0.05 THEN w.data_movimento + make_interval(days => demo.rint(c.seed, w.g, 'pes.undo', 1, 3)) END,
           round((1 + 39 * demo.rnd(c.seed, w.g, 'pes.weight'))::numeric, 3)
      FROM (SELECT g, demo.rnd(c.seed, g, 'pes.flag') AS r_flag,
                   demo.at(c.ref + d, c.seed, g, 'pes.time', 5, 22) AS data_movimento,
                   CASE WHEN r < 0.45 THEN 16 WHEN r < 0.70 THEN 14 WHEN r < 0.80 THEN 22
                        WHEN r < 0.85 THEN 17 WHEN r < 0.90 THEN 32 END AS id_linha_producao
              FROM generate_series(0, c.days - 1) d,
                   generate_series(0, c.weighings_per_day - 1) n,
                   LATERAL (SELECT d * c.weighings_per_day + n AS g) x,
                   LATERAL (SELECT demo.rnd(c.seed, g, 'pes.line') AS r) y
            UNION ALL
            SELECT 900000000 + e, 0.5, CASE e WHEN 1 THEN c.ref::timestamp
                  WHEN 2 THEN (c.ref + c.days)::timestamp - interval '1 second'
                  WHEN 3 THEN (c.ref + c.days)::timestamp
                  ELSE c.ref::timestamp - interval '1 second' END, 16
              FROM generate_series(1, 4) e) w
      LEFT JOIN demo.linha_produto lp
             ON lp.id_linha_producao = w.id_linha_producao
            AND lp.k = 1 + floor(demo.rnd(c.seed, w.g, 'pes.product')
                                 * (SELECT count(*) FROM demo.linha_produto z
                                     WHERE z.id_linha_producao = w.id_linha_producao))::integer
     ORDER BY 1;

    -- Stock entries of by-products (whole days: the statements compare the
    -- balance date with the bare period dates).
    CREATE TEMP TABLE demo_estoque ON COMMIT DROP AS
    SELECT g + 1 AS sequencial_material, g, d,
           CASE n % 6
               WHEN 0 THEN '4001' WHEN 1 THEN '4002' WHEN 2 THEN '4003' WHEN 3 THEN '4004'
               WHEN 4 THEN (ARRAY['3001', '3002', '3003', '3101', '3103'])[1 + g % 5]
               ELSE (ARRAY['4001', '4001', '4005', '4002'])[1 + (g / 6) % 4]
           END AS codigo_produto,
           CASE WHEN n % 6 = 1 OR (n % 6 = 2 AND d % 2 = 0) THEN 'ligada'
                WHEN n % 6 = 5 THEN (ARRAY['saida', 'outro_tipo', 'empresa2', 'fechada_fora'])[1 + (g / 6) % 4]
                ELSE 'avulsa' END AS tipo
      FROM generate_series(0, c.days - 1) d,
           generate_series(0, c.stock_per_day - 1) n,
           LATERAL (SELECT d * c.stock_per_day + n AS g) x;

    INSERT INTO kovra_mat.conta_corrente_estoque
        (sequencial_material, codigo_material, codigo_empresa, operacao, data_saldo, quantidade,
         codigo_tipo_movimentacao)
    SELECT e.sequencial_material, 800000 + p.sequencial_produto,
           CASE WHEN e.tipo = 'empresa2' THEN 2 ELSE 1 END,
           CASE WHEN e.tipo = 'saida' THEN 'S' ELSE 'E' END,
           (c.ref + e.d)::timestamp,
           round((50 + 750 * demo.rnd(c.seed, e.g, 'cc.qty'))::numeric, 3),
           CASE WHEN e.tipo = 'outro_tipo' THEN 999 ELSE gr.codigo_tipo_movimentacao END
      FROM demo_estoque e
      JOIN demo.produto_ref p ON p.codigo_produto = e.codigo_produto
      JOIN kovra_pcp.grupo gr ON gr.id_grupo = p.id_grupo
     ORDER BY 1;

    -- Links to production: the offal line's table of the day (a tenth of
    -- them also to the by-products plan; the statement keeps one row per
    -- entry), or for 'fechada_fora' the plan of the last day, which closes
    -- after the period.
    INSERT INTO kovra_ven.conta_corrente_produto
        (id_conta_corrente_produto, sequencial_produto, codigo_tipo_movimentacao, id_tabela_pcp,
         conta_corrente_estoque, data_saldo)
    SELECT e.sequencial_material * 2 + j - 1, p.sequencial_produto, gr.codigo_tipo_movimentacao,
           CASE WHEN e.tipo = 'fechada_fora' THEN demo.id_tabela_pcp(c.days - 1, 9)
                WHEN j = 1 THEN demo.id_tabela_pcp(e.d, 3)
                ELSE demo.id_tabela_pcp(e.d, 9) END,
           e.sequencial_material, (c.ref + e.d)::timestamp
      FROM demo_estoque e
      JOIN demo.produto_ref p ON p.codigo_produto = e.codigo_produto
      JOIN kovra_pcp.grupo gr ON gr.id_grupo = p.id_grupo
      CROSS JOIN generate_series(1, 2) j
     WHERE e.tipo IN ('ligada', 'fechada_fora')
       AND (j = 1 OR (e.tipo = 'ligada' AND demo.rnd(c.seed, e.g, 'cp.twice') < 0.1))
     ORDER BY 1;
END
$$;
