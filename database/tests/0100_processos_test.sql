-- Checks of the purchase-process objects. Run as a superuser on a migrated database (with or
-- without the demo data):
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 0100_processos_test.sql
-- A failed check raises an exception naming it. Everything, the test roles included, runs in
-- one transaction that is rolled back.
SET client_encoding = 'UTF8';
BEGIN;

CREATE FUNCTION pg_temp.confere(p_caso text, p_obtido text, p_esperado text)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF p_obtido IS DISTINCT FROM p_esperado THEN
        RAISE EXCEPTION 'FALHOU %: obtido [%], esperado [%]', p_caso, p_obtido, p_esperado;
    END IF;
END;
$$;

-- Three processes of one company; the last two share a number in different years, so an order
-- matched on the number alone would show up under both.
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9901, 'EMPRESA TESTE');
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99001, 'LOCAL TESTE', 9901);
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, data_abertura, sequencial_local_entrega)
VALUES (2026, 990001, 9901, '2026-03-02', 99001),
       (2026, 990002, 9901, '2026-03-02', 99001),
       (2025, 990002, 9901, '2025-12-30', 99001);
INSERT INTO norta_mat.ordem_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo, codigo_fornecedor)
VALUES (2026, 990016, 9901, 2026, 990002, 3),
       (2027, 990002, 9901, 2026, 990002, 5),
       (2026, 990015, 9901, 2026, 990002, 4),
       (2025, 990900, 9901, 2025, 990002, 1);

CREATE TEMP TABLE casos_ordem (caso text, ano numeric, numero numeric, esperado text);
INSERT INTO casos_ordem VALUES
    ('processo sem ordens', 2026, 990001, NULL),
    ('ordens em ordem de ano e número', 2026, 990002, '2026/990015, 2026/990016, 2027/990002'),
    ('mesmo número, outro ano', 2025, 990002, '2025/990900'),
    ('processo inexistente', 2026, 990003, NULL),
    ('número com casas decimais', 2025, 990002.0, '2025/990900'),
    ('argumentos nulos', NULL, NULL, NULL);

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_ordem LOOP
        PERFORM pg_temp.confere('concatena_ordem_compra: ' || v_caso.caso,
            norta_mat_pkg_cotacao_compra.concatena_ordem_compra(v_caso.ano, v_caso.numero),
            v_caso.esperado);
    END LOOP;
END;
$$;

-- Users: roles by their upper-case name, once each however their case is spelled; employees
-- without a role too. Roles are created only inside this transaction.
CREATE ROLE teste_compras_caixa;
CREATE ROLE "TESTE_COMPRAS_CAIXA";
CREATE ROLE "Teste_Compras_Misto" LOGIN;
INSERT INTO norta_rh.funcionario (codigo_funcionario, nome, username) VALUES
    (990001, 'FUNCIONÁRIO SEM PAPEL', 'TESTE_COMPRAS_SEM_PAPEL'),
    (990002, 'FUNCIONÁRIO EM MINÚSCULAS', ' teste_compras_minusculo '),
    (990003, 'FUNCIONÁRIO COM PAPEL', 'TESTE_COMPRAS_MISTO'),
    (990004, 'FUNCIONÁRIO SEM USUÁRIO', NULL),
    (990005, 'FUNCIONÁRIO USUÁRIO EM BRANCO', ' ');

CREATE TEMP TABLE casos_usuario (caso text, username text, esperado text);
INSERT INTO casos_usuario VALUES
    ('usuário da sessão', upper(session_user), '1 com id'),
    ('papel em minúsculas', 'TESTE_COMPRAS_CAIXA', '1 com id'),
    ('papel com letras misturadas e funcionário', 'TESTE_COMPRAS_MISTO', '1 com id'),
    ('funcionário sem papel', 'TESTE_COMPRAS_SEM_PAPEL', '1 sem id'),
    ('funcionário com espaços e minúsculas', 'TESTE_COMPRAS_MINUSCULO', '1 sem id'),
    ('nome em minúsculas não aparece', 'teste_compras_caixa', '0'),
    ('papel interno do servidor', 'PG_READ_ALL_DATA', '0'),
    ('usuário em branco', '', '0');

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_usuario LOOP
        PERFORM pg_temp.confere('all_users: ' || v_caso.caso,
            (SELECT concat(count(*),
                           CASE WHEN count(*) > 0 AND bool_and(u.user_id IS NOT NULL) THEN ' com id'
                                WHEN count(*) > 0 THEN ' sem id' END)
               FROM public.all_users u
              WHERE u.username = v_caso.username),
            v_caso.esperado);
    END LOOP;
    PERFORM pg_temp.confere('all_users: nenhum nome nulo ou repetido',
        (SELECT CAST(count(*) AS text) FROM public.all_users
          WHERE username IS NULL
             OR username IN (SELECT username FROM public.all_users GROUP BY username HAVING count(*) > 1)),
        '0');
    PERFORM pg_temp.confere('all_users: id do papel',
        (SELECT CAST(u.user_id AS text) FROM public.all_users u WHERE u.username = 'TESTE_COMPRAS_MISTO'),
        (SELECT CAST(CAST(r.oid AS bigint) AS text) FROM pg_catalog.pg_roles r WHERE r.rolname = 'Teste_Compras_Misto'));
END;
$$;

-- What an application user may do with them.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        RAISE EXCEPTION 'FALHOU direitos: o papel norta_user não existe';
    END IF;
END;
$$;
CREATE ROLE teste_compras_usuario IN ROLE norta_user;
SET ROLE teste_compras_usuario;
DO $$
BEGIN
    BEGIN
        PERFORM pg_temp.confere('direitos: concatena_ordem_compra',
            norta_mat_pkg_cotacao_compra.concatena_ordem_compra(2025, 990002), '2025/990900');
    EXCEPTION WHEN insufficient_privilege THEN
        RAISE EXCEPTION 'FALHOU direitos: concatena_ordem_compra: %', SQLERRM;
    END;
    BEGIN
        PERFORM pg_temp.confere('direitos: all_users',
            (SELECT CAST(count(*) AS text) FROM public.all_users WHERE username = 'TESTE_COMPRAS_USUARIO'), '1');
    EXCEPTION WHEN insufficient_privilege THEN
        RAISE EXCEPTION 'FALHOU direitos: all_users: %', SQLERRM;
    END;
END;
$$;
RESET ROLE;

ROLLBACK;
