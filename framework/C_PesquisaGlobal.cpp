/*
 * Implements the look-up dialogs that show a query in a read-only grid and hand back a column of
 * the row the user picks. TF_PesquisaBase creates the query, its data source and the pop-up menu;
 * LigaBase then wires the Designer parts once setupUi and AdoptUi have run. Executa shows the
 * dialog modally, and ValorColuna reads the answer from the current row. MontaColunas rebuilds the
 * grid's columns each time the data source resets its layout. TF_PesquisaGlobal adds a :WordSearch
 * panel whose text becomes a %-pattern before each reopen, and a title click that rewrites the
 * statement's ORDER BY through palavraChave and OrdenaTituloSQL.
 */
#include "C_PesquisaGlobal.h"

#include "ui_C_PesquisaGlobal.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <vector>

namespace Internal {

TF_PesquisaBase::TF_PesquisaBase(QWidget *parent) : TFilter(parent)
{
    // Enter is decided here (search or OK), not by moving to the next control.
    EnterBehaviour = EnterKey::Ignored;
    // The caller writes the statement; the grid shows whatever it returns.
    Query = new db::DataSet(this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new db::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Right-clicking the form pops up PopupMenu1 at the click point, mapped to screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
}

void TF_PesquisaBase::LigaBase(QToolButton *tabela, ui::DBGrid *grade, QAction *pesquisar, QAction *ok, QAction *cancela)
{
    B_Tabela = tabela;
    // Hidden through its toolbar action, because a button placed on a QToolBar is shown and hidden
    // by its action.
    MostraNaBarra(B_Tabela, false);
    DBGrid1 = grade;
    DBGrid1->setReadOnly(true);
    // The grid must not use Enter to move between cells, so that FormKeyPress can turn Enter into
    // OK.
    DBGrid1->setEnterMove(ui::EnterMove::None);
    DBGrid1->OnDblClick = [this](QObject *) { B_OKClick(); };
    // Connected after the grid's own link (AdoptUi), so the model has already followed the query.
    connect(DataSource1, &db::DataSource::layoutReset, this, [this] { ui::guarded([this] { MontaColunas(); }); });

    Pesquisar1 = pesquisar;
    // Pesquisar1 has no button to click; its triggered signal goes to Pesquisar1Click, which
    // subclasses override.
    AddMenuAction(PopupMenu1, Pesquisar1);
    ui::on(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(); });
    // Enter is shown in the menu but handled by FormKeyPress (a shortcut would beat the search Enter).
    OK1 = ok;
    // The menu item clicks B_OK and Cancela1 clicks B_Cancela, so the buttons' own enabled state
    // governs them.
    AddMenuAction(PopupMenu1, OK1, B_OK);
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = cancela;
    AddMenuAction(PopupMenu1, Cancela1, B_Cancela);
}

// Scans the toolbar's actions for the one whose widget is this button; nullptr when the button is
// not on the toolbar.
QAction *TF_PesquisaBase::AcaoNaBarra(QToolButton *botao) const
{
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == botao) return a;
    return nullptr;
}

void TF_PesquisaBase::MostraNaBarra(QToolButton *botao, bool visivel)
{
    // Falls back to the button itself when it is not on the toolbar.
    if (QAction *a = AcaoNaBarra(botao)) a->setVisible(visivel);
    else botao->setVisible(visivel);
}

void TF_PesquisaBase::done(int r)
{
    // Records which way the dialog closed, so that Executa can tell OK from cancel after
    // ui::showModal returns.
    m_escolha = r == QDialog::Accepted ? Escolha::OK : Escolha::Cancela;
    TFilter::done(r);
}

bool TF_PesquisaBase::Executa()
{
    // Reset before showing, so that a choice or result code left from an earlier run does not
    // count.
    m_escolha = Escolha::Nenhuma;
    setResult(0);
    const int r = ui::showModal(this);
    // A script may close the form without its buttons: then its answer counts.
    return m_escolha == Escolha::OK || (m_escolha == Escolha::Nenhuma && r == QDialog::Accepted);
}

