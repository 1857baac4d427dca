// Participants joining and leaving the process, closing and reopening their
// quotation, their contact data, credits and attachment.
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Painel.h"

#include "U_CotacaoCompraDetalheFornecedor.h"
#include "U_CotacaoCompraDetalheParticipante.h"
#include "U_Loading.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QToolButton>

#include <memory>

using Detalhe = TF_CotacaoCompraDetalhe;

namespace {

// Database alias that every statement built by consulta runs against.
const QString Alias = QStringLiteral("Data_Base");
// Text written into nome_anexo when the attachment is removed or attaching it fails.
const QString Nenhum = QStringLiteral("Nenhum");


// Unit name under which db::sqlStatement looks up this file's named statements; each name passed
// to consulta must exist there.
const QString Unidade = QStringLiteral("U_CotacaoCompraDetalhe_Participacao");

// One of this file's statements, ready to be parameterised.
std::unique_ptr<db::DataSet> consulta(const QString &nome)
{
    // Returns a new dataset owned by the caller and freed when the pointer goes out of scope; the
    // caller sets its parameters, then opens or executes it.
    return db::makeDataSet(db::sqlStatement(Unidade, nome), Alias);
}

// True only for a dataset that exists, is open and holds a row; handlers use it to do nothing for
// a panel whose participant row was not read.
bool temLinha(db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

// A label clicked with the left button runs its handler.
class AoClicar : public QObject {
public:
    // The filter is parented to the label, so it is destroyed with it and needs no other owner.
    AoClicar(QWidget *alvo, std::function<void()> fn) : QObject(alvo), m_fn(std::move(fn))
    {
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only the release of the left button runs the handler; presses and other buttons pass
        // through untouched.
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            ui::guarded([&] { m_fn(); });
            // The release is consumed, so the label does nothing else with it.
            return true;
        }
        // Every other event reaches the label as usual.
        return false;
    }

private:
    std::function<void()> m_fn;
};

// What the database holds now as the participant's closing flag (-1: the row is gone).
int encerradaGravada(const QVariant &idParticipante)
{
    auto q = consulta(QStringLiteral("Q_EncerradaGravada"));
    q->paramByName(QStringLiteral("Id_Cotacao_Compra_Fornecedor")).setTyped(idParticipante, db::FieldType::Float);
    q->open();
    // Read from the database, not from the cached row: an empty result means the row was deleted
    // meanwhile (-1); otherwise the stored flag, e.g. 1 when the quotation is closed and 0 when it
    // is open.
    return q->isEmpty() ? -1 : int(q->fieldByName(QStringLiteral("Encerrada"))->asInteger());
}

// Another buyer got there first: nothing is written and the row is read again.
[[noreturn]] void recusaOutroUsuario(db::DataSet *q, const QString &mensagem)
{
    ui::messageDlg(mensagem, ui::MsgType::Error);
    // The local edit is dropped and the row read again, so the screen shows what the other buyer
    // stored.
    q->cancel();
    q->close();
    q->open();
    // Ends the whole handler without another message, so the caller's lines after a refusal never
    // run.
    db::abortSilently();
}

} // namespace

// Takes the suffix after the last "_" of the component's name and looks up the matching dataset in
// lower case, e.g. btnEncerrarCotacao_3 gives "_3" and the key "q_fornecedor_3". Null when nothing
// is registered under that key or it is not a dataset.
db::DataSet *TF_CotacaoCompraDetalhe::FornecedorDe(QObject *componente) const
{
    // No sender, no participant.
    if (!componente) return nullptr;
    // The participants' datasets are registered with their panels' frames, built or not.
    return qobject_cast<db::DataSet *>(m_componentes.value(
        (QStringLiteral("Q_Fornecedor") + SufixoNomeComponente(componente->objectName())).toLower()));
}

void TF_CotacaoCompraDetalhe::CriaDatasetsParticipacao()
{
    // Parented to the window, which owns it for its lifetime.
    Q_TipoMaterialHomologBRC = db::newDataSet(this, QStringLiteral("Q_TipoMaterialHomologBRC"),
                                              db::sqlStatement(Unidade, QStringLiteral("Q_TipoMaterialHomologBRC")), Alias);
}

