-- Participants joining and leaving the process, closing their quotation, their attachment.

-- Whether a homologation covers a BRC material type (the participant search asks).
-- name: Q_TipoMaterialHomologBRC
select f.codigo_fornecedor,
f.razao_social,
(select h.id_homolog_fornec_material
from norta_mat.brc_homolog_fornec_material h
where h.id_homolog_fornecedor = fh.id_homolog_fornecedor
and h.id_tipo_material_brc = :id_tipo_material_brc) id_homolog_fornec_material
from norta_mat.v_brc_homolog_forncedor fh ,
norta_mat.fornecedor f
where f.codigo_fornecedor = fh.codigo_fornecedor
and fh.id_homolog_fornecedor = :id_homolog_fornecedor

-- The closing flag as stored now, read before closing or reopening.
-- name: Q_EncerradaGravada
 select CF.Encerrada from norta_mat.cotacao_compra_fornecedor CF 
where CF.Id_Cotacao_Compra_Fornecedor = :Id_Cotacao_Compra_Fornecedor

-- How many of the participant's items have a price.
-- name: Q_ValoresDigitados
select /*PRG#7131*/ count(1) quantidade from norta_mat.cotacao_compra_material c
where c.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor
and c.valor_total                  > 0

-- The column of the next participant.
-- name: Q_ProximaOrdem
select nvl(max(ordem),0) + 1 ordem
from norta_mat.cotacao_compra_fornecedor
where id_cotacao_compra = :id_cotacao_compra

-- The participant row with its terms and payment forms.
-- name: Q_InsereFornecedor
SELECT /*PRG#7131*/ norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(:codigo_fornecedor, :codigo_empresa, :codigo_material, :id_cotacao_compra_fornecedor, :id_cotacao_compra, :ordem)

-- The participant's quote rows, made on the server.
-- name: Q_GeraCotacao
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(:id_cotacao_compra, :tipo, :chave)

-- Closes the gap a removed participant leaves in the column order.
-- name: Q_ReorganizaOrdem
SELECT norta_mat_pkg_cotacao_compra_fornecedor.reorganiza_ordem(:id_cotacao_compra)

-- name: Q_AnexaDocumento
UPDATE NORTA_MAT.COTACAO_COMPRA_FORNECEDOR
SET  ANEXO = :ANEXO
,NOME_ANEXO = :NOME_ANEXO
WHERE ID_COTACAO_COMPRA_FORNECEDOR = :ID_COTACAO_COMPRA_FORNECEDOR

-- name: Q_RemoveDocumento
UPDATE NORTA_MAT.COTACAO_COMPRA_FORNECEDOR
SET ANEXO = NULL
,NOME_ANEXO = NULL
WHERE ID_COTACAO_COMPRA_FORNECEDOR = :ID_COTACAO_COMPRA_FORNECEDOR

-- name: Q_AbreDocumento
select anexo, nome_anexo from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor
