#include "U_CotacaoCompra_Sql.h"

QStringList SqlEmpresa()
{
    // PostgreSQL wants a name for a sub-select in FROM.
    return {
        QStringLiteral("select * from("),
        QStringLiteral("select codigo_empresa,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,"),
        QStringLiteral("       smtp,"),
        QStringLiteral("       porta,"),
        QStringLiteral("       e_mail_comprador"),
        QStringLiteral("from norta_fis.empresa"),
        QStringLiteral("where empresa.codigo_empresa IN (SELECT codigo_empresa FROM norta.empresas_permitidas)"),
        QStringLiteral(") empresa order by razao_social"),
    };
}

QStringList SqlListaProcessos()
{
    // The state of a process comes from one pass over its orders: each order
    // says once what its items and deliveries are like, the flags gather the
    // orders, and the first rule that holds (9 down to 1) gives the code.
    return {
        QStringLiteral("select tmp.*,"),
        QStringLiteral("       CAST(case tmp.codigo_situacao_compra"),
        QStringLiteral("              when 1 then 'Pendente'"),
        QStringLiteral("              when 2 then 'Liberado Aprovação'"),
        QStringLiteral("              when 3 then 'Aprovado'"),
        QStringLiteral("              when 4 then 'Reprovado'"),
        QStringLiteral("              when 5 then 'Aguardando Recebimento'"),
        QStringLiteral("              when 6 then 'Recebimento em Atraso'"),
        QStringLiteral("              when 7 then 'Recebimento Parcial'"),
        QStringLiteral("              when 8 then 'Recebimento Integral'"),
        QStringLiteral("              else 'Baixadas'"),
        QStringLiteral("            end AS varchar(30)) situacao_compra"),
        QStringLiteral("  from (select p.*,"),
        QStringLiteral("               CAST(p.ano_processo || '-' || p.numero_processo AS varchar(20)) documento,"),
        QStringLiteral("               CAST(to_char(p.data_abertura, 'MM') AS varchar(2)) mes_abertura,"),
        QStringLiteral("               CAST(to_char(p.data_abertura, 'YYYY') AS varchar(4)) ano_abertura,"),
        QStringLiteral("               c.id_cotacao_compra,"),
        QStringLiteral("               CAST(p.ano_processo || '/' || p.numero_processo AS varchar(20)) processo_compra,"),
        QStringLiteral("               l.descricao_local,"),
        QStringLiteral("               u.username nome_usuario,"),
        QStringLiteral("               CAST(substr(norta_mat_pkg_cotacao_compra.concatena_ordem_compra(c.ano_processo, c.numero_processo), 1, 100) AS varchar(100)) ordem_compra,"),
        QStringLiteral("               case"),
        QStringLiteral("                 when s.baixada_sem_entrega then 9"),
        QStringLiteral("                 when s.qtde_ordem > 0 and not s.aberta_com_saldo then 8"),
        QStringLiteral("                 when s.parcial then 7"),
        QStringLiteral("                 when s.atrasada then 6"),
        QStringLiteral("                 when s.aguardando then 5"),
        QStringLiteral("                 when s.qtde_ordem > 0 and s.todas_reprovadas then 4"),
        QStringLiteral("                 when s.aprovada_nao_enviada then 3"),
        QStringLiteral("                 when s.sem_aprovacao and p.situacao = 'E' then 2"),
        QStringLiteral("                 when s.qtde_ordem = 0 or p.situacao <> 'E' then 1"),
        QStringLiteral("               end codigo_situacao_compra,"),
        QStringLiteral("               (select count(*)"),
        QStringLiteral("                  from norta_mat.hist_alt_cotacao_compra h"),
        QStringLiteral("                 where h.id_cotacao_compra = c.id_cotacao_compra) existe_historico,"),
        QStringLiteral("               nvl(c.qtde_encerrada, 0) qtde_encerrada,"),
        QStringLiteral("               nvl(c.qtde_total, 0) qtde_total,"),
        QStringLiteral("               CAST(nvl(c.qtde_encerrada, 0) || '/' || nvl(c.qtde_total, 0) AS varchar(30)) qtde_grid,"),
        QStringLiteral("               CAST(case"),
        QStringLiteral("                      when nvl(c.qtde_encerrada, 0) = 0 then 'vermelho'"),
        QStringLiteral("                      when c.qtde_encerrada = c.qtde_total then 'verde'"),
        QStringLiteral("                      else 'amarelo'"),
        QStringLiteral("                    end AS varchar(10)) situacao_cor_grid"),
        QStringLiteral("          from norta_mat.processo_compra p"),
        QStringLiteral("          join all_users u on u.username = p.codigo_usuario"),
        QStringLiteral("          join norta_mat.local_entrega l on l.sequencial_local_entrega = p.sequencial_local_entrega"),
        // The quotation looked up by the process's key, with its participant
        // counts: a plain join makes the planner hash every quotation ever made.
        QStringLiteral("          join lateral (select c.id_cotacao_compra, c.ano_processo, c.numero_processo,"),
        QStringLiteral("                               sum(cf.encerrada) qtde_encerrada,"),
        QStringLiteral("                               count(cf.id_cotacao_compra_fornecedor) qtde_total"),
        QStringLiteral("                          from norta_mat.cotacao_compra c"),
        QStringLiteral("                          left join norta_mat.cotacao_compra_fornecedor cf on cf.id_cotacao_compra = c.id_cotacao_compra"),
        QStringLiteral("                         where c.ano_processo = p.ano_processo"),
        QStringLiteral("                           and c.numero_processo = p.numero_processo"),
        QStringLiteral("                         group by c.id_cotacao_compra, c.ano_processo, c.numero_processo) c on true"),
        // Each order reads its items once and its deliveries up to the first one.
        QStringLiteral("          left join lateral (select count(*) qtde_ordem,"),
        QStringLiteral("                                    coalesce(bool_or(o.data_baixa is not null and i.item_nao_recebido), false) baixada_sem_entrega,"),
        QStringLiteral("                                    coalesce(bool_or(o.data_baixa is null and i.item_com_saldo), false) aberta_com_saldo,"),
        QStringLiteral("                                    coalesce(bool_or(o.data_baixa is null and i.item_parcial and e.entregue), false) parcial,"),
        QStringLiteral("                                    coalesce(bool_or(o.enviada = 1 and o.previsao_entrega < trunc(LOCALTIMESTAMP(0)) and e.entregue is null), false) atrasada,"),
        QStringLiteral("                                    coalesce(bool_or(o.enviada = 1 and o.previsao_entrega >= trunc(LOCALTIMESTAMP(0)) and e.entregue is null), false) aguardando,"),
        QStringLiteral("                                    coalesce(bool_and(nvl(o.aprovado, 'X') = 'N'), false) todas_reprovadas,"),
        QStringLiteral("                                    coalesce(bool_or(o.aprovado = 'S' and o.enviada = 0), false) aprovada_nao_enviada,"),
        QStringLiteral("                                    coalesce(bool_or(o.aprovado is null), false) sem_aprovacao"),
        QStringLiteral("                               from norta_mat.ordem_compra o"),
        QStringLiteral("                               left join lateral (select bool_or(ic.quantidade_recebida = 0) item_nao_recebido,"),
        QStringLiteral("                                                         bool_or(ic.quantidade_recebida <> ic.quantidade) item_com_saldo,"),
        QStringLiteral("                                                         bool_or(ic.quantidade_recebida < ic.quantidade) item_parcial"),
        QStringLiteral("                                                    from norta_mat.item_compra ic"),
        QStringLiteral("                                                   where ic.ano_ordem_compra = o.ano_ordem_compra"),
        QStringLiteral("                                                     and ic.numero_ordem_compra = o.numero_ordem_compra) i on true"),
        QStringLiteral("                               left join lateral (select true entregue"),
        QStringLiteral("                                                    from norta_mat.ordem_compra_entregue oe"),
        QStringLiteral("                                                   where oe.ano_ordem_compra = o.ano_ordem_compra"),
        QStringLiteral("                                                     and oe.numero_ordem_compra = o.numero_ordem_compra"),
        QStringLiteral("                                                   limit 1) e on true"),
        QStringLiteral("                              where o.ano_processo = p.ano_processo"),
        QStringLiteral("                                and o.numero_processo = p.numero_processo) s on true"),
        QStringLiteral("         where p.codigo_empresa = :codigo_empresa"),
        QStringLiteral("           and p.data_abertura between :data_inicial and :data_final) tmp"),
        QStringLiteral(" where tmp.codigo_situacao_compra in (select numero from norta.clausula_in where chave = 99)"),
        QStringLiteral(" order by tmp.id_cotacao_compra desc"),
    };
}

