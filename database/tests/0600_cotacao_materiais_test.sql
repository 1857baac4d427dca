-- Checks of the quotation objects: currency values, unit conversions, quote totals, quote
-- generation, participant renumbering, BRC standing, the statements of the detail window over
-- them, and what an application user may do. Run as a superuser on a migrated database (with
-- or without the demo data):
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 0600_cotacao_materiais_test.sql
-- A failed check raises an exception naming it. Everything, the test role included, runs in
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

-- A company, its place, units, materials, suppliers, a second currency.
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social, fone, endereco, numero, e_mail_comprador)
VALUES (9901, 'EMPRESA TESTE', '(11) 5555-0000', 'RUA TESTE', '10', 'compras@teste.example'),
       (9902, 'OUTRA EMPRESA TESTE', NULL, NULL, NULL, NULL);
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99001, 'LOCAL TESTE', 9901);
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao)
VALUES ('TUN', 'UNIDADE TESTE'), ('TCX', 'CAIXA TESTE'), ('TRL', 'ROLO TESTE'), ('TPC', 'PACOTE TESTE');
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida) VALUES
    (990001, 'MATERIAL TESTE UM', 'TUN'),
    (990002, 'MATERIAL TESTE DOIS', 'TRL'),
    (990003, 'MATERIAL TESTE TRÊS', 'TPC');
-- A box of 12; a row for the material's own unit is meaningless and must be ignored.
INSERT INTO norta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao)
VALUES (990001, 'TCX', 12), (990001, 'TUN', 5);
INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
    (9900001, 9900001, 'FORNECEDOR TESTE UM LTDA'),
    (9900002, 9900002, 'FORNECEDOR TESTE DOIS LTDA');
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, fone, nome_vendedor)
VALUES (99001, 9900001, 'FORNECEDOR TESTE UM LTDA', 'TESTE UM', '(11) 1111-1111', 'VENDEDOR UM'),
       (99002, 9900002, 'FORNECEDOR TESTE DOIS LTDA', NULL, '(11) 2222-2222', NULL),
       (99003, NULL, 'FORNECEDOR TESTE TRÊS LTDA', NULL, NULL, NULL);
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra) VALUES (99, 'DOLAR TESTE', 'US$');
INSERT INTO norta_fin.indice_valor (codigo_indice, data, valor)
VALUES (99, '2026-01-05', 5.00), (99, '2026-01-07', 5.50);

-- Currency values.
CREATE TEMP TABLE casos_indice (caso text, codigo numeric, data timestamp, esperado text);
INSERT INTO casos_indice VALUES
    ('moeda sem valores (nacional)', 1, '2026-01-06', '1'),
    ('antes do primeiro valor', 99, '2026-01-01', '5.00'),
    ('no dia do valor', 99, '2026-01-05', '5.00'),
    ('entre dois valores, com hora', 99, '2026-01-06 18:30', '5.00'),
    ('meia-noite do dia seguinte', 99, '2026-01-07', '5.50'),
    ('depois do último valor', 99, '2026-06-30', '5.50'),
    ('moeda nula', NULL, '2026-01-06', NULL),
    ('data nula', 99, NULL, NULL);

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_indice LOOP
        PERFORM pg_temp.confere('valor_indice: ' || v_caso.caso,
            CAST(norta_fin.valor_indice(v_caso.codigo, v_caso.data) AS text), v_caso.esperado);
    END LOOP;
END;
$$;

-- Unit conversions: the factor, the unit check of the item grid, and the quantity typed in a
-- purchase unit brought back to the material's unit.
CREATE TEMP TABLE casos_conversao (caso text, material numeric, unidade varchar, fator text, linhas text,
                                   quantidade numeric, convertida text);
INSERT INTO casos_conversao VALUES
    ('caixa de 12', 990001, 'TCX', '12', '1 fator 12', 2.5, '30.00'),
    ('unidade do próprio material vale 1', 990001, 'TUN', '1', '1 fator 1', 7, '7'),
    ('unidade sem conversão', 990001, 'TRL', '1', '0', 3, '3'),
    ('unidade vazia', 990001, NULL, '1', '0', 3, '3'),
    ('conversão de outro material', 990002, 'TCX', '1', '0', 3, '3'),
    ('material inexistente', 990099, 'TCX', '1', '0', 3, '3');

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_conversao LOOP
        PERFORM pg_temp.confere('f_fator_conversao_compra: ' || v_caso.caso,
            CAST(norta_mat.f_fator_conversao_compra(v_caso.material, v_caso.unidade) AS text), v_caso.fator);
        PERFORM pg_temp.confere('v_conversao_unidade: ' || v_caso.caso,
            (SELECT concat(count(*), ' fator ' || max(V_CONVERSAO_UNIDADE.fator_conversao))
               FROM (SELECT V_CONVERSAO_UNIDADE.*
                       FROM NORTA_MAT.V_CONVERSAO_UNIDADE
                      WHERE CODIGO_MATERIAL = v_caso.material
                        AND UNIDADE_MEDIDA_CONVERSAO = v_caso.unidade) V_CONVERSAO_UNIDADE),
            v_caso.linhas);
        PERFORM pg_temp.confere('quantidade convertida: ' || v_caso.caso,
            (SELECT CAST(ROUND(DECODE(NORTA_MAT.F_Fator_Conversao_Compra(v_caso.material, v_caso.unidade),
                                      CAST(1 AS numeric), v_caso.quantidade,
                                      (v_caso.quantidade * NORTA_MAT.F_Fator_Conversao_Compra(v_caso.material, v_caso.unidade))), 2)
                         AS text)
               FROM dual),
            CASE WHEN v_caso.convertida LIKE '%.%' THEN v_caso.convertida
                 ELSE v_caso.convertida || '.00' END);
    END LOOP;
