-- Checks of the database foundation. Run as a superuser on a migrated database:
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 0001_foundation_test.sql
-- A failed check raises an exception naming it. Everything runs in one transaction that is
-- rolled back; the two extra sessions (through dblink) remove what they committed, also when
-- a check fails.
SET client_encoding = 'UTF8';
BEGIN;

CREATE EXTENSION IF NOT EXISTS dblink;

-- Two real sessions, A and B, besides this one.
CREATE FUNCTION pg_temp.conecta(p_nome text)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_host text := split_part(current_setting('unix_socket_directories'), ',', 1);
BEGIN
    IF trim(v_host) = '' THEN
        v_host := '127.0.0.1';
    END IF;
    PERFORM dblink_connect(p_nome, format('host=%s port=%s dbname=%s user=%s application_name=teste',
                                          trim(v_host), current_setting('port'),
                                          current_database(), current_user));
END;
$$;

-- One text value computed by session p_nome.
CREATE FUNCTION pg_temp.valor(p_nome text, p_sql text)
RETURNS text
LANGUAGE sql
AS $$
    SELECT v FROM dblink(p_nome, p_sql) AS t(v text)
$$;

-- Removes what session p_nome committed and closes it; used also on the way out of a failure.
CREATE FUNCTION pg_temp.encerra(p_nome text)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM dblink_exec(p_nome, 'delete from norta.clausula_in; delete from norta.norta_session');
    PERFORM dblink_disconnect(p_nome);
EXCEPTION WHEN others THEN
    RAISE WARNING 'sessão de teste %: %', p_nome, SQLERRM;
END;
$$;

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

-- Session-private rows, current company, cleaning up after dead sessions.
DO $$
DECLARE
    v_id_a text;
    v_id_b text;
