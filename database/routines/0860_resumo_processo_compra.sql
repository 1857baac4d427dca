-- Keeps the resumo_ columns of norta_mat.processo_compra in step with what they sum up: a row
-- trigger on the process fills them when it is written (a new process, another situacao), and
-- every statement that writes a quotation, participants, history, orders, items or deliveries
-- notes the processes it touched (before and after the change); the transaction recounts them
-- once, as it commits, in key order. Recounting statement by statement locked each process row
-- as the statements came, so two transactions touching two processes in opposite order waited
-- on each other until the server broke the deadlock.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_resumo_processo;

-- The summaries of the given processes (year, number and situacao side by side), whether or not
-- they are stored yet: the row trigger asks for a process with the situacao it is about to get.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.calcula(p_anos numeric[], p_numeros numeric[],
                                                                 p_situacoes varchar[])
RETURNS TABLE (ano_processo numeric, numero_processo numeric, id_cotacao_compra numeric,
               codigo_situacao numeric, previsao_pendente timestamp(0), qtde_encerrada numeric,
               qtde_total numeric, ordem_compra varchar, qtde_historico numeric)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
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
      FROM unnest(p_anos, p_numeros, p_situacoes) AS p(ano_processo, numero_processo, situacao)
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
$$;

-- Recomputes the stored summary of the given processes (pairs of year and number; NULLs and
-- processes that no longer exist are skipped). The rows are locked first, so that of two
-- transactions changing one process the later one counts what the earlier one committed; the
-- lock is the one the update takes anyway, which lets others add orders or quotations meanwhile.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.recalcula(p_anos numeric[], p_numeros numeric[])
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_anos numeric[];
    v_numeros numeric[];
    v_situacoes varchar[];
BEGIN
    SELECT array_agg(t.ano_processo), array_agg(t.numero_processo), array_agg(t.situacao)
      INTO v_anos, v_numeros, v_situacoes
      FROM (SELECT p.ano_processo, p.numero_processo, p.situacao
              FROM norta_mat.processo_compra p
             WHERE (p.ano_processo, p.numero_processo) IN (SELECT * FROM unnest(p_anos, p_numeros))
             ORDER BY p.ano_processo, p.numero_processo
               FOR NO KEY UPDATE) t;
    IF v_anos IS NULL THEN
        RETURN;
    END IF;

    -- Runs as the owner of the table: the row trigger lets only that write these columns.
    UPDATE norta_mat.processo_compra p
       SET resumo_id_cotacao_compra = r.id_cotacao_compra,
           resumo_situacao = r.codigo_situacao,
           resumo_previsao_pendente = r.previsao_pendente,
           resumo_qtde_encerrada = r.qtde_encerrada,
           resumo_qtde_total = r.qtde_total,
           resumo_ordem_compra = r.ordem_compra,
           resumo_qtde_historico = r.qtde_historico
      FROM norta_mat_pkg_resumo_processo.calcula(v_anos, v_numeros, v_situacoes) r
     WHERE p.ano_processo = r.ano_processo
       AND p.numero_processo = r.numero_processo
       AND (p.resumo_id_cotacao_compra, p.resumo_situacao, p.resumo_previsao_pendente, p.resumo_qtde_encerrada,
            p.resumo_qtde_total, p.resumo_ordem_compra, p.resumo_qtde_historico)
           IS DISTINCT FROM
           (r.id_cotacao_compra, r.codigo_situacao, r.previsao_pendente, r.qtde_encerrada,
            r.qtde_total, r.ordem_compra, r.qtde_historico);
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

-- Notes processes (pairs of year and number; NULLs skipped) for the recount at the end of the
-- transaction. The list lives in a setting local to the transaction, so a rolled back
-- transaction or savepoint takes its part of the list with it.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.agenda(p_anos numeric[], p_numeros numeric[])
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_lista text;
BEGIN
    SELECT string_agg(t.chave, ';')
      INTO v_lista
      FROM (SELECT k chave
              FROM unnest(string_to_array(nullif(current_setting('norta.resumo_pendente', true), ''), ';')) k
            UNION
            SELECT concat(p.ano, '/', p.numero)
              FROM unnest(p_anos, p_numeros) AS p(ano, numero)
             WHERE p.ano IS NOT NULL AND p.numero IS NOT NULL) t;
    PERFORM set_config('norta.resumo_pendente', coalesce(v_lista, ''), true);
END;
$$;

-- Recounts what the transaction noted so far, and forgets it: all the processes at once, their
-- rows locked in key order (recalcula), so that two transactions never wait on each other in
-- opposite order.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.recalcula_agendados()
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_lista text := nullif(current_setting('norta.resumo_pendente', true), '');
    v_anos numeric[];
    v_numeros numeric[];
BEGIN
    IF v_lista IS NULL THEN
        RETURN;
    END IF;
    PERFORM set_config('norta.resumo_pendente', '', true);
    SELECT array_agg(CAST(split_part(k, '/', 1) AS numeric)), array_agg(CAST(split_part(k, '/', 2) AS numeric))
      INTO v_anos, v_numeros
      FROM unnest(string_to_array(v_lista, ';')) k;
    PERFORM norta_mat_pkg_resumo_processo.recalcula(v_anos, v_numeros);
END;
$$;

-- Deferred to the commit, once per written row of the summed-up tables: the first one recounts
-- everything noted, the others find the list empty. (A transaction that writes one of these
-- tables and then empties it whole must SET CONSTRAINTS ALL IMMEDIATE before the TRUNCATE.)
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_recalcula_agendados()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM norta_mat_pkg_resumo_processo.recalcula_agendados();
    RETURN NULL;
END;
$$;

