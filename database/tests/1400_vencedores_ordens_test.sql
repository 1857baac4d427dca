-- Checks of the winners and the purchase orders: the winner rule of apurar_vencedor as a table
-- of small quotations, clearing them, closing into orders with their instalments, release for
-- approval with the balance to the cent, undoing a closing, the orders following new terms,
-- and the financial calendar. Run as a superuser on a migrated database (with or without the
-- demo data):
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 1400_vencedores_ordens_test.sql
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

-- The error a statement raises, or NULL when it runs.
CREATE FUNCTION pg_temp.erro_de(p_sql text)
RETURNS text
LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE p_sql;
    RETURN NULL;
EXCEPTION WHEN others THEN
    RETURN SQLERRM;
END;
$$;

INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9901, 'EMPRESA TESTE'), (9902, 'FILIAL TESTE');
INSERT INTO norta_mat.parametro_materiais (codigo_empresa, permite_varios_vencedores, utiliza_normativa_brc)
VALUES (9901, 0, 0), (9902, 0, 0);
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99001, 'LOCAL TESTE', 9901);
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('TUN', 'UNIDADE TESTE');
INSERT INTO norta_mat.brc_tipo_material (id_tipo_material_brc, descricao)
VALUES (9901, 'CLASSE TESTE UM'), (9902, 'CLASSE TESTE DOIS');
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida, id_tipo_material_brc) VALUES
    (990001, 'MATERIAL TESTE UM', 'TUN', NULL),
    (990002, 'MATERIAL TESTE DOIS', 'TUN', NULL),
    (990003, 'MATERIAL RASTREADO', 'TUN', 9901);
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia)
SELECT 99000 + n, 'FORNECEDOR TESTE ' || n || ' LTDA', CASE WHEN n <> 2 THEN 'Fornecedor ' || n END
  FROM generate_series(1, 4) n;
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra) VALUES (99, 'DOLAR TESTE', 'US$');
-- 5.00 at the opening (2026-03-02), 4.00 from the next day on.
INSERT INTO norta_fin.indice_valor (codigo_indice, data, valor) VALUES (99, '2026-03-01', 5.00), (99, '2026-03-03', 4.00);
INSERT INTO norta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, data)
VALUES (9901, 'TESTE 30', 30, 0), (9902, 'TESTE 60', 60, 0), (9903, 'TESTE FIXA', 0, 1);
INSERT INTO norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) VALUES
    (99001, 'TESTE 30/60'), (99002, 'TESTE 30'), (99003, 'TESTE SEM PARCELAS'), (99004, 'TESTE TERÇOS');
INSERT INTO norta_mat.condicao_pagamento_compra_item
    (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, data)
VALUES (99001, 9901, 50, NULL), (99001, 9902, 50, NULL), (99002, 9901, 100, NULL),
       (99004, 9901, 33.33, NULL), (99004, 9902, 33.33, NULL), (99004, 9903, 33.34, '2026-08-14');
-- A homologation in force covering class 2 only (supplier 1), one in force covering class 1
-- (supplier 2), an expired one covering class 1 (supplier 3).
INSERT INTO norta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final, situacao)
VALUES (99001, 99001, LOCALTIMESTAMP(0) - interval '10 days', LOCALTIMESTAMP(0) + interval '300 days', 'A'),
       (99002, 99002, LOCALTIMESTAMP(0) - interval '10 days', LOCALTIMESTAMP(0) + interval '300 days', 'A'),
       (99003, 99003, LOCALTIMESTAMP(0) - interval '400 days', LOCALTIMESTAMP(0) - interval '30 days', 'A');
INSERT INTO norta_mat.brc_homolog_fornec_material (id_homolog_fornecedor, id_tipo_material_brc)
VALUES (99001, 9902), (99002, 9901), (99003, 9901);

-- A process 2026/n with quotation n, opened on 2026-03-02, of company 9901.
CREATE FUNCTION pg_temp.processo(p_numero numeric)
RETURNS numeric
LANGUAGE sql
AS $$
    INSERT INTO norta_mat.processo_compra
        (ano_processo, numero_processo, codigo_empresa, data_abertura, situacao, sequencial_local_entrega)
    VALUES (2026, p_numero, 9901, '2026-03-02', 'D', 99001);
    INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
    VALUES (p_numero, 2026, p_numero);
    SELECT p_numero;
