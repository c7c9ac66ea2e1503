-- Demo plant generator: the whole load, in one transaction.
--
-- The secondary indexes of the tables that take the bulk of the rows are
-- dropped before the load and built again after it, from their own
-- definitions: building an index once is much cheaper than maintaining it
-- over a million single inserts (the large plant loads in about half the
-- time; p_rebuild_indexes false keeps them, to compare). Primary keys stay.
CREATE FUNCTION demo.bulk_tables()
RETURNS regclass[]
LANGUAGE sql STABLE
AS $$ SELECT ARRAY['kovra_pcp.lote_entrada'::regclass, 'kovra_pcp.pesagem_produto'::regclass] $$;

CREATE PROCEDURE demo.load_plant(p_seed bigint, p_ref date, p_days integer, p_size text, p_login text,
                                  p_rebuild_indexes boolean DEFAULT true)
LANGUAGE plpgsql
AS $$
DECLARE
    c demo.cfg := demo.config(p_seed, p_ref, p_days, p_size, p_login);
    definicoes text[];
    definicao text;
    indice regclass;
BEGIN
    SELECT coalesce(array_agg(pg_get_indexdef(i.indexrelid) ORDER BY i.indexrelid), '{}') INTO definicoes
      FROM pg_index i
     WHERE p_rebuild_indexes
       AND i.indrelid = ANY (demo.bulk_tables())
       AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid);
    PERFORM demo.empty_plant();
    FOR indice IN
        SELECT i.indexrelid::regclass FROM pg_index i
         WHERE p_rebuild_indexes
           AND i.indrelid = ANY (demo.bulk_tables())
           AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid)
    LOOP
        EXECUTE format('DROP INDEX %s', indice);
    END LOOP;

    PERFORM demo.gen_register(c);
    PERFORM demo.gen_slaughter(c);
    PERFORM demo.gen_receiving(c);
    PERFORM demo.gen_sales(c);
    PERFORM demo.gen_production(c);
    PERFORM demo.gen_incomplete(c);

    FOREACH definicao IN ARRAY definicoes LOOP
        EXECUTE definicao;
    END LOOP;
END
$$;
