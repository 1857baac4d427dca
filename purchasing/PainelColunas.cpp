/*
 * Describes the participant panel's grid columns and sizes each one from a sample of its widest
 * figure and from its translated caption. It also keeps, per user, which optional columns are
 * shown. LarguraColuna caches each column's measure until the fonts, style or caption change.
 * ColunasVisiveis reads the settings store. While any LeituraColunas lives, it keeps each user's
 * list in memory so repeated reads skip the disk. GravaColunasVisiveis drops that user's kept list
 * before writing.
 */
#include "PainelColunas.h"

#include <db/Decimal.h>
#include <db/Format.h>
#include <db/Types.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QSettings>
#include <QStyle>

namespace painel {

const std::vector<Coluna> &Colunas()
{
    // Captions are only marked for translation here; LarguraColuna translates them when it
    // measures.
    static const std::vector<Coluna> colunas = {
        {"QUANTIDADE", "QUANTIDADE_COMPRA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Disp."), nullptr, false},
        {"VALOR_UNITARIO", "VALOR_UNITARIO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Unitário"), ",0.00000", false},
        {"PERCENTUAL_ICMS", "PERCENTUAL_ICMS", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "%ICMS"), ",0.00", false},
        {"VALOR_IMPOSTO", "VALOR_IMPOSTO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "IPI"), ",0.00", false},
        {"ST", "VALOR_ICMS_ST", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "ST"), ",0.00", true},
        {"TIPO_IMPOSTO", "TIPO_IMPOSTO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Tipo"), nullptr, false},
        {"ACRESCIMO", "VALOR_ACRESCIMO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Acresc"), ",0.00", true},
        {"DESCONTO", "VALOR_DESCONTO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Desc"), ",0.00", true},
        {"VALOR_TOTAL", "VALOR_TOTAL", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Total"), ",0.00", false},
        {"MARCA", "MARCA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Marca"), nullptr, true},
    };
    return colunas;
}

QString AmostraColuna(const Coluna &c)
{
    if (qstrcmp(c.chave, "TIPO_IMPOSTO") == 0) return QStringLiteral("%");
    if (qstrcmp(c.chave, "MARCA") == 0) return QStringLiteral("MMMMMMMM");
    // A column without a format shows plain numbers, so its sample is a fixed figure in the
    // default formatting.
    if (!c.formato) return db::valueToString(QVariant::fromValue(*db::Decimal::parse(QStringLiteral("99999.9999"))));
    // Every decimal the format shows, after seven nines.
    const QString formato = QLatin1String(c.formato);
    // The decimals are the characters after the point: ",0.00000" has 8 - 2 - 1 = 5, so the sample
    // is 9999999.99999.
    const int decimais = int(formato.size() - formato.indexOf(u'.') - 1);
    const QString nove = QStringLiteral("9999999.") + QString(decimais, u'9');
    return db::formatDecimal(formato, *db::Decimal::parse(nove));
}

namespace {
int MedeColuna(const Coluna &c, const QString &titulo, const QFont &fonteCelula, const QFont &fonteTitulo,
               const QStyle *estilo)
{
    // The item delegate's text margin on each side, a grid line and a pixel to spare.
    const int margemCelula = 2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 3;
    // The header's margins and room for a sort arrow.
    const int margemTitulo = 3 * estilo->pixelMetric(QStyle::PM_HeaderMargin) + estilo->pixelMetric(QStyle::PM_HeaderMarkSize) / 2 + 3;
    // The wider of the caption and the sample sets the width.
    return qMax(QFontMetrics(fonteTitulo).horizontalAdvance(titulo) + margemTitulo,
                QFontMetrics(fonteCelula).horizontalAdvance(AmostraColuna(c)) + margemCelula);
}
} // namespace

int LarguraColuna(const Coluna &c, const QFont &fonteCelula, const QFont &fonteTitulo, const QStyle *estilo)
{
    // Every panel asks the same: measured again only when the fonts, style or caption change.
    struct Medida {
        QFont celula, titulo;
        const QStyle *estilo;
        QString legenda;
        int largura;
    };
    // Never freed: fonts must not outlive the application's font database at exit.
    static auto &medidas = *new QHash<const char *, Medida>;
    const QString titulo = QCoreApplication::translate("TF_CotacaoCompraDetalhe", c.titulo);
    // The keys are the table's own string pointers, so each column has one entry across calls.
    const auto it = medidas.constFind(c.chave);
    if (it != medidas.cend() && it->estilo == estilo && it->legenda == titulo && it->celula == fonteCelula
        && it->titulo == fonteTitulo)
        return it->largura;
    const int largura = MedeColuna(c, titulo, fonteCelula, fonteTitulo, estilo);
    // A changed font, style or caption replaces the column's entry.
    medidas.insert(c.chave, Medida{fonteCelula, fonteTitulo, estilo, titulo, largura});
    return largura;
}

namespace {
QString chave(const QString &usuario)
{
    // An empty user name is stored under "-".
    return QStringLiteral("CotacaoCompraDetalhe/%1/ColunasParticipante").arg(usuario.isEmpty() ? QStringLiteral("-") : usuario);
}
} // namespace

namespace {
int g_leituras = 0;                      // LeituraColunas alive
QHash<QString, QStringList> &lidas()     // by user, while one lives
{
    static QHash<QString, QStringList> l;
    return l;
}
} // namespace

LeituraColunas::LeituraColunas() { ++g_leituras; }

LeituraColunas::~LeituraColunas()
{
    // Only the last reader to go clears the kept lists, so nested readers share them.
    if (--g_leituras == 0) lidas().clear();
}

QStringList ColunasVisiveis(const QString &usuario)
{
    // With no reader alive, every call reads the settings afresh and keeps nothing.
    if (g_leituras > 0)
        if (const auto it = lidas().constFind(usuario); it != lidas().cend()) return *it;
    const QSettings st(QStringLiteral("NORTA"), QStringLiteral("Compras"));
    QStringList v = st.value(chave(usuario)).toStringList();
    if (g_leituras > 0) lidas().insert(usuario, v);
    return v;
}

void GravaColunasVisiveis(const QString &usuario, const QStringList &chaves)
{
    // The user's kept list is dropped, so a later read during a reader's life sees what was
    // written.
    lidas().remove(usuario);
    QSettings st(QStringLiteral("NORTA"), QStringLiteral("Compras"));
    st.setValue(chave(usuario), chaves);
}

} // namespace painel
