-- KOVRA: the session services the module relies on (session hand-over, role
-- password, national settings, current company, company permission, error
-- wording) and the session-private list table.

-- Session identity -----------------------------------------------------------

-- A database session is told apart by its backend pid and the moment that
-- backend started: pids are reused, the pair is not, for the life of the cluster.
CREATE OR REPLACE FUNCTION kovra.id_sessao(pid integer, inicio timestamptz)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$SELECT pid::text || '.' || (pg_catalog.date_part('epoch', inicio) * 1000000)::bigint::text$$;

-- The identity of the calling session. It runs as the owner, which reads every
-- backend's start time, so it also answers inside SECURITY DEFINER routines and
-- after a SET ROLE; a NULL (no identity) matches no row and fails every insert.
-- Parallel workers have pids of their own: it runs in the leader only.
CREATE OR REPLACE FUNCTION kovra.session_id()
RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER PARALLEL RESTRICTED
SET search_path = pg_catalog, pg_temp
AS $$
SELECT kovra.id_sessao(a.pid, a.backend_start)
  FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
 WHERE a.backend_start IS NOT NULL
$$;

-- Session-private tables ------------------------------------------------------
-- A table is private to the session when it has the column session_id filled
-- by kovra.session_id(); the last script of this folder turns on row-level
-- security with the session policy for every such table. Their rows are kept
-- until the session deletes them or, once the session has ended,
-- kovra.limpa_sessoes_encerradas() removes them.

-- Connection parameters the host hands over before DBSync.
CREATE TABLE IF NOT EXISTS kovra.kovra_session (
    name        varchar(100),
    c_value     varchar(4000),
    n_value     numeric,
    session_id  text NOT NULL DEFAULT kovra.session_id()
);
CREATE INDEX IF NOT EXISTS kovra_session_sessao_ix ON kovra.kovra_session (session_id, name);

-- Lists of codes typed by the user, read by IN / NOT IN sub-queries by key.
CREATE TABLE IF NOT EXISTS kovra.clausula_in (
    chave       numeric,
    numero      numeric,
    data        timestamp(0),
    caracter    varchar(4000),
    session_id  text NOT NULL DEFAULT kovra.session_id()
);
CREATE INDEX IF NOT EXISTS clausula_in_sessao_ix ON kovra.clausula_in (session_id, chave, numero);

-- Removes the rows of every session-private table whose session has ended and
-- returns how many went. Each delete compares with the backends alive while it
-- runs (the statistics snapshot is dropped first): a session whose rows the
-- delete can see started before it, so it is either listed or gone.
-- It runs as kovra_limpeza, the one role that sees every session's rows.
CREATE OR REPLACE FUNCTION kovra.limpa_sessoes_encerradas()
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    tabela regclass;
    apagadas integer;
    total integer := 0;
BEGIN
    FOR tabela IN
        SELECT c.oid::regclass
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
          JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid
         WHERE a.attname = 'session_id' AND NOT a.attisdropped
           AND c.relkind = 'r' AND c.relrowsecurity
           AND n.nspname IN ('kovra', 'kovra_fis', 'kovra_fin', 'kovra_mat',
                             'kovra_pcp', 'kovra_pec', 'kovra_ven')
         ORDER BY 1
    LOOP
        PERFORM pg_catalog.pg_stat_clear_snapshot();
        EXECUTE format(
            'DELETE FROM %s t WHERE t.session_id NOT IN ('
            '  SELECT kovra.id_sessao(a.pid, a.backend_start)'
            '    FROM pg_catalog.pg_stat_get_activity(NULL) a'
            '   WHERE a.backend_start IS NOT NULL)', tabela);
        GET DIAGNOSTICS apagadas = ROW_COUNT;
        total := total + apagadas;
    END LOOP;
    RETURN total;
END
$$;

-- The host writes its session rows at every start: the moment to sweep away
-- what sessions that have ended left behind.
CREATE OR REPLACE FUNCTION kovra.tg_limpa_sessoes_encerradas()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM kovra.limpa_sessoes_encerradas();
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER kovra_session_limpeza
    AFTER INSERT ON kovra.kovra_session
    FOR EACH STATEMENT EXECUTE FUNCTION kovra.tg_limpa_sessoes_encerradas();

-- Role password ---------------------------------------------------------------
-- Stand-in for Oracle's SET ROLE ... IDENTIFIED BY: the application's login
-- already holds the role's rights; the statement checks the password against
-- a bcrypt hash and fails as Oracle does. Nobody but the owner reads the hashes.
CREATE TABLE IF NOT EXISTS kovra.senha_papel (
    papel  text PRIMARY KEY,
    hash   text NOT NULL
);
REVOKE ALL ON kovra.senha_papel FROM PUBLIC;

CREATE OR REPLACE FUNCTION kovra.verifica_senha_papel(p_papel text, p_senha text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    papel_oracle text := upper(btrim(p_papel));
    hash_guardado text;
BEGIN
    SELECT s.hash INTO hash_guardado FROM kovra.senha_papel s WHERE s.papel = papel_oracle;
    IF NOT FOUND AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                                  WHERE r.rolname = lower(btrim(p_papel))) THEN
        RAISE EXCEPTION USING
            MESSAGE = format('ORA-01919: role ''%s'' does not exist', coalesce(papel_oracle, '')),
            ERRCODE = '42704';
    END IF;
    IF hash_guardado IS NULL OR p_senha IS NULL
       OR pgcrypto.crypt(p_senha, hash_guardado) IS DISTINCT FROM hash_guardado THEN
        RAISE EXCEPTION USING
            MESSAGE = format('ORA-01979: missing or invalid password for role ''%s''', papel_oracle),
            ERRCODE = '28P01';
    END IF;
