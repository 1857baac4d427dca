-- Demo of winners and closings: payment forms and the instalments of the demo payment terms,
-- the national holidays, participant-count bands for the branch (company 2), instalments for
-- every demo order, and three new processes:
--   PRODUTOS DE COPA E HIGIENE...  ready for winners: three participants closed, one quoting
--                                   in dollars, every item priced;
--   CLIMATIZAÇÃO DO CPD...          (branch) two participants and a highest total above 5,000:
--                                   the bands ask for 3, so the winners are refused;
--   SINALIZAÇÃO E CAMPANHA...       closed by the server routines into two orders, the second
--                                   one's instalments a cent short of its total.
-- Dates count back from the day the file runs.
SET client_encoding = 'UTF8';

INSERT INTO norta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, data) VALUES
    (1, 'À VISTA', 0, 0),
    (2, '28 DIAS', 28, 0),
    (3, '30 DIAS', 30, 0),
    (4, '42 DIAS', 42, 0),
    (5, '45 DIAS', 45, 0),
    (6, '56 DIAS', 56, 0),
    (7, '60 DIAS', 60, 0),
    (8, '90 DIAS', 90, 0),
    (9, 'DATA FIXA', 0, 1)
ON CONFLICT (codigo_forma_pagamento) DO NOTHING;

INSERT INTO norta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento)
SELECT c.id_condicao_pagamento_compra, p.forma, p.percentual
  FROM norta_mat.condicao_pagamento_compra c
  JOIN (VALUES ('À VISTA', 1, 100),
               ('28 DDL', 2, 100),
               ('30/60 DDL', 3, 50), ('30/60 DDL', 7, 50),
               ('30/60/90 DDL', 3, 33.33), ('30/60/90 DDL', 7, 33.33), ('30/60/90 DDL', 8, 33.34),
               ('45 DDL', 5, 100),
               ('28/42/56 DDL - ROLAMAQ', 2, 40), ('28/42/56 DDL - ROLAMAQ', 4, 30), ('28/42/56 DDL - ROLAMAQ', 6, 30),
               ('30/45/60 DDL - AÇOFORTE', 3, 30), ('30/45/60 DDL - AÇOFORTE', 5, 30), ('30/45/60 DDL - AÇOFORTE', 7, 40))
       AS p(descricao, forma, percentual) ON p.descricao = c.descricao
 WHERE NOT EXISTS (SELECT 1 FROM norta_mat.condicao_pagamento_compra_item x
                    WHERE x.id_condicao_pagamento_compra = c.id_condicao_pagamento_compra);

-- National holidays of this year and the next.
INSERT INTO norta_fin.feriado (data, codigo_empresa, descricao)
SELECT make_date(CAST(extract(year FROM LOCALTIMESTAMP(0)) AS integer) + a.ano, f.mes, f.dia), NULL, f.descricao
  FROM (VALUES (1, 1, 'CONFRATERNIZAÇÃO UNIVERSAL'), (4, 21, 'TIRADENTES'), (5, 1, 'DIA DO TRABALHO'),
               (9, 7, 'INDEPENDÊNCIA DO BRASIL'), (10, 12, 'NOSSA SENHORA APARECIDA'), (11, 2, 'FINADOS'),
               (11, 15, 'PROCLAMAÇÃO DA REPÚBLICA'), (11, 20, 'DIA NACIONAL DE ZUMBI E DA CONSCIÊNCIA NEGRA'),
               (12, 25, 'NATAL')) AS f(mes, dia, descricao)
 CROSS JOIN (VALUES (0), (1)) AS a(ano)
ON CONFLICT DO NOTHING;

-- The branch needs three participants from 5,000 on.
INSERT INTO norta_mat.parametro_cotacao_participante
    (id_parametro_materiais, valor_inicial, valor_final, quantidade_participante)
SELECT pm.id_parametro_materiais, b.inicial, b.final, b.quantidade
  FROM norta_mat.parametro_materiais pm
 CROSS JOIN (VALUES (0, 5000, 1), (5000.01, 999999999, 3)) AS b(inicial, final, quantidade)
 WHERE pm.codigo_empresa = 2
   AND NOT EXISTS (SELECT 1 FROM norta_mat.parametro_cotacao_participante x
                    WHERE x.id_parametro_materiais = pm.id_parametro_materiais);

-- The orders the demo has so far get the instalments of their terms.
DO $$
DECLARE
    p record;