void TF_CotacaoCompraDetalhe::LigaAcoesParticipante(int k)
{
    // Builds the panel's controls first if needed; returns null when k has no registered panel.
    PainelFornecedor *p = PainelDoFornecedor(k);
    if (!p) return;
    const Ui::TF_CotacaoCompraDetalhe_Painel &u = p->ui;
    // The button is captured as the sender, so each handler finds its participant from the
    // button's "_k" name.
    auto botao = [&](QAbstractButton *b, auto fn) {
        ui::on(b, &QAbstractButton::clicked, this, [this, b, fn] { fn(this, b); });
    };
    // Labels have no click signal: an AoClicar filter, owned by the label, supplies one.
    auto rotulo = [&](QWidget *w, auto fn) { new AoClicar(w, [this, w, fn] { fn(this, w); }); };
    botao(u.btnEncerrarCotacao, [](Detalhe *d, QObject *s) { d->EncerrarCotacao(s); });
    botao(u.btnExcluiFornecedor, [](Detalhe *d, QObject *s) { d->ExcluiParticipante(d->FornecedorDe(s)); });
    botao(u.btnAdicDocumento, [](Detalhe *d, QObject *s) { d->AnexaDocumento(d->FornecedorDe(s)); });
    botao(u.btnExcDocumento, [](Detalhe *d, QObject *s) { d->RemoveDocumento(d->FornecedorDe(s)); });
    rotulo(u.txtAnexo, [](Detalhe *d, QObject *s) { d->AbreDocumento(d->FornecedorDe(s)); });
    rotulo(u.txtRazaoFornecedor, [](Detalhe *d, QObject *s) { d->AlteraParticipante(s); });
    rotulo(u.lblCreditoFornecedor, [](Detalhe *d, QObject *s) { d->VerificarCreditos(s); });
    // The observation dialog and the payment-term register come with their own forms.
    u.btnObservacao->setEnabled(false);
    u.btnCadastroPrazoPagamento->setEnabled(false);
    LigaConvitesParticipante(k);
}

// --- closing ---------------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::EncerrarCotacao(QObject *sender)
{
    // Runs before any check, so it happens even when the closing is refused below.
    AtualizaDadosMateriais();
    db::DataSet *q = FornecedorDe(sender);
    if (!temLinha(q)) return;
    // Checked before either branch, so reopening a closed quotation also needs both terms filled
    // in.
    if (q->fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->isNull()
        || q->fieldByName(QStringLiteral("PRAZO_ENTREGA"))->isNull()) {
        ui::messageDlg(tr("É necessário informar os Prazos! "), ui::MsgType::Error);
        return;
    }
    // Edit mode is required for setting the flag below.
    if (!q->isEditing()) q->edit();
    const QVariant id = q->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor"));
    db::Field *encerrada = q->fieldByName(QStringLiteral("encerrada"));

    // A non-zero flag on screen means the quotation is closed, so this click reopens it.
    if (encerrada->asInteger() != 0) {
        // The stored flag must still be 1; 0 (reopened by someone else) or -1 (row deleted)
        // refuses the change.
        if (encerradaGravada(id) != 1)
            recusaOutroUsuario(q, tr("Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste "
                                     "Processo de Compra para Atualizar a sua tela! "));
        encerrada->setValue(0);
    } else {
        // Zero typed values means no item of this participant is priced yet, and closing is
        // refused.
        auto precos = consulta(QStringLiteral("Q_ValoresDigitados"));
        precos->paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setTyped(id, db::FieldType::Float);
        precos->open();
        if (precos->fieldByName(QStringLiteral("quantidade"))->asInteger() == 0) {
            ui::messageDlg(tr("É necessário digitar os valores dos materiais !"), ui::MsgType::Error);
            db::abortSilently();
        }
        // The stored flag must still be 0, or someone else closed it first.
        if (encerradaGravada(id) != 0)
            recusaOutroUsuario(q, tr("Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste "
                                     "Processo de Compra para Atualizar a sua tela! "));
        // The total is worked out from the stored items before the flag is set, so the closed
        // participant keeps this total.
        ValorTotalFornecedor(q);
        encerrada->setValue(1);
    }

    // Posting runs Q_FornecedorBeforePost and Q_FornecedorAfterPost, which can refuse or write the
    // row; the re-read then runs AfterOpen, which swaps the button caption and locks or unlocks
    // the terms.
    q->post();
    q->close();
    q->open();
    HabilitaDesabilitaBotaoVencedor();
}