END
$$;

-- National settings -----------------------------------------------------------
-- The database carries the same settings (00_database.sql), but a copy of it
-- does not: CREATE DATABASE ... TEMPLATE and a pg_dump restored without
-- --create leave them behind, and without the compatibility schema first on
-- the path every statement that reads DUAL or calls DECODE fails. So the
-- session sets them itself, and a database without the compatibility objects
-- is named as such instead of failing later on a missing relation.
CREATE OR REPLACE PROCEDURE kovra.set_nls_parameters()
LANGUAGE plpgsql
AS $$
BEGIN
    IF pg_catalog.to_regclass('compat.dual') IS NULL THEN
        RAISE EXCEPTION 'o banco de dados % não tem os objetos de compatibilidade Oracle (esquema compat, visão dual): aplique hostdb/apply.sh a ele',
            pg_catalog.current_database()
            USING ERRCODE = 'undefined_table';
    END IF;
    PERFORM pg_catalog.set_config('DateStyle', 'ISO, DMY', false);
    PERFORM pg_catalog.set_config('TimeZone', 'America/Sao_Paulo', false);
    PERFORM pg_catalog.set_config('search_path', 'compat, "$user", public', false);
END
$$;

-- Current company of the session (package PKG_KOVRA) ---------------------------
-- Kept in a session setting: the value set is read back until the session
-- ends or sets another one; without a value, NULL.
CREATE OR REPLACE PROCEDURE pkg_kovra.set_empresa(p_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pg_catalog.set_config('kovra.empresa', coalesce(p_empresa::text, ''), false);
END
$$;

CREATE OR REPLACE FUNCTION pkg_kovra.get_empresa()
RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$SELECT NULLIF(pg_catalog.current_setting('kovra.empresa', true), '')::numeric$$;

-- Company permission ------------------------------------------------------------
-- Which logins may see which companies. USUARIO holds the login name exactly
-- as PostgreSQL spells it (lower case), like the statements' TRIM(USER).
CREATE TABLE IF NOT EXISTS kovra.usuario_empresa (
    usuario         varchar(30) NOT NULL,
    codigo_empresa  numeric NOT NULL,
    PRIMARY KEY (usuario, codigo_empresa)
);

-- 1 when the session's login may see the company, else 0. The maps call it per
-- row; STABLE lets the planner evaluate it once per company where it can.
CREATE OR REPLACE FUNCTION kovra.permissao_empresa(p_codigo_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
SELECT CASE WHEN EXISTS (SELECT 1 FROM kovra.usuario_empresa ue
                          WHERE ue.usuario = session_user::text
                            AND ue.codigo_empresa = p_codigo_empresa)
            THEN 1 ELSE 0 END::numeric
$$;

-- User wording of error messages (package PKG_ERRO) ------------------------------
-- PADRAO is a regular expression searched, without regard to case, in the
-- technical message (an ORA- code, a PostgreSQL message, a constraint name);
-- the matching row with the lowest PRIORIDADE wins.
CREATE TABLE IF NOT EXISTS kovra.mensagem_erro (
    padrao      text PRIMARY KEY,
    mensagem    text NOT NULL,
    prioridade  numeric NOT NULL DEFAULT 100,
    -- an invalid expression would break every later translation
    CONSTRAINT mensagem_erro_padrao_valido CHECK (('' ~* padrao) IS NOT NULL)
);

INSERT INTO kovra.mensagem_erro (padrao, mensagem, prioridade) VALUES
    ('ORA-0311[34]|ORA-12541|server closed the connection|terminating connection|no connection to the server|connection to server .* failed|could not connect to server|could not receive data from server',
     'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente; se o problema continuar, procure o suporte.', 10),
    ('ORA-01979|invalid password for role',
     'A senha do papel de acesso ao banco de dados não confere. Verifique a configuração do sistema com o suporte.', 20),
    ('ORA-01919',
     'O papel de acesso ao banco de dados não existe. Procure o suporte.', 20),
    ('ORA-00001|duplicate key value violates unique constraint',
     'Registro já cadastrado: já existe um registro com estes dados.', 30),
    ('ORA-01031|permission denied|insufficient privilege',
     'Usuário sem permissão para executar esta operação.', 30),
    ('ORA-12899|ORA-01401|value too long for type',
     'O valor informado é maior que o tamanho permitido para o campo.', 30),
    ('ORA-01400|violates not-null constraint',
     'Campo obrigatório não informado.', 30),
    ('ORA-0229[12]|violates foreign key constraint',
     'Operação não permitida: o registro está ligado a outros cadastros.', 30),
    ('ORA-00060|deadlock detected',
     'Outro usuário está alterando os mesmos dados. Tente novamente.', 40),
    ('ORA-01722|invalid input syntax for type (numeric|integer|bigint|double precision)',
     'Número inválido.', 50)
ON CONFLICT (padrao) DO UPDATE SET mensagem = excluded.mensagem, prioridade = excluded.prioridade;

-- The user's wording of a technical message; an unknown message comes back as it is.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text)
RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
SELECT COALESCE((SELECT m.mensagem
                   FROM kovra.mensagem_erro m
                  WHERE p_mensagem ~* m.padrao
                  ORDER BY m.prioridade, m.padrao
                  LIMIT 1),
                p_mensagem)
$$;
