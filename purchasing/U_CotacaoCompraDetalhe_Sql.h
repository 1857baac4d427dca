#pragma once

#include <QList>
#include <QStringList>

namespace db {
class DataSet;
}

// The statements of the purchase-process window, line by line as the datasets
// hold them: the item query built here for any number of participants, the
// others read from U_CotacaoCompraDetalhe.sql. Kept apart from the form so
// they can be run and read alone.

// The statement of U_CotacaoCompraDetalhe.sql named `nome` (a dataset's name).
QStringList SqlDetalhe(const QString &nome);

// The item query for n participants (n >= 0): one row per material, in the
// order of its name, and the column group "..._k" of each participant
// k = 1..n. SqlConsultaMateriais gives the materials' rows in order; with
// n > 0 SqlConsultaGrupos gives, as a dataset's GroupSQL, the stored quotes
// (material, k = the participant's order, the group's columns) and one row
// per participant without a material (its currency index and closing flag).
// The figures worked out from the quotes (each material's winner and ideal
// value, each quote's converted total and percentage, what a participant
// without a quote reads) and the number of materials with a BRC type are left
// to the dataset DefineConsultaMateriais prepares: the server only reads. The texts are the same for every n > 0.
// Parameters ano_processo, numero_processo; with n > 0 also converter ('N':
// no currency conversion) and data_base (the process's opening date, for the
// currency index).
QStringList SqlConsultaMateriais(int n);
QStringList SqlConsultaGrupos(int n);
// Puts the item query for n participants in q, with what works out the
// figures from its rows; a text q already has is left alone, so that
// reopening runs the statement the server has prepared.
void DefineConsultaMateriais(db::DataSet &q, int n);

// A unit the material may be quoted in (parameters CODIGO_MATERIAL,
// UNIDADE_MEDIDA_CONVERSAO); no row: not registered.
QStringList SqlConversaoUnidade();
// A quantity in a purchase unit brought back to the material's own unit
// (codigo_material, unidade_medida, quantidade) -> quantidade_convertida.
QStringList SqlQuantidadeConvertida();
// Drops the quantity justification of one quote
// (id_cotacao_compra_fornecedor, codigo_material).
QStringList SqlLimpaJustificativaQuantidade();
// One row when the participant's price for the material came from a supply
// contract of the company (CODIGO_EMPRESA, CODIGO_MATERIAL, CODIGO_FORNECEDOR).
QStringList SqlItemContrato();
// The currency index of a participant (converter, codigo_moeda, data_base);
// 1 when conversion is off.
QStringList SqlValorIndice();
// Writes the typed values of one quote; keyed by id_cotacao_compra_fornecedor
// and codigo_material, and written only while the quote is at the row version
// `versao` it was read with. Returns the new version; no row: changed or
// deleted by another user meanwhile.
QStringList SqlGravaItemFornecedor();
// The lowest of the converted totals ":valor_k" of the participants listed
// (those whose total is not 0). The list must not be empty.
QStringList SqlMenorValor(const QList<int> &indices);
// Sum of a participant's stored quote totals (id_cotacao_compra_fornecedor).
QStringList SqlTotalItensFornecedor();
// Year and number of a request from its "Número" as the search returns it; false when the
// text holds no such pair.
bool ChaveSolicitacao(const QString &numero, double &ano, double &sequencia);
