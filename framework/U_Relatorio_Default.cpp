/*
 * Builds the page frame shared by the listings on an A4 portrait page. The header band holds a
 * logo, a title and a line, and the footer band holds a line, the system name, the print date and
 * the page number. Widths and right-hand positions are measured from the printable width, so the
 * footer values end at the right margin. The BeforePrint hook fills the logo once per report.
 * Paisagem turns the page to landscape and moves or widens whatever touched the old right edge.
 * TF_Relatorio_Default5 adds a shaded strip behind the footer texts.
 */
#include "U_Relatorio_Default.h"

#include "U_NORTA.h"

TF_Relatorio_Default::TF_Relatorio_Default(QObject *parent) : report::Report(parent)
{
    setObjectName(QStringLiteral("QuickRep1"));
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    // The portrait width is read once, and every right-aligned element is placed relative to it.
    // For example, QRSysData2 starts at largura - 50 with width 50, so it ends exactly at the
    // margin.
    const qreal largura = page.printableWidth();

    QRBand2 = addBand(report::BandKind::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->height = 62;
    QRImage1 = QRBand2->add<report::Image>(QStringLiteral("QRImage1"), 0, 2, 110, 50);
    QRLabel1 = QRBand2->add<report::Label>(QStringLiteral("QRLabel1"), 120, 14, largura - 120, 26);
    QRLabel1->caption = tr("Título do Relatório");
    QRLabel1->font = report::defaultFont(14, true);
    QRLabel1->wordWrap = true;
    QRLabel1->stretch = true;
    QRShape1 = QRBand2->add<report::Line>(QStringLiteral("QRShape1"), 0, 58, largura, 1);

    QRBand4 = addBand(report::BandKind::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->height = 24;
    QRShape2 = QRBand4->add<report::Line>(QStringLiteral("QRShape2"), 0, 0, largura, 1);
    const QFont rodape = report::defaultFont(10);
    QRLabel4 = QRBand4->addLabel(QStringLiteral("QRLabel4"), tr("NORTA - Sistemas Corporativos"), 0, 4);
    QRLabel5 = QRBand4->addLabel(QStringLiteral("QRLabel5"), tr("Emissão:"), largura - 390, 4);
    QRSysData1 = QRBand4->add<report::SysData>(QStringLiteral("QRSysData1"), largura - 330, 4, 150, 16);
    QRSysData1->kind = report::SysData::DateTime;
    QRSysData1->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    QRLabel6 = QRBand4->addLabel(QStringLiteral("QRLabel6"), tr("Página:"), largura - 110, 4);
    QRSysData2 = QRBand4->add<report::SysData>(QStringLiteral("QRSysData2"), largura - 50, 4, 50, 16);
    QRSysData2->kind = report::SysData::PageNumber;
    for (report::TextElement *t : {static_cast<report::TextElement *>(QRLabel4), static_cast<report::TextElement *>(QRLabel5),
                                   static_cast<report::TextElement *>(QRSysData1), static_cast<report::TextElement *>(QRLabel6),
                                   static_cast<report::TextElement *>(QRSysData2)})
        t->font = rodape;

    // The hook runs before each print, but the image's tag keeps the logo from being loaded more
    // than once.
    BeforePrint = [this](report::Report *) { QuickRep1BeforePrint(); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::QuickRep1BeforePrint()
{
    // A tag other than 0 marks the logo as already loaded. A hidden image skips the load entirely.
    if (QRImage1->tag != 0 || !QRImage1->visible) return;
    QRImage1->tag = 1;
    // No logo, or one that cannot be read, leaves the image empty.
    QRImage1->picture = GetLogotipoEmpresa();
}

void TF_Relatorio_Default::Paisagem()
{
    // Returning early when the page is already landscape keeps the shift from being applied twice.
    if (page.orientation == QPageLayout::Landscape) return;
    const qreal antes = page.printableWidth();
    page.orientation = QPageLayout::Landscape;
    // The shift is the new printable width minus the old one. Adding it keeps each footer value at
    // the same distance from the right edge.
    const qreal desloca = page.printableWidth() - antes;
    for (report::Element *e : {static_cast<report::Element *>(QRLabel5), static_cast<report::Element *>(QRSysData1),
                               static_cast<report::Element *>(QRLabel6), static_cast<report::Element *>(QRSysData2)})
        e->left += desloca;
    // The lines and the title follow the wider page.
    for (report::Band *b : bands())
        for (report::Element *e : b->elements())
            if ((qobject_cast<report::Line *>(e) || qobject_cast<report::Shape *>(e)) && qAbs(e->right() - antes) < 1)
                e->width += desloca;
    // The title is widened but not moved, because it starts from the left.
    QRLabel1->width += desloca;
}

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *parent) : TF_Relatorio_Default(parent)
{
    // The caption gets a leading space, so the text does not sit on the strip's left border.
    QRLabel4->caption = tr(" NORTA - Sistemas Corporativos");
    // The strip spans the whole printable width. Because its right edge matches the width,
    // Paisagem widens it along with the lines.
    ShapeRodape = QRBand4->add<report::Shape>(QStringLiteral("ShapeRodape"), 0, 2, page.printableWidth(), 20);
    ShapeRodape->penColor = QColor(0xc0, 0xc0, 0xc0);
    ShapeRodape->brushColor = QColor(0xf0, 0xf0, 0xf0);
    // Sending the strip to the back makes the footer texts draw over it.
    QRBand4->sendToBack(ShapeRodape);
}
