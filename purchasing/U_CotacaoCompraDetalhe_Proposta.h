#pragma once

#include <report/Report.h>

#include <QObject>
#include <QTemporaryDir>
#include <QVariant>

namespace db { class DataSet; }

// The proposal form of one participant: the company, the process and the supplier, every
// material of the process with its quantity and empty boxes for the supplier's figures, the
// requests' observation under a material that has one, the delivery place and the terms to
// fill in. ppReport1 prints and previews; ppReportMail is rendered to the file sent by e-mail.
class TPropostaCotacao : public QObject {
    Q_OBJECT
public:
    explicit TPropostaCotacao(QObject *parent = nullptr);
    ~TPropostaCotacao() override;

    // Opens Q_Proposta for participant id_cotacao_compra_fornecedor.
    void Abre(const QVariant &idCotacaoCompraFornecedor);
    // The proposal file for mail, "COTACAO.PDF" or the spreadsheet, in a folder of this
    // session's own; returns its path.
    QString GravaArquivo(bool planilha);

    // Report rules (both reports).
    void ppReport1BeforePrint(report::Report *relatorio);
    void ppDetailBand1BeforePrint();
    void ppDetailBand2BeforePrint();

    db::DataSet *Q_Proposta;
    report::Report *ppReport1;
    report::Report *ppReportMail;
    report::Band *ppDetailBand1, *ppDetailBand2;
    report::Memo *ppMemo1, *ppMemo3;

    // Detail band heights, in inches: without and with the observation memo.
    static constexpr qreal AlturaSemObservacao = 0.3125;
    static constexpr qreal AlturaObservacao = 0.2815;

private:
    QTemporaryDir m_pasta;
    void monta(report::Report *r, bool mail);
    void observacao(report::Band *banda, report::Memo *memo);
};
