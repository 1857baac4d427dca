-- The contact data of one participant's supplier, and their writing to the supplier's entity
-- and to every other register of that entity.

-- name: Q_Fornecedor
select /*PRG #7371*/ id_entidade,
       codigo_fornecedor,
       cgc,
       razao_social,
       nome_fantasia,
       fone,
       fax,
       e_mail,
       nome_vendedor
  from norta_mat.fornecedor
 where codigo_fornecedor = :codigo_fornecedor

-- name: Q_AtualizaDados
SELECT /*PRG #7371*/ norta_mat_pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(:id_entidade, :razao_social,
       :nome_fantasia, :telefone, :fax, :e_mail, :nome_vendedor)