QVariant TF_PesquisaBase::ValorColuna(int resultField) const
{
    // Null when the query is closed or empty, or the index is outside 1..fieldCount; e.g. 3 on a
    // two-field query gives Null, and 1 reads field 0.
    if (!Query->active() || Query->isEmpty() || resultField < 1 || resultField > Query->fieldCount())
        return {};
    return Query->field(resultField - 1)->value();
}

bool TF_PesquisaBase::FormKeyPress(QWidget *control, QKeyEvent *e)
{
    // Only plain Enter, main or keypad, is handled; with any other modifier, e.g. Ctrl+Enter, the
    // control gets the key.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    // Enter in the search panel runs the search, anywhere else (the grid included) it means OK;
    // returning true keeps the key from the control.
    if (EnterPesquisa(control))
        EnterPesquisar();
    else
        B_OKClick();
    return true;
}

void TF_PesquisaBase::MontaColunas()
{
    // A closed query has no fields to build columns from.
    if (!Query->active()) return;
    QStringList campos;
    for (int i = 0; i < Query->fieldCount(); ++i)
        campos << Query->field(i)->fieldName();
    // Columns are rebuilt only when the field names change, so rerunning the same statement with a
    // new search keeps the user's widths; ColunasAbertas still runs every time.
    if (campos != m_campos) {
        m_campos = campos;
        DBGrid1->clearColumns();
        ColunasIniciais();
        const QFontMetrics fm(DBGrid1->font());
        // Wide enough for the title and the first rows.
        const int amostra = qMin(Query->recordCount(), 50);
        for (int i = 0; i < Query->fieldCount(); ++i) {
            const db::Field *f = Query->field(i);
            int largura = fm.horizontalAdvance(f->caption());
            for (int r = 0; r < amostra; ++r) largura = qMax(largura, fm.horizontalAdvance(Query->displayTextAt(r, i)));
            // Width is the widest of caption and sampled cells plus 20 pixels, clamped to 60..400;
            // a 30-pixel widest gives 60, a 500-pixel one gives 400.
            DBGrid1->addColumn(f->fieldName(), f->caption(), qBound(60, largura + 20, 400));
        }
    }
    ColunasAbertas();
}

void Clica(QAbstractButton *button)
{
    if (button && button->isEnabled() && !button->isHidden())
        button->click();
}

} // namespace Internal

