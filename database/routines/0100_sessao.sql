-- Identity of the database session and the session-private views over it.

CREATE SCHEMA IF NOT EXISTS norta_pkg_norta;

-- Process id alone repeats after a backend ends; with the start time it does not. The epoch
-- keeps the text the same whatever DateStyle or TimeZone a session uses.
CREATE OR REPLACE FUNCTION norta.sessao_id_de(p_pid integer, p_inicio timestamptz)
RETURNS varchar
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CAST(p_pid AS varchar) || '@' || CAST(extract(epoch FROM p_inicio) AS varchar)
$$;

-- PARALLEL UNSAFE: a parallel worker has a pid of its own.
CREATE OR REPLACE FUNCTION norta.sessao_id()
RETURNS varchar
LANGUAGE plpgsql
STABLE
PARALLEL UNSAFE
AS $$
DECLARE
    v_id varchar;
BEGIN
    v_id := current_setting('norta.sessao_id', true);
    -- A value set by ALTER ROLE/DATABASE or by hand would name another session.
    IF v_id IS NULL
       OR strpos(v_id, CAST(pg_catalog.pg_backend_pid() AS varchar) || '@') <> 1 THEN
        SELECT norta.sessao_id_de(a.pid, a.backend_start)
          INTO v_id
          FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a;
        PERFORM pg_catalog.set_config('norta.sessao_id', v_id, false);
    END IF;
    RETURN v_id;
END;
$$;

ALTER TABLE norta.clausula_in_sessao ALTER COLUMN sessao SET DEFAULT norta.sessao_id();
ALTER TABLE norta.norta_session_sessao ALTER COLUMN sessao SET DEFAULT norta.sessao_id();

-- security_barrier: a user's function in a WHERE clause must not see other sessions' rows
-- before the view's own filter ran.
CREATE OR REPLACE VIEW norta.clausula_in WITH (security_barrier) AS
SELECT chave, numero, data, caracter
  FROM norta.clausula_in_sessao
 WHERE sessao = norta.sessao_id();

CREATE OR REPLACE VIEW norta.norta_session WITH (security_barrier) AS
SELECT name, c_value, n_value
  FROM norta.norta_session_sessao
 WHERE sessao = norta.sessao_id();

-- Rows of sessions that ended without cleaning up. Runs as the owner because only a
-- privileged role sees the start time of other users' sessions.
CREATE OR REPLACE FUNCTION norta_pkg_norta.limpa_sessoes()
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_tabela text;
BEGIN
    -- Every table of session-private rows; the later ones exist only once their files ran.
    FOREACH v_tabela IN ARRAY ARRAY['norta.clausula_in_sessao', 'norta.norta_session_sessao',
                                    'norta_fis.inconsistencia_contabil_pendente_sessao',
                                    'norta_fis.inconsistencia_contabilizacao_sessao']
    LOOP
        CONTINUE WHEN pg_catalog.to_regclass(v_tabela) IS NULL;
        -- Fresh list of sessions, read after each DELETE's snapshot: a session that starts later
        -- has no rows the DELETE can see.
        PERFORM pg_catalog.pg_stat_clear_snapshot();
        EXECUTE pg_catalog.format(
            'DELETE FROM %s WHERE sessao <> ALL (ARRAY(SELECT norta.sessao_id_de(a.pid, a.backend_start)
                                                        FROM pg_catalog.pg_stat_activity a
                                                       WHERE a.backend_start IS NOT NULL))', v_tabela);
    END LOOP;
END;
$$;

-- Runs with the owner's rights: only norta_user (granted with the other routines) calls it.
REVOKE ALL ON FUNCTION norta_pkg_norta.limpa_sessoes() FROM PUBLIC;