END;
$$;

-- Quote totals as the item grid computes them.
CREATE TEMP TABLE casos_total (caso text, quantidade numeric, unitario numeric, tipo varchar, ipi numeric,
                               icms numeric, st numeric, desconto numeric, acrescimo numeric, esperado text);
INSERT INTO casos_total VALUES
    ('percentuais: ICMS 18 e IPI 5 sobre 10 x 2,00', 10, 2.00, 'P', 5, 18, 0, 0, 0, '24.6'),
    ('valores: ICMS 18 e IPI 5 somados', 10, 2.00, 'V', 5, 18, 0, 0, 0, '43'),
    ('tipo vazio conta como valor', 10, 2.00, NULL, 5, 18, 0, 0, 0, '43'),
    ('ST, desconto e acréscimo', 10, 2.00, 'P', 0, 0, 1.5, 2, 0.5, '20'),
    ('campos vazios contam zero', NULL, 2.00, 'P', NULL, NULL, NULL, NULL, NULL, '0'),
    ('preço com cinco casas', 3, 1.23457, 'P', 0, 0, 0, 0, 0, '3.70371');

DO $$
DECLARE
    v_caso record;
BEGIN
    FOR v_caso IN SELECT * FROM casos_total LOOP
        PERFORM pg_temp.confere('valor_total_item: ' || v_caso.caso,
            CAST(norta_mat_pkg_cotacao_compra_material.valor_total_item(
                     v_caso.quantidade, v_caso.unitario, v_caso.tipo, v_caso.ipi, v_caso.icms,
                     v_caso.st, v_caso.desconto, v_caso.acrescimo) AS text),
            v_caso.esperado);
    END LOOP;
END;
$$;

-- A process of 2026-01-06 with three requests for two materials, one of them bought by the
-- box, and two participants: one holds a contract, the other quotes in dollars.
INSERT INTO norta_rh.funcionario (codigo_funcionario, nome) VALUES (990001, 'SOLICITANTE TESTE');
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, data_abertura, sequencial_local_entrega)
VALUES (2026, 990101, 9901, '2026-01-06 10:00', 99001),
       (2026, 990102, 9901, '2026-01-06 10:00', 99001);
INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
VALUES (990101, 2026, 990101), (990102, 2026, 990102);
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade,
     codigo_unidade_medida, marca, codigo_funcionario, aprovado, ano_processo, numero_processo)
VALUES (2026, 990001, 9901, 990001, 24, 'TCX', 'MARCA A', 990001, 'S', 2026, 990101),
       (2026, 990002, 9901, 990001, 12, 'TCX', NULL, 990001, 'S', 2026, 990101),
       (2026, 990003, 9901, 990002, 5, NULL, NULL, 990001, 'S', 2026, 990101);
INSERT INTO norta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, prazo_entrega)
VALUES (990001, 990101, 99001, 1, 1, 12),
       (990002, 990101, 99002, 2, 99, NULL),
       (990003, 990102, 99001, 1, 1, NULL);
-- The contract in force; an expired one and one of another company do not count.
INSERT INTO norta_mat.contrato_fornecedor
    (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade, prazo_entrega)
VALUES (990001, 99001, 9901, date_trunc('day', LOCALTIMESTAMP(0)), 4),
       (990002, 99002, 9901, date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day', 5),
       (990003, 99002, 9902, date_trunc('day', LOCALTIMESTAMP(0)) + interval '1 day', 6);
INSERT INTO norta_mat.contrato_fornecedor_item
    (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material, valor_unitario, valor_imposto)
VALUES (990001, 990001, 990001, 10.00, 5),
       (990002, 990002, 990001, 8.00, 0),
       (990003, 990003, 990001, 7.00, 0);

-- Quotes of one participant, one text per material.
CREATE FUNCTION pg_temp.cotacoes(p_participante numeric)
RETURNS text
LANGUAGE sql
AS $$
    SELECT string_agg(concat_ws(' ', cm.codigo_material, cm.codigo_unidade_medida, cm.quantidade,
                                cm.quantidade_compra, cm.valor_unitario, cm.valor_imposto, cm.valor_total,
                                coalesce(CAST(cm.prazo_entrega AS text), '-'), cm.marca,
                                CASE WHEN cm.id_contrato_fornecedor_item IS NULL THEN 'livre' ELSE 'contrato' END,
                                cm.vencedor),
                      '; ' ORDER BY cm.codigo_material)
      FROM norta_mat.cotacao_compra_material cm
     WHERE cm.id_cotacao_compra_fornecedor = p_participante
$$;

SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'F', 990001);
SELECT pg_temp.confere('gera F: participante com contrato',
    pg_temp.cotacoes(990001),
    '990001 TCX 3 3 120.00 5 378 4 MARCA A contrato 0; 990002 TRL 5 5 0 0 0 12 livre 0');

