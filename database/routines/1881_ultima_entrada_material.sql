-- Keeps norta_mat.ultima_entrada_material in step with the entry notes, in the order the item
-- query always used: latest entry date first, then the greatest note number; with the note's
-- date and supplier.
--  - A note that gains a line of a material, or whose date changes, is compared with the
--    material's latest note and takes its place when later: no other note is read.
--  - Only when the latest note itself loses the material's line, or its date, number or supplier
--    changes, is the material's latest note looked for again among all its notes.
-- Deleting a note deletes its lines (ON DELETE CASCADE), which the lines' own trigger sees.
-- Concurrent writers of one material meet on its row: the comparison waits for the row and
-- compares with what was committed last, and a search again locks the row first and reads the
-- notes in the statement after, which sees what the writers it waited for committed.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_ultima_entrada;

-- The latest note of the given materials, looked for again among all their notes (a material
-- left without lines loses its row).
CREATE OR REPLACE FUNCTION norta_mat_pkg_ultima_entrada.recalcula(p_materiais numeric[])
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_materiais IS NULL OR cardinality(p_materiais) = 0 THEN
        RETURN;
    END IF;
    -- In key order, so that two statements never wait on each other's materials crosswise.
    PERFORM 1
       FROM norta_mat.ultima_entrada_material u
      WHERE u.codigo_material = ANY (p_materiais)
      ORDER BY u.codigo_material
        FOR UPDATE;

    WITH ultima AS (
        SELECT t.m codigo_material, L.sequencial_nota_entrada, L.data_entrada, L.codigo_fornecedor
          FROM (SELECT DISTINCT m FROM unnest(p_materiais) m WHERE m IS NOT NULL) t
          LEFT JOIN LATERAL (SELECT n.sequencial_nota_entrada, n.data_entrada, n.codigo_fornecedor
                               FROM norta_mat.item_entrada i
                               JOIN norta_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
                              WHERE i.codigo_material = t.m
                              ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC
                              LIMIT 1) L ON true
    ), sem_nota AS (
        DELETE FROM norta_mat.ultima_entrada_material u
         USING ultima
         WHERE u.codigo_material = ultima.codigo_material
           AND ultima.sequencial_nota_entrada IS NULL
    )
    INSERT INTO norta_mat.ultima_entrada_material AS u
           (codigo_material, sequencial_nota_entrada, data_entrada, codigo_fornecedor)
    SELECT codigo_material, sequencial_nota_entrada, data_entrada, codigo_fornecedor
      FROM ultima
     WHERE sequencial_nota_entrada IS NOT NULL
     ORDER BY codigo_material
        ON CONFLICT (codigo_material) DO UPDATE
       SET sequencial_nota_entrada = EXCLUDED.sequencial_nota_entrada, data_entrada = EXCLUDED.data_entrada,
           codigo_fornecedor = EXCLUDED.codigo_fornecedor
     WHERE (u.sequencial_nota_entrada, u.data_entrada, u.codigo_fornecedor)
           IS DISTINCT FROM (EXCLUDED.sequencial_nota_entrada, EXCLUDED.data_entrada, EXCLUDED.codigo_fornecedor);
END;
$$;

-- Notes that now hold a line of a material (pairs of material and note side by side): each
-- material keeps the latest of its present note and these.
CREATE OR REPLACE FUNCTION norta_mat_pkg_ultima_entrada.considera(p_materiais numeric[], p_notas numeric[])
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF p_materiais IS NULL OR cardinality(p_materiais) = 0 THEN
        RETURN;
    END IF;
    INSERT INTO norta_mat.ultima_entrada_material AS u
           (codigo_material, sequencial_nota_entrada, data_entrada, codigo_fornecedor)
    SELECT DISTINCT ON (c.m) c.m, n.sequencial_nota_entrada, n.data_entrada, n.codigo_fornecedor
      FROM unnest(p_materiais, p_notas) c(m, s)
      JOIN norta_mat.nota_entrada n ON n.sequencial_nota_entrada = c.s
     WHERE c.m IS NOT NULL
     ORDER BY c.m, n.data_entrada DESC, n.sequencial_nota_entrada DESC
        ON CONFLICT (codigo_material) DO UPDATE
       SET sequencial_nota_entrada = EXCLUDED.sequencial_nota_entrada, data_entrada = EXCLUDED.data_entrada,
           codigo_fornecedor = EXCLUDED.codigo_fornecedor
     WHERE (u.data_entrada, u.sequencial_nota_entrada) < (EXCLUDED.data_entrada, EXCLUDED.sequencial_nota_entrada);
