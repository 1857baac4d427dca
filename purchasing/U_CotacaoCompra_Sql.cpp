/*
 * Returns the SQL of the purchase-process list as line lists, with named parameters written as
 * :name, together with the table of state boxes and the colour of the quotation count. Each Sql
 * function builds a new list on every call; only SituacoesLista keeps one static list. The codes
 * in SituacoesLista are what sits under key 99 of norta.clausula_in, which SqlListaProcessos reads
 * back. CorCotacoes turns that query's situacao_cor_grid words into colours. SqlInsereCotacao,
 * SqlBuscaCotacao and SqlExcluiDependentes all find a process's quotation by ano_processo and
 * numero_processo.
 */
#include "U_CotacaoCompra_Sql.h"

// The outer order by uses the sub-select's razao_social, which is already the labelled text. The
// list therefore sorts by the zero-padded code before the name. Only companies present in
// norta.empresas_permitidas are returned.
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

// The colour word follows the closed and total counts. With 2 of 5 closed, qtde_grid is "2/5" and
// the colour is amarelo. With 0 closed it is vermelho, even when the total is also 0, because that
// case is tested first. With 5 of 5 it is verde. Codes 1 to 8 get their names in the outer case,
// and anything else, such as 9, reads Baixadas. The key 99 filter uses the derived code, so an
// overdue process is kept only when 6 is among the listed codes.
QStringList SqlListaProcessos()
{
    // What a process's orders, participants and history amount to is kept by the
    // database on the process row (the resumo_ columns); only "overdue" depends on
    // the day, so a process awaiting delivery becomes 6 here when its earliest
    // forecast is before today.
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
        QStringLiteral("               p.resumo_id_cotacao_compra id_cotacao_compra,"),
        QStringLiteral("               CAST(p.ano_processo || '/' || p.numero_processo AS varchar(20)) processo_compra,"),
        QStringLiteral("               l.descricao_local,"),
        QStringLiteral("               CAST(p.codigo_usuario AS varchar(128)) nome_usuario,"),
        QStringLiteral("               p.resumo_ordem_compra ordem_compra,"),
        QStringLiteral("               CAST(case"),
        QStringLiteral("                      when p.resumo_situacao = 5 and p.resumo_previsao_pendente < CURRENT_DATE then 6"),
        QStringLiteral("                      else p.resumo_situacao"),
        QStringLiteral("                    end AS integer) codigo_situacao_compra,"),
        QStringLiteral("               CAST(p.resumo_qtde_historico AS bigint) existe_historico,"),
        QStringLiteral("               CAST(p.resumo_qtde_encerrada AS numeric) qtde_encerrada,"),
        QStringLiteral("               CAST(p.resumo_qtde_total AS bigint) qtde_total,"),
        QStringLiteral("               CAST(p.resumo_qtde_encerrada || '/' || p.resumo_qtde_total AS varchar(30)) qtde_grid,"),
        QStringLiteral("               CAST(case"),
        QStringLiteral("                      when p.resumo_qtde_encerrada = 0 then 'vermelho'"),
        QStringLiteral("                      when p.resumo_qtde_encerrada = p.resumo_qtde_total then 'verde'"),
        QStringLiteral("                      else 'amarelo'"),
        QStringLiteral("                    end AS varchar(10)) situacao_cor_grid"),
        QStringLiteral("          from norta_mat.processo_compra p"),
        QStringLiteral("          join norta_mat.local_entrega l on l.sequencial_local_entrega = p.sequencial_local_entrega"),
        QStringLiteral("         where p.codigo_empresa = :codigo_empresa"),
        QStringLiteral("           and p.data_abertura between :data_inicial and :data_final"),
        // A process without its quotation is not listed, nor one whose buyer is not
        // a user (all_users has one row per name, so this is its join).
        QStringLiteral("           and p.resumo_id_cotacao_compra is not null"),
        QStringLiteral("           and exists (select 1 from all_users u where u.username = p.codigo_usuario)) tmp"),
        // The states read once per opening rather than joined to every process.
        QStringLiteral(" where tmp.codigo_situacao_compra = any (array(select numero from norta.clausula_in where chave = 99))"),
        QStringLiteral(" order by tmp.id_cotacao_compra desc"),
    };
}

