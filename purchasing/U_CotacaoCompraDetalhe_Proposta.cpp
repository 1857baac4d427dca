/*
 * Builds two copies of one purchase-quotation proposal layout over a single query: one for
 * printing and one for export as a PDF or spreadsheet file to send by mail. The constructor
 * creates the query first and then lays out each report with monta. Abre reopens the query for one
 * supplier quotation, and GravaArquivo writes the mail copy into the folder m_pasta. At print
 * time, the report handler loads the company logo and shows or hides the state registration. The
 * per-row handlers size each detail band to show or hide that row's observation memo.
 */
#include "U_CotacaoCompraDetalhe_Proposta.h"

#include "DocumentoBandas.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <i18n/LanguageDispatcher.h>

namespace {

// Names the SQL resource unit that Q_Proposta's statement is loaded from by db::sqlStatement.
const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalhe_Proposta");

using documento::campo;
using documento::fonte;
using documento::rotulo;

// Adds an outline shape with a half-point pen to a band. It is used for the boxes in the header,
// the detail rows and the footer.
report::Shape *caixa(report::Band *b, const QString &nome, qreal x, qreal y, qreal w, qreal h)
{
    auto *s = b->add<report::Shape>(nome, x, y, w, h);
    s->penWidth = 0.5;
    return s;
}

} // namespace

// Q_Proposta must exist before monta runs, because monta binds each report's dataSet and every
// data field to it.
TPropostaCotacao::TPropostaCotacao(QObject *parent) : QObject(parent)
{
    Q_Proposta = db::newDataSet(this, QStringLiteral("Q_Proposta"), db::sqlStatement(kUnidade, QStringLiteral("Q_Proposta")));
    ppReport1 = new report::Report(this);
    ppReport1->setObjectName(QStringLiteral("ppReport1"));
    ppReportMail = new report::Report(this);
    ppReportMail->setObjectName(QStringLiteral("ppReportMail"));
    monta(ppReport1, false);
    monta(ppReportMail, true);
}

TPropostaCotacao::~TPropostaCotacao() = default;

// The query is closed before the parameter changes so that open runs it again with the new
// quotation id. The id is bound as a Float parameter.
void TPropostaCotacao::Abre(const QVariant &idCotacaoCompraFornecedor)
{
    Q_Proposta->close();
    Q_Proposta->paramByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setTyped(idCotacaoCompraFornecedor, db::FieldType::Float);
    Q_Proposta->open();
}

// Only ppReportMail is written. The file names are fixed, so a second call overwrites the earlier
// file in the same folder. The spreadsheet branch returns what writeSpreadsheet returns, while the
// PDF branch returns the path it built.
QString TPropostaCotacao::GravaArquivo(bool planilha)
{
    if (!m_pasta.isValid()) throw db::Exception(tr("Não foi possível criar a pasta temporária: %1").arg(m_pasta.errorString()));
    if (planilha) return ppReportMail->writeSpreadsheet(m_pasta.filePath(QStringLiteral("COTACAO.XLS")));
    const QString pdf = m_pasta.filePath(QStringLiteral("COTACAO.PDF"));
    ppReportMail->writePdf(pdf);
    return pdf;
}

