/*
 * Lays out and fills the purchase-order document printed or rendered to PDF for each order of a
 * process. The constructor creates five datasets from SQL statements that share their names, then
 * builds a group header, a detail band with a nested request subreport, a group footer and a page
 * footer, all bound to fields of Q_Relatorio or Q_Solicitacao. AbreRelatorio reopens Q_Relatorio,
 * which fires Q_RelatorioAfterOpen to load the special conditions and install the CNPJ masks.
 * During printing the band and element hooks reopen the instalment and request queries for the
 * current order or item, switch captions and visibility, and record every order whose header has
 * printed, optionally marking it as sent.
 */
#include "U_CotacaoCompraEnviarOrdemCompra_Documento.h"

#include "DocumentoBandas.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/SqlResource.h>

namespace {

// Unit under which db::sqlStatement looks up every statement of this file, both in consulta and in
// AtualizarOrdemCompra.
const QString kUnidade = QStringLiteral("U_CotacaoCompraEnviarOrdemCompra");
// Two-decimal money mask; the part after the semicolon formats negative values. kUnitario below is
// the same with five decimals for unit prices.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");
const QString kUnitario = QStringLiteral("#,0.00000;-#,0.00000");

// The dataset's object name and the key of its SQL statement are the same string, so each
// dataset's name must match a statement of kUnidade.
db::DataSet *consulta(QObject *dono, const QString &nome)
{
    return db::newDataSet(dono, nome, db::sqlStatement(kUnidade, nome));
}

using documento::campo;
using documento::fonte;
using documento::rotulo;

} // namespace

// Walks the mask once. Each 0, 9 or # takes the next character of the input, and any other mask
// character is copied literally. Example: "12345678000190" with "00.000.000/0000-00" gives
// "12.345.678/0001-90"; "123" with "00.000" gives "12.3".
QString AplicaMascaraNumerica(const QString &digitos, const QString &mascara)
{
    // A blank mask or empty text leaves the text untouched.
    if (mascara.trimmed().isEmpty() || digitos.isEmpty()) return digitos;
    QString saida;
    qsizetype i = 0;
    for (QChar m : mascara) {
        if (m == u'0' || m == u'9' || m == u'#') {
            // Input exhausted: the rest of the mask is dropped.
            if (i >= digitos.size()) break;
            saida += digitos.at(i++);
        } else if (i < digitos.size()) {
            saida += m;
        }
    }
    // Characters beyond the mask's placeholders are kept unformatted at the end.
    saida += digitos.mid(i);
    return saida;
}

// A4 portrait with 6.35 mm margins on every side.
TOrdemCompraDocumento::TOrdemCompraDocumento(QObject *parent) : report::Report(parent)
{
    setObjectName(QStringLiteral("ppReport1"));
    documentName = tr("Ordem de Compra");
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.margins = QMarginsF(report::mm(6.35), report::mm(6.35), report::mm(6.35), report::mm(6.35));

    // The datasets must exist before the layout methods run, because those bind their fields to
    // Q_Relatorio and Q_Solicitacao.
    Q_Relatorio = consulta(this, QStringLiteral("Q_Relatorio"));
    Q_Solicitacao = consulta(this, QStringLiteral("Q_Solicitacao"));
    Q_PagamentoCompra = consulta(this, QStringLiteral("Q_PagamentoCompra"));
    Q_CondicaoFE = consulta(this, QStringLiteral("Q_CondicaoFE"));
    Q_CondicaoF = consulta(this, QStringLiteral("Q_CondicaoF"));
    // Hooked on AfterOpen, so every reopening by AbreRelatorio refreshes the conditions and the
    // CNPJ masks.
    Q_Relatorio->AfterOpen = [this](db::DataSet *) { Q_RelatorioAfterOpen(); };
    // Q_Relatorio drives the report: one detail band per row, grouped by order.
    dataSet = Q_Relatorio;
    // Walking the orders must not drag any grid bound to these datasets along.
    disableControls = true;

    // montaCabecalho creates ppGroup1, whose footer montaRodape fills, so this order of calls is
    // required.
    montaCabecalho();
    montaItens();
    montaRodape();

    BeforePrint = [this](report::Report *) { ppReport1BeforePrint(); };
}

TOrdemCompraDocumento::~TOrdemCompraDocumento() = default;

