/*
 * Extends the word-search look-up with a check-mark column so that several rows can be chosen.
 * Marks are kept in m_marcados as the ResultField values of the ticked rows, not as row numbers,
 * so they outlive new word searches that reload the query. The grid's mouse and key handlers and
 * the two toolbar buttons change that list. The drawn check box reads the list back through
 * Marcado. Open seeds the list from the caller and returns it once the dialog closes with OK.
 */
#include "C_PesquisaGlobal5Report.h"

#include "ui_C_PesquisaGlobal5Report.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // Its own buttons after the plain look-up's.
    m_ui = std::make_unique<Ui::TF_PesquisaGlobal5Report>();
    m_ui->setupUi(this);
    AdoptUi(nullptr, m_ui->ToolBar);
    B_MarcaTodos = m_ui->B_MarcaTodos;
    B_DesmarcaTodos = m_ui->B_DesmarcaTodos;
    ui::on(B_MarcaTodos, &QToolButton::clicked, this, [this] { B_MarcaTodosClick(); });
    ui::on(B_DesmarcaTodos, &QToolButton::clicked, this, [this] { B_DesmarcaTodosClick(); });

    // Only a left click on a cell of the Marca column toggles; other columns and non-cell hits are
    // ignored here.
    DBGrid1->OnMouseDown = [this](QObject *, Qt::MouseButton botao, Qt::KeyboardModifiers, QPoint pos) {
        const ui::GridHit hit = DBGrid1->hitTest(pos);
        if (botao == Qt::LeftButton && hit.isCell() && hit.column == Marca) AlternaMarca(hit.row);
    };
    DBGrid1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers mods) {
        // Space with no modifier toggles the focused row; setting key to 0 consumes it, so the
        // grid does not handle it further.
        if (key == Qt::Key_Space && mods == Qt::NoModifier) {
            AlternaMarca(DBGrid1->focusedRow());
            key = 0;
        }
    };
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslate()
{
    TF_PesquisaGlobal5::retranslate();
    m_ui->retranslateUi(this);
}

void TF_PesquisaGlobal5Report::ColunasIniciais()
{
    // Marca is kept so the mouse handler can tell a click on this column; its cells are painted
    // entirely by the handler below.
    Marca = DBGrid1->addColumn(QString(), QString(), 26, QStringLiteral("Marca"));
    Marca->OnCustomDrawCell = [this](ui::GridView *grade, ui::CustomDrawCell &cell) {
        // Selected rows get the highlight brush, so the box sits on the same background as the
        // rest of the selected line.
        cell.painter->fillRect(cell.rect, cell.selected ? grade->palette().brush(QPalette::Highlight) : QBrush(cell.background));
        QStyleOptionButton caixa;
        caixa.initFrom(grade);
        // A square of the style's indicator size, centred in the cell.
        const int lado = grade->style()->pixelMetric(QStyle::PM_IndicatorWidth, &caixa, grade);
        caixa.rect = QRect(0, 0, lado, lado);
        caixa.rect.moveCenter(cell.rect.center());
        caixa.state = QStyle::State_Enabled | (Marcado(cell.row) ? QStyle::State_On : QStyle::State_Off);
        grade->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, cell.painter, grade);
        // done tells the grid not to paint the cell itself.
        cell.done = true;
    };
}

void TF_PesquisaGlobal5Report::Pesquisou()
{
    Query->first();
}

QVariant TF_PesquisaGlobal5Report::ValorDaLinha(int row) const
{
    // A row outside the open query, or a ResultField outside 1..fieldCount, gives an invalid
    // QVariant, which callers read as nothing to mark.
    if (!Query->active() || row < 0 || row >= Query->recordCount() || m_resultField < 1
        || m_resultField > Query->fieldCount())
        return {};
    // ResultField is 1-based, valueAt's column is 0-based.
    return Query->valueAt(row, m_resultField - 1);
}

qsizetype TF_PesquisaGlobal5Report::Posicao(const QVariant &valor) const
{
    // Compares as strings, so the number 5 and the text "5" count as the same mark.
    for (qsizetype i = 0; i < m_marcados.size(); ++i)
        if (m_marcados[i].toString() == valor.toString()) return i;
    return -1;
}

bool TF_PesquisaGlobal5Report::Marcado(int row) const
{
    const QVariant v = ValorDaLinha(row);
    return v.isValid() && Posicao(v) >= 0;
}

void TF_PesquisaGlobal5Report::AlternaMarca(int row)
{
    const QVariant v = ValorDaLinha(row);
    if (!v.isValid()) return;
    const qsizetype i = Posicao(v);
    // Present removes it, absent appends it, so the list keeps the order in which rows were
    // ticked.
    if (i >= 0) m_marcados.removeAt(i);
    else m_marcados << v;
    DBGrid1->refresh();
}

void TF_PesquisaGlobal5Report::B_MarcaTodosClick()
{
    // Only rows of the current query are added; ticks from earlier searches stay, and the Posicao
    // check keeps duplicates out.
    for (int row = 0; row < Query->recordCount(); ++row) {
        const QVariant v = ValorDaLinha(row);
        if (v.isValid() && Posicao(v) < 0) m_marcados << v;
    }
    DBGrid1->refresh();
}

void TF_PesquisaGlobal5Report::B_DesmarcaTodosClick()
{
    // Clears every mark, including those from earlier searches or passed in as Marcados.
    m_marcados.clear();
    DBGrid1->refresh();
}

QVariant TF_PesquisaGlobal5Report::Open(const QString &sql, int ResultField, const QString &OrderField, int Style,
                                        int DefaultOperator, int DefaultField, const QVariantList &Marcados,
                                        const QVariantMap &Params)
{
    // Set before the base Open runs, because the grid paints check boxes from them while the
    // dialog is open.
    m_resultField = ResultField;
    m_marcados = Marcados;
    const QVariant atual = TF_PesquisaGlobal5::Open(sql, ResultField, OrderField, Style, DefaultOperator,
                                                    DefaultField, Params);
    // Cancel gives Null; so does OK with no current value and nothing ticked.
    if (!m_confirmado || (!atual.isValid() && m_marcados.isEmpty())) return {};
    // Example: OK on a row worth 7 with no ticks gives [7]; with 3 and then 9 ticked it gives [3,
    // 9], whatever the current row.
    return m_marcados.isEmpty() ? QVariantList{atual} : m_marcados;
}
