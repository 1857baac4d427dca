#pragma once

#include <QStringList>

// Statements of the dialog that adds pending purchase requests to a process.

// Companies the user may see, as "(NN) name", and the row 0 "(0) <Todas>" first.
QStringList SqlSolicitacaoEmpresa();
// Families and groups with a pending request of company :EMPRESA (0: every permitted one);
// the parameter comes back as column EMPRESA.
QStringList SqlSolicitacaoFamiliaGrupo();
// The pending requests of :EMPRESA, family :CODIGO_FAMILIA and group :CODIGO_GRUPO (0: any),
// with the "/* Clausula WHERE */" and "/* Clausula ORDER BY */" markers of the filter; ordered by
// process, then request.
QStringList SqlSolicitacaoPendente();