BEGIN
    PERFORM pg_temp.conecta('a');
    PERFORM pg_temp.conecta('b');
    BEGIN
        v_id_a := pg_temp.valor('a', 'select norta.sessao_id()');
        v_id_b := pg_temp.valor('b', 'select norta.sessao_id()');
        IF v_id_a IS NULL OR v_id_a = v_id_b OR v_id_a = norta.sessao_id() THEN
            RAISE EXCEPTION 'FALHOU sessao_id: a=[%] b=[%] local=[%]', v_id_a, v_id_b, norta.sessao_id();
        END IF;
        PERFORM pg_temp.confere('sessao_id estável', norta.sessao_id(), norta.sessao_id());

        -- Both commit rows under the same key, as the application writes them.
        PERFORM dblink_exec('a', 'insert into norta.clausula_in (chave, numero) values (99, 1), (99, 2)');
        PERFORM dblink_exec('a', 'insert into norta.clausula_in (chave, caracter) values (5, ''A'')');
        PERFORM dblink_exec('b', 'insert into norta.clausula_in (chave, numero) values (99, 3)');
        PERFORM dblink_exec('a', 'insert into norta.norta_session (name, c_value, n_value) values '
                                 '(''*BDE*LANGUAGE'', ''3'', 2), (''*BDE*DEFAULT COMPANY'', ''1'', 1)');
        PERFORM dblink_exec('b', 'insert into norta.norta_session (name, c_value, n_value) values '
                                 '(''*BDE*LANGUAGE'', ''2'', 1)');

        PERFORM pg_temp.confere('A vê só as suas linhas',
            pg_temp.valor('a', 'select string_agg(concat(chave, '':'', numero, caracter), '','' order by chave, numero) from norta.clausula_in'),
            '5:A,99:1,99:2');
        PERFORM pg_temp.confere('B vê só as suas linhas',
            pg_temp.valor('b', 'select string_agg(concat(chave, '':'', numero), '','' order by numero) from norta.clausula_in where chave = 99'),
            '99:3');
        PERFORM pg_temp.confere('outra sessão não vê nenhuma',
            CAST((SELECT count(*) FROM norta.clausula_in) AS text), '0');
        PERFORM pg_temp.confere('parâmetros de A em ordem',
            pg_temp.valor('a', 'select string_agg(name || ''='' || c_value, ''|'') from (select * from norta.norta_session where name like ''*BDE*%'' order by n_value) s'),
            '*BDE*DEFAULT COMPANY=1|*BDE*LANGUAGE=3');

        -- A session setting cannot make A take B's identity.
        PERFORM dblink_exec('a', format('set norta.sessao_id = %L', v_id_b));
        PERFORM pg_temp.confere('sessao_id ignora valor alheio',
            pg_temp.valor('a', 'select norta.sessao_id()'), v_id_a);
        PERFORM pg_temp.confere('A continua vendo só as suas',
            pg_temp.valor('a', 'select count(*) from norta.clausula_in where chave = 99'), '2');

        -- Deleting through the view touches only the session's own rows.
        PERFORM dblink_exec('b', 'delete from norta.clausula_in where chave = 99');
        PERFORM dblink_exec('b', 'delete from norta.norta_session where name like ''*BDE*%''');
        PERFORM pg_temp.confere('delete de B preserva A',
            pg_temp.valor('a', 'select count(*) from norta.clausula_in where chave = 99'), '2');
        PERFORM pg_temp.confere('delete de B preserva parâmetros de A',
            pg_temp.valor('a', 'select count(*) from norta.norta_session'), '2');
        PERFORM pg_temp.confere('delete de B apagou as de B',
            CAST((SELECT count(*) FROM norta.clausula_in_sessao WHERE sessao = v_id_b) AS text), '0');

        -- Current company, per session.
        PERFORM pg_temp.valor('a', 'select norta_pkg_norta.set_empresa(2)');
        PERFORM norta_pkg_norta.set_empresa(1);
        PERFORM pg_temp.confere('empresa de A', pg_temp.valor('a', 'select norta_pkg_norta.get_empresa()'), '2');
        PERFORM pg_temp.confere('empresa local', CAST(norta_pkg_norta.get_empresa() AS text), '1');
        PERFORM pg_temp.confere('empresa nunca definida', pg_temp.valor('b', 'select norta_pkg_norta.get_empresa()'), NULL);
        PERFORM pg_temp.valor('a', 'select norta_pkg_norta.set_empresa(NULL)');
        PERFORM pg_temp.confere('empresa de volta a NULL', pg_temp.valor('a', 'select norta_pkg_norta.get_empresa()'), NULL);

        -- Rows of a session that no longer exists go; those of live sessions stay.
        INSERT INTO norta.clausula_in_sessao (sessao, chave, numero) VALUES ('0@0', 99, 7);
        INSERT INTO norta.norta_session_sessao (sessao, name) VALUES ('0@0', '*BDE*X');
        INSERT INTO norta.clausula_in (chave, numero) VALUES (99, 8);
        PERFORM norta_pkg_norta.limpa_sessoes();
        PERFORM pg_temp.confere('limpa_sessoes apaga sessão morta',
            CAST((SELECT count(*) FROM norta.clausula_in_sessao WHERE sessao = '0@0') AS text)
            || CAST((SELECT count(*) FROM norta.norta_session_sessao WHERE sessao = '0@0') AS text), '00');
        PERFORM pg_temp.confere('limpa_sessoes preserva sessões vivas',
            CAST((SELECT count(*) FROM norta.clausula_in_sessao WHERE sessao IN (v_id_a, norta.sessao_id())) AS text)
            || CAST((SELECT count(*) FROM norta.norta_session_sessao WHERE sessao = v_id_a) AS text), '42');
    EXCEPTION WHEN others THEN
        PERFORM pg_temp.encerra('a');
        PERFORM pg_temp.encerra('b');
        RAISE;
    END;
    PERFORM pg_temp.encerra('a');
    PERFORM pg_temp.encerra('b');
    PERFORM pg_temp.confere('sessões extras não deixam linhas',
        CAST((SELECT count(*) FROM norta.clausula_in_sessao WHERE sessao IN (v_id_a, v_id_b)) AS text), '0');
END;
$$;

-- Rights of the session user: NULL without a row, the flags with one.
DO $$
BEGIN
    DELETE FROM norta.permissao_usuario WHERE usuario = upper(session_user);
    PERFORM pg_temp.confere('direitos sem linha',
        concat_ws(',', norta_pkg_norta.get_no_insert(), norta_pkg_norta.get_no_update(),
                  norta_pkg_norta.get_no_delete(), 'fim'), 'fim');
    INSERT INTO norta.permissao_usuario (usuario, no_insert, no_update, no_delete)
    VALUES (upper(session_user), 1, 0, NULL);
    PERFORM pg_temp.confere('direitos com linha',
        concat_ws(',', norta_pkg_norta.get_no_insert(), norta_pkg_norta.get_no_update(),
                  coalesce(norta_pkg_norta.get_no_delete(), -1)), '1,0,-1');
    INSERT INTO norta.permissao_usuario (usuario, no_insert) VALUES ('OUTRO_USUARIO_TESTE', 0);
    PERFORM pg_temp.confere('direitos de outro usuário não contam',
        CAST(norta_pkg_norta.get_no_insert() AS text), '1');
END;
$$;

