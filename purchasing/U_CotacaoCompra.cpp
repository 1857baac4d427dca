#include "U_CotacaoCompra.h"

#include <QEvent>

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 600);
    retranslate();
}

void TF_CotacaoCompra::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(e);
}

void TF_CotacaoCompra::retranslate()
{
    setWindowTitle(tr("Compra de Suprimentos"));
}
