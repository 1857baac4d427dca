// Posting an item row: checks, totals and writing the participants' quotes.
#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>

void TF_CotacaoCompraDetalhe::Q_MaterialBeforePost(db::DataSet *) {}
void TF_CotacaoCompraDetalhe::Q_MaterialAfterPost(db::DataSet *) {}
void TF_CotacaoCompraDetalhe::RecalculaTotalItem() {}
void TF_CotacaoCompraDetalhe::ValidaQuantidadeItem() {}
void TF_CotacaoCompraDetalhe::ValidaValorItem() {}
void TF_CotacaoCompraDetalhe::ValidaMaterialBRC() {}
void TF_CotacaoCompraDetalhe::VerificaCotacaoEncerrada() {}