QStringList SqlModificaProcesso()
{
    return {
        QStringLiteral("update NORTA_MAT.PROCESSO_COMPRA"),
        QStringLiteral("set"),
        QStringLiteral("  DESCRICAO = :DESCRICAO,"),
        QStringLiteral("  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,"),
        QStringLiteral("  POS_FOR1 = :POS_FOR1,"),
        QStringLiteral("  POS_FOR2 = :POS_FOR2,"),
        QStringLiteral("  POS_FOR3 = :POS_FOR3,"),
        QStringLiteral("  POS_FOR4 = :POS_FOR4,"),
        QStringLiteral("  POS_FOR5 = :POS_FOR5,"),
        QStringLiteral("  REDESPACHO = :REDESPACHO"),
        QStringLiteral("where"),
        QStringLiteral("  ANO_PROCESSO = :OLD_ANO_PROCESSO and"),
        QStringLiteral("  NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO"),
    };
}

QStringList SqlInsereProcesso()
{
    // The buyer is the database user by name: the list joins all_users on it.
    return {
        QStringLiteral("insert into NORTA_MAT.PROCESSO_COMPRA"),
        QStringLiteral("  (ANO_PROCESSO, NUMERO_PROCESSO, DATA_ABERTURA, DATA_ENCERRAMENTO, DESCRICAO, "),
        QStringLiteral("   SITUACAO, CODIGO_USUARIO, CODIGO_EMPRESA, SEQUENCIAL_LOCAL_ENTREGA, POS_FOR1, "),
        QStringLiteral("   POS_FOR2, POS_FOR3, POS_FOR4, POS_FOR5)"),
        QStringLiteral("values"),
        QStringLiteral("  (:ANO_PROCESSO, :NUMERO_PROCESSO, :DATA_ABERTURA, :DATA_ENCERRAMENTO, :DESCRICAO, "),
        QStringLiteral("   :SITUACAO, upper(session_user), :CODIGO_EMPRESA, :SEQUENCIAL_LOCAL_ENTREGA, :POS_FOR1, "),
        QStringLiteral("   :POS_FOR2, :POS_FOR3, :POS_FOR4, :POS_FOR5)"),
    };
}

