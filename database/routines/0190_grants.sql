-- Privileges of norta_user on what exists. Objects created later by the migrating role get
-- theirs from the default privileges set up with the schemas.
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
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO norta_user', v_schema);
        EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO norta_user', v_schema);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO norta_user', v_schema);
    END LOOP;

    -- Users must not grant themselves rights or companies.
    REVOKE INSERT, UPDATE, DELETE ON norta.permissao_usuario, norta.empresa_usuario FROM norta_user;
    -- Session-private rows are reached only through their views.
    REVOKE ALL ON norta.clausula_in_sessao, norta.norta_session_sessao FROM norta_user;
    -- Tables made by later files are revoked there too; this re-run must not give them back.
    FOR v_schema IN SELECT unnest(ARRAY['norta_fis.inconsistencia_contabil_pendente_sessao',
                                        'norta_fis.inconsistencia_contabilizacao_sessao'])
    LOOP
        IF to_regclass(v_schema) IS NOT NULL THEN
            EXECUTE format('REVOKE ALL ON %s FROM norta_user', v_schema);
        END IF;
    END LOOP;
    -- The migration ledger and the database settings belong to the migrating role.
    IF to_regclass('norta.versao_banco') IS NOT NULL THEN
        REVOKE ALL ON norta.versao_banco FROM norta_user;
    END IF;
    REVOKE ALL ON FUNCTION norta.configura_banco() FROM norta_user;
END;
$$;