// The mail flag switches the column headings to one line, picks different band and memo names, and
// selects which members receive the detail band and memo. Everything else is shared, including the
// query and the report-level BeforePrint handler.
void TPropostaCotacao::monta(report::Report *r, bool mail)
{
    r->documentName = tr("Proposta de Compra");
    r->page.paper = QPageSize::A4;
    r->page.orientation = QPageLayout::Portrait;
    r->page.margins = QMarginsF(report::mm(6.35), report::mm(6.35), report::mm(6.35), report::mm(6.35));
    r->dataSet = Q_Proposta;
    r->disableControls = true;
    r->BeforePrint = [this](report::Report *rel) { ppReport1BeforePrint(rel); };
    const qreal W = r->page.printableWidth();
    db::DataSet *P = Q_Proposta;

    // Grouping on CODIGO_FORNECEDOR with newPage starts each supplier on a fresh page and repeats
    // the header and footer bands per supplier.
    report::Group *g = r->addGroup(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("ppGroup1"));
    g->newPage = true;
    report::Band *h = g->header;
    h->setObjectName(QStringLiteral("ppGroupHeaderBand1"));

    // Company.
    caixa(h, QStringLiteral("ppShape1"), 0, 0, W, 80);
    // The image is left empty here and filled at print time by ppReport1BeforePrint, which finds
    // it by the name ppImage1.
    h->add<report::Image>(QStringLiteral("ppImage1"), 4, 4, 110, 50);
    report::DBText *empresa = campo(h, QStringLiteral("txtRazaoSocialEmpresa"), P, QStringLiteral("RAZAO_SOCIAL_EMPRESA"),
                                    120, 4, W - 124);
    empresa->font = fonte(10, true);
    const QStringList rotulosEmpresa = {tr("Endereço:"), tr("Município:"), tr("Fone/Fax:"), tr("CNPJ / I.E:")};
    const char *camposEmpresa[] = {"ENDERECO_EMPRESA", "MUNICIPIO_EMPRESA", "FONE_FAX_EMPRESA", "CNPJ_IE_EMPRESA"};
    // The four label and field pairs stack 14 points apart, at y = 22, 36, 50 and 64, all inside
    // the 80-high company box.
    for (int i = 0; i < 4; ++i) {
        rotulo(h, QStringLiteral("ppLabelEmpresa%1").arg(i + 1), rotulosEmpresa[i], 120, 22 + 14 * i);
        campo(h, QStringLiteral("txt") + QLatin1String(camposEmpresa[i]), P, QLatin1String(camposEmpresa[i]), 190,
              22 + 14 * i, W - 194);
    }

    // The process and the request.
    qreal y = 86;
    rotulo(h, QStringLiteral("ppLabelProcesso"), tr("Processo Compra:"), 0, y);
    report::DBText *processo = campo(h, QStringLiteral("txtNumeroProcesso"), P, QStringLiteral("NUMERO_PROCESSO"), 95, y, 160);
    processo->font = fonte(8, true);
    rotulo(h, QStringLiteral("ppLabelDataEntrega"), tr("Data Entrega:"), W - 200, y);
    campo(h, QStringLiteral("txtDataEntrega"), P, QStringLiteral("DATA_ENTREGA"), W - 125, y, 120, QStringLiteral("dd/mm/yyyy"));
    y += 16;
    rotulo(h, QStringLiteral("ppLabelSolicitamos"), tr("Solicitamos proposta para fornecimento de materiais abaixo relacionados."),
           0, y, 0, false);
    y += 14;
    rotulo(h, QStringLiteral("ppLabelDevolver"), tr("Obs: Devolver sua proposta neste mesmo impresso."), 0, y);

    // Supplier.
    y += 18;
    caixa(h, QStringLiteral("ppShape2"), 0, y, W, 64);
    // xd is where the right half of the supplier box begins, 10 points past the middle.
    const qreal xd = W / 2 + 10;
    rotulo(h, QStringLiteral("ppLabelFornecedor"), tr("Fornecedor:"), 4, y + 2);
    report::DBText *fornecedor = campo(h, QStringLiteral("txtNomeFornecedor"), P, QStringLiteral("NOME_FORNECEDOR"), 80, y + 2, W - 84);
    fornecedor->font = fonte(8, true);
    rotulo(h, QStringLiteral("ppLabelEnderecoFornecedor"), tr("Endereço:"), 4, y + 16);
    campo(h, QStringLiteral("txtEndereco"), P, QStringLiteral("ENDERECO"), 80, y + 16, xd - 84);
    rotulo(h, QStringLiteral("ppLabelCnpj"), tr("CNPJ:"), 4, y + 30);
    campo(h, QStringLiteral("txtCgc"), P, QStringLiteral("CGC"), 80, y + 30, 130);
    // ppReport1BeforePrint looks up this label and the field below it by name to toggle their
    // visibility.
    rotulo(h, QStringLiteral("lblInscricaoEstadual"), tr("Inscr. Estadual:"), 215, y + 30);
    campo(h, QStringLiteral("txtInscricaoEstadual"), P, QStringLiteral("INSCRICAO_ESTADUAL"), 290, y + 30,
                          xd - 294);
    rotulo(h, QStringLiteral("ppLabelCidade"), tr("Cidade:"), 4, y + 44);
    campo(h, QStringLiteral("txtCidade"), P, QStringLiteral("CIDADE"), 80, y + 44, 180);
    rotulo(h, QStringLiteral("ppLabelCep"), tr("CEP:"), 265, y + 44);
    campo(h, QStringLiteral("txtCep"), P, QStringLiteral("CEP"), 295, y + 44, 80);
    rotulo(h, QStringLiteral("ppLabelVendedor"), tr("Vendedor(a):"), xd, y + 16);
    campo(h, QStringLiteral("txtNomeVendedor"), P, QStringLiteral("NOME_VENDEDOR"), xd + 70, y + 16, W - xd - 74);
    rotulo(h, QStringLiteral("ppLabelFone"), tr("Fone:"), xd, y + 30);
    campo(h, QStringLiteral("txtFone"), P, QStringLiteral("FONE"), xd + 70, y + 30, W - xd - 74);
    rotulo(h, QStringLiteral("ppLabelFax"), tr("Fax:"), xd, y + 44);
    campo(h, QStringLiteral("txtFax"), P, QStringLiteral("FAX"), xd + 70, y + 44, W - xd - 74);
    y += 68;
    rotulo(h, QStringLiteral("ppLabelEmail"), tr("e-mail:"), 0, y);
    campo(h, QStringLiteral("txtEmailComprador"), P, QStringLiteral("E_MAIL_COMPRADOR"), 50, y, W - 54);

    // Column headings; the file sent by mail keeps one line of headings.
    y += 18;
    // impresso holds up to two heading lines for the printed copy; an empty entry draws nothing.
    // mail holds the single heading for the mail copy, and an empty value drops that column's
    // heading, as for Seq.
    struct Coluna {
        const char *nome;
        QString impresso[2];
        QString mail;
        qreal x, w;
    };
    const Coluna colunas[] = {
        {"Seq", {tr("SEQ"), QString()}, QString(), 0, 26},
        {"Codigo", {tr("CÓDIGO"), tr("INTERNO")}, tr("INTERNO"), 26, 50},
        {"Produto", {tr("PRODUTO"), QString()}, tr("PRODUTO"), 76, 250},
        {"Qtde", {tr("QTDE"), QString()}, tr("QTDE"), 326, 56},
        {"Und", {tr("UND"), QString()}, QStringLiteral("  ") + tr("UND"), 382, 34},
        {"Imposto", {tr("IMPOSTO"), QString()}, tr("IMPOSTO"), 416, 60},
        {"Marca", {tr("MARCA"), QString()}, tr("MARCA"), 476, 70},
        {"Unitario", {tr("VALOR"), tr("UNITÁRIO")}, tr("UNITÁRIO"), 546, 70},
        {"Total", {tr("VALOR"), tr("TOTAL")}, tr("TOTAL"), 616, 70},
        {"Prazo", {tr("PRAZO"), tr("ENTREGA")}, tr("ENTREGA"), 686, W - 686},
    };
    // In mail mode, the single heading sits at y + 7. In print mode, line one sits at y and line
    // two at y + 14; for example, Codigo prints CÓDIGO above INTERNO.
    for (const Coluna &c : colunas) {
        if (mail) {
            if (c.mail.isEmpty()) continue;
            rotulo(h, QStringLiteral("ppLabelTitulo") + QLatin1String(c.nome), c.mail, c.x, y + 7, c.w, true, 7);
            continue;
        }
        for (int linha = 0; linha < 2; ++linha)
            if (!c.impresso[linha].isEmpty())
                rotulo(h, QStringLiteral("ppLabelTitulo%1%2").arg(QLatin1String(c.nome)).arg(linha + 1), c.impresso[linha], c.x,
                       y + 14 * linha, c.w, true, 7);
    }
    // A height of 30 below y leaves room for two 14-point heading lines.
    h->height = y + 30;

    // One material.
    report::Band *d = r->addBand(report::BandKind::Detail, mail ? QStringLiteral("ppDetailBand2") : QStringLiteral("ppDetailBand1"));
    // The band starts at full height with the memo. observacao shrinks it back to base for rows
    // without an observation.
    const qreal base = report::inch(AlturaSemObservacao);
    d->height = base + report::inch(AlturaObservacao) + 2;
    auto *seq = d->add<report::SysData>(QStringLiteral("ppDBCalcSeq"), 0, 4, 24, 14);
    seq->kind = report::SysData::DetailNo;
    seq->font = fonte(7);
    seq->alignment = Qt::AlignRight | Qt::AlignVCenter;
    campo(d, QStringLiteral("txtCodigoMaterial"), P, QStringLiteral("CODIGO_MATERIAL"), 28, 4, 46);
    report::DBText *produto = campo(d, QStringLiteral("txtNomeProduto"), P, QStringLiteral("NOME_PRODUTO"), 76, 4, 248);
    produto->wordWrap = true;
    campo(d, QStringLiteral("txtQuantidadeCompra"), P, QStringLiteral("QUANTIDADE_COMPRA"), 326, 4, 54, QStringLiteral("#,0.##"),
          Qt::AlignRight | Qt::AlignVCenter);
    campo(d, QStringLiteral("txtUnidadeCompra"), P, QStringLiteral("UNIDADE_COMPRA"), 386, 4, 30);
    // Boxes for the supplier to fill in.
    const qreal caixas[][2] = {{418, 56}, {478, 66}, {548, 66}, {618, 66}, {688, W - 690}};
    int i = 0;
    // ++i numbers the boxes ppShapeCaixa1 to ppShapeCaixa5. Each box runs from y = 2 down to base
    // - 4.
    for (const auto &c : caixas) caixa(d, QStringLiteral("ppShapeCaixa%1").arg(++i), c[0], 2, c[1], base - 6);
    // The memo sits just below the fill-in boxes, at base - 2, and spans from the code column to
    // the right edge.
    auto *memo = d->add<report::Memo>(mail ? QStringLiteral("ppMemo3") : QStringLiteral("ppMemo1"), 28, base - 2, W - 28,
                                      report::inch(AlturaObservacao));
    memo->font = fonte(7);
    memo->wordWrap = true;
    memo->stretch = true;
    // The band and memo are kept in members so that each report's per-row handler resizes its own
    // pair and never the other report's.
    if (mail) {
        ppDetailBand2 = d;
        ppMemo3 = memo;
        d->BeforePrint = [this](report::Band *) { ppDetailBand2BeforePrint(); };
    } else {
        ppDetailBand1 = d;
        ppMemo1 = memo;
        d->BeforePrint = [this](report::Band *) { ppDetailBand1BeforePrint(); };
    }

    // Delivery and the terms the supplier fills in.
    report::Band *f = g->footer;
    f->setObjectName(QStringLiteral("ppGroupFooterBand1"));
    f->add<report::Line>(QStringLiteral("ppLineRodape"), 0, 2, W, 1);
    rotulo(f, QStringLiteral("ppLabelLocalEntrega"), tr("Local de Entrega:"), 0, 6);
    campo(f, QStringLiteral("txtDescricaoLocal"), P, QStringLiteral("DESCRICAO_LOCAL"), 95, 6, W - 95);
    campo(f, QStringLiteral("txtEnderecoEntrega"), P, QStringLiteral("ENDERECO_ENTREGA"), 95, 20, W - 95);
    campo(f, QStringLiteral("txtInscricaoEntrega"), P, QStringLiteral("INSCRICAO_ENTREGA"), 95, 34, W - 95);
    rotulo(f, QStringLiteral("ppLabelObs"), tr("OBS:"), 0, 52);
    report::DBText *obs = campo(f, QStringLiteral("txtDescricaoProcesso"), P, QStringLiteral("DESCRICAO_PROCESSO"), 95, 52, W - 95);
    obs->wordWrap = true;
    obs->stretch = true;
    caixa(f, QStringLiteral("ppShapeCondicoes"), 0, 72, W, 86);
    rotulo(f, QStringLiteral("ppLabelCondicoes"), tr("Condições de Fornecimentos:"), 4, 74);
    const QStringList condicoes = {
        tr("Pagamento:"),
        tr("Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar"),
        tr("Entrega Local:"),
        tr("Frete:"),
        tr("Prazo Entrega:"),
        tr("Valor Total:"),
    };
    // Even k goes in the left column at x = 8, and odd k goes at W / 2. k / 2 picks the row at y =
    // 90, 110 or 130; for example, Frete: (k = 3) lands on the right at y = 110, inside the box
    // from 72 to 158.
    for (int k = 0; k < condicoes.size(); ++k)
        rotulo(f, QStringLiteral("ppLabelCondicao%1").arg(k + 1), condicoes[k], k % 2 ? W / 2 : 8, 90 + 20 * (k / 2), 0, false);
    // A height of 162 covers the conditions box, which ends at 72 + 86 = 158.
    f->height = 162;

    // Page footer.
    report::Band *p = r->addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    p->height = 20;
    p->add<report::Line>(QStringLiteral("ppLinePagina"), 0, 1, W, 1);
    rotulo(p, QStringLiteral("ppLabelSistema"), tr("NORTA - Sistemas Corporativos"), 0, 4, 0, false, 7);
    rotulo(p, QStringLiteral("ppLabelEmissao"), tr("Emissão:"), W - 300, 4, 0, false, 7);
    // The print date and time sit between the Emissão label at W - 300 and the page number, which
    // occupies the last 120 points.
    auto *quando = p->add<report::SysData>(QStringLiteral("ppSystemVariable1"), W - 255, 4, 120, 14);
    quando->kind = report::SysData::DateTime;
    quando->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    quando->font = fonte(7);
    auto *pagina = p->add<report::SysData>(QStringLiteral("ppSystemVariable2"), W - 120, 4, 120, 14);
    pagina->kind = report::SysData::PageNumber;
    pagina->font = fonte(7);
    pagina->alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// Both reports use this handler. It returns early when no group exists, since the logo and
// registration fields live in the first group's header. Setting tag to 1 before the load means the
// logo is fetched at most once per report object, and a failed load is not retried on later
// prints.
void TPropostaCotacao::ppReport1BeforePrint(report::Report *relatorio)
{
    if (relatorio->groups().empty()) return;
    report::Band *b = relatorio->groups().front()->header;
    if (auto *logo = qobject_cast<report::Image *>(b->element(QStringLiteral("ppImage1")));
        logo && logo->visible && logo->tag == 0) {
        logo->tag = 1;
        // A logo that cannot be read leaves the box empty.
        try {
            logo->picture = GetLogotipoEmpresa();
        } catch (const std::exception &) {
        }
    }
    // The state registration is a Brazilian register: not shown in Spanish.
    const bool ie = i18n::LanguageDispatcher::current() != i18n::Spanish;
    for (const char *nome : {"lblInscricaoEstadual", "txtInscricaoEstadual"})
        if (report::Element *e = b->element(QLatin1String(nome))) e->visible = ie;
}

// Reads OBSERVACAO from the current record and trims it. A blank or whitespace-only value hides
// the memo and shrinks the band to the row height alone. Otherwise, the memo is prefixed with the
// Observação label and the band is restored to the full height that monta gave it.
void TPropostaCotacao::observacao(report::Band *banda, report::Memo *memo)
{
    const QString texto = Q_Proposta->fieldByName(QStringLiteral("OBSERVACAO"))->asString().trimmed();
    if (texto.isEmpty()) {
        memo->visible = false;
        banda->height = report::inch(AlturaSemObservacao);
        return;
    }
    memo->visible = true;
    memo->height = report::inch(AlturaObservacao);
    memo->text = tr("Observação:") + QLatin1Char(' ') + texto;
    banda->height = report::inch(AlturaSemObservacao) + report::inch(AlturaObservacao) + 2;
}

// Each handler pairs its report's detail band with that report's memo; the printed copy uses
// ppMemo1 and the mail copy uses ppMemo3.
void TPropostaCotacao::ppDetailBand1BeforePrint() { observacao(ppDetailBand1, ppMemo1); }
void TPropostaCotacao::ppDetailBand2BeforePrint() { observacao(ppDetailBand2, ppMemo3); }
