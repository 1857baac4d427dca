-- Checks that whether a process has winners is answered from its own participants' quotes,
-- whatever the number of quotes of other processes. Run as a superuser on a migrated database:
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 1050_indice_vencedor_test.sql
-- A failed check raises an exception naming it. Everything runs in one transaction that is
-- rolled back.
SET client_encoding = 'UTF8';
SET client_min_messages = warning;
BEGIN;

INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9902, 'EMPRESA TESTE');
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99002, 'LOCAL TESTE', 9902);
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social)
SELECT 99000 + f, concat('FORNECEDOR ', f) FROM generate_series(1, 5) f;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 99000 + m, concat('MATERIAL ', m), 'UN' FROM generate_series(1, 60) m;
-- 100 processes of 5 participants and 60 materials; two of them have winners.
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, data_abertura, situacao, sequencial_local_entrega)
SELECT 2026, 980000 + p, 9902, '2026-03-02', 'D', 99002 FROM generate_series(1, 100) p;
INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
SELECT 980000 + p, 2026, 980000 + p FROM generate_series(1, 100) p;
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
                                                 codigo_fornecedor, ordem)
SELECT 9800000 + p * 10 + f, 980000 + p, 99000 + f, f FROM generate_series(1, 100) p, generate_series(1, 5) f;
INSERT INTO norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, vencedor)
SELECT 9800000 + p * 10 + f, 99000 + m, CASE WHEN p <= 2 AND f = 1 + m % 5 THEN 1 ELSE 0 END
  FROM generate_series(1, 100) p, generate_series(1, 5) f, generate_series(1, 60) m;
ANALYZE norta_mat.cotacao_compra_material;
ANALYZE norta_mat.cotacao_compra_fornecedor;

DO $$
DECLARE
    v_linha text;
    v_plano text := '';
BEGIN
    FOR v_linha IN EXECUTE
        'EXPLAIN select /*PRG# 7131*/ 1 from norta_mat.cotacao_compra_material CM, '
        'norta_mat.cotacao_compra_fornecedor CF where CM.id_cotacao_compra_fornecedor = '
        'CF.id_cotacao_compra_fornecedor and CM.vencedor = 1 and CF.id_cotacao_compra = 980007'
    LOOP
        v_plano := v_plano || v_linha || E'\n';
    END LOOP;
    IF v_plano LIKE '%Seq Scan on cotacao_compra_material%' OR v_plano NOT LIKE '%ix_cotacao_compra_material_vencedor%' THEN
        RAISE EXCEPTION 'FALHOU: a busca de vencedores percorre as cotações de todos os processos:%', E'\n' || v_plano;
    END IF;
END;
$$;

ROLLBACK;
