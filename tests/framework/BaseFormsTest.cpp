/*
 * Checks behaviour that the base forms share. It covers how Enter moves focus in the older and
 * newer single-form bases, the white toolbar and captions of the fixture's list and detail forms,
 * and how AdoptUi moves a Designer toolbar's contents onto the form. EnterFixture builds a form
 * with an edit, a memo and another edit in its client area, in that order, so focus moves a, memo,
 * b.
 */
#include "C_Form.h"
#include "C_Form5.h"
#include "FormsFixture.h"

#include <ui/DBControls.h>

#include <QApplication>
#include <QDir>
#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The three editors are created as children of ClientArea in member order and added to the layout
// in the same order, which gives the tab order the test expects. Deleting the form also frees the
// editors, because Qt parents own their children.
template <class Form>
struct EnterFixture {
    Form *form = TF_Global_Form::Create<Form>();
    QLineEdit *a = new QLineEdit(form->ClientArea());
    QPlainTextEdit *memo = new QPlainTextEdit(form->ClientArea());
    QLineEdit *b = new QLineEdit(form->ClientArea());
    EnterFixture()
    {
        form->ClientLayout()->addWidget(a);
        form->ClientLayout()->addWidget(memo);
        form->ClientLayout()->addWidget(b);
        form->show();
        // The form is made the active window so that setFocus and the synthetic key clicks take
        // effect on it.
        QApplication::setActiveWindow(form);
    }
    ~EnterFixture() { delete form; }
};

} // namespace

TEST(BaseFormsKeyboardTest, EnterMovesToTheNextControlAndOnlyTheNewerBaseSparesMemos)
{
    {
        // In the older base, Enter in a memo moves on to the next control and inserts no newline.
        EnterFixture<TF_Single_Form> f;
        f.a->setFocus();
        QTest::keyClick(f.a, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.memo);
        QTest::keyClick(f.memo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.b);
        EXPECT_EQ(f.memo->toPlainText(), "");
        EXPECT_TRUE(f.form->isVisible());  // Enter never closes the window
    }
    {
        // In the newer base, Enter in a memo stays there and types a newline. Its Sair1 action
        // closes the form.
        EnterFixture<TF_Single_Form5> f;
        f.memo->setFocus();
        QTest::keyClick(f.memo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.memo);
        EXPECT_EQ(f.memo->toPlainText(), "\n");
        f.form->Sair1->trigger();
        EXPECT_FALSE(f.form->isVisible());
    }
}

TEST_F(FormsTest, ListAndDetailFormsShowTheWhiteToolbarWithTheirButtons)
{
    lista->resize(700, 300);
    QApplication::processEvents();
    const QImage img = lista->grab().toImage();
    const QRect barra = lista->ToolBar1->geometry();
    // The pixel 5 points from the right edge, on the toolbar's centre row, lies past the last
    // button, so it shows the toolbar's own background.
    EXPECT_EQ(img.pixelColor(lista->width() - 5, barra.center().y()), QColor(Qt::white));
    QStringList legendas;
    // Only visible buttons with a caption are counted, which leaves out hidden buttons and
    // dividers.
    for (QToolButton *b : lista->ToolBar1->findChildren<QToolButton *>())
        if (b->isVisible() && !b->text().isEmpty()) legendas << b->text();
    EXPECT_EQ(legendas, QStringList({"&Novo", "&Altera", "&Exclui", "&Filtro", "&Imprime", "&Sair"}));
    // The screenshot is saved to the temp directory only for looking at; nothing is asserted on
    // it.
    img.save(QDir::temp().filePath("norta-lista-produto.png"));

    // The handler runs when the B_Novo click at the end opens the detail form modally. Its return
    // value becomes the modal result.
    script->modal([&](QWidget *f) {
        f->resize(400, 250);
        QApplication::processEvents();
        const QImage d = f->grab().toImage();
        EXPECT_EQ(d.pixelColor(f->width() - 5, lista->Detalhe->ToolBar1->geometry().center().y()), QColor(Qt::white));
        EXPECT_TRUE(lista->Detalhe->B_Grava->isVisible());
        EXPECT_EQ(lista->Detalhe->B_Grava->text(), "&Grava");
        d.save(QDir::temp().filePath("norta-detalhe-produto.png"));
        f->close();
        return 0;
    });
    lista->B_Novo->click();
}

// What a Designer file's toolbar holds goes onto the form's toolbar in its order: buttons with
// the speed-button look (a width the file gives stands), dividers, and labels, edits and lists.
TEST(AdoptUiTest, TheToolbarOfADesignerFileGoesOntoTheFormsInOrder)
{
    TF_Global_Form f;
    auto *barra = new QWidget(&f);
    barra->setObjectName("ToolBar");
    auto *l = new QHBoxLayout(barra);
    auto adiciona = [&](QWidget *w, const char *nome) {
        w->setObjectName(nome);
        l->addWidget(w);
        return w;
    };
    auto *sair = static_cast<QToolButton *>(adiciona(new QToolButton, "B_Sair"));
    auto *divisor = static_cast<QFrame *>(adiciona(new QFrame, "Divisor1"));
    divisor->setFrameShape(QFrame::VLine);
    adiciona(new QLabel("Paginação"), "Label2");
    adiciona(new QLineEdit, "NumEdit1");
    auto *primeira = static_cast<QToolButton *>(adiciona(new QToolButton, "SpeedButton3"));
    primeira->setMinimumWidth(32);
    auto *cliente = new QWidget(&f);
    cliente->setObjectName("Client");

    f.AdoptUi(cliente, barra);
    QStringList itens;
    for (QAction *a : f.ToolBar1->actions()) {
        QWidget *w = f.ToolBar1->widgetForAction(a);
        itens << (a->isSeparator() ? "|" + a->objectName() : w ? w->objectName() : "?");
    }
    EXPECT_EQ(itens, QStringList({"B_Sair", "|Divisor1", "Label2", "NumEdit1", "SpeedButton3"}));
    // B_Sair had no width of its own, so it gets 64 and the raised look. SpeedButton3 keeps the 32
    // that the file gave it.
    EXPECT_EQ(sair->minimumWidth(), 64);
    EXPECT_TRUE(sair->autoRaise());
    EXPECT_EQ(primeira->minimumWidth(), 32);
    // After adoption, both the toolbar container and the divider frame are gone, because the
    // divider now exists only as a separator action.
    EXPECT_EQ(f.findChild<QWidget *>("ToolBar"), nullptr);
    EXPECT_EQ(f.findChild<QFrame *>("Divisor1"), nullptr);
    EXPECT_EQ(cliente->parentWidget(), f.ClientArea());
}
