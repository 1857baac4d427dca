#include "U_CotacaoCompraDetalhe.h"

#include "C_Filter.h"
#include "U_CotacaoCompra.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Descriptions are kept in capitals, typed or pasted.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The delivery places of a company, to pick one.
class TF_PesquisaLocalEntrega : public TFilter {
public:
    explicit TF_PesquisaLocalEntrega(QWidget *parent) : TFilter(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaLocalEntrega"));
        setWindowTitle(TF_CotacaoCompraDetalhe::tr("Locais de Entrega"));
        resize(520, 320);
        Q_Local = new db::DataSet(this);
        Q_Local->setObjectName(QStringLiteral("Q_Local"));
        Q_Local->SQL().setLines({
            QStringLiteral("SELECT /*PRG#7131*/ SEQUENCIAL_LOCAL_ENTREGA \"Código\", DESCRICAO_LOCAL \"Descrição\""),
            QStringLiteral("  FROM NORTA_MAT.LOCAL_ENTREGA"),
            QStringLiteral(" WHERE NVL(CODIGO_EMPRESA, :codigo_empresa) = :codigo_empresa"),
            QStringLiteral(" ORDER BY DESCRICAO_LOCAL"),
        });
        DS_Local = new db::DataSource(this);
        DS_Local->setDataSet(Q_Local);
        DBGrid1 = new ui::DBGrid(ClientArea());
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(DS_Local);
        DBGrid1->setReadOnly(true);
        DBGrid1->addColumn(QStringLiteral("Código"), TF_CotacaoCompraDetalhe::tr("Código"), 70);
        DBGrid1->addColumn(QStringLiteral("Descrição"), TF_CotacaoCompraDetalhe::tr("Descrição"), 380);
        DBGrid1->OnDblClick = [this](QObject *) { B_OKClick(); };
        ClientLayout()->addWidget(DBGrid1);
    }

    void B_OKClick() override
    {
        if (Q_Local->isEmpty()) return;
        setProperty("modalResult", int(QDialog::Accepted));
        done(QDialog::Accepted);
    }
    void B_CancelaClick() override
    {
        setProperty("modalResult", int(QDialog::Rejected));
        done(QDialog::Rejected);
    }

    db::DataSet *Q_Local;
    db::DataSource *DS_Local;
    ui::DBGrid *DBGrid1;
};

} // namespace

QVariant EscolheLocalEntrega(QWidget *parent, const QVariant &codigoEmpresa)
{
    std::unique_ptr<TF_PesquisaLocalEntrega> pesquisa(TF_Global_Form::Create<TF_PesquisaLocalEntrega>(parent));
    db::Param &p = pesquisa->Q_Local->paramByName(QStringLiteral("codigo_empresa"));
    p.setDataType(db::FieldType::Float);
    if (db::isNull(codigoEmpresa)) p.clear();
    else p.setAsFloat(codigoEmpresa.toDouble());
    pesquisa->Q_Local->open();
    if (ui::showModal(pesquisa.get()) != QDialog::Accepted || pesquisa->Q_Local->isEmpty()) return {};
    return pesquisa->Q_Local->field(0)->value();
}

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista) : m_lista(lista)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setParent(lista, windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 560);
    db::DataSource *ds = lista->DS_Maintable;

    Panel1 = ui::create<QWidget>(QStringLiteral("Panel1"), ClientArea());
    auto *grade = new QGridLayout(Panel1);
    grade->setContentsMargins(0, 0, 0, 0);
    Label1 = ui::create<QLabel>(QStringLiteral("Label1"), Panel1);
    DBText2 = ui::create<ui::DBText>(QStringLiteral("DBText2"), Panel1);
    DBText2->setDataSource(ds);
    DBText2->setDataField(QStringLiteral("PROCESSO_COMPRA"));
    QFont negrito = DBText2->font();
    negrito.setBold(true);
    DBText2->setFont(negrito);
    Label3 = ui::create<QLabel>(QStringLiteral("Label3"), Panel1);
    DBText3 = ui::create<ui::DBText>(QStringLiteral("DBText3"), Panel1);
    DBText3->setDataSource(ds);
    DBText3->setDataField(QStringLiteral("DATA_ABERTURA"));

    Label2 = ui::create<QLabel>(QStringLiteral("Label2"), Panel1);
    DBEdit2 = ui::create<ui::DBEdit>(QStringLiteral("DBEdit2"), Panel1);
    DBEdit2->setDataSource(ds);
    DBEdit2->setDataField(QStringLiteral("DESCRICAO"));
    DBEdit2->setValidator(new Maiusculas(DBEdit2));

    Label4 = ui::create<QLabel>(QStringLiteral("Label4"), Panel1);
    DBEdit3 = ui::create<ui::DBEdit>(QStringLiteral("DBEdit3"), Panel1);
    DBEdit3->setDataSource(ds);
    DBEdit3->setDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBEdit3->setFixedWidth(80);
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    DBEdit3->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) { DBEdit3KeyDown(key); };
    b_Local = ui::create<QToolButton>(QStringLiteral("b_Local"), Panel1);
    b_Local->setText(QStringLiteral("..."));
    b_Local->setFocusPolicy(Qt::NoFocus);
    ui::on(b_Local, &QToolButton::clicked, this, [this] { b_LocalClick(); });
    DBText1 = ui::create<ui::DBText>(QStringLiteral("DBText1"), Panel1);
    DBText1->setDataSource(ds);
    DBText1->setDataField(QStringLiteral("DESCRICAO_LOCAL"));

    DBCkB_Redespacho = ui::create<ui::DBCheckBox>(QStringLiteral("DBCkB_Redespacho"), Panel1);
    DBCkB_Redespacho->setDataSource(ds);
    DBCkB_Redespacho->setDataField(QStringLiteral("REDESPACHO"));
    DBCkB_Redespacho->setValueChecked(QStringLiteral("1"));
    DBCkB_Redespacho->setValueUnchecked(QStringLiteral("0"));
    DBCkB_Redespacho->OnClick = [this](QObject *) { DBCkB_RedespachoClick(); };
    Destino = ui::create<QLabel>(QStringLiteral("Destino"), Panel1);
    DBT_Destino = ui::create<ui::DBText>(QStringLiteral("DBT_Destino"), Panel1);
    DBT_Destino->setDataSource(lista->DSEmpresa);
    DBT_Destino->setDataField(QStringLiteral("RAZAO_SOCIAL"));
    Destino->hide();
    DBT_Destino->hide();
    lbOrdemCompra = ui::create<QLabel>(QStringLiteral("lbOrdemCompra"), Panel1);
    DBTxtOrdemCompra = ui::create<ui::DBText>(QStringLiteral("DBTxtOrdemCompra"), Panel1);
    DBTxtOrdemCompra->setDataSource(ds);
    DBTxtOrdemCompra->setDataField(QStringLiteral("ORDEM_COMPRA"));
    lbOrdemCompra->hide();
    DBTxtOrdemCompra->hide();

    auto *local = new QHBoxLayout;
    local->setSpacing(4);
    local->addWidget(DBEdit3);
    local->addWidget(b_Local);
    local->addWidget(DBText1, 1);
    auto *destino = new QHBoxLayout;
    destino->addWidget(DBCkB_Redespacho);
    destino->addSpacing(12);
    destino->addWidget(Destino);
    destino->addWidget(DBT_Destino, 1);
    destino->addWidget(lbOrdemCompra);
    destino->addWidget(DBTxtOrdemCompra);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(DBText2, 0, 1);
    grade->addWidget(Label3, 0, 2);
    grade->addWidget(DBText3, 0, 3);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(DBEdit2, 1, 1, 1, 3);
    grade->addWidget(Label4, 2, 0);
    grade->addLayout(local, 2, 1, 1, 3);
    grade->addLayout(destino, 3, 1, 1, 3);
    grade->setColumnStretch(1, 1);
    ClientLayout()->addWidget(Panel1);
    ClientLayout()->addStretch(1);

    retranslate();
}

