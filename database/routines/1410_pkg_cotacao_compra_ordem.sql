-- Winners of a quotation, the purchase orders of a closed process and their instalments, and
-- the financial calendar the due dates follow.
--
-- Every routine that changes a process locks its row first (FOR NO KEY UPDATE, the lock the
-- process summaries take too) and only then looks at what exists: of two buyers acting on one
-- process at the same moment, the second waits for the first and then finds its work done.
-- All of them work on sets of rows; none loops over items or participants.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_cotacao_compra;
CREATE SCHEMA IF NOT EXISTS norta_fin_pkg_financeiro;

-- The due date the company's calendar gives for a date: the same day, or the next day that is
-- neither a Saturday, a Sunday nor a holiday of the company or of all companies.
CREATE OR REPLACE FUNCTION norta_fin_pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data timestamp)
RETURNS timestamp
LANGUAGE sql
STABLE
STRICT
AS $$
    SELECT CAST(min(d.dia) AS timestamp(0))
      FROM generate_series(date_trunc('day', p_data), date_trunc('day', p_data) + interval '366 days',
                           interval '1 day') AS d(dia)
     WHERE extract(isodow FROM d.dia) < 6
       AND NOT EXISTS (SELECT 1
                         FROM norta_fin.feriado f
                        WHERE f.data = d.dia
                          AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_codigo_empresa))
$$;

