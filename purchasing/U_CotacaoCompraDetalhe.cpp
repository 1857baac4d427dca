/*
 * The detail window of one purchase process, opened over the list's current row. Its header
 * controls edit that row through the list's data sources, and AbreProcesso reads the process in
 * one pipelined round trip: the participant count, stage queries and settings first, then the
 * items and each participant's data. The stage found (quoting, winners determined, closed) is kept
 * in m_estagioTela and drives which buttons, captions and panels are enabled. While a read is
 * under way, ContagemLida holds the participant count in m_totalLido. Closing first posts typed
 * quotes and participant rows, then lets the base close and refreshes the list.
 */
#include "U_CotacaoCompraDetalhe.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "PainelColunas.h"
#include "U_CotacaoCompra.h"
#include "U_Loading.h"
#include "U_NORTA.h"
#include "U_CotacaoCompraDetalhe_Painel.h"
#include "U_CotacaoCompraDetalhe_Sql.h"
#include "ui_U_CotacaoCompraDetalhe.h"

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
#include <optional>

namespace {

// Descriptions are kept in capitals, typed or pasted.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites every keystroke or paste to upper case and always answers Acceptable, so nothing
    // typed is ever refused; the cursor position is left as it was.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The status pictures and glyphs: a coloured badge with a sign.
QPixmap Figura(const QColor &fundo, const QString &sinal, const QColor &tinta = Qt::white)
{
    // A 24x24 transparent square; the rounded badge is inset by 1.5 with a 21-pixel side so its
    // border, drawn 140% darker than the fill, stays inside the square.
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
    // The sign is centred over the whole square in a bold 14-pixel font, in the ink colour (white
    // unless given).
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, sinal);
    return figura;
}

// A dataset of the form with its statement from the form's SQL file.
db::DataSet *NovaConsulta(QObject *dono, const QString &nome)
{
    // The name is both the dataset's object name and the key looked up in the form's SQL file, so
    // each name used here must exist there.
    return db::newDataSet(dono, nome, SqlDetalhe(nome));
}

} // namespace

// m_lista must not be null: CriaLayout binds the header to its data sources. retranslate runs last
// because it sets the captions of buttons that CriaLayout has just taken from the generated ui.
TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista)
    : m_lista(lista), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalhe>())
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    // The list becomes the QObject parent, so this form is destroyed with it; the maximize button
    // is added to the flags already set.
    setParent(lista, windowFlags() | Qt::WindowMaximizeButtonHint);
    CriaDatasets();
    CriaDatasetsParticipacao();
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    CriaLayout();
    CriaModeloFornecedor();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    retranslate();
}

TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe() = default;

// Every dataset is a child of the form. All but Q_Material take their statement from the SQL file
// by name. Q_Material is built by hand with no statement: it keeps cached updates, has
// Upd_Material as its update object, and sends its events to the form's handlers.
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
    Q_PermiteProrrogar = NovaConsulta(this, QStringLiteral("Q_PermiteProrrogar"));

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
    // The handlers capture this; since the dataset is the form's child it cannot outlive the form.
    Q_Material->BeforeOpen = [this](db::DataSet *ds) { Q_MaterialBeforeOpen(ds); };
    Q_Material->AfterOpen = [this](db::DataSet *ds) { Q_MaterialAfterOpen(ds); };
    Q_Material->AfterInsert = [this](db::DataSet *ds) { Q_MaterialAfterInsert(ds); };
    Q_Material->BeforePost = [this](db::DataSet *ds) { Q_MaterialBeforePost(ds); };
    Q_Material->AfterPost = [this](db::DataSet *ds) { Q_MaterialAfterPost(ds); };
    Q_ValorIndice = NovaConsulta(this, QStringLiteral("Q_ValorIndice"));
}

