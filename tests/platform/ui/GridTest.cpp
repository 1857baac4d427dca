/*
 * Exercises the data-aware grids (GridTableView, DBGrid, GridBandedView) and their DataSetModel
 * against the fixture's three-row produto dataset. The GridTest fixture builds each grid in a
 * fresh window bound to dsProduto and gives it four standard columns. Its helpers turn a row and
 * field into a model index or a viewport point, so mouse and key events can be aimed at cells. The
 * tests cover the model's contract, two-way focus and record sync, multi-selection, header clicks
 * and hit tests, painting through styles and custom drawing, and in-place editing and posting.
 * They also cover check boxes, footer summaries, bands, batched column changes, and columns
 * finding their fields again after a reopen.
 */
#include "UiTest.h"

#include <ui/Grid.h>

#include <db/Error.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace ui;
using uitest::type;

namespace {

// Model tester complaints arrive as qWarning; turn them into test failures.
QStringList g_warnings;
// Records warnings, criticals and fatals so the model tester's complaints can fail the test; other
// kinds of message are ignored.
void collect(QtMsgType t, const QMessageLogContext &, const QString &msg)
{
    if (t == QtWarningMsg || t == QtCriticalMsg || t == QtFatalMsg) g_warnings << msg;
}

} // namespace

class GridTest : public uitest::UiDbTest {
protected:
    template <class G = GridTableView>
    G *makeGrid(const QString &name = "cxGridDBTableView1")
    {
        // newWindow replaces the fixture's window, so each grid starts in its own window with a
        // vertical layout.
        newWindow()->setLayout(new QVBoxLayout);
        auto *g = create<G>(name, window.get());
        window->layout()->addWidget(g);
        g->setDataSource(dsProduto.get());
        return g;
    }

    void standardColumns(GridView *g)
    {
        // Each column gets a field name, a header caption, a size and an object name made from the
        // grid's name plus the field, such as DBGrid1PRECO.
        g->addColumn("ID", "Código", 60, g->objectName() + "ID");
        g->addColumn("NOME", "Nome", 150, g->objectName() + "NOME");
        g->addColumn("PRECO", "Preço", 100, g->objectName() + "PRECO");
        // The ATIVO column shows "S" as checked and "N" as unchecked, as the check-box tests rely
        // on.
        g->addColumn("ATIVO", "Ativo", 50, g->objectName() + "ATIVO")->setCheckBox("S", "N");
    }

    QModelIndex cell(GridView *g, int row, const char *field) const
    {
        // The model column comes from the column's own index(), so lookups go by field name rather
        // than by position.
        return g->model()->index(row, g->columnByField(field)->index());
    }

    QPoint centerOf(GridView *g, int row, const char *field) const
    {
        // visualRect is in viewport coordinates, which is why clicks are sent to viewport().
        return g->visualRect(cell(g, row, field)).center();
    }
};

