-- The buyer's own choice of winners after the winners were determined: moving an item's
-- single winner to another participant, and sharing an item among several winners picked in
-- the session's keyed list. Both record the buyer's justification with the winning quotes.
--
-- Like the routines of the closing, each locks the process first and refuses a closed
-- purchase: of two buyers changing one item at once, the second waits and then works on what
-- the first left.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_cotacao_compra_material;

-- The process of a quotation, locked; refused once its purchase is closed.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.bloqueia_cotacao_aberta(p_id_cotacao_compra numeric)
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
        RAISE EXCEPTION 'A compra do processo %/% já foi fechada: não é possível alterar o vencedor.', v_ano, v_numero;
    END IF;
END;
$$;

-- Makes participant p_id_cotacao_compra_fornecedor the only winner of material
-- p_codigo_material in the quotation, with the justification on its quote.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.mudar_vencedor(p_id_cotacao_compra numeric,
                                                                                p_id_cotacao_compra_fornecedor numeric,
                                                                                p_codigo_material numeric,
                                                                                p_justificativa varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra_material.bloqueia_cotacao_aberta(p_id_cotacao_compra);
    IF NOT EXISTS (SELECT 1
                     FROM norta_mat.cotacao_compra_material cm
                     JOIN norta_mat.cotacao_compra_fornecedor cf
                       ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                    WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                      AND cm.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
                      AND cm.codigo_material = p_codigo_material) THEN
        RAISE EXCEPTION 'O participante % não cotou o material % nesta cotação.',
                        p_id_cotacao_compra_fornecedor, p_codigo_material;
    END IF;

    UPDATE norta_mat.cotacao_compra_material cm
       SET vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor THEN 1 ELSE 0 END,
           justificativa_vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
                                         THEN p_justificativa ELSE cm.justificativa_vencedor END
      FROM norta_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_codigo_material
       AND (cm.vencedor = 1 OR cm.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor);
END;
$$;

-- Applies the several-winners selection of the session's keyed list to material
-- p_codigo_material of the quotation: participants under key 0 win it (with the
-- justification), those under key 2 do not; only materials listed under key 1 count.
-- Participants of other quotations in the list are left alone.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.adicionar_vencedor(p_id_cotacao_compra numeric,
                                                                                    p_codigo_material numeric,
                                                                                    p_justificativa varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra_material.bloqueia_cotacao_aberta(p_id_cotacao_compra);
    IF NOT EXISTS (SELECT 1 FROM norta.clausula_in k WHERE k.chave = 1 AND k.numero = p_codigo_material) THEN
        RETURN;
    END IF;

    UPDATE norta_mat.cotacao_compra_material cm
       SET vencedor = v.vencedor,
           justificativa_vencedor = CASE WHEN v.vencedor = 1 THEN p_justificativa ELSE cm.justificativa_vencedor END
      FROM norta_mat.cotacao_compra_fornecedor cf,
           (SELECT DISTINCT k.numero, CASE k.chave WHEN 0 THEN 1 ELSE 0 END AS vencedor
              FROM norta.clausula_in k
             WHERE k.chave IN (0, 2)) v
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_codigo_material
       AND cm.id_cotacao_compra_fornecedor = v.numero
       AND (cm.vencedor IS DISTINCT FROM v.vencedor OR v.vencedor = 1);
END;
$$;

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_solicitacao_compra;

-- The observations of the purchase requests of a process for one material, one line each in
-- the order of the requests; NULL when none has one.
CREATE OR REPLACE FUNCTION norta_mat_pkg_solicitacao_compra.observacao(p_ano_processo numeric,
                                                                      p_numero_processo numeric,
                                                                      p_codigo_material numeric)
RETURNS varchar
LANGUAGE sql
STABLE
AS $$
    SELECT CAST(string_agg(trim(s.observacao), chr(10) ORDER BY s.ano_solicitacao, s.numero_solicitacao) AS varchar)
      FROM norta_mat.solicitacao_compra s
     WHERE s.ano_processo = p_ano_processo
       AND s.numero_processo = p_numero_processo
       AND s.codigo_material = p_codigo_material
       AND trim(s.observacao) <> ''
$$;
