-- The justification of an item's winner change or of a quantity that differs
-- from the requested one.

-- A quantity justification, stored as typed.
-- name: Q_JustificativaQuantidade
UPDATE /*PRG#7126*/ norta_mat.cotacao_compra_material
SET justificativa_quantidade = :justificativa,
data_justificativa_qtd = date_trunc('day', LOCALTIMESTAMP(0)),
usuario_justificativa_qtd = TRIM(upper(session_user))
WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor
AND codigo_material = :codigo_material

-- name: Q_MudaVencedor
select norta_mat_pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra,
       :id_cotacao_compra_fornecedor, :codigo_material, :justificativa)
