#pragma once

#include "C_Form5.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class QTabBar;
class QToolButton;
namespace db { class DataSet; class DataSource; class UpdateSQL; }
namespace Ui { class TF_CotacaoCompraDetalheFechamento; }
class TF_CotacaoCompraDetalhe;
class TF_CotacaoCompraDetalheFechamentoCondicao;

// How far a new due date may lie from its reference date, in whole days: tipo "D" gives the
// value as days; any other type a percentage of the instalments' average term (media).
double ToleranciaVencimentoDias(const QString &tipo, double valor, double media);
// True when a due date `desvio` days from its reference stays within the tolerance.
bool VencimentoDentroTolerancia(int desvio, const QString &tipo, double valor, double media);
// The order number of a tab ("2026/47"): the year in its first four characters, the number
// from the sixth on. False when the text is not such a number.
bool NumeroOrdemCompra(const QString &texto, int *ano, qint64 *numero);

// The purchase orders of a closed process, one per tab, with their items, totals and
// instalments; releases them all for approval, or undoes the closing. Created by the detail
// window, which fills the tabs before each showing.
class TF_CotacaoCompraDetalheFechamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFechamento(TF_CotacaoCompraDetalhe *detalhe);
    ~TF_CotacaoCompraDetalheFechamento() override;

    void FormCreate() override;
    void FormShow() override;

    // One tab per order, in the order given ("2026/47").
    void PreencheAbas(const QStringList &ordens);
    void atualizaDados(int indice);
    void tabOCChange();
    void btnEnviarParaAprovacaoClick();
    void btnDesfazerFechamentoClick();
    void B_AlteraServicoClick();
    void Q_CondicaoPagamentoBeforePost(db::DataSet *ds);
    void Q_CondicaoPagamentoAfterPost(db::DataSet *ds);

    QTabBar *tabOC;
    QToolButton *btnEnviarParaAprovacao, *btnDesfazerFechamento, *B_AlteraServico;
    db::DataSet *Q_OrdemCompra, *Q_Materiais, *Q_CondicaoPagamento, *Q_ValidaTotalOC;
    db::UpdateSQL *updCondicaoPagamento;
    db::DataSource *DS_CondicaoPagamento;
    // The due date of the instalment being edited, as it was when its dialog opened.
    QDateTime vDataOld;
    TF_CotacaoCompraDetalheFechamentoCondicao *F_CotacaoCompraDetalheFechamentoCondicao = nullptr;

private:
    void retranslate() override;
    db::DataSet *Comando(const QString &nome);

    TF_CotacaoCompraDetalhe *m_detalhe;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheFechamento> m_ui;
};