TEST_F(GridTest, TheDataSetModelPassesTheModelTester)
{
    QObject owner;
    QList<GridColumn *> cols;
    for (const char *f : {"id", "nome", "preco", "ativo", "validade"}) {
        // The columns are owned by owner, so they outlive the model and tester declared in the
        // inner block below.
        auto *c = new GridColumn(&owner);
        c->setFieldName(f);
        cols << c;
    }
    cols[3]->setCheckBox("S", "N");
    cols[2]->setDisplayFormat("#,##0.000");

    g_warnings.clear();
    // The handler is installed before the tester exists. The inner block destroys the model and
    // tester before the previous handler comes back, so complaints raised during teardown are
    // collected too.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        DataSetModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setColumns(cols);
        model.setDataSource(dsProduto.get());
        EXPECT_EQ(model.rowCount(), 3);
        // The column's display format, applied with the test locale, turns 1234.5 into
        // "1.234,500".
        EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1.234,500");  // the column's format wins
        // Edited as a plain number, whatever the column shows.
        EXPECT_EQ(QLocale().toDouble(model.data(model.index(0, 2), Qt::EditRole).toString()), 1234.5);
        EXPECT_EQ(model.data(model.index(1, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_EQ(model.data(model.index(2, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
        // Row 2 has a null preco, so ValueRole yields an invalid variant instead of zero.
        EXPECT_FALSE(model.data(model.index(2, 2), DataSetModel::ValueRole).isValid());
        // A column with no caption shows its field name in the header.
        EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "nome");
        EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

        // Writing to row 1 moves the dataset to that row first; recNo is 1-based, so row 1 is
        // record 2.
        EXPECT_TRUE(model.setData(model.index(1, 1), "Porca M6"));
        EXPECT_EQ(produto->recNo(), 2);
        EXPECT_EQ(field("nome")->asString(), "Porca M6");
        EXPECT_TRUE(model.setData(model.index(1, 3), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(field("ativo")->asString(), "S");
        produto->post();
        produto->append();
        field("id")->setAsInteger(4);
        produto->post();
        // Appending record id 4 adds a fourth model row. Closing the dataset leaves the model with
        // none.
        EXPECT_EQ(model.rowCount(), 4);
        produto->deleteRecord();
        produto->close();
        EXPECT_EQ(model.rowCount(), 0);
        produto->open();
        // Replacing the column list shrinks the model to the new count.
        model.setColumns(cols.mid(0, 2));
        EXPECT_EQ(model.columnCount(), 2);
    }
    qInstallMessageHandler(previous);
    // The collected warnings are joined into the failure message so every complaint is shown.
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
}

TEST_F(GridTest, TheFocusedRowFollowsTheDataSetBothWays)
{
    auto *g = makeGrid();
    standardColumns(g);
    std::vector<std::pair<int, int>> changes;
    // Each change is recorded as a (from, to) pair of rows: last gives (0,2), the click gives
    // (2,1), and Key_Up gives (1,0).
    g->OnFocusedRecordChanged = [&](GridView *, int from, int to) { changes.emplace_back(from, to); };
    uitest::showActive(window.get());
    EXPECT_EQ(g->currentIndex().row(), 0);

    produto->last();
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_TRUE(g->selectionModel()->isRowSelected(2, {}));

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 1, "NOME"));
    EXPECT_EQ(produto->recNo(), 2);
    EXPECT_EQ(field("nome")->asString(), "Porca");
    EXPECT_EQ(g->focusedColumn(), g->columnByField("NOME"));

    g->setFocus();
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(produto->recNo(), 1);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_pair(0, 2));
    EXPECT_EQ(changes[1], std::make_pair(2, 1));
    EXPECT_EQ(changes[2], std::make_pair(1, 0));

    // Reopening keeps the grid on the dataset's row.
    produto->close();
    // A closed dataset leaves the grid with no current index; reopening puts it back on row 0.
    EXPECT_FALSE(g->currentIndex().isValid());
    produto->open();
    EXPECT_EQ(g->currentIndex().row(), 0);
}

TEST_F(GridTest, SeveralRowsAreSelectedWithCtrlAndShiftAndStayWhileCodeWalksTheDataSet)
{
    auto *g = makeGrid<DBGrid>("DBGrid1");
    standardColumns(g);
    // Read-only, so clicks only select and never open an editor.
    g->setReadOnly(true);
    uitest::showActive(window.get());
    // Without multi-select a click replaces the selection.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 0, "NOME"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, centerOf(g, 2, "NOME"));
    // Without multi-select, the Ctrl-click replaces the selection rather than adding to it.
    EXPECT_EQ(g->selectedRows(), QList<int>{2});

    g->setMultiSelect(true);
    // Opened: nothing is chosen yet, whatever row has the focus.
    produto->close();
    produto->open();
    EXPECT_TRUE(g->selectedRows().isEmpty());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 0, "NOME"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, centerOf(g, 2, "NOME"));
    EXPECT_EQ(g->selectedRows(), (QList<int>{0, 2}));
    // The dataset follows the last clicked row, which is row 2, or record 3.
    EXPECT_EQ(produto->recNo(), 3);

    // Code walking the rows moves the focus, never the selection.
    for (produto->first(); !produto->eof(); produto->next()) {}
    produto->setRecNo(2);
    // Walking the dataset moves the grid's current row to record 2's row, while the selected rows
    // stay {0, 2}.
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->selectedRows(), (QList<int>{0, 2}));

    // Shift adds the range from the row last clicked.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, centerOf(g, 1, "NOME"));
    // The anchor is row 2, the last plain or Ctrl click. Shift-clicking row 1 adds rows 1 to 2 to
    // the existing 0 and 2.
    EXPECT_EQ(g->selectedRows(), (QList<int>{0, 1, 2}));
    // A plain click chooses that row alone; reopening chooses none.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 2, "NOME"));
    EXPECT_EQ(g->selectedRows(), QList<int>{2});
    produto->close();
    produto->open();
    EXPECT_TRUE(g->selectedRows().isEmpty());
}

TEST_F(GridTest, TheHeaderClickHandlerGetsItsColumn)
{
    auto *g = makeGrid<DBGrid>("DBGrid1");
    standardColumns(g);
    GridColumn *clicked = nullptr;
    g->OnColumnHeaderClick = [&](GridView *, GridColumn *c) { clicked = c; };
    uitest::showActive(window.get());
    QHeaderView *h = g->horizontalHeader();
    const int i = g->columnByField("PRECO")->index();
    // The click lands 10 pixels into the PRECO section, halfway down the header's height.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(i) + 10, h->height() / 2));
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->objectName(), "DBGrid1PRECO");
    // The column can be found from the window by its object name, so columns sit in the grid's
    // object tree.
    EXPECT_EQ(window->findChild<GridColumn *>("DBGrid1PRECO"), clicked);
}