// --- joining and leaving -------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::IncluiParticipante()
{
    // A pending edit of the process is saved before the dialog can add rows to it.
    if (MainTable->isEditing()) {
        GravaStep();
        Altera();
    }
    // Stays true while the dialog is open; depois clears it.
    FInserindoFornecedor = true;
    FLoading = new TF_Loading(this);
    std::unique_ptr<TF_CotacaoCompraDetalheParticipante> dialogo;
    // Runs after the dialog closes, whether it ended normally or by an exception.
    auto depois = [this, &dialogo] {
        FInserindoFornecedor = false;
        // The conversion flag of the item query follows the currencies of the participants now.
        Q_VerificaConversao->close();
        Q_VerificaConversao->open();
        OpenQueryFornecedor();
        const int n = TotalFornecedores(true);
        // Only built panels are rerun here; a panel built later gets its freight state from
        // AplicaEstadoPainel.
        for (int k = 1; k <= n; ++k)
            if (PainelFornecedor *p = PainelConstruido(k)) rdgFretePorContaClick(p->ui.rdgFretePorConta);
        MontaConsultaMateriais();
        HabilitaDesabilitaBotaoVencedor();
        AtualizaGradesFornecedores();
    };
    try {
        dialogo.reset(TF_Global_Form::Create<TF_CotacaoCompraDetalheParticipante>(this));
        ui::showModal(dialogo.get());
    } catch (...) {
        ui::guarded(depois);
        delete FLoading.data();
        throw;
    }
    depois();
    delete FLoading.data();
}

void TF_CotacaoCompraDetalhe::InsereFornecedor(const QVariant &codigoMaterial, const QVariant &codigoFornecedor)
{
    const QVariant idCotacao = MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));
    int ordem = 0;
    {
        // The row, its payment forms and its quote rows, or nothing: a participant without
        // quote rows could never be quoted.
        db::UnitOfWork trabalho(MainTable->database());
        // The next order number becomes the participant's panel index k; it is read inside the
        // same unit of work as the inserts.
        auto proxima = consulta(QStringLiteral("Q_ProximaOrdem"));
        proxima->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
        proxima->open();
        ordem = int(proxima->fieldByName(QStringLiteral("ordem"))->asInteger());
        // One new key serves as the participant row's id and as the chave of Q_GeraCotacao.
        const double id = GetSequencial(QStringLiteral("norta_mat.sq_cotacao_compra_fornecedor"));

        auto insere = consulta(QStringLiteral("Q_InsereFornecedor"));
        insere->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(codigoFornecedor, db::FieldType::Float);
        insere->paramByName(QStringLiteral("codigo_empresa"))
            .setTyped(MainTable->fieldValues(QStringLiteral("codigo_empresa")), db::FieldType::Float);
        insere->paramByName(QStringLiteral("codigo_material")).setTyped(codigoMaterial, db::FieldType::Float);
        insere->paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setAsFloat(id);
        insere->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
        insere->paramByName(QStringLiteral("ordem")).setAsFloat(ordem);
        insere->execSQL();

        auto gera = consulta(QStringLiteral("Q_GeraCotacao"));
        gera->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
        gera->paramByName(QStringLiteral("tipo")).setAsString(QStringLiteral("F"));
        gera->paramByName(QStringLiteral("chave")).setAsFloat(id);
        gera->execSQL();
        trabalho.commit();
    }

    if (MainTable->isEditing()) {
        GravaStep();
        Altera();
    }
    // The panel index equals the order just read; CriaPainelFornecedor returns at once if that
    // panel already exists, and PainelDoFornecedor then builds its controls so the buttons below
    // can be set.
    CriaPainelFornecedor(ordem);
    if (PainelFornecedor *p = PainelDoFornecedor(ordem)) {
        const Ui::TF_CotacaoCompraDetalhe_Painel &u = p->ui;
        // A new participant cannot be a winner yet, but may close its quotation and attach
        // documents.
        u.btnVencedor->setEnabled(false);
        u.btnAlteraVencedor->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(u.btnEncerrarCotacao), static_cast<QWidget *>(u.btnAdicDocumento),
                           static_cast<QWidget *>(u.btnExcDocumento), static_cast<QWidget *>(u.PanelFornecedorBotoes)})
            w->setEnabled(true);
    }
}