-- A price typed meanwhile survives a second generation, which adds nothing.
UPDATE norta_mat.cotacao_compra_material SET valor_unitario = 20, valor_total = 100
 WHERE id_cotacao_compra_fornecedor = 990001 AND codigo_material = 990002;
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'f', 990001);
SELECT pg_temp.confere('gera F repetido não duplica nem apaga preços',
    pg_temp.cotacoes(990001),
    '990001 TCX 3 3 120.00 5 378 4 MARCA A contrato 0; 990002 TRL 5 5 20 0 100 12 livre 0');

SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'F', 990002);
SELECT pg_temp.confere('gera F: contratos vencido e de outra empresa não valem',
    pg_temp.cotacoes(990002),
    '990001 TCX 3 3 0 0 0 - MARCA A livre 0; 990002 TRL 5 5 0 0 0 - livre 0');

SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990102, 'F', 990003);
SELECT pg_temp.confere('gera F: processo sem solicitações', pg_temp.cotacoes(990003), NULL);

CREATE TEMP TABLE casos_erro (caso text, comando text, inicio text);
INSERT INTO casos_erro VALUES
    ('tipo inválido', $q$SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'X', 990001)$q$,
     'Tipo de geração da cotação inválido (X)'),
    ('tipo nulo', $q$SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, NULL, 990001)$q$,
     'Tipo de geração da cotação inválido (vazio)'),
    ('chave nula', $q$SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'M', NULL)$q$,
     'Informe o participante ou o material'),
    ('cotação inexistente', $q$SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(999999, 'M', 990001)$q$,
     'Cotação de compra 999999 não encontrada'),
    ('participante de outra cotação', $q$SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'F', 990003)$q$,
     'O participante 990003 não pertence à cotação de compra 990101');

DO $$
DECLARE
    v_caso record;
    v_erro text;
BEGIN
    FOR v_caso IN SELECT * FROM casos_erro LOOP
        v_erro := pg_temp.erro_de(v_caso.comando);
        IF v_erro IS NULL OR strpos(v_erro, v_caso.inicio) <> 1 THEN
            RAISE EXCEPTION 'FALHOU gera_cotacao_material: %: erro [%], esperado começar por [%]',
                            v_caso.caso, v_erro, v_caso.inicio;
        END IF;
    END LOOP;
END;
$$;

-- The statements of the detail window over these rows. The dollar participant offers the
-- boxes for 20 dollars each; the dollar of the opening day is 5.00.
UPDATE norta_mat.cotacao_compra_material SET valor_unitario = 20, valor_total = 60
 WHERE id_cotacao_compra_fornecedor = 990002 AND codigo_material = 990001;
UPDATE norta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 990001;
INSERT INTO norta_fin.credito_pagar (codigo_fornecedor, data, valor, data_identificacao) VALUES
    (99002, '2026-01-02', 10, NULL),
    (99002, '2026-01-03', 20, NULL),
    (99002, '2026-01-04', 30, '2026-01-05'),
    (99001, '2026-01-04', 40, '2026-01-05');
-- Last purchases: material 990002's latest invoice comes from a participant; 990001's latest
-- (same day, greater number) from a supplier that does not take part.
INSERT INTO norta_mat.nota_entrada
    (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, data_emissao, data_entrada)
VALUES (990001, 9901, 99002, 1, '2025-12-01', '2025-12-02'),
       (990002, 9901, 99001, 2, '2025-12-20', '2025-12-22'),
       (990003, 9901, 99003, 3, '2025-12-20', '2025-12-22'),
       (990004, 9901, 99001, 4, '2025-11-01', '2025-11-03');
INSERT INTO norta_mat.item_entrada
    (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao, valor_unitario, valor_total)
VALUES (990001, 990002, 4, 4, 7.5, 30),
       (990004, 990002, 2, 2, 9, 18),
       (990002, 990001, 24, 24, 10, 240),
       (990003, 990001, 12, 12, 11, 132);

SELECT pg_temp.confere('Q_VerificaConversao: duas moedas',
    (SELECT decode(count(distinct CF.codigo_moeda), CAST(1 AS bigint), 'N', 'S') converter
       FROM norta_mat.cotacao_compra_fornecedor CF
      WHERE CF.id_cotacao_compra = 990101),
    'S');

SELECT pg_temp.confere('Q_Fornecedor: participantes',
    (SELECT string_agg(concat_ws(' | ', CF.ordem, razao_social_fornecedor, descricao_moeda, cifra_moeda, tem_credito,
                                 Vendedor, tipo_envio_proposta, descricao_local),
                       '; ' ORDER BY CF.ordem)
       FROM (SELECT CF.*,
                    I.descricao descricao_moeda,
                    CP.descricao descricao_condicao_pagamento,
                    nvl(F.nome_fantasia, F.razao_social) razao_social_fornecedor,
                    F.e_mail e_mail_fornecedor,
                    I.cifra cifra_moeda,
                    (select count(1) from norta_fin.credito_pagar i
                      where i.codigo_fornecedor  = f.codigo_fornecedor
                        and i.data_identificacao is null) tem_credito,
                    concat(F.Nome_Vendedor, decode(F.Nome_Vendedor, NULL, '', ' - '), F.Fone) Vendedor,
                    NVL(CF.formato_envio,'W') tipo_envio_proposta,
                    L.descricao_local,
                    0 ordem_compra,
                    F.id_entidade
               FROM norta_mat.cotacao_compra_fornecedor CF
               JOIN norta_fin.indice I ON I.codigo_indice = CF.codigo_moeda
               JOIN norta_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor
               JOIN norta_mat.cotacao_compra C ON CF.id_cotacao_compra = C.id_cotacao_compra
               LEFT JOIN norta_mat.local_entrega L ON L.sequencial_local_entrega = CF.sequencial_local_entrega
               LEFT JOIN norta_mat.condicao_pagamento_compra CP
                      ON CP.id_Condicao_pagamento_compra = CF.id_condicao_pagamento_compra
              WHERE C.ano_processo = 2026
                AND C.numero_processo = 990101) CF),
    '1 | TESTE UM | REAL | R$ | 0 | VENDEDOR UM - (11) 1111-1111 | W; '
    '2 | FORNECEDOR TESTE DOIS LTDA | DOLAR TESTE | US$ | 2 | (11) 2222-2222 | W');

