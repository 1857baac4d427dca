-- Keeps norta_mat.resumo_processo_compra in step with what it sums up: every statement that
-- writes a process, its quotation, participants, history, orders, items or deliveries
-- recomputes the processes it touched (before and after the change), once per statement.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_resumo_processo;

-- Recomputes the summary of the given processes (pairs of year and number; NULLs and
-- processes that no longer exist are skipped). The rows are locked first, so that of two
-- transactions changing one process the later one counts what the earlier one committed.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.recalcula(p_anos numeric[], p_numeros numeric[])
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM 1
       FROM norta_mat.resumo_processo_compra r
      WHERE (r.ano_processo, r.numero_processo) IN (SELECT * FROM unnest(p_anos, p_numeros))
      ORDER BY r.ano_processo, r.numero_processo
        FOR UPDATE;

    INSERT INTO norta_mat.resumo_processo_compra AS r
        (ano_processo, numero_processo, id_cotacao_compra, codigo_situacao, previsao_pendente,
         qtde_encerrada, qtde_total, ordem_compra, qtde_historico)
    SELECT p.ano_processo, p.numero_processo, c.id_cotacao_compra,
           -- The first rule that holds, 9 down to 1; 6 and 5 are one here (see the table).
           CASE
               WHEN s.baixada_sem_entrega THEN 9
               WHEN s.qtde_ordem > 0 AND NOT s.aberta_com_saldo THEN 8
               WHEN s.parcial THEN 7
               WHEN s.previsao_pendente IS NOT NULL THEN 5
               WHEN s.qtde_ordem > 0 AND s.todas_reprovadas THEN 4
               WHEN s.aprovada_nao_enviada THEN 3
               WHEN s.sem_aprovacao AND p.situacao = 'E' THEN 2
               WHEN s.qtde_ordem = 0 OR p.situacao <> 'E' THEN 1
           END,
           s.previsao_pendente,
           coalesce(f.qtde_encerrada, 0),
           coalesce(f.qtde_total, 0),
           CAST(substr(norta_mat_pkg_cotacao_compra.concatena_ordem_compra(p.ano_processo, p.numero_processo),
                       1, 100) AS varchar(100)),
           coalesce(h.qtde, 0)
      FROM norta_mat.processo_compra p
      LEFT JOIN norta_mat.cotacao_compra c
        ON c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo
      LEFT JOIN LATERAL (SELECT sum(cf.encerrada) qtde_encerrada, count(*) qtde_total
                           FROM norta_mat.cotacao_compra_fornecedor cf
                          WHERE cf.id_cotacao_compra = c.id_cotacao_compra) f ON true
      LEFT JOIN LATERAL (SELECT count(*) qtde
                           FROM norta_mat.hist_alt_cotacao_compra hi
                          WHERE hi.id_cotacao_compra = c.id_cotacao_compra) h ON true
      -- Each order says once what its items and deliveries are like; the flags gather the orders.
      LEFT JOIN LATERAL (SELECT count(*) qtde_ordem,
                                coalesce(bool_or(o.data_baixa IS NOT NULL AND i.item_nao_recebido), false) baixada_sem_entrega,
                                coalesce(bool_or(o.data_baixa IS NULL AND i.item_com_saldo), false) aberta_com_saldo,
                                coalesce(bool_or(o.data_baixa IS NULL AND i.item_parcial AND e.entregue), false) parcial,
                                -- Sent and nothing delivered: overdue (6) when the earliest such
                                -- forecast is before today, else awaited (5).
                                min(o.previsao_entrega) FILTER (WHERE o.enviada = 1 AND e.entregue IS NULL) previsao_pendente,
                                coalesce(bool_and(coalesce(o.aprovado, 'X') = 'N'), false) todas_reprovadas,
                                coalesce(bool_or(o.aprovado = 'S' AND o.enviada = 0), false) aprovada_nao_enviada,
                                coalesce(bool_or(o.aprovado IS NULL), false) sem_aprovacao
                           FROM norta_mat.ordem_compra o
                           LEFT JOIN LATERAL (SELECT bool_or(ic.quantidade_recebida = 0) item_nao_recebido,
                                                     bool_or(ic.quantidade_recebida <> ic.quantidade) item_com_saldo,
                                                     bool_or(ic.quantidade_recebida < ic.quantidade) item_parcial
                                                FROM norta_mat.item_compra ic
                                               WHERE ic.ano_ordem_compra = o.ano_ordem_compra
                                                 AND ic.numero_ordem_compra = o.numero_ordem_compra) i ON true
                           LEFT JOIN LATERAL (SELECT true entregue
                                                FROM norta_mat.ordem_compra_entregue oe
                                               WHERE oe.ano_ordem_compra = o.ano_ordem_compra
                                                 AND oe.numero_ordem_compra = o.numero_ordem_compra
                                               LIMIT 1) e ON true
                          WHERE o.ano_processo = p.ano_processo
                            AND o.numero_processo = p.numero_processo) s ON true
     WHERE (p.ano_processo, p.numero_processo) IN (SELECT * FROM unnest(p_anos, p_numeros))
    ON CONFLICT (ano_processo, numero_processo) DO UPDATE
       SET id_cotacao_compra = excluded.id_cotacao_compra,
           codigo_situacao = excluded.codigo_situacao,
           previsao_pendente = excluded.previsao_pendente,
           qtde_encerrada = excluded.qtde_encerrada,
           qtde_total = excluded.qtde_total,
           ordem_compra = excluded.ordem_compra,
           qtde_historico = excluded.qtde_historico
     WHERE (r.id_cotacao_compra, r.codigo_situacao, r.previsao_pendente, r.qtde_encerrada, r.qtde_total,
            r.ordem_compra, r.qtde_historico)
           IS DISTINCT FROM
           (excluded.id_cotacao_compra, excluded.codigo_situacao, excluded.previsao_pendente,
            excluded.qtde_encerrada, excluded.qtde_total, excluded.ordem_compra, excluded.qtde_historico);