$$;

-- Participant k of quotation p_id: supplier 99000 + k, closed, with currency, delivery days
-- and payment term.
CREATE FUNCTION pg_temp.participante(p_id numeric, p_k integer, p_moeda numeric DEFAULT 1,
                                     p_prazo numeric DEFAULT 10, p_condicao numeric DEFAULT 99001)
RETURNS void
LANGUAGE sql
AS $$
    INSERT INTO norta_mat.cotacao_compra_fornecedor
        (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
         prazo_entrega, encerrada, id_condicao_pagamento_compra, sequencial_local_entrega)
    VALUES (p_id * 10 + p_k, p_id, 99000 + p_k, p_k, p_moeda, p_prazo, 1, p_condicao, 99001);
$$;

-- Participant k quotes the material: quantity, unit price and total (the total is what counts
-- for the winner; ICMS 18 % is what the total of a real quote would add), delivery days.
CREATE FUNCTION pg_temp.cota(p_id numeric, p_k integer, p_material numeric, p_total numeric,
                             p_prazo numeric DEFAULT NULL, p_quantidade numeric DEFAULT 10,
                             p_unitario numeric DEFAULT NULL)
RETURNS void
LANGUAGE sql
AS $$
    INSERT INTO norta_mat.cotacao_compra_material
        (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade, quantidade_compra,
         valor_unitario, tipo_imposto, valor_imposto, percentual_icms, valor_total, prazo_entrega)
    VALUES (p_id * 10 + p_k, p_material, 'TUN', p_quantidade, p_quantidade,
            coalesce(p_unitario, p_total / p_quantidade), 'P', 0, 0, p_total, p_prazo);
$$;

-- The winners of a quotation as "material:k" in material order ("-" when none).
CREATE FUNCTION pg_temp.vencedores(p_id numeric)
RETURNS text
LANGUAGE sql
AS $$
    SELECT coalesce(string_agg(concat(cm.codigo_material - 990000, ':', cf.ordem), ' '
                               ORDER BY cm.codigo_material, cf.ordem), '-')
      FROM norta_mat.cotacao_compra_material cm
      JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     WHERE cf.id_cotacao_compra = p_id
       AND cm.vencedor = 1
$$;

-- The winner rule: each case is one quotation. cotas: "k:material:total[:days]" separated by
-- blanks; moedas: the currency of each participant (1 by default); then the arguments of the
-- call and the parameters in force.
CREATE TEMP TABLE casos_vencedor (n integer, caso text, cotas text, moedas numeric[], prazos numeric[],
                                  data_base timestamp, converter text, brc integer, varios integer,
                                  esperado text);
