/*
 * Drives data-aware controls against the fixture's produto dataset with real key and mouse events.
 * It checks what each control shows as the record moves and what it writes back. bound<T>() builds
 * one shared window with a vertical layout on first use, then adds each control bound through
 * dsProduto to a field named in any case. Typed text reaches the field when the control is left or
 * a post asks for it. Clicks and list choices write at once, before their handlers run. Refused
 * input shows an error message through the fixture's script and keeps the focus.
 */
#include "UiTest.h"

#include <ui/DBControls.h>

#include <db/Error.h>

#include <QAbstractItemView>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ui;
using uitest::type;

class DBControlsTest : public uitest::UiDbTest {
protected:
    template <class T>
    T *bound(const QString &name, const char *fieldName)
    {
        // The first call creates the window, and later calls add to it, so the controls of one
        // test share a layout.
        if (!window) newWindow()->setLayout(new QVBoxLayout);
        auto *c = create<T>(name, window.get());
        c->setDataSource(dsProduto.get());
        c->setDataField(fieldName);
        window->layout()->addWidget(c);
        return c;
    }

    void retype(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        // Typing replaces the selection; for an empty text a Backspace deletes it, since typing
        // nothing would leave it in place.
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else type(e, text);
    }
};

TEST_F(DBControlsTest, AnEditShowsTheCurrentRecordAndFollowsIt)
{
    auto *nome = bound<DBEdit>("edtNome", "NOME");
    auto *preco = bound<DBEdit>("edtPreco", "PRECO");
    auto *txt = bound<DBText>("txtPreco", "preco");
    EXPECT_EQ(nome->text(), "Parafuso");
    // Unfocused, the price uses the field's display format.
    EXPECT_EQ(preco->text(), "1.234,50");
    EXPECT_EQ(txt->text(), "1.234,50");
    EXPECT_EQ(nome->maxLength(), 20);

    produto->next();
    EXPECT_EQ(nome->text(), "Porca");
    EXPECT_EQ(preco->text(), "2,00");

    // Focused, a number is shown without its display format, ready to be typed over.
    uitest::showActive(window.get());
    preco->setFocus();
    // With focus the edit shows the bare value; leaving it brings back "2,00".
    EXPECT_EQ(preco->text(), "2");
    nome->setFocus();
    EXPECT_EQ(preco->text(), "2,00");

    produto->close();
    // A closed dataset empties the control and sets the line edit's own read-only flag.
    EXPECT_EQ(nome->text(), "");
    EXPECT_TRUE(nome->QLineEdit::isReadOnly());
    produto->open();
    EXPECT_EQ(nome->text(), "Parafuso");
    EXPECT_FALSE(nome->QLineEdit::isReadOnly());
}

// While a QuietReopen lives, a dataset closed and opened again tells its controls once, as
// opened: they never blank. One left closed is emptied when the outermost one ends.
TEST_F(DBControlsTest, AQuietReopeningTellsTheControlsOnlyWhatTheyShowAtTheEnd)
{
    auto *nome = bound<DBEdit>("edtNome", "NOME");
    QStringList mostrados;
    QObject::connect(nome, &QLineEdit::textChanged, nome, [&](const QString &t) { mostrados << t; });
    {
        const db::QuietReopen quieto;
        produto->close();
        EXPECT_EQ(nome->text(), "Parafuso");
        produto->open();
    }
    // textChanged never fired: the control was not blanked on close nor rewritten on reopen.
    EXPECT_EQ(mostrados, QStringList());
    EXPECT_EQ(nome->text(), "Parafuso");
    EXPECT_FALSE(nome->QLineEdit::isReadOnly());

    produto->next();
    {
        const db::QuietReopen fora;
        {
            const db::QuietReopen dentro;
            // The inner guard ends with the dataset closed, but the outer one still holds the
            // news.
            produto->close();
        }
        EXPECT_EQ(nome->text(), "Porca");
    }
    // Only when the outermost guard ends is the closed dataset shown: empty and read-only.
    EXPECT_EQ(nome->text(), "");
    EXPECT_TRUE(nome->QLineEdit::isReadOnly());
    // Closed and opened again outside: told both times, as before.
    produto->open();
    // Reopening shows the first record again.
    EXPECT_EQ(nome->text(), "Parafuso");
}

