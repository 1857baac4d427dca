// Winners and the closing of the purchase: determining and clearing the winners, the
// participants' winner buttons, closing the process into purchase orders and showing them in
// the closing dialog.
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Painel.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalheFechamento.h"
#include "U_CotacaoCompraDetalheJustificativa.h"
#include "U_CotacaoCompraDetalheVencedores.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/UnitOfWork.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>

#include <QToolButton>

namespace {

using Detalhe = TF_CotacaoCompraDetalhe;

// The form's dataset `nome` with its statement from the form's SQL file, made on first use.
db::DataSet *Comando(Detalhe *f, const QString &nome)
{
    // Looks the dataset up among the form's direct children, so the first call creates it with its
    // statement from SqlDetalhe and parents it to the form, and every later call with the same
    // name reuses that object along with its parameters and open state.
    auto *q = f->findChild<db::DataSet *>(nome, Qt::FindDirectChildrenOnly);
    return q ? q : db::newDataSet(f, nome, SqlDetalhe(nome));
}

// Runs `passos` as one unit of work of the session (the error, if any, goes on).
template <typename F>
void NaTransacao(db::Database *base, F &&passos)
{
    // commit is reached only when `passos` returns normally; an exception thrown inside it skips
    // the commit and passes on to the caller.
    db::UnitOfWork trabalho(base);
    passos();
    trabalho.commit();
}

} // namespace

// Walks panels 1..TotalFornecedores(true), skipping any panel with no dataset or with a closed or
// empty one, and joins the company names of the participants still open with "; ". For example, if
// three participants have encerrada 1, null and 0, the result is the second name, "; ", then the
// third. The result is empty when every participant has closed.
QString TF_CotacaoCompraDetalhe::ParticipantesAbertos()
{
    QStringList nomes;
    const int n = TotalFornecedores(true);
    for (int k = 1; k <= n; ++k) {
        auto *q = FornecedorDoPainel(k);
        if (!q || !q->active() || q->isEmpty()) continue;
        const QVariant encerrada = q->fieldValues(QStringLiteral("encerrada"));
        // A null encerrada counts as still open, just like 0.
        if (!db::isNull(encerrada) && encerrada.toDouble() != 0) continue;
        nomes << q->fieldByName(QStringLiteral("razao_social_fornecedor"))->asString();
    }
    return nomes.join(QStringLiteral("; "));
}

// Re-reads each participant's closing state from the database, so that a participant
// reopened by another buyer meanwhile is seen.
void TF_CotacaoCompraDetalhe::RecusaParticipantesAbertos(bool reler)
{
    // Closing and reopening re-reads encerrada from the database. A panel dataset that is being
    // edited is not reopened and keeps the state it was read with.
    if (reler) {
        const int n = TotalFornecedores(true);
        for (int k = 1; k <= n; ++k) {
            auto *q = FornecedorDoPainel(k);
            if (!q || !q->active() || q->isEditing()) continue;
            q->close();
            q->open();
        }
    }
    const QString abertos = ParticipantesAbertos();
    if (abertos.isEmpty()) return;
    ui::messageDlg(tr("Os participantes (%1) ainda não encerraram a cotação !").arg(abertos.toUpper()),
                   ui::MsgType::Error);
    // The abort stops the caller's whole action. In b_vencedorClick and b_FecharCotacaoClick this
    // happens before any unit of work has started.
    throw db::Abort();
}