INSERT INTO casos_vencedor VALUES
    (1, 'o menor total vence', '1:1:100 2:1:90 3:1:120', NULL, NULL, '2026-03-02', 'N', 0, 0, '1:2'),
    (2, 'cada material tem o seu', '1:1:100 2:1:90 1:2:50 2:2:60', NULL, NULL, '2026-03-02', 'N', 0, 0, '1:2 2:1'),
    (3, 'total zero nunca vence', '1:1:0 2:1:80', NULL, NULL, '2026-03-02', 'N', 0, 0, '1:2'),
    (4, 'total nulo nunca vence', '1:1:null 2:1:80', NULL, NULL, '2026-03-02', 'N', 0, 0, '1:2'),
    (5, 'material sem valor fica sem vencedor', '1:1:0 2:1:0 1:2:10', NULL, NULL, '2026-03-02', 'N', 0, 0, '2:1'),
    (6, 'empate no total: menor prazo do item', '1:1:100:10 2:1:100:5', NULL, NULL, '2026-03-02', 'N', 0, 0, '1:2'),
    (7, 'empate no total: prazo do participante quando o item não tem', '1:1:100 2:1:100',
     NULL, '{20,7}', '2026-03-02', 'N', 0, 0, '1:2'),
    (8, 'empate no total e no prazo: menor ordem', '1:1:100:5 2:1:100:5 3:1:100:5', NULL, NULL,
     '2026-03-02', 'N', 0, 0, '1:1'),
    (9, 'sem prazo conta como o mais longo', '1:1:100 2:1:100:30', NULL, '{null,null}', '2026-03-02', 'N', 0, 0, '1:2'),
    (10, 'convertido na data de abertura', '1:1:600 2:1:130', '{1,99}', NULL, '2026-03-02', 'S', 0, 0, '1:1'),
    (11, 'sem conversão compara os valores digitados', '1:1:600 2:1:130', '{1,99}', NULL, '2026-03-02', 'N', 0, 0, '1:2'),
    (12, 'conversão em outra data', '1:1:600 2:1:130', '{1,99}', NULL, '2026-03-05', 'S', 0, 0, '1:2'),
    (13, 'BRC: só vence quem tem homologação que cobre a classe', '1:3:50 2:3:80 3:3:40', NULL, NULL,
     '2026-03-02', 'N', 1, 0, '3:2'),
    (14, 'BRC: ninguém homologado, material sem vencedor', '1:3:50 3:3:40 1:1:10', NULL, NULL,
     '2026-03-02', 'N', 1, 0, '1:1'),
    (15, 'BRC fora de uso: o menor vence', '1:3:50 2:3:80 3:3:40', NULL, NULL, '2026-03-02', 'N', 0, 0, '3:3'),
    (16, 'vários vencedores permitidos: ainda um por material', '1:1:100:5 2:1:100:5', NULL, NULL,
     '2026-03-02', 'N', 0, 1, '1:1');

DO $$
DECLARE
    v_caso record;
    v_id   numeric;
    v_k    integer;
BEGIN
    FOR v_caso IN SELECT * FROM casos_vencedor ORDER BY n LOOP
        UPDATE norta_mat.parametro_materiais
           SET utiliza_normativa_brc = v_caso.brc, permite_varios_vencedores = v_caso.varios
         WHERE codigo_empresa = 9901;
        v_id := pg_temp.processo(991000 + v_caso.n);
        FOR v_k IN SELECT DISTINCT CAST(split_part(c, ':', 1) AS integer)
                     FROM unnest(string_to_array(v_caso.cotas, ' ')) c ORDER BY 1 LOOP
            PERFORM pg_temp.participante(v_id, v_k, coalesce(v_caso.moedas[v_k], 1),
                                         CASE WHEN v_caso.prazos IS NULL THEN 10 ELSE v_caso.prazos[v_k] END);
        END LOOP;
        PERFORM pg_temp.cota(v_id, CAST(p[1] AS integer), 990000 + CAST(p[2] AS numeric),
                             CAST(nullif(p[3], 'null') AS numeric), CAST(p[4] AS numeric))
           FROM (SELECT string_to_array(c, ':') p FROM unnest(string_to_array(v_caso.cotas, ' ')) c) x;
        PERFORM norta_mat_pkg_cotacao_compra.apurar_vencedor(v_id, v_caso.data_base, v_caso.converter);
        PERFORM pg_temp.confere('vencedor: ' || v_caso.caso, pg_temp.vencedores(v_id), v_caso.esperado);
    END LOOP;
    UPDATE norta_mat.parametro_materiais SET utiliza_normativa_brc = 0, permite_varios_vencedores = 0
     WHERE codigo_empresa = 9901;
END;
$$;

-- A quotation that has winners is left as it is; clearing removes them all.
DO $$
BEGIN
    UPDATE norta_mat.cotacao_compra_material SET valor_total = 1
     WHERE id_cotacao_compra_fornecedor = 991001 * 10 + 3;
    PERFORM norta_mat_pkg_cotacao_compra.apurar_vencedor(991001, '2026-03-02', 'N');
    PERFORM pg_temp.confere('apurar de novo não muda nada', pg_temp.vencedores(991001), '1:2');
    PERFORM norta_mat_pkg_cotacao_compra.cancelar_apuracao_vencedor(991001);
    PERFORM pg_temp.confere('limpar vencedores', pg_temp.vencedores(991001), '-');
    PERFORM norta_mat_pkg_cotacao_compra.apurar_vencedor(991001, '2026-03-02', 'N');
    PERFORM pg_temp.confere('apurar depois de limpar', pg_temp.vencedores(991001), '1:3');
