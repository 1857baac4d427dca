-- The approval of purchase orders, as the ERP's approval workflow answers them, and the two
-- functions the printed purchase order reads.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_ger_pkg_workflow;

-- Approves (p_resposta 'A') or refuses ('R') the orders of a process that were released for
-- approval and are not answered yet: each gets aprovado 'S' or 'N' with the day and time, and a
-- row of the workflow history (id_tabela_base 2, chave = sequencial_ordem_compra) in the name
-- of p_usuario. p_numero_ordem_compra answers that one order only. Returns how many orders were
-- answered. Purchasing never calls this: approval is another department's work, and this is
-- what its workflow does when the approver answers. Demo data and tests use it the same way.
--
--   SELECT norta_ger_pkg_workflow.responder_ordem_compra(2026, 15, 'A', 'GERENTE');
CREATE OR REPLACE FUNCTION norta_ger_pkg_workflow.responder_ordem_compra(
    p_ano_processo numeric,
    p_numero_processo numeric,
    p_resposta varchar,
    p_usuario varchar DEFAULT NULL,
    p_numero_ordem_compra numeric DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    v_situacao varchar;
    v_usuario varchar := upper(trim(coalesce(p_usuario, session_user)));
    v_agora timestamp(0) := LOCALTIMESTAMP(0);
    v_total integer;
BEGIN
    IF p_resposta IS NULL OR p_resposta NOT IN ('A', 'R') THEN
        RAISE EXCEPTION 'Resposta de aprovação inválida: %. Use A (aprovar) ou R (reprovar).', p_resposta;
    END IF;
    -- One answer per order: two approvers at once wait for each other here.
    SELECT p.situacao INTO v_situacao
      FROM norta_mat.processo_compra p
     WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Processo de compra %/% não encontrado.', p_ano_processo, p_numero_processo;
    END IF;
    IF v_situacao <> 'E' THEN
        RAISE EXCEPTION 'As ordens de compra do processo %/% não foram liberadas para aprovação.',
            p_ano_processo, p_numero_processo;
    END IF;

    WITH respondidas AS (
        UPDATE norta_mat.ordem_compra o
           SET aprovado = CASE p_resposta WHEN 'A' THEN 'S' ELSE 'N' END,
               data_aprovacao = v_agora
         WHERE o.ano_processo = p_ano_processo
           AND o.numero_processo = p_numero_processo
           AND o.aprovado IS NULL
           AND (p_numero_ordem_compra IS NULL OR o.numero_ordem_compra = p_numero_ordem_compra)
        RETURNING o.sequencial_ordem_compra
    ), historico AS (
        INSERT INTO norta_ger.historico_workflow (id_tabela_base, chave, usuario, resposta, data)
        SELECT 2, r.sequencial_ordem_compra, v_usuario, p_resposta, v_agora
          FROM respondidas r
        RETURNING 1
    )
    SELECT count(*) INTO v_total FROM historico;
    RETURN v_total;
END;
$$;

-- The supplier's own name for a material, when it has one; NULL lets the caller use the
-- material's name. Kept when another screen already brought it.
DO $$
BEGIN
    IF to_regprocedure('norta_mat.nome_material(numeric, numeric)') IS NULL THEN
        EXECUTE $f$
            CREATE FUNCTION norta_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric)
            RETURNS varchar
            LANGUAGE sql STABLE
            AS 'SELECT CAST(NULL AS varchar)'
        $f$;
    END IF;
END;
$$;

-- The payment condition of an order as printed: the instalments' days ("30/60/90 DDL") of the
-- order's supplier in its process; NULL when it has none, so the printed order falls back to the
-- condition chosen in the quotation.
CREATE OR REPLACE FUNCTION norta_mat.f_condicao_pagamento(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT CAST(string_agg(CAST(coalesce(f.dias, 0) AS varchar), '/' ORDER BY coalesce(f.dias, 0))
                || ' DDL' AS varchar)
      FROM norta_mat.ordem_compra o
      JOIN norta_mat.pagamento_compra pc
        ON pc.ano_processo = o.ano_processo
       AND pc.numero_processo = o.numero_processo
       AND pc.codigo_fornecedor = o.codigo_fornecedor
      LEFT JOIN norta_mat.forma_pagamento f ON f.codigo_forma_pagamento = pc.codigo_forma_pagamento
     WHERE o.ano_ordem_compra = p_ano_ordem_compra
       AND o.numero_ordem_compra = p_numero_ordem_compra
$$;
