-- Oracle forms the module's statements use as they stand: DECODE, NVL,
-- TRUNC(date), date + days, INSTR and the table DUAL. The schema comes first
-- on the database's search_path, so the unqualified names resolve here.
--
-- DECODE and NVL are plain SQL functions whose body is one expression, so the
-- planner inlines them: with the parameters known, DECODE(:p, 0, col, :p)
-- folds to a constant or to the column and an index on the column still serves.

-- DECODE(expr, search1, result1 [, search2, result2 ...] [, default])
--
-- Every argument is declared anycompatible, so all of them are brought to one
-- common type. Limit: the expression, the search values and the result values
-- must share a type family (numbers with numbers, texts with texts, dates with
-- dates); DECODE(n, 1, 'A', 'B') over a numeric n fails here while Oracle
-- accepts it. Untyped parameters and literals take the type of the others.
-- As on Oracle, a NULL expression matches a NULL search value.
DO $$
DECLARE
    pares integer;
    com_padrao boolean;
    args text;
    corpo text;
    i integer;
BEGIN
    FOR pares IN 1..8 LOOP
        FOREACH com_padrao IN ARRAY ARRAY[false, true] LOOP
            args := 'expr anycompatible';
            corpo := 'SELECT CASE';
            FOR i IN 1..pares LOOP
                args := args || format(', busca%s anycompatible, resultado%s anycompatible', i, i);
                corpo := corpo || format(' WHEN expr IS NOT DISTINCT FROM busca%s THEN resultado%s', i, i);
            END LOOP;
            IF com_padrao THEN
                args := args || ', padrao anycompatible';
                corpo := corpo || ' ELSE padrao';
            END IF;
            corpo := corpo || ' END';
            EXECUTE format('CREATE OR REPLACE FUNCTION compat.decode(%s) RETURNS anycompatible '
                           'LANGUAGE sql IMMUTABLE PARALLEL SAFE AS %L', args, corpo);
        END LOOP;
    END LOOP;
END
$$;

-- NVL(a, b): b when a is NULL. Both arguments share one type, unlike Oracle,
-- which converts b to the type of a.
CREATE OR REPLACE FUNCTION compat.nvl(valor anycompatible, substituto anycompatible)
RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS 'SELECT COALESCE(valor, substituto)';

-- TRUNC(date): midnight of the day. Oracle dates carry a time of day, which is
-- why they are timestamps here; a PostgreSQL date becomes its midnight.
CREATE OR REPLACE FUNCTION compat.trunc(momento timestamp)
RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$SELECT pg_catalog.date_trunc('day', momento)$$;

CREATE OR REPLACE FUNCTION compat.trunc(dia date)
RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$SELECT dia::timestamp$$;

-- date + days: a number of days, fractions included, as Oracle date arithmetic.
-- Oracle dates hold whole seconds, so the result is rounded to the second:
-- trunc(d) + 0.99999 is d 23:59:59, the last second of the day.
CREATE OR REPLACE FUNCTION compat.soma_dias(momento timestamp, dias numeric)
RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$SELECT pg_catalog.date_trunc('second', momento)
          + pg_catalog.make_interval(secs => pg_catalog.round(dias * 86400)::double precision)$$;

CREATE OR REPLACE FUNCTION compat.soma_dias(dias numeric, momento timestamp)
RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$SELECT compat.soma_dias(momento, dias)$$;

CREATE OR REPLACE FUNCTION compat.subtrai_dias(momento timestamp, dias numeric)
RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$SELECT compat.soma_dias(momento, -dias)$$;

