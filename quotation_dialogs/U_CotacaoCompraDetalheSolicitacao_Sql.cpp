/*
 * Builds the statement text the dialog's queries use. It returns the company list with a 0 "all"
 * row, the families and groups that have pending requests, and the pending requests themselves.
 * Both the family/group list and the request list share the same pending condition, so a
 * family/group row is listed only when at least one of its materials has a pending request.
 */
#include "U_CotacaoCompraDetalheSolicitacao_Sql.h"

namespace {

// Pending: approved, bought through a process, in none yet, not written off, of the company
// asked for (0: any) among those the user may see.
QStringList CondicaoPendente()
{
    // `:EMPRESA = 0` matches the "<Todas>" company row. The permitted-companies restriction still
    // applies in that case.
    return {QStringLiteral("AND SOL.ANO_PROCESSO IS NULL"),
            QStringLiteral("AND SOL.NUMERO_PROCESSO IS NULL"),
            QStringLiteral("AND SOL.FORMA = 1"),
            QStringLiteral("AND SOL.APROVADO = 'S'"),
            QStringLiteral("AND SOL.DATA_BAIXA IS NULL"),
            QStringLiteral("AND SOL.USUARIO_BAIXA IS NULL"),
            QStringLiteral("AND (SOL.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)"),
            QStringLiteral("AND SOL.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NORTA.EMPRESAS_PERMITIDAS EP)")};
}

} // namespace

QStringList SqlSolicitacaoEmpresa()
{
    // Each label shows the code in two digits, e.g. company 3 "X" becomes "(03) X". The extra row
    // gives code 0, and ORDER BY 2 sorts everything by label.
    return {QStringLiteral("SELECT /*PRG# 7129*/ E.CODIGO_EMPRESA,"),
            QStringLiteral("concat('(', trim(to_char(E.CODIGO_EMPRESA, '00')), ') ', E.RAZAO_SOCIAL) RAZAO_SOCIAL"),
            QStringLiteral("FROM NORTA_FIS.EMPRESA E"),
            QStringLiteral("WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NORTA.EMPRESAS_PERMITIDAS EP)"),
            QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT 0, '(0) <Todas>' FROM DUAL"),
            QStringLiteral("ORDER BY 2")};
}

QStringList SqlSolicitacaoFamiliaGrupo()
{
    // The EMPRESA column echoes the parameter back. Every parameter of the requests statement
    // (:EMPRESA, :CODIGO_FAMILIA, :CODIGO_GRUPO) then has a like-named column in this result,
    // which the requests dataset follows as its master.
    return QStringList{QStringLiteral("SELECT /*PRG# 7129*/ FA.CODIGO_FAMILIA, FA.NOME NOME_FAMILIA,"),
                       QStringLiteral("GR.CODIGO_GRUPO, GR.NOME NOME_GRUPO, CAST(:EMPRESA AS numeric) EMPRESA"),
                       QStringLiteral("FROM NORTA_MAT.FAMILIA FA"),
                       QStringLiteral("JOIN NORTA_MAT.GRUPO GR ON GR.CODIGO_FAMILIA = FA.CODIGO_FAMILIA"),
                       QStringLiteral("WHERE EXISTS (SELECT 1"),
                       QStringLiteral("FROM NORTA_MAT.SOLICITACAO_COMPRA SOL"),
                       QStringLiteral("JOIN NORTA_MAT.MATERIAL MAT ON MAT.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL"),
                       QStringLiteral("WHERE MAT.CODIGO_FAMILIA = FA.CODIGO_FAMILIA"),
                       QStringLiteral("AND MAT.CODIGO_GRUPO = GR.CODIGO_GRUPO")}
           + CondicaoPendente()
           + QStringList{QStringLiteral(")"), QStringLiteral("ORDER BY FA.CODIGO_FAMILIA, GR.CODIGO_GRUPO")};
}