SELECT pg_temp.confere('trava de preço de contrato',
    (SELECT string_agg(concat(t.fornecedor, ':', t.material, '=',
                              (SELECT count(*)
                                 FROM NORTA_MAT.COTACAO_COMPRA_MATERIAL M,
                                      NORTA_MAT.COTACAO_COMPRA_FORNECEDOR F,
                                      NORTA_MAT.CONTRATO_FORNECEDOR      CF,
                                      NORTA_MAT.CONTRATO_FORNECEDOR_ITEM C
                                WHERE M.ID_COTACAO_COMPRA_FORNECEDOR = F.ID_COTACAO_COMPRA_FORNECEDOR
                                  AND M.ID_CONTRATO_FORNECEDOR_ITEM  = C.ID_CONTRATO_FORNECEDOR_ITEM
                                  AND CF.ID_CONTRATO_FORNECEDOR      = C.ID_CONTRATO_FORNECEDOR
                                  AND CF.CODIGO_EMPRESA              = 9901
                                  AND M.CODIGO_MATERIAL              = t.material
                                  AND F.CODIGO_FORNECEDOR            = t.fornecedor)), ' ')
       FROM (VALUES (99001, 990001), (99001, 990002), (99002, 990001)) t(fornecedor, material)),
    '99001:990001=1 99001:990002=0 99002:990001=0');

