-- Roles, schemas and database settings of the host database.
-- Every script of this folder can be applied again to an existing database:
-- objects are created when missing and replaced where PostgreSQL allows it.

\if :{?app_login}
\else
\set app_login kovra_app
\endif

-- Cluster-wide roles. Two hosts may apply the schema to two databases at the
-- same moment, so a role created concurrently by the other one is not an error.
DO $$
DECLARE
    papel text;
BEGIN
    FOREACH papel IN ARRAY ARRAY['kovra_owner', 'kovra_user', 'kovra_limpeza'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = papel) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOBYPASSRLS', papel);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN
                NULL;
            END;
        END IF;
    END LOOP;
END
$$;

-- kovra_owner owns every object, so row-level security (forced on the session
-- tables) applies to everyone but the superuser. It reads other sessions'
-- backend start for kovra.session_id(); kovra_limpeza, which only deletes the
-- rows of sessions that have ended, needs the same to tell which are alive.
GRANT pg_read_all_stats TO kovra_owner;
GRANT pg_read_all_stats TO kovra_limpeza;

-- The application's login holds the rights of KOVRA_USER directly (inherited),
-- so no SET ROLE is needed and USER stays the login's name.
SELECT format('ALTER ROLE %I INHERIT NOSUPERUSER NOBYPASSRLS', :'app_login')
 WHERE EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = :'app_login') \gexec
SELECT format('GRANT kovra_user TO %I', :'app_login')
 WHERE EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = :'app_login')
   AND NOT pg_catalog.pg_has_role(:'app_login', 'kovra_user', 'MEMBER') \gexec

-- National settings of the plant: dates travel as dd/mm/yyyy, the clock is the
-- plant's, and the Oracle compatibility functions come before everything else.
SELECT format('ALTER DATABASE %I SET DateStyle = %L', current_database(), 'ISO, DMY') \gexec
SELECT format('ALTER DATABASE %I SET TimeZone = %L', current_database(), 'America/Sao_Paulo') \gexec
-- The maps are short reporting statements: compiling them costs more than
-- it saves once a large plant pushes their estimated cost over the JIT limit.
SELECT format('ALTER DATABASE %I SET jit = off', current_database()) \gexec
SELECT format('ALTER DATABASE %I SET search_path = compat, "$user", public', current_database()) \gexec
SET DateStyle = 'ISO, DMY';
SET TimeZone = 'America/Sao_Paulo';

-- One schema per Oracle owner and one per database package; unquoted names,
-- so KOVRA_VEN.PRODUTO and kovra_ven.produto are the same table.
CREATE SCHEMA IF NOT EXISTS compat;
CREATE SCHEMA IF NOT EXISTS kovra;
CREATE SCHEMA IF NOT EXISTS kovra_fis;
CREATE SCHEMA IF NOT EXISTS kovra_fin;
CREATE SCHEMA IF NOT EXISTS kovra_mat;
CREATE SCHEMA IF NOT EXISTS kovra_pcp;
CREATE SCHEMA IF NOT EXISTS kovra_pec;
CREATE SCHEMA IF NOT EXISTS kovra_ven;
CREATE SCHEMA IF NOT EXISTS pkg_kovra;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- Password hashing for the role password check; its schema is not granted
-- to the application.
CREATE SCHEMA IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA pgcrypto;
REVOKE ALL ON SCHEMA pgcrypto FROM PUBLIC;
GRANT USAGE ON SCHEMA pgcrypto TO kovra_owner;

REVOKE CREATE ON SCHEMA public FROM PUBLIC;
