// Participant column panels: one per participant, built from the template and
// found by name (component + "_" + index).
#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>

#include <QColor>

QString TF_CotacaoCompraDetalhe::SufixoNomeComponente(const QString &nome)
{
    const int i = nome.lastIndexOf(QLatin1Char('_'));
    return i < 0 ? QString() : nome.mid(i);
}

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &nome) const
{
    const auto it = m_componentes.constFind(nome.toLower());
    if (it != m_componentes.constEnd() && it.value()) return it.value();
    return findChild<QObject *>(nome);
}

void TF_CotacaoCompraDetalhe::RegistraComponente(QObject *componente)
{
    m_componentes.insert(componente->objectName().toLower(), componente);
}

int TF_CotacaoCompraDetalhe::TotalFornecedores(bool) { return 0; }
void TF_CotacaoCompraDetalhe::CriaModeloFornecedor() {}
void TF_CotacaoCompraDetalhe::CriaPainelFornecedor(int) {}
void TF_CotacaoCompraDetalhe::PosicionaPaineisFornecedores(bool) {}
void TF_CotacaoCompraDetalhe::OpenQueryFornecedor() {}
void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedores() {}
void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int) {}
void TF_CotacaoCompraDetalhe::PanelFornecedorCotacaoExit(QObject *) {}
void TF_CotacaoCompraDetalhe::Q_FornecedorAfterOpen(db::DataSet *) {}
void TF_CotacaoCompraDetalhe::Q_FornecedorBeforePost(db::DataSet *) {}
void TF_CotacaoCompraDetalhe::Q_FornecedorAfterPost(db::DataSet *) {}
void TF_CotacaoCompraDetalhe::btnVoltaClick(QObject *) {}
void TF_CotacaoCompraDetalhe::btnAvancaClick(QObject *) {}
void TF_CotacaoCompraDetalhe::pnlFornecedorResize(QObject *) {}
void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(QObject *) {}
void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(int) {}
void TF_CotacaoCompraDetalhe::ValorTotalFornecedor(db::DataSet *) {}
int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(const QVariant &) { return 0; }
QColor TF_CotacaoCompraDetalhe::CorParticipante(int k) { return k % 2 ? QColor(215, 255, 255) : QColor(255, 255, 206); }
QColor TF_CotacaoCompraDetalhe::CorCabecalhoParticipante(int k) { return k % 2 ? QColor(0, 255, 255) : QColor(255, 255, 0); }
int TF_CotacaoCompraDetalhe::IndiceFornecedor(const QObject *) { return 0; }
