-- The proposal form a supplier is invited to fill in: one row per material of the process.

-- name: Q_Proposta
select /*PRG#7131*/ C.ano_processo,
       CAST(concat(C.ano_processo, '   /   ', C.numero_processo) AS varchar(40)) numero_processo,
       P.descricao descricao_processo,
       F.codigo_fornecedor,
       CAST(concat(F.codigo_fornecedor, ' - ', F.razao_social) AS varchar(130)) nome_fornecedor,
       CAST(concat(F.endereco, ' ', F.numero) AS varchar(120)) endereco,
       F.fone,
       F.fax,
       CAST(norta.formata_cnpj(F.cgc) AS varchar(30)) cgc,
       CID_F.nome cidade,
       F.nome_vendedor,
       F.cep,
       F.inscricao_estadual,
       S.codigo_material,
       CAST(substr(norta_mat.nome_material(S.codigo_material, F.codigo_fornecedor), 1, 250) AS varchar(250)) nome_produto,
       S.unidade_compra,
       S.quantidade,
       CASE WHEN S.fator = 1 THEN S.quantidade ELSE S.quantidade / S.fator END quantidade_compra,
       norta_mat_pkg_solicitacao_compra.observacao(C.ano_processo, C.numero_processo, S.codigo_material) observacao,
       E.codigo_empresa,
       E.razao_social razao_social_empresa,
       CAST(concat(E.endereco, ' ', E.numero, ' - ', E.bairro) AS varchar(200)) endereco_empresa,
       CAST(CASE WHEN CFG.pais = 5860 THEN concat(E.cidade, ' - ', E.uf)
                 ELSE concat(E.cep, ' - ', E.cidade, ' - ', E.uf) END AS varchar(100)) municipio_empresa,
       CAST(concat(E.fone, '  /  ', E.fax) AS varchar(50)) fone_fax_empresa,
       CAST(CASE WHEN CFG.pais = 5860 THEN norta.formata_cnpj(E.cnpj)
                 ELSE concat(norta.formata_cnpj(E.cnpj), '   /   ', E.inscricao_estadual) END AS varchar(60)) cnpj_ie_empresa,
       E.e_mail_comprador,
       CAST(CASE WHEN LF.sequencial_local_entrega IS NOT NULL THEN LF.descricao_local ELSE LP.descricao_local END
            AS varchar(100)) descricao_local,
       CAST(CASE WHEN CFG.pais = 5860
                 THEN concat('Dirección de Entrega: ', L.endereco, ' - Barrio: ', L.bairro, ' - ', L.cidade)
                 ELSE concat('Endereço de Entrega: ', L.endereco, ' - Bairro: ', L.bairro, ' - ', L.cidade,
                             ' CEP: ', L.cep) END AS varchar(300)) endereco_entrega,
       CAST(CASE WHEN CFG.pais = 5860 THEN concat('RUC: ', L.cnpj)
                 ELSE concat('CNPJ: ', L.cnpj, ' IE: ', L.inscricao_estadual) END AS varchar(100)) inscricao_entrega,
       P.data_abertura + CAST(concat(coalesce(CF.prazo_entrega, 0), ' days') AS interval) data_entrega
  from norta_mat.cotacao_compra_fornecedor CF
  join norta_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra
  join norta_mat.processo_compra P on P.ano_processo = C.ano_processo and P.numero_processo = C.numero_processo
  join norta_mat.fornecedor F on F.codigo_fornecedor = CF.codigo_fornecedor
  join norta_fis.empresa E on E.codigo_empresa = P.codigo_empresa
  join norta_mat.local_entrega LP on LP.sequencial_local_entrega = P.sequencial_local_entrega
  left join norta_mat.local_entrega LF on LF.sequencial_local_entrega = CF.sequencial_local_entrega
  left join norta_fin.cidade CID_P on CID_P.codigo_cidade = LP.codigo_cidade
  left join norta_fin.cidade CID_L on CID_L.codigo_cidade = LF.codigo_cidade
  left join norta_fin.cidade CID_F on CID_F.codigo_cidade = F.codigo_cidade
  cross join (select max(codigo_pais_empresa) pais from norta.config_norta) CFG
  cross join lateral (
        -- The place of the participant, else the process's.
        select case when LF.sequencial_local_entrega is not null then LF.endereco else LP.endereco end endereco,
               case when LF.sequencial_local_entrega is not null then LF.bairro else LP.bairro end bairro,
               case when LF.sequencial_local_entrega is not null then CID_L.nome else CID_P.nome end cidade,
               case when LF.sequencial_local_entrega is not null then LF.cep else LP.cep end cep,
               case when LF.sequencial_local_entrega is not null then LF.cnpj else LP.cnpj end cnpj,
               case when LF.sequencial_local_entrega is not null then LF.inscricao_estadual
                    else LP.inscricao_estadual end inscricao_estadual
       ) L
  cross join lateral (
        -- The requests of the material: their greatest unit and their quantities.
        select R.codigo_material, R.unidade_compra, R.quantidade,
               norta_mat.f_fator_conversao_compra(R.codigo_material, R.unidade_compra) fator
          from (select SC.codigo_material,
                       CAST(coalesce(max(SC.codigo_unidade_medida), max(M.codigo_unidade_medida)) AS varchar(6)) unidade_compra,
                       sum(SC.quantidade) quantidade
                  from norta_mat.solicitacao_compra SC
                  join norta_mat.material M on M.codigo_material = SC.codigo_material
                 where SC.ano_processo = C.ano_processo
                   and SC.numero_processo = C.numero_processo
                 group by SC.codigo_material) R
       ) S
 where CF.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor
 order by nome_produto, S.codigo_material
