-- Purchase requests in and out of a process: tying a pending request together with the quotes
-- of its material, the suppliers that join by a supply contract, and giving requests back.
SET client_encoding = 'UTF8';

-- Ties the pending request to the process of quotation p_id_cotacao_compra and generates the
-- quotes of its material for every participant: both or neither, so no request is left tied
-- to a process that shows no item for it. Returns the material.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(
    p_id_cotacao_compra numeric, p_ano_solicitacao numeric, p_numero_solicitacao numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    v_ano    numeric;
    v_numero numeric;
    s        record;
BEGIN
    SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
      FROM norta_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra;
    END IF;

    -- Another buyer may be taking the same request into another process.
    SELECT sol.* INTO s
      FROM norta_mat.solicitacao_compra sol
     WHERE sol.ano_solicitacao = p_ano_solicitacao
       AND sol.numero_solicitacao = p_numero_solicitacao
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Solicitação %/% não encontrada.', p_ano_solicitacao, p_numero_solicitacao;
    END IF;
    IF s.ano_processo IS NOT NULL OR s.forma IS DISTINCT FROM 1 OR s.aprovado IS DISTINCT FROM 'S'
       OR s.data_baixa IS NOT NULL OR s.usuario_baixa IS NOT NULL THEN
        RAISE EXCEPTION 'A solicitação %/% não está mais pendente: foi alterada ou incluída em um processo por outro usuário.',
                        p_ano_solicitacao, p_numero_solicitacao;
    END IF;

    UPDATE norta_mat.solicitacao_compra
       SET ano_processo = v_ano, numero_processo = v_numero
     WHERE ano_solicitacao = p_ano_solicitacao
       AND numero_solicitacao = p_numero_solicitacao;

    PERFORM norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(
        p_id_cotacao_compra, 'M', s.codigo_material);
    RETURN s.codigo_material;
END;
$$;

-- Suppliers holding a supply contract of the process's company valid today with an item of
-- the material, that are not participants of the quotation yet.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_fornecedor.contrato_disponivel(
    p_id_cotacao_compra numeric, p_codigo_material numeric)
RETURNS TABLE (codigo_fornecedor numeric)
LANGUAGE sql
STABLE
AS $$
    SELECT DISTINCT f.codigo_fornecedor
      FROM norta_mat.cotacao_compra c
      JOIN norta_mat.processo_compra p
        ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
      JOIN norta_mat.contrato_fornecedor f
        ON f.codigo_empresa = p.codigo_empresa
      JOIN norta_mat.contrato_fornecedor_item i
        ON i.id_contrato_fornecedor = f.id_contrato_fornecedor
     WHERE c.id_cotacao_compra = p_id_cotacao_compra
       AND f.data_validade >= date_trunc('day', LOCALTIMESTAMP(0))
       AND i.codigo_material = p_codigo_material
       AND NOT EXISTS (SELECT 1
                         FROM norta_mat.cotacao_compra_fornecedor cf
                        WHERE cf.id_cotacao_compra = c.id_cotacao_compra
                          AND cf.codigo_fornecedor = f.codigo_fornecedor)
     ORDER BY f.codigo_fornecedor;
$$;

-- Places left for participants joining by contract: a quotation holds five columns, counted
-- from the highest one taken (not from how many participants there are).
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_fornecedor.vagas_participante(
    p_id_cotacao_compra numeric)
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT 5 - coalesce(max(cf.ordem), 0)
      FROM norta_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra;
$$;

-- Gives back every request of the material in the process of quotation p_id_cotacao_compra
-- and deletes the material's quotes of that quotation, together. Returns how many requests
-- were given back.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.exclui_material(
    p_id_cotacao_compra numeric, p_codigo_material numeric)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    v_ano    numeric;
    v_numero numeric;
    v_qtde   integer;
BEGIN
    SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
      FROM norta_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra;
    END IF;

    UPDATE norta_mat.solicitacao_compra
       SET ano_processo = NULL, numero_processo = NULL
     WHERE ano_processo = v_ano
       AND numero_processo = v_numero
       AND codigo_material = p_codigo_material;
    GET DIAGNOSTICS v_qtde = ROW_COUNT;

    DELETE FROM norta_mat.cotacao_compra_material cm
     WHERE cm.codigo_material = p_codigo_material
       AND cm.id_cotacao_compra_fornecedor IN (SELECT cf.id_cotacao_compra_fornecedor
                                                 FROM norta_mat.cotacao_compra_fornecedor cf
                                                WHERE cf.id_cotacao_compra = p_id_cotacao_compra);
    RETURN v_qtde;
END;
$$;

-- Gives back one request of the process of quotation p_id_cotacao_compra; a request of
-- another process is left alone. Returns its material.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_material.exclui_solicitacao(
    p_id_cotacao_compra numeric, p_ano_solicitacao numeric, p_numero_solicitacao numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
    v_material numeric;
BEGIN
    UPDATE norta_mat.solicitacao_compra s
       SET ano_processo = NULL, numero_processo = NULL
      FROM norta_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = p_id_cotacao_compra
       AND s.ano_processo = c.ano_processo
       AND s.numero_processo = c.numero_processo
       AND s.ano_solicitacao = p_ano_solicitacao
       AND s.numero_solicitacao = p_numero_solicitacao
    RETURNING s.codigo_material INTO v_material;
    IF v_material IS NULL THEN
        RAISE EXCEPTION 'A solicitação %/% não pertence mais a este processo de compra.',
                        p_ano_solicitacao, p_numero_solicitacao;
    END IF;
    RETURN v_material;
END;
$$;
