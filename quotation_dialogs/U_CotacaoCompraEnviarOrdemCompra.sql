-- Statements of the purchase-order sending dialog and of the purchase-order document.

-- name: Q_Fornecedor
select F.codigo_fornecedor,
       CAST(nvl(F.nome_fantasia, F.razao_social) AS varchar(100)) razao_social_fornecedor,
       F.e_mail e_mail_fornecedor,
       F.nome_vendedor,
       F.id_entidade,
       CAST(case
              when CCF.id_cotacao_compra_fornecedor is not null then
                decode(CCF.formato_envio, 'I', 'Impresso', 'E', 'E-mail', 'W', 'Web', 'E-Mail')
              when F.forma_envio_cotacao = 'F' then 'Impresso'
              else 'E-Mail'
            end AS varchar(20)) forma_envio,
       CAST(case when O.enviada = 1 then 0 else 1 end AS numeric) enviar_ordem,
       O.ano_ordem_compra,
       O.numero_ordem_compra,
       CAST(O.ano_ordem_compra || '/' || O.numero_ordem_compra AS varchar(20)) ordem_compra_fornecedor
  from norta_mat.ordem_compra O
  join norta_mat.fornecedor F on F.codigo_fornecedor = O.codigo_fornecedor
  left join norta_mat.cotacao_compra C
    on C.ano_processo = O.ano_processo and C.numero_processo = O.numero_processo
  left join norta_mat.cotacao_compra_fornecedor CCF
    on CCF.id_cotacao_compra = C.id_cotacao_compra and CCF.codigo_fornecedor = O.codigo_fornecedor
 where O.ano_processo = :ano_processo
   and O.numero_processo = :numero_processo
   and O.aprovado = 'S'
 order by O.ano_ordem_compra, O.numero_ordem_compra

-- name: qryRemetente
select REMETENTE_DEFAULT
  from (select 1 ORDEM, PN.REMETENTE_DEFAULT
          from NORTA.PROCESSO_NOTIFICACAO PN
         where PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO
           and PN.REMETENTE_DEFAULT is not null
        union all
        select 2 ORDEM, EE.EMAIL REMETENTE_DEFAULT
          from NORTA_VEN.ENTIDADE_EMAIL EE
          join NORTA_RH.FUNCIONARIO FU on FU.ID_ENTIDADE = EE.ID_ENTIDADE
         where trim(FU.USERNAME) = trim(:USUARIO)) REMETENTES
 order by ORDEM, REMETENTE_DEFAULT

-- name: Q_TamanhoAnexo
select TAMANHO_MAXIMO_ANEXO
  from NORTA_MAT.PARAMETRO_MATERIAIS
 where CODIGO_EMPRESA = :CODIGO_EMPRESA

-- name: qryAnexos
select a.id_solicitacao_compra_anexos,
       a.ano_solicitacao,
       a.numero_solicitacao,
       a.nome_arquivo,
       a.observacao,
       a.anexo,
       a.enviar_fornecedor,
       a.usuario,
       a.data,
       p.numero_processo
  from norta_mat.solicitacao_compra_anexos a
  join norta_mat.solicitacao_compra s
    on s.ano_solicitacao = a.ano_solicitacao and s.numero_solicitacao = a.numero_solicitacao
  join norta_mat.processo_compra p
    on s.numero_processo = p.numero_processo and s.ano_processo = p.ano_processo
 where a.enviar_fornecedor = 1
   and p.ano_processo = :ano_solicitacao
   and p.numero_processo = :numero_solicitacao
 order by a.id_solicitacao_compra_anexos

-- name: qryDadosEmail
select CAST(concat(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA) AS numeric) ID_ORDEM_COMPRA,
       P.ID_AUTO_TEXTO_ORDEM_COMPRA,
       ATXT.ASSUNTO,
       ATXT.MENSAGEM,
       F.RAZAO_SOCIAL,
       PN.ID_PROCESSO_NOTIFICACAO,
       O.CODIGO_EMPRESA,
       P.TAMANHO_MAXIMO_ANEXO,
       PN.REMETENTE_DEFAULT,
       F.ID_ENTIDADE,
       F.CGC CLIENTE_CNPJ,
       E.CNPJ EMPRESA_CNPJ,
       E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,
       CAST(concat(E.ENDERECO, ', ', E.NUMERO) AS varchar(200)) EMPRESA_ENDERECO,
       E.CEP EMPRESA_CEP,
       E.UF EMPRESA_UF,
       E.CIDADE EMPRESA_CIDADE
  from NORTA_MAT.ORDEM_COMPRA O
  join NORTA_MAT.FORNECEDOR F on F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
  join NORTA_MAT.PARAMETRO_MATERIAIS P on P.CODIGO_EMPRESA = :CODIGO_EMPRESA
  join NORTA_FIS.EMPRESA E on E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  join NORTA.AUTO_TEXTO ATXT on ATXT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_ORDEM_COMPRA
  join NORTA.PROCESSO_NOTIFICACAO PN on PN.ID_PROCESSO_NOTIFICACAO = ATXT.ID_PROCESSO_NOTIFICACAO
 where O.ANO_PROCESSO = :ANO_PROCESSO
   and O.NUMERO_PROCESSO = :NUMERO_PROCESSO
   and F.ID_ENTIDADE = :ID_ENTIDADE
   and O.APROVADO = 'S'
   and PN.ID_PROCESSO_NOTIFICACAO = 2
 order by O.NUMERO_ORDEM_COMPRA

