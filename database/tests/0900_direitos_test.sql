-- Rights of the buyer's role norta_user. Run as a superuser on a migrated database:
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 0900_direitos_test.sql
-- Everything runs in one transaction that is rolled back.
SET client_encoding = 'UTF8';
BEGIN;

CREATE FUNCTION pg_temp.recusado(p_caso text, p_sql text)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    BEGIN
        EXECUTE p_sql;
    EXCEPTION WHEN insufficient_privilege THEN
        RETURN;
    END;
    RAISE EXCEPTION 'FALHOU %: o comprador conseguiu: %', p_caso, p_sql;
END;
$$;
GRANT EXECUTE ON FUNCTION pg_temp.recusado(text, text) TO PUBLIC;

-- Every table and view of the module's schemas was given its rights on purpose: a new table
-- that nobody granted shows up here instead of as a buyer's "permission denied".
DO $$
DECLARE
    v_sem text;
    v_demais text;
BEGIN
    SELECT string_agg(format('%I.%I', n.nspname, c.relname), ', ' ORDER BY 1)
      INTO v_sem
      FROM pg_catalog.pg_class c
      JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'v', 'p', 'm')
       AND n.nspname LIKE 'norta%'
       AND NOT has_table_privilege('norta_user', c.oid, 'SELECT')
       AND format('%I.%I', n.nspname, c.relname) NOT IN
           ('norta.clausula_in_sessao', 'norta.norta_session_sessao',
            'norta_fis.inconsistencia_contabil_pendente_sessao',
            'norta_fis.inconsistencia_contabilizacao_sessao',
            'norta.log_norta');
    IF v_sem IS NOT NULL THEN
        RAISE EXCEPTION 'FALHOU tabelas sem direitos para norta_user (database/direitos.sql): %', v_sem;
    END IF;
    -- Nothing beyond reading and writing rows.
    SELECT string_agg(format('%I.%I %s', n.nspname, c.relname, p.privilege_type), ', ')
      INTO v_demais
      FROM pg_catalog.pg_class c
      JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
      CROSS JOIN LATERAL aclexplode(c.relacl) a
      CROSS JOIN LATERAL (SELECT a.privilege_type) p
     WHERE n.nspname LIKE 'norta%'
       AND a.grantee = 'norta_user'::regrole
       AND (c.relkind = 'S' AND a.privilege_type <> 'USAGE'
            OR c.relkind <> 'S' AND a.privilege_type NOT IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE'));
    IF v_demais IS NOT NULL THEN
        RAISE EXCEPTION 'FALHOU direitos além de ler e gravar linhas: %', v_demais;
    END IF;
END;
$$;

DELETE FROM norta.config_norta;
DELETE FROM norta.log_norta;
INSERT INTO norta.config_norta (ativa_log_auditoria) VALUES (0);
INSERT INTO norta.log_norta (usuario, data, form, action) VALUES ('OUTRO', localtimestamp, 'F', 'A');

-- The session's id is read from the login's own activity row, which is the superuser's here.
SELECT norta.sessao_id();
SET SESSION AUTHORIZATION comprador;

-- The audit log: written through its routine, never changed or erased.
SELECT norta.grava_log_norta('F_Teste', 'INSERT', 'pelo comprador');
SELECT pg_temp.recusado('apagar o log', 'DELETE FROM norta.log_norta');
SELECT pg_temp.recusado('esvaziar o log', 'TRUNCATE norta.log_norta');
SELECT pg_temp.recusado('alterar o log', 'UPDATE norta.log_norta SET observacao = NULL');
SELECT pg_temp.recusado('forjar o log', 'INSERT INTO norta.log_norta (usuario) VALUES (''OUTRO'')');
SELECT pg_temp.recusado('ler o log', 'SELECT count(*) FROM norta.log_norta');
-- Settings, rights, companies, the migration ledger.
SELECT pg_temp.recusado('desligar o log', 'UPDATE norta.config_norta SET ativa_log_auditoria = 1');
SELECT pg_temp.recusado('apagar a configuração', 'DELETE FROM norta.config_norta');
SELECT pg_temp.recusado('dar-se direitos', 'INSERT INTO norta.permissao_usuario (usuario) VALUES (''X'')');
SELECT pg_temp.recusado('dar-se empresas', 'INSERT INTO norta.empresa_usuario VALUES (''COMPRADOR'', 9)');
SELECT pg_temp.recusado('ledger', 'DELETE FROM norta.versao_banco');
SELECT pg_temp.recusado('linhas de outras sessões', 'SELECT count(*) FROM norta.norta_session_sessao');
SELECT pg_temp.recusado('cadastros', 'UPDATE norta_fis.empresa SET razao_social = ''X''');
SELECT pg_temp.recusado('fornecedores', 'DELETE FROM norta_mat.fornecedor');
SELECT pg_temp.recusado('materiais', 'DELETE FROM norta_mat.material');
SELECT pg_temp.recusado('esvaziar processos', 'TRUNCATE norta_mat.processo_compra');
SELECT pg_temp.recusado('sequência', 'SELECT setval(''norta_mat.sq_numero_processo_compra'', 1)');
SELECT pg_temp.recusado('configurar o banco', 'SELECT norta.configura_banco()');
-- What the session helpers write works.
INSERT INTO norta.clausula_in (chave, numero) VALUES (1, 1);
DELETE FROM norta.clausula_in WHERE chave = 1;
INSERT INTO norta.norta_session (name, c_value) VALUES ('X', 'Y');
DELETE FROM norta.norta_session WHERE name = 'X';
SELECT nextval('norta_mat.sq_numero_processo_compra');
SELECT ativa_log_auditoria FROM norta.config_norta;

RESET SESSION AUTHORIZATION;

DO $$
BEGIN
    IF (SELECT count(*) FROM norta.log_norta
         WHERE usuario = 'COMPRADOR' AND form = 'F_Teste' AND observacao = 'pelo comprador') <> 1
       OR (SELECT count(*) FROM norta.log_norta) <> 2 THEN
        RAISE EXCEPTION 'FALHOU o log do comprador: %', (SELECT string_agg(concat_ws('|', usuario, form, observacao), ', ')
                                                          FROM norta.log_norta);
    END IF;
    IF (SELECT ativa_log_auditoria FROM norta.config_norta) <> 0 THEN
        RAISE EXCEPTION 'FALHOU a configuração mudou';
    END IF;
END;
$$;

ROLLBACK;
