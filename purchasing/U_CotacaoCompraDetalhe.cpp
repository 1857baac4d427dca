#include "U_CotacaoCompraDetalhe.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_Loading.h"
#include "U_NORTA.h"
#include "U_CotacaoCompraDetalhe_Painel.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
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

// The status pictures and glyphs: a coloured badge with a sign.
QPixmap Figura(const QColor &fundo, const QString &sinal, const QColor &tinta = Qt::white)
{
    QPixmap figura(24, 24);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fundo.darker(140));
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 5, 5);
    QFont fonte = p.font();
    fonte.setBold(true);
    fonte.setPixelSize(14);
    p.setFont(fonte);
    p.setPen(tinta);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, sinal);
    return figura;
}

QLabel *Imagem(const QString &nome, QWidget *pai, const QPixmap &figura)
{
    auto *imagem = ui::create<QLabel>(nome, pai);
    imagem->setPixmap(figura);
    imagem->hide();
    return imagem;
}

// A dataset of the form with its statement from the form's SQL file.
db::DataSet *NovaConsulta(QObject *dono, const QString &nome)
{
    return db::newDataSet(dono, nome, SqlDetalhe(nome));
}

// A vertical strip whose rows of captions sit at fixed heights.
QLabel *Legenda(QWidget *pai, int y, int altura = painel::AlturaLinhaDados)
{
    auto *legenda = new QLabel(pai);
    legenda->setGeometry(6, y, 170, altura);
    legenda->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont fonte = legenda->font();
    fonte.setBold(true);
    legenda->setFont(fonte);
    return legenda;
}

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista) : m_lista(lista)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setParent(lista, windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 700);
    CriaDatasets();
    CriaDatasetsParticipacao();
    CriaLayout();
    CriaGradeMateriais();
    CriaModeloFornecedor();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    retranslate();
}

TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe() = default;

void TF_CotacaoCompraDetalhe::CriaDatasets()
{
    Q_Parametros = NovaConsulta(this, QStringLiteral("Q_Parametros"));
    DS_Parametros = new db::DataSource(this);
    DS_Parametros->setObjectName(QStringLiteral("DS_Parametros"));
    DS_Parametros->setDataSet(Q_Parametros);

    Q_VerificaConversao = NovaConsulta(this, QStringLiteral("Q_VerificaConversao"));
    Q_ExisteOrdemCompra = NovaConsulta(this, QStringLiteral("Q_ExisteOrdemCompra"));
    Q_ExisteVencedor = NovaConsulta(this, QStringLiteral("Q_ExisteVencedor"));
    Q_TotalFornecedores = NovaConsulta(this, QStringLiteral("Q_TotalFornecedores"));
    // The buyer is the current user's employee: no employee, no row.
    Q_Dados_Empresa = NovaConsulta(this, QStringLiteral("Q_Dados_Empresa"));

    // Pending quotes live in the cache; the posting step writes them itself.
    Q_Material = new db::DataSet(this);
    Q_Material->setObjectName(QStringLiteral("Q_Material"));
    Upd_Material = new db::UpdateSQL(this);
    Upd_Material->setObjectName(QStringLiteral("Upd_Material"));
    Q_Material->cachedUpdates = true;
    Q_Material->updateObject = Upd_Material;
    DS_Material = new db::DataSource(this);
    DS_Material->setObjectName(QStringLiteral("DS_Material"));
    DS_Material->setDataSet(Q_Material);
    Q_Material->BeforeOpen = [this](db::DataSet *ds) { Q_MaterialBeforeOpen(ds); };
    Q_Material->AfterOpen = [this](db::DataSet *ds) { Q_MaterialAfterOpen(ds); };
    Q_Material->AfterInsert = [this](db::DataSet *ds) { Q_MaterialAfterInsert(ds); };
    Q_Material->BeforePost = [this](db::DataSet *ds) { Q_MaterialBeforePost(ds); };
    Q_Material->AfterPost = [this](db::DataSet *ds) { Q_MaterialAfterPost(ds); };
    Q_ValorIndice = NovaConsulta(this, QStringLiteral("Q_ValorIndice"));
}

