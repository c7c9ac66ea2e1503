-- Online accounting inconsistencies (package PKG_INCONSISTENCIA_CONTABIL).
-- The host's online accounting notes each inconsistency it meets as a pending
-- error of the session and fails with a message that begins "CTB_ONLINE";
-- grava_inconsistencia turns the session's pending errors into rows of
-- INCONSISTENCIA_CONTABILIZACAO, which the module shows, and
-- zera_inconsistencia clears both. Both tables are private to the session.

CREATE SEQUENCE IF NOT EXISTS kovra_fis.erro_contabilizacao_seq AS bigint;

CREATE TABLE IF NOT EXISTS kovra_fis.erro_contabilizacao_pendente (
    chave           numeric NOT NULL DEFAULT nextval('kovra_fis.erro_contabilizacao_seq'),
    codigo_empresa  numeric,
    data            timestamp(0) DEFAULT LOCALTIMESTAMP(0),
    especie         varchar(10),
    documento       varchar(30),
    descricao_erro  text,
    session_id      text NOT NULL DEFAULT kovra.session_id()
);
CREATE INDEX IF NOT EXISTS erro_contabilizacao_pendente_sessao_ix
    ON kovra_fis.erro_contabilizacao_pendente (session_id, chave);

CREATE TABLE IF NOT EXISTS kovra_fis.inconsistencia_contabilizacao (
    codigo_empresa  numeric,
    data            timestamp(0),
    chave           numeric,
    especie         varchar(10),
    documento       varchar(30),
    descricao_erro  text,
    session_id      text NOT NULL DEFAULT kovra.session_id()
);
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_sessao_ix
    ON kovra_fis.inconsistencia_contabilizacao (session_id, data);

-- Both routines run with the caller's rights, so row-level security keeps them
-- to the caller's session; the explicit session condition keeps them there for
-- a caller that bypasses it (a superuser).
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql
AS $$
DECLARE
    sessao text := kovra.session_id();
BEGIN
    INSERT INTO kovra_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT e.codigo_empresa, e.data, e.chave, e.especie, e.documento, e.descricao_erro
      FROM kovra_fis.erro_contabilizacao_pendente e
     WHERE e.session_id = sessao
     ORDER BY e.chave;
    DELETE FROM kovra_fis.erro_contabilizacao_pendente e WHERE e.session_id = sessao;
END
$$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql
AS $$
DECLARE
    sessao text := kovra.session_id();
BEGIN
    DELETE FROM kovra_fis.erro_contabilizacao_pendente e WHERE e.session_id = sessao;
    DELETE FROM kovra_fis.inconsistencia_contabilizacao i WHERE i.session_id = sessao;
END
$$;

-- The failure of the host's online accounting, for tests and demonstrations:
-- notes a pending error for the document and fails with "CTB_ONLINE: " and the
-- error text.
-- The pending error has to outlive the failure that reports it (Oracle keeps
-- it in package state, which a rollback does not touch), so the procedure
-- commits it before failing. A procedure can commit only when CALL is a
-- statement of its own, outside a transaction block: called inside one it
-- fails with "invalid transaction termination" instead.
CREATE OR REPLACE PROCEDURE kovra_fis.contabiliza_online(p_codigo_empresa numeric,
                                                        p_documento text,
                                                        p_erro text)
LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO kovra_fis.erro_contabilizacao_pendente (codigo_empresa, especie, documento, descricao_erro)
    VALUES (p_codigo_empresa, 'CTB', p_documento, p_erro);
    COMMIT;
    RAISE EXCEPTION USING MESSAGE = 'CTB_ONLINE: ' || coalesce(p_erro, ''), ERRCODE = 'P0001';
END
$$;
