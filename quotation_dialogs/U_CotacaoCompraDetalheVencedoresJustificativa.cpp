/*
 * Asks for the reasons behind a several-winners change and stores them together with the change.
 * It reads the vencedor and quantidade flags and the earlier and current winner texts of the
 * TF_CotacaoCompraDetalheVencedores that created it. FormShow shows one group box per raised flag,
 * and OK checks that each required memo has text, then applies the winners with their
 * justification and an audit entry, and stores the quantity justification, all in one unit of
 * work. After the commit it clears both flags and reopens the detail form's item set.
 */
#include "U_CotacaoCompraDetalheVencedoresJustificativa.h"

#include "ui_U_CotacaoCompraDetalheVencedoresJustificativa.h"

#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheVencedores.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <ui/Dialogs.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

namespace {

const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheVencedoresJustificativa");

// Keeps a plain memo within `maximo` characters, whatever way the text came in.
void LimitaTamanho(QPlainTextEdit *memo, int maximo)
{
    // Truncation reacts to textChanged, so typing, pasting and setPlainText are all caught; with a
    // cap of 200 and 205 characters pasted, the last 5 are dropped and a cursor at 205 goes back
    // to 200.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        const QString texto = memo->toPlainText();
        if (texto.size() <= maximo) return;
        QTextCursor cursor = memo->textCursor();
        const int posicao = std::min(cursor.position(), maximo);
        // Stops setPlainText from firing textChanged again and re-entering this handler.
        const QSignalBlocker bloqueio(memo);
        memo->setPlainText(texto.left(maximo));
        // setPlainText moves the cursor, so a fresh one is taken and put back at the old position,
        // clamped to the cap.
        cursor = memo->textCursor();
        cursor.setPosition(posicao);
        memo->setTextCursor(cursor);
    });
}

} // namespace

// The winners dialog is both the Qt parent and m_vencedores, whose flags and texts are read and
// cleared here, so it has to stay alive while this dialog runs.
TF_CotacaoCompraDetalheVencedoresJustificativa::TF_CotacaoCompraDetalheVencedoresJustificativa(
    TF_CotacaoCompraDetalheVencedores *vencedores)
    : TFilter(vencedores), m_vencedores(vencedores),
      m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheVencedoresJustificativa>())
{
    // No window icons: the buyer leaves through OK or, when allowed, cancel.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    GroupBox1 = m_ui->GroupBox1;
    GroupBox2 = m_ui->GroupBox2;
    Memo1 = m_ui->Memo1;
    Memo2 = m_ui->Memo2;
    for (QPlainTextEdit *m : {Memo1, Memo2}) {
        // Tab moves focus instead of inserting a tab character, so the keyboard can reach the
        // buttons.
        m->setTabChangesFocus(true);
        LimitaTamanho(m, TamanhoMaximo);
    }
    retranslate();
}

TF_CotacaoCompraDetalheVencedoresJustificativa::~TF_CotacaoCompraDetalheVencedoresJustificativa() = default;

void TF_CotacaoCompraDetalheVencedoresJustificativa::retranslate()
{
    m_ui->retranslateUi(this);
    B_OK->setToolTip(tr("Grava e fecha a tela"));
    B_Cancela->setToolTip(tr("Fechar a tela sem gravar"));
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::FormShow()
{
    // With both flags down neither group shows, and OK then stores nothing but still commits,
    // clears the flags and reopens the item.
    GroupBox1->setVisible(m_vencedores->vencedor);
    GroupBox2->setVisible(m_vencedores->quantidade);
    // A quantity above the requested one must be justified: no way out but OK.
    B_Cancela->setVisible(!m_vencedores->quantidade);
    // The heights of the original window's client, below our toolbar.
    resize(width(), (m_vencedores->quantidade ? 228 : 150) + Panel_ToolBar->sizeHint().height());
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_CancelaClick()
{
    // While the quantity flag is raised a cancel does nothing, however it is triggered.
    if (m_vencedores->quantidade) return;
    reject();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_OKClick()
{
    // Whitespace-only text counts as empty; the winners memo is checked first, so with both empty
    // the first message is about winners.
    if (m_vencedores->vencedor && Memo1->toPlainText().trimmed().isEmpty()) {
        ui::messageDlg(tr("É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!"),
                       ui::MsgType::Error);
        Memo1->setFocus();
        return;
    }
    if (m_vencedores->quantidade && Memo2->toPlainText().trimmed().isEmpty()) {
        ui::messageDlg(tr("É necessário informar a justificativa por informar quantidade maior que a solicitada!"),
                       ui::MsgType::Error);
        Memo2->setFocus();
        return;
    }
    // Checked before the unit of work opens, so a missing detail form throws with nothing written.
    if (!F_CotacaoCompraDetalhe || !F_CotacaoCompraDetalhe->Q_Material || !F_CotacaoCompraDetalhe->Lista())
        throw db::DataSetError(QStringLiteral("F_CotacaoCompraDetalhe: Q_Material"));
    db::DataSet *item = F_CotacaoCompraDetalhe->Q_Material;
    db::DataSet *processo = F_CotacaoCompraDetalhe->Lista()->Q_Maintable;
    const QVariant codigoMaterial = item->fieldValues(QStringLiteral("CODIGO_MATERIAL"));

    // The winners, their justifications and the audit entry stand or fall together.
    {
        // Runs on the item set's database; a throw from any statement or from the audit write
        // leaves the block before commit is reached.
        db::UnitOfWork trabalho(item->database());
        if (m_vencedores->vencedor) {
            db::DataSet q;
            q.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_AdicionarVencedor")));
            q.paramByName(QStringLiteral("id_cotacao_compra"))
                .setTyped(processo->fieldValues(QStringLiteral("id_cotacao_compra")), db::FieldType::Float);
            q.paramByName(QStringLiteral("codigo_material")).setTyped(codigoMaterial, db::FieldType::Float);
            q.paramByName(QStringLiteral("justificativa")).setAsString(Memo1->toPlainText());
            q.execSQL();
            // The earlier and current texts come from the winners dialog, giving for example "...
            // Vencedor(es) Anterior(es): , 7,  - Vencedores Atuais: 7, 9, )".
            GravaLogAuditoriaNaTransacao(
                QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: ")
                    + processo->fieldByName(QStringLiteral("processo_compra"))->asString()
                    + QStringLiteral(" (Material: ") + item->fieldByName(QStringLiteral("CODIGO_MATERIAL"))->asString()
                    + QStringLiteral(" - Vencedor(es) Anterior(es): ") + m_vencedores->vencedores_anteriores
                    + QStringLiteral(" - Vencedores Atuais: ") + m_vencedores->vencedores_atuais + QStringLiteral(")"),
                QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
        }
        if (m_vencedores->quantidade) {
            // Only the text is passed; which rows the statement updates is decided by the
            // statement itself.
            db::DataSet q;
            q.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_JustificativaQuantidade")));
            q.paramByName(QStringLiteral("justificativa")).setAsString(Memo2->toPlainText());
            q.execSQL();
        }
        trabalho.commit();
    }
    // Cleared only after the commit, so a throw above leaves both flags raised for another try.
    m_vencedores->vencedor = false;
    m_vencedores->quantidade = false;

    // Reopening makes the detail form read back what was just written.
    item->close();
    item->open();
    accept();
}