-- name: Q_ParametroAutoTexto
select ID_AUTO_TEXTO_ORDEM_COMPRA
  from NORTA_MAT.PARAMETRO_MATERIAIS
 where CODIGO_EMPRESA = :CODIGO_EMPRESA

-- name: qryEntidade
select e.codigo_entidade,
       e.nome,
       em.email,
       nvl(em.tipo_mail, 'CP') tipo_mail
  from norta_ven.entidade e
  join norta_ven.entidade_email em on em.id_entidade = e.id_entidade
 where e.id_entidade = :id_entidade
   and em.tipo_mail = 'CP'
 order by em.id_entidade_email

-- name: Q_AtualizaOrdemCompra
update norta_mat.ordem_compra
   set enviada = 1, data_envio = trunc(LOCALTIMESTAMP(0))
 where ano_ordem_compra = :ano_ordem_compra
   and numero_ordem_compra = :numero_ordem_compra

-- name: Q_Relatorio
select /*PRG# 7409*/
       CAST(substr(nvl(norta_mat.f_condicao_pagamento(O.ano_ordem_compra, O.numero_ordem_compra), cpc.descricao), 1, 400)
            AS varchar(400)) condicao_pagamento,
       CAST(O.ano_processo || '/' || O.numero_processo AS varchar(20)) processo,
       CAST(O.ano_ordem_compra || '/' || O.numero_ordem_compra AS varchar(20)) ordem_compra,
       O.data_emissao,
       O.frete,
       O.observacao,
       T.total_item,
       O.ipi total_ipi,
       T.total_icms,
       T.total_st,
       O.valor_descontos valor_desconto,
       O.valor_acrescimos valor_acrescimo,
       T.total_item + O.ipi + T.total_st + O.frete - O.valor_descontos + O.valor_acrescimos + T.total_icms valor_total_ordem,
       I.codigo_material,
       I.marca,
       I.unidade_medida,
       I.quantidade,
       I.valor_unitario,
       I.percentual_icms,
       I.percentual_ipi,
       I.valor_icms_st,
       CAST(nvl(NORTA_MAT.nome_material(I.codigo_material, O.codigo_fornecedor), M.nome) AS varchar(250)) material,
       I.valor_total
         + round(I.quantidade * I.valor_unitario * I.percentual_icms / 100, 2)
         + round(I.quantidade * I.valor_unitario * I.percentual_ipi / 100, 2)
         + nvl(I.valor_icms_st, 0) valor,
       CAST(concat(O.codigo_fornecedor, ' - ', F.razao_social) AS varchar(120)) fornecedor,
       CAST(concat(F.endereco, ', ', F.numero) AS varchar(120)) for_endereco,
       CAST(concat(CF.nome, ' - ', CF.uf) AS varchar(110)) for_cidade,
       F.cep for_cep,
       F.fone for_fone,
       F.fax for_fax,
       F.e_mail e_mail_fornecedor,
       F.nome_vendedor,
       CAST(replace(replace(replace(F.cgc, '.', ''), '/', ''), '-', '') AS varchar(18)) for_cgc,
       CAST(replace(replace(replace(F.inscricao_estadual, '.', ''), '/', ''), '-', '') AS varchar(20)) for_inscricao_estadual,
       E.razao_social empresa,
       CAST(concat(E.endereco, ', ', E.numero) AS varchar(120)) emp_endereco,
       CAST(concat(E.cep, '   ', E.cidade, ' - ', E.uf) AS varchar(100)) emp_municipio,
       CAST(concat(E.fone, '  /  ', E.fax) AS varchar(50)) emp_fone_fax,
       CAST(replace(replace(replace(E.cnpj, '.', ''), '/', ''), '-', '') AS varchar(18)) EMP_CNPJ,
       CAST(replace(replace(replace(E.inscricao_estadual, '.', ''), '/', ''), '-', '') AS varchar(20)) EMP_IE,
       CAST(case
              when O.prazo_entrega is null then null
              else concat(O.prazo_entrega, ' Dia(s) (',
                          to_char(case
                                    when nvl(pm.metodo_calc_prazo_entrega_oc, 'E') = 'A' and O.data_aprovacao is not null
                                      then trunc(O.data_aprovacao)
                                    when nvl(pm.metodo_calc_prazo_entrega_oc, 'E') = 'V'
                                      then trunc(LOCALTIMESTAMP(0))
                                    else trunc(O.data_emissao)
                                  end + make_interval(days => CAST(O.prazo_entrega AS integer)), 'DD/MM/YYYY'),
                          ')')
            end AS varchar(60)) previsao,
       L.descricao_local,
       CAST(concat(L.endereco, ', ', L.numero) AS varchar(120)) endereco_entrega,
       L.bairro bairro_entrega,
       L.cep cep_entrega,
       CI.nome cidade_entrega,
       CI.uf uf_entrega,
       CAST(decode(O.tipo_frete, 'C', 'CIF', 'F', 'FOB', 'R', 'A Retirar') AS varchar(10)) tipo_frete,
       N.descricao descricao_moeda,
       N.cifra cifra_moeda,
       EN.nome fantasia,
       CAST(coalesce((select string_agg(concat(FA.nome, ' (', H.usuario, ') - ', to_char(H.data, 'DD/MM/YYYY HH24:MI')),
                                   '; ' order by H.data, H.id_historico_workflow)
                   from norta_ger.historico_workflow H
                   join norta_rh.funcionario FA on trim(FA.username) = trim(H.usuario)
                  where H.id_tabela_base = 2
                    and H.resposta = 'A'
                    and H.chave = O.sequencial_ordem_compra),
                (select FA.nome
                   from norta_mat.aprovacao_ordem_compra A
                   join norta_rh.funcionario FA on FA.codigo_funcionario = A.codigo_funcionario
                  where A.ano_ordem_compra = O.ano_ordem_compra
                    and A.numero_ordem_compra = O.numero_ordem_compra
                  order by A.data_aprovacao desc, A.id_aprovacao_ordem_compra desc
                  limit 1)) AS varchar(2000)) usuario_aprovacao,
       pm.IMPRIME_PRAZO_PGTO_OC,
       O.ano_ordem_compra,
       O.numero_ordem_compra,
       O.ano_processo,
       O.numero_processo,
       O.codigo_fornecedor,
       O.codigo_empresa
  from norta_mat.ordem_compra O
  join norta_mat.item_compra I
    on I.ano_ordem_compra = O.ano_ordem_compra and I.numero_ordem_compra = O.numero_ordem_compra
  join norta_mat.material M on M.codigo_material = I.codigo_material
  join norta_mat.fornecedor F on F.codigo_fornecedor = O.codigo_fornecedor
  left join norta_fin.cidade CF on CF.codigo_cidade = F.codigo_cidade
  join norta_fis.empresa E on E.codigo_empresa = O.codigo_empresa
  left join norta_mat.local_entrega L on L.sequencial_local_entrega = O.sequencial_local_entrega
  left join norta_fin.cidade CI on CI.codigo_cidade = L.codigo_cidade
  join norta_fin.indice N on N.codigo_indice = O.codigo_indice
  left join norta_mat.parametro_materiais pm on pm.codigo_empresa = O.codigo_empresa
  left join norta_mat.cotacao_compra C
    on C.ano_processo = O.ano_processo and C.numero_processo = O.numero_processo
  left join norta_mat.cotacao_compra_fornecedor ccf
    on ccf.id_cotacao_compra = C.id_cotacao_compra and ccf.codigo_fornecedor = O.codigo_fornecedor
  left join norta_mat.condicao_pagamento_compra cpc
    on cpc.id_condicao_pagamento_compra = ccf.id_condicao_pagamento_compra
  left join norta_rh.funcionario FU on trim(FU.username) = trim(O.usuario_criacao)
  left join norta_ven.entidade EN on EN.id_entidade = FU.id_entidade
  join lateral (select coalesce(sum(trunc(X.valor_total, 2)), 0) total_item,
                       coalesce(sum(X.quantidade * X.valor_unitario * X.percentual_icms / 100), 0) total_icms,
                       coalesce(sum(round(nvl(X.valor_icms_st, 0), 2)), 0) total_st
                  from norta_mat.item_compra X
                 where X.ano_ordem_compra = O.ano_ordem_compra
                   and X.numero_ordem_compra = O.numero_ordem_compra
                   and X.aprovado = 1) T on true
 where I.aprovado = 1
   and O.ano_ordem_compra = :ano
   and O.numero_ordem_compra in (select CI2.numero from norta.clausula_in CI2 where CI2.chave = :chave)
   and (:numero = 0 or O.numero_ordem_compra = :numero)
 order by O.ano_ordem_compra, O.numero_ordem_compra, I.codigo_material

