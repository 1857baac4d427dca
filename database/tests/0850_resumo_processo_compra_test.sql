-- Checks that the resumo_ columns of norta_mat.processo_compra follow every change of what they
-- sum up. Run as
-- a superuser on a migrated database (with or without the demo data):
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 0850_resumo_processo_compra_test.sql
-- A failed check raises an exception naming it. Everything, the test role included, runs in
-- one transaction that is rolled back.
SET client_encoding = 'UTF8';
SET client_min_messages = warning;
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

-- A process's summary as "state;closed/participants;orders;history", the state followed by
-- the days from today to the pending forecast when there is one; "sem cotação" when the
-- process has no quotation, "sem processo" when it has no row.
CREATE FUNCTION pg_temp.resumo(p_numero numeric)
RETURNS text
LANGUAGE sql
AS $$
    SELECT coalesce((SELECT concat_ws(';',
                                      concat(coalesce(CAST(p.resumo_situacao AS text), '-'),
                                             CASE WHEN p.resumo_previsao_pendente IS NOT NULL
                                                  THEN concat('@', CAST(p.resumo_previsao_pendente AS date) - current_date) END),
                                      concat(p.resumo_qtde_encerrada, '/', p.resumo_qtde_total),
                                      coalesce(p.resumo_ordem_compra, '-'),
                                      p.resumo_qtde_historico,
                                      CASE WHEN p.resumo_id_cotacao_compra IS NULL THEN 'sem cotação' END)
                       FROM norta_mat.processo_compra p
                      WHERE p.ano_processo = 2026 AND p.numero_processo = p_numero),
                    'sem processo')
$$;

INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9901, 'EMPRESA TESTE');
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99001, 'LOCAL TESTE', 9901);
-- A and B, both sent for approval.
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, data_abertura, situacao, sequencial_local_entrega)
VALUES (2026, 990001, 9901, '2026-03-02', 'E', 99001),
       (2026, 990002, 9901, '2026-03-02', 'E', 99001);

SELECT pg_temp.confere('processo sem cotação', pg_temp.resumo(990001), '1;0/0;-;0;sem cotação');

INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
VALUES (990001, 2026, 990001), (990002, 2026, 990002);

-- A table cannot be emptied whole while the transaction still owes it the recount at commit:
-- the owed recounts run first.
CREATE FUNCTION pg_temp.esvazia_itens()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    SET CONSTRAINTS ALL IMMEDIATE;
    TRUNCATE norta_mat.item_compra CASCADE;
    SET CONSTRAINTS ALL DEFERRED;
END;
$$;

