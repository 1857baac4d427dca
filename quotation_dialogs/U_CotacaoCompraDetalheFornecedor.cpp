/*
 * Shows one supplier's contact data on Q_Fornecedor, a cached dataset whose updates are never
 * applied. Posting it runs Q_AtualizaDados inside a unit of work, using the posted row's
 * id_entidade and six text fields. If that write fails, the row goes back into edit and the error
 * is rethrown. Closing cancels any edit and any pending cached updates without asking. Name, trade
 * name and salesperson are forced to upper case as they are typed, and e-mail to lower case.
 */
#include "U_CotacaoCompraDetalheFornecedor.h"

#include "ui_U_CotacaoCompraDetalheFornecedor.h"

#include <db/DataSet.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <ui/DBControls.h>

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheFornecedor");
// Menu colour of the edits that cannot be typed into.
const QColor CorMenu(240, 240, 240);

// Keeps what is typed in one letter case.
void forcaCaixa(ui::DBEdit *e, bool maiusculas)
{
    // textEdited fires for the user's typing only, not for setText, so the rewrite below does not
    // trigger itself again. The cursor position is saved and restored because setText moves the
    // cursor to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString &t) {
        const QString c = maiusculas ? t.toUpper() : t.toLower();
        if (c == t) return;
        const int pos = e->cursorPosition();
        e->setText(c);
        e->setCursorPosition(pos);
    });
}

} // namespace

TF_CotacaoCompraDetalheFornecedor::TF_CotacaoCompraDetalheFornecedor(QWidget *parent)
    : TF_DetailGrid2(parent), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheFornecedor>())
{
    Upd_Fornecedor = new db::UpdateSQL(this);
    Upd_Fornecedor->setObjectName(QStringLiteral("Upd_Fornecedor"));
    Q_Fornecedor = db::newDataSet(this, QStringLiteral("Q_Fornecedor"), db::sqlStatement(kUnidade, QStringLiteral("Q_Fornecedor")));
    // Never applied: the data are written by Q_AtualizaDados after the post.
    Q_Fornecedor->cachedUpdates = true;
    Q_Fornecedor->updateObject = Upd_Fornecedor;
    // Each post goes on to the database write below.
    Q_Fornecedor->AfterPost = [this](db::DataSet *ds) { Q_FornecedorAfterPost(ds); };
    Q_AtualizaDados = db::newDataSet(this, QStringLiteral("Q_AtualizaDados"),
                                     db::sqlStatement(kUnidade, QStringLiteral("Q_AtualizaDados")));

    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFornecedor"));
    resize(520, 300);
    CODIGO_FORNECEDOR = m_ui->CODIGO_FORNECEDOR;
    CGC = m_ui->CGC;
    RAZAO_SOCIAL = m_ui->RAZAO_SOCIAL;
    NOME_FANTASIA = m_ui->NOME_FANTASIA;
    FONE = m_ui->FONE;
    FAX = m_ui->FAX;
    E_MAIL = m_ui->E_MAIL;
    NOME_VENDEDOR = m_ui->NOME_VENDEDOR;
    // Only what is typed is converted; values loaded from the row are shown as stored.
    for (ui::DBEdit *e : {RAZAO_SOCIAL, NOME_FANTASIA, NOME_VENDEDOR}) forcaCaixa(e, true);
    forcaCaixa(E_MAIL, false);

    // Contact data of an existing supplier only: nothing new is made here.
    B_Novo->setEnabled(false);
    // A widget placed in a QToolBar is hidden through its action, so the action holding B_Novo is
    // made invisible.
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Novo) a->setVisible(false);
    Novo1->setEnabled(false);
    Novo1->setVisible(false);
    retranslate();
}

TF_CotacaoCompraDetalheFornecedor::~TF_CotacaoCompraDetalheFornecedor() = default;

void TF_CotacaoCompraDetalheFornecedor::retranslate()
{
    m_ui->retranslateUi(this);
    setWindowTitle(tr("Detalhes Participante"));
}

void TF_CotacaoCompraDetalheFornecedor::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = RAZAO_SOCIAL;
}

void TF_CotacaoCompraDetalheFornecedor::FormShow()
{
    TF_DetailGrid2::FormShow();
    // The registered name and trade name are disabled and given the menu colour again on every
    // showing.
    for (ui::DBEdit *e : {RAZAO_SOCIAL, NOME_FANTASIA}) {
        e->setEnabled(false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, CorMenu);
        e->setPalette(p);
    }
    // The focus goes to the salesperson, the first field open for typing.
    NOME_VENDEDOR->setFocus(Qt::OtherFocusReason);
}

void TF_CotacaoCompraDetalheFornecedor::Grava()
{
    ExecutaOnExit();
    // Posting fires Q_FornecedorAfterPost, which writes the row to the database.
    if (Q_Fornecedor->isEditing()) Q_Fornecedor->post();
}

void TF_CotacaoCompraDetalheFornecedor::Q_FornecedorAfterPost(db::DataSet *ds)
{
    try {
        // The commit is reached only after execSQL succeeds.
        db::UnitOfWork trabalho(ds->database());
        // The entity id is bound as a Float-typed parameter with the row's id_entidade value.
        Q_AtualizaDados->paramByName(QStringLiteral("id_entidade"))
            .setTyped(ds->fieldValues(QStringLiteral("id_entidade")), db::FieldType::Float);
        // Each pair is a parameter name and a field name. They differ only for the telephone,
        // which is read from the field "fone".
        const std::pair<const char *, const char *> textos[] = {
            {"razao_social", "razao_social"}, {"nome_fantasia", "nome_fantasia"}, {"telefone", "fone"},
            {"fax", "fax"}, {"e_mail", "e_mail"}, {"nome_vendedor", "nome_vendedor"}};
        for (const auto &[parametro, campo] : textos)
            Q_AtualizaDados->paramByName(QLatin1String(parametro))
                .setAsString(ds->fieldByName(QLatin1String(campo))->asString());
        Q_AtualizaDados->execSQL();
        trabalho.commit();
    } catch (...) {
        // What was typed stays on screen, ready to be saved again.
        if (!ds->isEditing()) ds->edit();
        // The caller still sees the failure, and the edit state set above lets the buyer retry.
        throw;
    }
}

void TF_CotacaoCompraDetalheFornecedor::closeEvent(QCloseEvent *e)
{
    // Closing never asks: what was not saved is dropped.
    if (MainTable) {
        // The edit is cancelled before cancelUpdates, so both the open edit and the cached changes
        // are dropped.
        if (MainTable->isEditing()) MainTable->cancel();
        MainTable->cancelUpdates();
    }
    TF_DetailGrid2::closeEvent(e);
}