TEST_F(GridTest, CellStylesAndCustomDrawingReachTheScreen)
{
    const QColor azul(215, 255, 255), verde(0, 160, 0), vermelho(220, 0, 0);
    struct Case {
        const char *name;
        std::function<void(GridView *)> setup;
        QColor nomeRow1;   // background of row 1's NOME cell
        QColor nomeRow2;
    };
    const std::vector<Case> cases = {
        {"content style callback",
         [&](GridView *g) {
             g->OnGetContentStyle = [&](GridView *v, int row, GridColumn *c) -> std::optional<CellStyle> {
                 // A style is only returned when the value is also "Porca", so the callback reads
                 // the cell through the view, not the dataset's current record.
                 if (row == 1 && c->fieldName() == "NOME" && v->value(row, c).toString() == "Porca")
                     return CellStyle{verde, Qt::white, true};
                 return std::nullopt;
             };
         },
         verde, Qt::white},
        {"view style under the callback",
         [&](GridView *g) {
             // The view-wide style covers every cell for which the callback returns nullopt; row
             // 2's red from the callback overrides it.
             g->setContentStyle(CellStyle{azul, {}, false});
             g->OnGetContentStyle = [&](GridView *, int row, GridColumn *) -> std::optional<CellStyle> {
                 if (row == 2) return CellStyle{vermelho, {}, false};
                 return std::nullopt;
             };
         },
         azul, vermelho},
        {"custom draw that paints the cell",
         [&](GridView *g) {
             g->columnByField("NOME")->OnCustomDrawCell = [&](GridView *, CustomDrawCell &cell) {
                 if (cell.row != 2) return;
                 cell.painter->fillRect(cell.rect, vermelho);
                 // Setting done marks the cell as painted by this handler; the grid's handler
                 // below sets only row 1's background.
                 cell.done = true;
             };
             g->OnCustomDrawCell = [&](GridView *, CustomDrawCell &cell) {
                 if (cell.row == 1 && cell.column->fieldName() == "NOME") cell.background = verde;
             };
         },
         verde, vermelho},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *g = makeGrid();
        standardColumns(g);
        c.setup(g);
        uitest::showActive(window.get());
        // Row 0 is focused and selected, so its highlight would hide any style; only rows 1 and 2
        // are checked.
        produto->first();  // row 0 is selected; rows 1 and 2 show their style
        const QImage img = g->grab().toImage();
        auto pixel = [&](int row) {
            const QRect r = g->cellRect(row, g->columnByField("NOME"));
            // Each pixel is sampled near the cell's right edge, at its vertical centre.
            return img.pixelColor(r.right() - 4, r.center().y());
        };
        EXPECT_EQ(pixel(1), c.nomeRow1);
        EXPECT_EQ(pixel(2), c.nomeRow2);
    }
}