-- The item statement for two participants, in PostgreSQL: outer joins written as LEFT JOIN,
-- number literals compared with numeric columns in decode cast to numeric.
CREATE TEMP TABLE itens AS
select X.codigo_material
      ,X.nome_material
      ,SUM(X.quantidade_solicitacao) quantidade_solicitacao
      ,SUM(X.qtde_convertida_solicitacao) qtde_convertida_solicitacao
      ,MAX(X.marca_solicitacao) marca_solicitacao
      ,X.codigo_unidade_medida
      ,X.id_tipo_material_brc
      ,X.desc_tipo_material_brc
      ,MAX(uc.razao_social) fornecedor_ultima_compra
      ,MAX(uc.valor_ultima_compra) valor_ultima_compra
      ,MAX(uc.data_entrada) data_ultima_compra
      ,MAX(vencedor) vencedor
      ,MAX(menor_valor) menor_valor
      ,SUM(MAX(menor_valor)) over() total_menor_valor
      ,SUM(DECODE(X.id_tipo_material_brc, NULL, 0, 1)) OVER() itens_brc_rastreado
      ,MAX(unidade_compra_1) unidade_compra_1
      ,MAX(quantidade_compra_1) quantidade_compra_1
      ,MAX(valor_total_1) valor_total_1
      ,MAX(valor_total_convertido_1) valor_total_convertido_1
      ,case when (MAX(valor_total_convertido_1) = 0)                then null
            when (MAX(valor_total_convertido_1) = MAX(menor_valor)) then 0
            when (MAX(valor_total_convertido_1) > MAX(menor_valor)) then
                 ((MAX(valor_total_convertido_1) - MAX(menor_valor)) * 100) / MAX(menor_valor)
            when (MAX(valor_total_convertido_1) < MAX(menor_valor)) then
                 ( 100 - ((MAX(valor_total_convertido_1) * 100) / MAX(menor_valor)) ) * (-1)
            else 0
       end percentual_menor_valor_1
      ,MAX(tipo_imposto_1) tipo_imposto_1
      ,MAX(encerrada_1) encerrada_1
      ,MAX(vencedor_1) vencedor_1
      ,MAX(unidade_compra_2) unidade_compra_2
      ,MAX(quantidade_compra_2) quantidade_compra_2
      ,MAX(valor_total_2) valor_total_2
      ,MAX(valor_total_convertido_2) valor_total_convertido_2
      ,case when (MAX(valor_total_convertido_2) = 0)                then null
            when (MAX(valor_total_convertido_2) = MAX(menor_valor)) then 0
            when (MAX(valor_total_convertido_2) > MAX(menor_valor)) then
                 ((MAX(valor_total_convertido_2) - MAX(menor_valor)) * 100) / MAX(menor_valor)
            when (MAX(valor_total_convertido_2) < MAX(menor_valor)) then
                 ( 100 - ((MAX(valor_total_convertido_2) * 100) / MAX(menor_valor)) ) * (-1)
            else 0
       end percentual_menor_valor_2
      ,MAX(tipo_imposto_2) tipo_imposto_2
      ,MAX(encerrada_2) encerrada_2
      ,MAX(vencedor_2) vencedor_2
  from (select s.codigo_material
              ,substr(M.nome,1,250) nome_material
              ,s.quantidade quantidade_solicitacao
              ,m.codigo_unidade_medida
              ,m.id_tipo_material_brc
              ,B.descricao  desc_tipo_material_brc
              ,DECODE(NORTA_MAT.F_Fator_Conversao_Compra(S.codigo_material,MAX(S.codigo_unidade_medida)),CAST(1 AS numeric),
                      S.quantidade,(S.quantidade / NORTA_MAT.F_Fator_Conversao_Compra(S.codigo_material,MAX(S.codigo_unidade_medida))) ) qtde_convertida_solicitacao
              ,S.ano_solicitacao
              ,S.numero_solicitacao
              ,S.marca marca_solicitacao
              ,MAX(unidade_compra_1) unidade_compra_1
              ,MAX(quantidade_compra_1) quantidade_compra_1
              ,MAX(tipo_imposto_1) tipo_imposto_1
              ,MAX(valor_total_1) valor_total_1
              ,MAX(valor_total_convertido_1) valor_total_convertido_1
              ,MAX(encerrada_1) encerrada_1
              ,MAX(vencedor_1) vencedor_1
              ,MAX(unidade_compra_2) unidade_compra_2
              ,MAX(quantidade_compra_2) quantidade_compra_2
              ,MAX(tipo_imposto_2) tipo_imposto_2
              ,MAX(valor_total_2) valor_total_2
              ,MAX(valor_total_convertido_2) valor_total_convertido_2
              ,MAX(encerrada_2) encerrada_2
              ,MAX(vencedor_2) vencedor_2
              ,MAX(case when vencedor_1 = 1 then 1 when vencedor_2 = 1 then 2 else 0  end  ) vencedor
              ,LEAST(case
                     when MAX(valor_total_convertido_1) <> 0 then MAX(valor_total_convertido_1)
                     when MAX(valor_total_convertido_2) <> 0 then MAX(valor_total_convertido_2)
                     else 0 end,
                     case
                     when MAX(valor_total_convertido_2) <> 0 then MAX(valor_total_convertido_2)
                     when MAX(valor_total_convertido_1) <> 0 then MAX(valor_total_convertido_1)
                     else 0 end
                    ) menor_valor
          FROM norta_mat.solicitacao_compra S
          JOIN norta_mat.material M ON M.codigo_material = S.codigo_material
          JOIN norta_mat.cotacao_compra C
            ON S.ano_processo = C.ano_processo AND S.numero_processo = C.numero_processo
          LEFT JOIN norta_mat.brc_tipo_material B ON B.id_tipo_material_brc = M.id_tipo_material_brc
          LEFT JOIN (select CM.codigo_material codigo_material
                           ,decode(CF.ordem, CAST(1 AS numeric), CM.codigo_unidade_medida, null) unidade_compra_1
                           ,decode(CF.ordem, CAST(1 AS numeric), CM.quantidade_compra, 0) quantidade_compra_1
                           ,decode(CF.ordem, CAST(1 AS numeric), decode(CM.tipo_imposto, 'P', '%', '$'), null) tipo_imposto_1
                           ,decode(CF.ordem, CAST(1 AS numeric), CM.valor_total, 0) valor_total_1
                           ,decode(CF.ordem, CAST(1 AS numeric), DECODE( CAST('S' AS text), 'N', CM.valor_total,
                                   ROUND((CM.valor_total * norta_fin.valor_indice(CF.codigo_moeda, CAST('2026-01-06' AS timestamp))),2) ), 0) valor_total_convertido_1
                           ,decode(CF.ordem, CAST(1 AS numeric), CM.vencedor, 0) vencedor_1
                           ,decode(CF.ordem, CAST(1 AS numeric), CF.encerrada, null) encerrada_1
                           ,decode(CF.ordem, CAST(2 AS numeric), CM.codigo_unidade_medida, null) unidade_compra_2
                           ,decode(CF.ordem, CAST(2 AS numeric), CM.quantidade_compra, 0) quantidade_compra_2
                           ,decode(CF.ordem, CAST(2 AS numeric), decode(CM.tipo_imposto, 'P', '%', '$'), null) tipo_imposto_2
                           ,decode(CF.ordem, CAST(2 AS numeric), CM.valor_total, 0) valor_total_2
                           ,decode(CF.ordem, CAST(2 AS numeric), DECODE( CAST('S' AS text), 'N', CM.valor_total,
                                   ROUND((CM.valor_total * norta_fin.valor_indice(CF.codigo_moeda, CAST('2026-01-06' AS timestamp))),2) ), 0) valor_total_convertido_2
                           ,decode(CF.ordem, CAST(2 AS numeric), CM.vencedor, 0) vencedor_2
                           ,decode(CF.ordem, CAST(2 AS numeric), CF.encerrada, null) encerrada_2
                       from norta_mat.cotacao_compra_material  CM
                       join norta_mat.cotacao_compra_fornecedor CF
                         on CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor
                       join norta_mat.cotacao_compra C on CF.id_cotacao_compra = C.id_cotacao_compra
                      where C.ano_processo    = 2026
                        and C.numero_processo = 990101) V
            ON V.codigo_material = S.codigo_material
         WHERE C.ano_processo    = 2026
           AND C.numero_processo = 990101
         GROUP BY S.codigo_material, substr(M.nome,1,250), S.quantidade, S.ano_solicitacao,
                  S.numero_solicitacao, S.marca, m.codigo_unidade_medida, m.id_tipo_material_brc, B.descricao) X
  LEFT JOIN (SELECT n.data_entrada
                   ,n.sequencial_nota_entrada
                   ,f.razao_social
                   ,(I.valor_total / decode(I.quantidade,CAST(0 AS numeric),1,I.quantidade)) valor_ultima_compra
                   ,i.codigo_material
               FROM norta_mat.nota_entrada n
                   ,norta_mat.item_entrada i
                   ,norta_mat.fornecedor f
                   ,norta_mat.cotacao_compra_material cm
                   ,norta_mat.cotacao_compra_fornecedor cf
                   ,norta_mat.cotacao_compra c
              WHERE n.sequencial_nota_entrada = i.sequencial_nota_entrada
                AND n.codigo_fornecedor = f.codigo_fornecedor
                AND cf.codigo_fornecedor = f.codigo_fornecedor
                AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                AND cf.id_cotacao_compra = c.id_cotacao_compra
                AND c.ano_processo = 2026
                AND c.numero_processo = 990101
                AND i.codigo_material = cm.codigo_material
                AND n.sequencial_nota_entrada = ( SELECT MAX(n2.sequencial_nota_entrada)
                                                    FROM norta_mat.nota_entrada n2
                                                        ,norta_mat.item_entrada i2
                                                   WHERE n2.sequencial_nota_entrada = i2.sequencial_nota_entrada
                                                     AND i2.codigo_material = cm.codigo_material
                                                     AND n2.data_entrada = (SELECT MAX(n1.data_entrada)
                                                                              FROM norta_mat.nota_entrada n1
                                                                                  ,norta_mat.item_entrada i1
                                                                             WHERE n1.sequencial_nota_entrada = i1.sequencial_nota_entrada
                                                                               AND i1.codigo_material = i2.codigo_material))) UC
    ON x.codigo_material = uc.codigo_material
 GROUP BY X.codigo_material, X.nome_material, X.codigo_unidade_medida, X.id_tipo_material_brc, X.desc_tipo_material_brc
 ORDER BY X.nome_material;