// --- TF_PesquisaGlobal -------------------------------------------------------------------

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TF_PesquisaBase(parent), m_ui(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // This order matters: AdoptUi moves the Designer widgets and binds the grid before LigaBase
    // connects to the data source's layout reset.
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    LigaBase(*m_ui);
    Panel1 = m_ui->Panel1;
    Label1 = m_ui->Label1;
    Word_Search = m_ui->Word_Search;
    B_Pesquisa = m_ui->B_Pesquisa;
    RadioButton1 = m_ui->RadioButton1;
    RadioButton2 = m_ui->RadioButton2;
    RadioButton3 = m_ui->RadioButton3;

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = m_ui->Pesquisar2;   // Enter shown; FormKeyPress runs it
    PopupMenu2->addAction(Pesquisar2);
    ui::on(Pesquisar2, &QAction::triggered, this, [this] { Pesquisar2Click(); });
    // Right-clicking the search panel shows PopupMenu2 at that point.
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(Panel1->mapToGlobal(p)); });

    ui::on(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
    // The handler is static and captures nothing; it works from the column's own grid and dataset.
    DBGrid1->OnColumnHeaderClick = [](ui::GridView *, ui::GridColumn *c) { DBGrid1TitleClick(c); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::retranslate()
{
    m_ui->retranslateUi(this);
}

bool TF_PesquisaGlobal::EnterPesquisa(QWidget *control) const
{
    return control && Panel1->isAncestorOf(control);
}

QString ValorWordSearch(const QString &word, ModoPesquisa modo)
{
    // E.g. "  abc " gives "%ABC%" for Conteudo, "ABC%" for IniciadoPor and "%ABC" for
    // FinalizadoPor.
    const QString v = word.trimmed().toUpper();
    switch (modo) {
    case ModoPesquisa::IniciadoPor: return v + u'%';
    case ModoPesquisa::FinalizadoPor: return u'%' + v;
    case ModoPesquisa::Conteudo: break;
    }
    return u'%' + v + u'%';
}

void TF_PesquisaGlobal::DefineWordSearch()
{
    // RadioButton2 means starts with, RadioButton3 ends with, anything else (RadioButton1 or none
    // checked) contains.
    const ModoPesquisa modo = RadioButton2->isChecked() ? ModoPesquisa::IniciadoPor
        : RadioButton3->isChecked()                     ? ModoPesquisa::FinalizadoPor
                                                        : ModoPesquisa::Conteudo;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(ValorWordSearch(Word_Search->text(), modo));
}

void TF_PesquisaGlobal::FormShow()
{
    // The search menu item is usable only in word-search mode; the word is cleared, so the first
    // open uses a pattern made only of % signs.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        DefineWordSearch();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    // Closed and reopened so the statement reruns with the current parameter even if it was
    // already open.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    ui::WaitCursor ampulheta;
    DefineWordSearch();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    // Enter in the panel searches and then puts focus on the grid, so the next Enter accepts the
    // row.
    B_PesquisaClick();
    DBGrid1->setFocus();
}

QVariant TF_PesquisaGlobal::Open()
{
    // Cleared first, so a cancelled or empty run leaves Results empty; on OK every field of the
    // current row is kept, read 1-based by GetResults.
    Results.clear();
    const bool ok = Executa();
    QVariant valor;
    if (ok && Query->active() && !Query->isEmpty()) {
        for (int i = 0; i < Query->fieldCount(); ++i)
            Results << Query->field(i)->value();
        valor = ValorColuna(ResultField);
    }
    // The query is closed whether or not a row was chosen.
    Query->close();
    return valor;
}

// --- title click ---------------------------------------------------------------------------

namespace {

bool palavraEm(const QString &sql, qsizetype i, const QString &palavra)
{
    // Case-insensitive match that must also stand alone: letters, digits, _ and $ on either side
    // reject it, so "where" inside "somewhere" or "where_x" does not count.
    if (sql.size() - i < palavra.size() || QStringView(sql).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) != 0)
        return false;
    auto letra = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    if (i > 0 && letra(sql[i - 1])) return false;
    const qsizetype fim = i + palavra.size();
    return fim >= sql.size() || !letra(sql[fim]);
}

// Position of the first top-level keyword (one word, or two separated by blanks),
// outside literals, quoted names and comments; -1 when absent. *fim: just after it.
qsizetype palavraChave(const QString &sql, const QString &primeira, const QString &segunda, qsizetype *fim)
{
    // Parenthesis depth; keywords count only at depth 0, so a WHERE inside a subquery is passed
    // over.
    int nivel = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // A quoted literal or name is skipped up to its closing quote, with doubled quotes as
        // escapes; an unclosed one runs past the end and ends the scan.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (; j < n; ++j)
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) ++j;  // doubled: still inside
                    else break;
                }
            i = j + 1;
            continue;
        }
        // A -- comment is skipped to the end of its line, or to the end of the text when there is
        // no newline.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype j = sql.indexOf(u'\n', i);
            i = j < 0 ? n : j + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int aninhado = 1;  // PostgreSQL nests block comments
            qsizetype j = i + 2;
            while (j < n && aninhado > 0) {
                if (sql[j] == u'/' && j + 1 < n && sql[j + 1] == u'*') { ++aninhado; j += 2; }
                else if (sql[j] == u'*' && j + 1 < n && sql[j + 1] == u'/') { --aninhado; j += 2; }
                else ++j;
            }
            i = j;
            continue;
        }
        if (c == u'(') { ++nivel; ++i; continue; }
        if (c == u')') { --nivel; ++i; continue; }
        if (nivel == 0 && palavraEm(sql, i, primeira)) {
            qsizetype j = i + primeira.size();
            if (segunda.isEmpty()) {
                if (fim) *fim = j;
                return i;
            }
            // At least one blank must separate the two words (k > j); if the second word does not
            // follow, scanning goes on from the next character.
            qsizetype k = j;
            while (k < n && sql[k].isSpace()) ++k;
            if (k > j && palavraEm(sql, k, segunda)) {
                if (fim) *fim = k + segunda.size();
                return i;
            }
        }
        ++i;
    }
    return -1;
}

} // namespace

