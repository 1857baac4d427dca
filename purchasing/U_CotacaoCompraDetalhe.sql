-- The purchase-process window: its datasets and the statements of its handlers.
-- The item query, whose columns grow with the participants, is built at run time
-- (SqlConsultaMateriais).

-- Purchasing parameters of the process's company.
-- This statement and the participants' rows (Q_Fornecedor), read at every opening, are written
-- with CASE and COALESCE instead of the compatibility library's DECODE and NVL: a new session
-- then opens a process without loading that library first (about half a millisecond).
-- name: Q_Parametros
SELECT /*PRG# 7131*/
P.PERMITE_VARIOS_VENCEDORES,
P.ID_PARAMETRO_MATERIAIS,
P.UTILIZA_PROCESSO_WEB,
P.URL_PROCESSO_WEB ,
P.TIPO_TOLERANCIA_PRAZO_PAGTO ,
P.VALOR_TOLERANCIA_PRAZO_PAGTO ,
CAST(CASE COALESCE(P.METODO_CALC_PRAZO_ENTREGA_OC, 'E') WHEN 'E' THEN 'dias a contar da Data Emissão da O.C.' WHEN 'A' THEN 'dias a contar da Data Aprovação da O.C.' WHEN 'V' THEN 'dias a contar da Data Envio da O.C.' ELSE 'dias' END AS varchar(60)) descricao_prazo_entrega,
P.UTILIZA_NORMATIVA_BRC
FROM NORTA_MAT.PARAMETRO_MATERIAIS P
WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- 'N' when the participants quote in one currency: no conversion. One currency is the least
-- equal to the greatest: a count of distinct values would sort them, which on a new session
-- first sets sorting up (most of this statement's time there).
-- name: Q_VerificaConversao
select /*PRG# 7131*/ CAST(case when min(CF.codigo_moeda) = max(CF.codigo_moeda) then 'N' else 'S' end AS varchar(1)) converter
from norta_mat.cotacao_compra_fornecedor CF
where CF.id_cotacao_compra = :id_cotacao_compra

-- The purchase orders of the process: once there is one, the purchase is closed.
-- name: Q_ExisteOrdemCompra
select /*PRG# 7131*/ CAST(ano_ordem_compra || '/' || numero_ordem_compra AS varchar(30)) ordem_compra
from norta_mat.ordem_compra
where ano_processo    = :ano_processo
and numero_processo = :numero_processo
order by numero_ordem_compra

-- name: Q_ExisteVencedor
select /*PRG# 7131*/ 1
from norta_mat.cotacao_compra_material CM,
norta_mat.cotacao_compra_fornecedor CF
where CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor
and CM.vencedor                     = 1
and CF.id_cotacao_compra            = :id_cotacao_compra

-- name: Q_TotalFornecedores
SELECT count(1) total_fornecedor
FROM norta_mat.cotacao_compra_fornecedor ccf,
norta_mat.cotacao_compra cc
WHERE ccf.id_cotacao_compra = cc.id_cotacao_compra
and cc.ano_processo = :ano_processo
and cc.numero_processo = :numero_processo

-- The buyer is the current user's employee: no employee, no row.
-- name: Q_Dados_Empresa
SELECT /*PRG# 7131*/ EMP.FONE FONE_EMPRESA,
EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
CAST(EMP.ENDERECO ||' '|| EMP.NUMERO AS varchar(120)) ENDERECO_EMPRESA,
EN.NOME NOME_COMPRADOR,
EMP.E_MAIL_COMPRADOR,
PR.LINK_COTACAO_WEB,
PR.ID_AUTO_TEXTO_COTACAO,
TXTC.ASSUNTO ASSUNTO_AT_COTACAO,
TXTC.MENSAGEM MENSAGEM_AT_COTACAO,
TXTOC.ASSUNTO ASSUNTO_AT_ORDEM_COMPRA,
TXTOC.MENSAGEM MENSAGEM_AT_ORDEM_COMPRA,
TXTPW.ASSUNTO ASSUNTO_AT_PROCESSO_WEB,
TXTPW.MENSAGEM MENSAGEM_AT_PROCESSO_WEB
FROM NORTA_MAT.PARAMETRO_MATERIAIS PR
JOIN NORTA_FIS.EMPRESA EMP ON PR.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA
LEFT JOIN NORTA.AUTO_TEXTO TXTC ON TXTC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_COTACAO
LEFT JOIN NORTA.AUTO_TEXTO TXTOC ON TXTOC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_ORDEM_COMPRA
LEFT JOIN NORTA.AUTO_TEXTO TXTPW ON TXTPW.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_PROCESSO_WEB,
NORTA_VEN.ENTIDADE EN,
NORTA_RH.FUNCIONARIO FU
WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA
AND EN.ID_ENTIDADE = FU.ID_ENTIDADE
AND FU.USERNAME = upper(session_user)

-- Whether the user may extend a closed participant's delivery time and payment term.
-- name: Q_PermiteProrrogar
select /*PRG#7131*/ PERMITE_PRORROGAR_ENTR_VENC  from norta_rh.funcionario
 where USERNAME    = :USERNAME

-- The delivery places for the search (F3).
-- name: PesquisaLocalEntrega
SELECT /*PRG#7131*/ SEQUENCIAL_LOCAL_ENTREGA "Código", DESCRICAO_LOCAL "Descrição" FROM NORTA_MAT.LOCAL_ENTREGA

-- The participant panels: the datasets of participant k are made from these
-- (Q_Fornecedor_k with its Upd_Fornecedor_k, Q_PrazoPagamento_k).

-- One participant of the process, by its index (ordem). The window reads every participant's row
-- by one statement that runs this one once per participant: the process is found once, in its
-- own step (C), not again for each participant. The delivery place and payment term stay joins:
-- looked up apart, a table of a few hundred rows was read whole for each participant.
-- name: Q_Fornecedor
WITH C AS MATERIALIZED (
select C.id_cotacao_compra
from norta_mat.cotacao_compra C
where C.ano_processo                  = :ano_processo
and C.numero_processo               = :numero_processo)
select CF.*,
I.descricao descricao_moeda,
CP.descricao descricao_condicao_pagamento,
CAST(coalesce(F.nome_fantasia, F.razao_social) AS varchar(100)) razao_social_fornecedor,
F.e_mail e_mail_fornecedor,
I.cifra cifra_moeda,
CAST(case when CF.tipo_desconto = 'P' then '%' else '$' end AS varchar(1)) descricao_tipo_desconto,
CAST(case when CF.tipo_acrescimo = 'P' then '%' else '$' end AS varchar(1)) descricao_tipo_acrescimo,
(select count(1) from norta_fin.credito_pagar i
where i.codigo_fornecedor  = f.codigo_fornecedor
and i.data_identificacao is null) tem_credito,
CAST(concat(F.Nome_Vendedor, case when F.Nome_Vendedor is null then '' else ' - ' end, F.Fone) AS varchar(100)) Vendedor,
F.nome_vendedor,
CAST(coalesce(CF.formato_envio,'W') AS varchar(1)) tipo_envio_proposta,
L.descricao_local,
0 ordem_compra,
F.id_entidade
from norta_mat.cotacao_compra_fornecedor CF
JOIN C ON CF.id_cotacao_compra = C.id_cotacao_compra
JOIN norta_fin.indice I ON I.codigo_indice = CF.codigo_moeda
JOIN norta_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor
LEFT JOIN norta_mat.local_entrega L ON L.sequencial_local_entrega = CF.sequencial_local_entrega
LEFT JOIN norta_mat.condicao_pagamento_compra CP ON CP.id_Condicao_pagamento_compra = CF.id_condicao_pagamento_compra
where CF.ordem                        = :ordem

-- Written only while the row holds what was read: another buyer's terms are not
-- overwritten with this screen's copy. The total is left out: it is computed anew
-- from the stored items whenever the row is written.
-- name: Upd_Fornecedor.ModifySQL
UPDATE /*PRG# 7131*/ NORTA_MAT.COTACAO_COMPRA_FORNECEDOR
SET
CODIGO_MOEDA    = :CODIGO_MOEDA,
TIPO_FRETE      = :TIPO_FRETE,
VALOR_FRETE     = :VALOR_FRETE,
DESCONTO        = :DESCONTO,
ACRESCIMO       = :ACRESCIMO,
TIPO_ACRESCIMO  = :TIPO_ACRESCIMO,
PRAZO_ENTREGA   = :PRAZO_ENTREGA,
VALOR_TOTAL     = :VALOR_TOTAL,
ENCERRADA       = :ENCERRADA,
TIPO_DESCONTO   = :TIPO_DESCONTO,
DATA_VALIDADE   = :DATA_VALIDADE,
OBSERVACAO      = :OBSERVACAO,
ENVIOU_PROPOSTA = :ENVIOU_PROPOSTA,
SEQUENCIAL_LOCAL_ENTREGA     = :SEQUENCIAL_LOCAL_ENTREGA,
ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA,
NOME_ANEXO            = :NOME_ANEXO,
FORMATO_ENVIO         = :FORMATO_ENVIO,
OBSERVACAO_FORNECEDOR = :OBSERVACAO_FORNECEDOR
WHERE
ID_COTACAO_COMPRA_FORNECEDOR = :OLD_ID_COTACAO_COMPRA_FORNECEDOR
AND CODIGO_MOEDA IS NOT DISTINCT FROM :OLD_CODIGO_MOEDA
AND TIPO_FRETE IS NOT DISTINCT FROM :OLD_TIPO_FRETE
AND VALOR_FRETE IS NOT DISTINCT FROM :OLD_VALOR_FRETE
AND DESCONTO IS NOT DISTINCT FROM :OLD_DESCONTO
AND ACRESCIMO IS NOT DISTINCT FROM :OLD_ACRESCIMO
AND TIPO_ACRESCIMO IS NOT DISTINCT FROM :OLD_TIPO_ACRESCIMO
AND PRAZO_ENTREGA IS NOT DISTINCT FROM :OLD_PRAZO_ENTREGA
AND ENCERRADA IS NOT DISTINCT FROM :OLD_ENCERRADA
AND TIPO_DESCONTO IS NOT DISTINCT FROM :OLD_TIPO_DESCONTO
AND DATA_VALIDADE IS NOT DISTINCT FROM :OLD_DATA_VALIDADE
AND OBSERVACAO IS NOT DISTINCT FROM :OLD_OBSERVACAO
AND ENVIOU_PROPOSTA IS NOT DISTINCT FROM :OLD_ENVIOU_PROPOSTA
AND SEQUENCIAL_LOCAL_ENTREGA IS NOT DISTINCT FROM :OLD_SEQUENCIAL_LOCAL_ENTREGA
AND ID_CONDICAO_PAGAMENTO_COMPRA IS NOT DISTINCT FROM :OLD_ID_CONDICAO_PAGAMENTO_COMPRA
AND NOME_ANEXO IS NOT DISTINCT FROM :OLD_NOME_ANEXO
AND FORMATO_ENVIO IS NOT DISTINCT FROM :OLD_FORMATO_ENVIO
AND OBSERVACAO_FORNECEDOR IS NOT DISTINCT FROM :OLD_OBSERVACAO_FORNECEDOR

-- name: Upd_Fornecedor.DeleteSQL
delete from norta_mat.cotacao_compra_fornecedor
where id_cotacao_compra_fornecedor = :OLD_ID_COTACAO_COMPRA_FORNECEDOR

-- The payment terms open to the participant's supplier.
-- name: Q_PrazoPagamento
SELECT P.id_condicao_pagamento_compra, P.descricao, P.desconto
FROM norta_mat.condicao_pagamento_compra P
WHERE ((P.codigo_fornecedor is null) or
(P.codigo_fornecedor = :codigo_fornecedor))
ORDER BY p.descricao

-- name: Q_CondicaoPagamento
SELECT P.id_condicao_pagamento_compra,
P.descricao,
P.desconto
FROM norta_mat.condicao_pagamento_compra P
WHERE P.id_condicao_pagamento_compra = :id_condicao_pagamento_compra
AND ((P.codigo_fornecedor is null) or (P.codigo_fornecedor = :codigo_fornecedor))

-- name: Q_Moeda
select /*PRG#7131*/ descricao, cifra from norta_fin.indice where codigo_indice = :codigo_moeda

-- name: PesquisaLocalEntregaFornecedor
SELECT sequencial_local_entrega "Código", descricao_local "Descrição" FROM NORTA_MAT.LOCAL_ENTREGA

-- name: PesquisaMoeda
SELECT  /*PRG#7131*/ codigo_indice "Código", descricao "Descrição" FROM NORTA_FIN.INDICE

-- The supplier's BRC homologations, the latest first.
-- name: Q_HomologBRCFornecedor
SELECT v.*
FROM norta_mat.v_brc_homolog_forncedor v
WHERE v.codigo_fornecedor = :codigo_fornecedor
ORDER BY v.data_final desc

-- The participant numbers 1 to the count Q_TotalFornecedores gives: each participant's row
-- (Q_Fornecedor by its number) read in one statement, before the count reaches the client.
-- name: Q_NumerosFornecedores
SELECT CAST(g AS numeric) valor, g posicao
FROM generate_series(1, (SELECT CAST(count(1) AS integer)
FROM norta_mat.cotacao_compra_fornecedor ccf,
norta_mat.cotacao_compra cc
WHERE ccf.id_cotacao_compra = cc.id_cotacao_compra
and cc.ano_processo = :ano_processo
and cc.numero_processo = :numero_processo)) g

-- The supplier of each of those numbers (null where the number has no participant): each
-- participant's payment terms and homologations read in one statement.
-- name: Q_FornecedoresNumerados
SELECT CF.codigo_fornecedor valor, g posicao
FROM generate_series(1, (SELECT CAST(count(1) AS integer)
FROM norta_mat.cotacao_compra_fornecedor ccf,
norta_mat.cotacao_compra cc
WHERE ccf.id_cotacao_compra = cc.id_cotacao_compra
and cc.ano_processo = :ano_processo
and cc.numero_processo = :numero_processo)) g
LEFT JOIN (SELECT ccf.ordem, ccf.codigo_fornecedor
FROM norta_mat.cotacao_compra_fornecedor ccf
JOIN norta_mat.cotacao_compra cc ON cc.id_cotacao_compra = ccf.id_cotacao_compra
WHERE cc.ano_processo = :ano_processo
and cc.numero_processo = :numero_processo) CF ON CF.ordem = g

-- Totals are converted when the participants, with this one's new currency, quote in more than one.
-- name: Q_ConversaoMoeda
select /*PRG#7131*/ CAST(decode(CAST(count(distinct codigo_moeda) AS integer), 1, 'N', 'S') AS varchar(1)) converter
from (
select codigo_moeda from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = :id_cotacao_compra and id_cotacao_compra_fornecedor <> :id_cotacao_compra_fornecedor
union all
select :moeda_atual codigo_moeda from dual
) moedas

-- The orders follow the participant's new terms.
-- name: Q_AlterarOrdemCompra
SELECT norta_mat_pkg_cotacao_compra.alterar_ordem_compra( :ano_processo, :numero_processo )

-- Posting an item row.

-- A unit the material may be quoted in; no row: not registered.
-- name: Q_ConversaoUnidade
SELECT V_CONVERSAO_UNIDADE.*
FROM NORTA_MAT.V_CONVERSAO_UNIDADE
WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL
AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO

-- A quantity in a purchase unit brought back to the material's own unit.
-- name: Q_QuantidadeConvertida
SELECT /*PRG#7131*/ ROUND( case when NORTA_MAT.F_Fator_Conversao_Compra(:codigo_material,CAST(:unidade_medida AS varchar)) = 1 then CAST(:quantidade AS numeric) else (CAST(:quantidade AS numeric) * NORTA_MAT.F_Fator_Conversao_Compra(:codigo_material,CAST(:unidade_medida AS varchar))) end ,2)  quantidade_convertida from dual

-- Drops the quantity justification of one quote.
-- name: Q_LimpaJustificativaQuantidade
UPDATE norta_mat.cotacao_compra_material
SET justificativa_quantidade     = null,
data_justificativa_qtd       = null,
usuario_justificativa_qtd    = null
WHERE id_cotacao_compra_fornecedor =  :id_cotacao_compra_fornecedor
AND codigo_material              =  :codigo_material

-- One row when the participant's price for the material came from a supply contract of the company.
-- name: Q_ItemContrato
SELECT 1
FROM NORTA_MAT.COTACAO_COMPRA_MATERIAL M,
NORTA_MAT.COTACAO_COMPRA_FORNECEDOR F,
NORTA_MAT.CONTRATO_FORNECEDOR      CF,
NORTA_MAT.CONTRATO_FORNECEDOR_ITEM C
WHERE M.ID_COTACAO_COMPRA_FORNECEDOR = F.ID_COTACAO_COMPRA_FORNECEDOR
AND M.ID_CONTRATO_FORNECEDOR_ITEM  = C.ID_CONTRATO_FORNECEDOR_ITEM
AND CF.ID_CONTRATO_FORNECEDOR      = C.ID_CONTRATO_FORNECEDOR
AND CF.CODIGO_EMPRESA              = :CODIGO_EMPRESA
AND M.CODIGO_MATERIAL              = :CODIGO_MATERIAL
AND F.CODIGO_FORNECEDOR            = :CODIGO_FORNECEDOR

-- The currency index of a participant; 1 when conversion is off. norta_fin.valor_indice's rule
-- written out, as the function's body would be planned anew at every post: the latest value on
-- or before the date, else the first value, else 1; null without a currency or a date.
-- name: Q_ValorIndice
select /*PRG# 7131*/ case when CAST(:converter AS varchar) = 'N' then 1
when CAST(:codigo_moeda AS numeric) is null or CAST(:data_base AS timestamp) is null then NULL
else coalesce((SELECT v.valor FROM norta_fin.indice_valor v
WHERE v.codigo_indice = CAST(:codigo_moeda AS numeric) AND v.data <= CAST(:data_base AS timestamp)
ORDER BY v.data DESC LIMIT 1),
(SELECT v.valor FROM norta_fin.indice_valor v
WHERE v.codigo_indice = CAST(:codigo_moeda AS numeric) ORDER BY v.data LIMIT 1), 1) end valor_indice from dual

-- Writes the typed values of one quote while it is at the row version it was read with;
-- no row back: changed or deleted by another user meanwhile.
-- name: Q_GravaItemFornecedor
UPDATE  /*PRG#7131*/ norta_mat.cotacao_compra_material
SET quantidade            = :quantidade,
quantidade_compra     = :quantidade_compra,
valor_unitario        = :valor_unitario,
codigo_unidade_medida = :codigo_unidade_medida,
valor_imposto         = :valor_imposto,
percentual_icms       = :percentual_icms,
tipo_imposto          = :tipo_imposto,
valor_total           = :valor_total,
prazo_entrega         = :prazo_entrega,
marca                 = :marca,
valor_acrescimo       = :valor_acrescimo,
valor_desconto        = :valor_desconto,
valor_icms_st         = :valor_icms_st
WHERE id_cotacao_compra_fornecedor =  :id_cotacao_compra_fornecedor
AND codigo_material              =  :codigo_material
AND versao                       =  :versao
RETURNING versao

-- Sum of a participant's stored quote totals.
-- name: Q_TotalItensFornecedor
SELECT /*PRG#7131*/ sum(cm.valor_total) total_itens
FROM norta_mat.cotacao_compra_material cm
WHERE cm.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor

-- A row only when the material has several requests in the process.
-- name: Q_VerificaSolicitacao
select /*PRG# 7131*/ count(1)
from norta_mat.solicitacao_compra
where ano_processo    = :ano_processo
and numero_processo = :numero_processo
and codigo_material = :codigo_material
having count(1) > 1

-- The requests of a material in the process for the word search; a request raised by nobody
-- in particular is listed too.
-- name: PesquisaSolicitacoesMaterial
SELECT /*PRG#7131*/ SUBSTR(to_char(s.ano_solicitacao,'0000') || '/' || s.numero_solicitacao,1,20) "Número",
s.data "Data", s.quantidade "Quantidade"
FROM norta_mat.solicitacao_compra s
LEFT JOIN norta_rh.funcionario f ON F.codigo_funcionario = S.codigo_funcionario
WHERE s.codigo_material = :codigo_material
AND s.ano_processo = :ano_processo
AND s.numero_processo = :numero_processo

-- Materials of the quotation no participant priced.
-- name: Q_ItensSemValor
select  /*PRG#7131*/ M.codigo_material,
A.nome nome_material,
sum(M.valor_total) valor_total
from norta_mat.material A,
norta_mat.cotacao_compra_material M,
norta_mat.cotacao_compra_fornecedor F
where A.codigo_material              = M.codigo_material
and M.id_cotacao_compra_fornecedor = F.id_cotacao_compra_fornecedor
and F.id_cotacao_compra            = :id_cotacao_compra
group by M.codigo_material, A.nome
having sum(m.valor_total)            = 0

-- name: Q_Parametro_Cotacao_Participante
SELECT
PCP.ID_PARAMETRO_MATERIAIS,
PCP.VALOR_INICIAL,
PCP.VALOR_FINAL,
PCP.QUANTIDADE_PARTICIPANTE,
PCP.ID_PARAM_COTACAO_PARTICIPANTE
FROM NORTA_MAT.PARAMETRO_COTACAO_PARTICIPANTE PCP
WHERE PCP.ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS

-- The band holding the highest participant total of the quotation; the first band (in the
-- order they were registered) when several do.
-- name: Q_FaixaParticipantes
SELECT /*PRG# 7131*/ PCP.QUANTIDADE_PARTICIPANTE
FROM NORTA_MAT.PARAMETRO_COTACAO_PARTICIPANTE PCP
WHERE PCP.ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS
AND (SELECT NVL(MAX(CF.VALOR_TOTAL), 0)
FROM NORTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
WHERE CF.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA)
BETWEEN PCP.VALOR_INICIAL AND PCP.VALOR_FINAL
ORDER BY PCP.ID_PARAM_COTACAO_PARTICIPANTE

-- name: Q_ParticipantesComTotal
SELECT /*PRG# 7131*/ COUNT(1) QTDE
FROM NORTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
WHERE CF.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA
AND CF.VALOR_TOTAL IS NOT NULL

-- name: Q_ApurarVencedor
SELECT norta_mat_pkg_cotacao_compra.apurar_vencedor( :id_cotacao_compra, :data_base, :converter )

-- name: Q_CancelarApuracaoVencedor
SELECT norta_mat_pkg_cotacao_compra.cancelar_apuracao_vencedor( :id_cotacao_compra )

-- name: Q_GerarOrdemCompra
SELECT norta_mat_pkg_cotacao_compra.gerar_ordem_compra( :ano_processo, :numero_processo )
