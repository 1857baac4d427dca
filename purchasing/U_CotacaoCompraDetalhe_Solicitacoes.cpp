// The requests of the process: giving back the request, or one of the requests, of the
// current item.
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_CotacaoCompraDetalheSolicitacao.h"
#include "U_Loading.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/UnitOfWork.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QStyle>
#include <QStyleOptionButton>

#include <memory>

namespace {

// Connection name that every statement built by comando opens on.
const QString Alias = QStringLiteral("Data_Base");

// Returns a new dataset on the Alias connection holding the given SQL lines. The caller owns it,
// and it is destroyed when the returned pointer goes out of scope.
std::unique_ptr<db::DataSet> comando(const QStringList &sql)
{
    auto q = std::make_unique<db::DataSet>();
    q->setDatabaseName(Alias);
    q->SQL().setLines(sql);
    return q;
}

// False for a null pointer, a closed dataset or one with no rows. The loops below use it to skip
// participant panels that have nothing loaded.
bool temLinha(const db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

// Binds the value typed as Float whatever the QVariant holds, so process numbers, material codes
// and ids all reach the server as numbers.
void numero(db::DataSet *q, const QString &nome, const QVariant &valor)
{
    q->paramByName(nome).setTyped(valor, db::FieldType::Float);
}

} // namespace

// Parses a request key in year/number form. " 2023/15" gives ano 2023, sequencia 15 and true.
// Without a slash it returns false and leaves both outputs untouched. For "2023/" ano is already
// written when the missing number makes it return false.
bool ChaveSolicitacao(const QString &numero, double &ano, double &sequencia)
{
    // " 2023/15": the year before the slash, the number after it.
    const int barra = numero.indexOf(QLatin1Char('/'));
    if (barra < 0) return false;
    bool okAno = false, okNumero = false;
    ano = numero.left(barra).trimmed().toDouble(&okAno);
    sequencia = numero.mid(barra + 1).trimmed().toDouble(&okNumero);
    return okAno && okNumero;
}

// Runs only after a Yes and with a current item. Any row from Q_VerificaSolicitacao sends it down
// the pick-one-request path. Otherwise the whole material is removed from the process together
// with every participant's total.
void TF_CotacaoCompraDetalhe::b_ExcluiSolicitacaoClick()
{
    if (ui::messageDlg(tr("Deseja excluir a solicitação?"), ui::MsgType::Confirmation, ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return;
    if (!temLinha(Q_Material)) return;

    // What the buyer typed is written first: the item and the participants are read again below.
    const int n = TotalFornecedores(true);
    auto participante = [this](int k) { return FornecedorDoPainel(k); };
    if (Q_Material->isEditing()) Q_Material->post();
    for (int k = 1; k <= n; ++k)
        if (db::DataSet *f = participante(k); f && f->isEditing()) f->post();

    // The keys are read only after the posts above, so they reflect what the buyer typed.
    const QVariant material = Q_Material->fieldValues(QStringLiteral("codigo_material"));
    const QVariant ano = MainTable->fieldValues(QStringLiteral("ano_processo"));
    const QVariant numeroProcesso = MainTable->fieldValues(QStringLiteral("numero_processo"));
    const QVariant idCotacao = MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));

    auto verifica = comando(SqlDetalhe(QStringLiteral("Q_VerificaSolicitacao")));
    numero(verifica.get(), QStringLiteral("ano_processo"), ano);
    numero(verifica.get(), QStringLiteral("numero_processo"), numeroProcesso);
    numero(verifica.get(), QStringLiteral("codigo_material"), material);
    verifica->open();
    const bool varias = !verifica->isEmpty();
    verifica->close();

    if (varias) {
        const QVariantMap valores{{QStringLiteral("codigo_material"), material},
                                  {QStringLiteral("ano_processo"), ano},
                                  {QStringLiteral("numero_processo"), numeroProcesso}};
        const QString pesquisa = SqlDetalhe(QStringLiteral("PesquisaSolicitacoesMaterial")).join(QLatin1Char('\n'));
        // Uses the shared search form when one exists, otherwise a temporary one that lives only
        // for this call.
        const QVariant escolhida = F_PesquisaGlobal2 ? F_PesquisaGlobal2->Open(pesquisa, 1, pgWordSearch, 1, 1, valores)
                                                     : TF_PesquisaGlobal2().Open(pesquisa, 1, pgWordSearch, 1, 1, valores);
        double anoSolicitacao = 0, numeroSolicitacao = 0;
        // A cancelled search or a key not in year/number form deletes nothing, but the totals
        // below are still recomputed and stored.
        if (!db::isNull(escolhida) && ChaveSolicitacao(escolhida.toString(), anoSolicitacao, numeroSolicitacao)) {
            auto exclui = comando({QStringLiteral(
                "SELECT /*PRG#7131*/ norta_mat_pkg_cotacao_compra_material.exclui_solicitacao(:id_cotacao_compra, "
                ":ano_solicitacao, :numero_solicitacao)")});
            numero(exclui.get(), QStringLiteral("id_cotacao_compra"), idCotacao);
            exclui->paramByName(QStringLiteral("ano_solicitacao")).setAsFloat(anoSolicitacao);
            exclui->paramByName(QStringLiteral("numero_solicitacao")).setAsFloat(numeroSolicitacao);
            exclui->execSQL();

            // The item now asks for what the other requests ask, in every open column; the
            // posting checks, totals and writes it.
            MontaConsultaMateriais();
            // If the material is no longer among the rebuilt items, locate fails and no quantity
            // is rewritten.
            if (Q_Material->locate(QStringLiteral("codigo_material"), {material})) {
                Q_Material->edit();
                const QVariant qtde = Q_Material->fieldValues(QStringLiteral("qtde_convertida_solicitacao"));
                for (int k = 1; k <= n; ++k) {
                    db::Field *q = Q_Material->findField(QStringLiteral("quantidade_compra_%1").arg(k));
                    // Only columns that are writable and already hold a value take the new
                    // quantity; empty or read-only columns stay as they are.
                    if (q && !q->readOnly && !q->isNull()) q->setValue(qtde);
                }
                Q_Material->post();
            }
        }
        // Chosen or not, every participant's total is worked out again from what is stored.
        for (int k = 1; k <= n; ++k) {
            db::DataSet *f = participante(k);
            if (!temLinha(f)) continue;
            ValorTotalFornecedor(f);
            f->post();
        }
        OpenQueryFornecedor();
        return;
    }

    // The only request: it goes back with the material's quotes, and every participant's
    // total follows, together.
    bool alteradoPorOutro = false;
    {
        // Both the material's removal and every total update belong to this transaction; it is
        // committed only if no participant's terms were changed elsewhere.
        db::UnitOfWork trabalho(MainTable->database());
        auto exclui = comando({QStringLiteral(
            "SELECT /*PRG#7131*/ norta_mat_pkg_cotacao_compra_material.exclui_material(:id_cotacao_compra, :codigo_material)")});
        numero(exclui.get(), QStringLiteral("id_cotacao_compra"), idCotacao);
        numero(exclui.get(), QStringLiteral("codigo_material"), material);
        exclui->execSQL();

        // The update matches only while discount, surcharge and freight still equal what this
        // screen read. RETURNING then yields a row, and an empty result means the row was changed
        // or removed by someone else.
        auto total = comando({
            QStringLiteral("UPDATE /*PRG#7131*/ norta_mat.cotacao_compra_fornecedor"),
            QStringLiteral("set valor_total = :valor_total"),
            QStringLiteral("where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor"),
            QStringLiteral("and coalesce(desconto, 0) = :desconto"),
            QStringLiteral("and coalesce(acrescimo, 0) = :acrescimo"),
            QStringLiteral("and coalesce(valor_frete, 0) = :valor_frete"),
            QStringLiteral("RETURNING id_cotacao_compra_fornecedor"),
        });
        // Stops at the first participant whose update matched nothing; the remaining participants
        // are not written.
        for (int k = 1; k <= n && !alteradoPorOutro; ++k) {
            db::DataSet *f = participante(k);
            if (!temLinha(f)) continue;
            // Worked out from the stored items this transaction left, with the terms as read.
            ValorTotalFornecedor(f);
            const QVariant valor = f->fieldValues(QStringLiteral("valor_total"));
            // The recomputed total is kept in valor, and the in-memory edit is discarded so that
            // only the conditional UPDATE writes it.
            f->cancel();
            // Null terms are sent as 0 to mirror the coalesce(..., 0) in the WHERE clause. A
            // discount null on both sides compares as 0 = 0 and matches.
            auto lido = [f](const char *campo) {
                const QVariant v = f->fieldByName(QLatin1String(campo))->value();
                return db::isNull(v) ? QVariant(0.0) : v;
            };
            // Closed before rebinding so each participant's update runs with its own parameters.
            total->close();
            numero(total.get(), QStringLiteral("valor_total"), valor);
            numero(total.get(), QStringLiteral("id_cotacao_compra_fornecedor"),
                   f->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
            numero(total.get(), QStringLiteral("desconto"), lido("desconto"));
            numero(total.get(), QStringLiteral("acrescimo"), lido("acrescimo"));
            numero(total.get(), QStringLiteral("valor_frete"), lido("valor_frete"));
            total->open();
            alteradoPorOutro = total->isEmpty();
            total->close();
        }
        // Terms changed by another buyer: leaving without commit gives everything back.
        if (!alteradoPorOutro) trabalho.commit();
    }

    // Reread after the transaction ends, whether it was committed or rolled back, so the grids
    // show what is stored.
    MontaConsultaMateriais();
    if (Q_Material->isEmpty()) FItensRastreados = -1;
    OpenQueryFornecedor();
    // The warning is shown only after the data has been reread, then the handler ends silently.
    if (alteradoPorOutro) {
        ui::messageDlg(tr("Este registro foi alterado ou excluído por outro usuário. Os dados foram lidos "
                          "novamente: confira-os e digite de novo o que for preciso."),
                       ui::MsgType::Warning);
        db::abortSilently();
    }
}

void TF_CotacaoCompraDetalhe::b_AdicionaSolicitacaoClick()
{
    // The requests go into the stored process, and what the buyer typed is written first:
    // the items and participants are read again after each batch.
    if (MainTable->isEditing()) {
        GravaStep();
        Altera();
    }
    if (Q_Material->isEditing()) Q_Material->post();
    AtualizaDadosFornecedor(0);

    // The loading window starts hidden. FLoading points at it while the modal dialog runs, and
    // both objects are deleted when this method returns.
    std::unique_ptr<TF_Loading> loading(new TF_Loading(this));
    loading->hide();
    FLoading = loading.get();
    std::unique_ptr<TF_CotacaoCompraDetalheSolicitacao> dialogo(
        TF_Global_Form::Create<TF_CotacaoCompraDetalheSolicitacao>(this));
    ui::showModal(dialogo.get());
}

// Adds a 24-wide read-only column drawn as a "..." push button. Clicks on the grid reach the
// button handler only when the focused column carries this column's object name.
void TF_CotacaoCompraDetalhe::CriaColunaDetalhes()
{
    ui::GridColumn *detalhes =
        cxGridDBTableView5->addColumn(QString(), QString(), 24, QStringLiteral("cxGridDBTableView5DETALHES"));
    detalhes->setReadOnly(true);
    detalhes->OnCustomDrawCell = [](ui::GridView *grade, ui::CustomDrawCell &celula) {
        QStyleOptionButton botao;
        // The button is inset one pixel on each side so the cell's grid lines stay visible.
        botao.rect = celula.rect.adjusted(1, 1, -1, -1);
        botao.text = QStringLiteral("...");
        // Greyed until the last-purchases window exists.
        botao.state = QStyle::State_Raised;
        botao.palette = grade->palette();
        grade->style()->drawControl(QStyle::CE_PushButton, &botao, celula.painter, grade);
        // Marks the cell as drawn so the grid does not paint its own content over the button.
        celula.done = true;
    };
    cxGridDBTableView5->OnClick = [this](QObject *) {
        // The name compared here must match the one given to addColumn above, or clicks never
        // reach the handler.
        if (cxGridDBTableView5->focusedColumn()
            && cxGridDBTableView5->focusedColumn()->objectName() == QLatin1String("cxGridDBTableView5DETALHES"))
            cxGridDBTableView5DETALHESPropertiesButtonClick();
    };
}

void TF_CotacaoCompraDetalhe::cxGridDBTableView5DETALHESPropertiesButtonClick()
{
    // The last purchases of the item come with their own window; until then the button
    // stays greyed and does nothing.
}