END;
$$;

-- Every material again, in one pass.
CREATE OR REPLACE FUNCTION norta_mat_pkg_ultima_entrada.recalcula_todos()
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    LOCK TABLE norta_mat.ultima_entrada_material IN EXCLUSIVE MODE;
    DELETE FROM norta_mat.ultima_entrada_material;
    INSERT INTO norta_mat.ultima_entrada_material (codigo_material, sequencial_nota_entrada, data_entrada, codigo_fornecedor)
    SELECT DISTINCT ON (i.codigo_material) i.codigo_material, n.sequencial_nota_entrada, n.data_entrada, n.codigo_fornecedor
      FROM norta_mat.item_entrada i
      JOIN norta_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
     ORDER BY i.codigo_material, n.data_entrada DESC, n.sequencial_nota_entrada DESC;
END;
$$;

-- Entry lines written. A line gone from a material's latest note (deleted, or moved to another
-- material or note) makes that material's latest note be looked for again; a line that came
-- (inserted or moved) offers its note to its material.
CREATE OR REPLACE FUNCTION norta_mat_pkg_ultima_entrada.tg_item_entrada()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_recalcular numeric[];
    v_materiais numeric[];
    v_notas numeric[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        -- What considera() does, here on the new lines themselves: inserting is the common
        -- write, and a call less keeps a one-line statement near its cost without the trigger.
        INSERT INTO norta_mat.ultima_entrada_material AS u
               (codigo_material, sequencial_nota_entrada, data_entrada, codigo_fornecedor)
        SELECT DISTINCT ON (c.codigo_material) c.codigo_material, n.sequencial_nota_entrada, n.data_entrada,
               n.codigo_fornecedor
          FROM novas c
          JOIN norta_mat.nota_entrada n ON n.sequencial_nota_entrada = c.sequencial_nota_entrada
         ORDER BY c.codigo_material, n.data_entrada DESC, n.sequencial_nota_entrada DESC
            ON CONFLICT (codigo_material) DO UPDATE
           SET sequencial_nota_entrada = EXCLUDED.sequencial_nota_entrada, data_entrada = EXCLUDED.data_entrada,
               codigo_fornecedor = EXCLUDED.codigo_fornecedor
         WHERE (u.data_entrada, u.sequencial_nota_entrada) < (EXCLUDED.data_entrada, EXCLUDED.sequencial_nota_entrada);
        RETURN NULL;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(DISTINCT u.codigo_material) INTO v_recalcular
          FROM antigas a
          JOIN norta_mat.ultima_entrada_material u
            ON u.codigo_material = a.codigo_material AND u.sequencial_nota_entrada = a.sequencial_nota_entrada;
    ELSE
        SELECT array_agg(DISTINCT u.codigo_material) INTO v_recalcular
          FROM (SELECT codigo_material, sequencial_nota_entrada FROM antigas
                EXCEPT SELECT codigo_material, sequencial_nota_entrada FROM novas) a
          JOIN norta_mat.ultima_entrada_material u
            ON u.codigo_material = a.codigo_material AND u.sequencial_nota_entrada = a.sequencial_nota_entrada;
        SELECT array_agg(c.codigo_material), array_agg(c.sequencial_nota_entrada) INTO v_materiais, v_notas
          FROM (SELECT codigo_material, sequencial_nota_entrada FROM novas
                EXCEPT SELECT codigo_material, sequencial_nota_entrada FROM antigas) c
         WHERE v_recalcular IS NULL OR c.codigo_material <> ALL (v_recalcular);
    END IF;
    IF v_recalcular IS NOT NULL THEN
        PERFORM norta_mat_pkg_ultima_entrada.recalcula(v_recalcular);
    END IF;
    IF v_materiais IS NOT NULL THEN
        PERFORM norta_mat_pkg_ultima_entrada.considera(v_materiais, v_notas);
    END IF;
    RETURN NULL;
END;
$$;

-- A note's date, number or supplier changed: the materials whose latest note it was are looked
-- for again; to the others of its lines it is offered with its new date.
CREATE OR REPLACE FUNCTION norta_mat_pkg_ultima_entrada.tg_nota_entrada()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_recalcular numeric[];
    v_materiais numeric[];
    v_notas numeric[];
BEGIN
    SELECT array_agg(DISTINCT u.codigo_material) INTO v_recalcular
      FROM (SELECT sequencial_nota_entrada, data_entrada, codigo_fornecedor FROM antigas
            EXCEPT SELECT sequencial_nota_entrada, data_entrada, codigo_fornecedor FROM novas) a
      JOIN norta_mat.ultima_entrada_material u ON u.sequencial_nota_entrada = a.sequencial_nota_entrada;
    SELECT array_agg(i.codigo_material), array_agg(i.sequencial_nota_entrada) INTO v_materiais, v_notas
      FROM (SELECT sequencial_nota_entrada, data_entrada, codigo_fornecedor FROM novas
            EXCEPT SELECT sequencial_nota_entrada, data_entrada, codigo_fornecedor FROM antigas) c
      JOIN norta_mat.item_entrada i ON i.sequencial_nota_entrada = c.sequencial_nota_entrada
     WHERE v_recalcular IS NULL OR i.codigo_material <> ALL (v_recalcular);
    IF v_recalcular IS NOT NULL THEN
        PERFORM norta_mat_pkg_ultima_entrada.recalcula(v_recalcular);
    END IF;
    IF v_materiais IS NOT NULL THEN
        PERFORM norta_mat_pkg_ultima_entrada.considera(v_materiais, v_notas);
    END IF;
    RETURN NULL;
END;
$$;

-- Emptying the entry notes or lines whole: everything again.
CREATE OR REPLACE FUNCTION norta_mat_pkg_ultima_entrada.tg_esvaziada()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM norta_mat_pkg_ultima_entrada.recalcula_todos();
    RETURN NULL;
END;
$$;

DROP TRIGGER IF EXISTS tg_ultima_entrada_ins ON norta_mat.item_entrada;
DROP TRIGGER IF EXISTS tg_ultima_entrada_upd ON norta_mat.item_entrada;
DROP TRIGGER IF EXISTS tg_ultima_entrada_del ON norta_mat.item_entrada;
DROP TRIGGER IF EXISTS tg_ultima_entrada_trunc ON norta_mat.item_entrada;
DROP TRIGGER IF EXISTS tg_ultima_entrada_upd ON norta_mat.nota_entrada;
DROP TRIGGER IF EXISTS tg_ultima_entrada_trunc ON norta_mat.nota_entrada;
CREATE TRIGGER tg_ultima_entrada_ins AFTER INSERT ON norta_mat.item_entrada
    REFERENCING NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_ultima_entrada.tg_item_entrada();
CREATE TRIGGER tg_ultima_entrada_upd AFTER UPDATE ON norta_mat.item_entrada
    REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_ultima_entrada.tg_item_entrada();
CREATE TRIGGER tg_ultima_entrada_del AFTER DELETE ON norta_mat.item_entrada
    REFERENCING OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_ultima_entrada.tg_item_entrada();
CREATE TRIGGER tg_ultima_entrada_trunc AFTER TRUNCATE ON norta_mat.item_entrada
    FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_ultima_entrada.tg_esvaziada();
CREATE TRIGGER tg_ultima_entrada_upd AFTER UPDATE ON norta_mat.nota_entrada
    REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_ultima_entrada.tg_nota_entrada();
CREATE TRIGGER tg_ultima_entrada_trunc AFTER TRUNCATE ON norta_mat.nota_entrada
    FOR EACH STATEMENT EXECUTE FUNCTION norta_mat_pkg_ultima_entrada.tg_esvaziada();

-- What existed before, and again whenever these rules change.
SELECT norta_mat_pkg_ultima_entrada.recalcula_todos();
