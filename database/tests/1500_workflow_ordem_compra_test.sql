-- Checks the approval routine of the purchase-order workflow and the queue's constraints. Run as
-- a superuser on a migrated database:
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 1500_workflow_ordem_compra_test.sql
-- A failed check raises an exception naming it. Everything runs in one transaction that is
-- rolled back.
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

-- The error text of a statement, or 'ok'.
CREATE FUNCTION pg_temp.erro(p_sql text)
RETURNS text
LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE p_sql;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLERRM;
END;
$$;

-- Orders of a process as "number:aprovado" in number order.
CREATE FUNCTION pg_temp.ordens(p_numero numeric)
RETURNS text
LANGUAGE sql
AS $$
    SELECT string_agg(concat(o.numero_ordem_compra, ':', coalesce(o.aprovado, '-')), ',' ORDER BY o.numero_ordem_compra)
      FROM norta_mat.ordem_compra o
     WHERE o.ano_processo = 2026 AND o.numero_processo = p_numero
$$;

INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (91, 'EMPRESA DE TESTE');
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa) VALUES (991, 'LOCAL', 91);
INSERT INTO norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, data_abertura,
                                       sequencial_local_entrega, situacao)
VALUES (2026, 9901, 91, LOCALTIMESTAMP(0), 991, 'E'),
       (2026, 9902, 91, LOCALTIMESTAMP(0), 991, 'D');
INSERT INTO norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo,
                                    numero_processo, codigo_fornecedor, aprovado)
VALUES (2026, 99011, 91, 2026, 9901, 1, NULL),
       (2026, 99012, 91, 2026, 9901, 2, NULL),
       (2026, 99013, 91, 2026, 9901, 3, 'N'),
       (2026, 99021, 91, 2026, 9902, 1, NULL);
INSERT INTO norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade)
VALUES (2026, 99011, 1, 5), (2026, 99012, 1, 5), (2026, 99013, 1, 5), (2026, 99021, 1, 5);

-- A process not released refuses; a bad answer refuses.
SELECT pg_temp.confere('não liberado',
    pg_temp.erro('SELECT norta_ger_pkg_workflow.responder_ordem_compra(2026, 9902, ''A'', ''GERENTE'')'),
    'As ordens de compra do processo 2026/9902 não foram liberadas para aprovação.');
SELECT pg_temp.confere('resposta inválida',
    pg_temp.erro('SELECT norta_ger_pkg_workflow.responder_ordem_compra(2026, 9901, ''X'')'),
    'Resposta de aprovação inválida: X. Use A (aprovar) ou R (reprovar).');
SELECT pg_temp.confere('processo inexistente',
    pg_temp.erro('SELECT norta_ger_pkg_workflow.responder_ordem_compra(2026, 9999, ''A'')'),
    'Processo de compra 2026/9999 não encontrado.');

-- One order refused, then the rest approved; answered orders keep their answer.
SELECT pg_temp.confere('reprova uma',
    CAST(norta_ger_pkg_workflow.responder_ordem_compra(2026, 9901, 'R', 'gerente', 99012) AS text), '1');
SELECT pg_temp.confere('aprova o resto',
    CAST(norta_ger_pkg_workflow.responder_ordem_compra(2026, 9901, 'A', 'gerente') AS text), '1');
SELECT pg_temp.confere('ordens', pg_temp.ordens(9901), '99011:S,99012:N,99013:N');
SELECT pg_temp.confere('nada mais a responder',
    CAST(norta_ger_pkg_workflow.responder_ordem_compra(2026, 9901, 'A', 'gerente') AS text), '0');
SELECT pg_temp.confere('histórico',
    (SELECT string_agg(concat(o.numero_ordem_compra, ':', h.resposta, ':', h.usuario), ',' ORDER BY o.numero_ordem_compra)
       FROM norta_ger.historico_workflow h
       JOIN norta_mat.ordem_compra o ON o.sequencial_ordem_compra = h.chave
      WHERE h.id_tabela_base = 2 AND o.numero_processo = 9901),
    '99011:A:GERENTE,99012:R:GERENTE');
SELECT pg_temp.confere('data de aprovação',
    (SELECT string_agg(CAST(data_aprovacao IS NOT NULL AS text), ',' ORDER BY numero_ordem_compra)
       FROM norta_mat.ordem_compra WHERE numero_processo = 9901 AND numero_ordem_compra < 99013),
    'true,true');
-- The list follows: an approved order not sent yet puts the process in "Aprovado" (3) once the
-- summaries are recounted (at commit; here by hand).
SELECT norta_mat_pkg_resumo_processo.recalcula_agendados();
SELECT pg_temp.confere('situação da lista',
    (SELECT CAST(resumo_situacao AS text) FROM norta_mat.processo_compra WHERE numero_processo = 9901), '3');

-- The queue keeps a notification whole: its files go with it.
INSERT INTO norta.notificacao (id_notificacao, id_processo_notificacao, remetente, destinatario, assunto, mensagem)
VALUES (nextval('norta.sq_notificacao'), 2, 'a@b.com.br', 'c@d.com.br', 'assunto', 'mensagem');
INSERT INTO norta.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)
VALUES (nextval('norta.sq_notificacao_anexo'), currval('norta.sq_notificacao'), '\x00ff', 'A.PDF');
SELECT pg_temp.confere('enviado começa em 0',
    (SELECT CAST(enviado AS text) FROM norta.notificacao WHERE id_notificacao = currval('norta.sq_notificacao')), '0');
DELETE FROM norta.notificacao WHERE id_notificacao = currval('norta.sq_notificacao');
SELECT pg_temp.confere('anexos vão junto',
    (SELECT CAST(count(*) AS text) FROM norta.notificacao_anexo WHERE id_notificacao = currval('norta.sq_notificacao')), '0');

ROLLBACK;
