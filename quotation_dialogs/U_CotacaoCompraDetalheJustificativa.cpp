/*
 * Asks the buyer for a justification about the detail form's current Q_Material item, which must
 * be at least 15 characters once trimmed and at most TamanhoMaximo characters long. With vencedor
 * set, it records a winner change and an audit entry in one unit of work, rereads the item and
 * closes. Otherwise it stores a quantity justification and sets the detail form's
 * v_informouJustificativa to 1. The constructor clears that flag. The caller sets QueryFornecedor,
 * vencedor and alteracaoJustificativa before the dialog is shown.
 */
#include "U_CotacaoCompraDetalheJustificativa.h"

#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_NORTA.h"
#include "ui_U_CotacaoCompraDetalheJustificativa.h"

#include <db/DataSet.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <ui/Dialogs.h>
#include <ui/Events.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheJustificativa");
constexpr int kMinimoCaracteres = 15;

// Throws instead of returning null when the detail form or its item dataset is missing, so no
// caller reads fields through a null pointer.
db::DataSet *ItemAtual()
{
    if (!F_CotacaoCompraDetalhe || !F_CotacaoCompraDetalhe->Q_Material)
        throw db::DataSetError(QStringLiteral("F_CotacaoCompraDetalhe: Q_Material"));
    return F_CotacaoCompraDetalhe->Q_Material;
}

// Keeps a plain memo within `maximo` characters, whatever way the text came in.
void LimitaTamanho(QPlainTextEdit *memo, int maximo)
{
    // Runs after typing, pasting or setText alike and cuts the text to maximo characters. For
    // example, with maximo 500, a paste that makes 520 characters with the cursor at 510 leaves
    // 500 characters and puts the cursor at 500.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        const QString texto = memo->toPlainText();
        if (texto.size() <= maximo) return;
        QTextCursor cursor = memo->textCursor();
        const int posicao = std::min(cursor.position(), maximo);
        // Blocking signals keeps setPlainText from running this handler again.
        const QSignalBlocker bloqueio(memo);
        memo->setPlainText(texto.left(maximo));
        cursor = memo->textCursor();
        cursor.setPosition(posicao);
        memo->setTextCursor(cursor);
    });
}

// Tab and Shift+Tab move the focus and are never typed into the memo, also when no other
// control takes the focus (Qt then types the tab).
class SemTabulacao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Anything other than a Tab or Backtab key press passes through to the memo unchanged.
        if (e->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) return false;
        auto *w = qobject_cast<QWidget *>(watched);
        const bool frente = tecla == Qt::Key_Tab && !(static_cast<QKeyEvent *>(e)->modifiers() & Qt::ShiftModifier);
        // Walks the focus chain in the key's direction, starting next to the memo. It stops at the
        // first control in the same window that takes Tab focus and is visible and enabled, or
        // when the chain comes back to the memo.
        for (QWidget *o = w ? (frente ? w->nextInFocusChain() : w->previousInFocusChain()) : nullptr; o && o != w;
             o = frente ? o->nextInFocusChain() : o->previousInFocusChain()) {
            if (o->window() == w->window() && (o->focusPolicy() & Qt::TabFocus) && o->isVisibleTo(w->window())
                && o->isEnabled()) {
                o->setFocus(frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        // The key is swallowed even when no control took the focus, so a tab character never
        // reaches the text.
        return true;
    }
};

} // namespace

TF_CotacaoCompraDetalheJustificativa::TF_CotacaoCompraDetalheJustificativa(QWidget *parent)
    : TFilter(parent), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheJustificativa>())
{
    // No close box: the buyer leaves through OK or cancel.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    Label1 = m_ui->Label1;
    Memo1 = m_ui->Memo1;
    // setTabChangesFocus covers the usual case; the event filter below also covers a chain with no
    // other focusable control.
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(new SemTabulacao(Memo1));
    // A stored justification never exceeds TamanhoMaximo (500) characters.
    LimitaTamanho(Memo1, TamanhoMaximo);

    // The caller reads this flag back once the dialog is gone.
    if (F_CotacaoCompraDetalhe) F_CotacaoCompraDetalhe->v_informouJustificativa = 0;
    retranslate();
}

TF_CotacaoCompraDetalheJustificativa::~TF_CotacaoCompraDetalheJustificativa() = default;

void TF_CotacaoCompraDetalheJustificativa::retranslate()
{
    m_ui->retranslateUi(this);
    B_OK->setToolTip(tr("Grava e fecha a tela"));
    B_Cancela->setToolTip(tr("Fechar a tela sem gravar"));
}

void TF_CotacaoCompraDetalheJustificativa::FormShow()
{
    Memo1->setEnabled(true);
    if (vencedor) {
        Label1->setText(tr("Digite a justificativa para mudar o vencedor da proposta de compra"));
        QPalette p = Memo1->palette();
        // For a winner change, the memo's background is set to the window's active base colour.
        p.setColor(QPalette::Base, palette().color(QPalette::Active, QPalette::Base));
        Memo1->setPalette(p);
    } else {
        Label1->setText(tr("Digite a justificativa para informar quantidade diferente da solicitada"));
    }
    B_Cancela->setVisible(true);
}

void TF_CotacaoCompraDetalheJustificativa::B_CancelaClick() { reject(); }

