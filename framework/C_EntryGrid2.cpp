/*
 * Builds the list form's toolbar and menu, reads the user's rights at each show, and reorders a
 * grid by rewriting its data set's SQL on a title click. FormShow captures the main data set's SQL
 * before opening it, and AtualizaValueFields wraps that captured text to reread one row. Menu
 * items only forward to the toolbar buttons, so a button's state also governs its shortcut. New,
 * change and delete do nothing here until a derived form overrides them.
 */
#include "C_EntryGrid2.h"

#include "Direitos.h"
#include "U_Listagem.h"
#include "U_Listagem5.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QMenu>
#include <QToolButton>
#include <memory>

namespace {
// OrdenaSQL drops everything from the ORDER BY marker on, so a new sort replaces the previous one
// instead of stacking.
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
}

QString OrdenaSQL(const QString &sql, const QString &campo, bool alterna)
{
    const QString aspas = u'"' + campo + u'"';
    QString direcao;
    if (alterna) {
        const QString asc = QStringLiteral("ORDER BY ") + aspas + QStringLiteral(" ASC /* ORDER ASC */");
        direcao = sql.contains(asc) ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */");
    }
    QString base;
    const qsizetype marca = sql.indexOf(kMarcaOrderBy);
    // Text that already has the marker is already wrapped, so only what precedes it is kept,
    // without trailing newlines, and the wrap is not doubled.
    if (marca >= 0) {
        base = sql.left(marca);
        while (base.endsWith(u'\n')) base.chop(1);
    } else {
        // The derived table lets an ORDER BY follow even an inner query that ends in clauses of
        // its own.
        base = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
    }
    return base + u'\n' + kMarcaOrderBy + u'\n' + QStringLiteral("ORDER BY ") + aspas + direcao;
}

