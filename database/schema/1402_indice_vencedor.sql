-- The winners of a quotation, found without reading its other quotes: whether a process has
-- winners is asked on every opening of the detail window and before every stage change.
CREATE INDEX ix_cotacao_compra_material_vencedor
    ON norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor)
 WHERE vencedor = 1;
