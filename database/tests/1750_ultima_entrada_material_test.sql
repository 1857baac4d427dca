-- Checks that each material's latest entry note is kept as the entry notes change: after each
-- step of the table below, the stored note of every material is the one the step expects, and
-- the same as working it out from every note (latest entry date, then greatest number), with
-- that note's date and supplier.
-- Run as a superuser on a migrated database:
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 1750_ultima_entrada_material_test.sql
-- A failed check raises an exception naming it. Everything runs in one transaction that is
-- rolled back.
SET client_encoding = 'UTF8';
SET client_min_messages = warning;
BEGIN;

INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9975, 'EMPRESA TESTE');
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (99751, 'FORNECEDOR TESTE'),
    (99752, 'OUTRO FORNECEDOR');
-- Materials 1, 2 and 3 of the steps.
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 997500 + m, concat('MATERIAL ', m), 'UN' FROM generate_series(1, 3) m;

CREATE FUNCTION pg_temp.nota(p_nota numeric, p_data text) RETURNS void LANGUAGE sql AS $$
    INSERT INTO norta_mat.nota_entrada
        (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, data_emissao, data_entrada)
    VALUES (p_nota, 9975, 99751, p_nota, CAST(p_data AS timestamp), CAST(p_data AS timestamp));
$$;

-- Note 1001 (10 Jan) brings materials 1 and 3, note 1002 (5 Jan) material 1, note 2001 (1 Jan)
-- material 2.
SELECT pg_temp.nota(1001, '2026-01-10'), pg_temp.nota(1002, '2026-01-05'), pg_temp.nota(2001, '2026-01-01');
INSERT INTO norta_mat.item_entrada
    (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao, valor_total)
VALUES (9975011, 1001, 997501, 1, 1, 10), (9975013, 1001, 997503, 1, 1, 10),
       (9975021, 1002, 997501, 1, 1, 10), (9975201, 2001, 997502, 1, 1, 10);

-- Each step runs on what the steps before it left; esperado gives the latest note of materials
-- 1, 2 and 3 ('-' for none); intocado names a material whose stored row the step must not
-- rewrite.
CREATE TEMP TABLE passos (ordem serial, caso text, comando text, esperado text, intocado numeric);
INSERT INTO passos (caso, comando, esperado, intocado) VALUES
    ('como carregado', 'SELECT 1', '1001 2001 1001', NULL),
    ('uma nota posterior',
     $$SELECT pg_temp.nota(1003, '2026-01-20');
       INSERT INTO norta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                           quantidade, quantidade_conversao, valor_total)
       VALUES (9975031, 1003, 997501, 1, 1, 10)$$, '1003 2001 1001', 997502),
    ('mesma data e número maior',
     $$SELECT pg_temp.nota(1004, '2026-01-20');
       INSERT INTO norta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                           quantidade, quantidade_conversao, valor_total)
       VALUES (9975041, 1004, 997501, 1, 1, 10)$$, '1004 2001 1001', NULL),
    ('mesma data e número menor',
     $$SELECT pg_temp.nota(999, '2026-01-20');
       INSERT INTO norta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                           quantidade, quantidade_conversao, valor_total)
       VALUES (9975991, 999, 997501, 1, 1, 10)$$, '1004 2001 1001', NULL),
    ('apagada a última nota',
     'DELETE FROM norta_mat.nota_entrada WHERE sequencial_nota_entrada = 1004', '1003 2001 1001', 997503),
    ('apagada a linha do material na última nota',
     'DELETE FROM norta_mat.item_entrada WHERE sequencial_item_entrada = 9975031', '999 2001 1001', NULL),
    ('data da última nota recuada',
     $$UPDATE norta_mat.nota_entrada SET data_entrada = '2026-01-02' WHERE sequencial_nota_entrada = 999$$,
     '1001 2001 1001', 997502),
    ('data de uma nota anterior avançada além da última',
     $$UPDATE norta_mat.nota_entrada SET data_entrada = '2026-01-15' WHERE sequencial_nota_entrada = 1002$$,
     '1002 2001 1001', 997503),
    ('data da última nota avançada',
     $$UPDATE norta_mat.nota_entrada SET data_entrada = '2026-01-16' WHERE sequencial_nota_entrada = 1002$$,
     '1002 2001 1001', 997503),
    ('data da nota devolvida',
     $$UPDATE norta_mat.nota_entrada SET data_entrada = '2026-01-05' WHERE sequencial_nota_entrada = 1002$$,
     '1001 2001 1001', 997503),
    ('apagada uma nota que não é a última',
     'DELETE FROM norta_mat.nota_entrada WHERE sequencial_nota_entrada = 999', '1001 2001 1001', 997501),
    ('outra coluna da nota alterada',
     'UPDATE norta_mat.nota_entrada SET valor_total = 5 WHERE sequencial_nota_entrada = 1001',
     '1001 2001 1001', 997501),
    ('fornecedor da última nota trocado',
     'UPDATE norta_mat.nota_entrada SET codigo_fornecedor = 99752 WHERE sequencial_nota_entrada = 1001',
     '1001 2001 1001', 997502),
    ('fornecedor de uma nota anterior trocado',
     'UPDATE norta_mat.nota_entrada SET codigo_fornecedor = 99752 WHERE sequencial_nota_entrada = 1002',
     '1001 2001 1001', 997501),
    ('linha passada a outro material',
     'UPDATE norta_mat.item_entrada SET codigo_material = 997502 WHERE sequencial_item_entrada = 9975011',
     '1002 1001 1001', 997503),
    ('linha passada a outra nota',
     'UPDATE norta_mat.item_entrada SET sequencial_nota_entrada = 1003 WHERE sequencial_item_entrada = 9975021',
     '1003 1001 1001', NULL),
    ('nota de outro material',
     $$SELECT pg_temp.nota(3001, '2027-01-01');
       INSERT INTO norta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                           quantidade, quantidade_conversao, valor_total)
       VALUES (9975301, 3001, 997503, 1, 1, 10)$$, '1003 1001 3001', 997501),
    ('várias notas numa instrução',
     $$SELECT pg_temp.nota(4001, '2027-02-01'), pg_temp.nota(4002, '2027-02-01');
       INSERT INTO norta_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                           quantidade, quantidade_conversao, valor_total)
       VALUES (9975401, 4001, 997501, 1, 1, 10), (9975402, 4002, 997502, 1, 1, 10),
              (9975403, 4001, 997502, 1, 1, 10)$$, '4001 4002 3001', 997503),
    ('apagadas as linhas de um material',
     'DELETE FROM norta_mat.item_entrada WHERE codigo_material = 997503', '4001 4002 -', 997501),
    ('esvaziadas as notas',
     'TRUNCATE norta_mat.nota_entrada CASCADE', '- - -', NULL);

