-- The participants of one item who may share it, with their quantities.

-- Participants with a quantity for the item, in column order.
-- name: Q_Vencedores
select /*PRG# 8006*/ CM.codigo_material,
       CM.codigo_unidade_medida unidade_compra,
       CF.ordem,
       CF.codigo_fornecedor,
       nvl(F.Nome_Fantasia, F.razao_social) Nome_Fantasia,
       CM.quantidade,
       CM.quantidade_compra,
       CM.vencedor,
       CM.id_cotacao_compra_fornecedor
  from norta_mat.cotacao_compra_material CM,
       norta_mat.cotacao_compra_fornecedor CF,
       norta_mat.cotacao_compra C,
       norta_mat.fornecedor F
 where CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor
   and CF.id_cotacao_compra = C.id_cotacao_compra
   and CF.codigo_fornecedor = F.codigo_fornecedor
   and C.ano_processo = :ano_processo
   and C.numero_processo = :numero_processo
   and CM.codigo_material = :codigo_material
   and CM.Quantidade > 0
 order by CF.ordem

-- A row's quantity, written as soon as the row is posted.
-- name: Q_GravaQuantidade
update /*PRG# 8006*/ norta_mat.cotacao_compra_material
   set quantidade = :quantidade
 where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor
   and codigo_material = :codigo_material

-- A purchase quantity in the material's stock unit.
-- name: Q_Conversao
select /*PRG#8006*/ ROUND(DECODE(NORTA_MAT.F_Fator_Conversao_Compra(:codigo_material, :unidade_medida),
       CAST(1 AS numeric), CAST(:quantidade AS numeric),
       CAST(:quantidade AS numeric) * NORTA_MAT.F_Fator_Conversao_Compra(:codigo_material, :unidade_medida)), 2)
       quantidade_convertida
  from dual