-- Operators cannot be replaced in place; create each one only when missing.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_operator o
                    WHERE o.oprname = '+' AND o.oprnamespace = 'compat'::regnamespace
                      AND o.oprleft = 'timestamp'::regtype AND o.oprright = 'numeric'::regtype) THEN
        CREATE OPERATOR compat.+ (LEFTARG = timestamp, RIGHTARG = numeric,
                                  FUNCTION = compat.soma_dias);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_operator o
                    WHERE o.oprname = '+' AND o.oprnamespace = 'compat'::regnamespace
                      AND o.oprleft = 'numeric'::regtype AND o.oprright = 'timestamp'::regtype) THEN
        CREATE OPERATOR compat.+ (LEFTARG = numeric, RIGHTARG = timestamp,
                                  FUNCTION = compat.soma_dias);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_operator o
                    WHERE o.oprname = '-' AND o.oprnamespace = 'compat'::regnamespace
                      AND o.oprleft = 'timestamp'::regtype AND o.oprright = 'numeric'::regtype) THEN
        CREATE OPERATOR compat.- (LEFTARG = timestamp, RIGHTARG = numeric,
                                  FUNCTION = compat.subtrai_dias);
    END IF;
END
$$;

-- INSTR(text, search [, start [, occurrence]]): 1-based position of the
-- occurrence-th match, 0 when there is none. A negative start counts from the
-- end of the text and searches backwards, as on Oracle; start 0 finds nothing.
-- Any NULL argument gives NULL.
CREATE OR REPLACE FUNCTION compat.instr(texto text, busca text, inicio numeric, ocorrencia numeric)
RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
    tamanho integer := pg_catalog.length(texto);
    tamanho_busca integer := pg_catalog.length(busca);
    pos integer := pg_catalog.trunc(inicio)::integer;
    faltam integer := pg_catalog.trunc(ocorrencia)::integer;
BEGIN
    IF faltam < 1 THEN
        RAISE EXCEPTION 'argument ''%'' is out of range', ocorrencia USING ERRCODE = '22003';
    END IF;
    IF pos = 0 OR tamanho_busca = 0 THEN
        RETURN 0;
    END IF;
    IF pos > 0 THEN
        WHILE pos + tamanho_busca - 1 <= tamanho LOOP
            IF pg_catalog.substr(texto, pos, tamanho_busca) = busca THEN
                faltam := faltam - 1;
                IF faltam = 0 THEN
                    RETURN pos;
                END IF;
            END IF;
            pos := pos + 1;
        END LOOP;
    ELSE
        -- -1 is the last character: the match may start there at the latest.
        pos := LEAST(tamanho + pos + 1, tamanho - tamanho_busca + 1);
        WHILE pos >= 1 LOOP
            IF pg_catalog.substr(texto, pos, tamanho_busca) = busca THEN
                faltam := faltam - 1;
                IF faltam = 0 THEN
                    RETURN pos;
                END IF;
            END IF;
            pos := pos - 1;
        END LOOP;
    END IF;
    RETURN 0;
END
$$;

CREATE OR REPLACE FUNCTION compat.instr(texto text, busca text, inicio numeric)
RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$SELECT compat.instr(texto, busca, inicio, 1)$$;

-- The common case, searching from the start for the first occurrence, is a
-- plain strpos.
CREATE OR REPLACE FUNCTION compat.instr(texto text, busca text)
RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$SELECT CASE WHEN busca = '' THEN 0 ELSE pg_catalog.strpos(texto, busca) END$$;

-- Oracle's one-row table.
CREATE OR REPLACE VIEW compat.dual AS
SELECT 'X'::varchar(1) AS dummy;

-- Numbers and dates as text, as Oracle converts them where a text is wanted:
-- UPPER, LOWER and LIKE over a number or date column work on its text form.
-- The lookup dialogs search any column of their list this way (an upper-case
-- search over a code column, say). A number is written with a dot and without
-- trailing zeros in its fraction (12.50 is '12.5'); a date as the module shows
-- it, dd/mm/yyyy, with the time only when it is not midnight. Comparisons
-- (=, <, ...) of such a column with a text keep comparing numbers and dates,
-- because the untyped text takes the column's type.
CREATE OR REPLACE FUNCTION compat.texto_de(numero numeric)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$SELECT pg_catalog.trim_scale(numero)::text$$;

