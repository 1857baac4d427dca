/*
 * Shows the accounting inconsistencies of the query Q_Inconsistencia in a read-only grid and
 * prints them as a report with the company and period in its header. The constructor creates the
 * query and its data source, loads the Designer UI, moves that UI's toolbar onto the form, wires
 * the print button and builds the report. FormCreate later computes the company name and period
 * strings. The report's BeforePrint hook copies them into the header labels on each print, so the
 * header shows whatever FormCreate left in those two fields.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "U_NORTA.h"
#include "ui_U_ProcessarContabilizacaoInconsistencia.h"

#include <db/DataSet.h>
#include <db/SqlResource.h>
#include <report/Report.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), m_ui(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The statement text comes from the named SQL resource rather than from inline text. The query
    // is only created here, not opened.
    Q_Inconsistencia = db::newDataSet(this, QStringLiteral("Q_Inconsistencia"),
                                      db::sqlStatement(QStringLiteral("U_ProcessarContabilizacaoInconsistencia"),
                                                       QStringLiteral("Q_Inconsistencia")));
    DS_Inconsistencia = new db::DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    // AdoptUi turns a Designer divider into a separator action that carries the divider's name, as
    // the AdoptUi test checks. That is why this lookup has to come after AdoptUi; it returns null
    // if no direct child of ToolBar1 has that name.
    ToolButton1 = ToolBar1->findChild<QAction *>(QStringLiteral("ToolButton1"), Qt::FindDirectChildrenOnly);
    B_Imprime = m_ui->B_Imprime;
    ui::on(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    cxGrid1 = m_ui->cxGrid1;
    // The form only lists inconsistencies, so the grid takes no edits.
    cxGrid1->setReadOnly(true);
    // The report binds Q_Inconsistencia into its bands and memo, so it must be built after the
    // query exists.
    montaRelatorio();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslate()
{
    m_ui->retranslateUi(this);
}

// The printed list: title, company and period, one line per inconsistency
// with its whole description, and the footer of the system's reports.
void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    using namespace report;
    Relatorio = new Report(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    Relatorio->documentName = tr("Inconsistências Contábeis");
    Relatorio->dataSet = Q_Inconsistencia;
    Relatorio->disableControls = true;
    Relatorio->device = Report::Device::Printer;
    // The columns run left to right with a 4-point gap between them: each x is the previous x plus
    // width plus 4, so 0+52+4=56, 56+70+4=130, and so on up to 264+80+4=348. The description
    // column takes whatever remains of the printable width, for example 192 on a 540-wide page.
    const qreal largura = Relatorio->page.printableWidth();
    struct Coluna { const char *campo; QString titulo; qreal x, largura; };
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", tr("Empresa"), 0, 52},
        {"DATA", tr("Data"), 56, 70},
        {"CHAVE", tr("Chave"), 130, 70},
        {"ESPECIE", tr("Espécie"), 204, 56},
        {"DOCUMENTO", tr("Documento"), 264, 80},
        {"DESCRICAO_ERRO", tr("Descrição"), 348, largura - 348},
    };

    // A height of 92 holds the title at y 0 (24 high), the company at 32, the period at 50, the
    // column titles at 72 and the rule at 90.
    Band *cabecalho = Relatorio->addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"));
    cabecalho->height = 92;
    Label *titulo = cabecalho->addLabel(QStringLiteral("ppLabel1"), tr("Relação Inconsistências Contabilização"), 0, 0,
                                        largura, 24);
    titulo->font = defaultFont(14, true);
    titulo->alignment = Qt::AlignCenter;
    const QFont negrito = defaultFont(9, true);
    cabecalho->addLabel(QStringLiteral("ppLabel2"), tr("Empresa:"), 0, 32)->font = negrito;
    pplbEmpresa = cabecalho->addLabel(QStringLiteral("pplbEmpresa"), QString(), 64, 32, largura - 64);
    pplbEmpresa->font = defaultFont(9);
    cabecalho->addLabel(QStringLiteral("ppLabel3"), tr("Período:"), 0, 50)->font = negrito;
    pplbPeriodo = cabecalho->addLabel(QStringLiteral("pplbPeriodo"), QString(), 64, 50, largura - 64);
    pplbPeriodo->font = defaultFont(9);
    // Each title label is named after its field, for example "ppTituloDATA", so every name in the
    // band stays distinct.
    for (const Coluna &c : colunas)
        cabecalho->addLabel(QStringLiteral("ppTitulo") + QString::fromLatin1(c.campo), c.titulo, c.x, 72, c.largura)->font =
            negrito;
    cabecalho->add<Line>(QStringLiteral("ppLine1"), 0, 90, largura, 1);

    Band *detalhe = Relatorio->addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"));
    detalhe->height = 18;
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // The description goes into a memo so that its whole text prints. Every other field is a
        // single-line DBText.
        if (campo == QLatin1String("DESCRICAO_ERRO")) {
            auto *memo = detalhe->add<DBMemo>(QStringLiteral("ppDBMemo1"), c.x, 1, c.largura, 16);
            memo->dataSet = Q_Inconsistencia;
            memo->dataField = campo;
            memo->font = defaultFont(9);
        } else {
            // Each text field is drawn 4 narrower than its column, so the Data text is 66 wide
            // inside its 70 slot.
            detalhe->addDBText(QStringLiteral("ppDB") + campo, Q_Inconsistencia, campo, c.x, 1, c.largura - 4)->font =
                defaultFont(9);
        }
    }

    Band *rodape = Relatorio->addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    rodape->height = 24;
    rodape->add<Line>(QStringLiteral("ppLine2"), 0, 0, largura, 1);
    rodape->addLabel(QStringLiteral("ppLabel10"), tr("Norta - Sistemas Corporativos - RB"), 0, 5);
    // The footer's right-hand items are placed from the printable width: the "Emissão" label at
    // -300, the date at -240, "Pag." at -90, and the page number filling the last 50.
    rodape->addLabel(QStringLiteral("ppLabel11"), tr("Emissão:"), largura - 300, 5);
    auto *emissao = rodape->add<SysData>(QStringLiteral("ppSystemVariable1"), largura - 240, 5, 110, 16);
    emissao->kind = SysData::Date;
    rodape->addLabel(QStringLiteral("ppLabel12"), tr("Pag.:"), largura - 90, 5);
    rodape->add<SysData>(QStringLiteral("ppSystemVariable2"), largura - 50, 5, 50, 16)->kind = SysData::PageNumber;

    // The header labels are filled on every print, not at build time. FormCreate runs after this
    // constructor, so the strings it sets are only known by the time Print is called.
    Relatorio->BeforePrint = [this](Report *) { RelatorioBeforePrint(); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The current company code comes as a QVariant and is converted to the double that
    // GetNomeEmpresa takes.
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    // The period starts and ends on the server's date, not the local clock, giving "dd/MM/yyyy a
    // dd/MM/yyyy" with the same date on both sides.
    const QString hoje = GetDataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    pplbEmpresa->setCaption(sEmpresaContabil);
    pplbPeriodo->setCaption(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The engine's printer dialog decides the printer.
    Relatorio->device = report::Report::Device::Printer;
    // Print fires the BeforePrint hook, which fills the company and period labels before the pages
    // are laid out.
    Relatorio->Print();
}