// What the form's designer file cannot say: the header shows the list's current row,
// the pictures are drawn, descriptions are typed in capitals, and the handlers.
void TF_CotacaoCompraDetalhe::CriaLayout()
{
    // The generated widgets are copied into the form's own fields so the rest of the code reaches
    // them by name; this must follow setupUi.
    const Ui::TF_CotacaoCompraDetalhe &u = *m_ui;
    B_Localiza = u.B_Localiza;
    b_EnviarConvite = u.b_EnviarConvite;
    b_vencedor = u.b_vencedor;
    b_FecharCotacao = u.b_FecharCotacao;
    Panel1 = u.Panel1;
    Label1 = u.Label1;
    Label2 = u.Label2;
    Label3 = u.Label3;
    Label4 = u.Label4;
    DBText2 = u.DBText2;
    DBEdit2 = u.DBEdit2;
    DBText3 = u.DBText3;
    DBEdit3 = u.DBEdit3;
    b_Local = u.b_Local;
    DBText1 = u.DBText1;
    DBCkB_Redespacho = u.DBCkB_Redespacho;
    Destino = u.Destino;
    DBT_Destino = u.DBT_Destino;
    lbOrdemCompra = u.lbOrdemCompra;
    DBTxtOrdemCompra = u.DBTxtOrdemCompra;
    SpeedButton3 = u.SpeedButton3;
    SpeedButton2 = u.SpeedButton2;
    ImageCotacaoAzul = u.ImageCotacaoAzul;
    ImageCotacaoAmarelo = u.ImageCotacaoAmarelo;
    ImageEncerradoAzul = u.ImageEncerradoAzul;
    ImageEncerradoAmarelo = u.ImageEncerradoAmarelo;
    ImageEncerradoWebAzul = u.ImageEncerradoWebAzul;
    ImageEncerradoWebAmarelo = u.ImageEncerradoWebAmarelo;
    Image1 = u.Image1;
    Image2 = u.Image2;
    ImageFax = u.ImageFax;
    ImageMail = u.ImageMail;
    ImageWeb = u.ImageWeb;
    pnlLabels = u.pnlLabels;
    Panel14 = u.Panel14;
    b_AdicionaSolicitacao = u.b_AdicionaSolicitacao;
    b_ExcluiSolicitacao = u.b_ExcluiSolicitacao;
    btnAdicionaFornecedor = u.btnAdicionaFornecedor;
    imgBRCFOOD = u.imgBRCFOOD;
    cxGrid6 = u.cxGrid6;
    cxGridDBTableView5 = u.cxGridDBTableView5;
    Panel23 = u.Panel23;
    pnlFornecedorTotal = u.pnlFornecedorTotal;
    cxGrid5 = u.cxGrid5;
    cxGrid5DBTableView1 = u.cxGrid5DBTableView1;
    ScrollBox1 = u.ScrollBox1;
    ScrollBoxConteudo = u.ScrollBoxConteudo;

    // The header edits the list's current row.
    for (ui::DataControl *c : std::initializer_list<ui::DataControl *>{DBText2, DBText3, DBEdit2, DBEdit3, DBText1,
                                                                       DBCkB_Redespacho, DBTxtOrdemCompra})
        c->setDataSource(m_lista->DS_Maintable);
    // The destination shows the list's company data, not a field of the process row.
    DBT_Destino->setDataSource(m_lista->DSEmpresa);
    // The validator is owned by the edit it checks.
    DBEdit2->setValidator(new Maiusculas(DBEdit2));
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    // The key is passed by reference so DBEdit3KeyDown can set it to 0 and swallow it.
    DBEdit3->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) { DBEdit3KeyDown(key); };
    DBCkB_Redespacho->OnClick = [this](QObject *) { DBCkB_RedespachoClick(); };

    // Each sign is drawn in both blue and yellow for the paired status pictures.
    const QColor azul(0, 120, 215), amarelo(200, 160, 0), vermelho(200, 40, 40), verde(30, 150, 60);
    ImageCotacaoAzul->setPixmap(Figura(azul, QStringLiteral("$")));
    ImageCotacaoAmarelo->setPixmap(Figura(amarelo, QStringLiteral("$")));
    ImageEncerradoAzul->setPixmap(Figura(azul, QStringLiteral("✔")));
    ImageEncerradoAmarelo->setPixmap(Figura(amarelo, QStringLiteral("✔")));
    ImageEncerradoWebAzul->setPixmap(Figura(azul, QStringLiteral("W")));
    ImageEncerradoWebAmarelo->setPixmap(Figura(amarelo, QStringLiteral("W")));
    Image1->setPixmap(Figura(verde, QStringLiteral("✔")));
    Image2->setPixmap(Figura(vermelho, QStringLiteral("↺")));
    ImageFax->setPixmap(Figura(Qt::darkGray, QStringLiteral("I")));
    ImageMail->setPixmap(Figura(azul, QStringLiteral("@")));
    ImageWeb->setPixmap(Figura(verde, QStringLiteral("W")));
    imgBRCFOOD->setPixmap(Figura(verde, QStringLiteral("B")));

    cxGrid5DBTableView1->setContentStyle(ui::CellStyle{QColor(225, 255, 225), QColor(), true});
    CriaColunaDetalhes();
    // The filter goes on the viewport, not the scroll area, because it is the viewport's resize
    // that sets the panels' height.
    ScrollBox1->viewport()->installEventFilter(this);

    // Each button is tied to its handler with the form as context.
    ui::on(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::on(b_vencedor, &QToolButton::clicked, this, [this] { b_vencedorClick(); });
    ui::on(b_EnviarConvite, &QToolButton::clicked, this, [this] { b_EnviarConviteClick(); });
    ui::on(b_FecharCotacao, &QToolButton::clicked, this, [this] { b_FecharCotacaoClick(); });
    ui::on(b_Local, &QToolButton::clicked, this, [this] { b_LocalClick(); });
    ui::on(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    ui::on(b_ExcluiSolicitacao, &QToolButton::clicked, this, [this] { b_ExcluiSolicitacaoClick(); });
    ui::on(b_AdicionaSolicitacao, &QToolButton::clicked, this, [this] { b_AdicionaSolicitacaoClick(); });
    // The add-participant button goes straight to IncluiParticipante, with no click handler of its
    // own.
    ui::on(btnAdicionaFornecedor, &QToolButton::clicked, this, [this] { IncluiParticipante(); });
}

// Handles only resizes of ScrollBox1's viewport and then always passes the event on to the base
// filter, so nothing is consumed here. Example: when the viewport becomes 600 pixels tall, the
// content and each of its direct child panels get a height of 600 and keep their widths; then the
// panels now in view are built.
bool TF_CotacaoCompraDetalhe::eventFilter(QObject *watched, QEvent *e)
{
    // The panels are as tall as the visible area: only the width scrolls.
    if (ScrollBox1 && watched == ScrollBox1->viewport() && e->type() == QEvent::Resize) {
        const int altura = ScrollBox1->viewport()->height();
        ScrollBoxConteudo->resize(ScrollBoxConteudo->width(), altura);
        for (QWidget *p : ScrollBoxConteudo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            p->resize(p->width(), altura);
        // Panel building is run through ui::guarded, as the other event-driven calls in this form
        // are.
        ui::guarded([this] { ConstroiPaineisVisiveis(); });
    }
    return TF_DetailGrid2::eventFilter(watched, e);
}

// retranslateUi may reset the texts of the stage-dependent buttons, so the stage captions are
// applied again after it.
void TF_CotacaoCompraDetalhe::retranslate()
{
    m_ui->retranslateUi(this);
    // The item columns' captions in the new language at the next reading.
    m_camposMaterial.layout = 0;
    TraduzPaineis();
    AjustaLegendasEstagio();
}

// FUltimoIndiceFornecedorCriado starts at 0: no participant panel has been created yet. The timer
// gets a 5000 ms interval but is not started here.
void TF_CotacaoCompraDetalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = DBEdit2;
    FUltimoIndiceFornecedorCriado = 0;
    Timer1->setInterval(5000);
}

// The window is maximized before the base FormShow runs. The redespacho handler is called once by
// hand so the destination controls match the check box's current value and not only its next
// click; the process is then read behind the loading message.
void TF_CotacaoCompraDetalhe::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
    DBCkB_RedespachoClick();
    ExecutaComLoading(this, tr("Carregando dados. Por favor aguarde..."), [this] { AbreProcesso(); });
}

