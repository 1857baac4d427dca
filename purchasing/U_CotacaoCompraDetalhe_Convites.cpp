// Invitations to quote: the send type of each participant, the proposal form printed or sent
// by e-mail, the web link, and the invitations of every open participant at once.
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Painel.h"

#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe_Proposta.h"
#include "U_Notify.h"
#include "U_Preview.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QToolButton>

namespace {

using Detalhe = TF_CotacaoCompraDetalhe;

// Guards every field read in this file: true only for a non-null, active dataset that has a row,
// so a closed or empty participant, company or parameter dataset is skipped instead of read.
bool temLinha(const db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

// The rows of each panel's ComboProposta, compared with its currentIndex; the combo's rows must
// stay in this order for the send type to match.
enum LinhaEnvio { Impresso = 0, EMail = 1, Web = 2 };

} // namespace

void TF_CotacaoCompraDetalhe::LigaConvitesParticipante(int k)
{
    // PainelDoFornecedor builds the panel's controls when they were not built yet, so the combos
    // exist before they are connected; it is null for a panel never set up.
    PainelFornecedor *p = PainelDoFornecedor(k);
    if (!p) return;
    QComboBox *proposta = p->ui.ComboProposta;
    QComboBox *formato = p->ui.cmbFormatoAnexo;
    ui::on(proposta, &QComboBox::activated, this, [this, proposta, p](int) {
        ComboPropostaClick(proposta);
        // The buyer's choice of send type is kept with the participant at once.
        db::DataSet *q = p->Q_Fornecedor;
        // A participant without a row has nothing to store.
        if (!temLinha(q)) return;
        // Posting right after edit also posts any change already pending in the row.
        if (!q->isEditing()) q->edit();
        q->post();
    });
    // The format combo only refreshes the panel; unlike the send-type combo, it writes nothing to
    // the participant row.
    ui::on(formato, &QComboBox::activated, this, [this, formato](int) { ComboPropostaClick(formato); });
    QToolButton *enviar = p->ui.btnEnviarProposta;
    ui::on(enviar, &QToolButton::clicked, this, [this, enviar] { EnviarProposta(enviar); });
}

void TF_CotacaoCompraDetalhe::ComboPropostaClick(QObject *sender)
{
    // k comes from the sender's name suffix; 0 means the sender is the template panel's control or
    // has no index, and nothing is changed.
    const int k = IndiceFornecedor(sender);
    PainelFornecedor *p = k > 0 ? PainelDoFornecedor(k) : nullptr;
    if (!p) return;
    QComboBox *combo = p->ui.ComboProposta;
    QToolButton *enviar = p->ui.btnEnviarProposta;
    QWidget *prazo = p->ui.btnCadastroPrazoPagamento;
    QWidget *formato = p->ui.cmbFormatoAnexo;
    auto mostra = [](QWidget *w, bool on) {
        if (w) w->setVisible(on);
    };
    // Printed (0) shows the payment-terms button and hides the file format; e-mail (1) shows both;
    // web (2) hides both. Any other index, such as -1 on an empty combo, leaves the button and
    // controls as they were.
    switch (combo->currentIndex()) {
    case Impresso:
        enviar->setText(tr("Imprimir Proposta"));
        enviar->setToolTip(tr("Imprimir a Proposta Compra"));
        // The icons are copied from the hidden picture labels of the fixed layout.
        enviar->setIcon(QIcon(ImageFax->pixmap()));
        mostra(prazo, true);
        mostra(formato, false);
        break;
    case EMail:
        enviar->setText(tr("Enviar Proposta"));
        enviar->setToolTip(tr("Enviar por E-mail a Proposta Compra"));
        enviar->setIcon(QIcon(ImageMail->pixmap()));
        mostra(prazo, true);
        mostra(formato, true);
        break;
    case Web:
        enviar->setText(tr("Enviar Convite"));
        enviar->setToolTip(tr("Enviar Convite por E-mail da Proposta Compra"));
        enviar->setIcon(QIcon(ImageWeb->pixmap()));
        mostra(prazo, false);
        mostra(formato, false);
        break;
    default:
        break;
    }
}

TPropostaCotacao *TF_CotacaoCompraDetalhe::Proposta()
{
    // Created on the first proposal printed or mailed, then reused by every later one.
    if (!m_proposta) m_proposta = new TPropostaCotacao(this);
    return m_proposta;
}

void TF_CotacaoCompraDetalhe::AtualizaTipoEnvioFornecedor(const QString &tipo, const QVariant &codigoFornecedor)
{
    // This writes to the supplier's own record, not to this process's participant row, so the
    // choice carries over to later processes.
    auto q = db::makeDataSet({QStringLiteral("UPDATE /*PRG#7131*/ norta_mat.fornecedor"),
                              QStringLiteral("SET forma_envio_cotacao = :tipo"),
                              QStringLiteral("WHERE codigo_fornecedor = :codigo_fornecedor")});
    q->paramByName(QStringLiteral("tipo")).setAsString(tipo);
    q->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(codigoFornecedor, db::FieldType::Float);
    q->execSQL();
}

namespace {

// The tags every invitation carries, in their order, after the link or the file's name.
void TagsConvite(TEntidade &e, const TF_CotacaoCompra *lista, db::DataSet *empresa, db::DataSet *fornecedor)
{
    // Both readers give a null value when their dataset has no row or lacks the field, so a
    // missing company or list row leaves its tags empty instead of failing.
    auto daEmpresa = [empresa](const char *campo) -> QVariant {
        if (!temLinha(empresa)) return {};
        db::Field *f = empresa->findField(QLatin1String(campo));
        return f ? f->value() : QVariant();
    };
    auto daLista = [lista](const char *campo) -> QVariant {
        if (!lista || !temLinha(lista->Q_Maintable)) return {};
        db::Field *f = lista->Q_Maintable->findField(QLatin1String(campo));
        return f ? f->value() : QVariant();
    };
    e.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), daLista("processo_compra"));
    e.adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), daLista("ordem_compra"));
    e.adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), daEmpresa("nome_comprador"));
    e.adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), daEmpresa("e_mail_comprador"));
    e.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), daEmpresa("razao_social_empresa"));
    e.adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), daEmpresa("endereco_empresa"));
    e.adicionarTag(QStringLiteral("<FONE_EMPRESA>"), daEmpresa("fone_empresa"));
    // The supplier fields are read without a check, so callers pass only a participant that has a
    // row.
    e.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), fornecedor->fieldValues(QStringLiteral("razao_social_fornecedor")));
    e.adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), fornecedor->fieldValues(QStringLiteral("nome_vendedor")));
}