CREATE OR REPLACE FUNCTION compat.texto_de(momento timestamp)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$SELECT pg_catalog.to_char(momento,
           CASE WHEN momento = pg_catalog.date_trunc('day', momento) THEN 'DD/MM/YYYY'
                ELSE 'DD/MM/YYYY HH24:MI:SS' END)$$;

CREATE OR REPLACE FUNCTION compat.texto_de(dia date)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$SELECT pg_catalog.to_char(dia, 'DD/MM/YYYY')$$;

-- Integers reach the numeric forms through PostgreSQL's implicit cast.
CREATE OR REPLACE FUNCTION compat.upper(numero numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(numero)$$;
CREATE OR REPLACE FUNCTION compat.lower(numero numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(numero)$$;
CREATE OR REPLACE FUNCTION compat.upper(momento timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(momento)$$;
CREATE OR REPLACE FUNCTION compat.lower(momento timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(momento)$$;
CREATE OR REPLACE FUNCTION compat.upper(dia date) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(dia)$$;
CREATE OR REPLACE FUNCTION compat.lower(dia date) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(dia)$$;

CREATE OR REPLACE FUNCTION compat.numero_like(numero numeric, padrao text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(numero) LIKE padrao$$;
CREATE OR REPLACE FUNCTION compat.momento_like(momento timestamp, padrao text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(momento) LIKE padrao$$;
CREATE OR REPLACE FUNCTION compat.dia_like(dia date, padrao text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(dia) LIKE padrao$$;

DO $$
DECLARE
    par record;
BEGIN
    FOR par IN SELECT * FROM (VALUES ('numeric', 'compat.numero_like'),
                                     ('timestamp', 'compat.momento_like'),
                                     ('date', 'compat.dia_like')) AS t(tipo, funcao) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_operator o
                        WHERE o.oprname = '~~' AND o.oprnamespace = 'compat'::regnamespace
                          AND o.oprleft = par.tipo::regtype AND o.oprright = 'text'::regtype) THEN
            EXECUTE format('CREATE OPERATOR compat.~~ (LEFTARG = %s, RIGHTARG = text, FUNCTION = %s)',
                           par.tipo, par.funcao);
        END IF;
    END LOOP;
END
$$;

-- SEM_ACENTO(texto): the text without its accents, for the lookups' search
-- ("suina" finds "CARNE SUÍNA"). It uses contrib's unaccent where the server
-- has it (Debian's postgresql-15 package does), in a schema of its own; where
-- it is missing the text comes back as it is and the search compares as it
-- always did. Numbers and dates compare by the text the grid shows.
DO $$
DECLARE
    esquema text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_extension WHERE extname = 'unaccent')
       AND EXISTS (SELECT 1 FROM pg_catalog.pg_available_extensions WHERE name = 'unaccent') THEN
        CREATE SCHEMA IF NOT EXISTS unaccent;
        CREATE EXTENSION unaccent SCHEMA unaccent;
    END IF;
    SELECT n.nspname INTO esquema
      FROM pg_catalog.pg_extension e
      JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace
     WHERE e.extname = 'unaccent';
    IF esquema IS NULL THEN
        CREATE OR REPLACE FUNCTION compat.sem_acento(texto text) RETURNS text
        LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$SELECT texto$f$;
    ELSE
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO kovra_user', esquema);
        EXECUTE format('CREATE OR REPLACE FUNCTION compat.sem_acento(texto text) RETURNS text '
                       'LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE '
                       'AS $f$SELECT %I.unaccent(%L::regdictionary, texto)$f$',
                       esquema, esquema || '.unaccent');
    END IF;
END
$$;
CREATE OR REPLACE FUNCTION compat.sem_acento(numero numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(numero)$$;
CREATE OR REPLACE FUNCTION compat.sem_acento(momento timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(momento)$$;
CREATE OR REPLACE FUNCTION compat.sem_acento(dia date) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$SELECT compat.texto_de(dia)$$;
