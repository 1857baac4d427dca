#pragma once

#include <report/Report.h>

#include <QList>
#include <QPair>
#include <QVariant>

namespace db { class DataSet; }

// Digits put into a display mask whose "0" (or "9", "#") stand for one digit each
// ("00.000.000/0000-00"); digits the mask has no room for are appended. No mask: as they are.
QString AplicaMascaraNumerica(const QString &digitos, const QString &mascara);

// The purchase-order document: one group per order listed under a key of norta.clausula_in,
// with the buying company, the supplier, delivery and payment terms, instalments, the items
// with the requests behind each, totals, the approval block and the supply conditions. A4.
// Rendering an order's header marks it as sent unless marcaEnviada is off (the sending dialog
// turns it off for e-mails and marks each order once its mail is queued).
class TOrdemCompraDocumento : public report::Report {
    Q_OBJECT
public:
    explicit TOrdemCompraDocumento(QObject *parent = nullptr);
    ~TOrdemCompraDocumento() override;

    // Opens Q_Relatorio: the approved items of the orders of year `ano` listed under `chave`,
    // only order `numero` unless it is 0.
    void AbreRelatorio(int chave, const QVariant &numero, const QVariant &ano);
    // The instalment column: "D" due dates, anything else days.
    void DefineColunaVencimento(const QString &imprimePrazo);

    // Marks the order as sent today; a process row of the list in "Aprovado" shows
    // "Aguardando Recebimento".
    void AtualizarOrdemCompra(const QVariant &Numero, const QVariant &Ano);

    bool marcaEnviada = true;
    // Orders whose header was rendered by the last layout, as (year, number).
    QList<QPair<QVariant, QVariant>> ordensRenderizadas;

    // Report rules.
    void ppReport1BeforePrint();
    void Q_RelatorioAfterOpen();
    void ppDetailBand1BeforePrint();
    void ppDetailBand2BeforePrint();
    void ppGroupHeaderBand1AfterPrint();
    void ppGroupFooterBand1BeforePrint();
    void ppGroupFooterBand2BeforePrint();
    void ppShape3Print();
    void ListaParcelas();

    db::DataSet *Q_Relatorio;
    db::DataSet *Q_Solicitacao;
    db::DataSet *Q_PagamentoCompra;
    db::DataSet *Q_CondicaoFE;
    db::DataSet *Q_CondicaoF;

    report::Group *ppGroup1;             // one per order
    report::Band *ppGroupHeaderBand1;
    report::Band *ppGroupFooterBand1;
    report::Band *ppDetailBand1;
    report::Band *ppFooterBand1;         // page footer
    report::Image *ppImage1;             // company logo
    report::Shape *ppShape3;             // frame of the terms block
    report::Label *lblVencimento;        // "Data Vencimento" / "Dias Vencimento"
    report::Memo *txtVencimentos, *txtValoresParcela;  // the instalments, one a line
    report::Label *lblTotal;             // "Total:", "Total USD:", "Total GS:"
    report::DBText *txtEmpCnpj, *txtForCgc;
    report::SubReport *ppSubReportSolicitacao;
    report::Band *ppDetailBand2;         // one request
    report::Band *ppGroupFooterBand2;    // the request's observation
    report::Label *lblEmpenho;
    report::Label *lblAprovEletronico;
    report::DBText *txtAprovEletronico;
    // Approval block: electronic or manual.
    report::Label *lblAprovadaEletronicamente, *lblComprador;
    report::DBText *txtUsuarioAprovacao, *txtFantasia;
    report::Label *lblData, *lblDataLinha, *lblGerente, *lblAprovacao;
    report::Line *linData, *linGerente, *linAprovacao;
    report::Label *lblCondicoes;
    report::Memo *memoCondicoes;

private:
    void montaCabecalho();
    void montaItens();
    void montaRodape();
    QString m_colunaVencimento = QStringLiteral("D");
};