// The participants counted once while the window reads the process, and asked again after.
struct ContagemLida {
    TF_CotacaoCompraDetalhe *f;
    explicit ContagemLida(TF_CotacaoCompraDetalhe *d) : f(d)
    {
        // Set to -1 before asking, so the count is taken fresh rather than from a value another
        // holder left.
        f->m_totalLido = -1;
        f->m_totalLido = f->TotalFornecedores(true);
    }
    // The count already read.
    ContagemLida(TF_CotacaoCompraDetalhe *d, int n) : f(d) { f->m_totalLido = n; }
    ~ContagemLida() { f->m_totalLido = -1; }
};

// The guards declared at the top last for the whole read, including the panel building and stage
// setting after the round trip.
void TF_CotacaoCompraDetalhe::AbreProcesso()
{
    // Every control is told once what it shows now, not emptied and filled again.
    const db::QuietReopen quieto;
    const painel::LeituraColunas colunas;
    // Per-process state is reset before anything is read.
    FInserindoFornecedor = false;
    FItensRastreados = -1;

    // The whole process in one round trip: first what does not depend on the participants
    // (their count, the buyer's right, the currencies, the company's settings, the stage),
    // sent back at once; then the item query, and each participant's row, payment terms and
    // homologations by the process's key. The client makes the panels for the count while the
    // server reads the items, and opens the item dataset while it reads the participants.
    db::Pipeline leitura(Q_TotalFornecedores->database());
    // Without a process the count query is not queued and n stays 0; the remaining queries are
    // queued either way.
    const bool temProcesso = ParametrosTotalFornecedores();
    if (temProcesso) leitura.open(*Q_TotalFornecedores);
    Q_PermiteProrrogar->close();
    Q_PermiteProrrogar->paramByName(QStringLiteral("USERNAME")).setAsString(GetUsuario());
    leitura.open(*Q_PermiteProrrogar);
    Q_VerificaConversao->close();
    Q_VerificaConversao->paramByName(QStringLiteral("id_cotacao_compra"))
        .setValue(MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
    leitura.open(*Q_VerificaConversao);
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(MainTable->fieldValues(QStringLiteral("codigo_empresa")));
    leitura.open(*Q_Parametros);
    // Only sets the stage queries' parameters; they are queued below rather than opened at once,
    // unlike in EstagioAtual.
    ParametrosEstagio();
    leitura.open(*Q_ExisteOrdemCompra);
    leitura.open(*Q_ExisteVencedor);
    // The company's mail data waits until a mail needs it.
    Q_Dados_Empresa->close();

    // Held in an optional so the count holder can be made inside the first callback and still live
    // until the function ends, keeping m_totalLido equal to n through panel building and
    // AjustaEstagio.
    std::optional<ContagemLida> contagem;
    int n = 0;
    EstagioCotacao estagio = EstagioCotacao::Cotando;
    std::vector<db::DataSet *> fornecedores;
    leitura.then([&] {
        n = temProcesso ? TotalFornecedoresLido() : 0;
        contagem.emplace(this, n);
        // No row means 0; otherwise the first column read as an integer. The query is closed once
        // read.
        v_permiteAlterar = Q_PermiteProrrogar->isEmpty() ? 0 : Q_PermiteProrrogar->field(0)->asInteger();
        Q_PermiteProrrogar->close();
        // The stage as EstagioAtual() finds it: orders first, then winners.
        if (!Q_ExisteOrdemCompra->isEmpty()) estagio = EstagioCotacao::Encerrada;
        else if (!Q_ExisteVencedor->isEmpty()) estagio = EstagioCotacao::VencedoresApurados;
        pnlFornecedor->hide();
        // Panels 1 to n are created, and their send-type combos filled, before the participant
        // datasets are prepared for them.
        for (int i = 1; i <= n; ++i) {
            CriaPainelFornecedor(i, false);
            PreencheTiposEnvio(i);
        }
        PosicionaPaineisFornecedores(true);
        fornecedores = ParametrosFornecedores(n);
        // The panels in view are built while the server reads the items.
        ConstroiPaineisPrevistos(n);
    });

    // The item query's text is one for any number of participants above 0, and its groups'
    // count is the client's: sent as if the process had participants (as it had when this
    // window last read it), read again in the rare case the count says otherwise.
    const QVariant processo = temProcesso ? MainTable->fieldValues(QStringLiteral("id_cotacao_compra")) : QVariant();
    // The guess is "has participants" unless this same process was counted last time with none.
    // Example: a process last read with 0 participants is guessed as 0; if it now has 3,
    // itensLidos turns false and the items are read again below. A different process is guessed as
    // having participants; if its count is 0, the same re-read happens.
    const bool previstos =
        !(m_processoContado.isValid() && db::valueToString(m_processoContado) == db::valueToString(processo)) || m_tinhaParticipantes;
    bool itensLidos = false;
    int lidaFornecedores = -1, lidaPrazos = -1, lidaHomologacoes = -1;
    LeituraDoProcesso &porProcesso = m_leituraProcesso;
    if (temProcesso) {
        PreparaConsultaMateriais(previstos ? 1 : 0, false);
        leitura.openLater(*Q_Material);
        leitura.then([&] {
            // When the guess was wrong the callback returns before openHeld, so the item dataset
            // held in the pipeline is never opened with the wrong text.
            itensLidos = (n > 0) == previstos;
            if (!itensLidos) return;
            if (n > 0) {
                // The group count and conversion flag must be set before the held dataset opens.
                Q_Material->setGroupCount(n);
                Q_Material->paramByName(QStringLiteral("converter")).setAsString(ConversaoLida());
            }
            // The item dataset opens while the server reads the participants.
            leitura.openHeld();
        });
        // The per-process datasets are created once, kept in m_leituraProcesso and reused on later
        // reads; only their parameters change.
        if (!porProcesso.numeros) {
            porProcesso.numeros = db::makeDataSet(SqlDetalhe(QStringLiteral("Q_NumerosFornecedores")));
            porProcesso.fornecedores = db::makeDataSet(SqlDetalhe(QStringLiteral("Q_FornecedoresNumerados")));
            porProcesso.fornecedor = db::makeDataSet(SqlDetalhe(QStringLiteral("Q_Fornecedor")));
            porProcesso.prazo = db::makeDataSet(SqlDetalhe(QStringLiteral("Q_PrazoPagamento")));
            porProcesso.homologacao = db::makeDataSet(SqlDetalhe(QStringLiteral("Q_HomologBRCFornecedor")));
        }
        const QVariant ano = MainTable->fieldValues(QStringLiteral("ano_processo"));
        const QVariant numero = MainTable->fieldValues(QStringLiteral("numero_processo"));
        for (db::DataSet *q : {porProcesso.numeros.get(), porProcesso.fornecedores.get(), porProcesso.fornecedor.get()}) {
            // Year and number are bound as Float on each of the three datasets that take them.
            q->paramByName(QStringLiteral("ano_processo")).setTyped(ano, db::FieldType::Float);
            q->paramByName(QStringLiteral("numero_processo")).setTyped(numero, db::FieldType::Float);
        }
        // readEach is given each target's parameter name and the dataset whose rows drive it; the
        // index it returns is kept so AbreParticipantesLidos can find those results.
        porProcesso.fornecedor->paramByName(QStringLiteral("ordem")).setAsFloat(0);
        porProcesso.prazo->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(QVariant(), db::FieldType::Float);
        porProcesso.homologacao->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(QVariant(), db::FieldType::Float);
        lidaFornecedores = leitura.readEach(*porProcesso.fornecedor, QStringLiteral("ordem"), *porProcesso.numeros);
        lidaPrazos = leitura.readEach(*porProcesso.prazo, QStringLiteral("codigo_fornecedor"), *porProcesso.fornecedores);
        lidaHomologacoes =
            leitura.readEach(*porProcesso.homologacao, QStringLiteral("codigo_fornecedor"), *porProcesso.fornecedores);
    }
    // Everything queued is sent here. The process and whether it had participants are then
    // remembered for the next guess.
    leitura.run();
    m_processoContado = processo;
    m_tinhaParticipantes = n > 0;

    // The participants' results exist only when there is a process.
    if (temProcesso) AbreParticipantesLidos(leitura, {lidaFornecedores, lidaPrazos, lidaHomologacoes}, fornecedores, n);
    MostraFornecedores(n);
    ui::guarded([this] { PosicionaPaineisFornecedores(false); });
    if (temProcesso && !itensLidos) {
        // The count said otherwise: the item query read again with the right text.
        MontaConsultaMateriais();
    }
    // Each built panel's freight choice is applied once so its dependent controls match the loaded
    // data; panels not built yet are skipped.
    for (int j = 1; j <= n; ++j)
        if (PainelFornecedor *p = PainelConstruido(j)) rdgFretePorContaClick(p->ui.rdgFretePorConta);

    // The stage comes from the pipelined read, so no further query is sent for it.
    AjustaEstagio(estagio);

    AtualizaGradesFornecedores();
    // The view returns to the first panel before the visible panels are built.
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ConstroiPaineisVisiveis();
}

// Returns null for k of 0 or less and for a panel with no data.
db::DataSet *TF_CotacaoCompraDetalhe::FornecedorDoPainel(int k) const
{
    const PainelFornecedor *p = k > 0 ? DadosDoPainel(k) : nullptr;
    return p ? p->Q_Fornecedor : nullptr;
}

// The standalone version of the settings read that AbreProcesso pipelines, used when a panel needs
// the settings and they are closed.
void TF_CotacaoCompraDetalhe::AbreParametros()
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(MainTable->fieldValues(QStringLiteral("codigo_empresa")));
    Q_Parametros->open();
}