// Only the last marker line counts; it and every line after it are dropped. Example: ["SELECT *
// FROM t"] gains the WHERE marker, the ORDER BY marker and ORDER BY "x". Sorting that by y finds
// the marker at index 2, keeps two lines and appends the same tail for "y".
QString OrdenaSQLDetalhe(const QStringList &linhas, const QString &campo, QStringList *resultado)
{
    QStringList out = linhas;
    qsizetype ultima = -1;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out[i].contains(kMarcaOrderBy)) ultima = i;
    if (ultima >= 0)
        out = out.mid(0, ultima);
    else
        out << kMarcaWhere;
    out << kMarcaOrderBy << QStringLiteral("ORDER BY \"%1\"").arg(campo);
    if (resultado) *resultado = out;
    return out.join(u'\n');
}

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : TF_Global_Form(parent)
{
    // With KeyPreview the base form sees every key press, and NextControl makes Enter leave even a
    // grid for the next control.
    KeyPreview = true;
    EnterBehaviour = EnterKey::NextControl;
    B_Novo = AddSpeedButton(QStringLiteral("B_Novo"), tr("&Novo"), tr("Cria um novo registro"));
    B_Altera = AddSpeedButton(QStringLiteral("B_Altera"), tr("&Altera"), tr("Altera o registro corrente"));
    B_Exclui = AddSpeedButton(QStringLiteral("B_Exclui"), tr("&Exclui"), tr("Exclui o registro corrente"));
    ToolButton1 = AddDivider(QStringLiteral("ToolButton1"));
    B_Filtro = AddSpeedButton(QStringLiteral("B_Filtro"), tr("&Filtro"), tr("Filtra os dados"));
    B_Print = AddSpeedButton(QStringLiteral("B_Print"), tr("&Imprime"), tr("Imprime relatório de conferência"));
    B_Print->setEnabled(false);
    // Off until the filter dialog is part of the build.
    B_Filtro->setEnabled(false);
    ToolButton2 = AddDivider(QStringLiteral("ToolButton2"));
    B_Sair = AddSpeedButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each item only clicks its button through ClickButton, so Insert, Ctrl+Del and the other
    // shortcuts do nothing while that button is disabled or hidden.
    Novo1 = AddMenuItem(PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = AddMenuItem(PopupMenu1, QStringLiteral("Altera1"), tr("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = AddMenuItem(PopupMenu1, QStringLiteral("Exclui1"), tr("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    N1 = AddMenuItem(PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = AddMenuItem(PopupMenu1, QStringLiteral("Filtro1"), tr("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = AddMenuItem(PopupMenu1, QStringLiteral("Imprime1"), tr("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    N2 = AddMenuItem(PopupMenu1, QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = AddMenuItem(PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    N3 = AddMenuItem(PopupMenu1, QStringLiteral("N3"), QStringLiteral("-"));
    Permisses1 = AddMenuItem(PopupMenu1, QStringLiteral("Permisses1"), tr("Permissões"));
    Filtro1->setEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });

    ui::on(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ui::on(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    ui::on(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    ui::on(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    ui::on(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    ui::on(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // The current-form name is cleared here whatever form set it last.
    if (MainTable) MainTable->close();
    NomeFormAtual().clear();
}

void TF_EntryGrid2::FormCreate()
{
    FlagFormLista() = true;
}

void TF_EntryGrid2::FormShow()
{
    // A form with no filter data set filters its main one. The SQL is taken at every show, before
    // MainTable is opened here.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().text();
    NomeFormAtual() = objectName();
    QCoreApplication::processEvents();
    // Rights are reread at every show. Without update rights the change button stays enabled under
    // the caption Visualiza.
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    // The items mirror the buttons so a disabled action also appears grey in the menu.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::B_FiltroClick()
{
    // The filter dialog is not part of this build yet.
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    // Until the filter dialog exists a condition would be dropped without a word.
    Q_UNUSED(Condicao);
    throw db::Exception(tr("O filtro ainda não está disponível nesta versão."));
}

void TF_EntryGrid2::B_PrintClick()
{
    std::unique_ptr<TF_Relatorio_Default> listagem;
    // A classic grid wins over the suite's views, and the table view over the banded one. With
    // none set, nothing is printed.
    if (Grid) {
        auto l = std::make_unique<TF_Listagem>();
        l->CriaRelatorio(Grid);
        listagem = std::move(l);
    } else if (cxGridTV || cxGridBandTV) {
        auto l = std::make_unique<TF_Listagem5>();
        if (cxGridTV) l->CriaRelatorio(cxGridTV);
        else l->CriaRelatorio(cxGridBandTV);
        listagem = std::move(l);
    } else {
        return;
    }
    listagem->QRLabel1->setCaption(tr("Listagem ") + windowTitle());
    listagem->Preview();
}

void TF_EntryGrid2::ordena(ui::GridColumn *column, bool alterna)
{
    ui::WaitCursor ampulheta;
    // A column with no grid, data source or data set is ignored.
    db::DataSet *ds = column && column->grid() && column->grid()->dataSource()
        ? column->grid()->dataSource()->dataSet() : nullptr;
    if (!ds) return;
    // The data set's own field name is preferred so ORDER BY quotes it as the data set spells it;
    // an unknown field falls back to the column's name.
    db::Field *f = ds->findField(column->fieldName());
    const QString campo = f ? f->fieldName() : column->fieldName();
    const QString sql = OrdenaSQL(ds->SQL().text(), campo, alterna);
    // Parameters keep their values: the new text names the same ones.
    ds->SQL().setText(sql);
    ds->open();
    // Only the filter data set's order is remembered, as the quoted field without direction, e.g.
    // "nome" even after a DESC click.
    if (MainTableFiltro == ds)
        ULTIMO_ORDER_BY_Filtro = u'"' + campo + u'"';
}

void TF_EntryGrid2::OnCliqueTitulo(ui::GridColumn *Column) { ordena(Column, true); }
void TF_EntryGrid2::OrdenaColuna(ui::GridColumn *Column) { ordena(Column, false); }

// Rereads the list's current row from the server by its key column. Nothing happens when MainTable
// is missing, closed or empty, or when the row is no longer returned.
void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    db::DataSet q;
    q.setDatabaseName(MainTable->databaseName());
    q.SQL().setLines({QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" ) atualiza"),
                      QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")});
    db::Params &ps = q.params();
    const db::Params &origem = MainTable->params();
    // The parameter named pChaveUnica, in any letter case, takes the current row's key value and
    // type. Every other parameter takes MainTable's parameter at the same position, and a null
    // source clears the parameter.
    for (qsizetype i = 0; i < ps.count(); ++i) {
        db::Param &p = ps[i];
        if (p.name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            db::Field *chave = MainTable->fieldByName(pChaveUnica);
            p.setDataType(chave->dataType());
            if (chave->isNull()) p.clear(); else p.setValue(chave->value());
        } else if (i < origem.count()) {
            p.setDataType(origem[i].dataType());
            if (origem[i].isNull()) p.clear(); else p.setValue(origem[i].value());
        }
    }
    q.open();
    if (q.isEmpty()) return;
    // The row is put back as the server has it; nothing is written and no
    // other pending change of the list is touched.
    QVariantList valores;
    // Values go by field position up to the smaller field count, so the wrapped query must return
    // the list's columns in its order.
    for (int i = 0; i < MainTable->fieldCount() && i < q.fieldCount(); ++i)
        valores << q.field(i)->value();
    MainTable->refreshCurrentRecord(valores);
}
