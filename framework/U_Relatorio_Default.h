#pragma once

#include <report/Report.h>

// The page frame every listing shares: logo, title and a line on top; the
// system's name, the print date and time and the page number at the foot.
class TF_Relatorio_Default : public report::Report {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject *parent = nullptr);
    ~TF_Relatorio_Default() override;

    // The engine's own preview, modal.
    void Preview() { preview(); }

    // Loads the company logo once per report, when the image is shown at all.
    void QuickRep1BeforePrint();

    report::Band *QRBand2;          // page header
    report::Image *QRImage1;
    report::Label *QRLabel1;        // title
    report::Line *QRShape1;         // the line under the title
    report::Band *QRBand4;          // page footer
    report::Line *QRShape2;
    report::Label *QRLabel4;
    report::Label *QRLabel5;
    report::SysData *QRSysData1;    // date and time of printing
    report::Label *QRLabel6;
    report::SysData *QRSysData2;    // page number

    // Turns the page to landscape and keeps the footer values at the right edge.
    void Paisagem();
};

// The newer frame: a shaded strip under the footer texts.
class TF_Relatorio_Default5 : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *parent = nullptr);
    report::Shape *ShapeRodape;
};
