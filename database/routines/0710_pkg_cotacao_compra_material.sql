-- Quotes of a purchase process: generating them for a new participant or material, their
-- total, and the participants' column order.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_cotacao_compra_material;
CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_cotacao_compra_fornecedor;

-- Total of one quote, as the item grid computes it: with tipo_imposto 'P' the ICMS and IPI
-- figures are percentages of quantity times price, otherwise amounts. Empty figures count 0.
-- Exact; only the zeros the division by 100 adds are dropped.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.valor_total_item(
    p_quantidade numeric, p_valor_unitario numeric, p_tipo_imposto varchar,
    p_valor_imposto numeric, p_percentual_icms numeric, p_valor_icms_st numeric,
    p_valor_desconto numeric, p_valor_acrescimo numeric)
RETURNS numeric
LANGUAGE sql
IMMUTABLE
PARALLEL SAFE
AS $$
    SELECT trim_scale(
           coalesce(p_quantidade, 0) * coalesce(p_valor_unitario, 0)
         + CASE WHEN p_tipo_imposto = 'P'
                THEN coalesce(p_quantidade, 0) * coalesce(p_valor_unitario, 0)
                     * (coalesce(p_percentual_icms, 0) + coalesce(p_valor_imposto, 0)) / 100
                ELSE coalesce(p_percentual_icms, 0) + coalesce(p_valor_imposto, 0)
           END
         + coalesce(p_valor_icms_st, 0) - coalesce(p_valor_desconto, 0) + coalesce(p_valor_acrescimo, 0))
$$;

-- What a process asks for, per material: the requests' unit (the material's own when they
-- name none) and their quantities converted to it, as the item grid converts them (a factor of
-- 1 leaves a quantity as it is).
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.quantidade_pedida(
    p_ano_processo numeric, p_numero_processo numeric)
RETURNS TABLE (codigo_material numeric, unidade varchar, quantidade numeric, marca varchar)
LANGUAGE sql
STABLE
AS $$
    SELECT s.codigo_material,
           CAST(coalesce(max(s.codigo_unidade_medida), max(m.codigo_unidade_medida)) AS varchar),
           sum(CASE WHEN f.fator = 1 THEN s.quantidade ELSE trim_scale(s.quantidade / f.fator) END),
           CAST(max(s.marca) AS varchar)
      FROM norta_mat.solicitacao_compra s
      JOIN norta_mat.material m ON m.codigo_material = s.codigo_material
     CROSS JOIN LATERAL (SELECT norta_mat.f_fator_conversao_compra(s.codigo_material, s.codigo_unidade_medida) AS fator) f
     WHERE s.ano_processo = p_ano_processo
       AND s.numero_processo = p_numero_processo
     GROUP BY s.codigo_material
$$;

-- Creates the quotes a quotation lacks. p_tipo 'F': for participant p_chave
-- (id_cotacao_compra_fornecedor), one per material of the process's requests; 'M': for
-- material p_chave, one per participant, and the quotes of that material that exist already
-- follow its new requested quantity.
-- A new quote asks for the requested quantity in the requests' unit (converted as the item
-- grid converts it). When the supplier holds a contract of the process's company valid today
-- with the material, the quote takes its price (per quote unit) and IPI, the contract's
-- delivery time and the contract item's id, so the screens keep the price.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(
    p_id_cotacao_compra numeric, p_tipo varchar, p_chave numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_ano     numeric;
    v_numero  numeric;
    v_empresa numeric;
    v_tipo    varchar := upper(trim(p_tipo));