// Opened at most once per process read (AbreProcesso closes it), with the process's company code;
// later calls reuse the open dataset.
db::DataSet *TF_CotacaoCompraDetalhe::DadosEmpresa()
{
    if (!Q_Dados_Empresa->active()) {
        Q_Dados_Empresa->paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(MainTable->fieldValues(QStringLiteral("codigo_empresa")));
        Q_Dados_Empresa->open();
    }
    return Q_Dados_Empresa;
}

// The choices are Impresso and E-Mail, plus Web only when UTILIZA_PROCESSO_WEB is non-null and
// non-zero.
void TF_CotacaoCompraDetalhe::PreencheTiposEnvio(int k)
{
    // A panel built later fills its combo when it is built.
    PainelFornecedor *p = k > 0 ? PainelConstruido(k) : nullptr;
    if (!p) return;
    QComboBox *combo = p->ui.ComboProposta;
    if (!Q_Parametros->active()) AbreParametros();
    QStringList tipos = {tr("Impresso"), tr("E-Mail")};
    const QVariant web = Q_Parametros->isEmpty() ? QVariant() : Q_Parametros->fieldValues(QStringLiteral("UTILIZA_PROCESSO_WEB"));
    if (!db::isNull(web) && web.toDouble() != 0) tipos << tr("Web");
    // The previous choice is restored only if it still exists. Example: Web (index 2) chosen, then
    // Web turned off: with only two items, index 2 is not restored and the combo stays on the
    // first item that Qt selects when filling an empty combo.
    const int atual = combo->currentIndex();
    combo->clear();
    combo->addItems(tipos);
    if (atual >= 0 && atual < tipos.size()) combo->setCurrentIndex(atual);
}