bool UsaProcessoWeb(db::DataSet *parametros)
{
    // True only when the parameter row exists and the flag is exactly 1; a null flag, 0 or 2 all
    // mean the process is not run on the web.
    if (!temLinha(parametros)) return false;
    const QVariant v = parametros->fieldValues(QStringLiteral("UTILIZA_PROCESSO_WEB"));
    return !db::isNull(v) && v.toDouble() == 1;
}

} // namespace

void TF_CotacaoCompraDetalhe::EnviarProposta(QObject *sender)
{
    const int k = IndiceFornecedor(sender);
    if (k < 1) return;
    // The item row being typed is stored first, so the proposal opened below reads the stored
    // quotes.
    if (Q_Material->isEditing()) Q_Material->post();
    PainelFornecedor *p = PainelDoFornecedor(k);
    if (!p) return;
    db::DataSet *fornecedor = p->Q_Fornecedor;
    QComboBox *combo = p->ui.ComboProposta;
    QComboBox *formato = p->ui.cmbFormatoAnexo;
    if (!temLinha(fornecedor)) return;
    const int linha = combo->currentIndex();

    // The printed proposal is only shown in the preview; its preview window is destroyed as soon
    // as Execute returns, and only this path records the supplier's usual send form ("F").
    if (linha == Impresso) {
        TPropostaCotacao *proposta = Proposta();
        proposta->Abre(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
        proposta->ppReport1->device = report::Report::Device::Screen;
        std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
        preview->setWindowTitle(tr("Visualização"));
        preview->Execute(proposta->ppReport1);
        preview.reset();
        AtualizaTipoEnvioFornecedor(QStringLiteral("F"), fornecedor->fieldValues(QStringLiteral("codigo_fornecedor")));
    } else {
        TListaEntidades lista;
        auto entidade = std::make_shared<TEntidade>();
        entidade->idEntidade = fornecedor->fieldValues(QStringLiteral("ID_ENTIDADE"));
        QString arquivo;
        if (linha == EMail) {
            TPropostaCotacao *proposta = Proposta();
            proposta->Abre(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
            // Format row 1 of cmbFormatoAnexo is passed as true to GravaArquivo; any other row
            // passes false. The file's bare name fills the attachment tag.
            arquivo = proposta->GravaArquivo(formato && formato->currentIndex() == 1);
            entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QFileInfo(arquivo).fileName());
        }
        QString link;
        // The encrypted link is only asked for a web row in a web process; an e-mail row, or a web
        // row when the parameters do not use the web process, gets the company's fixed link, empty
        // when the company has no row.
        if (UsaProcessoWeb(Q_Parametros) && linha == Web) {
            Lista()->LinkCotacaoWebFornecedor(fornecedor->fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->asString());
            link = Lista()->URLcriptografado;
            // No link, no invitation: nothing is sent and nothing recorded.
            if (link.isEmpty()) return;
        } else {
            db::DataSet *empresa = DadosEmpresa();
            link = temLinha(empresa) ? empresa->fieldByName(QStringLiteral("link_cotacao_web"))->asString() : QString();
        }
        entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), link);
        TagsConvite(*entidade, Lista(), DadosEmpresa(), fornecedor);
        lista << entidade;
        EnviaNotificacao(lista, arquivo);
    }

    // Marked only the first time: the participant's picture changes to the quotation-sent one
    // (yellow for even k, blue for odd, as CorParticipante), while later sends leave both
    // untouched.
    if (fornecedor->fieldByName(QStringLiteral("enviou_proposta"))->asInteger() == 0) {
        if (!fornecedor->isEditing()) fornecedor->edit();
        fornecedor->fieldByName(QStringLiteral("enviou_proposta"))->setValue(1);
        fornecedor->post();
        QLabel *fonte = k % 2 == 0 ? ImageCotacaoAmarelo : ImageCotacaoAzul;
        p->ui.imgFornecedor->setPixmap(fonte->pixmap());
        p->ui.imgFornecedor->setToolTip(fonte->toolTip());
    }
}

