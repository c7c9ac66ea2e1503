-- Demo plant generator: receiving of products and raw material.
--
-- Reception n of day d has the number g = d * receptions_per_day + n and the
-- id g + 1; its items are id * 10 + i. The six reception types follow each
-- other, every fifth reception is still open and every seventh comes from a
-- foreign supplier. Four more receptions sit on the edges of the period: on
-- its first and last second (inside) and one second before and after it.
-- Some received boxes have a receiving entry lot ('REC') that carries the
-- SIF of origin: one, two (the later one counts) or only an entry of
-- another kind.

CREATE FUNCTION demo.gen_receiving(c demo.cfg)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    recebidos numeric[];
BEGIN
    SELECT array_agg(sequencial_produto ORDER BY sequencial_produto) INTO recebidos
      FROM demo.produto_ref WHERE recebido;

    CREATE TEMP TABLE demo_recepcao ON COMMIT DROP AS
    SELECT g + 1 AS id_recepcao_produto, g,
           CASE WHEN demo.rnd(c.seed, g, 'rec.company') < 0.70 THEN 1
                WHEN demo.rnd(c.seed, g, 'rec.company') < 0.90 THEN 2 ELSE 3 END AS codigo_empresa,
           CASE WHEN g % 7 = 3 THEN 131 + (g / 7) % 4
                ELSE demo.rint(c.seed, g, 'rec.supplier', 101, 120) END AS id_entidade,
           (ARRAY['E', 'N', 'X', 'C', 'A', 'R'])[1 + g % 6] AS tipo_recepcao,
           demo.at(c.ref + d, c.seed, g, 'rec.time', 5, 22) AS data_recepcao,
           g % 5 = 4 AS aberta,
           demo.rint(c.seed, g, 'rec.items', 1, CASE WHEN c.size = 'large' THEN 8 ELSE 4 END) AS itens
      FROM generate_series(0, c.days - 1) d,
           generate_series(0, c.receptions_per_day - 1) n,
           LATERAL (SELECT d * c.receptions_per_day + n AS g) x
    UNION ALL
    SELECT 900000 + e, 900000 + e, 1, 101, 'C',
           CASE e WHEN 1 THEN c.ref::timestamp
                  WHEN 2 THEN (c.ref + c.days)::timestamp - interval '1 second'
                  WHEN 3 THEN (c.ref + c.days)::timestamp
                  ELSE c.ref::timestamp - interval '1 second' END,
           false, 1
      FROM generate_series(1, 4) e;

    INSERT INTO kovra_ven.recepcao_produto
        (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento)
    SELECT id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao,
           CASE WHEN NOT aberta THEN data_recepcao
                + make_interval(secs => demo.rint(c.seed, g, 'rec.close', 2 * 3600, 40 * 3600)) END
      FROM demo_recepcao ORDER BY 1;

    CREATE TEMP TABLE demo_item_recepcao ON COMMIT DROP AS
    SELECT r.id_recepcao_produto * 10 + i AS id_item, r.id_recepcao_produto, r.id_entidade,
           r.data_recepcao,
           CASE WHEN r.id_recepcao_produto >= 900000 THEN recebidos[1]   -- the edges: beef, inspected
                ELSE recebidos[demo.rint(c.seed, r.id_recepcao_produto * 10 + i, 'irec.product', 1,
                                         array_length(recebidos, 1))] END AS sequencial_produto,
           round((200 + 1000 * demo.rnd(c.seed, r.id_recepcao_produto * 10 + i, 'irec.weight'))::numeric, 3) AS peso,
           demo.rnd(c.seed, r.id_recepcao_produto * 10 + i, 'irec.sif') AS r_sif
      FROM demo_recepcao r, generate_series(1, r.itens) i;

    INSERT INTO kovra_ven.item_recepcao_produto
        (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso)
    SELECT id_item, id_recepcao_produto, sequencial_produto, 700000000 + id_item, peso
      FROM demo_item_recepcao ORDER BY 1;

    -- Receiving entry lots: below 0.55 one 'REC' entry, below 0.65 two (the
    -- later, higher id, holds the SIF that counts), below 0.72 only an entry
    -- of another kind; the other boxes have none.
    INSERT INTO kovra_pcp.lote_entrada
        (id_lote_entrada, numero_caixa, especie_movimento, codigo_sif, sequencial_produto,
         producao, data_producao, peso)
    SELECT 600000000 + id_item * 4 + j, 700000000 + id_item,
           CASE WHEN r_sif >= 0.65 THEN 'TRF' ELSE 'REC' END,
           CASE WHEN id_entidade > 130 THEN 8000 + id_entidade + 10 * j
                ELSE 1000 + id_entidade * 13 + j END,
           sequencial_produto, 0, data_recepcao, peso
      FROM demo_item_recepcao, generate_series(1, 2) j
     WHERE r_sif < 0.72 AND (j = 1 OR r_sif BETWEEN 0.55 AND 0.65)
     ORDER BY 1;
END
$$;
