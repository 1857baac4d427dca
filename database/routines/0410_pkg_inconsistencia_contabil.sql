-- Inconsistencies of the online accounting step: the session-private views and the routines
-- the error window calls when an accounting error (marker CTB_ONLINE) reaches it.
--
-- The accounting step writes what it could not account into
-- norta_fis.inconsistencia_contabil_pendente before it raises its error, in a way that outlives
-- the failed statement (before the transaction, or in a subtransaction it catches).
-- grava_inconsistencia() moves those rows into norta_fis.inconsistencia_contabilizacao, which the
-- window lists; zera_inconsistencia() drops whatever is still pending. Both act on the calling
-- session's rows only.

CREATE SCHEMA IF NOT EXISTS norta_fis_pkg_inconsistencia_contabil;

-- security_barrier: a user's function in a WHERE clause must not see other sessions' rows
-- before the view's own filter ran.
CREATE OR REPLACE VIEW norta_fis.inconsistencia_contabil_pendente WITH (security_barrier) AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM norta_fis.inconsistencia_contabil_pendente_sessao
 WHERE sessao = norta.sessao_id();

CREATE OR REPLACE VIEW norta_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM norta_fis.inconsistencia_contabilizacao_sessao
 WHERE sessao = norta.sessao_id();

-- Moves, not copies: a second call lists nothing twice.
CREATE OR REPLACE FUNCTION norta_fis_pkg_inconsistencia_contabil.grava_inconsistencia()
RETURNS void
LANGUAGE sql
AS $$
    WITH movidas AS (
        DELETE FROM norta_fis.inconsistencia_contabil_pendente
        RETURNING codigo_empresa, data, chave, especie, documento, descricao_erro
    )
    INSERT INTO norta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM movidas
$$;

CREATE OR REPLACE FUNCTION norta_fis_pkg_inconsistencia_contabil.zera_inconsistencia()
RETURNS void
LANGUAGE sql
AS $$
    DELETE FROM norta_fis.inconsistencia_contabil_pendente
$$;

-- Session-private rows are reached only through their views.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        REVOKE ALL ON norta_fis.inconsistencia_contabil_pendente_sessao,
                      norta_fis.inconsistencia_contabilizacao_sessao
          FROM norta_user;
    END IF;
END;
$$;
