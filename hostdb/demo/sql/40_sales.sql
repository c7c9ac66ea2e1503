-- Demo plant generator: sales orders, containers for export, and returns.
--
-- Order n of day d (d from -3: the three days before the period hold orders
-- whose returns come in during it) has the number g = (d + 3) *
-- orders_per_day + n and sequencial_pedido g + 1. The kind of an order
-- follows (7 * g) mod 20:
--   0-10  domestic, no container            (category 1, one in 11 category 4 or none)
--   11    domestic of origin 'R', no container
--   12-15 export in containers              (category 2)
--   16    export of origin 'R' in containers
--   17-18 containers to a trading company   (category 3, operation 'R')
--   19    the same, of origin 'R'
-- 85% are billed ('F'), the rest open ('A', not billed) or cancelled after
-- billing ('C'). Four more billed orders sit on the edges of the period.
-- About 6% of the billed orders come back in part. On the tenth day (or the
-- last, in a shorter period) one domestic and one export order come back
-- with more than they carried, so that day's net weight is negative.

CREATE FUNCTION demo.gen_sales(c demo.cfg)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    o integer := c.orders_per_day;
    dia_devolucao integer := least(9, c.days - 1);
    internos numeric[];
    exportados numeric[];
    destinos numeric[] := ARRAY[1600, 3514, 1589, 6769, 2402, 2496, 531, 3999, 230, 3867, 2445, 2674];
