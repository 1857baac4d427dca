-- The purchase-process list: its datasets and the statements of its handlers.

-- Companies the user may see, "(01) NAME" for the combo.
-- PostgreSQL wants a name for a sub-select in FROM.
-- name: Q_Empresa
select * from(
select codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,
       smtp,
       porta,
       e_mail_comprador
from norta_fis.empresa
where empresa.codigo_empresa IN (SELECT codigo_empresa FROM norta.empresas_permitidas)
) empresa order by razao_social

-- One company's processes opened in a period, in the states listed under key 99 of norta.clausula_in.
-- What a process's orders, participants and history amount to is kept by the
-- database on the process row (the resumo_ columns); only "overdue" depends on
-- the day, so a process awaiting delivery becomes 6 here when its earliest
-- forecast is before today.
-- A process without its quotation is not listed, nor one whose buyer is not
-- a user (all_users has one row per name, so this is its join).
-- The states read once per opening rather than joined to every process.
-- name: Q_Maintable
select tmp.*,
       CAST(case tmp.codigo_situacao_compra
              when 1 then 'Pendente'
              when 2 then 'Liberado Aprovação'
              when 3 then 'Aprovado'
              when 4 then 'Reprovado'
              when 5 then 'Aguardando Recebimento'
              when 6 then 'Recebimento em Atraso'
              when 7 then 'Recebimento Parcial'
              when 8 then 'Recebimento Integral'
              else 'Baixadas'
            end AS varchar(30)) situacao_compra
  from (select p.*,
               CAST(p.ano_processo || '-' || p.numero_processo AS varchar(20)) documento,
               CAST(to_char(p.data_abertura, 'MM') AS varchar(2)) mes_abertura,
               CAST(to_char(p.data_abertura, 'YYYY') AS varchar(4)) ano_abertura,
               p.resumo_id_cotacao_compra id_cotacao_compra,
               CAST(p.ano_processo || '/' || p.numero_processo AS varchar(20)) processo_compra,
               l.descricao_local,
               CAST(p.codigo_usuario AS varchar(128)) nome_usuario,
               p.resumo_ordem_compra ordem_compra,
               CAST(case
                      when p.resumo_situacao = 5 and p.resumo_previsao_pendente < CURRENT_DATE then 6
                      else p.resumo_situacao
                    end AS integer) codigo_situacao_compra,
               CAST(p.resumo_qtde_historico AS bigint) existe_historico,
               CAST(p.resumo_qtde_encerrada AS numeric) qtde_encerrada,
               CAST(p.resumo_qtde_total AS bigint) qtde_total,
               CAST(p.resumo_qtde_encerrada || '/' || p.resumo_qtde_total AS varchar(30)) qtde_grid,
               CAST(case
                      when p.resumo_qtde_encerrada = 0 then 'vermelho'
                      when p.resumo_qtde_encerrada = p.resumo_qtde_total then 'verde'
                      else 'amarelo'
                    end AS varchar(10)) situacao_cor_grid
          from norta_mat.processo_compra p
          join norta_mat.local_entrega l on l.sequencial_local_entrega = p.sequencial_local_entrega
         where p.codigo_empresa = :codigo_empresa
           and p.data_abertura between :data_inicial and :data_final
           and p.resumo_id_cotacao_compra is not null
           and exists (select 1 from all_users u where u.username = p.codigo_usuario)) tmp
 where tmp.codigo_situacao_compra = any (array(select numero from norta.clausula_in where chave = 99))
 order by tmp.id_cotacao_compra desc

-- The list's update object: ":FIELD" new value, ":OLD_FIELD" as read.
-- name: Upd_Maintable.ModifySQL
update NORTA_MAT.PROCESSO_COMPRA
set
  DESCRICAO = :DESCRICAO,
  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,
  POS_FOR1 = :POS_FOR1,
  POS_FOR2 = :POS_FOR2,
  POS_FOR3 = :POS_FOR3,
  POS_FOR4 = :POS_FOR4,
  POS_FOR5 = :POS_FOR5,
  REDESPACHO = :REDESPACHO
where
  ANO_PROCESSO = :OLD_ANO_PROCESSO and
  NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO

-- The buyer is the database user by name: the list joins all_users on it.
-- name: Upd_Maintable.InsertSQL
insert into NORTA_MAT.PROCESSO_COMPRA
  (ANO_PROCESSO, NUMERO_PROCESSO, DATA_ABERTURA, DATA_ENCERRAMENTO, DESCRICAO, 
   SITUACAO, CODIGO_USUARIO, CODIGO_EMPRESA, SEQUENCIAL_LOCAL_ENTREGA, POS_FOR1, 
   POS_FOR2, POS_FOR3, POS_FOR4, POS_FOR5)
values
  (:ANO_PROCESSO, :NUMERO_PROCESSO, :DATA_ABERTURA, :DATA_ENCERRAMENTO, :DESCRICAO, 
   :SITUACAO, upper(session_user), :CODIGO_EMPRESA, :SEQUENCIAL_LOCAL_ENTREGA, :POS_FOR1, 
   :POS_FOR2, :POS_FOR3, :POS_FOR4, :POS_FOR5)

-- name: Upd_Maintable.DeleteSQL
delete from NORTA_MAT.PROCESSO_COMPRA
where
  ANO_PROCESSO = :OLD_ANO_PROCESSO and
  NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO

-- Purchasing parameters of a company.
-- name: Q_Parametros
SELECT P.PERMITE_VARIOS_VENCEDORES,
       P.ID_PARAMETRO_MATERIAIS,
       P.UTILIZA_PROCESSO_WEB,
       P.URL_PROCESSO_WEB,
       P.URL_CRIPTOGRAFIA_COTACAO,
       P.UTILIZA_NORMATIVA_BRC
  FROM NORTA_MAT.PARAMETRO_MATERIAIS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- The quotation row of a new process, created only when missing.
-- name: InsereCotacao
insert into norta_mat.cotacao_compra
  (id_cotacao_compra, ano_processo, numero_processo)
select nextval('norta_mat.sq_cotacao_compra'), :ano_processo, :numero_processo
  from dual
 where not exists (select id_cotacao_compra
                     from norta_mat.cotacao_compra
                    where ano_processo = :ano_processo
                      and numero_processo = :numero_processo)

-- name: BuscaCotacao
select id_cotacao_compra from norta_mat.cotacao_compra
 where ano_processo    = :ano_processo 
   and numero_processo = :numero_processo 

-- What goes with a process when it is deleted, in this order.
-- name: ExcluiHistorico
delete from norta_mat.hist_alt_cotacao_compra
 where id_cotacao_compra = (select id_cotacao_compra
                              from norta_mat.cotacao_compra
                             where ano_processo = :ano_processo
                               and numero_processo = :numero_processo)

-- name: ExcluiFornecedores
delete from norta_mat.cotacao_compra_fornecedor
 where id_cotacao_compra in (select id_cotacao_compra
                               from norta_mat.cotacao_compra
                              where ano_processo = :ano_processo
                                and numero_processo = :numero_processo)

-- name: ExcluiCotacao
delete from norta_mat.cotacao_compra
 where ano_processo = :ano_processo
   and numero_processo = :numero_processo

-- The default delivery place of new processes.
-- name: LocalPadrao
SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM NORTA_MAT.Local_Entrega
WHERE  Local_Default=1