-- Companies the session user may choose.
DO $$
BEGIN
    INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9901, 'TESTE A'), (9902, 'TESTE B');
    DELETE FROM norta.empresa_usuario WHERE usuario = upper(session_user);
    INSERT INTO norta.empresa_usuario (usuario, codigo_empresa)
    VALUES (upper(session_user), 9902), ('OUTRO_USUARIO_TESTE', 9901);
    PERFORM pg_temp.confere('empresas permitidas',
        (SELECT string_agg(CAST(codigo_empresa AS text), ',') FROM norta.empresas_permitidas), '9902');
END;
$$;

-- Date and number formats of the session.
DO $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, MDY', true);
    PERFORM set_config('orafce.timezone', 'GMT', true);
    PERFORM set_config('orafce.nls_date_format', '', true);
    PERFORM norta.set_nls_parameters();
    PERFORM pg_temp.confere('datestyle', current_setting('datestyle'), 'ISO, DMY');
    PERFORM pg_temp.confere('data digitada dia/mês',
        CAST(CAST('05/12/2026 08:05:03' AS timestamp(0)) AS text), '2026-12-05 08:05:03');
    PERFORM pg_temp.confere('data em texto (orafce)',
        oracle.to_char(CAST('2026-12-05 08:05:03' AS timestamp)), '05/12/2026 08:05:03');
    PERFORM pg_temp.confere('fuso do sysdate', current_setting('orafce.timezone'), current_setting('TimeZone'));
END;
$$;

-- Audit log: written with the session user; failures are swallowed.
DO $$
DECLARE
    v_linha norta.log_norta%ROWTYPE;
BEGIN
    DELETE FROM norta.log_norta WHERE form = 'F_TesteLog';
    PERFORM norta.grava_log_norta('F_TesteLog', 'UPDATE', '(Alteração) teste');
    SELECT * INTO STRICT v_linha FROM norta.log_norta WHERE form = 'F_TesteLog';
    PERFORM pg_temp.confere('log gravado',
        concat_ws('|', v_linha.usuario, v_linha.action, v_linha.observacao,
                  v_linha.data BETWEEN LOCALTIMESTAMP(0) - interval '1 minute' AND LOCALTIMESTAMP(0)),
        upper(session_user) || '|UPDATE|(Alteração) teste|t');
    PERFORM norta.grava_log_norta('F_TesteLog', 'UPDATE', repeat('x', 5000));
    PERFORM pg_temp.confere('observação longa cortada',
        (SELECT CAST(max(length(observacao)) AS text) FROM norta.log_norta WHERE form = 'F_TesteLog'), '4000');
    ALTER TABLE norta.log_norta ADD CONSTRAINT ck_teste_log CHECK (action <> 'FALHA') NOT VALID;
    PERFORM norta.grava_log_norta('F_TesteLog', 'FALHA', 'não grava');
    PERFORM pg_temp.confere('erro do log engolido',
        (SELECT CAST(count(*) AS text) FROM norta.log_norta WHERE form = 'F_TesteLog'), '2');
    ALTER TABLE norta.log_norta DROP CONSTRAINT ck_teste_log;
END;
$$;

-- Error wording, on texts made by the server itself, formatted as the application reports
-- them: "SQLSTATE: message", then the detail on the next line.
CREATE TEMP TABLE teste_pai (
    id   numeric(4) CONSTRAINT pk_teste_pai PRIMARY KEY,
    nome varchar(5) NOT NULL,
    qtd  numeric(3) CONSTRAINT ck_teste_pai_qtd CHECK (qtd > 0)
);
CREATE TEMP TABLE teste_filho (
    id     numeric(4) PRIMARY KEY,
    pai_id numeric(4) CONSTRAINT fk_teste_filho_pai REFERENCES teste_pai (id)
);
CREATE TEMP TABLE teste_composto (
    ano    numeric(4),
    numero numeric(6),
    CONSTRAINT pk_teste_composto PRIMARY KEY (ano, numero)
);
INSERT INTO teste_pai VALUES (1, 'A', 1);
INSERT INTO teste_filho VALUES (1, 1);
INSERT INTO teste_composto VALUES (2026, 15);

CREATE FUNCTION pg_temp.erro_de(p_sql text)
RETURNS text
LANGUAGE plpgsql
AS $$
DECLARE
    v_estado   text;
    v_mensagem text;
    v_detalhe  text;
BEGIN
    EXECUTE p_sql;
    RAISE EXCEPTION 'FALHOU: % não deu erro', p_sql;
