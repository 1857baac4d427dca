-- Statements of the notification window and of the mail queue.

-- name: qryDestinatario
select 0 as SELECIONADO,
       ID_ENTIDADE,
       CODIGO_ENTIDADE as CODIGO_CLIENTE,
       nome as RAZAO_SOCIAL,
       CAST(e_mail AS varchar(4000)) as EMAIL
  from norta_ven.entidade
 WHERE 1 = 2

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

-- name: qryEntidade
select e.codigo_entidade,
       e.nome,
       em.email,
       nvl(em.tipo_mail, 'PE') tipo_mail
  from norta_ven.entidade e
  left join norta_ven.entidade_email em on em.id_entidade = e.id_entidade
 where e.id_entidade = :id_entidade
 order by em.id_entidade_email

-- name: qryInserirNotificacoes
insert into norta.notificacao
  (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente,
   destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)
values
  (:id_notificacao, :id_processo_notificacao, LOCALTIMESTAMP(0), trim(upper(session_user)), :tipo, :remetente,
   :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa)

-- name: qryInserirAnexoNotificacao
insert into norta.notificacao_anexo
  (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
values
  (nextval('NORTA.SQ_NOTIFICACAO_ANEXO'), :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)

-- name: qryLocalizaEmailEntidade
SELECT 1
  FROM NORTA_VEN.ENTIDADE_EMAIL
 WHERE ID_ENTIDADE = :ID_ENTIDADE
   AND TIPO_MAIL = :TIPO_EMAIL
   AND LOWER(EMAIL) = LOWER(:EMAIL)

-- name: qryInserirEmailEntidade
INSERT INTO NORTA_VEN.ENTIDADE_EMAIL
  (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES
  (nextval('NORTA_VEN.SQ_ENTIDADE_EMAIL'), :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)

-- name: qryEmailsEntidade
select em.email "Email",
       CAST(case em.tipo_mail
              when 'FI' then 'Financeiro' when 'FA' then 'Faturamento' when 'CO' then 'Comercial'
              when 'EX' then 'Exportação' when 'PE' then 'Pessoal' when 'CP' then 'Compras'
              else 'Transferencia de Arquivos'
            end AS varchar(30)) "Tipo de Email"
  from norta_ven.entidade_email em
  join norta_ven.entidade e on e.id_entidade = em.id_entidade
 where e.codigo_entidade = :codigo_entidade
   and em.tipo_mail <> :tipo_mail

-- name: qryAutoTexto
select id_auto_texto "Código",
       assunto "Assunto",
       mensagem "Mensagem"
  from norta.auto_texto
 where id_processo_notificacao = :id_processo_notificacao