// Runs three dependent queries and returns without complaint when there are no parameters, no
// participant ranges for the parameter, or no range matching this process. Otherwise it requires
// at least QUANTIDADE_PARTICIPANTE participants with a total.
void TF_CotacaoCompraDetalhe::VerificaQuantidadeParticipantes()
{
    if (Q_Parametros->isEmpty()) return;
    auto *faixas = Comando(this, QStringLiteral("Q_Parametro_Cotacao_Participante"));
    const QVariant idParametro = Q_Parametros->fieldValues(QStringLiteral("ID_PARAMETRO_MATERIAIS"));
    faixas->close();
    faixas->paramByName(QStringLiteral("ID_PARAMETRO_MATERIAIS")).setTyped(idParametro, db::FieldType::Float);
    faixas->open();
    if (faixas->isEmpty()) return;

    const QVariant idCotacao = MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));
    auto *faixa = Comando(this, QStringLiteral("Q_FaixaParticipantes"));
    faixa->close();
    faixa->paramByName(QStringLiteral("ID_PARAMETRO_MATERIAIS")).setTyped(idParametro, db::FieldType::Float);
    faixa->paramByName(QStringLiteral("ID_COTACAO_COMPRA")).setTyped(idCotacao, db::FieldType::Float);
    faixa->open();
    if (faixa->isEmpty()) return;
    const int exigidos = faixa->fieldByName(QStringLiteral("QUANTIDADE_PARTICIPANTE"))->asInteger();

    auto *contagem = Comando(this, QStringLiteral("Q_ParticipantesComTotal"));
    contagem->close();
    contagem->paramByName(QStringLiteral("ID_COTACAO_COMPRA")).setTyped(idCotacao, db::FieldType::Float);
    contagem->open();
    // For example, with 3 required and QTDE 2, the exception names 3 and the determination stops
    // before its unit of work.
    if (contagem->fieldByName(QStringLiteral("QTDE"))->asInteger() < exigidos)
        throw db::Exception(tr("ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver "
                               "%1 fornecedores participantes. Por favor, adicione mais participantes ao processo "
                               "para prosseguir").arg(exigidos));
}