void TF_CotacaoCompraDetalhe::ExcluiParticipante(db::DataSet *fornecedor)
{
    // Only an inserted process is saved first, unlike IncluiParticipante, which saves any pending
    // edit.
    if (MainTable->state() == db::DataSetState::Insert) {
        GravaStep();
        Altera();
    }
    if (!temLinha(fornecedor)) return;
    // A pending edit of the participant is dropped before it is deleted.
    if (fornecedor->isEditing()) fornecedor->cancel();
    const QString razao = fornecedor->fieldByName(QStringLiteral("razao_social_fornecedor"))->asString();
    if (ui::messageDlg(tr("Deseja excluir o participante ") + razao + QStringLiteral(" ?"),
                       ui::MsgType::Confirmation, ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return;
    // Taken from the dataset's name, so it is still valid after the row is gone.
    const int k = IndiceFornecedor(fornecedor);
    const QVariant idCotacao = MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));

    ExecutaComLoading(this, tr("Excluindo participante. Por favor aguarde..."), [&] {
        try {
            // The row goes and the others close the gap, together.
            db::UnitOfWork trabalho(fornecedor->database());
            // The deletion is cached, then sent by applyUpdates through the participant's update
            // object inside the unit of work.
            fornecedor->deleteRecord();
            fornecedor->applyUpdates();
            auto reorganiza = consulta(QStringLiteral("Q_ReorganizaOrdem"));
            reorganiza->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
            reorganiza->execSQL();
            trabalho.commit();
        } catch (...) {
            // On failure the cached deletion is undone, so the row stays on screen, and the error
            // goes on.
            fornecedor->cancelUpdates();
            throw;
        }
        // The cache is cleared only after the commit succeeded.
        fornecedor->commitUpdates();

        // The frame is hidden, not destroyed; its datasets stay registered under "_k".
        if (PainelFornecedor *p = PainelRegistrado(k); p && k > 0) p->pnl->hide();
        Q_VerificaConversao->close();
        Q_VerificaConversao->open();
        // The item query and the participants' rows share one pipeline, built in this order, so
        // the item query opens while the server reads the participants' terms, as
        // OpenQueryFornecedor arranges.
        db::Pipeline leitura(Q_Material->database());
        MontaConsultaMateriais(&leitura);
        OpenQueryFornecedor(&leitura);
        HabilitaDesabilitaBotaoVencedor();
        AtualizaGradesFornecedores();
    });
}

// --- contact data and credits ----------------------------------------------------------------

void TF_CotacaoCompraDetalhe::AlteraParticipante(QObject *sender)
{
    AtualizaDadosMateriais();
    db::DataSet *q = FornecedorDe(sender);
    if (!temLinha(q)) return;
    // Taken before the row is read again.
    const int k = IndiceFornecedor(q);
    {
        // The dialog lives only in this block and is destroyed before the participant row is read
        // again.
        std::unique_ptr<TF_CotacaoCompraDetalheFornecedor> detalhes(
            TF_Global_Form::Create<TF_CotacaoCompraDetalheFornecedor>(this));
        detalhes->Q_Fornecedor->close();
        detalhes->Q_Fornecedor->paramByName(QStringLiteral("codigo_fornecedor"))
            .setTyped(q->fieldValues(QStringLiteral("codigo_fornecedor")), db::FieldType::Float);
        detalhes->Q_Fornecedor->open();
        detalhes->AlteraRegistro(detalhes->Q_Fornecedor);
    }
    // Any pending edit is dropped and the row read again, so changed contact data shows.
    if (q->isEditing()) q->cancel();
    q->close();
    q->open();
    if (PainelFornecedor *p = PainelDoFornecedor(k); p && k > 0) {
        // Only the name and seller captions are refreshed; an empty row clears them.
        p->ui.txtRazaoFornecedor->setText(q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("razao_social_fornecedor"))->asString());
        p->ui.txtVendedorFornecedor->setText(q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("Vendedor"))->asString());
    }
}

void TF_CotacaoCompraDetalhe::VerificarCreditos(QObject *)
{
    // The credit dialog comes with the credit check; until then the label only tells.
    AtualizaDadosMateriais();
}

// --- attachment --------------------------------------------------------------------------------

namespace {

// Writes a pending change of the participant first, so the attachment statement and the
// row's own write do not cross.
void gravaPendente(db::DataSet *q)
{
    // Posting runs the participant's BeforePost and AfterPost, which write the row before the
    // attachment statement runs.
    if (q->isEditing()) q->post();
}

} // namespace

