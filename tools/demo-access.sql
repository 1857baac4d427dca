-- Lets the connecting user work on the demo data as the demo buyer COMPRADOR does: the buyers'
-- role, COMPRADOR's companies and COMPRADOR's rights (./run --db CONNINFO --demo runs it).
-- Needs an administrator (the database owner or a superuser); anyone else gets a warning and
-- nothing changes.
SET client_encoding = 'UTF8';
DO $$
DECLARE
    v_usuario text := upper(session_user);
BEGIN
    IF v_usuario = 'COMPRADOR' THEN
        RETURN;
    END IF;
    IF NOT pg_catalog.pg_has_role(session_user, 'norta_user', 'MEMBER') THEN
        EXECUTE format('GRANT norta_user TO %I', session_user);
    END IF;
    INSERT INTO norta.empresa_usuario (usuario, codigo_empresa)
    SELECT v_usuario, eu.codigo_empresa
      FROM norta.empresa_usuario eu
     WHERE eu.usuario = 'COMPRADOR'
    ON CONFLICT DO NOTHING;
    -- COMPRADOR without a row has every right; so has this user then.
    DELETE FROM norta.permissao_usuario WHERE usuario = v_usuario;
    INSERT INTO norta.permissao_usuario (usuario, no_insert, no_update, no_delete)
    SELECT v_usuario, p.no_insert, p.no_update, p.no_delete
      FROM norta.permissao_usuario p
     WHERE p.usuario = 'COMPRADOR';
    RAISE NOTICE 'user % works on the demo data with the companies and rights of COMPRADOR', v_usuario;
EXCEPTION WHEN insufficient_privilege THEN
    RAISE WARNING 'user % may not give itself the demo buyer''s companies and rights (%); an administrator can: ./run --db "..." --demo as the database owner', v_usuario, SQLERRM;
END;
$$;