// Only closes the two stage queries and sets their keys; the caller opens them.
void TF_CotacaoCompraDetalhe::ParametrosEstagio()
{
    Q_ExisteOrdemCompra->close();
    Q_ExisteOrdemCompra->paramByName(QStringLiteral("ano_processo"))
        .setValue(MainTable->fieldValues(QStringLiteral("ano_processo")));
    Q_ExisteOrdemCompra->paramByName(QStringLiteral("numero_processo"))
        .setValue(MainTable->fieldValues(QStringLiteral("numero_processo")));
    Q_ExisteVencedor->close();
    Q_ExisteVencedor->paramByName(QStringLiteral("id_cotacao_compra"))
        .setValue(MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
}

// Synchronous: closed orders mean Encerrada, then any winner means VencedoresApurados, else
// Cotando.
EstagioCotacao TF_CotacaoCompraDetalhe::EstagioAtual()
{
    ParametrosEstagio();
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
    AjustaEstagio(EstagioAtual());
}

// Closing, inviting and adding participants follow the stage: Fechar is disabled only while
// quoting, and inviting and adding are allowed only while quoting. If the process is not closed,
// the winner and request buttons are decided by HabilitaDesabilitaBotaoVencedor.
void TF_CotacaoCompraDetalhe::AjustaEstagio(EstagioCotacao estagio)
{
    m_estagioTela = estagio;
    const int n = TotalFornecedores(true);
    const bool encerrada = m_estagioTela == EstagioCotacao::Encerrada;
    const bool cotando = m_estagioTela == EstagioCotacao::Cotando;
    if (!encerrada) {
        DBCkB_Redespacho->setEnabled(true);
        lbOrdemCompra->hide();
        DBTxtOrdemCompra->hide();
        HabilitaDesabilitaBotaoVencedor();
    } else {
        b_vencedor->setEnabled(false);
        b_AdicionaSolicitacao->setEnabled(false);
        b_ExcluiSolicitacao->setEnabled(false);
        lbOrdemCompra->show();
        DBTxtOrdemCompra->show();
        DBCkB_Redespacho->setEnabled(false);
    }
    b_FecharCotacao->setEnabled(!cotando);
    b_EnviarConvite->setEnabled(cotando);
    btnAdicionaFornecedor->setEnabled(cotando);
    // A panel built later takes the stage when it is built.
    for (int k = 1; k <= n; ++k)
        if (PainelFornecedor *p = PainelConstruido(k)) AplicaEstagioPainel(*p);
    AjustaLegendasEstagio();
}

// Panel buttons are enabled unless the process is closed; winner buttons only once winners are
// determined; closing a single quote only while quoting.
void TF_CotacaoCompraDetalhe::AplicaEstagioPainel(PainelFornecedor &p)
{
    const bool apurados = m_estagioTela == EstagioCotacao::VencedoresApurados;
    p.ui.PanelFornecedorBotoes->setEnabled(m_estagioTela != EstagioCotacao::Encerrada);
    p.ui.btnVencedor->setEnabled(apurados);
    p.ui.btnAlteraVencedor->setEnabled(apurados);
    p.ui.btnEncerrarCotacao->setEnabled(m_estagioTela == EstagioCotacao::Cotando);
}

// The winner button reads Obter while quoting and Limpar otherwise; Fechar changes caption for
// Indefinido and Encerrada.
void TF_CotacaoCompraDetalhe::AjustaLegendasEstagio()
{
    b_vencedor->setText(m_estagioTela == EstagioCotacao::Cotando ? tr("&Obter Vencedor") : tr("Limpar Venced&or"));
    switch (m_estagioTela) {
    case EstagioCotacao::Indefinido: b_FecharCotacao->setText(tr("&Liberar para Aprovação")); break;
    case EstagioCotacao::Encerrada: b_FecharCotacao->setText(tr("&Reabrir Compra")); break;
    default: b_FecharCotacao->setText(tr("&Fechar Compra")); break;
    }
}

// Counts the participants with a read row (i) and those marked encerrada = 1 (n). Example: 3 read
// and 3 closed enables the winner button and disables adding and removing requests; 3 read and 2
// closed, or none read, does the opposite.
void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    int i = 0, n = 0;
    const int total = TotalFornecedores(true);
    for (int k = 1; k <= total; ++k) {
        db::DataSet *q = FornecedorDoPainel(k);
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

// Items and participants are read again through one pipeline while a freshly read count is held,
// and the grids are refreshed inside the same loading message.
void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    ExecutaComLoading(this, tr("Carregando dados. Por favor aguarde..."), [this] {
        const ContagemLida contagem(this);
        db::Pipeline leitura(Q_Material->database());
        MontaConsultaMateriais(&leitura);
        OpenQueryFornecedor(&leitura);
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

// F3 opens the delivery-place search only when its button is enabled; the key is set to 0 so the
// edit does not handle it further.
void TF_CotacaoCompraDetalhe::DBEdit3KeyDown(int &key)
{
    if (key == Qt::Key_F3 && b_Local->isEnabled()) {
        key = 0;
        b_Local->click();
    }
}

// Only while the row is in edit: fills DESCRICAO_LOCAL from the delivery-place table for the typed
// code.
void TF_CotacaoCompraDetalhe::DBEdit3Exit()
{
    if (!MainTable || !MainTable->isEditing()) return;
    const QVariant codigo = MainTable->fieldValues(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    MainTable->fieldByName(QStringLiteral("DESCRICAO_LOCAL"))
        ->setValue(BuscaCampo(QStringLiteral("NORTA_MAT.LOCAL_ENTREGA"), QStringLiteral("DESCRICAO_LOCAL"),
                              QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), codigo));
}

// Focus moves to the code edit first. A null result means the search was left with nothing chosen
// and the row is not touched; otherwise the row is put in edit, the code set and its description
// filled.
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

// Shows the destination caption and value only while redespacho is checked.
void TF_CotacaoCompraDetalhe::DBCkB_RedespachoClick()
{
    const bool marcado = DBCkB_Redespacho->isChecked();
    Destino->setVisible(marcado);
    DBT_Destino->setVisible(marcado);
}

// Order matters: posting first, then the base close (which may still refuse), and the list is
// refreshed only when the close is accepted.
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

// Nothing is written without an open, non-empty process row.
void TF_CotacaoCompraDetalhe::GravaAoFechar()
{
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    // Once winners exist nothing typed is written (the posting would refuse it anyway).
    if (ExisteVencedor()) return;
    if (Q_Material->active()) {
        // updateRecord brings what is in the controls into the record before checking for changes;
        // the row is put in edit when needed so post has something to write.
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
    // Bounded by both the current count and the highest panel index created, so only panels that
    // exist are visited.
    for (int k = 1; k <= n && k <= FUltimoIndiceFornecedorCriado; ++k) {
        db::DataSet *q = FornecedorDoPainel(k);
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
