-- Schemas and routines of norta_user. What it may do with each table is granted table by table
-- in routines/0900_direitos.sql (and, for later tables, in the file that creates them).
DO $$
DECLARE
    v_schema name;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        RAISE NOTICE 'role norta_user is missing: no privileges granted';
        RETURN;
    END IF;
    -- orafce grants its own objects to PUBLIC; its tables are not ours to write.
    GRANT USAGE ON SCHEMA oracle TO norta_user;
    FOR v_schema IN
        SELECT n.nspname FROM pg_catalog.pg_namespace n WHERE n.nspname LIKE 'norta%'
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO norta_user', v_schema);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO norta_user', v_schema);
    END LOOP;
    -- The database settings belong to the migrating role.
    REVOKE ALL ON FUNCTION norta.configura_banco() FROM norta_user;
END;
$$;