END;
$$;

-- An open participant refuses the winners, naming the open ones.
DO $$
BEGIN
    PERFORM pg_temp.processo(991100);
    PERFORM pg_temp.participante(991100, 1);
    PERFORM pg_temp.participante(991100, 2);
    PERFORM pg_temp.participante(991100, 3);
    PERFORM pg_temp.cota(991100, 1, 990001, 10);
    UPDATE norta_mat.cotacao_compra_fornecedor SET encerrada = 0
     WHERE id_cotacao_compra = 991100 AND ordem IN (2, 3);
    PERFORM pg_temp.confere('participantes abertos',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.apurar_vencedor(991100, ''2026-03-02'', ''N'')'),
        'Os participantes (FORNECEDOR TESTE 2 LTDA; FORNECEDOR 3) ainda não encerraram a cotação !');
    PERFORM pg_temp.confere('nada apurado', pg_temp.vencedores(991100), '-');
END;
$$;

-- Closing: process 2026/991200 with three participants; 1 wins material 1 (price 10, ICMS 18 %,
-- IPI 5 %), 2 wins material 2 in dollars, 3 wins nothing.
DO $$
DECLARE
    v_texto text;
BEGIN
    PERFORM pg_temp.processo(991200);
    PERFORM pg_temp.participante(991200, 1, 1, 10, 99001);
    PERFORM pg_temp.participante(991200, 2, 99, 20, 99002);
    PERFORM pg_temp.participante(991200, 3, 1, 5, 99001);
    UPDATE norta_mat.cotacao_compra_fornecedor SET valor_frete = 15, desconto = 10, tipo_desconto = 'P'
     WHERE id_cotacao_compra_fornecedor = 9912001;
    INSERT INTO norta_mat.cotacao_compra_material
        (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade, quantidade_compra,
         valor_unitario, tipo_imposto, valor_imposto, percentual_icms, valor_total, prazo_entrega, marca)
    VALUES (9912001, 990001, 'TUN', 100, 100, 10, 'P', 5, 18, 1230, 10, 'MARCA UM'),
           (9912002, 990001, 'TUN', 100, 100, 12, 'P', 0, 0, 1200 * 5, 20, NULL),
           (9912003, 990001, 'TUN', 100, 100, 13, 'P', 0, 0, 1300, 5, NULL),
           (9912001, 990002, 'TUN', 4, 4, 100, 'P', 0, 0, 400, 10, NULL),
           (9912002, 990002, 'TUN', 4, 4, 15, 'P', 0, 0, 60, 20, NULL),
           (9912003, 990002, 'TUN', 4, 4, 110, 'P', 0, 0, 440, 5, NULL);
    INSERT INTO norta_mat.solicitacao_compra
        (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, aprovado,
         ano_processo, numero_processo)
    VALUES (2026, 9912001, 9901, 990001, 100, 'S', 2026, 991200),
           (2026, 9912002, 9901, 990002, 4, 'S', 2026, 991200);

    PERFORM pg_temp.confere('fechar sem vencedor',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.gerar_ordem_compra(2026, 991200)'),
        'Não é possível Fechar a Compra do processo 2026/991200 sem antes Apurar o Vencedor!');

    PERFORM norta_mat_pkg_cotacao_compra.apurar_vencedor(991200, '2026-03-02', 'S');
    PERFORM pg_temp.confere('vencedores do fechamento', pg_temp.vencedores(991200), '1:1 2:2');

    -- A winner without a payment term refuses the closing, with nothing written.
    UPDATE norta_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 99003
     WHERE id_cotacao_compra_fornecedor = 9912002;
    PERFORM pg_temp.confere('condição sem parcelas',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.gerar_ordem_compra(2026, 991200)'),
        'A condição de pagamento "TESTE SEM PARCELAS" do participante FORNECEDOR TESTE 2 LTDA não tem parcelas cadastradas. Cadastre-as antes de fechar a compra.');
    PERFORM pg_temp.confere('nenhuma ordem depois da recusa',
        (SELECT CAST(count(*) AS text) FROM norta_mat.ordem_compra WHERE numero_processo = 991200), '0');
    UPDATE norta_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 99002
     WHERE id_cotacao_compra_fornecedor = 9912002;

    PERFORM norta_mat_pkg_cotacao_compra.gerar_ordem_compra(2026, 991200);
    PERFORM norta_mat_pkg_cotacao_compra.gerar_ordem_compra(2026, 991200);

    SELECT string_agg(concat_ws(' ', o.codigo_fornecedor, o.codigo_indice, o.prazo_entrega,
                                CAST(o.previsao_entrega - date_trunc('day', o.data_emissao) AS text),
                                o.frete, o.ipi, o.desconto, o.valor_descontos, o.sequencial_local_entrega),
                      ' | ' ORDER BY o.numero_ordem_compra)
      INTO v_texto
      FROM norta_mat.ordem_compra o WHERE o.numero_processo = 991200;
    -- Supplier 1: items 1000, IPI 50, ICMS 180 → discount 10 % of its quoted 1230.
    PERFORM pg_temp.confere('uma ordem por fornecedor vencedor', v_texto,
        '99001 1 10 10 days 15 50.00 10 123.00 99001 | 99002 99 20 20 days 0 0.00 0 0.00 99001');

    SELECT string_agg(concat_ws(' ', i.codigo_material, i.quantidade, i.valor_unitario, i.valor_total,
                                i.percentual_icms, i.percentual_ipi, i.marca, s.numero_solicitacao),
                      ' | ' ORDER BY i.codigo_material)
      INTO v_texto
      FROM norta_mat.ordem_compra o
      JOIN norta_mat.item_compra i
        ON i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
      LEFT JOIN norta_mat.solicitacao_compra s ON s.id_item_compra = i.id_item_compra
     WHERE o.numero_processo = 991200;
    PERFORM pg_temp.confere('itens das ordens e solicitações ligadas', v_texto,
        '990001 100 10 1000.00 18 5 MARCA UM 9912001 | 990002 4 15 60.00 0 0 9912002');

    -- Instalments: 50/50 of 1000 + 50 + 180 + 15 - 123 = 1122.00, 30 and 60 days after the
    -- delivery (moved off weekends); the dollar order pays 60 in one go.
    SELECT string_agg(concat_ws(' ', pc.codigo_fornecedor, pc.codigo_forma_pagamento, pc.valor_parcela,
                                CAST(extract(isodow FROM pc.data_vencimento) < 6 AS text)),
                      ' | ' ORDER BY pc.codigo_fornecedor, pc.data_vencimento)
      INTO v_texto
      FROM norta_mat.pagamento_compra pc WHERE pc.numero_processo = 991200;
    PERFORM pg_temp.confere('parcelas das ordens', v_texto,
        '99001 9901 561.00 true | 99001 9902 561.00 true | 99002 9901 60.00 true');
    PERFORM pg_temp.confere('totais das ordens',
        (SELECT string_agg(CAST(t.total_ordem AS text), ' ' ORDER BY t.numero_ordem_compra)
           FROM norta_mat_pkg_cotacao_compra.total_ordem_compra(2026, 991200) t), '1122.00 60.00');
    -- The summaries are recounted as the transaction commits; this one rolls back.
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    PERFORM pg_temp.confere('lista: fechado e pendente',
        (SELECT concat(resumo_situacao, ' ', CAST(resumo_ordem_compra IS NOT NULL AS text))
           FROM norta_mat.processo_compra WHERE numero_processo = 991200), '1 true');

    PERFORM pg_temp.confere('limpar vencedores de compra fechada',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.cancelar_apuracao_vencedor(991200)'),
        'A compra do processo 2026/991200 já foi fechada: desfaça o fechamento antes de limpar os vencedores.');
    PERFORM pg_temp.confere('apurar em compra fechada',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.apurar_vencedor(991200, ''2026-03-02'', ''N'')'),
        'A compra do processo 2026/991200 já foi fechada: não é possível apurar o vencedor.');
