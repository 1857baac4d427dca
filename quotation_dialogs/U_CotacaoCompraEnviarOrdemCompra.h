#pragma once

#include "C_Form.h"
#include "U_Notify_Fila.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class QLabel;
class TOrdemCompraDocumento;
namespace db { class DataSet; class DataSource; class Database; class UpdateSQL; }
namespace ui { class GridTableView; class DBLookupComboBox; }
namespace Ui { class TF_CotacaoCompraEnviarOrdemCompra; }

// Sends the approved purchase orders of one process to their suppliers: the ticked ones that
// go by e-mail are rendered to PDF and queued as notifications with the requests' files; the
// ticked printed ones are shown together in one preview. An order counts as sent once its mail
// is queued or its document is shown for printing.
class TF_CotacaoCompraEnviarOrdemCompra : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraEnviarOrdemCompra(QWidget *parent = nullptr);
    ~TF_CotacaoCompraEnviarOrdemCompra() override;

    // The process whose orders are sent, as the list's current row gives it.
    void DefineProcesso(const QVariant &codigoEmpresa, const QVariant &anoProcesso, const QVariant &numeroProcesso,
                        const QVariant &processoCompra);

    void FormShow() override;
    void FormClose();
    void b_SelecionarTodosClick();
    void b_EnviarClick();
    void DBSolicitacaoAfterConnect();

    enum class ResultadoEmail { Enfileirado, Falhou, Parar };
    // Queues the e-mail of the order of `Entidade` with the PDF `arquivo`.
    ResultadoEmail EnviaEmailOrdemCompra(const std::shared_ptr<TEntidade> &Entidade, const QString &arquivo);

    // Where the PDFs and the request files are written (private to this dialog).
    QString pastaTemporaria() const { return m_pasta.path(); }

    QToolButton *b_SelecionarTodos, *b_Enviar;
    QAction *SelecionarTodos1, *Enviar1;
    QLabel *lblRemetente;
    ui::DBLookupComboBox *cmbRemetente;
    ui::GridTableView *DBTVFornecedor;

    db::DataSet *Q_Fornecedor;
    db::UpdateSQL *Upd_Fornecedor;
    db::DataSource *DS_Fornecedor;
    db::DataSet *qryRemetente;
    db::DataSource *DS_Remetente;
    db::DataSet *qryAnexos;
    db::DataSet *qryDadosEmail;
    db::DataSet *qryEntidade;
    db::Database *DBSolicitacao;
    TOrdemCompraDocumento *ppReport1;

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void retranslate() override;
    QVariant m_codigoEmpresa, m_anoProcesso, m_numeroProcesso, m_processoCompra;
    QTemporaryDir m_pasta;
    std::unique_ptr<Ui::TF_CotacaoCompraEnviarOrdemCompra> m_ui;
};