DO $$
DECLARE
    v_passo record;
    v_antes tid;
    v_depois tid;
    v_obtido text;
    v_diferentes integer;
BEGIN
    FOR v_passo IN SELECT * FROM passos ORDER BY ordem LOOP
        SELECT ctid INTO v_antes FROM norta_mat.ultima_entrada_material WHERE codigo_material = v_passo.intocado;
        EXECUTE v_passo.comando;
        SELECT string_agg(coalesce(CAST(u.sequencial_nota_entrada AS text), '-'), ' ' ORDER BY m.m) INTO v_obtido
          FROM generate_series(997501, 997503) m(m)
          LEFT JOIN norta_mat.ultima_entrada_material u ON u.codigo_material = m.m;
        IF v_obtido IS DISTINCT FROM v_passo.esperado THEN
            RAISE EXCEPTION 'FALHOU %: última nota [%], esperada [%]', v_passo.caso, v_obtido, v_passo.esperado;
        END IF;
        SELECT count(*) INTO v_diferentes
          FROM (SELECT DISTINCT i.codigo_material,
                       (SELECT n1.sequencial_nota_entrada
                          FROM norta_mat.item_entrada i1
                          JOIN norta_mat.nota_entrada n1 ON n1.sequencial_nota_entrada = i1.sequencial_nota_entrada
                         WHERE i1.codigo_material = i.codigo_material
                         ORDER BY n1.data_entrada DESC, n1.sequencial_nota_entrada DESC
                         LIMIT 1) sequencial_nota_entrada
                  FROM norta_mat.item_entrada i) c
          LEFT JOIN norta_mat.nota_entrada n ON n.sequencial_nota_entrada = c.sequencial_nota_entrada
          FULL JOIN norta_mat.ultima_entrada_material u ON u.codigo_material = c.codigo_material
         WHERE (u.sequencial_nota_entrada, u.data_entrada, u.codigo_fornecedor)
               IS DISTINCT FROM (c.sequencial_nota_entrada, n.data_entrada, n.codigo_fornecedor);
        IF v_diferentes > 0 THEN
            RAISE EXCEPTION 'FALHOU %: % materiais com outra última nota (ou data ou fornecedor) que a de todas as notas',
                v_passo.caso, v_diferentes;
        END IF;
        IF v_passo.intocado IS NOT NULL THEN
            SELECT ctid INTO v_depois FROM norta_mat.ultima_entrada_material WHERE codigo_material = v_passo.intocado;
            IF v_depois IS DISTINCT FROM v_antes THEN
                RAISE EXCEPTION 'FALHOU %: a linha do material % foi regravada', v_passo.caso, v_passo.intocado;
            END IF;
        END IF;
    END LOOP;
END;
$$;

ROLLBACK;