// ExisteVencedor reads the database state and m_estagioTela is the stage this screen was built
// for. When the two disagree, another user has already changed the process, so the button refuses
// to act.
void TF_CotacaoCompraDetalhe::b_vencedorClick()
{
    // Winners are determined or cleared only from the stage this screen shows.
    const bool existe = ExisteVencedor();
    if (!existe && m_estagioTela != EstagioCotacao::Cotando) {
        ui::messageDlg(tr("O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! "
                          "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! "),
                       ui::MsgType::Error);
        throw db::Abort();
    }
    if (existe && m_estagioTela == EstagioCotacao::Cotando) {
        ui::messageDlg(tr("O Vencedor já foi apurado por outro usuário! "
                          "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! "),
                       ui::MsgType::Error);
        throw db::Abort();
    }

    db::Database *base = Q_Material->database();
    const QVariant idCotacao = MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));
    // The open-participant check runs once on the panels as loaded, before the question is asked.
    // After the confirmation and AtualizaDadosFornecedor(0), it runs again on re-read data, so a
    // participant reopened in the meantime still blocks the determination.
    if (!existe) {
        RecusaParticipantesAbertos(false);
        if (ui::messageDlg(tr("Deseja apurar o vencedor deste processo de compra ?"), ui::MsgType::Confirmation,
                           ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        AtualizaDadosFornecedor(0);
        RecusaParticipantesAbertos(true);

        // Any row returned means a material has no value typed in any quote. Only the first such
        // material is named.
        auto *semValor = Comando(this, QStringLiteral("Q_ItensSemValor"));
        semValor->close();
        semValor->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
        semValor->open();
        if (!semValor->isEmpty()) {
            ui::messageDlg(tr("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %1.")
                               .arg(semValor->fieldByName(QStringLiteral("nome_material"))->asString()),
                           ui::MsgType::Error);
            throw db::Abort();
        }
        VerificaQuantidadeParticipantes();

        // Determination, the rebuild of the item query and the BRC check form one unit. An
        // exception from the BRC loop means commit is never reached.
        NaTransacao(base, [&] {
            auto *apura = Comando(this, QStringLiteral("Q_ApurarVencedor"));
            apura->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
            const QVariant abertura = MainTable->fieldValues(QStringLiteral("data_abertura"));
            // data_base is the process's opening date, which the query uses for the currency
            // index.
            apura->paramByName(QStringLiteral("data_base")).setAsDate(abertura.toDateTime().date());
            // Q_Material has a converter parameter only when its item query was built for one or
            // more participants. With none, 'N' (no conversion) is sent.
            QString converter = QStringLiteral("N");
            if (db::Param *p = Q_Material->params().find(QStringLiteral("converter"))) converter = p->asString();
            apura->paramByName(QStringLiteral("converter")).setAsString(converter);
            apura->execSQL();
            MontaConsultaMateriais();
            // The check applies only when the BRC rule is on and at least one material has a BRC
            // type. Every material row must then have VENCEDOR > 0, and the first one without a
            // winner raises the error with its code and name.
            if (Q_Parametros->fieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->asInteger() == 1
                && FItensRastreados > 0) {
                for (Q_Material->first(); !Q_Material->eof(); Q_Material->next()) {
                    if (Q_Material->fieldByName(QStringLiteral("VENCEDOR"))->asFloat() > 0) continue;
                    throw db::Exception(
                        tr("ATENÇÃO. Não foi possível obter o Vendedor para o Material (%1-%2, não há fornecedor(es) "
                           "informado(s) com homologação BRC Vigente.")
                            .arg(Q_Material->fieldByName(QStringLiteral("CODIGO_MATERIAL"))->asString(),
                                 Q_Material->fieldByName(QStringLiteral("NOME_MATERIAL"))->asString()));
                }
                // Puts the cursor back on the first material after the loop has moved it to the
                // end.
                Q_Material->first();
            }
        });
    } else {
        if (ui::messageDlg(tr("Deseja cancelar o processo de apuração do vencedor deste processo de compra ?"),
                           ui::MsgType::Confirmation, ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        NaTransacao(base, [&] {
            auto *cancela = Comando(this, QStringLiteral("Q_CancelarApuracaoVencedor"));
            cancela->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(idCotacao, db::FieldType::Float);
            cancela->execSQL();
            MontaConsultaMateriais();
        });
    }
    // Stage and grids are refreshed after either path. Answering No returns earlier and leaves the
    // screen untouched.
    AjustaEstagio();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::AlterarVencedor(QObject *sender)
{
    // A sender that maps to no participant gives k <= 0 and is ignored.
    const int k = IndiceFornecedor(sender);
    if (k <= 0) return;
    // Posting first makes valor_total_k reflect values just typed in the grid.
    if (Q_Material->isEditing()) Q_Material->post();
    const QString campo = QStringLiteral("valor_total_%1").arg(k);
    // The participant is refused when there is no material row, when the item query has no column
    // group for k (it was built for fewer participants), or when the total is 0 or negative.
    if (Q_Material->isEmpty() || !Q_Material->findField(campo)
        || Q_Material->fieldByName(campo)->asFloat() <= 0) {
        ui::messageDlg(tr("Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !"),
                       ui::MsgType::Error);
        throw db::Abort();
    }
    auto *fornecedor = FornecedorDoPainel(k);
    if (!fornecedor || !fornecedor->active() || fornecedor->isEmpty()) return;
    std::unique_ptr<TF_CotacaoCompraDetalheJustificativa> justificativa(
        TF_Global_Form::Create<TF_CotacaoCompraDetalheJustificativa>(this));
    justificativa->QueryFornecedor = fornecedor;
    justificativa->vencedor = true;
    ui::showModal(justificativa.get());
    // The dialog is destroyed before the grids are refreshed, so the refresh sees what the dialog
    // wrote.
    justificativa.reset();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::AdicionarRemoverVencedor(QObject *)
{
    if (Q_Material->isEditing()) Q_Material->post();
    if (Q_Parametros->isEmpty()) return;
    const QVariant varios = Q_Parametros->fieldValues(QStringLiteral("PERMITE_VARIOS_VENCEDORES"));
    // Only a value of exactly 1 allows several winners. A null or any other value makes the button
    // do nothing, without a message.
    if (db::isNull(varios) || varios.toDouble() != 1) return;
    std::unique_ptr<TF_CotacaoCompraDetalheVencedores> vencedores(
        TF_Global_Form::Create<TF_CotacaoCompraDetalheVencedores>(this));
    vencedores->vencedor = true;
    ui::showModal(vencedores.get());
    vencedores.reset();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::b_FecharCotacaoClick()
{
    // A pending edit of the process is saved first, and editing is then resumed so the form stays
    // in edit mode.
    if (MainTable->isEditing()) {
        B_GravaClick();
        MainTable->edit();
    }
    const bool temOrdem = EstagioAtual() == EstagioCotacao::Encerrada;
    // Purchase orders imply that winners exist, so existe is true whenever temOrdem is.
    const bool existe = temOrdem || ExisteVencedor();
    const bool telaFechar = m_estagioTela != EstagioCotacao::Encerrada;
    const QString fim = tr("Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");
    QString erro;
    // The three errors cover the combinations where the database and the screen disagree. Closing
    // proceeds only when there are winners, no orders and an open screen. Reopening proceeds only
    // when there are orders and the screen shows the process as closed.
    if (!temOrdem && !existe && telaFechar)
        erro = tr("Não é possível Fechar a Compra sem antes Apurar o Vencedor! ") + fim;
    else if (!temOrdem && !telaFechar)
        erro = tr("Esta Compra já foi reaberta por outro usuário! ") + fim;
    else if (temOrdem && telaFechar)
        erro = tr("Esta Compra já foi fechada por outro usuário! ") + fim;
    if (!erro.isEmpty()) {
        ui::messageDlg(erro, ui::MsgType::Error);
        throw db::Abort();
    }

    const QString pergunta = temOrdem ? tr("Deseja reabrir a compra?") : tr("Deseja fechar a compra?");
    if (ui::messageDlg(pergunta, ui::MsgType::Confirmation, ui::Buttons::YesNo) == ui::Answer::Yes) {
        RecusaParticipantesAbertos(true);
        const QVariant ano = MainTable->fieldValues(QStringLiteral("ano_processo"));
        const QVariant numero = MainTable->fieldValues(QStringLiteral("numero_processo"));
        NaTransacao(Q_Material->database(), [&] {
            // Orders are generated only when closing. When reopening, the unit only rebuilds the
            // item query.
            if (!temOrdem) {
                auto *gera = Comando(this, QStringLiteral("Q_GerarOrdemCompra"));
                gera->paramByName(QStringLiteral("ano_processo")).setTyped(ano, db::FieldType::Float);
                gera->paramByName(QStringLiteral("numero_processo")).setTyped(numero, db::FieldType::Float);
                gera->execSQL();
            }
            MontaConsultaMateriais();
        });
        // The stage is read again after the unit, so the dialog appears only when the orders
        // really exist.
        if (EstagioAtual() == EstagioCotacao::Encerrada) {
            QStringList ordens;
            for (Q_ExisteOrdemCompra->first(); !Q_ExisteOrdemCompra->eof(); Q_ExisteOrdemCompra->next())
                ordens << Q_ExisteOrdemCompra->fieldByName(QStringLiteral("ordem_compra"))->asString();
            Q_ExisteOrdemCompra->first();
            Fechamento()->PreencheAbas(ordens);
            if (!MainTable->isEditing()) MainTable->edit();
            // The order numbers are joined with "; ". Orders 101 and 102, for example, are stored
            // as "101; 102".
            MainTable->fieldByName(QStringLiteral("ordem_compra"))->setValue(ordens.join(QStringLiteral("; ")));
            lbOrdemCompra->show();
            DBTxtOrdemCompra->show();
            const int n = TotalFornecedores(true);
            for (int k = 1; k <= n; ++k)
                if (PainelFornecedor *p = PainelConstruido(k)) p->ui.PanelFornecedorBotoes->setEnabled(false);
            m_estagioTela = EstagioCotacao::Encerrada;
            AjustaLegendasEstagio();
            b_vencedor->setEnabled(false);
            ui::showModal(Fechamento());
        }

        // The list shows the process where it now stands.
        TF_CotacaoCompra *lista = Lista();
        lista->ckbLiberadoAprovacao->setChecked(true);
        // The list's main query is reopened after the clause is recorded, so the process is
        // located again by number and year and, if found, put in edit.
        GravaClausulaIn(99, 2);
        lista->Q_Maintable->close();
        lista->Q_Maintable->open();
        if (lista->Q_Maintable->locate(QStringLiteral("NUMERO_PROCESSO;ANO_PROCESSO"), {numero, ano}))
            lista->Q_Maintable->edit();
    }
    // This runs whatever the answer, so the redespatch box always follows the screen's stage.
    DBCkB_Redespacho->setEnabled(m_estagioTela != EstagioCotacao::Encerrada);
}

void TF_CotacaoCompraDetalhe::DesfazFechamentoTela()
{
    lbOrdemCompra->hide();
    DBTxtOrdemCompra->hide();
    const int n = TotalFornecedores(true);
    // A panel built later takes the stage set below when it is built.
    for (int k = 1; k <= n; ++k) {
        if (PainelFornecedor *p = PainelConstruido(k)) {
            // Buttons come back on, but the close-quotation button stays disabled because the
            // stage returns to winners-determined.
            p->ui.PanelFornecedorBotoes->setEnabled(true);
            p->ui.btnEncerrarCotacao->setEnabled(false);
        }
    }
    m_estagioTela = EstagioCotacao::VencedoresApurados;
    AjustaLegendasEstagio();
    b_vencedor->setEnabled(true);
}

TF_CotacaoCompraDetalheFechamento *TF_CotacaoCompraDetalhe::Fechamento()
{
    // The closing dialog is created once, parented to this form, and reused on every later close.
    if (!m_fechamento) m_fechamento = TF_Global_Form::Create<TF_CotacaoCompraDetalheFechamento>(this);
    return m_fechamento;
}