BEGIN
    SELECT array_agg(sequencial_produto ORDER BY sequencial_produto) INTO internos
      FROM demo.produto_ref WHERE vendido;
    SELECT array_agg(sequencial_produto ORDER BY sequencial_produto) INTO exportados
      FROM demo.produto_ref WHERE exportado;

    CREATE TEMP TABLE demo_pedido ON COMMIT DROP AS
    SELECT g + 1 AS sequencial_pedido, g, d,
           CASE WHEN kk <= 10 THEN 'interno' WHEN kk = 11 THEN 'interno_r'
                WHEN kk <= 15 THEN 'exporta' WHEN kk = 16 THEN 'exporta_r'
                WHEN kk <= 18 THEN 'trading' ELSE 'trading_r' END AS tipo,
           CASE WHEN kk = 9 THEN 4 WHEN kk = 10 THEN NULL
                WHEN kk <= 11 THEN 1 WHEN kk <= 16 THEN 2 ELSE 3 END AS categoria,
           CASE WHEN kk IN (11, 16, 19) THEN 'R'
                ELSE (ARRAY[NULL, 'V', 'N'])[1 + g % 3] END AS origem,
           CASE WHEN demo.rnd(c.seed, g, 'ped.company') < 0.75 THEN 1
                WHEN demo.rnd(c.seed, g, 'ped.company') < 0.93 THEN 2 ELSE 3 END AS codigo_empresa,
           CASE WHEN demo.rnd(c.seed, g, 'ped.sit') < 0.85 THEN 'F'
                WHEN demo.rnd(c.seed, g, 'ped.sit') < 0.93 THEN 'A' ELSE 'C' END AS situacao,
           -- Billing dates are whole days: the sales maps net a day's sales,
           -- returns and origin-R orders by this date.
           (c.ref + d)::timestamp AS data_faturamento,
           demo.rint(c.seed, g, 'ped.items', 1, CASE WHEN c.size = 'large' THEN 6 ELSE 4 END) AS itens
      FROM generate_series(-3, c.days - 1) d,
           generate_series(0, o - 1) n,
           LATERAL (SELECT (d + 3) * o + n AS g) x,
           LATERAL (SELECT (7 * g) % 20 AS kk) y
    UNION ALL
    SELECT 900000 + e, 900000 + e, NULL, 'interno', 1, NULL, 1, 'F',
           CASE e WHEN 1 THEN c.ref::timestamp
                  WHEN 2 THEN (c.ref + c.days)::timestamp - interval '1 second'
                  WHEN 3 THEN (c.ref + c.days)::timestamp
                  ELSE c.ref::timestamp - interval '1 second' END,
           1
      FROM generate_series(1, 4) e;

    ALTER TABLE demo_pedido ADD COLUMN id_entidade numeric, ADD COLUMN pais_cliente numeric,
                            ADD COLUMN conteineres integer, ADD COLUMN devolve text;
    UPDATE demo_pedido
       SET id_entidade = CASE
               WHEN tipo LIKE 'interno%' THEN demo.rint(c.seed, g, 'ped.customer', 201, 260)
               WHEN tipo LIKE 'exporta%' THEN demo.rint(c.seed, g, 'ped.customer', 301, 313)
               ELSE demo.rint(c.seed, g, 'ped.customer', 271, 273) END,
           conteineres = CASE WHEN tipo LIKE 'interno%' THEN 0
                              WHEN demo.rnd(c.seed, g, 'ped.containers') < 0.9 THEN 1 ELSE 2 END;
    UPDATE demo_pedido p SET pais_cliente = e.id_pais
      FROM kovra_ven.entidade e WHERE e.id_entidade = p.id_entidade AND e.uf = 'EX';

    -- Returns: 'parte' gives back part of the first item, 'excede' more than
    -- the whole order (the first domestic order of the chosen day and the
    -- first export order of that day whose customer has a country), 'antes'
    -- part of the first domestic order of the day before the period, on the
    -- period's first day. These three are billed orders of company 1.
    UPDATE demo_pedido SET devolve = 'parte'
     WHERE situacao = 'F' AND origem IS DISTINCT FROM 'R' AND tipo IN ('interno', 'exporta')
       AND demo.rnd(c.seed, g, 'ped.return') < 0.06;
    UPDATE demo_pedido p SET devolve = 'excede', situacao = 'F', origem = NULL, conteineres = least(conteineres, 1),
                             codigo_empresa = 1
      FROM (SELECT DISTINCT ON (tipo) sequencial_pedido
              FROM demo_pedido
             WHERE (d = dia_devolucao AND tipo = 'interno' AND categoria = 1)
                OR (d = dia_devolucao AND tipo = 'exporta' AND pais_cliente IS NOT NULL)
             ORDER BY tipo, g) x
     WHERE p.sequencial_pedido = x.sequencial_pedido;
    UPDATE demo_pedido p SET devolve = 'antes', situacao = 'F', origem = NULL, codigo_empresa = 1
      FROM (SELECT sequencial_pedido FROM demo_pedido
             WHERE d = -1 AND tipo = 'interno' AND categoria = 1 ORDER BY g LIMIT 1) x
     WHERE p.sequencial_pedido = x.sequencial_pedido;

    -- Sales orders of the containers: the destination is the customer's
    -- country (or, for the trading companies, a country of the list); one
    -- in twenty has none.
    INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, pais_destino)
    SELECT sequencial_pedido,
           CASE WHEN devolve IS NULL AND demo.rnd(c.seed, g, 'ov.country') < 0.05 THEN NULL
                WHEN tipo LIKE 'exporta%' THEN coalesce(pais_cliente, destinos[1 + g % 12])
                ELSE destinos[1 + g % 12] END
      FROM demo_pedido WHERE conteineres > 0 ORDER BY 1;

    INSERT INTO kovra_ven.invoice (id_invoice, id_ordem_venda)
    SELECT sequencial_pedido, sequencial_pedido FROM demo_pedido WHERE conteineres > 0 ORDER BY 1;

    INSERT INTO kovra_ven.pedido
        (sequencial_pedido, codigo_empresa, codigo_cliente, situacao, data_faturamento,
         origem, sequencial_categoria_pedido)
    SELECT sequencial_pedido, codigo_empresa, 5000 + id_entidade, situacao,
           CASE WHEN situacao <> 'A' THEN data_faturamento END, origem, categoria
      FROM demo_pedido ORDER BY 1;

    INSERT INTO kovra_ven.container (id_container, sequencial_pedido, id_invoice, numero_container)
    SELECT sequencial_pedido * 10 + j, sequencial_pedido, sequencial_pedido,
           (ARRAY['MSCU', 'MAEU', 'CMAU', 'HLXU'])[1 + g % 4] || lpad((sequencial_pedido * 10 + j)::text, 7, '0')
      FROM demo_pedido, generate_series(1, 2) j
     WHERE j <= conteineres ORDER BY 1;

    CREATE TEMP TABLE demo_item_pedido ON COMMIT DROP AS
    SELECT p.sequencial_pedido * 10 + i AS id_item, p.sequencial_pedido, i,
           CASE WHEN p.sequencial_pedido >= 900000 THEN internos[1]   -- the edges: beef, inspected
                WHEN p.conteineres > 0 AND p.tipo LIKE 'exporta%'
                THEN exportados[demo.rint(c.seed, p.sequencial_pedido * 10 + i, 'iped.product', 1, array_length(exportados, 1))]
                ELSE internos[demo.rint(c.seed, p.sequencial_pedido * 10 + i, 'iped.product', 1, array_length(internos, 1))]
           END AS sequencial_produto,
           round(CASE WHEN p.conteineres > 0
                      THEN 1000 + 8000 * demo.rnd(c.seed, p.sequencial_pedido * 10 + i, 'iped.weight')
                      ELSE 20 + 1500 * demo.rnd(c.seed, p.sequencial_pedido * 10 + i, 'iped.weight')
                 END::numeric, 3) AS quantidade_peso
      FROM demo_pedido p, generate_series(1, p.itens) i;

    INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso)
    SELECT id_item, sequencial_pedido, sequencial_produto, quantidade_peso
      FROM demo_item_pedido ORDER BY 1;

    -- Returns: entry invoice, return report, return lot and its items, all
    -- numbered after the order. The entry comes one to six days after
    -- billing ('excede' and 'antes': on the day itself, or on the first day
    -- of the period).
    CREATE TEMP TABLE demo_devolucao ON COMMIT DROP AS
    SELECT p.sequencial_pedido, p.id_entidade, p.devolve, p.g, p.codigo_empresa,
           CASE p.devolve
               WHEN 'excede' THEN p.data_faturamento + interval '1 hour'
               WHEN 'antes' THEN c.ref + time '10:00'
               ELSE p.data_faturamento + make_interval(days => demo.rint(c.seed, p.g, 'dev.days', 1, 6))
           END AS data_entrada
      FROM demo_pedido p WHERE p.devolve IS NOT NULL;

    INSERT INTO kovra_mat.nota_entrada (sequencial_nota_entrada, data_entrada, codigo_empresa, numero_nota, serie)
    SELECT sequencial_pedido, data_entrada, codigo_empresa, 40000 + sequencial_pedido, '1'
      FROM demo_devolucao ORDER BY 1;

    INSERT INTO kovra_ven.boletim_ocorrencia_dev
        (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_cliente, sequencial_nota_entrada)
    SELECT sequencial_pedido, sequencial_pedido, 5000 + id_entidade, sequencial_pedido
      FROM demo_devolucao ORDER BY 1;

    INSERT INTO kovra_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev)
    SELECT sequencial_pedido, sequencial_pedido FROM demo_devolucao ORDER BY 1;

    INSERT INTO kovra_ven.item_lote_devolucao (id_item_lote_devolucao, id_lote_devolucao, sequencial_produto, peso)
    SELECT d.sequencial_pedido * 10 + i.i, d.sequencial_pedido, i.sequencial_produto,
           CASE WHEN d.devolve = 'excede'
                THEN round(1.5 * (SELECT sum(quantidade_peso) FROM demo_item_pedido t
                                   WHERE t.sequencial_pedido = d.sequencial_pedido), 3)
                ELSE round(i.quantidade_peso * (0.05 + 0.35 * demo.rnd(c.seed, d.g, 'dev.weight'))::numeric, 3)
           END
      FROM demo_devolucao d JOIN demo_item_pedido i ON i.sequencial_pedido = d.sequencial_pedido AND i.i = 1
     ORDER BY 1;
END
$$;
