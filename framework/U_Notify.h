#pragma once

#include "C_Form5.h"
#include "U_Notify_Fila.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
namespace db { class DataSet; class DataSource; }
namespace ui { class DBLookupComboBox; class GridTableView; }
namespace Ui { class TF_Notify; }

// Reviews e-mails before they are queued: recipients with their addresses, sender, subject,
// message and attachments. A caller prepares it with gerenciarNotificacoes, may preset the
// subject, message and files, and shows it modally; notificar queues a list without showing it.
//
//     std::unique_ptr<TF_Notify> n(TF_Global_Form::Create<TF_Notify>(this));
//     n->gerenciarNotificacoes("NORTA_MAT.PROCESSO_COMPRA", entidades, true, empresa, 2);
//     n->edtAssunto->setText(...);
//     n->adicionarAnexo(anexo, 0);
//     ui::showModal(n.get());
class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget *parent = nullptr);
    ~TF_Notify() override;

    void FormCreate() override;
    void FormShow() override;

    void gerenciarNotificacoes(const QString &tabela, const TListaEntidades &ListaEntidade, bool vExibiListaAnexos,
                               const QVariant &vCodigoEmpresa, const QVariant &idTipoProcesso);
    // A copy of `anexo` meant for entity idEntidade (0: every entity); false, with the warning,
    // when a file of that name is already attached.
    bool adicionarAnexo(const TAnexo &anexo, const QVariant &idEntidade);
    void removerAnexo(const QString &arquivo);
    // Queues the list (see EnfileiraNotificacoes); the window need not be shown.
    bool notificar(const TListaNotificacoes &pListaNotificacoes);
    bool validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes);
    void alimentarGridDestinatario(const TListaEntidades &ListaEntidade);
    TListaNotificacoes alimentarListaNotificacoes();
    // Registers each recipient address the entity does not have yet with the process's e-mail kind.
    void gravaEmailsNovos(const TListaNotificacoes &pListaNotificacoes);
    QString SubstituiVariavelMensagem(const QList<TTag> &ListaTags, const QString &mensagemOriginal) const
    {
        return ::SubstituiVariavelMensagem(ListaTags, mensagemOriginal);
    }
    QString getTamanhoArquivoFormatado(const QString &Caminho) const { return ::getTamanhoArquivoFormatado(Caminho); }
    qint64 TamanhoArquivoBytes(const QString &arquivo) const { return ::TamanhoArquivoBytes(arquivo); }

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick();

    QToolButton *btnEnviar;
    QAction *Enviar1;
    QLabel *lblRemetente;
    ui::DBLookupComboBox *cmbRemetente;
    QLabel *Label1, *Label2;
    QLineEdit *edtAssunto;
    QToolButton *btnLocalizarAssunto;
    QPlainTextEdit *meMensagens;
    QGroupBox *grbDestinatario;
    ui::GridTableView *grdDestinatario;
    QToolButton *btnEmailDestinatario, *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    QWidget *pnlAnexo;
    QLabel *lblAnexo;
    QToolButton *btnAnexarArquivo, *btnRemoverAnexo;
    QTreeWidget *lvAnexos;

    db::DataSet *qryDestinatario;
    db::DataSource *dstDestinatario;
    db::DataSet *qryRemetente;
    db::DataSource *dsRemetente;
    db::DataSet *qryEntidade;

    QVariant idProcesso;
    QVariant codigoEmpresa;
    QString vTabela;
    QList<TAnexo> listaAnexos;      // chosen for every recipient
    TListaEntidades ListaEntidades; // the caller's

private:
    void retranslate() override;
    void listaAnexo(const TAnexo &anexo);
    void marca(int como);           // 1 checks, 0 unchecks, -1 flips
    std::unique_ptr<Ui::TF_Notify> m_ui;
};
