-- The justification step of sharing an item among several winners.

-- name: Q_AdicionarVencedor
select /*PRG# 8007*/ norta_mat_pkg_cotacao_compra_material.adicionar_vencedor(:id_cotacao_compra,
       :codigo_material, :justificativa)

-- The quantity justification of every winner of the selection.
-- name: Q_JustificativaQuantidade
update /*PRG# 8007*/ norta_mat.cotacao_compra_material
   set justificativa_quantidade = :justificativa,
       data_justificativa_qtd = date_trunc('day', LOCALTIMESTAMP(0)),
       usuario_justificativa_qtd = TRIM(upper(session_user))
 where id_cotacao_compra_fornecedor in (select numero from norta.clausula_in where chave = 0)
   and codigo_material in (select numero from norta.clausula_in where chave = 1)