void TF_CotacaoCompraDetalhe::retranslate()
{
    setWindowTitle(tr("Detalhes Compra de Suprimentos"));
    Label1->setText(tr("Processo"));
    Label2->setText(tr("Descrição"));
    Label3->setText(tr("Abertura"));
    Label4->setText(tr("Local Entrega"));
    b_Local->setToolTip(tr("Pesquisa o local de entrega (F3)"));
    DBCkB_Redespacho->setText(tr("Redespacho"));
    Destino->setText(tr("Destino"));
    lbOrdemCompra->setText(tr("Ordem Compra"));
}

void TF_CotacaoCompraDetalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = DBEdit2;
}

void TF_CotacaoCompraDetalhe::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    TF_DetailGrid2::FormShow();
    DBCkB_RedespachoClick();
}

void TF_CotacaoCompraDetalhe::DBEdit3KeyDown(int &key)
{
    if (key == Qt::Key_F3 && b_Local->isEnabled()) {
        key = 0;
        b_Local->click();
    }
}

void TF_CotacaoCompraDetalhe::DBEdit3Exit()
{
    if (!MainTable || !MainTable->isEditing()) return;
    const QVariant codigo = MainTable->fieldValues(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    MainTable->fieldByName(QStringLiteral("DESCRICAO_LOCAL"))
        ->setValue(BuscaCampo(QStringLiteral("NORTA_MAT.LOCAL_ENTREGA"), QStringLiteral("DESCRICAO_LOCAL"),
                              QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), codigo));
}

void TF_CotacaoCompraDetalhe::b_LocalClick()
{
    if (!MainTable) return;
    DBEdit3->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = EscolheLocalEntrega(this, MainTable->fieldValues(QStringLiteral("CODIGO_EMPRESA")));
    if (db::isNull(codigo)) return;
    if (!MainTable->isEditing()) MainTable->edit();
    MainTable->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->setValue(codigo);
    DBEdit3Exit();
}

void TF_CotacaoCompraDetalhe::DBCkB_RedespachoClick()
{
    const bool marcado = DBCkB_Redespacho->isChecked();
    Destino->setVisible(marcado);
    DBT_Destino->setVisible(marcado);
}

void TF_CotacaoCompraDetalhe::closeEvent(QCloseEvent *e)
{
    TF_DetailGrid2::closeEvent(e);
    // The list shows the state the process has now.
    if (e->isAccepted()) ui::guarded([this] { m_lista->B_LocalizaClick(); });
}