END;
$$;

CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.recalcula_todos()
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
BEGIN
    SELECT array_agg(ano_processo), array_agg(numero_processo) INTO v_anos, v_numeros
      FROM norta_mat.processo_compra;
    PERFORM norta_mat_pkg_resumo_processo.recalcula(v_anos, v_numeros);
END;
$$;

-- Triggers. Each table gets one statement trigger per event (transition tables allow no more),
-- all naming the rows before the change "antigas" and after it "novas".

-- The process itself: a new one gets its row; its situacao feeds rules 2 and 1.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_processo_compra()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(n.ano_processo), array_agg(n.numero_processo) INTO v_anos, v_numeros FROM novas n;
    ELSE
        SELECT array_agg(n.ano_processo), array_agg(n.numero_processo) INTO v_anos, v_numeros
          FROM novas n
         WHERE NOT EXISTS (SELECT 1 FROM antigas a
                            WHERE a.ano_processo = n.ano_processo AND a.numero_processo = n.numero_processo
                              AND a.situacao = n.situacao);
    END IF;
    IF v_anos IS NOT NULL THEN
        PERFORM norta_mat_pkg_resumo_processo.recalcula(v_anos, v_numeros);
    END IF;
    RETURN NULL;
END;
$$;

-- Quotations and orders point at their process.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_por_processo()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(ano_processo), array_agg(numero_processo) INTO v_anos, v_numeros FROM novas;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(ano_processo), array_agg(numero_processo) INTO v_anos, v_numeros FROM antigas;
    ELSE
        SELECT array_agg(t.ano_processo), array_agg(t.numero_processo) INTO v_anos, v_numeros
          FROM (SELECT ano_processo, numero_processo FROM novas
                UNION
                SELECT ano_processo, numero_processo FROM antigas) t;
    END IF;
    IF v_anos IS NOT NULL THEN
        PERFORM norta_mat_pkg_resumo_processo.recalcula(v_anos, v_numeros);
    END IF;
    RETURN NULL;
END;
$$;

-- Items and deliveries point at their order, which points at the process.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_por_ordem()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(o.ano_processo), array_agg(o.numero_processo) INTO v_anos, v_numeros
          FROM norta_mat.ordem_compra o
         WHERE (o.ano_ordem_compra, o.numero_ordem_compra) IN (SELECT ano_ordem_compra, numero_ordem_compra FROM novas);
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(o.ano_processo), array_agg(o.numero_processo) INTO v_anos, v_numeros
          FROM norta_mat.ordem_compra o
         WHERE (o.ano_ordem_compra, o.numero_ordem_compra) IN (SELECT ano_ordem_compra, numero_ordem_compra FROM antigas);
    ELSE
        SELECT array_agg(o.ano_processo), array_agg(o.numero_processo) INTO v_anos, v_numeros
          FROM norta_mat.ordem_compra o
         WHERE (o.ano_ordem_compra, o.numero_ordem_compra) IN (SELECT ano_ordem_compra, numero_ordem_compra FROM novas
                                                               UNION
                                                               SELECT ano_ordem_compra, numero_ordem_compra FROM antigas);
    END IF;
    IF v_anos IS NOT NULL THEN
        PERFORM norta_mat_pkg_resumo_processo.recalcula(v_anos, v_numeros);
    END IF;
    RETURN NULL;
