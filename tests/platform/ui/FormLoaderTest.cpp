#include "UiTest.h"

#include <ui/DBControls.h>
#include <ui/FormLoader.h>

#include <db/Error.h>

#include <QRadioButton>

using namespace ui;

namespace {

// What setupUi makes of a small part template: a frame with a data-aware edit, a
// lookup combo and a label, named as in the template, the edit naming its dataset.
struct Parte {
    QWidget *raiz;
    DBEdit *edtNome;
    DBLookupComboBox *cmbCategoria;
    QLabel *lblNome;
};

Parte montaParte(QWidget *pai)
{
    auto *raiz = create<QFrame>("pnlParte", pai);
    auto *edt = create<DBEdit>("edtNome", raiz);
    edt->setDataSetName("Q_Produto");
    edt->setDataField("NOME");
    auto *cmb = create<DBLookupComboBox>("cmbCategoria", raiz);
    cmb->setDataSetName("Q_Produto");
    cmb->setDataField("CATEGORIA");
    cmb->setListSetName("Q_Categoria");
    cmb->setKeyField("CODIGO");
    cmb->setListField("DESCRICAO");
    auto *lbl = create<QLabel>("lblNome", raiz);
    return {raiz, edt, cmb, lbl};
}

} // namespace

class FormLoaderTest : public uitest::UiDbTest {};

// Two copies of one template: each is renamed with its suffix and bound to its own
// sources under the names the template gives.
TEST_F(FormLoaderTest, CopiesOfATemplateTakeTheirSuffixAndTheirOwnSources)
{
    QWidget pai;
    db::DataSource outroProduto;
    outroProduto.setDataSet(produto.get());
    Parte p1 = montaParte(&pai), p2 = montaParte(&pai);
    auto *interno = new QObject(p1.edtNome);
    interno->setObjectName("qt_parte_interna");

    renameClone(p1.raiz, "_1");
    renameClone(p2.raiz, "_2");
    bindDataControls(p1.raiz, {{"q_produto", dsProduto.get()}, {"q_categoria", dsCategoria.get()}});
    bindDataControls(p2.raiz, {{"q_produto", &outroProduto}, {"q_categoria", dsCategoria.get()}});

    for (const char *nome : {"pnlParte_1", "edtNome_1", "cmbCategoria_1", "lblNome_1", "pnlParte_2", "edtNome_2"})
        EXPECT_NE(pai.findChild<QObject *>(nome), nullptr) << nome;
    EXPECT_EQ(pai.findChild<QObject *>("edtNome"), nullptr);
    EXPECT_EQ(interno->objectName(), "qt_parte_interna");   // Qt's own parts keep their names

    EXPECT_EQ(p1.edtNome->dataSource(), dsProduto.get());
    EXPECT_EQ(p2.edtNome->dataSource(), &outroProduto);
    EXPECT_EQ(p1.edtNome->text(), "Parafuso");
    EXPECT_EQ(p2.cmbCategoria->currentText(), "Fixação");
}

TEST_F(FormLoaderTest, ADatasetNameTheCopyHasNoSourceForIsRefusedNamingTheControl)
{
    QWidget pai;
    Parte p = montaParte(&pai);
    renameClone(p.raiz, "_4");
    try {
        bindDataControls(p.raiz, {{"q_produto", dsProduto.get()}});
        FAIL() << "bound without a list source";
    } catch (const db::DataSetError &e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.contains("cmbCategoria_4")) << e.what();
        EXPECT_TRUE(texto.contains("Q_Categoria")) << e.what();
    }
}

// Anchored children keep their distance to the right edge as designed, whatever the
// parent's width; a child anchored on both sides widens and narrows with it.
TEST_F(FormLoaderTest, AnchoredChildrenFollowTheParentsRightEdge)
{
    QWidget raiz;
    auto *secao = create<QFrame>("secao", &raiz);
    secao->setGeometry(0, 0, 100, 50);
    secao->setProperty("anchors", "left,right");
    auto *largo = create<QLabel>("largo", secao);
    largo->setGeometry(4, 2, 86, 20);      // 10 from the right edge
    largo->setProperty("anchors", "left,right");
    auto *direita = create<QLabel>("direita", secao);
    direita->setGeometry(70, 24, 22, 20);   // 8 from the right edge
    direita->setProperty("anchors", "right");
    auto *livre = create<QLabel>("livre", secao);
    livre->setGeometry(4, 24, 30, 20);
    raiz.resize(100, 50);
    setupAnchors(&raiz);

    for (const auto &[largura, esperadoLargo, esperadoDireita] :
         {std::tuple{160, QRect(4, 2, 146, 20), QRect(130, 24, 22, 20)},
          std::tuple{60, QRect(4, 2, 46, 20), QRect(30, 24, 22, 20)},
          std::tuple{100, QRect(4, 2, 86, 20), QRect(70, 24, 22, 20)}}) {
        SCOPED_TRACE(largura);
        raiz.resize(largura, 50);
        applyAnchors(&raiz);
        EXPECT_EQ(secao->width(), largura);   // parents first: the section is wide before its children
        EXPECT_EQ(largo->geometry(), esperadoLargo);
        EXPECT_EQ(direita->geometry(), esperadoDireita);
        EXPECT_EQ(livre->geometry(), QRect(4, 24, 30, 20));
    }
}

// A language change gives a radio group its items' captions again: the buttons and
// the choice stay.
TEST_F(FormLoaderTest, RetitlingARadioGroupKeepsItsButtonsAndChoice)
{
    RadioGroup grupo;
    grupo.setItems({"Emitente", "Destinatário", "A Retirar"});
    grupo.setItemIndex(1);
    QRadioButton *segundo = grupo.button(1);
    grupo.setItems({"Issuer", "Recipient", "Pick Up"});
    EXPECT_EQ(grupo.button(1), segundo);
    EXPECT_EQ(grupo.itemIndex(), 1);
    EXPECT_EQ(grupo.button(2)->text(), "Pick Up");
    grupo.setItems({"Sim", "Não"});
    EXPECT_EQ(grupo.count(), 2);
    EXPECT_EQ(grupo.button(1)->text(), "Não");
}