// Builds ppGroup1's header. The group breaks on ordem_compra with newPage set, so each order
// starts on a new page. Right-hand blocks are placed relative to the printable width W.
void TOrdemCompraDocumento::montaCabecalho()
{
    const qreal W = page.printableWidth();
    ppGroup1 = addGroup(QStringLiteral("ordem_compra"), QStringLiteral("ppGroup1"));
    ppGroup1->newPage = true;
    report::Band *h = ppGroupHeaderBand1 = ppGroup1->header;
    // Tall enough for the item-title row placed at 316 with height 14.
    h->height = 330;
    h->AfterPrint = [this](report::Band *) { ppGroupHeaderBand1AfterPrint(); };
    db::DataSet *R = Q_Relatorio;

    // Company block.
    auto *moldura = h->add<report::Shape>(QStringLiteral("ppShape1"), 0, 0, W, 82);
    moldura->penWidth = 1;
    // Left empty here; the logo is loaded once, at print time, by ppReport1BeforePrint.
    ppImage1 = h->add<report::Image>(QStringLiteral("ppImage1"), 4, 4, 110, 50);
    report::DBText *emp = campo(h, QStringLiteral("txtEmpresa"), R, QStringLiteral("EMPRESA"), 120, 4, 400);
    emp->font = fonte(10, true);
    rotulo(h, QStringLiteral("ppLabel1"), tr("Endereço:"), 120, 22);
    campo(h, QStringLiteral("txtEmpEndereco"), R, QStringLiteral("EMP_ENDERECO"), 175, 22, 300);
    rotulo(h, QStringLiteral("ppLabel2"), tr("Município:"), 120, 36);
    campo(h, QStringLiteral("txtEmpMunicipio"), R, QStringLiteral("EMP_MUNICIPIO"), 175, 36, 300);
    rotulo(h, QStringLiteral("ppLabel3"), tr("Fone/Fax:"), 120, 50);
    campo(h, QStringLiteral("txtEmpFoneFax"), R, QStringLiteral("EMP_FONE_FAX"), 175, 50, 300);
    rotulo(h, QStringLiteral("ppLabel4"), tr("CNPJ / I.E."), 120, 64);
    // Kept as a member so Q_RelatorioAfterOpen can attach the CNPJ mask to it.
    txtEmpCnpj = campo(h, QStringLiteral("txtEmpCnpj"), R, QStringLiteral("EMP_CNPJ"), 175, 64, 110);
    rotulo(h, QStringLiteral("ppLabel5"), QStringLiteral("/"), 286, 64, 8, false);
    campo(h, QStringLiteral("txtEmpIE"), R, QStringLiteral("EMP_IE"), 296, 64, 120);
    rotulo(h, QStringLiteral("ppLabel6"), tr("Faturar para:"), 4, 64);
    // Order number and emission date at the right.
    report::Label *oc = rotulo(h, QStringLiteral("ppLabel7"), tr("Ordem de Compra Nº"), W - 210, 8, 0, true, 10);
    oc->autoSize = true;
    report::DBText *num = campo(h, QStringLiteral("txtOrdemCompra"), R, QStringLiteral("ORDEM_COMPRA"), W - 210, 26, 200);
    num->font = fonte(12, true);
    rotulo(h, QStringLiteral("ppLabel8"), tr("Emissão:"), W - 210, 50);
    campo(h, QStringLiteral("txtDataEmissao"), R, QStringLiteral("DATA_EMISSAO"), W - 160, 50, 150, QStringLiteral("dd/mm/yyyy"));

    // Supplier block.
    qreal y = 88;
    auto *fornecedor = h->add<report::Shape>(QStringLiteral("ppShape2"), 0, y, W, 76);
    fornecedor->penWidth = 1;
    rotulo(h, QStringLiteral("ppLabel9"), tr("Fornecedor:"), 4, y + 4);
    report::DBText *forn = campo(h, QStringLiteral("txtFornecedor"), R, QStringLiteral("FORNECEDOR"), 70, y + 4, 420);
    forn->font = fonte(8, true);
    rotulo(h, QStringLiteral("ppLabel10"), tr("Endereço:"), 4, y + 18);
    campo(h, QStringLiteral("txtForEndereco"), R, QStringLiteral("FOR_ENDERECO"), 70, y + 18, 300);
    rotulo(h, QStringLiteral("ppLabel11"), tr("CNPJ:"), 4, y + 32);
    // Kept as a member for the same mask as txtEmpCnpj.
    txtForCgc = campo(h, QStringLiteral("txtForCgc"), R, QStringLiteral("FOR_CGC"), 70, y + 32, 130);
    rotulo(h, QStringLiteral("ppLabel12"), tr("I.E.:"), 210, y + 32);
    campo(h, QStringLiteral("txtForIE"), R, QStringLiteral("FOR_INSCRICAO_ESTADUAL"), 240, y + 32, 130);
    rotulo(h, QStringLiteral("ppLabel13"), tr("Cidade:"), 4, y + 46);
    campo(h, QStringLiteral("txtForCidade"), R, QStringLiteral("FOR_CIDADE"), 70, y + 46, 200);
    rotulo(h, QStringLiteral("ppLabel14"), tr("Cep:"), 280, y + 46);
    campo(h, QStringLiteral("txtForCep"), R, QStringLiteral("FOR_CEP"), 310, y + 46, 80);
    rotulo(h, QStringLiteral("ppLabel15"), tr("Vendedor(a):"), 4, y + 60);
    campo(h, QStringLiteral("txtNomeVendedor"), R, QStringLiteral("NOME_VENDEDOR"), 70, y + 60, 200);
    // Contact column: its fields start at xd + 45 and are 200 wide, so they end 5 short of the
    // right edge.
    const qreal xd = W - 250;
    rotulo(h, QStringLiteral("ppLabel16"), tr("Fone:"), xd, y + 4);
    campo(h, QStringLiteral("txtForFone"), R, QStringLiteral("FOR_FONE"), xd + 45, y + 4, 200);
    rotulo(h, QStringLiteral("ppLabel17"), tr("Fax:"), xd, y + 18);
    campo(h, QStringLiteral("txtForFax"), R, QStringLiteral("FOR_FAX"), xd + 45, y + 18, 200);
    rotulo(h, QStringLiteral("ppLabel18"), tr("E-Mail:"), xd, y + 32);
    campo(h, QStringLiteral("txtEmailFornecedor"), R, QStringLiteral("E_MAIL_FORNECEDOR"), xd + 45, y + 32, 200);
    rotulo(h, QStringLiteral("ppLabel19"), tr("Moeda:"), xd, y + 46);
    campo(h, QStringLiteral("txtDescricaoMoeda"), R, QStringLiteral("DESCRICAO_MOEDA"), xd + 45, y + 46, 200);

    // Terms, instalments, delivery.
    y = 170;
    // Its BeforePrint reopens Q_PagamentoCompra for the current order, which the instalment memos
    // added after it then list.
    ppShape3 = h->add<report::Shape>(QStringLiteral("ppShape3"), 0, y, W, 128);
    ppShape3->BeforePrint = [this](report::Element *) { ppShape3Print(); };
    rotulo(h, QStringLiteral("ppLabel20"), tr("Frete:"), 4, y + 4);
    campo(h, QStringLiteral("txtTipoFrete"), R, QStringLiteral("TIPO_FRETE"), 110, y + 4, 120);
    rotulo(h, QStringLiteral("ppLabel21"), tr("Prazo de Entrega:"), 4, y + 18);
    campo(h, QStringLiteral("txtPrevisao"), R, QStringLiteral("PREVISAO"), 110, y + 18, 240);
    rotulo(h, QStringLiteral("ppLabel22"), tr("Condições de Pagamento:"), 4, y + 32);
    report::DBText *cond = campo(h, QStringLiteral("txtCondicaoPagamento"), R, QStringLiteral("CONDICAO_PAGAMENTO"), 140, y + 32, 240);
    // Long payment terms wrap inside the box instead of being cut.
    cond->wordWrap = true;
    rotulo(h, QStringLiteral("ppLabel23"), tr("Processo de Compra:"), 4, y + 46);
    campo(h, QStringLiteral("txtProcesso"), R, QStringLiteral("PROCESSO"), 110, y + 46, 120);
    rotulo(h, QStringLiteral("ppLabel24"), tr("Local Entrega:"), 4, y + 60);
    campo(h, QStringLiteral("txtDescricaoLocal"), R, QStringLiteral("DESCRICAO_LOCAL"), 110, y + 60, 280);
    rotulo(h, QStringLiteral("ppLabel25"), tr("Endereço Entrega:"), 4, y + 74);
    campo(h, QStringLiteral("txtEnderecoEntrega"), R, QStringLiteral("ENDERECO_ENTREGA"), 110, y + 74, 280);
    rotulo(h, QStringLiteral("ppLabel26"), tr("Bairro Entrega:"), 4, y + 88);
    campo(h, QStringLiteral("txtBairroEntrega"), R, QStringLiteral("BAIRRO_ENTREGA"), 110, y + 88, 150);
    rotulo(h, QStringLiteral("ppLabel27"), tr("Cep Entrega:"), 270, y + 88);
    campo(h, QStringLiteral("txtCepEntrega"), R, QStringLiteral("CEP_ENTREGA"), 340, y + 88, 80);
    rotulo(h, QStringLiteral("ppLabel28"), tr("Município Entrega:"), 4, y + 102);
    campo(h, QStringLiteral("txtCidadeEntrega"), R, QStringLiteral("CIDADE_ENTREGA"), 110, y + 102, 150);
    rotulo(h, QStringLiteral("ppLabel29"), tr("Estado Entrega:"), 270, y + 102);
    campo(h, QStringLiteral("txtUfEntrega"), R, QStringLiteral("UF_ENTREGA"), 350, y + 102, 40);

    // The instalments, beside the terms.
    const qreal xp = W - 300;
    lblVencimento = rotulo(h, QStringLiteral("lblVencimento"), tr("Data Vencimento"), xp, y + 4, 120);
    rotulo(h, QStringLiteral("ppLabel30"), tr("Valor Parcela"), xp + 130, y + 4, 120)->alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    // One line per instalment inside the box, under its titles (the box holds seven).
    txtVencimentos = h->add<report::Memo>(QStringLiteral("txtVencimentos"), xp, y + 18, 120, 106);
    // Both memos share the same top and height, so line n of one sits beside line n of the other.
    txtValoresParcela = h->add<report::Memo>(QStringLiteral("txtValoresParcela"), xp + 130, y + 18, 120, 106);
    for (report::Memo *m : {txtVencimentos, txtValoresParcela}) {
        m->font = fonte();
        // Dates or days align left and amounts align right.
        m->alignment = Qt::AlignTop | (m == txtVencimentos ? Qt::AlignLeft : Qt::AlignRight);
    }
    // Fills both memos; see ListaParcelas.
    txtVencimentos->BeforePrint = [this](report::Element *) { ListaParcelas(); };

    // Observation and the item titles.
    y = 300;
    rotulo(h, QStringLiteral("ppLabel31"), tr("Observação:"), 4, y);
    // Starts at 70 and is W - 74 wide, ending 4 short of the edge; stretch lets long text grow the
    // band.
    report::DBText *obs = campo(h, QStringLiteral("txtObservacao"), R, QStringLiteral("OBSERVACAO"), 70, y, W - 74);
    obs->wordWrap = true;
    obs->stretch = true;
    y = 316;
    // Title row: object name, caption, left and width, and whether right-aligned. The positions
    // roughly match the detail fields in montaItens; the last column takes whatever width is left
    // after 650.
    struct Titulo { const char *nome; QString texto; qreal x, w; bool direita; };
    const Titulo titulos[] = {
        {"ppLabelSeq", tr("SEQ."), 0, 26, false},
        {"ppLabelQtde", tr("QTDE"), 26, 52, true},
        {"ppLabelUnd", tr("UND"), 82, 30, false},
        {"ppLabelCodigo", tr("COD. INTERNO"), 112, 72, false},
        {"ppLabelProduto", tr("PRODUTO"), 184, 192, false},
        {"ppLabelMarca", tr("MARCA"), 376, 60, false},
        {"ppLabelUnitario", tr("VALOR UNITÁRIO"), 436, 86, true},
        {"ppLabelIpi", tr("IPI"), 522, 36, true},
        {"ppLabelIcms", tr("ICMS"), 558, 36, true},
        {"ppLabelSt", tr("ST"), 594, 56, true},
        {"ppLabelTotal", tr("TOTAL"), 650, W - 650, true},
    };
    // Grey stripe behind the titles, starting one unit above them. Pen and brush share the colour,
    // so no border shows.
    auto *faixa = h->add<report::Shape>(QStringLiteral("ppShape4"), 0, y - 1, W, 14);
    faixa->brushColor = QColor(0xe8, 0xe8, 0xe8);
    faixa->penColor = QColor(0xe8, 0xe8, 0xe8);
    for (const Titulo &t : titulos) {
        report::Label *l = rotulo(h, QString::fromLatin1(t.nome), t.texto, t.x, y, t.w, true, 7);
        if (t.direita) l->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

// One detail band per row of Q_Relatorio. The sequence number comes from the report's detail
// counter, and the material text may stretch the band beyond its 16 units.
void TOrdemCompraDocumento::montaItens()
{
    db::DataSet *R = Q_Relatorio;
    report::Band *d = ppDetailBand1 = addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"));
    d->height = 16;
    d->BeforePrint = [this](report::Band *) { ppDetailBand1BeforePrint(); };
    const qreal W = page.printableWidth();
    auto *seq = d->add<report::SysData>(QStringLiteral("ppDBCalcSeq"), 0, 1, 26, 14);
    seq->kind = report::SysData::DetailNo;
    seq->font = fonte(7);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    campo(d, QStringLiteral("txtQuantidade"), R, QStringLiteral("QUANTIDADE"), 26, 1, 52, QStringLiteral("#,0.##"), dir);
    campo(d, QStringLiteral("txtUnidade"), R, QStringLiteral("UNIDADE_MEDIDA"), 84, 1, 28);
    campo(d, QStringLiteral("txtCodigoMaterial"), R, QStringLiteral("CODIGO_MATERIAL"), 112, 1, 70);
    report::DBText *mat = campo(d, QStringLiteral("txtMaterial"), R, QStringLiteral("MATERIAL"), 184, 1, 190);
    mat->wordWrap = true;
    mat->stretch = true;
    campo(d, QStringLiteral("txtMarca"), R, QStringLiteral("MARCA"), 376, 1, 60);
    campo(d, QStringLiteral("txtValorUnitario"), R, QStringLiteral("VALOR_UNITARIO"), 436, 1, 86, kUnitario, dir);
    campo(d, QStringLiteral("txtPercentualIpi"), R, QStringLiteral("PERCENTUAL_IPI"), 522, 1, 36, QStringLiteral("#,0.##"), dir);
    campo(d, QStringLiteral("txtPercentualIcms"), R, QStringLiteral("PERCENTUAL_ICMS"), 558, 1, 36, QStringLiteral("#,0.##"), dir);
    campo(d, QStringLiteral("txtValorIcmsSt"), R, QStringLiteral("VALOR_ICMS_ST"), 594, 1, 56, kValor, dir);
    campo(d, QStringLiteral("txtValor"), R, QStringLiteral("VALOR"), 650, 1, W - 650, kValor, dir);

    // The requests behind the item.
    ppSubReportSolicitacao = d->add<report::SubReport>(QStringLiteral("ppSubReport1"), 30, 0, W - 30, 0);
    ppSubReportSolicitacao->dataSet = Q_Solicitacao;
    // Grouping by SOLICITACAO gives each request a footer for its observation.
    report::Group *g = ppSubReportSolicitacao->addGroup(QStringLiteral("SOLICITACAO"), QStringLiteral("ppGroup2"));
    report::Band *s = ppDetailBand2 = ppSubReportSolicitacao->addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand2"));
    s->height = 28;
    // Switches the cost-account caption and the electronic-approval line per request row.
    s->BeforePrint = [this](report::Band *) { ppDetailBand2BeforePrint(); };
    db::DataSet *S = Q_Solicitacao;
    rotulo(s, QStringLiteral("ppLabelSolicitacao"), tr("Solicitação:"), 0, 0, 0, true, 6.5);
    campo(s, QStringLiteral("txtSolicitacao"), S, QStringLiteral("SOLICITACAO"), 56, 0, 70)->font = fonte(6.5);
    rotulo(s, QStringLiteral("ppLabelQuantidade"), tr("Quantidade:"), 130, 0, 0, true, 6.5);
    campo(s, QStringLiteral("txtQuantidadeSolicitacao"), S, QStringLiteral("QUANTIDADE"), 184, 0, 60, kValor)->font = fonte(6.5);
    rotulo(s, QStringLiteral("ppLabelObjeto"), tr("Obj. Custo:"), 250, 0, 0, true, 6.5);
    campo(s, QStringLiteral("txtObjeto"), S, QStringLiteral("OBJETO"), 300, 0, 180)->font = fonte(6.5);
    rotulo(s, QStringLiteral("ppLabelSolicitante"), tr("Solicitante:"), 486, 0, 0, true, 6.5);
    // W - 30 - 540 makes the field end at the subreport's right edge.
    campo(s, QStringLiteral("txtSolicitante"), S, QStringLiteral("NOME_SOLICITANTE"), 540, 0, W - 30 - 540)->font = fonte(6.5);
    // Kept as a member so its caption can change with the configuration.
    lblEmpenho = rotulo(s, QStringLiteral("lblEmpenho"), tr("Empenho:"), 0, 13, 0, true, 6.5);
    campo(s, QStringLiteral("txtEmpenho"), S, QStringLiteral("EMPENHO"), 70, 13, 220)->font = fonte(6.5);
    // Label and field are kept together so both can be hidden when the request has no electronic
    // approver.
    lblAprovEletronico = rotulo(s, QStringLiteral("lblAprovEletronico"), tr("Aprovado Eletronicamente por:"), 300, 13, 0, true, 6.5);
    txtAprovEletronico = campo(s, QStringLiteral("txtAprovEletronico"), S, QStringLiteral("APROV_ELETRONICAMENTE_POR"), 430, 13, 150);
    txtAprovEletronico->font = fonte(6.5);
    // Request observation, hidden when the field is null.
    report::Band *o = ppGroupFooterBand2 = g->footer;
    o->height = 14;
    o->BeforePrint = [this](report::Band *) { ppGroupFooterBand2BeforePrint(); };
    rotulo(o, QStringLiteral("ppLabelObsSolicitacao"), tr("Observação:"), 0, 0, 0, true, 6.5);
    report::DBText *obs = campo(o, QStringLiteral("txtObsSolicitacao"), S, QStringLiteral("OBSERVACAO"), 56, 0, W - 30 - 56);
    obs->font = fonte(6.5);
    obs->wordWrap = true;
    obs->stretch = true;
}

// Builds ppGroup1's footer, printed after each order's items, and the page footer. Totals sit in a
// column from xr = W - 230: labels 100 wide, values at xr + 110 and 120 wide, ending at the right
// edge.
void TOrdemCompraDocumento::montaRodape()
{
    const qreal W = page.printableWidth();
    db::DataSet *R = Q_Relatorio;
    report::Band *f = ppGroupFooterBand1 = ppGroup1->footer;
    f->height = 196;
    f->BeforePrint = [this](report::Band *) { ppGroupFooterBand1BeforePrint(); };
    f->add<report::Line>(QStringLiteral("ppLine1"), 0, 2, W, 1);
    const qreal xr = W - 230;
    // Label object name, caption and Q_Relatorio field; the value's object name is "txt" plus the
    // field, such as "txtTOTAL_ITEM".
    struct Total { const char *rotulo; QString texto; const char *campo; };
    const Total totais[] = {
        {"ppLabelSubTotal", tr("Sub Total:"), "TOTAL_ITEM"},
        {"ppLabelFrete", tr("Frete:"), "FRETE"},
        {"ppLabelIpiTotal", tr("IPI:"), "TOTAL_IPI"},
        {"ppLabelIcmsTotal", tr("ICMS:"), "TOTAL_ICMS"},
        {"ppLabelStTotal", tr("ST:"), "TOTAL_ST"},
        {"ppLabelDescontos", tr("Descontos:"), "VALOR_DESCONTO"},
        {"ppLabelAcrescimos", tr("Acréscimos:"), "VALOR_ACRESCIMO"},
    };
    // Seven rows 13 apart starting at 6 leave y at 97 after the loop.
    qreal y = 6;
    for (const Total &t : totais) {
        rotulo(f, QString::fromLatin1(t.rotulo), t.texto, xr, y, 100)->alignment = Qt::AlignRight | Qt::AlignVCenter;
        campo(f, QStringLiteral("txt") + QString::fromLatin1(t.campo), R, QString::fromLatin1(t.campo), xr + 110, y, 120,
              kValor, Qt::AlignRight | Qt::AlignVCenter);
        y += 13;
    }
    // Caption reset per run by ppReport1BeforePrint according to the currency.
    lblTotal = rotulo(f, QStringLiteral("lblTotal"), tr("Total:"), xr, y + 2, 100, true, 8.5);
    lblTotal->alignment = Qt::AlignRight | Qt::AlignVCenter;
    report::DBText *total = campo(f, QStringLiteral("txtVALOR_TOTAL_ORDEM"), R, QStringLiteral("VALOR_TOTAL_ORDEM"), xr + 110, y + 2,
                                  120, kValor, Qt::AlignRight | Qt::AlignVCenter);
    total->font = fonte(8.5, true);

    // Approval: electronic, or the manual signature lines.
    lblAprovadaEletronicamente = rotulo(f, QStringLiteral("lblAprovadaEletronicamente"),
                                        tr("Ordem de Compra Aprovada Eletronicamente por: "), 0, 10, 0);
    // Width xr - 10 keeps the approver text clear of the totals column.
    txtUsuarioAprovacao = campo(f, QStringLiteral("txtUsuarioAprovacao"), R, QStringLiteral("USUARIO_APROVACAO"), 0, 26, xr - 10);
    txtUsuarioAprovacao->wordWrap = true;
    lblComprador = rotulo(f, QStringLiteral("lblComprador"), tr("Comprador(a):"), 0, 56, 0);
    txtFantasia = campo(f, QStringLiteral("txtFantasia"), R, QStringLiteral("FANTASIA"), 80, 56, 250);
    // Blank date template printed just above the date line.
    lblDataLinha = rotulo(f, QStringLiteral("lblDataLinha"), QStringLiteral("       /       /           "), 0, 44, 140, false);
    linData = f->add<report::Line>(QStringLiteral("linData"), 0, 60, 140, 1);
    lblData = rotulo(f, QStringLiteral("lblData"), tr("Data"), 0, 62, 140, false);
    linGerente = f->add<report::Line>(QStringLiteral("linGerente"), 160, 60, 150, 1);
    lblGerente = rotulo(f, QStringLiteral("lblGerente"), tr("Gerente"), 160, 62, 150, false);
    linAprovacao = f->add<report::Line>(QStringLiteral("linAprovacao"), 330, 60, 150, 1);
    lblAprovacao = rotulo(f, QStringLiteral("lblAprovacao"), tr("Aprovação"), 330, 62, 150, false);
    for (report::Label *l : {lblData, lblGerente, lblAprovacao, lblDataLinha}) l->alignment = Qt::AlignCenter;

    // The supply conditions.
    lblCondicoes = rotulo(f, QStringLiteral("lblCondicoes"), tr("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"), 0,
                          y + 26, W, true, 8);
    lblCondicoes->alignment = Qt::AlignCenter;
    memoCondicoes = f->add<report::Memo>(QStringLiteral("memoCondicoes"), 0, y + 42, W, 14);
    memoCondicoes->font = fonte(7);
    memoCondicoes->wordWrap = true;
    memoCondicoes->stretch = true;
    // Overrides the 196 set above: 97 + 60 = 157, room for the totals and one line of conditions
    // before the memo stretches.
    f->height = y + 60;

    // Page footer.
    ppFooterBand1 = addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    ppFooterBand1->height = 20;
    ppFooterBand1->add<report::Line>(QStringLiteral("ppLine2"), 0, 1, W, 1);
    rotulo(ppFooterBand1, QStringLiteral("ppLabelSistema"), tr("NORTA - Sistemas Corporativos"), 0, 4, 0, false, 7);
    rotulo(ppFooterBand1, QStringLiteral("ppLabelEmissaoRodape"), tr("Emissão:"), W - 330, 4, 0, false, 7);
    auto *quando = ppFooterBand1->add<report::SysData>(QStringLiteral("ppSystemVariable1"), W - 285, 4, 120, 14);
    quando->kind = report::SysData::DateTime;
    quando->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    quando->font = fonte(7);
    auto *pagina = ppFooterBand1->add<report::SysData>(QStringLiteral("ppSystemVariable2"), W - 120, 4, 120, 14);
    pagina->kind = report::SysData::PageNofM;
    pagina->text = tr("Página ");
    pagina->font = fonte(7);
    pagina->alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// Closes first so the new parameters take effect; opening fires Q_RelatorioAfterOpen. The key is
// sent as a float, and number and year are typed Float.
void TOrdemCompraDocumento::AbreRelatorio(int chave, const QVariant &numero, const QVariant &ano)
{
    Q_Relatorio->close();
    Q_Relatorio->paramByName(QStringLiteral("chave")).setAsFloat(chave);
    Q_Relatorio->paramByName(QStringLiteral("numero")).setTyped(numero, db::FieldType::Float);
    Q_Relatorio->paramByName(QStringLiteral("ano")).setTyped(ano, db::FieldType::Float);
    Q_Relatorio->open();
}

// "D" lists due dates; any other value lists days. The choice is stored for ListaParcelas, so this
// must be called before printing.
void TOrdemCompraDocumento::DefineColunaVencimento(const QString &imprimePrazo)
{
    m_colunaVencimento = imprimePrazo;
    lblVencimento->caption = imprimePrazo == QStringLiteral("D") ? tr("Data Vencimento") : tr("Dias Vencimento");
}

// Runs after the terms' frame has read this order's instalments.
void TOrdemCompraDocumento::ListaParcelas()
{
    // Rebuilds both memos from Q_PagamentoCompra's rows; an inactive dataset leaves them empty.
    // The walk leaves the cursor at the end.
    const bool datas = m_colunaVencimento == QStringLiteral("D");
    QStringList vencimentos, valores;
    if (Q_PagamentoCompra->active())
        for (Q_PagamentoCompra->first(); !Q_PagamentoCompra->eof(); Q_PagamentoCompra->next()) {
            db::Field *v = Q_PagamentoCompra->fieldByName(datas ? QStringLiteral("DATA_VENCIMENTO") : QStringLiteral("DIAS"));
            // Dates are formatted as dd/mm/yyyy; days use the field's own display text.
            vencimentos << (datas ? v->format(v->value(), QStringLiteral("dd/mm/yyyy")) : v->displayText());
            db::Field *valor = Q_PagamentoCompra->fieldByName(QStringLiteral("VALOR_PARCELA"));
            valores << valor->format(valor->value(), kValor);
        }
    // One line per instalment: three instalments give three lines in each memo, aligned row by
    // row.
    txtVencimentos->text = vencimentos.join(u'\n');
    txtValoresParcela->text = valores.join(u'\n');
}

// Runs once per print run. It clears ordensRenderizadas so the list holds only this run's orders,
// and it loads the logo on the first run only, tag 1 marking it done.
void TOrdemCompraDocumento::ppReport1BeforePrint()
{
    ordensRenderizadas.clear();
    if (ppImage1->visible && ppImage1->tag == 0) {
        ppImage1->tag = 1;
        ppImage1->picture = GetLogotipoEmpresa();
    }
    // Reads the currency of the current row of Q_Relatorio. An inactive or empty result falls back
    // to the plain "Total:" caption.
    const QString moeda = Q_Relatorio->active() && !Q_Relatorio->isEmpty()
                              ? Q_Relatorio->fieldByName(QStringLiteral("DESCRICAO_MOEDA"))->asString()
                              : QString();
    if (moeda == QStringLiteral("DOLAR")) lblTotal->caption = tr("Total USD:");
    else if (moeda == QStringLiteral("GUARANI")) lblTotal->caption = tr("Total GS:");
    else lblTotal->caption = tr("Total:");
    // The request subreport is hidden when the configured country code is 5860;
    // ppDetailBand1BeforePrint then skips reopening Q_Solicitacao.
    ppSubReportSolicitacao->visible = GetConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() != 5860;
}

// Runs on each open with the cursor on the first row. The conditions are keyed by company plus
// that order's number and year, with a company-only fallback in Q_CondicaoF.
void TOrdemCompraDocumento::Q_RelatorioAfterOpen()
{
    // A batch shows the special conditions of its first order.
    Q_CondicaoFE->close();
    Q_CondicaoF->close();
    // An empty result leaves both condition datasets closed, so the footer prints no conditions.
    if (!Q_Relatorio->isEmpty()) {
        const QVariant empresa = Q_Relatorio->fieldValues(QStringLiteral("codigo_empresa"));
        Q_CondicaoFE->paramByName(QStringLiteral("empresa")).setTyped(empresa, db::FieldType::Float);
        Q_CondicaoFE->paramByName(QStringLiteral("numero"))
            .setTyped(Q_Relatorio->fieldValues(QStringLiteral("numero_ordem_compra")), db::FieldType::Float);
        Q_CondicaoFE->paramByName(QStringLiteral("ano"))
            .setTyped(Q_Relatorio->fieldValues(QStringLiteral("ano_ordem_compra")), db::FieldType::Float);
        Q_CondicaoFE->open();
        Q_CondicaoF->paramByName(QStringLiteral("empresa")).setTyped(empresa, db::FieldType::Float);
        Q_CondicaoF->open();
    }
    // The mask is read on each open and captured by value, so a configuration change needs a
    // reopen to apply. Assigning replaces any earlier handler.
    const QString mascara = GetConfiguracao(QStringLiteral("mascara_cnpj")).toString();
    for (report::DBText *t : {txtEmpCnpj, txtForCgc})
        t->OnGetText = [mascara](report::DBText *, QString &texto) { texto = AplicaMascaraNumerica(texto, mascara); };
}

// Reopens the requests for the current item, keyed by the order's year and number and the material
// code of Q_Relatorio's current row.
void TOrdemCompraDocumento::ppDetailBand1BeforePrint()
{
    if (!ppSubReportSolicitacao->visible) return;
    Q_Solicitacao->close();
    Q_Solicitacao->paramByName(QStringLiteral("ano_ordem_compra"))
        .setTyped(Q_Relatorio->fieldValues(QStringLiteral("ano_ordem_compra")), db::FieldType::Float);
    Q_Solicitacao->paramByName(QStringLiteral("numero_ordem_compra"))
        .setTyped(Q_Relatorio->fieldValues(QStringLiteral("numero_ordem_compra")), db::FieldType::Float);
    Q_Solicitacao->paramByName(QStringLiteral("material"))
        .setTyped(Q_Relatorio->fieldValues(QStringLiteral("codigo_material")), db::FieldType::Float);
    Q_Solicitacao->open();
}

void TOrdemCompraDocumento::ppDetailBand2BeforePrint()
{
    // The caption reads "Conta Contábil:" only when plano_contas_unificado is 1.
    const bool contaContabil = GetConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble() == 1;
    lblEmpenho->caption = contaContabil ? tr("Conta Contábil:") : tr("Empenho:");
    // The approver line shows only when APROV_ELETRONICAMENTE_POR holds text.
    const bool eletronico = !Q_Solicitacao->fieldByName(QStringLiteral("APROV_ELETRONICAMENTE_POR"))->asString().isEmpty();
    lblAprovEletronico->visible = eletronico;
    txtAprovEletronico->visible = eletronico;
}

void TOrdemCompraDocumento::ppGroupFooterBand2BeforePrint()
{
    // Only a null observation hides the band; an empty non-null value still prints it.
    ppGroupFooterBand2->visible = !Q_Solicitacao->fieldByName(QStringLiteral("OBSERVACAO"))->isNull();
}

// Reopens the instalments for the current order. Each parameter takes the Q_Relatorio field of the
// same name, so these names must match on both sides.
void TOrdemCompraDocumento::ppShape3Print()
{
    Q_PagamentoCompra->close();
    for (const char *p : {"ano_processo", "numero_processo", "codigo_fornecedor"})
        Q_PagamentoCompra->paramByName(QString::fromLatin1(p))
            .setTyped(Q_Relatorio->fieldValues(QString::fromLatin1(p)), db::FieldType::Float);
    Q_PagamentoCompra->open();
}

// Records (year, number) for each header printed. When marcaEnviada is set, the order is also
// marked through AtualizarOrdemCompra.
void TOrdemCompraDocumento::ppGroupHeaderBand1AfterPrint()
{
    const QVariant ano = Q_Relatorio->fieldValues(QStringLiteral("ano_ordem_compra"));
    const QVariant numero = Q_Relatorio->fieldValues(QStringLiteral("numero_ordem_compra"));
    ordensRenderizadas.append({ano, numero});
    if (marcaEnviada) AtualizarOrdemCompra(numero, ano);
}

void TOrdemCompraDocumento::ppGroupFooterBand1BeforePrint()
{
    // Order-specific conditions win when they returned rows; otherwise the company-wide ones are
    // used, which may be closed too.
    db::DataSet *condicoes = Q_CondicaoFE->active() && !Q_CondicaoFE->isEmpty() ? Q_CondicaoFE : Q_CondicaoF;
    QStringList linhas;
    if (condicoes->active()) {
        // The walk would leave the cursor at the end, so its place is saved and restored when the
        // bookmark is still valid. Field 0 of each row becomes one line.
        const db::Bookmark onde = condicoes->bookmark();
        for (condicoes->first(); !condicoes->eof(); condicoes->next()) linhas << condicoes->field(0)->asString();
        if (condicoes->bookmarkValid(onde)) condicoes->gotoBookmark(onde);
    }
    memoCondicoes->text = linhas.join(u'\n');
    // With no lines, both the conditions title and the memo are hidden.
    lblCondicoes->visible = !linhas.isEmpty();
    memoCondicoes->visible = !linhas.isEmpty();

    // Text in USUARIO_APROVACAO shows the electronic approval and buyer; otherwise the date,
    // manager and approval signature lines are shown.
    const bool eletronica = !Q_Relatorio->fieldByName(QStringLiteral("USUARIO_APROVACAO"))->asString().isEmpty();
    for (report::Element *e : std::initializer_list<report::Element *>{lblAprovadaEletronicamente, txtUsuarioAprovacao,
                                                                       lblComprador, txtFantasia})
        e->visible = eletronica;
    for (report::Element *e : std::initializer_list<report::Element *>{lblData, lblDataLinha, linData, lblGerente, linGerente,
                                                                       lblAprovacao, linAprovacao})
        e->visible = !eletronica;
}

// Runs the Q_AtualizaOrdemCompra statement for this year and number on a local dataset, then
// patches the cotation list in place. Only the list's current row is changed, and only when that
// row reads "Aprovado" and is not being edited.
void TOrdemCompraDocumento::AtualizarOrdemCompra(const QVariant &Numero, const QVariant &Ano)
{
    db::DataSet q;
    q.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_AtualizaOrdemCompra")));
    q.paramByName(QStringLiteral("ano_ordem_compra")).setTyped(Ano, db::FieldType::Float);
    q.paramByName(QStringLiteral("numero_ordem_compra")).setTyped(Numero, db::FieldType::Float);
    q.execSQL();
    // The list shows the new state at once; the database's own summary follows the order.
    if (!F_CotacaoCompra) return;
    db::DataSet *lista = F_CotacaoCompra->Q_Maintable;
    if (!lista || !lista->active() || lista->isEmpty() || lista->isEditing()) return;
    db::Field *situacao = lista->findField(QStringLiteral("situacao_compra"));
    if (!situacao || situacao->asString() != QStringLiteral("Aprovado")) return;
    QVariantList valores;
    // Copies every field of the current record so refreshCurrentRecord gets a full row, with only
    // the situation replaced.
    for (int i = 0; i < lista->fieldCount(); ++i) valores << lista->field(i)->value();
    valores[situacao->index()] = QStringLiteral("Aguardando Recebimento");
    lista->refreshCurrentRecord(valores);
}