END;
$$;

-- Release: a cent short blocks every order; balanced, the process goes for approval.
DO $$
DECLARE
    v_primeira text;
BEGIN
    SELECT concat(ano_ordem_compra, '/', numero_ordem_compra) INTO v_primeira
      FROM norta_mat.ordem_compra WHERE numero_processo = 991200 ORDER BY numero_ordem_compra LIMIT 1;
    UPDATE norta_mat.pagamento_compra SET valor_parcela = 560.99
     WHERE numero_processo = 991200 AND codigo_forma_pagamento = 9902;
    PERFORM pg_temp.confere('parcelas 1121.99 contra 1122.00',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.liberar_ordem_compra(2026, 991200)'),
        'Atenção! Ordem de Compra (' || v_primeira || '), não confere os valores das parcelas com os valores da compra, total das parcelas (1121.99), total da compra (1122.00).');
    -- The summaries are recounted as the transaction commits; this one rolls back.
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    PERFORM pg_temp.confere('nada liberado',
        (SELECT concat(situacao, resumo_situacao) FROM norta_mat.processo_compra WHERE numero_processo = 991200), 'D1');
    UPDATE norta_mat.pagamento_compra SET valor_parcela = 561.01
     WHERE numero_processo = 991200 AND codigo_forma_pagamento = 9902;
    PERFORM pg_temp.confere('parcelas um centavo acima',
        CAST(pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.liberar_ordem_compra(2026, 991200)') LIKE '%(1122.01)%' AS text),
        'true');
    -- The buyer moves value between instalments: still balanced.
    UPDATE norta_mat.pagamento_compra SET valor_parcela = CASE codigo_forma_pagamento WHEN 9901 THEN 600 ELSE 522 END
     WHERE numero_processo = 991200 AND codigo_fornecedor = 99001;
    PERFORM norta_mat_pkg_cotacao_compra.liberar_ordem_compra(2026, 991200);
    -- The summaries are recounted as the transaction commits; this one rolls back.
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    PERFORM pg_temp.confere('liberado para aprovação',
        (SELECT concat(situacao, resumo_situacao, ' ', CAST(data_encerramento IS NOT NULL AS text))
           FROM norta_mat.processo_compra WHERE numero_processo = 991200), 'E2 true');
    PERFORM pg_temp.confere('liberar sem ordens',
        pg_temp.erro_de('SELECT norta_mat_pkg_cotacao_compra.liberar_ordem_compra(2026, 991001)'),
        'O processo de compra 2026/991001 não tem ordens de compra para enviar para aprovação.');
END;
$$;

-- New terms of a participant: the order's delivery and instalments follow them.
DO $$
BEGIN
    UPDATE norta_mat.cotacao_compra_fornecedor SET prazo_entrega = 40, id_condicao_pagamento_compra = 99004
     WHERE id_cotacao_compra_fornecedor = 9912001;
    PERFORM norta_mat_pkg_cotacao_compra.alterar_ordem_compra(2026, 991200);
    PERFORM pg_temp.confere('prazo novo da ordem',
        (SELECT concat(o.prazo_entrega, ' ', CAST(o.previsao_entrega - date_trunc('day', o.data_emissao) AS text))
           FROM norta_mat.ordem_compra o WHERE o.numero_processo = 991200 AND o.codigo_fornecedor = 99001),
        '40 40 days');
    PERFORM pg_temp.confere('parcelas da condição nova, a data fixa respeitada',
        (SELECT string_agg(concat(pc.codigo_forma_pagamento, ' ', pc.valor_parcela, ' ',
                                  CASE WHEN pc.codigo_forma_pagamento = 9903 THEN to_char(pc.data_vencimento, 'YYYY-MM-DD') END),
                           ' | ' ORDER BY pc.codigo_forma_pagamento)
           FROM norta_mat.pagamento_compra pc WHERE pc.numero_processo = 991200 AND pc.codigo_fornecedor = 99001),
        '9901 373.96  | 9902 373.97  | 9903 374.07 2026-08-14');
    PERFORM pg_temp.confere('a outra ordem não muda',
        (SELECT string_agg(CAST(pc.valor_parcela AS text), ' ') FROM norta_mat.pagamento_compra pc
          WHERE pc.numero_processo = 991200 AND pc.codigo_fornecedor = 99002), '60.00');
END;
$$;

-- Undoing the closing: orders, items and instalments gone, requests free, winners kept.
DO $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra.excluir_ordem_compra(2026, 991200);
    PERFORM pg_temp.confere('desfazer: nada resta',
        (SELECT concat((SELECT count(*) FROM norta_mat.ordem_compra WHERE numero_processo = 991200), ' ',
                       (SELECT count(*) FROM norta_mat.pagamento_compra WHERE numero_processo = 991200), ' ',
                       (SELECT count(*) FROM norta_mat.solicitacao_compra
                         WHERE numero_processo = 991200 AND id_item_compra IS NOT NULL))), '0 0 0');
    -- The summaries are recounted as the transaction commits; this one rolls back.
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    PERFORM pg_temp.confere('desfazer: processo pendente e vencedores mantidos',
        (SELECT concat(situacao, resumo_situacao, ' ', coalesce(resumo_ordem_compra, '-'), ' ',
                       CAST(data_encerramento IS NULL AS text), ' ', pg_temp.vencedores(991200))
           FROM norta_mat.processo_compra WHERE numero_processo = 991200), 'D1 - true 1:1 2:2');
    -- And closing again numbers new orders.
    PERFORM norta_mat_pkg_cotacao_compra.gerar_ordem_compra(2026, 991200);
    PERFORM pg_temp.confere('fechar de novo',
        (SELECT CAST(count(*) AS text) FROM norta_mat.ordem_compra WHERE numero_processo = 991200), '2');
END;
$$;

-- A material shared by two winners: each is bought in the quantity given to it.
DO $$
BEGIN
    PERFORM pg_temp.processo(991300);
    PERFORM pg_temp.participante(991300, 1, 1, 10, 99002);
    PERFORM pg_temp.participante(991300, 2, 1, 10, 99002);
    PERFORM pg_temp.cota(991300, 1, 990001, 1000, NULL, 100, 10);
    PERFORM pg_temp.cota(991300, 2, 990001, 1100, NULL, 100, 11);
    UPDATE norta_mat.cotacao_compra_material cm
       SET vencedor = 1, quantidade = CASE cm.id_cotacao_compra_fornecedor WHEN 9913001 THEN 60 ELSE 40 END
     WHERE cm.id_cotacao_compra_fornecedor IN (9913001, 9913002);
    PERFORM norta_mat_pkg_cotacao_compra.gerar_ordem_compra(2026, 991300);
    PERFORM pg_temp.confere('material dividido',
        (SELECT string_agg(concat(o.codigo_fornecedor, ' ', i.quantidade, ' ', i.valor_total), ' | '
                           ORDER BY o.codigo_fornecedor)
           FROM norta_mat.ordem_compra o
           JOIN norta_mat.item_compra i
             ON i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
          WHERE o.numero_processo = 991300),
        '99001 60 600.00 | 99002 40 440.00');
END;
$$;

-- The calendar: weekends and holidays move a due date forward; a company's own holiday only
-- for it.
INSERT INTO norta_fin.feriado (data, codigo_empresa, descricao)
VALUES ('2031-04-21', NULL, 'FERIADO TESTE'), ('2031-04-22', 9902, 'FERIADO DA FILIAL');
CREATE TEMP TABLE casos_calendario (caso text, empresa numeric, data timestamp, esperado text);
INSERT INTO casos_calendario VALUES
    ('dia útil fica', 9901, '2031-04-17 15:30', '2031-04-17'),
    ('sábado, segunda feriado: terça', 9901, '2031-04-19', '2031-04-22'),
    ('feriado de todos', 9901, '2031-04-21', '2031-04-22'),
    ('feriado da filial', 9902, '2031-04-21', '2031-04-23'),
    ('data nula', 9901, NULL, NULL);
DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_calendario LOOP
        PERFORM pg_temp.confere('calendário: ' || v_caso.caso,
            to_char(norta_fin_pkg_financeiro.vencimento_prorrogado(v_caso.empresa, v_caso.data), 'YYYY-MM-DD'),
            v_caso.esperado);
    END LOOP;
END;
$$;

ROLLBACK;
