/*
 * Lets the buyer mark several winners of the detail form's current item and give each a quantity,
 * then hands over to the justification step. FormShow loads Q_Vencedores for the process of the
 * list that opened the detail form and for the item current in Q_Material. Each posted row runs
 * Q_GravaQuantidade at once through the after-post hook, while the update object itself writes
 * nothing. B_OKClick records the earlier winners from the detail form's per-supplier columns,
 * rebuilds the IN-clause keys from the marked and unmarked rows, sums the winners' converted
 * quantities, raises the quantity flag when that sum exceeds the requested amount, and runs the
 * justification dialog modally before closing.
 */
#include "U_CotacaoCompraDetalheVencedores.h"

#include "ui_U_CotacaoCompraDetalheVencedores.h"

#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheVencedoresJustificativa.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Decimal.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>

#include <QToolButton>

namespace {

const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheVencedores");
// Rows of the winners, light blue.
const QColor kCorVencedor = QColor(0xd7, 0xff, 0xff);

// Returns the detail form's item dataset, or throws a DataSetError naming `qual` when the form or
// its Q_Material is absent, so callers never get a null item.
db::DataSet *Detalhe(const char *qual)
{
    if (!F_CotacaoCompraDetalhe || !F_CotacaoCompraDetalhe->Q_Material)
        throw db::DataSetError(QStringLiteral("F_CotacaoCompraDetalhe: ") + QLatin1String(qual));
    return F_CotacaoCompraDetalhe->Q_Material;
}

// Throws instead of returning null when the detail form or its list is gone.
db::DataSet *Processo()
{
    // The process the detail form shows, from the list that opened it.
    if (!F_CotacaoCompraDetalhe || !F_CotacaoCompraDetalhe->Lista())
        throw db::DataSetError(QStringLiteral("F_CotacaoCompra: Q_Maintable"));
    return F_CotacaoCompraDetalhe->Lista()->Q_Maintable;
}

} // namespace

// Both callbacks get 1-based indices, and `codigo` is called only for winning columns; with n of 0
// or less the loop does not run and the text is empty.
QString VencedoresAnteriores(int n, const std::function<bool(int)> &venceu, const std::function<QString(int)> &codigo)
{
    QString texto;
    for (int i = 1; i <= n; ++i) {
        if (venceu(i)) texto += codigo(i);
        if (i < n) texto += QStringLiteral(", ");
    }
    return texto;
}

TF_CotacaoCompraDetalheVencedores::TF_CotacaoCompraDetalheVencedores(QWidget *parent)
    : TFilter(parent), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheVencedores>())
{
    Q_Vencedores = db::newDataSet(this, QStringLiteral("Q_Vencedores"), db::sqlStatement(kUnidade, QStringLiteral("Q_Vencedores")));
    // The marks live in the dialog until the justification step; quantities are written by the
    // after-post step.
    Upd_Vencedores = new db::UpdateSQL(this);
    Upd_Vencedores->setObjectName(QStringLiteral("Upd_Vencedores"));
    Upd_Vencedores->ModifySQL.setText(QStringLiteral("/* nada é gravado */"));
    Q_Vencedores->cachedUpdates = true;
    Q_Vencedores->updateObject = Upd_Vencedores;
    // Runs after every post, including the one checkBrowseMode makes in B_OKClick for a row still
    // in edit.
    Q_Vencedores->AfterPost = [this](db::DataSet *ds) { Q_VencedoresAfterPost(ds); };
    Q_Conversao = db::newDataSet(this, QStringLiteral("Q_Conversao"), db::sqlStatement(kUnidade, QStringLiteral("Q_Conversao")));

    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    DTVVencedores = m_ui->DTVVencedores;
    // Colours every column of a row whose VENCEDOR value is exactly 1; a missing field or a row
    // outside the dataset keeps the default style.
    DTVVencedores->OnGetContentStyle = [this](ui::GridView *, int row, ui::GridColumn *) -> std::optional<ui::CellStyle> {
        db::Field *f = Q_Vencedores->findField(QStringLiteral("VENCEDOR"));
        if (!f || row < 0 || row >= Q_Vencedores->recordCount()) return std::nullopt;
        if (Q_Vencedores->valueAt(row, f->index()).toDouble() != 1) return std::nullopt;
        ui::CellStyle s;
        s.background = kCorVencedor;
        return s;
    };
    retranslate();
}

TF_CotacaoCompraDetalheVencedores::~TF_CotacaoCompraDetalheVencedores() = default;

void TF_CotacaoCompraDetalheVencedores::retranslate()
{
    m_ui->retranslateUi(this);
    B_OK->setToolTip(tr("Grava e fecha a tela"));
    B_Cancela->setToolTip(tr("Fechar a tela sem gravar"));
}