QStringList SqlExcluiProcesso()
{
    return {
        QStringLiteral("delete from NORTA_MAT.PROCESSO_COMPRA"),
        QStringLiteral("where"),
        QStringLiteral("  ANO_PROCESSO = :OLD_ANO_PROCESSO and"),
        QStringLiteral("  NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO"),
    };
}

QStringList SqlParametros()
{
    return {
        QStringLiteral("SELECT P.PERMITE_VARIOS_VENCEDORES,"),
        QStringLiteral("       P.ID_PARAMETRO_MATERIAIS,"),
        QStringLiteral("       P.UTILIZA_PROCESSO_WEB,"),
        QStringLiteral("       P.URL_PROCESSO_WEB,"),
        QStringLiteral("       P.URL_CRIPTOGRAFIA_COTACAO,"),
        QStringLiteral("       P.UTILIZA_NORMATIVA_BRC"),
        QStringLiteral("  FROM NORTA_MAT.PARAMETRO_MATERIAIS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

QStringList SqlInsereCotacao()
{
    return {
        QStringLiteral("insert into norta_mat.cotacao_compra"),
        QStringLiteral("  (id_cotacao_compra, ano_processo, numero_processo)"),
        QStringLiteral("select nextval('norta_mat.sq_cotacao_compra'), :ano_processo, :numero_processo"),
        QStringLiteral("  from dual"),
        QStringLiteral(" where not exists (select id_cotacao_compra"),
        QStringLiteral("                     from norta_mat.cotacao_compra"),
        QStringLiteral("                    where ano_processo = :ano_processo"),
        QStringLiteral("                      and numero_processo = :numero_processo)"),
    };
}

QStringList SqlBuscaCotacao()
{
    return {
        QStringLiteral("select id_cotacao_compra from norta_mat.cotacao_compra"),
        QStringLiteral(" where ano_processo    = :ano_processo "),
        QStringLiteral("   and numero_processo = :numero_processo "),
    };
}

QList<QStringList> SqlExcluiDependentes()
{
    return {
        {
            QStringLiteral("delete from norta_mat.hist_alt_cotacao_compra"),
            QStringLiteral(" where id_cotacao_compra = (select id_cotacao_compra"),
            QStringLiteral("                              from norta_mat.cotacao_compra"),
            QStringLiteral("                             where ano_processo = :ano_processo"),
            QStringLiteral("                               and numero_processo = :numero_processo)"),
        },
        {
            QStringLiteral("delete from norta_mat.cotacao_compra_fornecedor"),
            QStringLiteral(" where id_cotacao_compra in (select id_cotacao_compra"),
            QStringLiteral("                               from norta_mat.cotacao_compra"),
            QStringLiteral("                              where ano_processo = :ano_processo"),
            QStringLiteral("                                and numero_processo = :numero_processo)"),
        },
        {
            QStringLiteral("delete from norta_mat.cotacao_compra"),
            QStringLiteral(" where ano_processo = :ano_processo"),
            QStringLiteral("   and numero_processo = :numero_processo"),
        },
    };
}

QStringList SqlLocalPadrao()
{
    return {
        QStringLiteral("SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM NORTA_MAT.Local_Entrega"),
        QStringLiteral("WHERE  Local_Default=1"),
    };
}

QStringList SqlHistorico()
{
    return {
        QStringLiteral("SELECT /*PRG# 8477*/ TMP.*"),
        QStringLiteral("  FROM (SELECT H.DATA_ALTERACAO,"),
        QStringLiteral("               H.USUARIO,"),
        QStringLiteral("               H.NOME_CAMPO,"),
        QStringLiteral("               TO_NUMBER(NVL(TRIM(H.VALOR_ANTERIOR),'0')) VALOR_ANTERIOR,"),
        QStringLiteral("               TO_NUMBER(NVL(TRIM(H.VALOR_ATUAL),'0')) VALOR_ATUAL,"),
        QStringLiteral("               H.ID_COTACAO_COMPRA"),
        QStringLiteral("          FROM NORTA_MAT.HIST_ALT_COTACAO_COMPRA H"),
        QStringLiteral("         WHERE H.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA) TMP"),
        QStringLiteral(" ORDER BY TMP.DATA_ALTERACAO DESC"),
    };
}

const QList<SituacaoLista> &SituacoesLista()
{
    static const QList<SituacaoLista> situacoes = {
        {"ckbPendente", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Pendente"), {1}, true},
        {"ckbLiberadoAprovacao", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Liberado Aprovação"), {2}, false},
        {"ckbAprovado", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Aprovado"), {3}, false},
        {"ckbReprovado", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Reprovado"), {4}, false},
        {"ckbAguardandoRecebimento", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Aguardando Recebimento"), {5}, false},
        {"ckbRecebidas", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Recebidas"), {6, 7, 8}, false},
        {"ckbBaixadas", QT_TRANSLATE_NOOP("TF_CotacaoCompra", "Baixadas"), {9}, false},
    };
    return situacoes;
}

QColor CorCotacoes(const QString &situacaoCorGrid)
{
    if (situacaoCorGrid == QLatin1String("vermelho")) return QColor(255, 0, 0);
    if (situacaoCorGrid == QLatin1String("verde")) return QColor(0, 128, 0);
    // A darker yellow than the pure one, which would vanish on the white rows.
    return QColor(230, 172, 0);
}
