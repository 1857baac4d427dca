-- Families and groups of the demo materials, and the requests a buyer takes into a process:
-- pending in both companies and several families (one urgent, one of a BRC-traced material),
-- a material with two requests in one process, a material whose contract two suppliers hold
-- (the grease) and one held by one supplier (the hydraulic oil, contract of the earlier file).
SET client_encoding = 'UTF8';

INSERT INTO norta_mat.familia (codigo_familia, nome) VALUES
    (1, 'MATERIAIS INDUSTRIAIS'), (2, 'ESCRITÓRIO E INFORMÁTICA'), (3, 'SEGURANÇA E UNIFORMES'),
    (4, 'LIMPEZA E HIGIENIZAÇÃO'), (5, 'MANUTENÇÃO PREDIAL')
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
    (1, 10, 'LUBRIFICANTES'), (1, 20, 'EMBALAGENS'), (1, 30, 'ROLAMENTOS E RETENTORES'),
    (2, 10, 'PAPELARIA'), (2, 20, 'SUPRIMENTOS DE INFORMÁTICA'),
    (3, 10, 'EPIS'), (3, 20, 'UNIFORMES'),
    (4, 10, 'PRODUTOS QUÍMICOS'),
    (5, 10, 'ELÉTRICA E ILUMINAÇÃO'), (5, 20, 'PINTURA'), (5, 30, 'ARMAZENAGEM')
ON CONFLICT DO NOTHING;

UPDATE norta_mat.material m
   SET codigo_familia = g.familia, codigo_grupo = g.grupo
  FROM (VALUES (1003, 2, 10), (1004, 2, 10), (1005, 2, 10), (1020, 2, 20), (1021, 2, 20),
               (1016, 3, 10), (1029, 3, 10), (1030, 3, 10), (1017, 3, 20),
               (1010, 4, 10), (1011, 4, 10), (1036, 5, 10), (1053, 5, 20), (1044, 5, 30))
       AS g(material, familia, grupo)
 WHERE m.codigo_material = g.material
   AND m.codigo_grupo IS NULL;

-- The grease under contract with two suppliers of the head office.
DO $$
DECLARE
    v_fornecedor numeric;
    v_contrato   numeric;
BEGIN
    FOREACH v_fornecedor IN ARRAY ARRAY[7, 8] LOOP
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM norta_mat.fornecedor f WHERE f.codigo_fornecedor = v_fornecedor)
                   OR NOT EXISTS (SELECT 1 FROM norta_mat.material m WHERE m.codigo_material = 1015);
        INSERT INTO norta_mat.contrato_fornecedor
            (codigo_fornecedor, codigo_empresa, descricao, data_validade, tipo_frete, prazo_entrega)
        VALUES (v_fornecedor, 1, 'CONTRATO DE FORNECIMENTO DE GRAXAS 2026',
                date_trunc('day', LOCALTIMESTAMP(0)) + interval '120 days', 'C', 10)
        RETURNING id_contrato_fornecedor INTO v_contrato;
        INSERT INTO norta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario)
        VALUES (v_contrato, 1015, CASE v_fornecedor WHEN 7 THEN 505.00 ELSE 512.50 END);
    END LOOP;
END;
$$;

-- Pending, approved requests.
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
     codigo_unidade_medida, previsao_entrega, prioridade, observacao, uso_interno, codigo_funcionario,
     aprovado, data_aprovacao, autorizante, codigo_usuario, forma)
SELECT extract(year FROM LOCALTIMESTAMP(0)), nextval('norta_mat.sq_numero_solicitacao_compra'), s.empresa,
       date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => s.dias, hours => -9), s.tipo, s.material,
       s.quantidade, m.codigo_unidade_medida, date_trunc('day', LOCALTIMESTAMP(0)) + interval '20 days',
       s.prioridade, s.observacao, s.uso_interno, s.funcionario,
       'S', date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => s.dias - 1), 'COMPRADOR', 'COMPRADOR', 1
  FROM (VALUES (1, 1029, 24, 1, 1, 1, 'PARADA DA LINHA 2: SEM ÓCULOS NO ALMOXARIFADO.', NULL, 1001),
               (1, 1010, 4, 2, 1, 0, NULL, 'HIGIENIZAÇÃO DA SALA DE CORTES (ITEM RASTREADO BRC).', 1002),
               (1, 1015, 6, 3, 1, 0, NULL, NULL, 1003),
               (1, 1014, 5, 3, 1, 0, NULL, NULL, 1003),
               (1, 1001, 20, 4, 1, 0, NULL, NULL, 1004),
               (2, 1016, 12, 2, 2, 0, 'TAMANHOS 38 A 44.', NULL, 1001),
               (2, 1030, 30, 5, 1, 0, NULL, NULL, 1002))
       AS s(empresa, material, quantidade, dias, tipo, prioridade, observacao, uso_interno, funcionario)
  JOIN norta_mat.material m ON m.codigo_material = s.material
 WHERE EXISTS (SELECT 1 FROM norta_rh.funcionario f WHERE f.codigo_funcionario = s.funcionario)
 ORDER BY s.dias DESC, s.material;

-- Two requests of the same paper, 10 and 5 reams, gathered into a process still being quoted,
-- through the routine the request dialog calls.
DO $$
DECLARE
    v_cotacao numeric;
    v_qtde    numeric;
    v_numero  numeric;
BEGIN
    SELECT c.id_cotacao_compra INTO v_cotacao
      FROM norta_mat.processo_compra p
      JOIN norta_mat.cotacao_compra c ON c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo
     WHERE p.descricao = 'MATERIAL GRÁFICO PARA CAMPANHA INTERNA'
       AND p.codigo_usuario = 'COMPRADOR'
       AND NOT EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                        WHERE o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo)
     ORDER BY p.numero_processo
     LIMIT 1;
    IF v_cotacao IS NULL OR NOT EXISTS (SELECT 1 FROM norta_mat.material m WHERE m.codigo_material = 1003) THEN
        RETURN;
    END IF;
    FOREACH v_qtde IN ARRAY ARRAY[10, 5] LOOP
        v_numero := nextval('norta_mat.sq_numero_solicitacao_compra');
        INSERT INTO norta_mat.solicitacao_compra
            (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
             codigo_unidade_medida, prioridade, codigo_funcionario, aprovado, data_aprovacao, autorizante,
             codigo_usuario, forma)
        SELECT extract(year FROM LOCALTIMESTAMP(0)), v_numero, p.codigo_empresa,
               date_trunc('day', LOCALTIMESTAMP(0)) - interval '3 days', 1, 1003, v_qtde, 'RS', 0,
               (SELECT min(f.codigo_funcionario) FROM norta_rh.funcionario f),
               'S', date_trunc('day', LOCALTIMESTAMP(0)) - interval '2 days', 'COMPRADOR', 'COMPRADOR', 1
          FROM norta_mat.cotacao_compra c
          JOIN norta_mat.processo_compra p ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
         WHERE c.id_cotacao_compra = v_cotacao;
        PERFORM norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(
            v_cotacao, extract(year FROM LOCALTIMESTAMP(0)), v_numero);
    END LOOP;
END;
$$;