-- Each step is one statement, followed by the summaries of A and B.
CREATE TEMP TABLE passos (n integer, caso text, comando text, esperado_a text, esperado_b text);
INSERT INTO passos VALUES
    (1, 'processos sem ordens', 'SELECT 1', '1;0/0;-;0', '1;0/0;-;0'),
    (2, 'ordem sem aprovação',
     $c$WITH o AS (INSERT INTO norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa,
                       ano_processo, numero_processo, codigo_fornecedor)
                   VALUES (2026, 990101, 9901, 2026, 990001, 1)
                   RETURNING ano_ordem_compra, numero_ordem_compra)
        INSERT INTO norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade)
        SELECT ano_ordem_compra, numero_ordem_compra, 1001, 10 FROM o$c$,
     '2;0/0;2026/990101;0', '1;0/0;-;0'),
    (3, 'processo volta à elaboração',
     $c$UPDATE norta_mat.processo_compra SET situacao = 'D' WHERE numero_processo = 990001$c$,
     '1;0/0;2026/990101;0', '1;0/0;-;0'),
    (4, 'processo enviado de novo',
     $c$UPDATE norta_mat.processo_compra SET situacao = 'E' WHERE numero_processo = 990001$c$,
     '2;0/0;2026/990101;0', '1;0/0;-;0'),
    (5, 'ordem aprovada',
     $c$UPDATE norta_mat.ordem_compra SET aprovado = 'S' WHERE numero_ordem_compra = 990101$c$,
     '3;0/0;2026/990101;0', '1;0/0;-;0'),
    (6, 'ordem enviada com previsão',
     $c$UPDATE norta_mat.ordem_compra SET enviada = 1, previsao_entrega = CAST(current_date + 3 AS timestamp)
         WHERE numero_ordem_compra = 990101$c$,
     '5@3;0/0;2026/990101;0', '1;0/0;-;0'),
    (7, 'outro item na ordem enviada',
     $c$INSERT INTO norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,
            quantidade_recebida) VALUES (2026, 990101, 1003, 4, 0)$c$,
     '5@3;0/0;2026/990101;0', '1;0/0;-;0'),
    (8, 'entrega registrada depois',
     $c$INSERT INTO norta_mat.ordem_compra_entregue (sequencial_ordem_compra_entregue, ano_ordem_compra,
            numero_ordem_compra) VALUES (990201, 2026, 990101)$c$,
     '7;0/0;2026/990101;0', '1;0/0;-;0'),
    (9, 'item recebido por inteiro',
     $c$UPDATE norta_mat.item_compra SET quantidade_recebida = quantidade WHERE numero_ordem_compra = 990101$c$,
     '8;0/0;2026/990101;0', '1;0/0;-;0'),
    (10, 'segunda ordem, reprovada, com item em aberto, numa só instrução com a de B',
     $c$WITH o AS (INSERT INTO norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa,
                       ano_processo, numero_processo, codigo_fornecedor, aprovado)
                   VALUES (2026, 990102, 9901, 2026, 990001, 2, 'N'), (2026, 990103, 9901, 2026, 990002, 3, 'N')
                   RETURNING ano_ordem_compra, numero_ordem_compra)
        INSERT INTO norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade)
        SELECT ano_ordem_compra, numero_ordem_compra, 1002, 5 FROM o$c$,
     '-;0/0;2026/990101, 2026/990102;0', '4;0/0;2026/990103;0'),
    (11, 'ordem passa a outro processo',
     $c$UPDATE norta_mat.ordem_compra SET numero_processo = 990002 WHERE numero_ordem_compra = 990102$c$,
     '8;0/0;2026/990101;0', '4;0/0;2026/990102, 2026/990103;0'),
    (12, 'item passa a outra ordem',
     $c$UPDATE norta_mat.item_compra SET numero_ordem_compra = 990101
         WHERE numero_ordem_compra = 990102 AND codigo_material = 1002$c$,
     '7;0/0;2026/990101;0', '4;0/0;2026/990102, 2026/990103;0'),
    (13, 'entrega excluída',
     $c$DELETE FROM norta_mat.ordem_compra_entregue WHERE numero_ordem_compra = 990101$c$,
     '5@3;0/0;2026/990101;0', '4;0/0;2026/990102, 2026/990103;0'),
    (14, 'ordem baixada com item nunca recebido',
     $c$UPDATE norta_mat.ordem_compra SET data_baixa = LOCALTIMESTAMP(0) WHERE numero_ordem_compra = 990101$c$,
     '9@3;0/0;2026/990101;0', '4;0/0;2026/990102, 2026/990103;0'),
    (15, 'ordens excluídas',
     $c$DELETE FROM norta_mat.ordem_compra WHERE numero_processo = 990002$c$,
     '9@3;0/0;2026/990101;0', '1;0/0;-;0'),
    (16, 'participantes convidados',
     $c$INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)
        VALUES (990001, 1, 1), (990001, 2, 2), (990001, 3, 3)$c$,
     '9@3;0/3;2026/990101;0', '1;0/0;-;0'),
    (17, 'participante encerrado',
     $c$UPDATE norta_mat.cotacao_compra_fornecedor SET encerrada = 1
         WHERE id_cotacao_compra = 990001 AND ordem = 1$c$,
     '9@3;1/3;2026/990101;0', '1;0/0;-;0'),
    (18, 'participante passa a outra cotação',
     $c$UPDATE norta_mat.cotacao_compra_fornecedor SET id_cotacao_compra = 990002
         WHERE id_cotacao_compra = 990001 AND ordem = 1$c$,
     '9@3;0/2;2026/990101;0', '1;1/1;-;0'),
    (19, 'participantes excluídos',
     $c$DELETE FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 990001$c$,
     '9@3;0/0;2026/990101;0', '1;1/1;-;0'),
    (20, 'histórico gravado',
     $c$INSERT INTO norta_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
        VALUES (990001, 'PRAZO_ENTREGA', '10', '20'), (990001, 'PRAZO_ENTREGA', '20', '30')$c$,
     '9@3;0/0;2026/990101;2', '1;1/1;-;0'),
    (21, 'histórico excluído',
     $c$DELETE FROM norta_mat.hist_alt_cotacao_compra WHERE valor_atual = '30'$c$,
     '9@3;0/0;2026/990101;1', '1;1/1;-;0'),
    (22, 'itens apagados de uma vez (truncate)',
     $c$SELECT pg_temp.esvazia_itens()$c$,
     '8@3;0/0;2026/990101;1', '1;1/1;-;0'),
    (23, 'cotação excluída',
     $c$WITH f AS (DELETE FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 990002)
        DELETE FROM norta_mat.cotacao_compra WHERE id_cotacao_compra = 990002$c$,
     '8@3;0/0;2026/990101;1', '1;0/0;-;0;sem cotação'),
    (24, 'processo excluído',
     $c$DELETE FROM norta_mat.processo_compra WHERE numero_processo = 990002$c$,
     '8@3;0/0;2026/990101;1', 'sem processo');

DO $$
DECLARE
    v_passo record;
