-- Ownership, row-level security and rights, for every object of the host
-- schemas, including objects added by later scripts: run last, and again at
-- every apply.

DO $$
DECLARE
    esquemas constant text[] := ARRAY['compat', 'kovra', 'kovra_fis', 'kovra_fin', 'kovra_mat',
                                      'kovra_pcp', 'kovra_pec', 'kovra_ven', 'pkg_kovra', 'pkg_erro',
                                      'pkg_inconsistencia_contabil'];
    -- Registers the application reads but must not change: who may see which
    -- company and line, and the wording of errors.
    so_leitura constant regclass[] := ARRAY['kovra.usuario_empresa', 'kovra_pcp.usuario_linha_producao',
                                            'kovra.mensagem_erro']::regclass[];
    -- The register of the filing packs: the application adds rows and reads
    -- them, never changes or removes one (its triggers refuse that too).
    so_insercao constant regclass[] := ARRAY['kovra.pacote_sigsif', 'kovra.pacote_sigsif_mapa']::regclass[];
    esquema text;
    obj record;
BEGIN
    FOREACH esquema IN ARRAY esquemas LOOP
        EXECUTE format('ALTER SCHEMA %I OWNER TO kovra_owner', esquema);
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO kovra_user', esquema);
    END LOOP;

    -- Owner: kovra_owner, so that nobody but the superuser escapes row-level
    -- security. Sequences that belong to a column follow their table.
    FOR obj IN
        SELECT c.oid::regclass AS nome, c.relkind
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = ANY (esquemas)
           AND c.relkind IN ('r', 'p', 'v', 'm', 'S')
           AND NOT (c.relkind = 'S' AND EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                                                 WHERE d.classid = 'pg_class'::regclass
                                                   AND d.objid = c.oid AND d.deptype IN ('a', 'i')))
         ORDER BY c.relkind DESC, 1
    LOOP
        CASE obj.relkind
            WHEN 'v' THEN
                EXECUTE format('ALTER VIEW %s OWNER TO kovra_owner', obj.nome);
                EXECUTE format('GRANT SELECT ON %s TO kovra_user', obj.nome);
            WHEN 'm' THEN
                EXECUTE format('ALTER MATERIALIZED VIEW %s OWNER TO kovra_owner', obj.nome);
                EXECUTE format('GRANT SELECT ON %s TO kovra_user', obj.nome);
            WHEN 'S' THEN
                EXECUTE format('ALTER SEQUENCE %s OWNER TO kovra_owner', obj.nome);
            ELSE
                EXECUTE format('ALTER TABLE %s OWNER TO kovra_owner', obj.nome);
                -- The application writes only the session-private tables (its
                -- work tables, the session hand-over, the accounting errors
                -- of its own session); the plant's tables it only reads.
                EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %s FROM kovra_user', obj.nome);
                EXECUTE format('GRANT SELECT ON %s TO kovra_user', obj.nome);
                IF NOT obj.nome = ANY (so_leitura) AND EXISTS (
                       SELECT 1 FROM pg_catalog.pg_attribute a
                        WHERE a.attrelid = obj.nome AND a.attname = 'session_id' AND NOT a.attisdropped) THEN
                    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO kovra_user', obj.nome);
                END IF;
                IF obj.nome = ANY (so_insercao) THEN
                    EXECUTE format('GRANT INSERT ON %s TO kovra_user', obj.nome);
                END IF;
        END CASE;
    END LOOP;

    FOR obj IN
        SELECT c.oid::regclass AS nome
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = ANY (esquemas) AND c.relkind = 'S'
    LOOP
        EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s TO kovra_user', obj.nome);
    END LOOP;

    -- The role password hashes are read by the password check alone.
    REVOKE ALL ON kovra.senha_papel FROM PUBLIC;
    REVOKE ALL ON kovra.senha_papel FROM kovra_user;

    -- Session-private tables: every table with the column session_id. Each
    -- session reads and writes its own rows only (the owner too: FORCE);
    -- kovra_limpeza sees all of them to delete those of ended sessions.
    FOR obj IN
        SELECT c.oid::regclass AS nome, n.nspname
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid
         WHERE n.nspname = ANY (esquemas) AND c.relkind = 'r'
           AND a.attname = 'session_id' AND NOT a.attisdropped
    LOOP
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', obj.nome);
        EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', obj.nome);
        EXECUTE format('DROP POLICY IF EXISTS sessao_propria ON %s', obj.nome);
        EXECUTE format('CREATE POLICY sessao_propria ON %s FOR ALL '
                       'USING (session_id = kovra.session_id()) '
                       'WITH CHECK (session_id = kovra.session_id())', obj.nome);
        EXECUTE format('DROP POLICY IF EXISTS limpeza_le ON %s', obj.nome);
        EXECUTE format('CREATE POLICY limpeza_le ON %s FOR SELECT TO kovra_limpeza USING (true)', obj.nome);
        EXECUTE format('DROP POLICY IF EXISTS limpeza_apaga ON %s', obj.nome);
        EXECUTE format('CREATE POLICY limpeza_apaga ON %s FOR DELETE TO kovra_limpeza USING (true)', obj.nome);
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO kovra_limpeza', obj.nspname);
        EXECUTE format('GRANT SELECT, DELETE ON %s TO kovra_limpeza', obj.nome);
    END LOOP;
    GRANT USAGE ON SCHEMA kovra TO kovra_limpeza;

    -- Routines: kovra_owner, except the sweep of ended sessions, which runs as
    -- kovra_limpeza.
    FOR obj IN
        SELECT p.oid::regprocedure AS nome, p.prokind
          FROM pg_catalog.pg_proc p
          JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
         WHERE n.nspname = ANY (esquemas)
           AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                            WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
    LOOP
        EXECUTE format('ALTER ROUTINE %s OWNER TO %I', obj.nome,
                       CASE WHEN obj.nome = 'kovra.limpa_sessoes_encerradas()'::regprocedure
                            THEN 'kovra_limpeza' ELSE 'kovra_owner' END);
        EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO kovra_user', obj.nome);
    END LOOP;

    FOR obj IN
        SELECT o.oid::regoperator AS nome
          FROM pg_catalog.pg_operator o
          JOIN pg_catalog.pg_namespace n ON n.oid = o.oprnamespace
         WHERE n.nspname = ANY (esquemas)
    LOOP
        EXECUTE format('ALTER OPERATOR %s OWNER TO kovra_owner', obj.nome);
    END LOOP;
END
$$;