-- name: Q_Solicitacao
select /*PRG# 7410*/
       CAST(SO.ano_solicitacao || ' / ' || SO.numero_solicitacao AS varchar(30)) SOLICITACAO,
       SO.quantidade QUANTIDADE,
       CAST(case when OC.codigo_objeto_custo_orcamento is not null
                 then concat(OC.codigo_objeto_custo_orcamento, ' - ', OC.descricao) end AS varchar(120)) OBJETO,
       CAST(case
              when nvl(CFG.plano_contas_unificado, 0) = 1
               and exists (select 1 from norta_mat.solicitacao_compra S1
                            where S1.id_item_compra = IC.id_item_compra
                              and S1.codigo_material = IC.codigo_material
                              and S1.tipo = 1)
                then case when CC.codigo_conta_contabil is not null
                          then concat(CC.codigo_conta_contabil, ' - ', CC.descricao) end
              else case when EP.codigo_empenho is not null
                        then concat(EP.codigo_empenho, ' - ', EP.descricao) end
            end AS varchar(120)) EMPENHO,
       SO.observacao OBSERVACAO,
       FU.nome NOME_SOLICITANTE,
       SO.autorizante AUTORIZANTE,
       SO.codigo_usuario CODIGO_USUARIO,
       CAST(case when SO.autorizante <> SO.codigo_usuario then SO.autorizante end AS varchar(30)) APROV_ELETRONICAMENTE_POR
  from norta_mat.solicitacao_compra SO
  join norta_mat.item_compra IC on IC.id_item_compra = SO.id_item_compra
  join norta_mat.material M on M.codigo_material = SO.codigo_material
  left join norta_rh.funcionario FU on FU.codigo_funcionario = SO.codigo_funcionario
  left join norta_fin.objeto_custo_orcamento OC on OC.codigo_objeto_custo_orcamento = SO.codigo_objeto_custo_orcamento
  left join norta_fin.empenho EP on EP.codigo_empenho = SO.codigo_empenho
  left join norta_mat.grupo G on G.codigo_familia = M.codigo_familia and G.codigo_grupo = M.codigo_grupo
  left join lateral (select C.plano_contas_unificado, C.utiliza_grupo_contas from norta.config_norta C limit 1) CFG on true
  left join lateral (select GCC.conta_estoque
                       from norta_mat.grupo_conta_contabil GCC
                      where GCC.codigo_familia = M.codigo_familia
                        and GCC.codigo_grupo = M.codigo_grupo
                        and (GCC.codigo_empresa = SO.codigo_empresa
                             or GCC.codigo_empresa in (select EM.codigo_empresa_matriz from norta_fis.empresa EM
                                                        where EM.codigo_empresa = SO.codigo_empresa)
                             or GCC.codigo_empresa is null)
                      order by case when GCC.codigo_empresa = SO.codigo_empresa then 0
                                    when GCC.codigo_empresa is null then 2 else 1 end
                      limit 1) GE on true
  left join norta_fin.conta_contabil CC
    on CC.codigo_conta_contabil = case when nvl(CFG.utiliza_grupo_contas, 0) = 1 then GE.conta_estoque
                                       else G.conta_contabil end
 where IC.ano_ordem_compra = :ano_ordem_compra
   and IC.numero_ordem_compra = :numero_ordem_compra
   and IC.codigo_material = :material
 order by SOLICITACAO