QStringList SqlSolicitacaoPendente()
{
    // `WHERE 1 = 1` lets each condition begin with AND. The two comment markers are where the
    // filter puts its condition and its sort. The LEFT JOINs keep requests without an employee or
    // a BRC material type. APLICAO_DIRETA is null for types other than 1 and 2, and USO_INTERNO is
    // cut to its first 150 characters.
    return QStringList{
               QStringLiteral("SELECT /*PRG# 7129*/ SOL.ANO_PROCESSO, SOL.NUMERO_PROCESSO, SOL.DATA, SOL.CODIGO_MATERIAL,"),
               QStringLiteral("MAT.NOME NOME_MATERIAL, SOL.CODIGO_UNIDADE_MEDIDA, SOL.QUANTIDADE, SOL.MARCA,"),
               QStringLiteral("SOL.ANO_SOLICITACAO, SOL.NUMERO_SOLICITACAO,"),
               QStringLiteral("concat(SOL.ANO_SOLICITACAO, '/', SOL.NUMERO_SOLICITACAO) SOLICITACAO,"),
               QStringLiteral("SOL.APROVADO, SOL.CODIGO_FUNCIONARIO, SOL.PRIORIDADE, FUN.NOME NOME_FUNCIONARIO,"),
               QStringLiteral("SOL.CODIGO_EMPRESA,"),
               QStringLiteral("CASE SOL.TIPO WHEN 1 THEN 'Não' WHEN 2 THEN 'Sim' END APLICAO_DIRETA, SOL.TIPO,"),
               QStringLiteral("FA.NOME NOME_FAMILIA, GR.NOME NOME_GRUPO, SOL.OBSERVACAO, SOL.PREVISAO_ENTREGA,"),
               QStringLiteral("substr(SOL.USO_INTERNO, 1, 150) USO_INTERNO, SOL.FORMA,"),
               QStringLiteral("SOL.CODIGO_OBJETO_CUSTO_ORCAMENTO, SOL.CODIGO_EMPENHO,"),
               QStringLiteral("MAT.CODIGO_FAMILIA, MAT.CODIGO_GRUPO,"),
               QStringLiteral("MAT.ID_TIPO_MATERIAL_BRC, BRC.DESCRICAO DESC_TIPO_MATERIAL_BRC"),
               QStringLiteral("FROM NORTA_MAT.SOLICITACAO_COMPRA SOL"),
               QStringLiteral("JOIN NORTA_MAT.MATERIAL MAT ON MAT.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL"),
               QStringLiteral("LEFT JOIN NORTA_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = SOL.CODIGO_FUNCIONARIO"),
               QStringLiteral("JOIN NORTA_MAT.FAMILIA FA ON FA.CODIGO_FAMILIA = MAT.CODIGO_FAMILIA"),
               QStringLiteral("JOIN NORTA_MAT.GRUPO GR ON GR.CODIGO_FAMILIA = MAT.CODIGO_FAMILIA AND GR.CODIGO_GRUPO = MAT.CODIGO_GRUPO"),
               QStringLiteral("LEFT JOIN NORTA_MAT.BRC_TIPO_MATERIAL BRC ON BRC.ID_TIPO_MATERIAL_BRC = MAT.ID_TIPO_MATERIAL_BRC"),
               QStringLiteral("WHERE 1 = 1")}
           + CondicaoPendente()
           + QStringList{QStringLiteral("AND (MAT.CODIGO_FAMILIA = :CODIGO_FAMILIA OR :CODIGO_FAMILIA = 0)"),
                         QStringLiteral("AND (MAT.CODIGO_GRUPO = :CODIGO_GRUPO OR :CODIGO_GRUPO = 0)"),
                         QStringLiteral("/* Clausula WHERE */"),
                         QStringLiteral("/* Clausula ORDER BY */"),
                         QStringLiteral("ORDER BY SOL.ANO_PROCESSO, SOL.NUMERO_PROCESSO, SOL.ANO_SOLICITACAO, SOL.NUMERO_SOLICITACAO")};
}