BEGIN
    IF v_tipo IS NULL OR v_tipo NOT IN ('F', 'M') THEN
        RAISE EXCEPTION 'Tipo de geração da cotação inválido (%): use F para participante ou M para material.',
                        coalesce(p_tipo, 'vazio');
    END IF;
    IF p_chave IS NULL THEN
        RAISE EXCEPTION 'Informe o participante ou o material para gerar a cotação.';
    END IF;

    SELECT c.ano_processo, c.numero_processo, p.codigo_empresa
      INTO v_ano, v_numero, v_empresa
      FROM norta_mat.cotacao_compra c
      JOIN norta_mat.processo_compra p
        ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra;
    END IF;

    IF v_tipo = 'F' AND NOT EXISTS (SELECT 1
                                      FROM norta_mat.cotacao_compra_fornecedor cf
                                     WHERE cf.id_cotacao_compra_fornecedor = p_chave
                                       AND cf.id_cotacao_compra = p_id_cotacao_compra) THEN
        RAISE EXCEPTION 'O participante % não pertence à cotação de compra %.', p_chave, p_id_cotacao_compra;
    END IF;

    IF v_tipo = 'M' THEN
        UPDATE norta_mat.cotacao_compra_material cm
           SET quantidade = pe.quantidade,
               quantidade_compra = pe.quantidade,
               valor_total = norta_mat_pkg_cotacao_compra_material.valor_total_item(
                   pe.quantidade, cm.valor_unitario, cm.tipo_imposto, cm.valor_imposto,
                   cm.percentual_icms, cm.valor_icms_st, cm.valor_desconto, cm.valor_acrescimo)
          FROM norta_mat_pkg_cotacao_compra_material.quantidade_pedida(v_ano, v_numero) pe,
               norta_mat.cotacao_compra_fornecedor cf
         WHERE pe.codigo_material = p_chave
           AND cm.codigo_material = pe.codigo_material
           AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
           AND cf.id_cotacao_compra = p_id_cotacao_compra
           AND (cm.quantidade IS DISTINCT FROM pe.quantidade
                OR cm.quantidade_compra IS DISTINCT FROM pe.quantidade);
    END IF;

    -- Another session may create the same quote meanwhile: the unique key settles it.
    INSERT INTO norta_mat.cotacao_compra_material
        (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade,
         quantidade_compra, valor_unitario, tipo_imposto, valor_imposto, percentual_icms,
         valor_acrescimo, valor_desconto, valor_icms_st, valor_total, vencedor, prazo_entrega,
         marca, id_contrato_fornecedor_item)
    SELECT cf.id_cotacao_compra_fornecedor, pe.codigo_material, pe.unidade, pe.quantidade,
           pe.quantidade, coalesce(ct.valor_unitario, 0), 'P', coalesce(ct.valor_imposto, 0), 0,
           0, 0, 0,
           norta_mat_pkg_cotacao_compra_material.valor_total_item(
               pe.quantidade, coalesce(ct.valor_unitario, 0), 'P', coalesce(ct.valor_imposto, 0),
               0, 0, 0, 0),
           0, coalesce(ct.prazo_entrega, cf.prazo_entrega), pe.marca, ct.id_contrato_fornecedor_item
      FROM norta_mat.cotacao_compra_fornecedor cf
     CROSS JOIN norta_mat_pkg_cotacao_compra_material.quantidade_pedida(v_ano, v_numero) pe
      LEFT JOIN LATERAL (
            SELECT ci.id_contrato_fornecedor_item,
                   ci.valor_unitario * norta_mat.f_fator_conversao_compra(pe.codigo_material, pe.unidade)
                       AS valor_unitario,
                   ci.valor_imposto,
                   c.prazo_entrega
              FROM norta_mat.contrato_fornecedor c
              JOIN norta_mat.contrato_fornecedor_item ci
                ON ci.id_contrato_fornecedor = c.id_contrato_fornecedor
             WHERE c.codigo_fornecedor = cf.codigo_fornecedor
               AND c.codigo_empresa = v_empresa
               AND c.data_validade >= date_trunc('day', LOCALTIMESTAMP(0))
               AND ci.codigo_material = pe.codigo_material
             ORDER BY c.data_validade, c.id_contrato_fornecedor
             LIMIT 1
           ) ct ON true
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND (v_tipo = 'M' OR cf.id_cotacao_compra_fornecedor = p_chave)
       AND (v_tipo = 'F' OR pe.codigo_material = p_chave)
     ORDER BY cf.ordem, pe.codigo_material
    ON CONFLICT ON CONSTRAINT uk_cotacao_compra_material DO NOTHING;
END;
$$;

-- Closes the gaps a removed participant leaves: ORDEM becomes 1..N again, in the old order.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_fornecedor.reorganiza_ordem(p_id_cotacao_compra numeric)
RETURNS void
LANGUAGE sql
AS $$
    UPDATE norta_mat.cotacao_compra_fornecedor cf
       SET ordem = n.nova_ordem
      FROM (SELECT f.id_cotacao_compra_fornecedor,
                   row_number() OVER (ORDER BY f.ordem, f.id_cotacao_compra_fornecedor) AS nova_ordem
              FROM norta_mat.cotacao_compra_fornecedor f
             WHERE f.id_cotacao_compra = p_id_cotacao_compra) n
     WHERE cf.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
       AND cf.ordem <> n.nova_ordem
$$;