-- Material 990001: 36 units asked for, 3 boxes; 378.00 in reais against 60 dollars = 300.00.
-- Material 990002: only the first participant priced it. (Amounts are rounded for the text:
-- MAX over an integer 0 and a numeric 0.00 keeps either, by row order.)
SELECT pg_temp.confere('consulta de itens',
    (SELECT string_agg(concat_ws(' | ', codigo_material, quantidade_solicitacao, trim_scale(qtde_convertida_solicitacao),
                                 marca_solicitacao, codigo_unidade_medida,
                                 coalesce(fornecedor_ultima_compra, '-'), coalesce(CAST(trim_scale(valor_ultima_compra) AS text), '-'),
                                 vencedor, round(menor_valor, 2), round(total_menor_valor, 2), itens_brc_rastreado,
                                 unidade_compra_1, quantidade_compra_1, round(valor_total_convertido_1, 2),
                                 coalesce(CAST(round(percentual_menor_valor_1, 2) AS text), '-'), tipo_imposto_1, encerrada_1,
                                 unidade_compra_2, quantidade_compra_2, round(valor_total_convertido_2, 2),
                                 coalesce(CAST(round(percentual_menor_valor_2, 2) AS text), '-'), encerrada_2),
                       E'\n' ORDER BY codigo_material)
       FROM itens),
    '990001 | 36 | 3 | MARCA A | TUN | - | - | 0 | 300.00 | 400.00 | 0 | TCX | 3 | 378.00 | 26.00 | % | 1 | TCX | 3 | 300.00 | 0.00 | 0' || E'\n' ||
    '990002 | 5 | 5 | TRL | FORNECEDOR TESTE DOIS LTDA | 7.5 | 0 | 100.00 | 400.00 | 0 | TRL | 5 | 100.00 | 0.00 | % | 1 | TRL | 5 | 0.00 | - | 0');

-- The window's stage: winners exist once a quote wins.
UPDATE norta_mat.cotacao_compra_material SET vencedor = 1
 WHERE id_cotacao_compra_fornecedor = 990002 AND codigo_material = 990001;
SELECT pg_temp.confere('Q_ExisteVencedor',
    (SELECT CAST(count(*) AS text)
       FROM norta_mat.cotacao_compra_material CM,
            norta_mat.cotacao_compra_fornecedor CF
      WHERE CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor
        AND CM.vencedor                     = 1
        AND CF.id_cotacao_compra            = 990101),
    '1');
UPDATE norta_mat.cotacao_compra_material SET vencedor = 0
 WHERE id_cotacao_compra_fornecedor = 990002 AND codigo_material = 990001;

-- A new material for the process: every participant gets its quote. Another request of a
-- quoted material: its quotes follow the new quantity and keep their prices.
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade,
     codigo_unidade_medida, aprovado, ano_processo, numero_processo)
VALUES (2026, 990004, 9901, 990003, 2, 'TPC', 'S', 2026, 990101),
       (2026, 990005, 9901, 990001, 36, 'TCX', 'S', 2026, 990101);
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'M', 990003);
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'M', 990001);
SELECT pg_temp.confere('gera M: participante com contrato',
    pg_temp.cotacoes(990001),
    '990001 TCX 6 6 120.00 5 756 4 MARCA A contrato 0; 990002 TRL 5 5 20 0 100 12 livre 0; 990003 TPC 2 2 0 0 0 12 livre 0');