// Reopens Q_Vencedores for the process and item current at show time, passing the three keys as
// floats; throws if the detail form, its item set or its list is missing.
void TF_CotacaoCompraDetalheVencedores::FormShow()
{
    db::DataSet *item = Detalhe("Q_Material");
    db::DataSet *processo = Processo();
    Q_Vencedores->close();
    Q_Vencedores->paramByName(QStringLiteral("ano_processo"))
        .setTyped(processo->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
    Q_Vencedores->paramByName(QStringLiteral("numero_processo"))
        .setTyped(processo->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
    Q_Vencedores->paramByName(QStringLiteral("codigo_material"))
        .setTyped(item->fieldValues(QStringLiteral("codigo_material")), db::FieldType::Float);
    Q_Vencedores->open();
}

// Writes the posted row's quantity for its supplier participation and material with a one-off
// statement; no unit of work is opened here, unlike in the justification step.
void TF_CotacaoCompraDetalheVencedores::Q_VencedoresAfterPost(db::DataSet *ds)
{
    db::DataSet q;
    q.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_GravaQuantidade")));
    q.paramByName(QStringLiteral("quantidade")).setTyped(ds->fieldValues(QStringLiteral("quantidade")), db::FieldType::Float);
    q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setTyped(ds->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
    q.paramByName(QStringLiteral("codigo_material"))
        .setTyped(ds->fieldValues(QStringLiteral("codigo_material")), db::FieldType::Float);
    q.execSQL();
}

void TF_CotacaoCompraDetalheVencedores::B_CancelaClick() { reject(); }

// The order matters: the earlier winners are read from the detail form before anything changes,
// pending edits are posted so their quantities are stored and counted, the IN-clause keys are
// rebuilt, and only then is the justification step shown.
void TF_CotacaoCompraDetalheVencedores::B_OKClick()
{
    db::DataSet *item = Detalhe("Q_Material");
    vencedores_anteriores.clear();
    vencedores_atuais.clear();

    TF_CotacaoCompraDetalhe *detalhe = F_CotacaoCompraDetalhe;
    // The count from TotalFornecedores(true) bounds the indices 1..n used for the vencedor_i
    // fields and the Q_Fornecedor_i datasets.
    const int n = detalhe->TotalFornecedores(true);
    vencedores_anteriores = VencedoresAnteriores(
        n,
        [item](int i) {
            db::Field *f = item->findField(QStringLiteral("vencedor_%1").arg(i));
            // A missing vencedor_i field counts as not a winner.
            return f && f->asFloat() == 1;
        },
        [detalhe](int i) {
            auto *q = detalhe->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(i));
            // An absent, closed or empty supplier dataset gives an empty code.
            return q && q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("codigo_fornecedor"))->asString()
                                                     : QString();
        });

    // Keys 0, 1 and 2 are emptied so values from an earlier click do not linger: 0 receives the
    // winners' participation ids, 2 the other participants', and 1 the materials of both.
    for (int chave : {0, 1, 2}) ExcluiClausulaIn(chave);

    // A row still being edited stores its quantity first.
    Q_Vencedores->checkBrowseMode();
    db::Decimal total;
    for (Q_Vencedores->first(); !Q_Vencedores->eof(); Q_Vencedores->next()) {
        const QVariant participante = Q_Vencedores->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor"));
        const QVariant material = Q_Vencedores->fieldValues(QStringLiteral("codigo_material"));
        // Only a value of exactly 1 marks a winner, the same test the grid colouring uses.
        if (Q_Vencedores->fieldByName(QStringLiteral("vencedor"))->asFloat() == 1) {
            GravaClausulaIn(0, participante);
            GravaClausulaIn(1, material);
            // Each winner's code is followed by ", ", so winners 3 and 8 give "3, 8, ".
            vencedores_atuais += Q_Vencedores->fieldByName(QStringLiteral("codigo_fornecedor"))->asString()
                                 + QStringLiteral(", ");
            // Q_Conversao is reopened for each winner with that row's material, purchase unit and
            // quantity; its quantidade_convertida is what gets summed.
            Q_Conversao->close();
            Q_Conversao->paramByName(QStringLiteral("codigo_material")).setTyped(material, db::FieldType::Float);
            Q_Conversao->paramByName(QStringLiteral("unidade_medida"))
                .setAsString(Q_Vencedores->fieldByName(QStringLiteral("unidade_compra"))->asString());
            Q_Conversao->paramByName(QStringLiteral("quantidade"))
                .setTyped(Q_Vencedores->fieldValues(QStringLiteral("quantidade")), db::FieldType::Float);
            Q_Conversao->open();
            total += Q_Conversao->fieldByName(QStringLiteral("quantidade_convertida"))->asDecimal();
        } else {
            GravaClausulaIn(2, participante);
            GravaClausulaIn(1, material);
        }
    }
    Q_Vencedores->first();

    // Strictly greater: a total of 10 against 10 requested leaves the flag as it was, while 10.5
    // sets it; nothing in this dialog clears it.
    if (item->fieldByName(QStringLiteral("QUANTIDADE_SOLICITACAO"))->asDecimal() < total) quantidade = true;

    // The step is given this dialog as parent, reads its flags and texts, and is destroyed right
    // after the modal run, before this dialog closes.
    std::unique_ptr<TF_CotacaoCompraDetalheVencedoresJustificativa> passo(
        TF_Global_Form::Create<TF_CotacaoCompraDetalheVencedoresJustificativa>(this));
    ui::showModal(passo.get());
    passo.reset();
    // Closes whether the step was confirmed or cancelled.
    close();
}
