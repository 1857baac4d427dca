#pragma once

#include <report/Report.h>

// The small print shared by the purchase documents (the proposal and the purchase order):
// 7.5-point text on 14-point rows.
namespace documento {

inline QFont fonte(qreal pontos = 7.5, bool negrito = false) { return report::defaultFont(pontos, negrito); }

// A caption; without a width it takes its text's.
inline report::Label *rotulo(report::Band *b, const QString &nome, const QString &texto, qreal x, qreal y,
                             qreal w = 0, bool negrito = true, qreal pontos = 7.5)
{
    report::Label *l = b->addLabel(nome, texto, x, y, w, 14);
    l->font = fonte(pontos, negrito);
    return l;
}

inline report::DBText *campo(report::Band *b, const QString &nome, db::DataSet *ds, const QString &field, qreal x,
                             qreal y, qreal w, const QString &formato = {},
                             Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::DBText *t = b->addDBText(nome, ds, field, x, y, w, 14);
    t->font = fonte();
    t->displayFormat = formato;
    t->alignment = al;
    return t;
}

} // namespace documento