TEST_F(GridTest, HitTestNamesTheCellHeaderOrFooterUnderAPoint)
{
    auto *g = makeGrid();
    standardColumns(g);
    g->setFooterVisible(true);
    uitest::showActive(window.get());
    GridColumn *preco = g->columnByField("PRECO");

    // hitTest takes points in the grid's own frame, the same frame as the header's and viewport's
    // geometry used below.
    const QRect r = g->cellRect(2, preco);
    GridHit hit = g->hitTest(r.center());
    EXPECT_EQ(hit.kind, GridHit::Cell);
    EXPECT_EQ(hit.row, 2);
    EXPECT_EQ(hit.column, preco);

    hit = g->hitTest(QPoint(r.center().x(), g->horizontalHeader()->geometry().center().y()));
    EXPECT_EQ(hit.kind, GridHit::Header);
    EXPECT_EQ(hit.column, preco);

    // Two pixels above the viewport's bottom lies the footer, which is drawn inside the viewport.
    hit = g->hitTest(QPoint(r.center().x(), g->viewport()->geometry().bottom() - 2));
    EXPECT_EQ(hit.kind, GridHit::Footer);

    // Three row heights below row 2, the last row, no cell exists.
    hit = g->hitTest(QPoint(r.center().x(), r.bottom() + 3 * g->rowHeight()));
    EXPECT_EQ(hit.kind, GridHit::Nowhere);

    // Mouse handlers get points in the same coordinates.
    GridHit moved;
    // The point given to OnMouseMove is already in the frame hitTest expects.
    g->OnMouseMove = [&](QObject *, Qt::KeyboardModifiers, QPoint p) { moved = g->hitTest(p); };
    QTest::mouseMove(g->viewport(), g->visualRect(cell(g, 1, "NOME")).center());
    EXPECT_EQ(moved.row, 1);
    EXPECT_EQ(moved.column, g->columnByField("NOME"));
}

TEST_F(GridTest, TheKeyboardAddsNoRowUnlessAllowed)
{
    auto *g = makeGrid();
    standardColumns(g);
    uitest::showActive(window.get());
    g->setFocus();
    produto->last();
    // On the last row, Down and Insert add nothing while inserting is not allowed, so the count
    // stays 3 and the dataset stays in Browse.
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Insert);
    EXPECT_EQ(produto->recordCount(), 3);
    EXPECT_EQ(produto->state(), db::DataSetState::Browse);
    EXPECT_EQ(g->currentIndex().row(), 2);

    g->setAllowInsert(true);
    // Once inserting is allowed, Down past the last row appends record 4 and leaves the dataset in
    // Insert.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(produto->state(), db::DataSetState::Insert);
    EXPECT_EQ(produto->recordCount(), 4);
    EXPECT_EQ(g->currentIndex().row(), 3);
}

TEST_F(GridTest, AnEditedRowIsPostedWhenTheUserLeavesIt)
{
    auto *g = makeGrid();
    standardColumns(g);
    uitest::showActive(window.get());
    g->setFocus();
    g->setCurrentIndex(cell(g, 0, "NOME"));
    // The typed key opens the editor and becomes its first character, so the text becomes "Xção".
    QTest::keyClick(g, 'X');  // opens the editor with the key
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    type(editor, "ção");
    EXPECT_EQ(produto->state(), db::DataSetState::Browse);  // nothing written while typing

    // Leaving the row posts the edit. The dataset stays in Browse with the update pending, so
    // edits are cached rather than applied.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(produto->recNo(), 2);
    EXPECT_EQ(produto->state(), db::DataSetState::Browse);
    EXPECT_TRUE(produto->updatesPending());
    EXPECT_EQ(g->model()->data(cell(g, 0, "NOME")).toString(), "Xção");
    produto->first();
    EXPECT_EQ(field("nome")->asString(), "Xção");
}

TEST_F(GridTest, TheCellEditorTakesNoMoreThanTheFieldsSize)
{
    auto *g = makeGrid();
    standardColumns(g);
    uitest::showActive(window.get());
    g->setFocus();
    g->setCurrentIndex(cell(g, 0, "NOME"));
    QTest::keyClick(g, 'A');
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // nome holds at most 20 characters. With "A" already typed, only 19 of the 25 b's fit.
    type(editor, QString(25, 'b'));
    EXPECT_EQ(editor->text().size(), 20);  // nome is varchar(20)
    QTest::keyClick(editor, Qt::Key_Down);
    produto->first();
    EXPECT_EQ(field("nome")->asString(), "A" + QString(19, 'b'));
}