SELECT pg_temp.confere('gera M: participante em dólar',
    pg_temp.cotacoes(990002),
    '990001 TCX 6 6 20 0 120 - MARCA A livre 0; 990002 TRL 5 5 0 0 0 - livre 0; 990003 TPC 2 2 0 0 0 - livre 0');
SELECT pg_temp.confere('gera M: outra cotação intocada', pg_temp.cotacoes(990003), NULL);

-- Renumbering after removals closes the gaps in the old order, only in that quotation;
-- removing a participant removes its quotes.
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem)
VALUES (990004, 990101, 99003, 4),
       (990005, 990102, 99002, 3);
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990101, 'F', 990004);
DELETE FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 990002;
SELECT pg_temp.confere('participante excluído leva suas cotações',
    (SELECT CAST(count(*) AS text) FROM norta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 990002),
    '0');
SELECT norta_mat_pkg_cotacao_compra_fornecedor.reorganiza_ordem(990101);
SELECT norta_mat_pkg_cotacao_compra_fornecedor.reorganiza_ordem(990101);
SELECT pg_temp.confere('reorganiza_ordem',
    (SELECT string_agg(concat(id_cotacao_compra, ':', codigo_fornecedor, '=', ordem), ' '
                       ORDER BY id_cotacao_compra, ordem)
       FROM norta_mat.cotacao_compra_fornecedor
      WHERE id_cotacao_compra IN (990101, 990102)),
    '990101:99001=1 990101:99003=2 990102:99001=1 990102:99002=3');
SELECT pg_temp.confere('reorganiza_ordem mantém as cotações',
    (SELECT CAST(count(*) AS text) FROM norta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 990004),
    '3');

-- BRC standing of homologations, seen today.
INSERT INTO norta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final, situacao)
SELECT 990000 + n, 99001, date_trunc('day', LOCALTIMESTAMP(0)) + make_interval(days => ini),
       date_trunc('day', LOCALTIMESTAMP(0)) + make_interval(days => fim), sit
  FROM (VALUES (1, -10, 10, 'A'), (2, -10, 0, 'A'), (3, -20, -1, 'A'), (4, 1, 30, 'A'),
               (5, -10, 10, 'S'), (6, -10, 10, 'C')) t(n, ini, fim, sit);
SELECT pg_temp.confere('v_brc_homolog_forncedor',
    (SELECT string_agg(concat(id_homolog_fornecedor - 990000, '=', descricao_situacao), ' ' ORDER BY id_homolog_fornecedor)
       FROM norta_mat.v_brc_homolog_forncedor
      WHERE codigo_fornecedor = 99001),
    '1=VIGENTE 2=VIGENTE 3=VENCIDA 4=A INICIAR 5=SUSPENSA 6=CANCELADA');

-- The buyer's mail data: empty without an employee row for the database user.
INSERT INTO norta.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
VALUES (990001, 2, 'CONVITE <NUMERO_PROCESSO>', 'MENSAGEM');
INSERT INTO norta_mat.parametro_materiais (codigo_empresa, id_auto_texto_cotacao, link_cotacao_web)
VALUES (9901, 990001, 'https://teste.example');
CREATE FUNCTION pg_temp.dados_empresa()
RETURNS text
LANGUAGE sql
AS $$
    SELECT string_agg(concat_ws(' | ', EMP.RAZAO_SOCIAL, EMP.ENDERECO ||' '|| EMP.NUMERO, EN.NOME, EMP.E_MAIL_COMPRADOR,
                                PR.LINK_COTACAO_WEB, TXTC.ASSUNTO, coalesce(TXTPW.ASSUNTO, '-')), '; ')
      FROM NORTA_MAT.PARAMETRO_MATERIAIS PR
      JOIN NORTA_FIS.EMPRESA EMP ON PR.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA
      JOIN NORTA_RH.FUNCIONARIO FU ON FU.USERNAME = upper(session_user)
      JOIN NORTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FU.ID_ENTIDADE
      LEFT JOIN NORTA.AUTO_TEXTO TXTC ON TXTC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_COTACAO
      LEFT JOIN NORTA.AUTO_TEXTO TXTOC ON TXTOC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_ORDEM_COMPRA
      LEFT JOIN NORTA.AUTO_TEXTO TXTPW ON TXTPW.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_PROCESSO_WEB
     WHERE EMP.CODIGO_EMPRESA = 9901
$$;
DELETE FROM norta_rh.funcionario WHERE username = upper(session_user);
SELECT pg_temp.confere('Q_Dados_Empresa sem funcionário', pg_temp.dados_empresa(), NULL);
INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (9900009, 9900009, 'COMPRADOR TESTE');
INSERT INTO norta_rh.funcionario (codigo_funcionario, nome, username, id_entidade)
VALUES (990009, 'COMPRADOR TESTE', upper(session_user), 9900009);
SELECT pg_temp.confere('Q_Dados_Empresa', pg_temp.dados_empresa(),
    'EMPRESA TESTE | RUA TESTE 10 | COMPRADOR TESTE | compras@teste.example | https://teste.example | CONVITE <NUMERO_PROCESSO> | -');