BEGIN
    FOR p IN SELECT DISTINCT o.ano_processo, o.numero_processo
               FROM norta_mat.ordem_compra o
              WHERE o.ano_processo IS NOT NULL
                AND NOT EXISTS (SELECT 1 FROM norta_mat.pagamento_compra pc
                                 WHERE pc.ano_processo = o.ano_processo AND pc.numero_processo = o.numero_processo)
                -- Every order's participant has a term with instalments.
                AND NOT EXISTS (SELECT 1
                                  FROM norta_mat.ordem_compra o2
                                  JOIN norta_mat.cotacao_compra c
                                    ON c.ano_processo = o2.ano_processo AND c.numero_processo = o2.numero_processo
                                  LEFT JOIN norta_mat.cotacao_compra_fornecedor cf
                                    ON cf.id_cotacao_compra = c.id_cotacao_compra
                                   AND cf.codigo_fornecedor = o2.codigo_fornecedor
                                 WHERE o2.ano_processo = o.ano_processo AND o2.numero_processo = o.numero_processo
                                   AND NOT EXISTS (SELECT 1 FROM norta_mat.condicao_pagamento_compra_item ci
                                                    WHERE ci.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra))
              ORDER BY 1, 2
    LOOP
        PERFORM norta_mat_pkg_cotacao_compra.monta_parcelas_ordem_compra(p.ano_processo, p.numero_processo);
    END LOOP;
END;
$$;

-- A new process with its requests and closed participants, every material priced by every
-- participant: the price of each material, a little dearer from one participant to the next
-- (per supplier and material), in dollars at the opening day's value for a dollar participant.
-- Returns the quotation.
CREATE FUNCTION pg_temp.demo_processo(p_empresa integer, p_dias integer, p_descricao text,
                                      p_fornecedores integer[], p_moedas integer[], p_condicoes text[],
                                      p_prazos integer[], p_materiais integer[], p_quantidades numeric[],
                                      p_precos numeric[])
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    v_abertura timestamp(0) := date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => p_dias);
    v_ano      numeric := extract(year FROM v_abertura);
    v_numero   numeric := nextval('norta_mat.sq_numero_processo_compra');
    v_id       numeric := nextval('norta_mat.sq_cotacao_compra');
    v_local    numeric;
    v_cf       numeric;
BEGIN
    SELECT l.sequencial_local_entrega INTO v_local
      FROM norta_mat.local_entrega l WHERE l.codigo_empresa = p_empresa
     ORDER BY l.sequencial_local_entrega LIMIT 1;
    INSERT INTO norta_mat.processo_compra
        (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, situacao, codigo_usuario,
         sequencial_local_entrega, redespacho)
    VALUES (v_ano, v_numero, p_empresa, p_descricao, v_abertura, 'D', 'COMPRADOR', v_local, 0);
    INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
    VALUES (v_id, v_ano, v_numero);

    INSERT INTO norta_mat.solicitacao_compra
        (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
         codigo_unidade_medida, previsao_entrega, codigo_funcionario, aprovado, data_aprovacao, autorizante,
         codigo_usuario, forma, ano_processo, numero_processo)
    SELECT extract(year FROM v_abertura - interval '3 days'), nextval('norta_mat.sq_numero_solicitacao_compra'),
           p_empresa, v_abertura - interval '3 days' + interval '9 hours', 1, m.codigo_material, x.quantidade,
           m.codigo_unidade_medida, v_abertura + interval '30 days', 1002, 'S', v_abertura - interval '2 days',
           'COMPRADOR', 'COMPRADOR', 1, v_ano, v_numero
      FROM unnest(p_materiais, p_quantidades) AS x(material, quantidade)
      JOIN norta_mat.material m ON m.codigo_material = x.material
     ORDER BY m.codigo_material;

    FOR i IN 1 .. array_length(p_fornecedores, 1) LOOP
        INSERT INTO norta_mat.cotacao_compra_fornecedor
            (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, prazo_entrega,
             valor_total, encerrada, enviou_proposta, sequencial_local_entrega, id_condicao_pagamento_compra,
             formato_envio, data_validade)
        VALUES (v_id, p_fornecedores[i], i, p_moedas[i], 'C', 0, p_prazos[i], 0, 1, 1, v_local,
                (SELECT c.id_condicao_pagamento_compra FROM norta_mat.condicao_pagamento_compra c
                  WHERE c.descricao = p_condicoes[i] ORDER BY 1 LIMIT 1),
                'E', v_abertura + interval '30 days')
        RETURNING id_cotacao_compra_fornecedor INTO v_cf;
        PERFORM norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(v_id, 'F', v_cf);
    END LOOP;

    UPDATE norta_mat.cotacao_compra_material cm
       SET valor_unitario = x.preco, tipo_imposto = 'P', percentual_icms = 18, valor_imposto = 0,
           prazo_entrega = x.prazo_entrega,
           valor_total = norta_mat_pkg_cotacao_compra_material.valor_total_item(
               cm.quantidade_compra, x.preco, 'P', 0, 18, 0, 0, 0)
      FROM (SELECT c2.id_cotacao_compra_material, cf.prazo_entrega,
                   round(p.preco * (0.95 + 0.04 * ((cf.codigo_fornecedor * 3 + c2.codigo_material) % 5))
                         / norta_fin.valor_indice(cf.codigo_moeda, v_abertura), 2) preco
              FROM norta_mat.cotacao_compra_fornecedor cf
              JOIN norta_mat.cotacao_compra_material c2
                ON c2.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
              JOIN unnest(p_materiais, p_precos) AS p(material, preco) ON p.material = c2.codigo_material
             WHERE cf.id_cotacao_compra = v_id) x
     WHERE cm.id_cotacao_compra_material = x.id_cotacao_compra_material;

    UPDATE norta_mat.cotacao_compra_fornecedor cf
       SET valor_total = (SELECT coalesce(sum(cm.valor_total), 0) FROM norta_mat.cotacao_compra_material cm
                           WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor)
     WHERE cf.id_cotacao_compra = v_id;
    RETURN v_id;