TEST_F(GridTest, ACellValueThatDoesNotConvertKeepsTheEditorOpen)
{
    auto *g = makeGrid();
    standardColumns(g);
    uitest::showActive(window.get());
    g->setFocus();
    g->setCurrentIndex(cell(g, 0, "PRECO"));
    QTest::keyClick(g, Qt::Key_1);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    type(editor, "a");
    // "1a" does not convert to a number, so moving down must fail without leaving the row.
    QTest::keyClick(editor, Qt::Key_Down);

    // script is the fixture's DialogScript; the error is shown once, with the rejected text
    // quoted.
    ASSERT_EQ(script.messages().size(), 1u);  // told once
    EXPECT_EQ(script.lastMessage().type, MsgType::Error);
    EXPECT_TRUE(script.lastMessage().text.contains("'1a'")) << script.lastMessage().text.toStdString();
    EXPECT_EQ(produto->recNo(), 1);
    EXPECT_EQ(g->currentIndex().row(), 0);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(static_cast<QLineEdit *>(editor)->text(), "1a");
    // The field keeps its old value and the dataset stays on record 1.
    EXPECT_DOUBLE_EQ(field("preco")->asFloat(), 1234.5);
}

TEST_F(GridTest, EnterMovesToTheNextVisibleColumnWhereTheGridWantsIt)
{
    auto *g = makeGrid<DBGrid>("DBGrid1");
    standardColumns(g);
    // PRECO is hidden, so Enter skips it: ID goes to NOME, then ATIVO, then wraps to ID and NOME
    // in the same row.
    g->columnByField("PRECO")->setVisible(false);
    uitest::showActive(window.get());
    g->setFocus();
    g->setCurrentIndex(cell(g, 1, "ID"));
    std::vector<QString> visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(g, Qt::Key_Return);
        visited.push_back(g->focusedColumn()->fieldName());
    }
    EXPECT_EQ(visited, (std::vector<QString>{"NOME", "ATIVO", "ID", "NOME"}));
    EXPECT_EQ(g->currentIndex().row(), 1);  // wraps within the row

    // With EnterMove::None, Return leaves the focus on NOME, where the loop ended.
    g->setEnterMove(EnterMove::None);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->focusedColumn()->fieldName(), "NOME");
}

TEST_F(GridTest, ACheckBoxColumnTogglesItsValue)
{
    auto *g = makeGrid();
    standardColumns(g);
    bool allow = true;
    // OnEditing decides through its bool whether the cell may change; each click below sets allow
    // first.
    g->OnEditing = [&](GridView *, GridColumn *, bool &a) { a = allow; };
    uitest::showActive(window.get());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 1, "ATIVO"));
    EXPECT_EQ(produto->recNo(), 2);
    // Row 1's "N" becomes "S" on one click, which also moves the dataset to record 2.
    EXPECT_EQ(field("ativo")->asString(), "S");
    EXPECT_EQ(g->model()->data(cell(g, 1, "ATIVO"), Qt::CheckStateRole).toInt(), Qt::Checked);

    allow = false;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 1, "ATIVO"));
    EXPECT_EQ(field("ativo")->asString(), "S");

    allow = true;
    g->setReadOnly(true);
    // Read-only blocks the toggle even when OnEditing allows it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centerOf(g, 1, "ATIVO"));
    EXPECT_EQ(field("ativo")->asString(), "S");
}

TEST_F(GridTest, TheFooterSumsAndCountsAColumn)
{
    auto *g = makeGrid();
    standardColumns(g);
    GridColumn *preco = g->columnByField("PRECO");
    preco->setSummary(SummaryKind::Sum, ",0.00");
    GridColumn *nome = g->columnByField("NOME");
    nome->setSummary(SummaryKind::Count, "0 itens");
    g->setFooterVisible(true);
    // The sum skips row 2's null price: 1234.5 + 2 = 1236.5, shown with the locale's separators.
    EXPECT_EQ(g->footerText(preco), "1.236,50");
    EXPECT_EQ(g->footerText(nome), "3 itens");
    // A column with no summary has an empty footer.
    EXPECT_EQ(g->footerText(g->columnByField("ID")), "");

    produto->locate("id", {2});
    produto->edit();
    field("preco")->setAsFloat(10);
    produto->post();
    // Posting record 2 with price 10 updates the sum to 1234.5 + 10 = 1244.5.
    EXPECT_EQ(g->footerText(preco), "1.244,50");
}

