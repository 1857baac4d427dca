-- Checks of taking suppliers into a quotation: the participant created from the latest valid
-- offer, from a supply contract or from the defaults, the payment forms it takes over, the
-- texts of the participant search and the suppliers' standing. Run as a superuser on a
-- migrated database (with or without the demo data):
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 1200_participantes_test.sql
-- A failed check raises an exception naming it. Everything runs in one transaction that is
-- rolled back.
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

-- A company, two processes, a material, suppliers: 99101 with an offer valid until tomorrow in
-- process A (and an older one), 99102 with a contract for the material, 99103 with nothing.
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9911, 'EMPRESA TESTE');
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99101, 'LOCAL TESTE', 9911), (99102, 'DOCA TESTE', 9911);
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('TUN', 'UNIDADE TESTE');
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida) VALUES
    (991101, 'MATERIAL TESTE', 'TUN');
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social, cgc, tipo_pessoa, situacao) VALUES
    (99101, 'OFERTA VALIDA LTDA', '11.222.333/0001-81', 'J', 'A'),
    (99102, 'CONTRATO LTDA', '11222333000181', 'J', 'A'),
    (99103, 'SEM NADA LTDA', '123.456.789-09', 'F', 'B'),
    (99104, 'OFERTA VENCIDA LTDA', NULL, 'J', 'A');
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra) VALUES (99, 'DOLAR TESTE', 'US$');
INSERT INTO norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto) VALUES
    (99101, '30 DDL TESTE', 0), (99102, 'À VISTA TESTE', 2), (99103, '60 DDL TESTE', 0);
INSERT INTO norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, data_abertura,
                                       sequencial_local_entrega)
VALUES (2026, 991101, 9911, '2026-01-05', 99101), (2026, 991102, 9911, '2026-01-06', 99101);
INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
VALUES (991101, 2026, 991101), (991102, 2026, 991102);
INSERT INTO norta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete,
     valor_frete, desconto, tipo_desconto, prazo_entrega, sequencial_local_entrega,
     id_condicao_pagamento_compra, data_validade)
VALUES (991101, 991101, 99101, 1, 99, 'F', 120, 5, 'V', 12, 99102, 99101,
        date_trunc('day', LOCALTIMESTAMP(0)) + interval '1 day'),
       -- Valid until yesterday: no longer an offer.
       (991102, 991101, 99104, 2, 99, 'R', 80, 3, 'V', 20, 99102, 99103,
        date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day');
INSERT INTO norta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
VALUES (991101, 99101), (991101, 99103), (991102, 99102);
INSERT INTO norta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
                                           tipo_frete, prazo_entrega, id_condicao_pagamento_compra,
                                           sequencial_local_entrega)
VALUES (991101, 99102, 9911, date_trunc('day', LOCALTIMESTAMP(0)), 'R', 4, 99102, 99101),
       -- Expired: never used.
       (991102, 99102, 9911, date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day', 'F', 9, 99103, 99102);
INSERT INTO norta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario, valor_imposto)
VALUES (991101, 991101, 7.5, 0), (991102, 991101, 1, 0);

-- One participant per supplier in process B, then what each row got.
DO $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(99101, 9911, 991101, 991201, 991102, 1);
    PERFORM norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(99102, 9911, 991101, 991202, 991102, 2);
    PERFORM norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(99103, 9911, 991101, 991203, 991102, 3);
    PERFORM norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(99104, 9911, 991101, 991204, 991102, 4);
    -- Without a material no contract applies, but the participation just made is a valid offer.
    PERFORM norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(99102, 9911, NULL, 991205, 991101, 3);
END;
$$;

