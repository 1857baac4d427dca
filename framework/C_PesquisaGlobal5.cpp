/*
 * Builds the look-up dialog that wraps any SELECT with a word-search panel and a sort column, on
 * top of the shared word-search base. The constructor loads the Designer form and hands its
 * widgets to the base through AdoptUi, LigaBase and LigaPalavra. It then registers the locate
 * button as the search button, so the base's Pesquisar reaches Localiza. The overridden hooks hide
 * ROWID columns from both the column list and the grid, and close the dialog at once when a search
 * finds exactly one row.
 */
#include "C_PesquisaGlobal5.h"

#include "ui_C_PesquisaGlobal5.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// Case-insensitive, so rowid, RowId and ROWID all match; used for both the search column list and
// the grid columns.
bool ehRowid(const QString &nome) { return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_PesquisaPalavra({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                          QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                          QStringLiteral(">="), QStringLiteral("<>")},
                         parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    m_ui = std::make_unique<Ui::TF_PesquisaGlobal5>();
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    // LigaPalavra must run after LigaBase, as the base requires, so this order has to stay.
    LigaBase(*m_ui);
    LigaPalavra(*m_ui);
    B_Localiza = m_ui->B_Localiza;
    // First in the toolbar, before OK and cancel.
    if (QAction *acao = AcaoNaBarra(B_Localiza)) {
        // insertAction before actions().value(0): on a toolbar with no actions value(0) is null
        // and insertAction appends, so the button still ends up first.
        ToolBar1->removeAction(acao);
        ToolBar1->insertAction(ToolBar1->actions().value(0), acao);
    }
    // B_Localiza becomes the button Pesquisar clicks, enabled only while the word edit holds text.
    SetBotaoPesquisa(B_Localiza);
    // The edit's own pop-up: the search on top of the usual editing items.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A fresh menu is built on every request, because the standard items depend on the edit's
        // current state; it is deleted once exec returns.
        QMenu *menu = Word_Search->createStandardContextMenu();
        QAction *primeira = menu->actions().value(0);
        menu->insertAction(primeira, Localizar1);
        menu->insertSeparator(primeira);
        menu->exec(Word_Search->mapToGlobal(p));
        delete menu;
    });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::retranslate()
{
    m_ui->retranslateUi(this);
}

bool TF_PesquisaGlobal5::EnterPesquisa(QWidget *control) const
{
    // Only Enter in the word edit counts as a search request; Enter in any other control is not
    // one.
    return control == Word_Search;
}

QVariant TF_PesquisaGlobal5::Open(const QString &sql, int ResultField, const QString &OrderField, int Style,
                                  int DefaultOperator, int DefaultField, const QVariantMap &Params)
{
    return Abre(sql, ResultField, OrderField, Style, DefaultOperator, DefaultField, Params);
}

void TF_PesquisaGlobal5::ColunasDaPesquisa()
{
    // Walks backwards so removing an item does not shift the indexes still to visit; every ROWID
    // entry goes, not just the first.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ehRowid(ComboBox1->itemText(i))) ComboBox1->removeItem(i);
}

void TF_PesquisaGlobal5::ColunasAbertas()
{
    // Hidden rather than removed: the data set keeps the field, and only the grid stops showing
    // it.
    for (ui::GridColumn *c : DBGrid1->columns())
        if (ehRowid(c->fieldName())) c->setVisible(false);
}

void TF_PesquisaGlobal5::Pesquisou()
{
    // A single matching row counts as the choice and closes with OK; otherwise the cursor goes to
    // the first row, also when nothing matched.
    if (Query->recordCount() == 1)
        B_OKClick();
    else
        Query->first();
}
