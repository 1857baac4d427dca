-- Currency values, unit conversions and BRC homologations as the quotation screens read them.
SET client_encoding = 'UTF8';

-- Value of one unit of the index on that date, in the national currency: the latest value
-- recorded on or before the date; before its first value, that first value; an index without
-- any value (the national currency) counts 1. Never NULL for given arguments, so converted
-- totals always exist.
CREATE OR REPLACE FUNCTION norta_fin.valor_indice(p_codigo_indice numeric, p_data timestamp)
RETURNS numeric
LANGUAGE sql
STABLE
STRICT
PARALLEL SAFE
AS $$
    SELECT coalesce(
        (SELECT v.valor
           FROM norta_fin.indice_valor v
          WHERE v.codigo_indice = p_codigo_indice
            AND v.data <= p_data
          ORDER BY v.data DESC
          LIMIT 1),
        (SELECT v.valor
           FROM norta_fin.indice_valor v
          WHERE v.codigo_indice = p_codigo_indice
          ORDER BY v.data
          LIMIT 1),
        1)
$$;

-- How many units of the material's own unit one p_unidade_medida holds: its registered
-- conversion, else 1 (the material's own unit, an empty unit, or one without conversion; the
-- screens refuse such a unit before they convert with it).
CREATE OR REPLACE FUNCTION norta_mat.f_fator_conversao_compra(p_codigo_material numeric,
                                                             p_unidade_medida varchar)
RETURNS numeric
LANGUAGE sql
STABLE
PARALLEL SAFE
AS $$
    SELECT coalesce(
        (SELECT c.fator_conversao
           FROM norta_mat.conversao_unidade c
           JOIN norta_mat.material m ON m.codigo_material = c.codigo_material
          WHERE c.codigo_material = p_codigo_material
            AND c.unidade_medida_conversao = p_unidade_medida
            AND c.unidade_medida_conversao <> m.codigo_unidade_medida),
        1)
$$;

-- Every unit a material may be quoted in: its own (factor 1) and its conversions.
CREATE OR REPLACE VIEW norta_mat.v_conversao_unidade AS
SELECT m.codigo_material,
       m.codigo_unidade_medida AS unidade_medida_conversao,
       CAST(1 AS numeric) AS fator_conversao,
       m.codigo_unidade_medida,
       u.descricao AS descricao_unidade
  FROM norta_mat.material m
  JOIN norta_mat.unidade_medida u ON u.codigo_unidade_medida = m.codigo_unidade_medida
UNION ALL
SELECT c.codigo_material,
       c.unidade_medida_conversao,
       c.fator_conversao,
       m.codigo_unidade_medida,
       u.descricao
  FROM norta_mat.conversao_unidade c
  JOIN norta_mat.material m ON m.codigo_material = c.codigo_material
  JOIN norta_mat.unidade_medida u ON u.codigo_unidade_medida = c.unidade_medida_conversao
 WHERE c.unidade_medida_conversao <> m.codigo_unidade_medida;

-- BRC homologations with their standing today; the screens take a supplier's latest one (by
-- data_final) and accept it only as 'VIGENTE'. (The name is spelled so by its readers.)
CREATE OR REPLACE VIEW norta_mat.v_brc_homolog_forncedor AS
SELECT h.codigo_fornecedor,
       h.id_homolog_fornecedor,
       h.data_inicial,
       h.data_final,
       h.situacao,
       CAST(CASE
                WHEN h.situacao = 'S' THEN 'SUSPENSA'
                WHEN h.situacao = 'C' THEN 'CANCELADA'
                WHEN h.data_final < date_trunc('day', LOCALTIMESTAMP(0)) THEN 'VENCIDA'
                WHEN h.data_inicial > LOCALTIMESTAMP(0) THEN 'A INICIAR'
                ELSE 'VIGENTE'
            END AS varchar(20)) AS descricao_situacao,
       h.observacao
  FROM norta_mat.brc_homolog_fornecedor h;