CREATE TEMP TABLE casos_insere (caso text, id numeric, esperado text);
INSERT INTO casos_insere VALUES
    ('oferta válida: moeda, frete, desconto, prazo, local, condição e validade da oferta', 991201,
     '1 99 F 120 5 V 12 99102 99101 +1'),
    ('contrato do material: frete, prazo, condição, local e validade do contrato', 991202,
     '2 1 R 0 0 P 4 99101 99102 +0'),
    ('nem oferta nem contrato: padrões', 991203, '3 1 C 0 0 P 0 - - -'),
    ('oferta vencida: padrões', 991204, '4 1 C 0 0 P 0 - - -'),
    ('sem material, a participação feita com o contrato é a oferta válida', 991205,
     '3 1 R 0 0 P 4 99101 99102 +0');

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_insere LOOP
        PERFORM pg_temp.confere('insere_fornecedor: ' || v_caso.caso,
            (SELECT concat_ws(' ', ordem, codigo_moeda, tipo_frete, valor_frete, desconto, tipo_desconto,
                              prazo_entrega, coalesce(CAST(sequencial_local_entrega AS text), '-'),
                              coalesce(CAST(id_condicao_pagamento_compra AS text), '-'),
                              coalesce('+' || CAST(CAST(data_validade AS date) - CURRENT_DATE AS text), '-'))
               FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = v_caso.id),
            v_caso.esperado);
    END LOOP;

    PERFORM pg_temp.confere('formas de pagamento copiadas da oferta válida',
        (SELECT string_agg(CAST(id_condicao_pagamento_compra AS text), ',' ORDER BY id_cotacao_compra_forma_pagar)
           FROM norta_mat.cotacao_compra_forma_pagar WHERE id_cotacao_compra_fornecedor = 991201),
        '99101,99103');
    PERFORM pg_temp.confere('sem oferta válida não há formas de pagamento',
        (SELECT CAST(count(*) AS text) FROM norta_mat.cotacao_compra_forma_pagar
          WHERE id_cotacao_compra_fornecedor IN (991202, 991203, 991204, 991205)),
        '0');
    PERFORM pg_temp.confere('a oferta copiada fica como estava',
        (SELECT CAST(count(*) AS text) FROM norta_mat.cotacao_compra_forma_pagar
          WHERE id_cotacao_compra_fornecedor = 991101),
        '2');
END;
$$;

-- A supplier is a participant only once; removing a participant takes its payment forms.
DO $$
BEGIN
    BEGIN
        PERFORM norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(99101, 9911, 991101, 991206, 991102, 5);
        RAISE EXCEPTION 'FALHOU fornecedor repetido: aceito';
    EXCEPTION WHEN unique_violation THEN
        PERFORM pg_temp.confere('fornecedor repetido: restrição',
            CAST(SQLERRM LIKE '%uk_cotacao_compra_fornecedor_fornecedor%' AS text), 'true');
    END;
    DELETE FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 991201;
    PERFORM pg_temp.confere('formas de pagamento do participante removido',
        (SELECT CAST(count(*) AS text) FROM norta_mat.cotacao_compra_forma_pagar
          WHERE id_cotacao_compra_fornecedor = 991201),
        '0');
END;
$$;

-- Texts of the participant search.
CREATE TEMP TABLE casos_texto (caso text, obtido text, esperado text);
INSERT INTO casos_texto VALUES
    ('so_numero de CNPJ formatado', norta.so_numero('11.222.333/0001-81'), '11222333000181'),
    ('so_numero sem dígitos', norta.so_numero('abc'), ''),
    ('so_numero nulo', norta.so_numero(NULL), NULL),
    ('formata_cnpj de dígitos', norta.formata_cnpj('11222333000181'), '11.222.333/0001-81'),
    ('formata_cnpj já formatado', norta.formata_cnpj('11.222.333/0001-81'), '11.222.333/0001-81'),
    ('formata_cnpj curto fica como está', norta.formata_cnpj('1234'), '1234'),
    ('formata_cpf', norta.formata_cpf('12345678909'), '123.456.789-09'),
    ('situação ativa', norta_mat.situacao_fornecedor(99101), 'A'),
    ('situação bloqueada', norta_mat.situacao_fornecedor(99103), 'B'),
    ('fornecedor inexistente', norta_mat.situacao_fornecedor(99199), NULL);

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_texto LOOP
        PERFORM pg_temp.confere(v_caso.caso, v_caso.obtido, v_caso.esperado);
    END LOOP;
END;
$$;

ROLLBACK;