void TF_CotacaoCompraDetalhe::b_EnviarConviteClick()
{
    if (Q_Material->isEditing()) Q_Material->post();
    // The send type and closing state are read from each participant row below, so the rows are
    // refreshed before the loop.
    AtualizaDadosFornecedor(0);
    const bool web = UsaProcessoWeb(Q_Parametros);
    TListaEntidades lista;
    // Participants are counted in the database, so panels past that count are not visited;
    // PainelDoFornecedor builds the controls of any that were not built.
    const int n = TotalFornecedores(true);
    for (int k = 1; k <= n; ++k) {
        PainelFornecedor *p = PainelDoFornecedor(k);
        if (!p || !temLinha(p->Q_Fornecedor)) continue;
        db::DataSet *fornecedor = p->Q_Fornecedor;
        QComboBox *combo = p->ui.ComboProposta;
        const int linha = combo->currentIndex();
        // Printed participants and closed ones (encerrada not 0) are left out; no file is attached
        // to these invitations.
        if (linha != EMail && linha != Web) continue;
        if (fornecedor->fieldByName(QStringLiteral("encerrada"))->asInteger() != 0) continue;
        auto entidade = std::make_shared<TEntidade>();
        entidade->idEntidade = fornecedor->fieldValues(QStringLiteral("ID_ENTIDADE"));
        TagsConvite(*entidade, Lista(), DadosEmpresa(), fornecedor);
        QString link;
        if (web && linha == Web) {
            Lista()->LinkCotacaoWebFornecedor(fornecedor->fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->asString());
            link = Lista()->URLcriptografado;
            // An empty link for any web participant aborts the whole batch: nothing is sent, not
            // even to the participants already gathered, and the rows are not reread.
            if (link.isEmpty()) return;
        } else {
            db::DataSet *empresa = DadosEmpresa();
            link = temLinha(empresa) ? empresa->fieldByName(QStringLiteral("link_cotacao_web"))->asString() : QString();
        }
        entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), link);
        lista << entidade;
    }
    // An empty list (no open e-mail or web participant) ends in EnviaNotificacao's warning. Unlike
    // EnviarProposta, enviou_proposta is not set here.
    EnviaNotificacao(lista, QString());
    // Reread afterwards so the panels show what the notification may have changed.
    OpenQueryFornecedor();
}

void TF_CotacaoCompraDetalhe::EnviaNotificacao(const TListaEntidades &lista, const QString &anexo)
{
    // Nothing selected: a warning instead of an empty notification window.
    if (lista.isEmpty()) {
        ui::messageDlg(tr("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."), ui::MsgType::Warning);
        return;
    }
    std::unique_ptr<TF_Notify> notificacao(TF_Global_Form::Create<TF_Notify>(this));
    notificacao->gerenciarNotificacoes(QStringLiteral("NORTA_MAT.PROCESSO_COMPRA"), lista, true,
                                       Lista()->Q_Maintable->fieldValues(QStringLiteral("CODIGO_EMPRESA")), 2);
    // Only EnviarProposta's e-mail path passes a file; it is attached as the first attachment.
    if (!anexo.isEmpty()) {
        TAnexo a;
        a.caminhoArquivo = anexo;
        a.nomeArquivo = QFileInfo(anexo).fileName();
        a.tamanhoArquivo = notificacao->getTamanhoArquivoFormatado(anexo);
        notificacao->adicionarAnexo(a, 0);
    }
    db::DataSet *empresa = DadosEmpresa();
    if (temLinha(empresa)) {
        // Outside the web process the company's quotation text fills the subject and message only
        // when its auto-text id is above 0; in the web process the web texts are always used.
        // Without a company row the notification window keeps its own defaults.
        if (!UsaProcessoWeb(Q_Parametros)) {
            if (empresa->fieldByName(QStringLiteral("ID_AUTO_TEXTO_COTACAO"))->asFloat() > 0) {
                notificacao->edtAssunto->setText(empresa->fieldByName(QStringLiteral("ASSUNTO_AT_COTACAO"))->asString());
                notificacao->meMensagens->appendPlainText(
                    empresa->fieldByName(QStringLiteral("MENSAGEM_AT_COTACAO"))->asString());
            }
        } else {
            notificacao->edtAssunto->setText(empresa->fieldByName(QStringLiteral("ASSUNTO_AT_PROCESSO_WEB"))->asString());
            notificacao->meMensagens->appendPlainText(
                empresa->fieldByName(QStringLiteral("MENSAGEM_AT_PROCESSO_WEB"))->asString());
        }
    }
    // Modal: the notification form is destroyed when the unique_ptr leaves scope right after it
    // closes.
    ui::showModal(notificacao.get());
}