TEST_F(DBControlsTest, TypingStartsAnEditAndLeavingWritesTheFieldBeforeOnExit)
{
    auto *nome = bound<DBEdit>("edtNome", "NOME");
    auto *preco = bound<DBEdit>("edtPreco", "PRECO");
    QString atExit;
    QObject *sender = nullptr;
    // OnExit reads the field to show the value was written before it runs.
    nome->OnExit = [&](QObject *s) {
        sender = s;
        atExit = field("nome")->asString();
    };
    uitest::showActive(window.get());
    retype(nome, "Porca de ação");
    EXPECT_EQ(produto->state(), db::DataSetState::Edit);
    // Typing starts the edit but leaves the field alone until exit.
    EXPECT_EQ(field("nome")->asString(), "Parafuso");  // not written while typing

    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_TRUE(preco->hasFocus());
    EXPECT_EQ(field("nome")->asString(), "Porca de ação");
    EXPECT_EQ(atExit, "Porca de ação");
    EXPECT_EQ(sender, nome);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(DBControlsTest, ANumberThatDoesNotConvertKeepsTheTextAndTheFocus)
{
    auto *preco = bound<DBEdit>("edtPreco", "PRECO");
    auto *nome = bound<DBEdit>("edtNome", "NOME");
    bool exited = false;
    preco->OnExit = [&](QObject *) { exited = true; };
    uitest::showActive(window.get());
    retype(preco, "12x");
    // The Tab is refused: the error names the typed text and the focus stays.
    QTest::keyClick(preco, Qt::Key_Tab);

    EXPECT_EQ(script.lastMessage().type, MsgType::Error);
    EXPECT_TRUE(script.lastMessage().text.contains("'12x'")) << script.lastMessage().text.toStdString();
    EXPECT_TRUE(preco->hasFocus());
    EXPECT_FALSE(nome->hasFocus());
    EXPECT_FALSE(exited);
    EXPECT_EQ(preco->text(), "12x");
    // The field keeps its old value.
    EXPECT_DOUBLE_EQ(field("preco")->asFloat(), 1234.5);

    // A post asks the control for its text: the bad value stops it and is still there.
    EXPECT_THROW(produto->post(), db::DataSetError);
    EXPECT_EQ(produto->state(), db::DataSetState::Edit);
    EXPECT_EQ(preco->text(), "12x");

    // A good value typed in display form is taken and shown in that same form.
    retype(preco, "1.500,25");
    QTest::keyClick(preco, Qt::Key_Tab);
    EXPECT_TRUE(nome->hasFocus());
    EXPECT_TRUE(exited);
    EXPECT_DOUBLE_EQ(field("preco")->asFloat(), 1500.25);
    EXPECT_EQ(preco->text(), "1.500,25");
}

TEST_F(DBControlsTest, KeyHandlersCanReplaceOrSwallowKeys)
{
    auto *nome = bound<DBEdit>("edtNome", "NOME");
    bound<DBEdit>("edtPreco", "PRECO");
    // OnKeyPress can replace a character or swallow it with a null QChar. Here x is dropped and
    // the rest are upper-cased, so "axção" gives "AÇÃO".
    nome->OnKeyPress = [](QObject *, QChar &key) { key = key == u'x' ? QChar() : key.toUpper(); };
    nome->OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
        // A key code set to 0 cancels the key, so Delete at position 0 removes nothing below.
        if (key == Qt::Key_Delete) key = 0;
    };
    uitest::showActive(window.get());
    nome->setFocus();
    nome->selectAll();
    type(nome, "axção");
    EXPECT_EQ(nome->text(), "AÇÃO");
    nome->setCursorPosition(0);
    QTest::keyClick(nome, Qt::Key_Delete);
    EXPECT_EQ(nome->text(), "AÇÃO");
    QTest::keyClick(nome, Qt::Key_Tab);
    // The replaced text is what reaches the field on exit.
    EXPECT_EQ(field("nome")->asString(), "AÇÃO");
}

TEST_F(DBControlsTest, APostWritesWhatIsTypedInTheFocusedControl)
{
    auto *memo = bound<DBMemo>("edtObservacao", "OBS");
    EXPECT_EQ(memo->text(), "primeiro");
    uitest::showActive(window.get());
    memo->setFocus();
    memo->selectAll();
    type(memo, "linha 1");
    // Return adds a new line in the memo, kept as "\n" in the field.
    QTest::keyClick(memo, Qt::Key_Return);
    type(memo, "linha 2");
    EXPECT_EQ(produto->state(), db::DataSetState::Edit);
    // post takes the focused memo's text without the memo losing focus.
    produto->post();
    EXPECT_EQ(field("obs")->asString(), "linha 1\nlinha 2");
    // With cachedUpdates on, the posted change waits to be applied.
    EXPECT_TRUE(produto->updatesPending());
}