-- A deleted process gives its requests back; undoing a closing (deleting the orders) puts
-- the bought requests back in purchase.
INSERT INTO norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo, codigo_fornecedor)
VALUES (2026, 990001, 9901, 2026, 990101, 99001);
INSERT INTO norta_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material)
VALUES (990001, 2026, 990001, 990001);
UPDATE norta_mat.solicitacao_compra SET id_item_compra = 990001 WHERE ano_solicitacao = 2026 AND numero_solicitacao = 990001;
DELETE FROM norta_mat.ordem_compra WHERE ano_ordem_compra = 2026 AND numero_ordem_compra = 990001;
SELECT pg_temp.confere('ordem excluída devolve a solicitação à compra',
    (SELECT concat(id_item_compra, '-', numero_processo) FROM norta_mat.solicitacao_compra
      WHERE ano_solicitacao = 2026 AND numero_solicitacao = 990001),
    '-990101');
DELETE FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 990101;
DELETE FROM norta_mat.cotacao_compra WHERE id_cotacao_compra = 990101;
DELETE FROM norta_mat.processo_compra WHERE ano_processo = 2026 AND numero_processo = 990101;
SELECT pg_temp.confere('processo excluído devolve as solicitações',
    (SELECT string_agg(concat(numero_solicitacao, ':', ano_processo, '/', numero_processo), ' ' ORDER BY numero_solicitacao)
       FROM norta_mat.solicitacao_compra WHERE numero_solicitacao BETWEEN 990001 AND 990005),
    '990001:/ 990002:/ 990003:/ 990004:/ 990005:/');

-- What an application user may do with them.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        RAISE EXCEPTION 'FALHOU direitos: o papel norta_user não existe';
    END IF;
END;
$$;
CREATE ROLE teste_cotacao_usuario IN ROLE norta_user;
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, aprovado,
     ano_processo, numero_processo)
VALUES (2026, 990006, 9901, 990003, 4, 'S', 2026, 990102);

DO $$
DECLARE
    v_objeto text;
BEGIN
    FOREACH v_objeto IN ARRAY ARRAY['norta.auto_texto', 'norta_fin.indice', 'norta_fin.indice_valor',
                                    'norta_fin.credito_pagar', 'norta_mat.fornecedor',
                                    'norta_mat.condicao_pagamento_compra', 'norta_mat.unidade_medida',
                                    'norta_mat.brc_tipo_material', 'norta_mat.material',
                                    'norta_mat.conversao_unidade', 'norta_mat.brc_homolog_fornecedor',
                                    'norta_mat.brc_homolog_fornec_material', 'norta_mat.solicitacao_compra',
                                    'norta_mat.contrato_fornecedor', 'norta_mat.contrato_fornecedor_item',
                                    'norta_mat.nota_entrada', 'norta_mat.item_entrada',
                                    'norta_mat.cotacao_compra_material']
    LOOP
        IF NOT has_table_privilege('teste_cotacao_usuario', v_objeto, 'SELECT, INSERT, UPDATE, DELETE') THEN
            RAISE EXCEPTION 'FALHOU direitos: tabela %', v_objeto;
        END IF;
    END LOOP;
    FOREACH v_objeto IN ARRAY ARRAY['norta_mat.v_conversao_unidade', 'norta_mat.v_brc_homolog_forncedor'] LOOP
        IF NOT has_table_privilege('teste_cotacao_usuario', v_objeto, 'SELECT') THEN
            RAISE EXCEPTION 'FALHOU direitos: visão %', v_objeto;
        END IF;
    END LOOP;
    FOREACH v_objeto IN ARRAY ARRAY['norta.sq_auto_texto', 'norta_fin.sq_credito_pagar',
                                    'norta_mat.sq_condicao_pagamento_compra', 'norta_mat.sq_numero_solicitacao_compra',
                                    'norta_mat.sq_cotacao_compra_material', 'norta_mat.sq_contrato_fornecedor']
    LOOP
        IF NOT has_sequence_privilege('teste_cotacao_usuario', v_objeto, 'USAGE') THEN
            RAISE EXCEPTION 'FALHOU direitos: sequência %', v_objeto;
        END IF;
    END LOOP;
END;
$$;

SET ROLE teste_cotacao_usuario;
DO $$
BEGIN
    PERFORM pg_temp.confere('direitos: valor_indice', CAST(norta_fin.valor_indice(99, '2026-01-06') AS text), '5.00');
    PERFORM pg_temp.confere('direitos: f_fator_conversao_compra',
        CAST(norta_mat.f_fator_conversao_compra(990001, 'TCX') AS text), '12');
    PERFORM norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(990102, 'F', 990003);
    PERFORM pg_temp.confere('direitos: gera_cotacao_material', pg_temp.cotacoes(990003), '990003 TPC 4 4 0 0 0 - livre 0');
    PERFORM norta_mat_pkg_cotacao_compra_fornecedor.reorganiza_ordem(990102);
    PERFORM pg_temp.confere('direitos: reorganiza_ordem',
        (SELECT string_agg(CAST(ordem AS text), ',' ORDER BY ordem)
           FROM norta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 990102),
        '1,2');
EXCEPTION WHEN insufficient_privilege THEN
    RAISE EXCEPTION 'FALHOU direitos: %', SQLERRM;
END;
$$;
RESET ROLE;

ROLLBACK;