void TF_CotacaoCompraDetalhe::CriaLayout()
{
    db::DataSource *ds = m_lista->DS_Maintable;

    AddDivider(QStringLiteral("ToolButton3"));
    B_Localiza = AddSpeedButton(QStringLiteral("B_Localiza"), QString());
    b_EnviarConvite = AddSpeedButton(QStringLiteral("b_EnviarConvite"), QString());
    b_vencedor = AddSpeedButton(QStringLiteral("b_vencedor"), QString());
    b_FecharCotacao = AddSpeedButton(QStringLiteral("b_FecharCotacao"), QString());
    ui::on(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::on(b_vencedor, &QToolButton::clicked, this, [this] { b_vencedorClick(); });
    ui::on(b_EnviarConvite, &QToolButton::clicked, this, [this] { b_EnviarConviteClick(); });
    ui::on(b_FecharCotacao, &QToolButton::clicked, this, [this] { b_FecharCotacaoClick(); });

    Panel1 = ui::create<QWidget>(QStringLiteral("Panel1"), ClientArea());
    auto *grade = new QGridLayout(Panel1);
    grade->setContentsMargins(4, 2, 4, 2);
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
    DBT_Destino->setDataSource(m_lista->DSEmpresa);
    DBT_Destino->setDataField(QStringLiteral("RAZAO_SOCIAL"));
    Destino->hide();
    DBT_Destino->hide();
    lbOrdemCompra = ui::create<QLabel>(QStringLiteral("lbOrdemCompra"), Panel1);
    DBTxtOrdemCompra = ui::create<ui::DBText>(QStringLiteral("DBTxtOrdemCompra"), Panel1);
    DBTxtOrdemCompra->setDataSource(ds);
    DBTxtOrdemCompra->setDataField(QStringLiteral("ORDEM_COMPRA"));
    lbOrdemCompra->hide();
    DBTxtOrdemCompra->hide();
    SpeedButton3 = ui::create<QToolButton>(QStringLiteral("SpeedButton3"), Panel1);
    SpeedButton3->setArrowType(Qt::LeftArrow);
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    SpeedButton2 = ui::create<QToolButton>(QStringLiteral("SpeedButton2"), Panel1);
    SpeedButton2->setArrowType(Qt::RightArrow);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    ui::on(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    const QColor azul(0, 120, 215), amarelo(200, 160, 0), vermelho(200, 40, 40), verde(30, 150, 60);
    ImageCotacaoAzul = Imagem(QStringLiteral("ImageCotacaoAzul"), Panel1, Figura(azul, QStringLiteral("$")));
    ImageCotacaoAmarelo = Imagem(QStringLiteral("ImageCotacaoAmarelo"), Panel1, Figura(amarelo, QStringLiteral("$")));
    ImageEncerradoAzul = Imagem(QStringLiteral("ImageEncerradoAzul"), Panel1, Figura(azul, QStringLiteral("✔")));
    ImageEncerradoAmarelo = Imagem(QStringLiteral("ImageEncerradoAmarelo"), Panel1, Figura(amarelo, QStringLiteral("✔")));
    ImageEncerradoWebAzul = Imagem(QStringLiteral("ImageEncerradoWebAzul"), Panel1, Figura(azul, QStringLiteral("W")));
    ImageEncerradoWebAmarelo =
        Imagem(QStringLiteral("ImageEncerradoWebAmarelo"), Panel1, Figura(amarelo, QStringLiteral("W")));
    Image1 = Imagem(QStringLiteral("Image1"), Panel1, Figura(verde, QStringLiteral("✔")));
    Image2 = Imagem(QStringLiteral("Image2"), Panel1, Figura(vermelho, QStringLiteral("↺")));
    ImageFax = Imagem(QStringLiteral("ImageFax"), Panel1, Figura(Qt::darkGray, QStringLiteral("I")));
    ImageMail = Imagem(QStringLiteral("ImageMail"), Panel1, Figura(azul, QStringLiteral("@")));
    ImageWeb = Imagem(QStringLiteral("ImageWeb"), Panel1, Figura(verde, QStringLiteral("W")));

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
    destino->addStretch(1);
    destino->addWidget(SpeedButton3);
    destino->addWidget(SpeedButton2);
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

    // Body: item names, ideal value, then the participants side by side.
    auto *corpo = new QWidget(ClientArea());
    corpo->setObjectName(QStringLiteral("pnlCorpo"));
    auto *linha = new QHBoxLayout(corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    ClientLayout()->addWidget(corpo, 1);

    const int alturaTopo = painel::AlturaMovimentacao + painel::AlturaFornecedor;
    const int alturaBase = painel::AlturaCotacao + painel::AlturaBotoes;

    pnlLabels = ui::create<QWidget>(QStringLiteral("pnlLabels"), corpo);
    pnlLabels->setFixedWidth(340);
    auto *labels = new QVBoxLayout(pnlLabels);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    Panel14 = ui::create<QWidget>(QStringLiteral("Panel14"), pnlLabels);
    Panel14->setFixedHeight(alturaTopo);
    auto *botoes = new QHBoxLayout(Panel14);
    botoes->setContentsMargins(4, 4, 4, 4);
    b_AdicionaSolicitacao = ui::create<QToolButton>(QStringLiteral("b_AdicionaSolicitacao"), Panel14);
    b_AdicionaSolicitacao->setText(QStringLiteral("+"));
    b_ExcluiSolicitacao = ui::create<QToolButton>(QStringLiteral("b_ExcluiSolicitacao"), Panel14);
    b_ExcluiSolicitacao->setText(QStringLiteral("−"));
    ui::on(b_ExcluiSolicitacao, &QToolButton::clicked, this, [this] { b_ExcluiSolicitacaoClick(); });
    ui::on(b_AdicionaSolicitacao, &QToolButton::clicked, this, [this] { b_AdicionaSolicitacaoClick(); });
    btnAdicionaFornecedor = ui::create<QToolButton>(QStringLiteral("btnAdicionaFornecedor"), Panel14);
    btnAdicionaFornecedor->setText(QStringLiteral("+F"));
    ui::on(btnAdicionaFornecedor, &QToolButton::clicked, this, [this] { IncluiParticipante(); });
    imgBRCFOOD = ui::create<QLabel>(QStringLiteral("imgBRCFOOD"), Panel14);
    imgBRCFOOD->setPixmap(Figura(verde, QStringLiteral("B")));
    imgBRCFOOD->hide();
    for (QToolButton *b : {b_AdicionaSolicitacao, b_ExcluiSolicitacao, btnAdicionaFornecedor}) {
        b->setFixedSize(32, 32);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    botoes->addWidget(imgBRCFOOD);
    botoes->addStretch(1);
    labels->addWidget(Panel14);
    cxGrid6 = ui::create<QWidget>(QStringLiteral("cxGrid6"), pnlLabels);
    labels->addWidget(cxGrid6, 1);
    Panel23 = ui::create<QWidget>(QStringLiteral("Panel23"), pnlLabels);
    Panel23->setFixedHeight(alturaBase);
    labels->addWidget(Panel23);
    for (int i = 0; i < 11; ++i) Legenda(Panel23, 4 + i * painel::AlturaLinhaDados)->setObjectName(QStringLiteral("lblLinha%1").arg(i));
    Legenda(Panel23, painel::AlturaCotacao + 48)->setObjectName(QStringLiteral("lblLinha11"));
    linha->addWidget(pnlLabels);

    pnlFornecedorTotal = ui::create<QWidget>(QStringLiteral("pnlFornecedorTotal"), corpo);
    pnlFornecedorTotal->setFixedWidth(96);
    auto *total = new QVBoxLayout(pnlFornecedorTotal);
    total->setContentsMargins(0, 0, 0, 0);
    total->setSpacing(0);
    total->addSpacing(alturaTopo);
    cxGrid5 = ui::create<QWidget>(QStringLiteral("cxGrid5"), pnlFornecedorTotal);
    total->addWidget(cxGrid5, 1);
    total->addSpacing(alturaBase);
    linha->addWidget(pnlFornecedorTotal);

    ScrollBox1 = ui::create<QScrollArea>(QStringLiteral("ScrollBox1"), corpo);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBoxConteudo = new QWidget;
    ScrollBoxConteudo->setObjectName(QStringLiteral("ScrollBoxConteudo"));
    ScrollBox1->setWidget(ScrollBoxConteudo);
    ScrollBox1->viewport()->installEventFilter(this);
    linha->addWidget(ScrollBox1, 1);
}

bool TF_CotacaoCompraDetalhe::eventFilter(QObject *watched, QEvent *e)
{
    // The panels are as tall as the visible area: only the width scrolls.
    if (ScrollBox1 && watched == ScrollBox1->viewport() && e->type() == QEvent::Resize) {
        const int altura = ScrollBox1->viewport()->height();
        ScrollBoxConteudo->resize(ScrollBoxConteudo->width(), altura);
        for (QWidget *p : ScrollBoxConteudo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            p->resize(p->width(), altura);
    }
    return TF_DetailGrid2::eventFilter(watched, e);
}

void TF_CotacaoCompraDetalhe::CriaGradeMateriais()
{
    auto *caixa = new QVBoxLayout(cxGrid6);
    caixa->setContentsMargins(0, 0, 0, 0);
    cxGridDBTableView5 = ui::create<ui::GridTableView>(QStringLiteral("cxGridDBTableView5"), cxGrid6);
    cxGridDBTableView5->setDataSource(DS_Material);
    cxGridDBTableView5->setReadOnly(true);
    cxGridDBTableView5->setRowHeight(painel::AlturaLinhaGrade);
    cxGridDBTableView5->setColumnAutoWidth(true);
    cxGridDBTableView5->addColumn(QStringLiteral("NOME_MATERIAL"), QString(), 220,
                                  QStringLiteral("cxGridDBTableView5NOME_MATERIAL"));
    cxGridDBTableView5->addColumn(QStringLiteral("QUANTIDADE_SOLICITACAO"), QString(), 55,
                                  QStringLiteral("cxGridDBTableView5QUANTIDADE_SOLICITACAO"));
    cxGridDBTableView5->addColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 40,
                                  QStringLiteral("cxGridDBTableView5CODIGO_UNIDADE_MEDIDA"));
    cxGridDBTableView5->addColumn(QStringLiteral("CODIGO_MATERIAL"), QString(), 60,
                                  QStringLiteral("cxGridDBTableView5CODIGO_MATERIAL"))
        ->setVisible(false);
    CriaColunaDetalhes();
    caixa->addWidget(cxGridDBTableView5);

    auto *ideal = new QVBoxLayout(cxGrid5);
    ideal->setContentsMargins(0, 0, 0, 0);
    cxGrid5DBTableView1 = ui::create<ui::GridTableView>(QStringLiteral("cxGrid5DBTableView1"), cxGrid5);
    cxGrid5DBTableView1->setDataSource(DS_Material);
    cxGrid5DBTableView1->setReadOnly(true);
    cxGrid5DBTableView1->setRowHeight(painel::AlturaLinhaGrade);
    cxGrid5DBTableView1->setColumnAutoWidth(true);
    cxGrid5DBTableView1->setContentStyle(ui::CellStyle{QColor(225, 255, 225), QColor(), true});
    cxGrid5DBTableView1->addColumn(QStringLiteral("MENOR_VALOR"), QString(), 90,
                                   QStringLiteral("cxGrid5DBTableView1MENOR_VALOR"));
    ideal->addWidget(cxGrid5DBTableView1);
}

void TF_CotacaoCompraDetalhe::retranslate()
{
    setWindowTitle(tr("Detalhes Compra de Suprimentos"));
    B_Localiza->setText(tr("Localiza"));
    B_Localiza->setToolTip(tr("Atualiza Tela"));
    b_EnviarConvite->setText(tr("Enviar Convites"));
    b_EnviarConvite->setToolTip(tr("Enviar convites da orden de compra "));
    Label1->setText(tr("Processo"));
    Label2->setText(tr("Descrição"));
    Label3->setText(tr("Abertura"));
    Label4->setText(tr("Local Entrega"));
    b_Local->setToolTip(tr("Pesquisa o local de entrega (F3)"));
    DBCkB_Redespacho->setText(tr("Redespacho"));
    Destino->setText(tr("Destino"));
    lbOrdemCompra->setText(tr("Ordem Compra"));
    SpeedButton3->setToolTip(tr("Inicio dos Fornecedores"));
    SpeedButton2->setToolTip(tr("Final dos Fornecedores"));
    b_AdicionaSolicitacao->setToolTip(tr("Incluir Solicitação"));
    b_ExcluiSolicitacao->setToolTip(tr("Excluir Solicitação"));
    btnAdicionaFornecedor->setToolTip(tr("Incluir Participante"));
    for (QLabel *figura : {ImageCotacaoAzul, ImageCotacaoAmarelo}) figura->setToolTip(tr("Liberado para digitação de preços"));
    for (QLabel *figura : {ImageEncerradoAzul, ImageEncerradoAmarelo}) figura->setToolTip(tr("Cotação encerrada"));
    for (QLabel *figura : {ImageEncerradoWebAzul, ImageEncerradoWebAmarelo})
        figura->setToolTip(tr("Fornecedor finalizou digitação"));
    const QStringList legendas = {tr("Local Entrega"), tr("Prazo Entrega"), tr("Validade"), tr("Prazo Pagamento"),
                                  tr("Moeda"), tr("Frete por Conta"), tr("Valor Frete"), tr("Observações"),
                                  tr("Total"), tr("Desconto"), tr("Acréscimo"), tr("Formato Envio")};
    for (int i = 0; i < legendas.size(); ++i)
        if (auto *l = Panel23->findChild<QLabel *>(QStringLiteral("lblLinha%1").arg(i))) l->setText(legendas[i]);
    const QStringList colunas = {tr("Material"), tr("Qtde"), tr("Und")};
    for (int i = 0; i < colunas.size(); ++i) cxGridDBTableView5->column(i)->setCaption(colunas[i]);
    cxGrid5DBTableView1->column(0)->setCaption(tr("Valor Ideal"));
    TraduzPaineis();
    AjustaLegendasEstagio();
}

void TF_CotacaoCompraDetalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = DBEdit2;
    FUltimoIndiceFornecedorCriado = 0;
    Timer1->setInterval(5000);
}

void TF_CotacaoCompraDetalhe::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
    DBCkB_RedespachoClick();
    ExecutaComLoading(this, tr("Carregando dados. Por favor aguarde..."), [this] { AbreProcesso(); });
}

void TF_CotacaoCompraDetalhe::AbreProcesso()
{
    FInserindoFornecedor = false;
    FItensRastreados = -1;

    db::DataSet permissao;
    permissao.SQL().setLines(SqlDetalhe(QStringLiteral("Q_PermiteProrrogar")));
    permissao.paramByName(QStringLiteral("USERNAME")).setAsString(GetUsuario());
    permissao.open();
    v_permiteAlterar = permissao.isEmpty() ? 0 : permissao.field(0)->asInteger();

    Q_VerificaConversao->close();
    Q_VerificaConversao->paramByName(QStringLiteral("id_cotacao_compra"))
        .setValue(MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
    Q_VerificaConversao->open();
    AbreParametros();
    pnlFornecedor->hide();

    const int n = TotalFornecedores(true);
    for (int i = 1; i <= n; ++i) {
        CriaPainelFornecedor(i);
        PreencheTiposEnvio(i);
    }
    MontaConsultaMateriais();
    OpenQueryFornecedor();
    for (int j = 1; j <= n; ++j)
        if (QObject *frete = BuscaComponenteFornecedor(QStringLiteral("rdgFretePorConta_%1").arg(j)))
            rdgFretePorContaClick(frete);

    AjustaEstagio();

    Q_Dados_Empresa->close();
    Q_Dados_Empresa->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(MainTable->fieldValues(QStringLiteral("codigo_empresa")));
    Q_Dados_Empresa->open();

    AtualizaGradesFornecedores();
    ScrollBox1->horizontalScrollBar()->setValue(0);
}

void TF_CotacaoCompraDetalhe::AbreParametros()
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(MainTable->fieldValues(QStringLiteral("codigo_empresa")));
    Q_Parametros->open();
}

void TF_CotacaoCompraDetalhe::PreencheTiposEnvio(int k)
{
    auto *combo = BuscaComponenteFornecedor<QComboBox>(QStringLiteral("ComboProposta_%1").arg(k));
    if (!combo) return;
    if (!Q_Parametros->active()) AbreParametros();
    QStringList tipos = {tr("Impresso"), tr("E-Mail")};
    const QVariant web = Q_Parametros->isEmpty() ? QVariant() : Q_Parametros->fieldValues(QStringLiteral("UTILIZA_PROCESSO_WEB"));
    if (!db::isNull(web) && web.toDouble() != 0) tipos << tr("Web");
    const int atual = combo->currentIndex();
    combo->clear();
    combo->addItems(tipos);
    if (atual >= 0 && atual < tipos.size()) combo->setCurrentIndex(atual);
}

EstagioCotacao TF_CotacaoCompraDetalhe::EstagioAtual()
{
    Q_ExisteOrdemCompra->close();
    Q_ExisteOrdemCompra->paramByName(QStringLiteral("ano_processo"))
        .setValue(MainTable->fieldValues(QStringLiteral("ano_processo")));
    Q_ExisteOrdemCompra->paramByName(QStringLiteral("numero_processo"))
        .setValue(MainTable->fieldValues(QStringLiteral("numero_processo")));
    Q_ExisteOrdemCompra->open();
    if (!Q_ExisteOrdemCompra->isEmpty()) return EstagioCotacao::Encerrada;
    return ExisteVencedor() ? EstagioCotacao::VencedoresApurados : EstagioCotacao::Cotando;
}

bool TF_CotacaoCompraDetalhe::ExisteVencedor()
{
    Q_ExisteVencedor->close();
    Q_ExisteVencedor->paramByName(QStringLiteral("id_cotacao_compra"))
        .setValue(MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
    Q_ExisteVencedor->open();
    return !Q_ExisteVencedor->isEmpty();
}

void TF_CotacaoCompraDetalhe::AjustaEstagio()
{
    m_estagioTela = EstagioAtual();
    const int n = TotalFornecedores(true);
    const bool encerrada = m_estagioTela == EstagioCotacao::Encerrada;
    const bool cotando = m_estagioTela == EstagioCotacao::Cotando;
    if (!encerrada) {
        for (int k = 1; k <= n; ++k)
            if (auto *p = BuscaComponenteFornecedor<QWidget>(QStringLiteral("PanelFornecedorBotoes_%1").arg(k)))
                p->setEnabled(true);
        DBCkB_Redespacho->setEnabled(true);
        lbOrdemCompra->hide();
        DBTxtOrdemCompra->hide();
        HabilitaDesabilitaBotaoVencedor();
    } else {
        b_vencedor->setEnabled(false);
        b_AdicionaSolicitacao->setEnabled(false);
        b_ExcluiSolicitacao->setEnabled(false);
        for (int k = 1; k <= n; ++k)
            if (auto *p = BuscaComponenteFornecedor<QWidget>(QStringLiteral("PanelFornecedorBotoes_%1").arg(k)))
                p->setEnabled(false);
        lbOrdemCompra->show();
        DBTxtOrdemCompra->show();
        DBCkB_Redespacho->setEnabled(false);
    }
    b_FecharCotacao->setEnabled(!cotando);
    b_EnviarConvite->setEnabled(cotando);
    btnAdicionaFornecedor->setEnabled(cotando);
    for (int k = 1; k <= n; ++k) {
        const QString s = QStringLiteral("_%1").arg(k);
        for (const QString &nome : {QStringLiteral("btnVencedor"), QStringLiteral("btnAlteraVencedor")})
            if (auto *b = BuscaComponenteFornecedor<QWidget>(nome + s))
                b->setEnabled(m_estagioTela == EstagioCotacao::VencedoresApurados);
        if (auto *b = BuscaComponenteFornecedor<QWidget>(QStringLiteral("btnEncerrarCotacao") + s)) b->setEnabled(cotando);
    }
    AjustaLegendasEstagio();
}

void TF_CotacaoCompraDetalhe::AjustaLegendasEstagio()
{
    b_vencedor->setText(m_estagioTela == EstagioCotacao::Cotando ? tr("&Obter Vencedor") : tr("Limpar Venced&or"));
    switch (m_estagioTela) {
    case EstagioCotacao::Indefinido: b_FecharCotacao->setText(tr("&Liberar para Aprovação")); break;
    case EstagioCotacao::Encerrada: b_FecharCotacao->setText(tr("&Reabrir Compra")); break;
    default: b_FecharCotacao->setText(tr("&Fechar Compra")); break;
    }
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    int i = 0, n = 0;
    const int total = TotalFornecedores(true);
    for (int k = 1; k <= total; ++k) {
        auto *q = BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
        if (!q || !q->active() || q->isEmpty()) continue;
        ++i;
        const QVariant encerrada = q->fieldValues(QStringLiteral("encerrada"));
        if (!db::isNull(encerrada) && encerrada.toDouble() == 1) ++n;
    }
    const bool todos = i > 0 && n == i;
    b_vencedor->setEnabled(todos);
    b_AdicionaSolicitacao->setEnabled(!todos);
    b_ExcluiSolicitacao->setEnabled(!todos);
}

void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    ExecutaComLoading(this, tr("Carregando dados. Por favor aguarde..."), [this] {
        MontaConsultaMateriais();
        OpenQueryFornecedor();
        AtualizaGradesFornecedores();
    });
}

void TF_CotacaoCompraDetalhe::SpeedButton3Click()
{
    ScrollBox1->horizontalScrollBar()->setValue(0);
}

void TF_CotacaoCompraDetalhe::SpeedButton2Click()
{
    // To the last panel, however many there are.
    ScrollBox1->horizontalScrollBar()->setValue(ScrollBox1->horizontalScrollBar()->maximum());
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
    const QVariant codigo =
        F_PesquisaGlobal2->Open(SqlDetalhe(QStringLiteral("PesquisaLocalEntrega")).join(QLatin1Char('\n')), 1, pgWordSearch, 1, 2);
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
    // Typed quotes and terms are written before anything else of the closing: a row the
    // posting refuses keeps the window open, in edit with what the buyer typed, to be
    // corrected or cancelled (Esc).
    if (!ui::guarded([this] { GravaAoFechar(); })) {
        e->ignore();
        return;
    }
    TF_DetailGrid2::closeEvent(e);
    if (!e->isAccepted()) return;
    // The list shows the state the process has now.
    ui::guarded([this] { m_lista->B_LocalizaClick(); });
}

void TF_CotacaoCompraDetalhe::GravaAoFechar()
{
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    // Once winners exist nothing typed is written (the posting would refuse it anyway).
    if (ExisteVencedor()) return;
    if (Q_Material->active()) {
        Q_Material->updateRecord();
        if (Q_Material->updatesPending() || RegistroAlterado(Q_Material)) {
            if (!Q_Material->isEditing()) Q_Material->edit();
            Q_Material->post();
        }
    }
    // Only this process's participants: a panel beyond them may still hold a dataset of a
    // larger process opened earlier.
    const QVariant cotacao = MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));
    const int n = TotalFornecedores(true);
    for (int k = 1; k <= n && k <= FUltimoIndiceFornecedorCriado; ++k) {
        auto *q = BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
        if (!q || !q->active() || q->isEmpty()) continue;
        if (db::valueToString(q->fieldValues(QStringLiteral("id_cotacao_compra"))) != db::valueToString(cotacao))
            continue;
        q->updateRecord();
        if (q->updatesPending() || RegistroAlterado(q)) {
            if (!q->isEditing()) q->edit();
            q->post();
        }
    }
}