END;
$$;

-- Participants and history point at the quotation, which points at the process.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_por_cotacao()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(c.ano_processo), array_agg(c.numero_processo) INTO v_anos, v_numeros
          FROM norta_mat.cotacao_compra c
         WHERE c.id_cotacao_compra IN (SELECT id_cotacao_compra FROM novas);
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(c.ano_processo), array_agg(c.numero_processo) INTO v_anos, v_numeros
          FROM norta_mat.cotacao_compra c
         WHERE c.id_cotacao_compra IN (SELECT id_cotacao_compra FROM antigas);
    ELSE
        SELECT array_agg(c.ano_processo), array_agg(c.numero_processo) INTO v_anos, v_numeros
          FROM norta_mat.cotacao_compra c
         WHERE c.id_cotacao_compra IN (SELECT id_cotacao_compra FROM novas
                                       UNION
                                       SELECT id_cotacao_compra FROM antigas);
    END IF;
    IF v_anos IS NOT NULL THEN
        PERFORM norta_mat_pkg_resumo_processo.recalcula(v_anos, v_numeros);
    END IF;
    RETURN NULL;
END;
$$;

-- Emptying a table whole: everything again.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_esvaziada()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM norta_mat_pkg_resumo_processo.recalcula_todos();
    RETURN NULL;
END;
$$;

DO $$
DECLARE
    v_tabela record;
BEGIN
    FOR v_tabela IN
        SELECT * FROM (VALUES ('processo_compra', 'tg_processo_compra'),
                              ('cotacao_compra', 'tg_por_processo'),
                              ('ordem_compra', 'tg_por_processo'),
                              ('item_compra', 'tg_por_ordem'),
                              ('ordem_compra_entregue', 'tg_por_ordem'),
                              ('cotacao_compra_fornecedor', 'tg_por_cotacao'),
                              ('hist_alt_cotacao_compra', 'tg_por_cotacao')) AS t(tabela, funcao)
    LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS tg_resumo_processo_ins ON norta_mat.%I', v_tabela.tabela);
        EXECUTE format('DROP TRIGGER IF EXISTS tg_resumo_processo_upd ON norta_mat.%I', v_tabela.tabela);
        EXECUTE format('DROP TRIGGER IF EXISTS tg_resumo_processo_del ON norta_mat.%I', v_tabela.tabela);
        EXECUTE format('DROP TRIGGER IF EXISTS tg_resumo_processo_trunc ON norta_mat.%I', v_tabela.tabela);
        EXECUTE format('CREATE TRIGGER tg_resumo_processo_ins AFTER INSERT ON norta_mat.%I '
                       'REFERENCING NEW TABLE AS novas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.%I()',
                       v_tabela.tabela, v_tabela.funcao);
        EXECUTE format('CREATE TRIGGER tg_resumo_processo_upd AFTER UPDATE ON norta_mat.%I '
                       'REFERENCING OLD TABLE AS antigas NEW TABLE AS novas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.%I()',
                       v_tabela.tabela, v_tabela.funcao);
        -- A deleted process takes its summary with it (foreign key).
        IF v_tabela.tabela <> 'processo_compra' THEN
            EXECUTE format('CREATE TRIGGER tg_resumo_processo_del AFTER DELETE ON norta_mat.%I '
                           'REFERENCING OLD TABLE AS antigas '
                           'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.%I()',
                           v_tabela.tabela, v_tabela.funcao);
            EXECUTE format('CREATE TRIGGER tg_resumo_processo_trunc AFTER TRUNCATE ON norta_mat.%I '
                           'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.tg_esvaziada()',
                           v_tabela.tabela);
        END IF;
    END LOOP;
END;
$$;

-- Only the triggers write the summary.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON norta_mat.resumo_processo_compra FROM norta_user;
    END IF;
END;
$$;

-- The rows of what existed before, and again whenever these rules change.
SELECT norta_mat_pkg_resumo_processo.recalcula_todos();