// The row is found by its key as read (OLD_ANO_PROCESSO, OLD_NUMERO_PROCESSO). The key, dates,
// situation, buyer and company are not in the set list, so this update leaves them as they are.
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

// Year and number come from the caller as parameters; nothing here generates them. REDESPACHO is
// not inserted, so it is set only through SqlModificaProcesso.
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

// Removes only the process row; the quotation and the rows that depend on it are removed by the
// statements of SqlExcluiDependentes.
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

// Selecting the values from dual under not exists makes the insert add a row only when the process
// has no quotation yet, so a second run for the same process inserts nothing. The id comes from
// the sq_cotacao_compra sequence. Both named parameters appear twice and take the same bound
// values.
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

// The insert does not hand back the id it took, so the id is read here by the same process key.
QStringList SqlBuscaCotacao()
{
    return {
        QStringLiteral("select id_cotacao_compra from norta_mat.cotacao_compra"),
        QStringLiteral(" where ano_processo    = :ano_processo "),
        QStringLiteral("   and numero_processo = :numero_processo "),
    };
}

// The first two statements find the quotation through cotacao_compra, so they must run before the
// third deletes it. Run afterwards, their sub-selects would match nothing and the history and
// supplier rows would stay. The history delete compares with = and so expects one quotation row
// per process, which SqlInsereCotacao does not add twice.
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

// No row is chosen among several: every place with Local_Default = 1 is returned, and none when no
// place is marked.
QStringList SqlLocalPadrao()
{
    return {
        QStringLiteral("SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM NORTA_MAT.Local_Entrega"),
        QStringLiteral("WHERE  Local_Default=1"),
    };
}

// NVL also turns a NULL value into 0, so ' 12 ' reads 12 while both '   ' and NULL read 0. Only
// the rows of the quotation bound to ID_COTACAO_COMPRA are returned, newest change first.
QStringList SqlHistorico()
{
    return {
        QStringLiteral("SELECT /*PRG# 8477*/ TMP.*"),
        QStringLiteral("  FROM (SELECT H.DATA_ALTERACAO,"),
        QStringLiteral("               H.USUARIO,"),
        QStringLiteral("               H.NOME_CAMPO,"),
        // A blank value shows as 0: trimmed blanks are an empty text here, not NULL.
        QStringLiteral("               TO_NUMBER(NVL(NULLIF(TRIM(H.VALOR_ANTERIOR),''),'0')) VALOR_ANTERIOR,"),
        QStringLiteral("               TO_NUMBER(NVL(NULLIF(TRIM(H.VALOR_ATUAL),''),'0')) VALOR_ATUAL,"),
        QStringLiteral("               H.ID_COTACAO_COMPRA"),
        QStringLiteral("          FROM NORTA_MAT.HIST_ALT_COTACAO_COMPRA H"),
        QStringLiteral("         WHERE H.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA) TMP"),
        QStringLiteral(" ORDER BY TMP.DATA_ALTERACAO DESC"),
    };
}

// The list is built once, on the first call, and the same list is returned afterwards. Each box
// stands for codes the list query computes: Recebidas alone covers three (6 overdue, 7 partial and
// 8 full receipt), and Baixadas stands for 9. QT_TRANSLATE_NOOP only marks the captions for
// translation under TF_CotacaoCompra; translating them is left to the caller.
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
    // The reference stays valid for the whole run because the list is a function-local static.
    return situacoes;
}

// Any word other than vermelho and verde, including amarelo and an empty text, falls through to
// the yellow.
QColor CorCotacoes(const QString &situacaoCorGrid)
{
    if (situacaoCorGrid == QLatin1String("vermelho")) return QColor(255, 0, 0);
    if (situacaoCorGrid == QLatin1String("verde")) return QColor(0, 128, 0);
    // A darker yellow than the pure one, which would vanish on the white rows.
    return QColor(230, 172, 0);
}