TEST_F(GridTest, ABandedViewGroupsColumnsUnderTheirBands)
{
    auto *g = makeGrid<GridBandedView>("cxGridFor_3");
    GridBand *item = g->addBand("Item", "bandItem");
    GridBand *valores = g->addBand("Valores", "bandValores");
    g->addColumn(valores, "PRECO", "Unitário", 90, "cxGridFor_3VALOR_UNITARIO_3");
    g->addColumn(item, "ID", "Código", 60, "cxGridFor_3ID_3");
    g->addColumn(item, "NOME", "Nome", 120, "cxGridFor_3NOME_3");
    QStringList order;
    for (GridColumn *c : g->columns()) order << c->objectName();
    // Columns are ordered by band, with bands in the order added. The Item band's ID and NOME
    // therefore come before PRECO, even though PRECO was added first.
    EXPECT_EQ(order, QStringList({"cxGridFor_3ID_3", "cxGridFor_3NOME_3", "cxGridFor_3VALOR_UNITARIO_3"}));

    GridColumn *clicked = nullptr;
    g->OnColumnHeaderClick = [&](GridView *, GridColumn *c) { clicked = c; };
    uitest::showActive(window.get());
    QHeaderView *h = g->horizontalHeader();
    const int x = h->sectionViewportPosition(2) + 10;
    // Three pixels below the header's top is the band row above the column captions.
    const QPoint bandPoint = h->geometry().topLeft() + QPoint(x, 3);
    GridHit hit = g->hitTest(bandPoint);
    EXPECT_EQ(hit.kind, GridHit::Band);
    EXPECT_EQ(hit.band, valores);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 3));
    EXPECT_EQ(clicked, nullptr);  // a band is not a column
    // Four pixels above the header's bottom is the caption row, where a click reaches the column.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() - 4));
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->objectName(), "cxGridFor_3VALOR_UNITARIO_3");

    valores->setVisible(false);
    // Hiding a band hides every column under it.
    EXPECT_TRUE(g->isColumnHidden(2));
}

TEST_F(GridTest, ColumnsAddedInABatchReachTheModelOnceWithTheirSettings)
{
    auto *g = makeGrid();
    // Counts model resets to show how often column changes reach the model.
    QSignalSpy resets(g->model(), &QAbstractItemModel::modelReset);
    g->beginColumns();
    standardColumns(g);
    g->columnByField("PRECO")->setVisible(false);
    // Inside the batch no column has reached the model yet.
    EXPECT_EQ(g->model()->columnCount(), 0);
    // A column removed inside the batch leaves the model at once: it is deleted right after.
    g->removeColumn(g->columnByField("ATIVO"));
    // Removing a column inside the batch forces one reset at once, because the column is deleted
    // immediately.
    EXPECT_EQ(resets.count(), 1);
    g->endColumns();
    EXPECT_EQ(resets.count(), 2);

    // After the batch, ATIVO is gone and PRECO keeps the hidden flag set during the batch.
    ASSERT_EQ(g->model()->columnCount(), 3);
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_FALSE(g->isColumnHidden(1));
    EXPECT_TRUE(g->isColumnHidden(2));
    produto->first();
    EXPECT_EQ(g->model()->data(g->model()->index(0, 1)).toString(), field("nome")->asString());
    // Outside a batch each change reaches the model by itself.
    g->columnByField("PRECO")->setVisible(true);
    EXPECT_FALSE(g->isColumnHidden(2));
}

// A column keeps the field it found until the dataset lays its fields out again: a column whose
// field a reopening adds, renames away or moves shows what the new layout holds.
TEST_F(GridTest, AColumnFindsItsFieldAgainInEachNewLayout)
{
    auto *g = makeGrid();
    standardColumns(g);
    auto nome = [&] { return g->model()->data(cell(g, 0, "NOME")).toString(); };
    struct Caso {
        const char *sql;
        const char *mostra;
    };
    // nome is missing in the first layout and shows empty. It returns as Parafuso. A constant
    // named nome shows Outro. A renamed nome shows empty. Moving nome first still finds it by
    // name.
    const Caso casos[] = {
        {"select id, preco, ativo from public.produto order by id", ""},
        {"select id, nome, preco, ativo from public.produto order by id", "Parafuso"},
        {"select id, 'Outro' nome, preco, ativo from public.produto order by id", "Outro"},
        {"select id, nome apelido, preco, ativo from public.produto order by id", ""},
        {"select nome, id, preco, ativo from public.produto order by id", "Parafuso"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        produto->close();
        produto->SQL().setText(c.sql);
        produto->open();
        EXPECT_EQ(nome(), c.mostra);
    }
}