-- The process itself, row by row, before it is written: a new one starts with what the data
-- says (whatever the insert gave), and so does one whose situacao (rules 2 and 1) or key
-- changes. Otherwise the summary stays as it was, unless the writer owns the table: that is
-- the recount above, and the recount's own update changes neither situacao nor key, so it
-- never comes back here to count again.
CREATE OR REPLACE FUNCTION norta_mat_pkg_resumo_processo.tg_processo_compra()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    r record;
BEGIN
    IF TG_OP = 'UPDATE'
       AND NEW.situacao IS NOT DISTINCT FROM OLD.situacao
       AND NEW.ano_processo = OLD.ano_processo
       AND NEW.numero_processo = OLD.numero_processo THEN
        IF (NEW.resumo_id_cotacao_compra, NEW.resumo_situacao, NEW.resumo_previsao_pendente,
            NEW.resumo_qtde_encerrada, NEW.resumo_qtde_total, NEW.resumo_ordem_compra, NEW.resumo_qtde_historico)
           IS DISTINCT FROM
           (OLD.resumo_id_cotacao_compra, OLD.resumo_situacao, OLD.resumo_previsao_pendente,
            OLD.resumo_qtde_encerrada, OLD.resumo_qtde_total, OLD.resumo_ordem_compra, OLD.resumo_qtde_historico)
           AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class c
                            WHERE c.oid = TG_RELID AND pg_catalog.pg_has_role(current_user, c.relowner, 'USAGE')) THEN
            NEW.resumo_id_cotacao_compra := OLD.resumo_id_cotacao_compra;
            NEW.resumo_situacao := OLD.resumo_situacao;
            NEW.resumo_previsao_pendente := OLD.resumo_previsao_pendente;
            NEW.resumo_qtde_encerrada := OLD.resumo_qtde_encerrada;
            NEW.resumo_qtde_total := OLD.resumo_qtde_total;
            NEW.resumo_ordem_compra := OLD.resumo_ordem_compra;
            NEW.resumo_qtde_historico := OLD.resumo_qtde_historico;
        END IF;
        RETURN NEW;
    END IF;

    SELECT * INTO r
      FROM norta_mat_pkg_resumo_processo.calcula(ARRAY[NEW.ano_processo], ARRAY[NEW.numero_processo],
                                                 ARRAY[NEW.situacao]);
    NEW.resumo_id_cotacao_compra := r.id_cotacao_compra;
    NEW.resumo_situacao := r.codigo_situacao;
    NEW.resumo_previsao_pendente := r.previsao_pendente;
    NEW.resumo_qtde_encerrada := r.qtde_encerrada;
    NEW.resumo_qtde_total := r.qtde_total;
    NEW.resumo_ordem_compra := r.ordem_compra;
    NEW.resumo_qtde_historico := r.qtde_historico;
    RETURN NEW;
END;
$$;

-- Statement triggers of the tables the summary gathers. Each table gets one per event
-- (transition tables allow no more), all naming the rows before the change "antigas" and
-- after it "novas".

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
        PERFORM norta_mat_pkg_resumo_processo.agenda(v_anos, v_numeros);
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
        PERFORM norta_mat_pkg_resumo_processo.agenda(v_anos, v_numeros);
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
        PERFORM norta_mat_pkg_resumo_processo.agenda(v_anos, v_numeros);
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

DROP TRIGGER IF EXISTS tg_resumo_processo ON norta_mat.processo_compra;
CREATE TRIGGER tg_resumo_processo
    BEFORE INSERT OR UPDATE OF situacao, ano_processo, numero_processo, resumo_id_cotacao_compra, resumo_situacao,
                               resumo_previsao_pendente, resumo_qtde_encerrada, resumo_qtde_total,
                               resumo_ordem_compra, resumo_qtde_historico
    ON norta_mat.processo_compra
    FOR EACH ROW EXECUTE FUNCTION norta_mat_pkg_resumo_processo.tg_processo_compra();

DO $$
DECLARE
    v_tabela record;
BEGIN
    FOR v_tabela IN
        SELECT * FROM (VALUES ('cotacao_compra', 'tg_por_processo'),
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
        EXECUTE format('DROP TRIGGER IF EXISTS tg_resumo_processo_fim ON norta_mat.%I', v_tabela.tabela);
        EXECUTE format('CREATE TRIGGER tg_resumo_processo_ins AFTER INSERT ON norta_mat.%I '
                       'REFERENCING NEW TABLE AS novas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.%I()',
                       v_tabela.tabela, v_tabela.funcao);
        EXECUTE format('CREATE TRIGGER tg_resumo_processo_upd AFTER UPDATE ON norta_mat.%I '
                       'REFERENCING OLD TABLE AS antigas NEW TABLE AS novas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.%I()',
                       v_tabela.tabela, v_tabela.funcao);
        EXECUTE format('CREATE TRIGGER tg_resumo_processo_del AFTER DELETE ON norta_mat.%I '
                       'REFERENCING OLD TABLE AS antigas '
                       'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.%I()',
                       v_tabela.tabela, v_tabela.funcao);
        EXECUTE format('CREATE TRIGGER tg_resumo_processo_trunc AFTER TRUNCATE ON norta_mat.%I '
                       'FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_resumo_processo.tg_esvaziada()',
                       v_tabela.tabela);
        EXECUTE format('CREATE CONSTRAINT TRIGGER tg_resumo_processo_fim AFTER INSERT OR UPDATE OR DELETE '
                       'ON norta_mat.%I DEFERRABLE INITIALLY DEFERRED '
                       'FOR EACH ROW EXECUTE FUNCTION norta_mat_pkg_resumo_processo.tg_recalcula_agendados()',
                       v_tabela.tabela);
    END LOOP;
END;
$$;

-- What existed before, and again whenever these rules change.
SELECT norta_mat_pkg_resumo_processo.recalcula_todos();