END;
$$;

SELECT pg_temp.demo_processo(1, 1, 'PRODUTOS DE COPA E HIGIENE - REPOSIÇÃO DO REFEITÓRIO',
                             '{1,3,7}', '{1,2,1}', '{28 DDL,30/60 DDL,30/60/90 DDL}', '{10,15,7}',
                             '{1055,1056,1059,1060,1061}', '{40,30,60,50,8}', '{38.90,72.00,21.90,4.95,98.00}');

SELECT pg_temp.demo_processo(2, 3, 'CLIMATIZAÇÃO DO CPD DA FILIAL',
                             '{3,5}', '{1,1}', '{28 DDL,30/45/60 DDL - AÇOFORTE}', '{20,12}',
                             '{1057}', '{2}', '{5890.00}');

-- Closed by the routines a buyer's closing runs; the instalments of the second order then lose
-- a cent, which keeps the orders from going for approval until the buyer mends them.
DO $$
DECLARE
    v_id  numeric;
    v_ano numeric;
    v_num numeric;
BEGIN
    v_id := pg_temp.demo_processo(1, 5, 'SINALIZAÇÃO E CAMPANHA DE SEGURANÇA - BANNERS E FOLDERS',
                                  '{6,1}', '{1,1}', '{30/60 DDL,28 DDL}', '{12,8}',
                                  '{1058,1062}', '{12,5}', '{85.00,640.00}');
    SELECT c.ano_processo, c.numero_processo INTO v_ano, v_num
      FROM norta_mat.cotacao_compra c WHERE c.id_cotacao_compra = v_id;
    -- Each supplier is cheapest on one material, so each gets an order.
    UPDATE norta_mat.cotacao_compra_material cm
       SET valor_unitario = round(cm.valor_unitario * 0.8, 2),
           valor_total = norta_mat_pkg_cotacao_compra_material.valor_total_item(
               cm.quantidade_compra, round(cm.valor_unitario * 0.8, 2), 'P', 0, 18, 0, 0, 0)
      FROM norta_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = v_id
       AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND ((cf.codigo_fornecedor = 6 AND cm.codigo_material = 1058)
            OR (cf.codigo_fornecedor = 1 AND cm.codigo_material = 1062));
    PERFORM norta_mat_pkg_cotacao_compra.apurar_vencedor(v_id, date_trunc('day', LOCALTIMESTAMP(0)) - interval '5 days', 'N');
    PERFORM norta_mat_pkg_cotacao_compra.gerar_ordem_compra(v_ano, v_num);
    UPDATE norta_mat.pagamento_compra pc
       SET valor_parcela = pc.valor_parcela - 0.01
     WHERE (pc.ano_processo, pc.numero_processo, pc.codigo_fornecedor, pc.codigo_forma_pagamento) =
           (SELECT p2.ano_processo, p2.numero_processo, p2.codigo_fornecedor, p2.codigo_forma_pagamento
              FROM norta_mat.pagamento_compra p2
              JOIN norta_mat.ordem_compra o
                ON o.ano_processo = p2.ano_processo AND o.numero_processo = p2.numero_processo
               AND o.codigo_fornecedor = p2.codigo_fornecedor
             WHERE p2.ano_processo = v_ano AND p2.numero_processo = v_num
             ORDER BY o.numero_ordem_compra DESC, p2.data_vencimento DESC
             LIMIT 1);
END;
$$;
