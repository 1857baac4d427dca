-- Session state: current company, user rights, date and number formats, audit log.

CREATE SCHEMA IF NOT EXISTS norta_pkg_norta;

-- Kept in a session setting, so each session has its own. Like any setting, it falls back to
-- the previous value when the transaction that set it rolls back.
CREATE OR REPLACE FUNCTION norta_pkg_norta.set_empresa(p_empresa numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pg_catalog.set_config('norta.empresa', coalesce(CAST(p_empresa AS text), ''), false);
END;
$$;

CREATE OR REPLACE FUNCTION norta_pkg_norta.get_empresa()
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT CAST(nullif(current_setting('norta.empresa', true), '') AS numeric)
$$;

-- NULL when the user has no row; callers read the flags with NVL(..., 0).
CREATE OR REPLACE FUNCTION norta_pkg_norta.get_no_insert()
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT p.no_insert FROM norta.permissao_usuario p WHERE p.usuario = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION norta_pkg_norta.get_no_update()
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT p.no_update FROM norta.permissao_usuario p WHERE p.usuario = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION norta_pkg_norta.get_no_delete()
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT p.no_delete FROM norta.permissao_usuario p WHERE p.usuario = upper(session_user)
$$;

CREATE OR REPLACE FUNCTION norta.set_nls_parameters()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pg_catalog.set_config('datestyle', 'ISO, DMY', false);
    PERFORM pg_catalog.set_config('orafce.timezone', current_setting('TimeZone'), false);
    -- Text form of dates from orafce's to_char(timestamp) without a format.
    BEGIN
        PERFORM pg_catalog.set_config('orafce.nls_date_format', 'DD/MM/YYYY HH24:MI:SS', false);
    EXCEPTION WHEN undefined_object OR invalid_parameter_value THEN
        NULL;  -- an orafce without this setting
    END;
END;
$$;

CREATE OR REPLACE VIEW norta.empresas_permitidas AS
SELECT eu.codigo_empresa
  FROM norta.empresa_usuario eu
 WHERE eu.usuario = upper(session_user);

-- Logging must never make the caller's work fail. Runs with the owner's rights: the buyer
-- writes the log only through here and can neither change nor erase it.
CREATE OR REPLACE FUNCTION norta.grava_log_norta(p_form varchar, p_action varchar, p_log varchar)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO norta.log_norta (usuario, data, form, action, observacao)
    VALUES (upper(session_user), LOCALTIMESTAMP(0),
            substr(p_form, 1, 100), substr(p_action, 1, 30), substr(p_log, 1, 4000));
EXCEPTION WHEN others THEN
    NULL;
END;
$$;
REVOKE ALL ON FUNCTION norta.grava_log_norta(varchar, varchar, varchar) FROM PUBLIC;