EXCEPTION WHEN others THEN
    GET STACKED DIAGNOSTICS v_estado = RETURNED_SQLSTATE, v_mensagem = MESSAGE_TEXT,
                            v_detalhe = PG_EXCEPTION_DETAIL;
    IF v_mensagem LIKE 'FALHOU:%' THEN
        RAISE;
    END IF;
    RETURN concat(v_estado, ': ', v_mensagem, E'\n' || nullif(v_detalhe, ''));
END;
$$;

CREATE TEMP TABLE casos_erro (caso text, bruto text, esperado text);
INSERT INTO casos_erro VALUES
    ('nossa rotina',
     pg_temp.erro_de($q$DO $b$ BEGIN RAISE EXCEPTION 'Processo já fechado!' USING DETAIL = 'linha 2'; END $b$$q$),
     'Processo já fechado!'),
    ('chave duplicada',
     pg_temp.erro_de('insert into teste_pai values (1, ''B'', 1)'),
     'Registro já cadastrado: já existe um registro com id = 1.'),
    ('chave composta duplicada',
     pg_temp.erro_de('insert into teste_composto values (2026, 15)'),
     'Registro já cadastrado: já existe um registro com (ano, numero) = (2026, 15).'),
    ('referência inexistente',
     pg_temp.erro_de('insert into teste_filho values (2, 7)'),
     'Registro relacionado não encontrado: pai_id = 7 não está cadastrado em teste_pai.'),
    ('registro ainda referenciado',
     pg_temp.erro_de('delete from teste_pai where id = 1'),
     'Este registro não pode ser excluído nem alterado porque ainda está em uso em teste_filho.'),
    ('campo obrigatório',
     pg_temp.erro_de('insert into teste_pai (id, qtd) values (2, 1)'),
     'Campo obrigatório não preenchido: nome.'),
    ('regra de validação',
     pg_temp.erro_de('insert into teste_pai values (3, ''C'', 0)'),
     'Valor inválido: o registro não atende à regra ck_teste_pai_qtd.'),
    ('texto longo',
     pg_temp.erro_de('insert into teste_pai values (4, ''ABCDEF'', 1)'),
     'Valor muito longo: o campo aceita no máximo 5 caracteres.'),
    ('número grande',
     pg_temp.erro_de('insert into teste_pai values (5, ''E'', 1000)'),
     'Valor numérico fora do limite permitido para o campo.'),
    ('registro bloqueado', '55P03: could not obtain lock on row in relation "processo_compra"',
     'Registro bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.'),
    ('deadlock', E'40P01: deadlock detected\nProcess 10 waits for ShareLock on transaction 5; blocked by process 11.',
     'Registro bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.'),
    ('conexão perdida', '08006: server closed the connection unexpectedly',
     'A conexão com o banco de dados foi perdida. Saia do sistema e entre novamente.'),
    ('mensagem da aplicação', 'Sequence NORTA_MAT.SQ_X não existe!', 'Sequence NORTA_MAT.SQ_X não existe!'),
    ('erro não previsto', '42P01: relation "norta.x" does not exist', '42P01: relation "norta.x" does not exist'),
    ('nulo', NULL, NULL);

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_erro LOOP
        PERFORM pg_temp.confere('mensagem_erro: ' || v_caso.caso,
                                norta_pkg_erro.mensagem_erro(v_caso.bruto), v_caso.esperado);
    END LOOP;

    -- A message chosen for the constraint wins; constraint names match in any letter case.
    INSERT INTO norta.mensagem_restricao (nome_restricao, mensagem) VALUES
        ('PK_TESTE_PAI', 'Já existe um item com este código.'),
        ('fk_teste_filho_pai', 'Escolha um item pai cadastrado.'),
        ('teste_pai.nome', 'Informe o nome do item.');
    PERFORM pg_temp.confere('mensagem escolhida: chave',
        norta_pkg_erro.mensagem_erro((SELECT bruto FROM casos_erro WHERE caso = 'chave duplicada')),
        'Já existe um item com este código.');
    PERFORM pg_temp.confere('mensagem escolhida: referência',
        norta_pkg_erro.mensagem_erro((SELECT bruto FROM casos_erro WHERE caso = 'referência inexistente')),
        'Escolha um item pai cadastrado.');
    PERFORM pg_temp.confere('mensagem escolhida: campo obrigatório',
        norta_pkg_erro.mensagem_erro((SELECT bruto FROM casos_erro WHERE caso = 'campo obrigatório')),
        'Informe o nome do item.');
    PERFORM pg_temp.confere('mensagem escolhida só para a sua restrição',
        norta_pkg_erro.mensagem_erro((SELECT bruto FROM casos_erro WHERE caso = 'regra de validação')),
        'Valor inválido: o registro não atende à regra ck_teste_pai_qtd.');
END;
$$;

ROLLBACK;
