#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The statements of the purchase-process list (U_CotacaoCompra.sql), line by
// line as the datasets hold them; benchmarks and tests run them alone.

// Companies the user may see, "(01) NAME" for the combo.
QStringList SqlEmpresa();
// The list: one company's processes opened in a period, in the states listed
// under key 99 of norta.clausula_in. Parameters: codigo_empresa (number),
// data_inicial, data_final (dates).
QStringList SqlListaProcessos();
// Update object of the list: ":FIELD" new value, ":OLD_FIELD" as read.
QStringList SqlModificaProcesso();
QStringList SqlInsereProcesso();
QStringList SqlExcluiProcesso();
// Purchasing parameters of a company (parameter CODIGO_EMPRESA).
QStringList SqlParametros();
// The quotation row of a new process, created only when missing
// (parameters ano_processo, numero_processo).
QStringList SqlInsereCotacao();
QStringList SqlBuscaCotacao();
// What goes with a process when it is deleted, in this order.
QList<QStringList> SqlExcluiDependentes();
// The default delivery place of new processes.
QStringList SqlLocalPadrao();

// State codes written to key 99 for each state box, in the boxes' order.
struct SituacaoLista {
    const char *componente;   // check box name
    QList<int> codigos;
    bool marcadaAoMostrar;
};
const QList<SituacaoLista> &SituacoesLista();

// Text colour of the "Cotações" cell for the row's situacao_cor_grid.
QColor CorCotacoes(const QString &situacaoCorGrid);
