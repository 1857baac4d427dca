-- Schemas, Oracle compatibility, database settings and the application roles.

CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SCHEMA IF NOT EXISTS norta;
CREATE SCHEMA IF NOT EXISTS norta_mat;
CREATE SCHEMA IF NOT EXISTS norta_fin;
CREATE SCHEMA IF NOT EXISTS norta_fis;
CREATE SCHEMA IF NOT EXISTS norta_ven;
CREATE SCHEMA IF NOT EXISTS norta_ger;
CREATE SCHEMA IF NOT EXISTS norta_rh;

-- Database-level settings are not copied by CREATE DATABASE ... TEMPLATE, so a copy needs
-- this run again: SELECT norta.configura_banco(); (as a superuser or the database owner).
-- pg_catalog stays first in the path: date and to_date keep PostgreSQL's meaning, while dual,
-- nvl, decode and friends come from orafce. orafce's sysdate() uses its own time zone
-- (GMT by default), so it is pinned to the server's.
CREATE OR REPLACE FUNCTION norta.configura_banco()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = public, oracle', current_database());
    EXECUTE format('ALTER DATABASE %I SET datestyle = %L', current_database(), 'ISO, DMY');
    EXECUTE format('ALTER DATABASE %I SET orafce.timezone = %L',
                   current_database(), current_setting('TimeZone'));
END;
$$;
REVOKE ALL ON FUNCTION norta.configura_banco() FROM PUBLIC;

SELECT norta.configura_banco();

-- Roles are cluster-wide: another database of the cluster may have created them already.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        BEGIN
            CREATE ROLE norta_user NOLOGIN;
        EXCEPTION WHEN insufficient_privilege THEN
            RAISE NOTICE 'role norta_user is missing and cannot be created here (no CREATEROLE)';
        END;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'comprador') THEN
        BEGIN
            CREATE ROLE comprador LOGIN;
        EXCEPTION WHEN insufficient_privilege THEN
            RAISE NOTICE 'role comprador is missing and cannot be created here (no CREATEROLE)';
        END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user')
       AND EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'comprador')
       AND NOT pg_catalog.pg_has_role('comprador', 'norta_user', 'MEMBER') THEN
        GRANT norta_user TO comprador;
    END IF;
END;
$$;

-- Everything the migrating role creates from now on is usable by norta_user, including the
-- package schemas (norta_pkg_norta, ...) that routines files create later.
DO $$
DECLARE
    v_schema text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        RETURN;
    END IF;
    FOREACH v_schema IN ARRAY ARRAY['norta', 'norta_mat', 'norta_fin', 'norta_fis',
                                    'norta_ven', 'norta_ger', 'norta_rh', 'oracle']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO norta_user', v_schema);
    END LOOP;
    ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO norta_user;
    ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO norta_user;
    ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO norta_user;
    ALTER DEFAULT PRIVILEGES GRANT EXECUTE ON FUNCTIONS TO norta_user;
END;
$$;