-- name: Q_PagamentoCompra
select F.dias,
       P.data_vencimento,
       P.valor_parcela
  from norta_mat.pagamento_compra P
  join norta_mat.forma_pagamento F on F.codigo_forma_pagamento = P.codigo_forma_pagamento
 where P.ano_processo = :ano_processo
   and P.numero_processo = :numero_processo
   and P.codigo_fornecedor = :codigo_fornecedor
 order by F.dias, P.data_vencimento

-- name: Q_CondicaoFE
select distinct CAST(concat(CC.codigo_condicao, ' - ', substr(CC.descricao, 1, 255)) AS varchar(300)) condicao
  from norta_mat.condicoes_compra CC
 where CC.codigo_empresa = :empresa
   and exists (select 1
                 from NORTA_MAT.Alcada_Especial AE
                 join norta_mat.item_compra I
                   on I.ano_ordem_compra = :ano and I.numero_ordem_compra = :numero
                 join norta_mat.material M on M.codigo_material = I.codigo_material
                where AE.codigo_empresa = :empresa
                  and AE.imprime_condicoes = 1
                  and AE.codigo_grupo = M.codigo_grupo
                  and AE.codigo_familia = M.codigo_familia)
 order by 1

-- name: Q_CondicaoF
select distinct CAST(concat(CC.codigo_condicao, ' - ', substr(CC.descricao, 1, 255)) AS varchar(300)) condicao
  from norta_mat.condicoes_compra CC
 where CC.codigo_empresa = :empresa
   and exists (select 1 from norta_mat.alcada A where A.codigo_empresa = :empresa and A.imprime = 1)
 order by 1
