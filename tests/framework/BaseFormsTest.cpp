#include "C_Form.h"
#include "C_Form5.h"
#include "FormsFixture.h"

#include <ui/DBControls.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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
        QApplication::setActiveWindow(form);
    }
    ~EnterFixture() { delete form; }
};

} // namespace

TEST(BaseFormsKeyboardTest, EnterMovesToTheNextControlAndOnlyTheNewerBaseSparesMemos)
{
    {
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
    EXPECT_EQ(img.pixelColor(lista->width() - 5, barra.center().y()), QColor(Qt::white));
    QStringList legendas;
    for (QToolButton *b : lista->ToolBar1->findChildren<QToolButton *>())
        if (b->isVisible() && !b->text().isEmpty()) legendas << b->text();
    EXPECT_EQ(legendas, QStringList({"&Novo", "&Altera", "&Exclui", "&Filtro", "&Imprime", "&Sair"}));
    img.save(QDir::temp().filePath("norta-lista-produto.png"));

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