void TF_CotacaoCompraDetalheJustificativa::B_OKClick()
{
    // A winner change has its own confirmation, saving and closing, and does not return here.
    if (vencedor) {
        MudaVencedor();
        return;
    }
    // A new quantity justification asks for confirmation first; answering No rejects the whole
    // dialog. Editing a stored one skips the question.
    if (!alteracaoJustificativa) {
        const QString nome = ItemAtual()->fieldByName(QStringLiteral("nome_material"))->asString();
        const ui::Answer r = ui::messageDlg(
            tr("Deseja realmente informar uma quantidade diferente da solicitada do material %1 ?").arg(nome),
            ui::MsgType::Confirmation, ui::Buttons::YesNo);
        if (r != ui::Answer::Yes) {
            reject();
            return;
        }
    }
    // The dialog is accepted only when the text was stored; otherwise it stays open for
    // correction.
    if (GravaJustificativaQuantidade()) accept();
}

bool TF_CotacaoCompraDetalheJustificativa::JustificativaValida(const QString &mensagemMinimo)
{
    // Validation uses the trimmed text, while the stored text keeps its blanks. For example, "  ok
    // " trims to 2 characters and is refused.
    const QString texto = Memo1->toPlainText().trimmed();
    if (texto.isEmpty()) {
        ui::messageDlg(tr("É necessário informar a justificativa!"), ui::MsgType::Error);
        return false;
    }
    if (texto.size() < kMinimoCaracteres) {
        ui::messageDlg(mensagemMinimo, ui::MsgType::Error);
        return false;
    }
    return true;
}

bool TF_CotacaoCompraDetalheJustificativa::GravaJustificativaQuantidade()
{
    if (!JustificativaValida(tr("A justificativa deve ter no mínimo 15 caracteres"))) return false;
    db::DataSet *item = ItemAtual();
    db::DataSet q;
    q.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_JustificativaQuantidade")));
    // Stored as typed, blanks included.
    q.paramByName(QStringLiteral("justificativa")).setAsString(Memo1->toPlainText());
    // The participant comes from QueryFornecedor and the material from the current item.
    q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setValue(QueryFornecedor->fieldByName(QStringLiteral("id_cotacao_compra_fornecedor"))->value());
    q.paramByName(QStringLiteral("codigo_material"))
        .setValue(item->fieldByName(QStringLiteral("codigo_material"))->value());
    q.execSQL();
    // The caller reads this back to learn that a quantity justification was stored.
    F_CotacaoCompraDetalhe->v_informouJustificativa = 1;
    return true;
}

void TF_CotacaoCompraDetalheJustificativa::MudaVencedor()
{
    db::DataSet *item = ItemAtual();
    const QString nome = item->fieldByName(QStringLiteral("nome_material"))->asString();
    const ui::Answer r = ui::messageDlg(tr("Deseja mudar o vencedor do material %1 ?").arg(nome),
                                        ui::MsgType::Confirmation, ui::Buttons::YesNo);
    // Answering No writes nothing but still rereads the item and closes below.
    if (r == ui::Answer::Yes) {
        // A refused text returns before the reread, so the dialog stays open.
        if (!JustificativaValida(tr("A justificativa deve ter no minimo 15 caracteres"))) return;

        // The item's winner column names the participant dataset of the previous winner.
        QVariant anterior;
        // For example, a winner value of 2 looks up the dataset "Q_Fornecedor_2". If that dataset
        // is absent, closed or empty, anterior stays null.
        const qint64 coluna = item->fieldByName(QStringLiteral("vencedor"))->asInteger();
        if (auto *ds = F_CotacaoCompraDetalhe->BuscaComponenteFornecedor<db::DataSet>(
                QStringLiteral("Q_Fornecedor_%1").arg(coluna));
            ds && ds->active() && !ds->isEmpty())
            anterior = ds->fieldByName(QStringLiteral("codigo_fornecedor"))->value();

        const QVariant codigoMaterial = item->fieldByName(QStringLiteral("codigo_material"))->value();
        // The new winner, its justification and the audit entry stand or fall together.
        db::UnitOfWork trabalho(item->database());
        db::DataSet q;
        q.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_MudaVencedor")));
        q.paramByName(QStringLiteral("id_cotacao_compra"))
            .setValue(QueryFornecedor->fieldByName(QStringLiteral("id_cotacao_compra"))->value());
        q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor"))
            .setValue(QueryFornecedor->fieldByName(QStringLiteral("id_cotacao_compra_fornecedor"))->value());
        q.paramByName(QStringLiteral("codigo_material")).setValue(codigoMaterial);
        q.paramByName(QStringLiteral("justificativa")).setAsString(Memo1->toPlainText());
        // The statement gets the process, the new participant, the material and the typed text.
        q.execSQL();

        // Uses the detail form's own list, or the global list form if it has none. With neither,
        // the process number in the log is empty.
        TF_CotacaoCompra *lista = F_CotacaoCompraDetalhe->Lista() ? F_CotacaoCompraDetalhe->Lista() : F_CotacaoCompra;
        const QString processo =
            lista ? lista->Q_Maintable->fieldByName(QStringLiteral("processo_compra"))->asString() : QString();
        // With no winner before, the previous one is recorded as 0.
        GravaLogAuditoriaNaTransacao(QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: ") + processo
                              + QStringLiteral(" (Material: ") + db::valueToString(codigoMaterial)
                              + QStringLiteral(" - Vencedor Anterior: ")
                              + QString::number(anterior.toDouble(), 'g', 15)
                              + QStringLiteral(" - Vencedor Atual: ")
                              + QueryFornecedor->fieldByName(QStringLiteral("codigo_fornecedor"))->asString()
                              + QStringLiteral(")"),
                          QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
        // Nothing is committed unless both the update and the audit entry succeed.
        trabalho.commit();
    }
    // Reopening rereads the item, so the detail form shows the current winner whichever answer was
    // given.
    item->close();
    item->open();
    // Leaves with close rather than accept or reject.
    close();
}