-- Locks the process (and through it its quotation) for the routines below; returns its
-- company.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.bloqueia_processo(p_ano_processo numeric,
                                                                          p_numero_processo numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric;
BEGIN
    SELECT p.codigo_empresa INTO v_empresa
      FROM norta_mat.processo_compra p
     WHERE p.ano_processo = p_ano_processo
       AND p.numero_processo = p_numero_processo
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Processo de compra %/% não encontrado.', p_ano_processo, p_numero_processo;
    END IF;
    RETURN v_empresa;
END;
$$;

-- Total of each order of a process as the closing dialog computes it: the items (each rounded
-- to cents), their ICMS and ST, the order's IPI and freight, less its discount, plus its
-- addition, rounded to cents. Its instalments must add up to exactly this.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.total_ordem_compra(p_ano_processo numeric,
                                                                           p_numero_processo numeric)
RETURNS TABLE (ano_ordem_compra numeric, numero_ordem_compra numeric, codigo_fornecedor numeric,
               total_ordem numeric)
LANGUAGE sql
STABLE
AS $$
    SELECT o.ano_ordem_compra, o.numero_ordem_compra, o.codigo_fornecedor,
           round(coalesce(i.subtotal, 0) + o.ipi + coalesce(i.total_icms, 0) + coalesce(i.total_st, 0)
                 + o.frete - o.valor_descontos + o.valor_acrescimos, 2)
      FROM norta_mat.ordem_compra o
      LEFT JOIN LATERAL (SELECT sum(round(ic.valor_total, 2)) subtotal,
                                sum(round(ic.quantidade * ic.valor_unitario * ic.percentual_icms / 100, 2)) total_icms,
                                sum(coalesce(ic.valor_icms_st, 0)) total_st
                           FROM norta_mat.item_compra ic
                          WHERE ic.ano_ordem_compra = o.ano_ordem_compra
                            AND ic.numero_ordem_compra = o.numero_ordem_compra) i ON true
     WHERE o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo
$$;

-- Determines the winners of a quotation: for each material, the quote whose total (converted
-- to the national currency at p_data_base when p_converter is 'S', rounded to cents, as the
-- item grid shows it) is the lowest above zero. A tie goes to the shorter delivery time (the
-- quote's, else the participant's; none counts as the longest), then to the participant
-- further left (lower ORDEM). With BRC tracking in force, a material of a BRC class can only be
-- won by a participant whose latest homologation is in force and covers that class; a material
-- nobody may win is left without a winner, for the caller to refuse.
-- One winner per material: sharing a material among several winners, where the parameters
-- allow it, is the buyer's choice, made afterwards with the quantities of each.
-- Refused while a participant is open or when the purchase is closed; a quotation that already
-- has winners is left as it is.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.apurar_vencedor(p_id_cotacao_compra numeric,
                                                                        p_data_base timestamp,
                                                                        p_converter varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_ano     numeric;
    v_numero  numeric;
    v_empresa numeric;
    v_brc     boolean;
    v_abertos text;
    v_vencedoras numeric[];
BEGIN
    SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
      FROM norta_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra;
    END IF;
    v_empresa := norta_mat_pkg_cotacao_compra.bloqueia_processo(v_ano, v_numero);

    IF EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                WHERE o.ano_processo = v_ano AND o.numero_processo = v_numero) THEN
        RAISE EXCEPTION 'A compra do processo %/% já foi fechada: não é possível apurar o vencedor.', v_ano, v_numero;
    END IF;
    IF EXISTS (SELECT 1
                 FROM norta_mat.cotacao_compra_material cm
                 JOIN norta_mat.cotacao_compra_fornecedor cf
                   ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                  AND cm.vencedor = 1) THEN
        RETURN;
    END IF;
    SELECT string_agg(upper(coalesce(f.nome_fantasia, f.razao_social)), '; ' ORDER BY cf.ordem) INTO v_abertos
      FROM norta_mat.cotacao_compra_fornecedor cf
      JOIN norta_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cf.encerrada = 0;
    IF v_abertos IS NOT NULL THEN
        RAISE EXCEPTION 'Os participantes (%) ainda não encerraram a cotação !', v_abertos;
    END IF;

    SELECT coalesce(pm.utiliza_normativa_brc, 0) = 1 INTO v_brc
      FROM norta_mat.parametro_materiais pm
     WHERE pm.codigo_empresa = v_empresa;
    v_brc := coalesce(v_brc, false);

    -- The winners first, then their marks by key: the update reads no other quote.
    WITH participante AS MATERIALIZED (
        -- Once per participant: its currency's value and its BRC homologation in force.
        SELECT cf.id_cotacao_compra_fornecedor, cf.ordem, cf.prazo_entrega,
               CASE WHEN p_converter = 'S' THEN norta_fin.valor_indice(cf.codigo_moeda, p_data_base) ELSE 1 END indice,
               h.id_homolog_fornecedor
          FROM norta_mat.cotacao_compra_fornecedor cf
          LEFT JOIN LATERAL (SELECT CASE WHEN v.descricao_situacao = 'VIGENTE' THEN v.id_homolog_fornecedor END
                                    AS id_homolog_fornecedor
                               FROM norta_mat.v_brc_homolog_forncedor v
                              WHERE v_brc
                                AND v.codigo_fornecedor = cf.codigo_fornecedor
                              ORDER BY v.data_final DESC, v.id_homolog_fornecedor DESC
                              LIMIT 1) h ON true
         WHERE cf.id_cotacao_compra = p_id_cotacao_compra
    ), candidata AS (
        SELECT cm.id_cotacao_compra_material, cm.codigo_material,
               CASE WHEN p_converter = 'S' THEN round(cm.valor_total * pa.indice, 2) ELSE cm.valor_total END total,
               coalesce(cm.prazo_entrega, pa.prazo_entrega) prazo,
               pa.ordem
          FROM participante pa
          JOIN norta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = pa.id_cotacao_compra_fornecedor
          JOIN norta_mat.material m ON m.codigo_material = cm.codigo_material
         WHERE cm.valor_total > 0
           AND (NOT v_brc
                OR m.id_tipo_material_brc IS NULL
                OR EXISTS (SELECT 1
                             FROM norta_mat.brc_homolog_fornec_material hm
                            WHERE hm.id_homolog_fornecedor = pa.id_homolog_fornecedor
                              AND hm.id_tipo_material_brc = m.id_tipo_material_brc))
    )
    SELECT array_agg(v.id_cotacao_compra_material) INTO v_vencedoras
      FROM (SELECT DISTINCT ON (c.codigo_material) c.id_cotacao_compra_material
              FROM candidata c
             WHERE c.total > 0
             ORDER BY c.codigo_material, c.total, c.prazo NULLS LAST, c.ordem) v;

    UPDATE norta_mat.cotacao_compra_material cm
       SET vencedor = 1
     WHERE cm.id_cotacao_compra_material = ANY (v_vencedoras);
END;
$$;

-- Clears every winner mark of a quotation; refused once the purchase is closed.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.cancelar_apuracao_vencedor(p_id_cotacao_compra numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_ano    numeric;
    v_numero numeric;
BEGIN
    SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
      FROM norta_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra;
    END IF;
    PERFORM norta_mat_pkg_cotacao_compra.bloqueia_processo(v_ano, v_numero);
    IF EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                WHERE o.ano_processo = v_ano AND o.numero_processo = v_numero) THEN
        RAISE EXCEPTION 'A compra do processo %/% já foi fechada: desfaça o fechamento antes de limpar os vencedores.',
                        v_ano, v_numero;
    END IF;
    UPDATE norta_mat.cotacao_compra_material cm
       SET vencedor = 0
      FROM norta_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND cm.vencedor = 1;
END;
$$;

-- Builds again the instalments of the orders of a process (of one supplier, or of all when
-- p_codigo_fornecedor is NULL) from the payment term its participant chose. Each payment form
-- of the term gets its share of the order's total (by percentage, or equal shares when no
-- percentage is given); the last instalment takes what rounding leaves, so that they add up
-- to the total to the cent. An instalment falls the payment form's days after the delivery
-- forecast (or on the term's fixed date, for a form that asks for one), moved by the
-- company's calendar. A participant without a term, or with a term without instalments, is
-- refused with its name.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.monta_parcelas_ordem_compra(p_ano_processo numeric,
                                                                                    p_numero_processo numeric,
                                                                                    p_codigo_fornecedor numeric DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_falta record;
BEGIN
    SELECT coalesce(f.nome_fantasia, f.razao_social) fornecedor, cp.descricao condicao INTO v_falta
      FROM norta_mat.ordem_compra o
      JOIN norta_mat.cotacao_compra c
        ON c.ano_processo = o.ano_processo AND c.numero_processo = o.numero_processo
      JOIN norta_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra = c.id_cotacao_compra AND cf.codigo_fornecedor = o.codigo_fornecedor
      JOIN norta_mat.fornecedor f ON f.codigo_fornecedor = o.codigo_fornecedor
      LEFT JOIN norta_mat.condicao_pagamento_compra cp
        ON cp.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra
     WHERE o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo
       AND (p_codigo_fornecedor IS NULL OR o.codigo_fornecedor = p_codigo_fornecedor)
       AND NOT EXISTS (SELECT 1 FROM norta_mat.condicao_pagamento_compra_item ci
                        WHERE ci.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra)
     ORDER BY o.numero_ordem_compra
     LIMIT 1;
    IF FOUND THEN
        IF v_falta.condicao IS NULL THEN
            RAISE EXCEPTION 'O participante % não tem condição de pagamento. Informe-a antes de fechar a compra.',
                            v_falta.fornecedor;
        END IF;
        RAISE EXCEPTION 'A condição de pagamento "%" do participante % não tem parcelas cadastradas. Cadastre-as antes de fechar a compra.',
                        v_falta.condicao, v_falta.fornecedor;
    END IF;

    DELETE FROM norta_mat.pagamento_compra pc
     WHERE pc.ano_processo = p_ano_processo
       AND pc.numero_processo = p_numero_processo
       AND (p_codigo_fornecedor IS NULL OR pc.codigo_fornecedor = p_codigo_fornecedor);

    INSERT INTO norta_mat.pagamento_compra
        (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento, data_vencimento, valor_parcela)
    WITH ordem AS (
        SELECT o.ano_processo, o.numero_processo, o.codigo_fornecedor, o.codigo_empresa,
               coalesce(o.previsao_entrega, date_trunc('day', o.data_emissao)) referencia,
               t.total_ordem, cf.id_condicao_pagamento_compra
          FROM norta_mat_pkg_cotacao_compra.total_ordem_compra(p_ano_processo, p_numero_processo) t
          JOIN norta_mat.ordem_compra o
            ON o.ano_ordem_compra = t.ano_ordem_compra AND o.numero_ordem_compra = t.numero_ordem_compra
          JOIN norta_mat.cotacao_compra c
            ON c.ano_processo = o.ano_processo AND c.numero_processo = o.numero_processo
          JOIN norta_mat.cotacao_compra_fornecedor cf
            ON cf.id_cotacao_compra = c.id_cotacao_compra AND cf.codigo_fornecedor = o.codigo_fornecedor
         WHERE p_codigo_fornecedor IS NULL OR o.codigo_fornecedor = p_codigo_fornecedor
    ), forma AS (
        -- One instalment per payment form of the term.
        SELECT o.ano_processo, o.numero_processo, o.codigo_fornecedor, o.codigo_empresa, o.referencia,
               o.total_ordem, ci.codigo_forma_pagamento, fp.dias,
               sum(ci.percentual_pagamento) percentual,
               max(ci.data) FILTER (WHERE fp.data = 1) data_fixa
          FROM ordem o
          JOIN norta_mat.condicao_pagamento_compra_item ci
            ON ci.id_condicao_pagamento_compra = o.id_condicao_pagamento_compra
          JOIN norta_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = ci.codigo_forma_pagamento
         GROUP BY o.ano_processo, o.numero_processo, o.codigo_fornecedor, o.codigo_empresa, o.referencia,
                  o.total_ordem, ci.codigo_forma_pagamento, fp.dias
    ), parte AS (
        SELECT f.*,
               CASE WHEN sum(f.percentual) OVER w > 0
                    THEN round(f.total_ordem * f.percentual / sum(f.percentual) OVER w, 2)
                    ELSE round(f.total_ordem / count(*) OVER w, 2)
               END valor,
               row_number() OVER (w ORDER BY f.dias DESC, f.codigo_forma_pagamento DESC) desde_ultima
          FROM forma f
        WINDOW w AS (PARTITION BY f.codigo_fornecedor)
    )
    SELECT p.ano_processo, p.numero_processo, p.codigo_fornecedor, p.codigo_forma_pagamento,
           coalesce(date_trunc('day', p.data_fixa),
                    norta_fin_pkg_financeiro.vencimento_prorrogado(
                        p.codigo_empresa, p.referencia + make_interval(days => CAST(p.dias AS integer)))),
           CASE WHEN p.desde_ultima = 1
                THEN p.total_ordem - (sum(p.valor) OVER (PARTITION BY p.codigo_fornecedor) - p.valor)
                ELSE p.valor
           END
      FROM parte p;
END;
$$;

-- Closes a purchase: one order per participant that won something, with its won materials,
-- quantities, prices and taxes, the participant's currency, freight, delivery place and time,
-- its discount and addition (a percentage as such, an amount in proportion to what it won),
-- the purchase requests tied to the items that buy them, and the instalments of its payment
-- term. A material shared among several winners is bought from each in the quantity given to
-- it; a material with one winner in the quantity it quoted.
-- A process that already has orders is left as it is: of two buyers closing at once, the
-- second finds the first one's orders.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.gerar_ordem_compra(p_ano_processo numeric,
                                                                           p_numero_processo numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa numeric;
    v_id      numeric;
    v_abertos text;
BEGIN
    v_empresa := norta_mat_pkg_cotacao_compra.bloqueia_processo(p_ano_processo, p_numero_processo);
    IF EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo) THEN
        RETURN;
    END IF;

    SELECT c.id_cotacao_compra INTO v_id
      FROM norta_mat.cotacao_compra c
     WHERE c.ano_processo = p_ano_processo AND c.numero_processo = p_numero_processo;
    IF v_id IS NULL OR NOT EXISTS (SELECT 1
                                     FROM norta_mat.cotacao_compra_material cm
                                     JOIN norta_mat.cotacao_compra_fornecedor cf
                                       ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                                    WHERE cf.id_cotacao_compra = v_id
                                      AND cm.vencedor = 1) THEN
        RAISE EXCEPTION 'Não é possível Fechar a Compra do processo %/% sem antes Apurar o Vencedor!',
                        p_ano_processo, p_numero_processo;
    END IF;
    SELECT string_agg(upper(coalesce(f.nome_fantasia, f.razao_social)), '; ' ORDER BY cf.ordem) INTO v_abertos
      FROM norta_mat.cotacao_compra_fornecedor cf
      JOIN norta_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
     WHERE cf.id_cotacao_compra = v_id
       AND cf.encerrada = 0;
    IF v_abertos IS NOT NULL THEN
        RAISE EXCEPTION 'Os participantes (%) ainda não encerraram a cotação !', v_abertos;
    END IF;

    WITH ganha AS (
        SELECT cf.id_cotacao_compra_fornecedor, cf.codigo_fornecedor, cm.codigo_material,
               cm.codigo_unidade_medida, cm.marca, cm.valor_unitario, cm.tipo_imposto,
               cm.valor_imposto, cm.percentual_icms, cm.valor_icms_st, cm.valor_total, cm.prazo_entrega,
               coalesce(cm.valor_acrescimo, 0) - coalesce(cm.valor_desconto, 0) ajuste,
               CASE WHEN count(*) OVER (PARTITION BY cm.codigo_material) > 1
                    THEN coalesce(cm.quantidade, 0)
                    ELSE coalesce(cm.quantidade_compra, 0)
               END quantidade,
               cm.quantidade_compra
          FROM norta_mat.cotacao_compra_fornecedor cf
          JOIN norta_mat.cotacao_compra_material cm
            ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
         WHERE cf.id_cotacao_compra = v_id
           AND cm.vencedor = 1
    ), item AS (
        -- fator: the part of the quote bought (below 1 when the material is shared).
        SELECT g.*, g.quantidade * coalesce(g.valor_unitario, 0) bruto,
               CASE WHEN coalesce(g.quantidade_compra, 0) = 0 OR g.quantidade = g.quantidade_compra THEN 1
                    ELSE g.quantidade / g.quantidade_compra END fator
          FROM ganha g
    ), item_valor AS (
        SELECT i.*,
               round(i.bruto + i.ajuste * i.fator, 2) total_item,
               -- Taxes typed as amounts become the percentages of the price they make.
               CASE WHEN i.tipo_imposto = 'P' THEN coalesce(i.percentual_icms, 0)
                    WHEN i.bruto > 0 THEN trim_scale(coalesce(i.percentual_icms, 0) * i.fator * 100 / i.bruto)
                    ELSE 0 END pct_icms,
               CASE WHEN i.tipo_imposto = 'P' THEN coalesce(i.valor_imposto, 0)
                    WHEN i.bruto > 0 THEN trim_scale(coalesce(i.valor_imposto, 0) * i.fator * 100 / i.bruto)
                    ELSE 0 END pct_ipi,
               coalesce(i.valor_icms_st, 0) * i.fator st,
               coalesce(i.valor_total, 0) * i.fator cotado
          FROM item i
    ), cabecalho AS (
        SELECT cf.id_cotacao_compra_fornecedor, cf.codigo_fornecedor, cf.ordem, cf.codigo_moeda,
               coalesce(cf.sequencial_local_entrega, p.sequencial_local_entrega) local_entrega,
               coalesce(cf.prazo_entrega, v.prazo) prazo, cf.tipo_frete, coalesce(cf.valor_frete, 0) frete,
               cf.observacao,
               CASE WHEN cf.tipo_desconto = 'P' THEN coalesce(cf.desconto, 0) ELSE 0 END desconto,
               CASE WHEN cf.tipo_acrescimo = 'P' THEN coalesce(cf.acrescimo, 0) ELSE 0 END acrescimos,
               round(CASE WHEN cf.tipo_desconto = 'P' THEN coalesce(cf.desconto, 0) / 100 * v.cotado
                          WHEN t.cotado > 0 THEN coalesce(cf.desconto, 0) * v.cotado / t.cotado
                          ELSE 0 END, 2) valor_descontos,
               round(CASE WHEN cf.tipo_acrescimo = 'P' THEN coalesce(cf.acrescimo, 0) / 100 * v.cotado
                          WHEN t.cotado > 0 THEN coalesce(cf.acrescimo, 0) * v.cotado / t.cotado
                          ELSE 0 END, 2) valor_acrescimos,
               v.ipi
          FROM (SELECT iv.id_cotacao_compra_fornecedor, sum(iv.cotado) cotado, max(iv.prazo_entrega) prazo,
                       sum(round(iv.bruto * iv.pct_ipi / 100, 2)) ipi
                  FROM item_valor iv
                 GROUP BY iv.id_cotacao_compra_fornecedor) v
          JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = v.id_cotacao_compra_fornecedor
          JOIN norta_mat.processo_compra p
            ON p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
          LEFT JOIN LATERAL (SELECT sum(cm.valor_total) cotado
                               FROM norta_mat.cotacao_compra_material cm
                              WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) t ON true
    ), ordem AS (
        INSERT INTO norta_mat.ordem_compra
            (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo,
             codigo_fornecedor, codigo_indice, sequencial_local_entrega, data_emissao, prazo_entrega,
             previsao_entrega, tipo_frete, frete, ipi, desconto, acrescimos, valor_descontos,
             valor_acrescimos, observacao)
        SELECT extract(year FROM LOCALTIMESTAMP(0)), nextval('norta_mat.sq_numero_ordem_compra'), v_empresa,
               p_ano_processo, p_numero_processo, c.codigo_fornecedor, c.codigo_moeda, c.local_entrega,
               LOCALTIMESTAMP(0), c.prazo,
               date_trunc('day', LOCALTIMESTAMP(0)) + make_interval(days => CAST(coalesce(c.prazo, 0) AS integer)),
               c.tipo_frete, c.frete, c.ipi, c.desconto, c.acrescimos, c.valor_descontos, c.valor_acrescimos,
               c.observacao
          FROM cabecalho c
         ORDER BY c.ordem
        RETURNING ano_ordem_compra, numero_ordem_compra, codigo_fornecedor
    )
    INSERT INTO norta_mat.item_compra
        (ano_ordem_compra, numero_ordem_compra, codigo_material, unidade_medida, marca, quantidade,
         valor_unitario, valor_total, percentual_icms, percentual_ipi, valor_icms_st, aprovado)
    SELECT o.ano_ordem_compra, o.numero_ordem_compra, iv.codigo_material, iv.codigo_unidade_medida, iv.marca,
           iv.quantidade, coalesce(iv.valor_unitario, 0), iv.total_item, iv.pct_icms, iv.pct_ipi, iv.st, 1
      FROM item_valor iv
      JOIN ordem o ON o.codigo_fornecedor = iv.codigo_fornecedor
     ORDER BY o.numero_ordem_compra, iv.codigo_material;

    -- The requests are bought by the item of their material (the first, when it is shared).
    UPDATE norta_mat.solicitacao_compra s
       SET id_item_compra = i.id_item_compra
      FROM (SELECT ic.codigo_material, min(ic.id_item_compra) id_item_compra
              FROM norta_mat.ordem_compra o
              JOIN norta_mat.item_compra ic
                ON ic.ano_ordem_compra = o.ano_ordem_compra AND ic.numero_ordem_compra = o.numero_ordem_compra
             WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
             GROUP BY ic.codigo_material) i
     WHERE s.ano_processo = p_ano_processo
       AND s.numero_processo = p_numero_processo
       AND s.codigo_material = i.codigo_material
       AND s.id_item_compra IS DISTINCT FROM i.id_item_compra;

    PERFORM norta_mat_pkg_cotacao_compra.monta_parcelas_ordem_compra(p_ano_processo, p_numero_processo);
END;
$$;

-- The orders of a closed process follow their participants' delivery time and payment term
-- again: new delivery forecast from the emission date, instalments built again from the term.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.alterar_ordem_compra(p_ano_processo numeric,
                                                                             p_numero_processo numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra.bloqueia_processo(p_ano_processo, p_numero_processo);
    IF NOT EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                    WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo) THEN
        RETURN;
    END IF;
    UPDATE norta_mat.ordem_compra o
       SET prazo_entrega = cf.prazo_entrega,
           previsao_entrega = date_trunc('day', o.data_emissao)
                            + make_interval(days => CAST(cf.prazo_entrega AS integer))
      FROM norta_mat.cotacao_compra c
      JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra
     WHERE c.ano_processo = p_ano_processo
       AND c.numero_processo = p_numero_processo
       AND o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo
       AND cf.codigo_fornecedor = o.codigo_fornecedor
       AND cf.prazo_entrega IS NOT NULL
       AND o.prazo_entrega IS DISTINCT FROM cf.prazo_entrega;
    PERFORM norta_mat_pkg_cotacao_compra.monta_parcelas_ordem_compra(p_ano_processo, p_numero_processo);
END;
$$;

-- Releases every order of a process for approval (the process becomes 'E'). Refused, with
-- nothing released, when the process has no order or when the instalments of an order do not
-- add up to its total to the cent (the first such order is named).
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.liberar_ordem_compra(p_ano_processo numeric,
                                                                             p_numero_processo numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_erro record;
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra.bloqueia_processo(p_ano_processo, p_numero_processo);
    IF NOT EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                    WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo) THEN
        RAISE EXCEPTION 'O processo de compra %/% não tem ordens de compra para enviar para aprovação.',
                        p_ano_processo, p_numero_processo;
    END IF;
    SELECT concat(t.ano_ordem_compra, '/', t.numero_ordem_compra) oc, t.total_ordem, s.soma INTO v_erro
      FROM norta_mat_pkg_cotacao_compra.total_ordem_compra(p_ano_processo, p_numero_processo) t
      LEFT JOIN LATERAL (SELECT round(sum(pc.valor_parcela), 2) soma
                           FROM norta_mat.pagamento_compra pc
                          WHERE pc.ano_processo = p_ano_processo
                            AND pc.numero_processo = p_numero_processo
                            AND pc.codigo_fornecedor = t.codigo_fornecedor) s ON true
     WHERE s.soma IS DISTINCT FROM t.total_ordem
     ORDER BY t.ano_ordem_compra, t.numero_ordem_compra
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Atenção! Ordem de Compra (%), não confere os valores das parcelas com os valores da compra, total das parcelas (%), total da compra (%).',
                        v_erro.oc, coalesce(to_char(v_erro.soma, 'FM999999999990.00'), '0.00'),
                        to_char(v_erro.total_ordem, 'FM999999999990.00');
    END IF;
    UPDATE norta_mat.processo_compra p
       SET situacao = 'E',
           data_encerramento = LOCALTIMESTAMP(0)
     WHERE p.ano_processo = p_ano_processo
       AND p.numero_processo = p_numero_processo;
END;
$$;

-- Undoes a closing: the process's orders (with their items) and instalments are deleted, its
-- requests are free to be bought again and the process is back in elaboration ('D'). The
-- winners stay. An order with deliveries cannot be deleted, which refuses the whole undo.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.excluir_ordem_compra(p_ano_processo numeric,
                                                                             p_numero_processo numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra.bloqueia_processo(p_ano_processo, p_numero_processo);
    DELETE FROM norta_mat.pagamento_compra pc
     WHERE pc.ano_processo = p_ano_processo
       AND pc.numero_processo = p_numero_processo;
    DELETE FROM norta_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo
       AND o.numero_processo = p_numero_processo;
    UPDATE norta_mat.processo_compra p
       SET situacao = 'D',
           data_encerramento = NULL
     WHERE p.ano_processo = p_ano_processo
       AND p.numero_processo = p_numero_processo
       AND (p.situacao <> 'D' OR p.data_encerramento IS NOT NULL);
END;
$$;

-- The name of a material as a supplier's documents give it. No register keeps suppliers' own
-- names yet, so it is the material's name.
CREATE OR REPLACE FUNCTION norta_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric)
RETURNS varchar
LANGUAGE sql
STABLE
AS $$
    SELECT CAST(m.nome AS varchar) FROM norta_mat.material m WHERE m.codigo_material = p_codigo_material
$$;
