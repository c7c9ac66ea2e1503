-- Demo plant generator: shared pieces.
-- Everything here lives in schema demo, owned by the superuser that loads the
-- plant and never granted to the application. The schema is dropped and made
-- again at every load, so the definitions below are always the current ones.

DROP SCHEMA IF EXISTS demo CASCADE;
CREATE SCHEMA demo;
REVOKE ALL ON SCHEMA demo FROM PUBLIC;

-- One load's settings. The volumes come from the size (see demo.config).
CREATE TYPE demo.cfg AS (
    seed               bigint,
    ref                date,     -- first day of the period
    days               integer,  -- days of the period
    size               text,     -- 'small' or 'large'
    login              text,     -- the application's login (TRIM(USER) in the statements)
    lots_per_day       integer,  -- slaughter lots
    head_per_lot       integer,  -- average head count of a lot
    entries_per_day    integer,  -- production lot entries
    weighings_per_day  integer,  -- product weighings
    receptions_per_day integer,
    orders_per_day     integer,
    stock_per_day      integer   -- stock-account entries of by-products
);

-- Pseudo-random number in [0,1), a pure function of (seed, row number, purpose):
-- the same load always draws the same numbers, and two purposes drawn for the
-- same row are independent. random() is never used.
CREATE FUNCTION demo.rnd(p_seed bigint, p_n bigint, p_salt text)
RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT ((hashint8extended(p_n, hashtextextended(p_salt, p_seed)) >> 11)
            & 9007199254740991)::double precision / 9007199254740992.0
$$;

-- Whole number in [p_lo, p_hi], drawn like demo.rnd.
CREATE FUNCTION demo.rint(p_seed bigint, p_n bigint, p_salt text, p_lo integer, p_hi integer)
RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT p_lo + floor(demo.rnd(p_seed, p_n, p_salt) * (p_hi - p_lo + 1))::integer
$$;

-- A time of day in whole seconds, between p_from_hour and p_to_hour.
CREATE FUNCTION demo.at(p_day date, p_seed bigint, p_n bigint, p_salt text,
                        p_from_hour integer DEFAULT 0, p_to_hour integer DEFAULT 24)
RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT p_day::timestamp
         + make_interval(secs => demo.rint(p_seed, p_n, p_salt,
                                           p_from_hour * 3600, p_to_hour * 3600 - 1))
$$;

CREATE FUNCTION demo.config(p_seed bigint, p_ref date, p_days integer, p_size text, p_login text)
RETURNS demo.cfg
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    c demo.cfg;
BEGIN
    IF p_days IS NULL OR p_days < 1 OR p_days > 366 THEN
        RAISE EXCEPTION 'days must lie between 1 and 366, not %', p_days;
    END IF;
    IF p_login IS NULL OR btrim(p_login) = '' THEN
        RAISE EXCEPTION 'the application login is missing';
    END IF;
    c.seed := p_seed;
    c.ref := p_ref;
    c.days := p_days;
    c.size := p_size;
    c.login := btrim(p_login);
    CASE p_size
    WHEN 'small' THEN
        c.lots_per_day := 4;        c.head_per_lot := 10;
        c.entries_per_day := 300;   c.weighings_per_day := 40;
        c.receptions_per_day := 6;  c.orders_per_day := 16;
        c.stock_per_day := 6;
    WHEN 'large' THEN
        c.lots_per_day := 50;       c.head_per_lot := 30;
        c.entries_per_day := 40000; c.weighings_per_day := 3000;
        c.receptions_per_day := 80; c.orders_per_day := 300;
        c.stock_per_day := 150;
    ELSE
        RAISE EXCEPTION 'unknown size %, expected small or large', p_size;
    END CASE;
    RETURN c;
END
$$;

-- The tables the generator fills, parents first. Loading empties exactly these.
CREATE FUNCTION demo.plant_tables()
RETURNS text[]
LANGUAGE sql IMMUTABLE
AS $$
    SELECT ARRAY[
        -- register
        'kovra_fis.pais', 'kovra_mat.estado', 'kovra_fin.cidade', 'kovra_fin.cep',
        'kovra_fis.empresa', 'kovra.usuario_empresa',
        'kovra_pcp.linha_producao', 'kovra_pcp.usuario_linha_producao',
        'kovra_ven.entidade', 'kovra_fin.cliente', 'kovra_pec.propriedade_rural',
        'kovra_pec.especie_gado', 'kovra_pec.classificacao_pesagem',
        'kovra_pec.inspecao_federal', 'kovra_ven.categoria_sif', 'kovra_ven.linha',
        'kovra_mat.familia', 'kovra_mat.grupo', 'kovra_mat.material',
        'kovra_pcp.familia', 'kovra_pcp.grupo', 'kovra_ven.produto',
        'kovra_pcp.local_producao', 'kovra_pcp.processo', 'kovra_pcp.parametro_lote',
        'kovra_ven.categoria_pedido',
        -- slaughter
        'kovra_pec.ordem_compra_gado', 'kovra_pec.lote_abate', 'kovra_pec.recebimento_gado',
        'kovra_pec.lote_abate_curral', 'kovra_pec.gta', 'kovra_pec.carcaca_pesagem',
        -- receiving
        'kovra_ven.recepcao_produto', 'kovra_ven.item_recepcao_produto',
        -- sales and returns
        'kovra_ven.ordem_venda', 'kovra_ven.invoice', 'kovra_ven.pedido',
        'kovra_ven.item_pedido', 'kovra_ven.container', 'kovra_mat.nota_entrada',
        'kovra_ven.boletim_ocorrencia_dev', 'kovra_ven.lote_devolucao',
        'kovra_ven.item_lote_devolucao',
        -- production and stock
        'kovra_pcp.tabela_pcp', 'kovra_pcp.item_tabela_pcp', 'kovra_pcp.lote_entrada',
        'kovra_pec.pesagem_desossa', 'kovra_pcp.pesagem_produto',
        'kovra_mat.conta_corrente_estoque', 'kovra_ven.conta_corrente_produto'
    ]
$$;

CREATE FUNCTION demo.empty_plant()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE 'TRUNCATE TABLE ' || array_to_string(demo.plant_tables(), ', ');
END
$$;

-- Content digest of every plant table: independent of the physical order of
-- the rows, so two loads with the same settings give the same digests.
CREATE FUNCTION demo.digest()
RETURNS TABLE (table_name text, row_count bigint, md5 text)
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY demo.plant_tables() LOOP
        table_name := t;
        EXECUTE format(
            'SELECT count(*), coalesce(md5(string_agg(h, '''' ORDER BY h)), '''')'
            ' FROM (SELECT md5(r::text) AS h FROM %s r) x', t)
            INTO row_count, md5;
        RETURN NEXT;
    END LOOP;
END
$$;

-- Rows per plant table, for the load report.
CREATE FUNCTION demo.row_counts()
RETURNS TABLE (table_name text, row_count bigint)
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY demo.plant_tables() LOOP
        table_name := t;
        EXECUTE format('SELECT count(*) FROM %s', t) INTO row_count;
        RETURN NEXT;
    END LOOP;
END
$$;
