#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QFont;
class QStyle;

// The grid columns of a participant panel: what each shows, how wide it must be
// to show a figure in full, and which ones the buyer keeps out of sight.
namespace painel {

struct Coluna {
    const char *chave;    // key in the column's name (cxGridFor_k + key + _k)
    const char *campo;    // item-query field without the suffix
    const char *titulo;   // caption (translated in the detail window's context)
    const char *formato;  // display format of its figures; null: text or a plain number
    bool opcional;        // rarely typed: hidden until the buyer shows it through the panel's menu
};

// In the order the grid shows them.
const std::vector<Coluna> &Colunas();

// The largest figure a quote is read with in full: 9.999.999,99 (with the
// column's own decimals), in the user's locale.
QString AmostraColuna(const Coluna &c);

// Pixels a column needs so that its translated caption and the sample figure
// both show uncut, with the grid's fonts and style.
int LarguraColuna(const Coluna &c, const QFont &fonteCelula, const QFont &fonteTitulo, const QStyle *estilo);

// The keys of the optional columns the user shows, kept per user on this machine.
QStringList ColunasVisiveis(const QString &usuario);
void GravaColunasVisiveis(const QString &usuario, const QStringList &chaves);

// While one lives, ColunasVisiveis reads each user's settings from disk once: an opening
// makes a frame for every participant, and each asks.
class LeituraColunas {
public:
    LeituraColunas();
    ~LeituraColunas();
    LeituraColunas(const LeituraColunas &) = delete;
    LeituraColunas &operator=(const LeituraColunas &) = delete;
};

} // namespace painel