BEGIN
    FOR v_passo IN SELECT * FROM passos ORDER BY n LOOP
        EXECUTE v_passo.comando;
        -- What the commit would recount; the test rolls back instead.
        PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
        PERFORM pg_temp.confere(concat(v_passo.n, ' ', v_passo.caso, ': A'), pg_temp.resumo(990001), v_passo.esperado_a);
        PERFORM pg_temp.confere(concat(v_passo.n, ' ', v_passo.caso, ': B'), pg_temp.resumo(990002), v_passo.esperado_b);
    END LOOP;
END;
$$;

-- The 5 and 6 of the list depend on the day; what is stored does not.
DELETE FROM norta_mat.ordem_compra WHERE numero_processo = 990001;
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, data_abertura, situacao, sequencial_local_entrega)
SELECT 2026, 990010 + d, 9901, '2026-03-02', 'E', 99001 FROM generate_series(-1, 1) d;
INSERT INTO norta_mat.ordem_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo, codigo_fornecedor,
     aprovado, enviada, previsao_entrega)
SELECT 2026, 990300 + d, 9901, 2026, 990010 + d, 1, 'S', 1, CAST(current_date + d AS timestamp)
  FROM generate_series(-1, 1) d;
INSERT INTO norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade)
SELECT 2026, 990300 + d, 1001, 10 FROM generate_series(-1, 1) d;
DO $$
BEGIN
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    PERFORM pg_temp.confere('previsão ontem', pg_temp.resumo(990009), '5@-1;0/0;2026/990299;0;sem cotação');
    PERFORM pg_temp.confere('previsão hoje', pg_temp.resumo(990010), '5@0;0/0;2026/990300;0;sem cotação');
    PERFORM pg_temp.confere('previsão amanhã', pg_temp.resumo(990011), '5@1;0/0;2026/990301;0;sem cotação');
END;
$$;

-- The triggers left what a full recount gives.
CREATE TEMP VIEW resumos AS
SELECT ano_processo, numero_processo, resumo_id_cotacao_compra, resumo_situacao, resumo_previsao_pendente,
       resumo_qtde_encerrada, resumo_qtde_total, resumo_ordem_compra, resumo_qtde_historico
  FROM norta_mat.processo_compra;
CREATE TEMP TABLE antes AS SELECT * FROM resumos;
SELECT pg_temp.confere('todo processo tem o resumo que os dados dão',
    (SELECT CAST(count(*) AS text)
       FROM (SELECT * FROM resumos
             EXCEPT
             SELECT c.*
               FROM (SELECT array_agg(ano_processo) anos, array_agg(numero_processo) numeros,
                            array_agg(situacao) situacoes
                       FROM norta_mat.processo_compra) t,
                    norta_mat_pkg_resumo_processo.calcula(t.anos, t.numeros, t.situacoes) c) d),
    '0');
SELECT norta_mat_pkg_resumo_processo.recalcula_todos();
SELECT pg_temp.confere('recontagem completa não muda nada',
    (SELECT CAST(count(*) AS text)
       FROM (SELECT * FROM antes EXCEPT SELECT * FROM resumos
             UNION ALL
             SELECT * FROM resumos EXCEPT SELECT * FROM antes) d),
    '0');

-- An application user's changes update the summary; what that user writes into it himself is
-- ignored, on a new process and on an existing one.
CREATE ROLE teste_resumo_usuario IN ROLE norta_user;
SET ROLE teste_resumo_usuario;
DO $$
BEGIN
    BEGIN
        INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada)
        VALUES (990001, 7, 1, 1);
    EXCEPTION WHEN insufficient_privilege THEN
        RAISE EXCEPTION 'FALHOU direitos: gravar participante: %', SQLERRM;
    END;
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    PERFORM pg_temp.confere('direitos: resumo atualizado', pg_temp.resumo(990001), '1;1/1;-;1');
    UPDATE norta_mat.processo_compra
       SET resumo_qtde_total = 0, resumo_situacao = 9, resumo_ordem_compra = 'X', descricao = 'ALTERADO'
     WHERE numero_processo = 990001;
    PERFORM pg_temp.confere('direitos: o usuário não altera o resumo', pg_temp.resumo(990001), '1;1/1;-;1');
    PERFORM pg_temp.confere('direitos: o resto da linha é gravado',
        (SELECT descricao FROM norta_mat.processo_compra WHERE numero_processo = 990001), 'ALTERADO');
    INSERT INTO norta_mat.processo_compra
        (ano_processo, numero_processo, codigo_empresa, data_abertura, situacao, sequencial_local_entrega,
         resumo_id_cotacao_compra, resumo_situacao, resumo_qtde_encerrada, resumo_qtde_total, resumo_qtde_historico)
    VALUES (2026, 990020, 9901, '2026-03-02', 'E', 99001, 1, 9, 5, 5, 5);
    PERFORM pg_temp.confere('direitos: processo novo com resumo inventado', pg_temp.resumo(990020),
                            '1;0/0;-;0;sem cotação');
END;
$$;
RESET ROLE;

ROLLBACK;
