-- The register of the filing packs put in place: one row per pack (company,
-- period, moment, login, the SHA-256 of its SHA256SUMS) and one per map of
-- it (outcome, rows, main totals). It is the record a pack is checked
-- against months later, so the application may add rows and read them but
-- never change or remove one: the grants say so (90_privilegios.sql), and so
-- do the triggers below, which refuse an UPDATE, a DELETE or a TRUNCATE from
-- anyone, the tables' owner included. Only someone who may drop or disable
-- the triggers (the owner, a superuser) can still rewrite the register.

CREATE TABLE IF NOT EXISTS kovra.pacote_sigsif (
    id_pacote       bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    codigo_empresa  numeric NOT NULL,
    data_inicial    timestamp(0) NOT NULL,
    data_final      timestamp(0) NOT NULL,
    -- Set by the insert trigger: the server's clock and the session's login,
    -- whatever the inserting statement says.
    registrado_em   timestamptz NOT NULL,
    usuario         text NOT NULL,
    sha256_somas    char(64) NOT NULL CHECK (sha256_somas ~ '^[0-9a-f]{64}$'),
    -- Where the pack was put, as the host named it (informative).
    pasta           text,
    CHECK (data_inicial <= data_final)
);
CREATE INDEX IF NOT EXISTS pacote_sigsif_periodo_ix
    ON kovra.pacote_sigsif (codigo_empresa, data_inicial, data_final, registrado_em);

CREATE TABLE IF NOT EXISTS kovra.pacote_sigsif_mapa (
    id_pacote   bigint NOT NULL REFERENCES kovra.pacote_sigsif (id_pacote),
    mapa        text NOT NULL,
    resultado   text NOT NULL,
    linhas      integer,
    -- The map's main totals as its report adds them: head of cattle
    -- (slaughter) and kilograms (every map but the product listing).
    cabecas     numeric,
    peso_kg     numeric,
    PRIMARY KEY (id_pacote, mapa)
);

CREATE OR REPLACE FUNCTION kovra.tg_pacote_sigsif_carimbo()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    NEW.registrado_em := pg_catalog.now();
    NEW.usuario := session_user;
    RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION kovra.tg_pacote_sigsif_imutavel()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    RAISE EXCEPTION 'o registro dos pacotes arquivados só recebe linhas novas: % em %.% recusado',
        TG_OP, TG_TABLE_SCHEMA, TG_TABLE_NAME
        USING ERRCODE = 'insufficient_privilege';
END
$$;

CREATE OR REPLACE TRIGGER pacote_sigsif_carimbo
    BEFORE INSERT ON kovra.pacote_sigsif
    FOR EACH ROW EXECUTE FUNCTION kovra.tg_pacote_sigsif_carimbo();
CREATE OR REPLACE TRIGGER pacote_sigsif_imutavel
    BEFORE UPDATE OR DELETE ON kovra.pacote_sigsif
    FOR EACH ROW EXECUTE FUNCTION kovra.tg_pacote_sigsif_imutavel();
CREATE OR REPLACE TRIGGER pacote_sigsif_imutavel_truncate
    BEFORE TRUNCATE ON kovra.pacote_sigsif
    FOR EACH STATEMENT EXECUTE FUNCTION kovra.tg_pacote_sigsif_imutavel();
CREATE OR REPLACE TRIGGER pacote_sigsif_mapa_imutavel
    BEFORE UPDATE OR DELETE ON kovra.pacote_sigsif_mapa
    FOR EACH ROW EXECUTE FUNCTION kovra.tg_pacote_sigsif_imutavel();
CREATE OR REPLACE TRIGGER pacote_sigsif_mapa_imutavel_truncate
    BEFORE TRUNCATE ON kovra.pacote_sigsif_mapa
    FOR EACH STATEMENT EXECUTE FUNCTION kovra.tg_pacote_sigsif_imutavel();