QString OrdenaTituloSQL(const QString &sql, const QString &campo)
{
    QString nome = campo;
    // The field becomes a double-quoted name with inner quotes doubled, e.g. a"b becomes "a""b".
    const QString aspas = u'"' + nome.replace(u'"', QStringLiteral("\"\"")) + u'"';
    qsizetype fimWhere = -1, fimOrder = -1;
    qsizetype where = palavraChave(sql, QStringLiteral("where"), {}, &fimWhere);
    const qsizetype order = palavraChave(sql, QStringLiteral("order"), QStringLiteral("by"), &fimOrder);
    // A WHERE after the top-level ORDER BY is ignored, and everything from ORDER BY on is treated
    // as the old ordering.
    if (where >= 0 && order >= 0 && order < where) where = -1;

    // E.g. "select * from t where a = 1 order by b" splits into "select * from t", the condition
    // "a = 1" and the old ordering "b".
    QString primeira = sql.left(where >= 0 ? where : order >= 0 ? order : sql.size());
    // Blanks before the keyword would pile up click after click.
    while (primeira.endsWith(u' ') || primeira.endsWith(u'\t')) primeira.chop(1);
    const QString condicao = where >= 0 ? sql.mid(fimWhere, (order >= 0 ? order : sql.size()) - fimWhere).trimmed() : QString();
    const QString ordem = order >= 0 ? sql.mid(fimOrder).trimmed() : QString();

    const QString direcao = sql.contains(QStringLiteral(" order by ") + aspas + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    QString novo = primeira;
    if (!condicao.isEmpty()) novo += QStringLiteral(" where ") + condicao;
    if (ordem != aspas) novo += QStringLiteral(" order by ") + aspas + direcao;
    return novo;
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn *Column)
{
    ui::GridView *grade = Column ? Column->grid() : nullptr;
    db::DataSet *ds = grade ? grade->dataSet() : nullptr;
    // Nothing is done when the grid has no dataset, the SQL is empty or the column has no field.
    if (!ds || ds->SQL().count() == 0 || Column->fieldName().isEmpty()) return;
    ui::WaitCursor ampulheta;
    const QStringList guardado = ds->SQL().lines();
    // Parameter values are kept so they can be copied back by name after the SQL is replaced, to
    // those parameters that still exist.
    const std::vector<db::Param> parametros(ds->params().begin(), ds->params().end());
    const db::Field *f = ds->findField(Column->fieldName());
    const QString campo = f ? f->fieldName() : Column->fieldName();
    auto abre = [&](const QStringList &linhas) {
        ds->close();
        ds->SQL().setLines(linhas);
        for (const db::Param &p : parametros)
            if (db::Param *novo = ds->params().find(p.name())) *novo = p;
        ds->open();
    };
    // On a database error the user is told, the saved statement is reopened with its parameters,
    // and db::abortSilently is called.
    try {
        abre(OrdenaTituloSQL(guardado.join(u'\n'), campo).split(u'\n'));
    } catch (const db::Exception &) {
        ui::messageDlg(tr("Erro no filtro!"), ui::MsgType::Error, ui::Buttons::Ok);
        abre(guardado);
        db::abortSilently();
    }
}
