-- Purchase processes: helpers the purchase-process screens select.

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_cotacao_compra;

-- The process's purchase orders as "2026/15, 2026/16"; NULL when it has none.
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra.concatena_ordem_compra(p_ano numeric, p_numero numeric)
RETURNS varchar
LANGUAGE sql
STABLE
AS $$
    SELECT CAST(string_agg(concat(o.ano_ordem_compra, '/', o.numero_ordem_compra), ', '
                           ORDER BY o.ano_ordem_compra, o.numero_ordem_compra) AS varchar)
      FROM norta_mat.ordem_compra o
     WHERE o.ano_processo = p_ano
       AND o.numero_processo = p_numero
$$;