TEST_F(DBControlsTest, TypingIntoAnEmptyDatasetInsertsARecord)
{
    // A query that matches no rows, reopened with the empty result.
    produto->SQL().setText("select id, nome, preco from public.produto where id < 0");
    produto->open();
    auto *nome = bound<DBEdit>("edtNome", "NOME");
    bound<DBEdit>("edtPreco", "PRECO");
    uitest::showActive(window.get());
    nome->setFocus();
    type(nome, "Novo");
    // Typing into an empty dataset inserts a record instead of editing one.
    EXPECT_EQ(produto->state(), db::DataSetState::Insert);
    EXPECT_EQ(nome->text(), "Novo");
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(field("nome")->asString(), "Novo");
}

TEST_F(DBControlsTest, NothingCanBeTypedWhereTheFieldCannotChange)
{
    struct Case {
        const char *name;
        std::function<void(DBEdit *)> setup;
    };
    const std::vector<Case> cases = {
        {"read-only control", [](DBEdit *e) { e->setReadOnly(true); }},
        {"read-only field", [this](DBEdit *) { field("nome")->readOnly = true; }},
        {"dataset without cached updates", [this](DBEdit *) {
             produto->close();
             produto->cachedUpdates = false;
             produto->open();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so no control of an earlier case remains.
        window.reset();
        auto *nome = bound<DBEdit>("edtNome", "NOME");
        c.setup(nome);
        uitest::showActive(window.get());
        nome->setFocus();
        type(nome, "x");
        // Delete must change nothing either.
        QTest::keyClick(nome, Qt::Key_Delete);
        EXPECT_EQ(nome->text(), "Parafuso");
        EXPECT_EQ(produto->state(), db::DataSetState::Browse);
        // Restores the field's and the dataset's settings for the next case.
        field("nome")->readOnly = false;
        produto->cachedUpdates = true;
    }
    // Refused typing is silent: no message in any case.
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(DBControlsTest, ACheckBoxWritesItsValuesAndFollowsTheRecord)
{
    auto *ckb = bound<DBCheckBox>("ckbAtivo", "ATIVO");
    ckb->setText("Ativo");
    // "S" and "N" are the values written for checked and unchecked; the first record holds "S", so
    // the box starts checked.
    ckb->setValueChecked("S");
    ckb->setValueUnchecked("N");
    QString atClick;
    // OnClick reads the field to show the value is written before it runs.
    ckb->OnClick = [&](QObject *) { atClick = field("ativo")->asString(); };
    EXPECT_TRUE(ckb->isChecked());
    produto->next();
    EXPECT_FALSE(ckb->isChecked());

    uitest::showActive(window.get());
    ckb->click();
    EXPECT_TRUE(ckb->isChecked());
    EXPECT_EQ(field("ativo")->asString(), "S");
    EXPECT_EQ(atClick, "S");
    EXPECT_EQ(produto->state(), db::DataSetState::Edit);
    ckb->click();
    EXPECT_EQ(field("ativo")->asString(), "N");
    produto->post();

    ckb->setReadOnly(true);
    // Read-only: the click changes neither the box nor the field.
    ckb->click();
    EXPECT_FALSE(ckb->isChecked());
    EXPECT_EQ(field("ativo")->asString(), "N");
}

TEST_F(DBControlsTest, ALookupComboWritesTheKeyAndMovesTheList)
{
    auto *cmb = bound<DBLookupComboBox>("cmbCategoria", "CATEGORIA");
    cmb->setListSource(dsCategoria.get());
    cmb->setKeyField("CODIGO");
    cmb->setListField("DESCRICAO");
    ASSERT_EQ(cmb->count(), 3);
    EXPECT_EQ(cmb->currentText(), "Fixação");
    int changes = 0;
    cmb->OnChange = [&](QObject *) { ++changes; };
    // The last record's key is null, so no item is selected and OnChange fires once.
    produto->last();
    EXPECT_EQ(cmb->currentIndex(), -1);  // null key
    EXPECT_EQ(changes, 1);
    produto->first();

    int clicks = 0;
    cmb->OnClick = [&](QObject *) { ++clicks; };
    uitest::showActive(window.get());
    cmb->setFocus();
    // Key Down picks the next item, writes its key 20, starts an edit, moves categoria to that row
    // and counts as a click.
    QTest::keyClick(cmb, Qt::Key_Down);
    EXPECT_EQ(cmb->currentText(), "Ferragem");
    EXPECT_EQ(field("categoria")->asInteger(), 20);
    EXPECT_EQ(produto->state(), db::DataSetState::Edit);
    EXPECT_EQ(categoria->fieldByName("descricao")->asString(), "Ferragem");
    EXPECT_EQ(clicks, 1);

    // A choice from the list is written before OnCloseUp runs.
    QVariant atCloseUp;
    cmb->OnCloseUp = [&](QObject *) { atCloseUp = field("categoria")->value(); };
    cmb->showPopup();
    QAbstractItemView *list = cmb->view();
    ASSERT_TRUE(list->isVisible());
    const QRect item = list->visualRect(list->model()->index(2, 0));
    // Clicks the third item of the open popup; processEvents lets the popup close and its handlers
    // run.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(cmb->currentText(), "Elétrica");
    // OnCloseUp already saw the chosen key 30.
    EXPECT_EQ(atCloseUp.toInt(), 30);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DBControlsTest, AnUnboundLookupComboKeepsItsKeyAndPositionsTheList)
{
    newWindow();
    auto *cmb = create<DBLookupComboBox>("DBLookupComboBox1", window.get());
    cmb->setListSource(dsCategoria.get());
    cmb->setKeyField("codigo");
    cmb->setListField("descricao");
    // Unbound, the key is set directly; the combo shows its item and moves the list dataset to it.
    cmb->setKeyValue(30);
    EXPECT_EQ(cmb->currentText(), "Elétrica");
    EXPECT_EQ(categoria->fieldByName("descricao")->asString(), "Elétrica");
    cmb->selectItem(0);
    EXPECT_EQ(cmb->keyValue().toInt(), 10);
    // Picking item 0 moves categoria to its first record.
    EXPECT_EQ(categoria->recNo(), 1);
    // Reopening the list keeps the choice.
    categoria->close();
    categoria->open();
    // After the list reopens, the kept key 10 selects its item again.
    EXPECT_EQ(cmb->currentText(), "Fixação");
}

TEST_F(DBControlsTest, ADateEditTakesTypedDatesAndClearsToNull)
{
    auto *dt = bound<DBDateEdit>("edtValidade", "VALIDADE");
    bound<DBEdit>("edtNome", "NOME");
    // Dates show as day/month/four-digit year.
    EXPECT_EQ(dt->text(), "15/12/2026");
    EXPECT_EQ(dt->date(), QDate(2026, 12, 15));
    uitest::showActive(window.get());

    struct Case { QString typed; QVariant expected; QString shown; };
    // Empty text clears the field to null. A two-digit year, single digits or no separators are
    // accepted and shown in full. Values are stored as the date at the start of the day.
    const std::vector<Case> cases = {
        {"", QVariant(), ""},
        {"1/3/27", QDate(2027, 3, 1).startOfDay(), "01/03/2027"},
        {"28022028", QDate(2028, 2, 28).startOfDay(), "28/02/2028"},
        {"31/12/2026", QDate(2026, 12, 31).startOfDay(), "31/12/2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        retype(dt, c.typed);
        QTest::keyClick(dt, Qt::Key_Tab);
        EXPECT_FALSE(dt->hasFocus());
        EXPECT_EQ(field("validade")->value(), c.expected);
        EXPECT_EQ(dt->text(), c.shown);
    }
    EXPECT_TRUE(script.messages().empty());

    // 31 February is refused: the error names the text, the focus stays, and the field keeps the
    // last good date.
    retype(dt, "31/02/2026");
    QTest::keyClick(dt, Qt::Key_Tab);
    EXPECT_EQ(script.lastMessage().type, MsgType::Error);
    EXPECT_TRUE(script.lastMessage().text.contains("31/02/2026"));
    EXPECT_TRUE(dt->hasFocus());
    EXPECT_EQ(dt->text(), "31/02/2026");
    EXPECT_EQ(field("validade")->value(), QDate(2026, 12, 31).startOfDay());
}

TEST_F(DBControlsTest, ARadioGroupWritesTheValueOfThePickedItem)
{
    auto *rdg = bound<DBRadioGroup>("rdgFretePorConta", "FRETE");
    rdg->setItems({"Emitente", "Destinatário", "A Retirar"});
    // Values pair with items by position, so picking item i writes values[i].
    rdg->setValues({"C", "F", "R"});
    rdg->setColumns(3);
    int clicks = 0;
    rdg->OnClick = [&](QObject *) { ++clicks; };
    EXPECT_EQ(rdg->itemIndex(), 0);
    produto->next();
    EXPECT_EQ(rdg->itemIndex(), 1);
    produto->next();
    // The third record's FRETE matches no value, so no button is checked.
    EXPECT_EQ(rdg->itemIndex(), -1);

    uitest::showActive(window.get());
    // Button 2 writes "R" and fires OnClick once.
    rdg->button(2)->click();
    EXPECT_EQ(field("frete")->asString(), "R");
    EXPECT_EQ(rdg->value(), "R");
    EXPECT_EQ(clicks, 1);
    produto->post();

    rdg->setReadOnly(true);
    // Read-only: the click is ignored, and index 2 stays.
    rdg->button(0)->click();
    EXPECT_EQ(rdg->itemIndex(), 2);
    EXPECT_EQ(field("frete")->asString(), "R");
}