void TF_CotacaoCompraDetalhe::AnexaDocumento(db::DataSet *fornecedor)
{
    if (!temLinha(fornecedor)) return;
    const std::optional<QString> escolhido = ui::openFileName(tr("Anexo"), {}, tr("Todos os arquivos (*)"));
    // The file dialog was cancelled: nothing happens.
    if (!escolhido) return;
    const QString caminho = escolhido->trimmed();
    QFile arquivo(caminho);
    // A blank or nonexistent path shows a message and quietly ends the handler.
    if (caminho.isEmpty() || !arquivo.exists()) {
        ui::messageDlg(tr("O arquivo não foi encontrado!"), ui::MsgType::Error);
        db::abortSilently();
    }
    gravaPendente(fornecedor);
    fornecedor->edit();
    // Read now: the file may have gone since it was chosen.
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ui::messageDlg(tr("O arquivo não foi encontrado!"), ui::MsgType::Error);
        db::abortSilently();
    }
    // The whole file goes into memory and is stored as one blob.
    const QByteArray conteudo = arquivo.readAll();
    // Only the file name is stored, without its folder.
    const QString nomeArquivo = QFileInfo(caminho).fileName();
    try {
        auto grava = consulta(QStringLiteral("Q_AnexaDocumento"));
        grava->paramByName(QStringLiteral("ANEXO")).setAsBlob(conteudo);
        grava->paramByName(QStringLiteral("NOME_ANEXO")).setAsString(nomeArquivo);
        grava->paramByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
            .setTyped(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
        {
            db::UnitOfWork trabalho(fornecedor->database());
            grava->execSQL();
            trabalho.commit();
        }
        // Read again: the row as stored now is what later writes are checked against.
        fornecedor->close();
        fornecedor->open();
        fornecedor->edit();
    } catch (const db::Exception &e) {
        fornecedor->fieldByName(QStringLiteral("nome_anexo"))->setValue(Nenhum);
        ui::messageDlg(tr("Erro ao Anexar o Arquivo. Por favor verifique.") + e.message(), ui::MsgType::Error);
    }
}

void TF_CotacaoCompraDetalhe::RemoveDocumento(db::DataSet *fornecedor)
{
    if (!temLinha(fornecedor)) return;
    gravaPendente(fornecedor);
    fornecedor->edit();
    auto remove = consulta(QStringLiteral("Q_RemoveDocumento"));
    remove->paramByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
        .setTyped(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
    {
        db::UnitOfWork trabalho(fornecedor->database());
        remove->execSQL();
        trabalho.commit();
    }
    // Read again, then put back in edit with the name set to Nenhum, so the panel shows no
    // attachment.
    fornecedor->close();
    fornecedor->open();
    fornecedor->edit();
    fornecedor->fieldByName(QStringLiteral("nome_anexo"))->setValue(Nenhum);
}

void TF_CotacaoCompraDetalhe::AbreDocumento(db::DataSet *fornecedor)
{
    if (!temLinha(fornecedor)) return;
    gravaPendente(fornecedor);
    // On every exit (early return, silent abort or exception) the row goes back into edit if it is
    // open, has a row and is not already editing; guarded so the destructor itself does not throw.
    struct VoltaEdicao {
        db::DataSet *q;
        ~VoltaEdicao()
        {
            ui::guarded([this] {
                if (q->active() && !q->isEmpty() && !q->isEditing()) q->edit();
            });
        }
    } volta{fornecedor};

    auto le = consulta(QStringLiteral("Q_AbreDocumento"));
    le->paramByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setTyped(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
    le->open();
    // No stored row or no stored file: nothing opens and no message is shown.
    if (le->isEmpty() || le->fieldByName(QStringLiteral("anexo"))->isNull()) return;
    // Only the name: a stored name must not lead the copy out of the temporary folder.
    const QString nome = QFileInfo(le->fieldByName(QStringLiteral("nome_anexo"))->asString()).fileName();
    // E.g. "docs/x.pdf" gives "x.pdf"; "." or ".." would name the temporary folder or its parent,
    // so they are refused.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return;
    const QString caminho =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(nome);
    QFile arquivo(caminho);
    // Truncate replaces an earlier copy with the same name; a negative write count is a failure,
    // reported with the path and Qt's error text.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(le->fieldByName(QStringLiteral("anexo"))->asBlob()) < 0) {
        ui::messageDlg(tr("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()),
                       ui::MsgType::Error);
        db::abortSilently();
    }
    // Closed before the program is launched, so the whole contents are on disk when it reads them.
    arquivo.close();
    ui::openWithAssociatedProgram(caminho);
}
