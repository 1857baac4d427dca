/*
 * Exercises the detail window's per-participant panels: names built as base name, "_" and index;
 * panels whose frame and controls are built only when something reaches them; layout, colours,
 * pictures and locking by closed state and user permission; total, freight and payment-term rules;
 * writing when the terms are left; and the statement count and tab order. SetUp seeds twelve
 * suppliers whose codes equal their participant order, a dollar currency and two materials. Each
 * test adds processes and participant rows with participa, opens the list, and then opens the
 * detail window through abre. The abre callback runs while the modal window is shown, and errors
 * collected in erros during the run are checked by semErros at the end.
 */
#include "ListaFixture.h"

#include <db/DataSet.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Builds component names such as "edtMoeda" and 3 into "edtMoeda_3", the scheme the window uses
// for per-participant components.
QString nome(const char *n, int k) { return QString::fromLatin1(n) + QLatin1Char('_') + QString::number(k); }

// Reads one role of a widget's palette: Window by default, Base for the background of edit fields.
QColor fundo(QWidget *w, QPalette::ColorRole papel = QPalette::Window) { return w->palette().color(papel); }

} // namespace

// Processes of company 1 whose participants are suppliers 1..12 ("FORNk", salesperson
// "VENDEDOR k"); currency 2 is the dollar.
class ParticipantesTest : public ListaTest {
protected:
    // Runs the base setup first, which provides the database, the list and the helpers this class
    // uses.
    void SetUp() override
    {
        ListaTest::SetUp();
        // Currency 2 is the dollar, whose description DOLAR and symbol US$ the lookup tests
        // expect.
        exec("insert into norta_fin.indice (codigo_indice, descricao, cifra) values (2, 'DOLAR', 'US$')");
        // Twelve suppliers from generate_series: supplier 5, for example, is trade name FORN5,
        // salesperson "VENDEDOR 5" and phone "(11) 5555-5".
        exec("insert into norta_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, nome_vendedor, fone) "
             "select g, 'FORNECEDOR ' || g || ' LTDA', 'FORN' || g, 'VENDEDOR ' || g, '(11) 5555-' || g "
             "from generate_series(1, 12) g");
        // A materials parameter row for company 1, the company of the processes.
        exec("insert into norta_mat.parametro_materiais (codigo_empresa) values (1)");
        exec("insert into norta_mat.unidade_medida (codigo_unidade_medida, descricao) values ('UN', 'UNIDADE')");
        exec("insert into norta_mat.material (codigo_material, nome, codigo_unidade_medida) values "
             "(1, 'PARAFUSO', 'UN'), (2, 'PORCA', 'UN')");
    }

    // Participant `ordem` (supplier of the same code) with `ajuste` applied to its row ("encerrada = 1").
    void participa(const Processo &p, int ordem, const QString &ajuste = {})
    {
        // The one argument fills both %2 markers, so participant k is always supplier k.
        exec(QStringLiteral("insert into norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, "
                            "ordem) values (%1, %2, %2)").arg(idCotacao(p).toString()).arg(ordem));
        // The change is a separate update after the insert, so columns it does not name keep their
        // defaults.
        if (!ajuste.isEmpty())
            exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set %1 where id_cotacao_compra = %2 "
                                "and ordem = %3").arg(ajuste, idCotacao(p).toString()).arg(ordem));
    }
    // Participants 1 to n, each with the supplier of the same code.
    void participantes(const Processo &p, int n)
    {
        for (int k = 1; k <= n; ++k) participa(p, k);
    }
    // Reads an expression from a participant's stored row, not from the window's dataset.
    QString coluna(const Processo &p, int ordem, const QString &expr)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %2 "
                                     "and ordem = %3").arg(expr, idCotacao(p).toString()).arg(ordem)).toString();
    }
    // The buyer is tied to the session user through upper(session_user), with code 1 fixed. Tests
    // that change the permission therefore delete the row before adding it again.
    void funcionario(int permite)
    {
        exec(QStringLiteral("insert into norta_rh.funcionario (codigo_funcionario, nome, username, "
                            "permite_prorrogar_entr_venc) values (1, 'COMPRADOR', upper(session_user), %1)")
                 .arg(permite));
    }

    // Opens the process in the detail window and runs `verifica` while it is shown.
    void abre(const Processo &p, const std::function<void(TF_CotacaoCompraDetalhe *)> &verifica)
    {
        // Selects the process in the list; without it, the edit button would open some other row.
        ASSERT_TRUE(posicionaEm(p));
        // Registered before the edit button is clicked, because the click opens the modal window
        // that the handler runs in.
        script->modal([&](QWidget *f) {
            // Activating the window and processing events lets queued opening work run before the
            // checks.
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
            // Errors raised while the window was opening are reported apart from those raised by
            // the checks.
            EXPECT_TRUE(erros.isEmpty()) << "opening: " << erros.join('\n').toStdString();
            // A missing component makes busca throw. Catching it here turns it into a test failure
            // instead of letting it escape the modal run.
            try {
                verifica(lista->Detalhe);
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            return 0;
        });
        lista->B_Altera->click();
    }

    // Throws rather than returning null, so a missing component stops the check with its name.
    template <class T> T *busca(TF_CotacaoCompraDetalhe *d, const char *n, int k)
    {
        T *c = d->BuscaComponenteFornecedor<T>(nome(n, k));
        if (!c) throw std::runtime_error("not found: " + nome(n, k).toStdString());
        return c;
    }
    db::DataSet *fornecedor(TF_CotacaoCompraDetalhe *d, int k) { return busca<db::DataSet>(d, "Q_Fornecedor", k); }

    // Moving focus triggers the leaving handlers of the control that had focus. Tests use this to
    // leave the terms, which writes the row.
    static void foca(QWidget *w)
    {
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Every error collected during the test should have been cleared on purpose by the test that
    // expected it.
    void semErros() { EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString(); }
};

TEST_F(ParticipantesTest, PanelsOfIndexesOneToTwelveAreFoundByTheirComposedNames)
{
    abreLista();
    TF_CotacaoCompraDetalhe *d = lista->Detalhe;
    // Panels are created directly, without a process, for indexes 1 to 12.
    for (int k = 1; k <= 12; ++k) d->CriaPainelFornecedor(k);
    EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 12);
    QObject *antes = d->BuscaComponenteFornecedor(QStringLiteral("pnlFornecedor_3"));
    // Creating an existing index again returns the same panel and leaves the count unchanged.
    d->CriaPainelFornecedor(3);  // built once only
    EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 12);
    EXPECT_EQ(d->BuscaComponenteFornecedor(QStringLiteral("pnlFornecedor_3")), antes);

    // The suffix is everything from the underscore on; a name without one gives an empty suffix.
    EXPECT_EQ(TF_CotacaoCompraDetalhe::SufixoNomeComponente("edtMoeda_10"), "_10");
    EXPECT_EQ(TF_CotacaoCompraDetalhe::SufixoNomeComponente("edtMoeda"), "");
    // The indexes have one and two digits, so a lookup for _1 must not land on _10, _11 or _12.
    for (int k : {1, 2, 9, 10, 11, 12}) {
        SCOPED_TRACE(k);
        EXPECT_NE(d->BuscaComponenteFornecedor<db::DataSet>(nome("Q_Fornecedor", k)), nullptr);
        EXPECT_NE(d->BuscaComponenteFornecedor<db::DataSet>(nome("Q_PrazoPagamento", k)), nullptr);
        EXPECT_NE(d->BuscaComponenteFornecedor<db::UpdateSQL>(nome("Upd_Fornecedor", k)), nullptr);
        EXPECT_NE(d->BuscaComponenteFornecedor<db::DataSource>(nome("DS_Fornecedor", k)), nullptr);
        EXPECT_NE(d->BuscaComponenteFornecedor<ui::GridTableView>(nome("cxGridFor", k)), nullptr);
        for (const char *n : {"pnlFornecedor", "PanelFornecedorBotoes", "btnEncerrarCotacao", "edtMoeda", "cxGrid",
                              "cxGridLevel", "txtAnexo", "rdgFretePorConta", "ComboProposta"}) {
            QObject *o = d->BuscaComponenteFornecedor(nome(n, k));
            ASSERT_NE(o, nullptr) << n;
            // IndiceFornecedor reads the index back from a component's name suffix.
            EXPECT_EQ(TF_CotacaoCompraDetalhe::IndiceFornecedor(o), k) << n;
        }
        // Bound to the datasets of the same index.
        auto *moeda = d->BuscaComponenteFornecedor<ui::DBEdit>(nome("edtMoeda", k));
        EXPECT_EQ(moeda->dataSource(), d->BuscaComponenteFornecedor(nome("DS_Fornecedor", k)));
        EXPECT_EQ(d->BuscaComponenteFornecedor<db::DataSource>(nome("DS_Fornecedor", k))->dataSet(),
                  d->BuscaComponenteFornecedor(nome("Q_Fornecedor", k)));
    }

    // The twelve columns of participant 12, in order.
    const QString s = QStringLiteral("_12");
    // Pairs of column name and field name. A column's object name is the grid name, the column
    // name and the suffix; for example "cxGridFor_12" + "ST" + "_12" gives "cxGridFor_12ST_12",
    // bound to field VALOR_ICMS_ST_12.
    const QList<std::pair<QString, QString>> colunas = {
        {"QUANTIDADE", "QUANTIDADE_COMPRA_12"}, {"VALOR_UNITARIO", "VALOR_UNITARIO_12"},
        {"PERCENTUAL_ICMS", "PERCENTUAL_ICMS_12"}, {"VALOR_IMPOSTO", "VALOR_IMPOSTO_12"},
        {"ST", "VALOR_ICMS_ST_12"}, {"TIPO_IMPOSTO", "TIPO_IMPOSTO_12"}, {"ACRESCIMO", "VALOR_ACRESCIMO_12"},
        {"DESCONTO", "VALOR_DESCONTO_12"}, {"VALOR_TOTAL", "VALOR_TOTAL_12"}, {"MARCA", "MARCA_12"}};
    auto *grade = d->BuscaComponenteFornecedor<ui::GridTableView>("cxGridFor_12");
    // 12 = the ten listed columns plus the two winner columns checked below.
    ASSERT_EQ(grade->columnCount(), 12);
    for (int i = 0; i < colunas.size(); ++i) {
        auto *c = d->BuscaComponenteFornecedor<ui::GridColumn>("cxGridFor_12" + colunas[i].first + s);
        ASSERT_NE(c, nullptr) << colunas[i].first.toStdString();
        EXPECT_EQ(c, grade->column(i));
        EXPECT_EQ(c->fieldName(), colunas[i].second);
        // ICMS ST, addition, discount and brand wait in the panel's menu until the buyer shows them.
        const bool opcional = QStringList({"ST", "ACRESCIMO", "DESCONTO", "MARCA"}).contains(colunas[i].first);
        EXPECT_EQ(c->isVisible(), !opcional) << colunas[i].first.toStdString();
    }
    EXPECT_EQ(d->BuscaComponenteFornecedor<ui::GridColumn>("cxGridFor_12ST_12")->caption(), "ST");
    EXPECT_EQ(d->BuscaComponenteFornecedor<ui::GridColumn>("cxGridFor_12TIPO_IMPOSTO_12")->comboItems(),
              QStringList({"%", "$"}));
    // Two winner columns, one on the general field and one on the participant's own, both hidden.
    auto *geral = d->BuscaComponenteFornecedor<ui::GridColumn>("cxGridFor_12VENCEDOR");
    auto *proprio = d->BuscaComponenteFornecedor<ui::GridColumn>("cxGridFor_12VENCEDOR_12");
    ASSERT_TRUE(geral && proprio);
    EXPECT_EQ(geral->fieldName(), "VENCEDOR");
    EXPECT_EQ(proprio->fieldName(), "VENCEDOR_12");
    EXPECT_FALSE(geral->isVisible());
    EXPECT_FALSE(proprio->isVisible());
    EXPECT_EQ(grade->dataSource(), d->DS_Material);
    EXPECT_EQ(grade->rowHeight(), painel::AlturaLinhaGrade);
    EXPECT_TRUE(grade->columnAutoWidth());
    EXPECT_FALSE(grade->allowInsert());
    EXPECT_EQ(grade->enterMove(), ui::EnterMove::NextCell);

    // The template exists, hidden, with the names without suffix.
    EXPECT_FALSE(d->pnlFornecedor->isVisible());
    EXPECT_EQ(d->pnlFornecedor->objectName(), "pnlFornecedor");
    for (const char *n : {"cxGridForQUANTIDADE", "cxGridForVENCEDOR_GERAL", "cxGridForVENCEDOR", "edtMoeda",
                          "btnEncerrarCotacao", "PanelFornecedorDados"})
        EXPECT_NE(d->pnlFornecedor->findChild<QObject *>(n), nullptr) << n;
    EXPECT_EQ(d->Q_Fornecedor->objectName(), "Q_Fornecedor");
    // The template dataset writes through Upd_Fornecedor.
    EXPECT_EQ(d->Upd_Fornecedor, d->Q_Fornecedor->updateObject);
}

// A panel set up with its datasets only gets its frame from whatever reaches it: its frame's
// name alone makes the frame, a control's name builds the controls too.
TEST_F(ParticipantesTest, APanelSetUpWithoutItsFrameGetsItWhenReached)
{
    abreLista();
    TF_CotacaoCompraDetalhe *d = lista->Detalhe;
    // The false argument creates only the datasets, so no frame exists yet, but each index still
    // has its participant dataset.
    for (int k = 1; k <= 4; ++k) d->CriaPainelFornecedor(k, false);
    EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(d->findChild<QWidget *>(nome("pnlFornecedor", k)), nullptr) << k;
        EXPECT_NE(d->FornecedorDoPainel(k), nullptr) << k;
    }
    // Positioning the panels does not make any frame by itself.
    d->PosicionaPaineisFornecedores(true);
    EXPECT_EQ(d->findChild<QWidget *>(nome("pnlFornecedor", 1)), nullptr);

    // Looking up the frame by name makes only the frame: it is placed in the scroll content at the
    // template's width, and its controls are still unbuilt.
    auto *moldura = d->BuscaComponenteFornecedor<QWidget>("pnlFornecedor_2");
    ASSERT_NE(moldura, nullptr);
    EXPECT_EQ(moldura->parentWidget(), d->ScrollBoxConteudo);
    EXPECT_EQ(d->PainelConstruido(2), nullptr);
    EXPECT_EQ(moldura->width(), d->pnlFornecedor->width());

    // Looking up a control builds the frame and all its controls, bound to that participant's own
    // data source.
    auto *moeda = d->BuscaComponenteFornecedor<ui::DBEdit>("edtMoeda_3");
    ASSERT_NE(moeda, nullptr);
    ASSERT_NE(d->PainelConstruido(3), nullptr);
    EXPECT_EQ(moeda->dataSource(), d->BuscaComponenteFornecedor(nome("DS_Fornecedor", 3)));
    EXPECT_TRUE(d->BuscaComponenteFornecedor<QWidget>("pnlFornecedor_3")->isAncestorOf(moeda));

    // PainelDoFornecedor builds the panel on demand and returns what PainelConstruido reports from
    // then on.
    ASSERT_NE(d->PainelDoFornecedor(4), nullptr);
    EXPECT_EQ(d->PainelConstruido(4), d->PainelDoFornecedor(4));
    auto *quatro = d->findChild<QWidget *>("pnlFornecedor_4");
    ASSERT_NE(quatro, nullptr);
    EXPECT_EQ(d->BuscaComponenteFornecedor<QWidget>("pnlFornecedor_4"), quatro);
    EXPECT_NE(quatro->findChild<QWidget *>("edtMoeda_4"), nullptr);
}

// Opened, every participant has its frame, side by side in their order, the frames in the
// same order among their siblings as when they were made with their datasets.
TEST_F(ParticipantesTest, OpeningMakesEveryFrameInOrder)
{
    const Processo p = processo("SEIS");
    participantes(p, 6);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        // Both x and the place among siblings must strictly increase from panel to panel; -1 lets
        // panel 1 pass at 0.
        int x = -1, antes = -1;
        const QObjectList filhos = d->ScrollBoxConteudo->children();
        for (int k = 1; k <= 6; ++k) {
            auto *pnl = d->findChild<QWidget *>(nome("pnlFornecedor", k));
            ASSERT_NE(pnl, nullptr) << k;
            EXPECT_TRUE(pnl->isVisible()) << k;
            EXPECT_GT(pnl->x(), x) << k;
            x = pnl->x();
            // The position among the scroll content's children, which follows the order in which
            // the frames were made.
            const int lugar = int(filhos.indexOf(pnl));
            EXPECT_GT(lugar, antes) << k;
            antes = lugar;
        }
    });
}

TEST_F(ParticipantesTest, OpeningThreeParticipantsAfterFiveHidesTheSurplusPanelsAndKeepsThemBuilt)
{
    const Processo cinco = processo("CINCO");
    participantes(cinco, 5);
    const Processo tres = processo("TRES");
    participantes(tres, 3);
    abreLista();
    // Both processes open in the same list window, so the panels from the first opening are still
    // there for the second.
    abre(cinco, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 5);
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(busca<QWidget>(d, "pnlFornecedor", k)->isVisible()) << k;
    });
    abre(tres, [&](TF_CotacaoCompraDetalhe *d) {
        // The count stays 5: panels 4 and 5 are hidden, not destroyed.
        EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 5);
        for (int k = 1; k <= 5; ++k) {
            auto *p = busca<QWidget>(d, "pnlFornecedor", k);
            EXPECT_EQ(p->isVisible(), k <= 3) << k;
        }
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 2)->text(), "FORN2");
        // The salesperson caption joins nome_vendedor and fone with " - ".
        EXPECT_EQ(busca<QLabel>(d, "txtVendedorFornecedor", 2)->text(), "VENDEDOR 2 - (11) 5555-2");
        // The scroll range covers the three panels, not five.
        EXPECT_EQ(d->ScrollBoxConteudo->width(), 3 * busca<QWidget>(d, "pnlFornecedor", 1)->width());
    });
    semErros();
}

TEST_F(ParticipantesTest, AParticipantRowMissingForItsIndexLeavesThatPanelHiddenWithEmptyCaptions)
{
    const Processo completo = processo("COMPLETO");
    participantes(completo, 3);
    const Processo falho = processo("FALHO");
    participa(falho, 1);
    participa(falho, 2);
    // Three rows, but orders 1, 2 and 4, so index 3 has no row and the row of order 4 has no panel
    // to show it.
    participa(falho, 4);  // counted 3, but no row of order 3
    abreLista();
    abre(completo, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 3)->text(), "FORN3");
    });
    abre(falho, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_TRUE(busca<QWidget>(d, "pnlFornecedor", 1)->isVisible());
        EXPECT_TRUE(busca<QWidget>(d, "pnlFornecedor", 2)->isVisible());
        EXPECT_FALSE(busca<QWidget>(d, "pnlFornecedor", 3)->isVisible());
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 3)->text(), "");
        EXPECT_EQ(busca<QLabel>(d, "txtVendedorFornecedor", 3)->text(), "");
        for (const char *n : {"PanelFornecedorBotoes", "PanelFornecedorCotacao", "imgFornecedor"})
            EXPECT_TRUE(busca<QWidget>(d, n, 3)->isHidden()) << n;
        // The scroll width counts only the two visible panels.
        EXPECT_EQ(d->ScrollBoxConteudo->width(), 2 * busca<QWidget>(d, "pnlFornecedor", 1)->width());
    });
    semErros();
}

// One row of the locking cases: the stored closed flag, the buyer's permission, and what must be
// editable as a result.
struct CasoTrava {
    const char *nome;
    int encerrada;
    int permite;   // the user may extend delivery and payment terms
    // The delivery edit and the payment-term combo.
    bool prazosEditaveis;
    bool demaisEditaveis;
    // The expected caption of the close button.
    const char *botao;
};

TEST_F(ParticipantesTest, AClosedParticipantLocksItsTermsExceptTheDatesTheUserMayExtend)
{
    const std::vector<CasoTrava> casos = {
        {"encerrada sem direito", 1, 0, false, false, "Desfazer Encerramento Cotação"},
        {"encerrada com direito", 1, 1, true, false, "Desfazer Encerramento Cotação"},
        {"aberta", 0, 0, true, true, "Encerrar Cotação"},
    };
    // Controls that are locked whenever the participant is closed, whatever the permission.
    const char *demais[] = {"edtLocalEntrega", "btnLocalEntrega", "edtMoeda", "btnMoeda", "edtObservacao",
                            "edtValidade", "rdgFretePorConta", "ComboProposta", "btnEnviarProposta",
                            "btnExcluiFornecedor", "btnAdicDocumento", "btnExcDocumento"};
    std::vector<Processo> processos;
    for (const CasoTrava &c : casos) {
        processos.push_back(processo(c.nome));
        // Freight 'F' is by the addressee, so the freight value's enabling depends only on the
        // closed flag.
        participa(processos.back(), 1, QStringLiteral("encerrada = %1, tipo_frete = 'F'").arg(c.encerrada));
    }
    abreLista();
    for (size_t i = 0; i < casos.size(); ++i) {
        const CasoTrava &c = casos[i];
        SCOPED_TRACE(c.nome);
        // The buyer row is replaced before each opening, so the window reads this case's
        // permission.
        exec("delete from norta_rh.funcionario");
        funcionario(c.permite);
        abre(processos[i], [&](TF_CotacaoCompraDetalhe *d) {
            // Light blue is the Base colour of a locked control.
            const QColor azul(215, 255, 255);
            for (const char *n : {"edtPrazoEntrega", "cmbPrazoPagamento"}) {
                auto *w = busca<QWidget>(d, n, 1);
                EXPECT_EQ(w->isEnabled(), c.prazosEditaveis) << n;
                // The term fields are blue exactly when they are locked.
                EXPECT_EQ(fundo(w, QPalette::Base) == azul, !c.prazosEditaveis) << n;
            }
            for (const char *n : demais) EXPECT_EQ(busca<QWidget>(d, n, 1)->isEnabled(), c.demaisEditaveis) << n;
            // Freight by the addressee: its value is typed only while open.
            EXPECT_EQ(busca<QWidget>(d, "edtValorFrete", 1)->isEnabled(), c.encerrada == 0);
            // The currency edit is blue exactly when the participant is closed, since closing
            // always locks it.
            EXPECT_EQ(fundo(busca<QWidget>(d, "edtMoeda", 1), QPalette::Base) == azul, c.encerrada == 1);
            EXPECT_EQ(busca<QToolButton>(d, "btnEncerrarCotacao", 1)->text(), QString::fromUtf8(c.botao));
        });
    }
    semErros();
}

TEST_F(ParticipantesTest, PanelsTakeTheColoursOfTheirIndexParity)
{
    const Processo p = processo("CORES");
    participantes(p, 4);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            // Odd indexes are blue and even ones yellow; for example k = 3 has body (215,255,255)
            // and header (0,255,255).
            const bool impar = k % 2 == 1;
            const QColor corpo = impar ? QColor(215, 255, 255) : QColor(255, 255, 206);
            const QColor cabecalho = impar ? QColor(0, 255, 255) : QColor(255, 255, 0);
            for (const char *n : {"pnlFornecedor", "PanelFornecedorCotacao", "PanelFornecedorDados",
                                  "pnlAnexoFornecedor", "PanelFornecedorBotoes", "pnlLinha"})
                EXPECT_EQ(fundo(busca<QWidget>(d, n, k)), corpo) << n;
            for (const char *n : {"PanelFornecedor", "pnlBotoesFornecedor"})
                EXPECT_EQ(fundo(busca<QWidget>(d, n, k)), cabecalho) << n;
            // The grid's content style takes the body colour too.
            EXPECT_EQ(busca<ui::GridTableView>(d, "cxGridFor", k)->contentStyle()->background, corpo);
        }
    });
    semErros();
}

TEST_F(ParticipantesTest, TheStatusPictureFollowsTheParticipantsState)
{
    struct Caso {
        int k;
        const char *ajuste;
        // A pointer to one of the window's source labels, whose picture and tooltip the panel
        // copies.
        QLabel *TF_CotacaoCompraDetalhe::*figura;   // null: no picture
    };
    // The picture follows the state, and its colour follows index parity: odd indexes take the
    // blue variant and even ones the yellow. That is why 5 and 6 share a state but differ in
    // picture.
    const std::vector<Caso> casos = {
        {1, "encerrada = 1", &TF_CotacaoCompraDetalhe::ImageEncerradoAzul},
        {2, "encerrada = 1, encerrada_web = 1, enviou_proposta = 1", &TF_CotacaoCompraDetalhe::ImageEncerradoAmarelo},
        {3, "encerrada_web = 1, enviou_proposta = 1", &TF_CotacaoCompraDetalhe::ImageEncerradoWebAzul},
        {4, "encerrada_web = 1", &TF_CotacaoCompraDetalhe::ImageEncerradoWebAmarelo},
        {5, "enviou_proposta = 1", &TF_CotacaoCompraDetalhe::ImageCotacaoAzul},
        {6, "enviou_proposta = 1", &TF_CotacaoCompraDetalhe::ImageCotacaoAmarelo},
        {7, "encerrada = 0", nullptr},
    };
    const Processo p = processo("FIGURAS");
    for (const Caso &c : casos) participa(p, c.k, c.ajuste);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.k);
            auto *img = busca<QLabel>(d, "imgFornecedor", c.k);
            if (!c.figura) {
                EXPECT_TRUE(img->pixmap().isNull());
                EXPECT_EQ(img->toolTip(), "");
                continue;
            }
            // Selects the window's source label for this case.
            QLabel *fonte = d->*c.figura;
            ASSERT_FALSE(fonte->pixmap().isNull());
            // Compared as images, since pixmaps that come from the same source can still be
            // distinct objects.
            EXPECT_EQ(img->pixmap().toImage(), fonte->pixmap().toImage());
            EXPECT_EQ(img->toolTip(), fonte->toolTip());
            EXPECT_FALSE(img->toolTip().isEmpty());
        }
    });
    semErros();
}

TEST_F(ParticipantesTest, SevenPanelsStandSideBySideLevelWithTheItemListAndScrollToTheEnd)
{
    const Processo p = processo("SETE");
    participantes(p, 7);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        // As wide as their columns need, all alike.
        const int largura = busca<QWidget>(d, "pnlFornecedor", 1)->width();
        EXPECT_GE(largura, painel::Largura);
        for (int k = 1; k <= 7; ++k) {
            auto *pnl = busca<QWidget>(d, "pnlFornecedor", k);
            // Panels sit edge to edge; for example, panel 3 starts at 2 x the width.
            EXPECT_EQ(pnl->x(), (k - 1) * largura) << k;
            EXPECT_EQ(pnl->width(), largura);
            // Each panel fills the scroll viewport's height.
            EXPECT_EQ(pnl->height(), d->ScrollBox1->viewport()->height());
        }
        EXPECT_EQ(d->ScrollBoxConteudo->width(), 7 * largura);

        // The rows of the terms sit where the captions are, and the grids start level.
        auto topo = [](QWidget *w) { return w->mapToGlobal(QPoint(0, 0)).y(); };
        EXPECT_EQ(topo(busca<QWidget>(d, "PanelFornecedorCotacao", 1)), topo(d->Panel23));
        EXPECT_EQ(topo(busca<QWidget>(d, "cxGridFor", 3)), topo(d->cxGridDBTableView5));
        // Row r of the terms at r x the row height, whichever panel of the section holds it.
        auto *cotacao = busca<QWidget>(d, "PanelFornecedorCotacao", 1);
        auto linha = [&](const char *n) {
            // Integer division by the row height gives the row a control sits in, relative to the
            // terms section; for example, edtMoeda must lie in [4h, 5h).
            return busca<QWidget>(d, n, 1)->mapTo(cotacao, QPoint(0, 0)).y() / painel::AlturaLinhaDados;
        };
        EXPECT_EQ(linha("edtLocalEntrega"), 0);
        EXPECT_EQ(linha("edtMoeda"), 4);
        EXPECT_EQ(linha("rdgFretePorConta"), 5);
        EXPECT_EQ(linha("txtValorTotal"), 8);
        EXPECT_EQ(linha("edtTipoAcrescimo"), 10);
        EXPECT_EQ(linha("pnlAnexoFornecedor"), 11);

        QScrollBar *barra = d->ScrollBox1->horizontalScrollBar();
        // Scrolls to the end. processEvents lets any queued scrolling finish before the bar is
        // read.
        d->SpeedButton2->click();
        QApplication::processEvents();
        EXPECT_GT(barra->value(), 0);
        EXPECT_EQ(barra->value(), barra->maximum());
        // The last panel's right edge is in view.
        auto *ultimo = busca<QWidget>(d, "pnlFornecedor", 7);
        // The last panel's right edge lands exactly on the viewport's right edge.
        const int direita = ultimo->mapTo(d->ScrollBox1->viewport(), QPoint(ultimo->width(), 0)).x();
        EXPECT_EQ(direita, d->ScrollBox1->viewport()->width());
        // The other button scrolls back to the start.
        d->SpeedButton3->click();
        EXPECT_EQ(barra->value(), 0);
    });
    semErros();
}

TEST_F(ParticipantesTest, TheParticipantTotalAddsItsItemsFreightAndAdditionLessItsDiscount)
{
    // Each case gives the item sum, a discount and an addition each with its type, the freight,
    // and the total expected for the participant.
    struct Caso {
        const char *nome;
        double itens;   // < 0: no quote row
        double desconto;
        const char *tipoDesconto;
        double acrescimo;
        const char *tipoAcrescimo;
        double frete;
        double total;
    };
    // Worked totals: 1000 - 10% (100) + $50 + 30 = 980. 1000 - $100 + 10% of 1000 (100) = 1000, so
    // a percentage addition is taken on the item sum. With no items: 0 - 10% of 0 + $5 + 30 = 35.
    const std::vector<Caso> casos = {
        {"percentual e valor", 1000, 10, "%", 50, "$", 30, 980},
        {"valor e percentual", 1000, 100, "$", 10, "%", 0, 1000},
        {"sem desconto nem acrescimo", 1000, 0, "%", 0, "$", 0, 1000},
        {"sem itens", -1, 10, "%", 5, "$", 30, 35},
    };
    const Processo p = processo("TOTAL");
    participantes(p, 1);
    const QString id = coluna(p, 1, "id_cotacao_compra_fornecedor");
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        db::DataSet *q = fornecedor(d, 1);
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            exec("delete from norta_mat.cotacao_compra_material");
            if (c.itens >= 0)
                exec(QStringLiteral("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, "
                                    "codigo_material, valor_total) values (%1, 1, %2), (%1, 2, %3)")
                         .arg(id).arg(c.itens - 400).arg(400));
            // The row is put in edit once and stays in edit across the cases.
            if (!q->isEditing()) q->edit();
            q->fieldByName("desconto")->setValue(c.desconto);
            q->fieldByName("descricao_tipo_desconto")->setValue(QString::fromUtf8(c.tipoDesconto));
            q->fieldByName("acrescimo")->setValue(c.acrescimo);
            q->fieldByName("descricao_tipo_acrescimo")->setValue(QString::fromUtf8(c.tipoAcrescimo));
            q->fieldByName("valor_frete")->setValue(c.frete);
            // The total is computed from the stored items and the unposted terms in the edit
            // buffer, and written to the buffer without posting.
            d->ValorTotalFornecedor(q);
            EXPECT_DOUBLE_EQ(q->fieldByName("valor_total")->asFloat(), c.total);
            EXPECT_EQ(q->state(), db::DataSetState::Edit);
        }
        q->cancel();
    });
    semErros();
}

TEST_F(ParticipantesTest, TheFreightValueIsTypedOnlyForTheAddresseeOfAnOpenParticipant)
{
    const Processo p = processo("FRETE");
    // Participant 1 has no items, so its total of 30 is the freight alone.
    participa(p, 1, "tipo_frete = 'F', valor_frete = 30, valor_total = 30");
    participa(p, 2, "tipo_frete = 'F', valor_frete = 20, encerrada = 1");
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        auto *frete = busca<ui::DBRadioGroup>(d, "rdgFretePorConta", 1);
        auto *valor = busca<ui::DBEdit>(d, "edtValorFrete", 1);
        db::DataSet *q = fornecedor(d, 1);
        // Index 1 is the addressee, the 'F' freight type.
        EXPECT_EQ(frete->itemIndex(), 1);
        EXPECT_TRUE(valor->isEnabled());

        // Choosing the issuer puts the row in edit, stores type C and clears the freight. The
        // total is recomputed as 0, because the freight was all of it.
        frete->button(0)->click();  // Emitente
        EXPECT_EQ(q->state(), db::DataSetState::Edit);
        EXPECT_EQ(q->fieldByName("tipo_frete")->asString(), "C");
        EXPECT_DOUBLE_EQ(q->fieldByName("valor_frete")->asFloat(), 0);
        EXPECT_DOUBLE_EQ(q->fieldByName("valor_total")->asFloat(), 0);  // recomputed without the freight
        EXPECT_FALSE(valor->isEnabled());

        frete->button(1)->click();  // Destinatário
        EXPECT_TRUE(valor->isEnabled());
        frete->button(2)->click();  // A Retirar
        EXPECT_FALSE(valor->isEnabled());

        // A closed participant keeps the value locked even for the addressee.
        auto *frete2 = busca<ui::DBRadioGroup>(d, "rdgFretePorConta", 2);
        EXPECT_EQ(frete2->itemIndex(), 1);
        // The click handler is called directly for the closed participant: nothing is enabled, and
        // the row is not put in edit.
        d->rdgFretePorContaClick(frete2);
        EXPECT_FALSE(busca<QWidget>(d, "edtValorFrete", 2)->isEnabled());
        EXPECT_EQ(fornecedor(d, 2)->state(), db::DataSetState::Browse);
        q->cancel();
    });
    semErros();
}

TEST_F(ParticipantesTest, LeavingTheTermsWritesTheRowAndAFailedWriteKeepsTheTypedValues)
{
    const Processo p = processo("GRAVA");
    participantes(p, 2);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        db::DataSet *q = fornecedor(d, 1);
        // Index 0 of the send combo is stored as formato_envio I.
        busca<QComboBox>(d, "ComboProposta", 1)->setCurrentIndex(0);
        digita(busca<ui::DBEdit>(d, "edtPrazoEntrega", 1), "25");
        digita(busca<ui::DBEdit>(d, "edtMoeda", 1), "2");
        // Item 1 of the discount type combo is stored as tipo_desconto V.
        busca<ui::DBComboBox>(d, "edtTipoDesconto", 1)->selectItem(1);
        digita(busca<ui::DBEdit>(d, "edtDesconto", 1), "15");
        foca(d->DBEdit2);  // leaves the terms: the row is written
        EXPECT_EQ(busca<ui::DBText>(d, "txtMoeda", 1)->text(), "DOLAR");
        EXPECT_EQ(q->state(), db::DataSetState::Browse);
        EXPECT_FALSE(q->updatesPending());
        // The write left no transaction open.
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(coluna(p, 1, "concat(prazo_entrega, '|', codigo_moeda, '|', desconto, '|', tipo_desconto, '|', "
                               "formato_envio)"),
                  "25|2|15|V|I");
        // Participant 2 is untouched: delivery still null (printed empty) and currency 1.
        EXPECT_EQ(coluna(p, 2, "concat(prazo_entrega, '|', codigo_moeda)"), "|1");

        // A currency that does not exist: nothing is written and the value stays to be fixed.
        digita(busca<ui::DBEdit>(d, "edtMoeda", 1), "99");
        foca(d->DBEdit2);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains("fk_cotacao_compra_fornecedor_indice")) << erros[0].toStdString();
        // The expected error is cleared so that semErros at the end checks only unexpected ones.
        erros.clear();
        EXPECT_EQ(q->state(), db::DataSetState::Edit);
        EXPECT_EQ(q->fieldByName("codigo_moeda")->asString(), "99");
        EXPECT_EQ(busca<ui::DBEdit>(d, "edtMoeda", 1)->text(), "99");
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(coluna(p, 1, "codigo_moeda"), "2");

        // Fixing the value lets the next exit write it.
        digita(busca<ui::DBEdit>(d, "edtMoeda", 1), "1");
        foca(d->DBEdit2);
        EXPECT_EQ(q->state(), db::DataSetState::Browse);
        EXPECT_EQ(coluna(p, 1, "codigo_moeda"), "1");
    });
    semErros();
}

TEST_F(ParticipantesTest, ClosingWithAValidityDateInThePastIsRefusedAndTheParticipantStaysOpen)
{
    struct Caso {
        const char *nome;
        const char *validade;
        bool aceito;
    };
    // Only a date before today is refused; today and no date at all pass.
    const std::vector<Caso> casos = {
        {"ontem", "CAST(current_date - 1 AS timestamp)", false},
        {"hoje", "CAST(current_date AS timestamp)", true},
        {"sem data", "NULL", true},
    };
    std::vector<Processo> processos;
    for (const Caso &c : casos) {
        processos.push_back(processo(c.nome));
        // The delivery term is filled for every case, so the validity date decides the outcome.
        participa(processos.back(), 1, QStringLiteral("data_validade = %1, prazo_entrega = 10").arg(c.validade));
    }
    abreLista();
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso &c = casos[i];
        const Processo &p = processos[i];
        SCOPED_TRACE(c.nome);
        abre(p, [&](TF_CotacaoCompraDetalhe *d) {
            db::DataSet *q = fornecedor(d, 1);
            script->clearMessages();
            q->edit();
            q->fieldByName("encerrada")->setValue(1);
            // guarded runs the post and yields false when it was refused, which is what the case
            // expects.
            EXPECT_EQ(ui::guarded([&] { q->post(); }), c.aceito);
            if (c.aceito) {
                EXPECT_EQ(q->state(), db::DataSetState::Browse);
                EXPECT_EQ(script->messages().size(), 0u);
            } else {
                EXPECT_EQ(script->lastMessage().text, "A Data de Validade deve ser maior ou igual a data atual! ");
                EXPECT_EQ(script->lastMessage().type, ui::MsgType::Error);
                EXPECT_EQ(q->state(), db::DataSetState::Edit);
                // A refused close puts encerrada back to 0 in the buffer and leaves the row in
                // edit.
                EXPECT_EQ(q->fieldByName("encerrada")->asInteger(), 0);
                q->cancel();
            }
        });
        // Read from the database after the window closes.
        EXPECT_EQ(coluna(p, 1, "encerrada"), c.aceito ? "1" : "0");
    }
    semErros();
}

TEST_F(ParticipantesTest, TheCurrencyAndDeliveryPlaceCodesFillTheirDescriptions)
{
    const Processo p = processo("BUSCAS");
    participantes(p, 1);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        digita(busca<ui::DBEdit>(d, "edtMoeda", 1), "2");
        digita(busca<ui::DBEdit>(d, "edtLocalEntrega", 1), "11");
        EXPECT_EQ(busca<ui::DBText>(d, "txtMoeda", 1)->text(), "DOLAR");
        EXPECT_EQ(busca<ui::DBText>(d, "txtCifraMoeda", 1)->text(), "US$");
        // An unknown currency code empties both its description and its symbol.
        digita(busca<ui::DBEdit>(d, "edtMoeda", 1), "7");  // no such currency
        // Focus moves to another term field before the descriptions are read.
        foca(busca<QWidget>(d, "edtPrazoEntrega", 1));
        EXPECT_EQ(busca<ui::DBText>(d, "txtLocalEntrega", 1)->text(), "DEPOSITO ALFA");
        EXPECT_EQ(busca<ui::DBText>(d, "txtMoeda", 1)->text(), "");
        EXPECT_EQ(busca<ui::DBText>(d, "txtCifraMoeda", 1)->text(), "");
        fornecedor(d, 1)->cancel();
    });
    semErros();
}

TEST_F(ParticipantesTest, APaymentTermWithADiscountReplacesTheTypedDiscountOnlyWhenChosen)
{
    // Terms 1 and 2 are general; term 3 belongs to supplier 9 and must not be offered to
    // participant 1, which is supplier 1.
    exec("insert into norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, "
         "codigo_fornecedor) values (1, '28 DDL', 0, null), (2, 'A VISTA 2%', 2, null), (3, 'DE OUTRO', 5, 9)");
    const Processo p = processo("PRAZO");
    participa(p, 1, "desconto = 50, tipo_desconto = 'V', id_condicao_pagamento_compra = 2");
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        db::DataSet *q = fornecedor(d, 1);
        auto *cmb = busca<ui::DBLookupComboBox>(d, "cmbPrazoPagamento", 1);
        // 2 = the two general terms.
        EXPECT_EQ(cmb->count(), 2);  // the general terms; not another supplier's
        EXPECT_EQ(cmb->currentText(), "A VISTA 2%");
        const QString gravado = "concat(desconto, '|', tipo_desconto, '|', id_condicao_pagamento_compra)";

        // Passing through without changing the term keeps the typed discount.
        foca(cmb);
        q->edit();
        foca(d->DBEdit2);
        EXPECT_EQ(q->state(), db::DataSetState::Browse);
        EXPECT_EQ(coluna(p, 1, gravado), "50|V|2");

        foca(cmb);
        // A term without a discount changes only the term; the typed 50 V stays.
        cmb->selectItem(cmb->findText("28 DDL"));
        foca(d->DBEdit2);
        EXPECT_EQ(coluna(p, 1, gravado), "50|V|1");

        foca(cmb);
        // Choosing a term that carries a discount replaces the typed one: 2 percent, stored as
        // "2|P|2", with the type combo showing %.
        cmb->selectItem(cmb->findText("A VISTA 2%"));
        foca(d->DBEdit2);
        EXPECT_EQ(coluna(p, 1, gravado), "2|P|2");
        EXPECT_EQ(busca<ui::DBComboBox>(d, "edtTipoDesconto", 1)->currentText(), "%");
    });
    semErros();
}

TEST_F(ParticipantesTest, ExtendingAClosedParticipantsTermKeepsItsDiscount)
{
    exec("insert into norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, "
         "codigo_fornecedor) values (1, '28 DDL', 0, null), (2, 'A VISTA 2%', 2, null)");
    exec("delete from norta_rh.funcionario");
    // With the permission, the term combo of a closed participant stays enabled.
    funcionario(1);
    const Processo p = processo("PRAZO ENCERRADA");
    participa(p, 1, "encerrada = 1, desconto = 50, tipo_desconto = 'V', id_condicao_pagamento_compra = 1");
    const QString gravado = "concat(desconto, '|', tipo_desconto, '|', id_condicao_pagamento_compra)";
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        auto *cmb = busca<ui::DBLookupComboBox>(d, "cmbPrazoPagamento", 1);
        ASSERT_TRUE(cmb->isEnabled());
        foca(cmb);
        cmb->selectItem(cmb->findText("A VISTA 2%"));
        foca(d->DBEdit2);
        // On a closed participant, the chosen term's discount does not replace the stored 50 V;
        // only the term changes.
        EXPECT_EQ(coluna(p, 1, gravado), "50|V|2");
    });
    semErros();
}

// Reading a process sends as many statements for twelve participants as for two: every
// participant's row, payment terms and homologation come in one statement each, and each
// panel gets its own: the terms for every supplier and the participant's own, in their order,
// and the homologation in force (0 without one, the latest by its final day).
TEST_F(ParticipantesTest, ReadingTwelveParticipantsSendsAsManyStatementsAsReadingTwo)
{
    // Terms 3 and 5 belong to supplier 5 and term 4 to supplier 12; the others are general.
    exec("insert into norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, codigo_fornecedor) "
         "values (1, '30 DDL', null), (2, 'A VISTA', null), (3, '28 DDL FORN5', 5), (4, '90 DDL FORN12', 12), "
         "(5, '10 DDL FORN5', 5)");
    // Supplier 2 has one active homologation (71). Supplier 7's latest by final day is 73, which
    // is suspended ('S'), so 7 gets no homologation even though 72 is active.
    exec("insert into norta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, "
         "data_final, situacao) values "
         "(71, 2, LOCALTIMESTAMP(0) - interval '30 days', LOCALTIMESTAMP(0) + interval '30 days', 'A'), "
         "(72, 7, LOCALTIMESTAMP(0) - interval '90 days', LOCALTIMESTAMP(0) + interval '90 days', 'A'), "
         "(73, 7, LOCALTIMESTAMP(0) - interval '30 days', LOCALTIMESTAMP(0) + interval '300 days', 'S')");
    const Processo dois = processo("DOIS");
    participantes(dois, 2);
    const Processo doze = processo("DOZE");
    participantes(doze, 12);
    abreLista();
    // The statement count of the second read of each process.
    qint64 enviados[2] = {0, 0};
    int vez = 0;
    for (const Processo *p : {&dois, &doze}) {
        abre(*p, [&](TF_CotacaoCompraDetalhe *d) {
            // Read again, as the window reads a process it shows, with its statements prepared.
            d->AbreProcesso();
            const qint64 antes = database->statementCount();
            d->AbreProcesso();
            // Counts only the statements of the second read, so the preparation done by the first
            // read is left out.
            enviados[vez] = database->statementCount() - antes;
            const int n = vez == 0 ? 2 : 12;
            for (int k = 1; k <= n; ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(fornecedor(d, k)->fieldByName("codigo_fornecedor")->asInteger(), k);
                db::DataSet *prazos = busca<db::DataSet>(d, "Q_PrazoPagamento", k);
                QStringList lidos;
                for (prazos->first(); !prazos->eof(); prazos->next()) lidos << prazos->fieldByName("descricao")->asString();
                // Ordered by description: supplier 5 sees its own two terms before the general
                // ones, and supplier 12 sees its own term between them.
                const QStringList esperados = k == 5    ? QStringList{"10 DDL FORN5", "28 DDL FORN5", "30 DDL", "A VISTA"}
                                              : k == 12 ? QStringList{"30 DDL", "90 DDL FORN12", "A VISTA"}
                                                        : QStringList{"30 DDL", "A VISTA"};
                EXPECT_EQ(lidos, esperados);
                // Every terms dataset has the same three fields.
                EXPECT_EQ(prazos->fieldCount(), 3);
                // Supplier 7's latest homologation is suspended.
                EXPECT_EQ(busca<QWidget>(d, "pnlFornecedor", k)->property("Tag").toInt(), k == 2 ? 71 : 0);
            }
        });
        ++vez;
    }
    // Greater than zero keeps the counter from matching trivially at 0 = 0.
    EXPECT_GT(enviados[0], 0);
    EXPECT_EQ(enviados[1], enviados[0]);
    semErros();
}

namespace {

// What the buyer sees of participant k's panel: every control's place, visibility, enabling,
// text, choice, colours and picture, and the homologation kept in the frame.
QStringList retrato(TF_CotacaoCompraDetalhe *d, int k)
{
    // A missing frame gives a single line, so a comparison shows it as a difference instead of
    // failing on a null.
    auto *pnl = d->BuscaComponenteFornecedor<QWidget>(nome("pnlFornecedor", k));
    if (!pnl) return {QStringLiteral("no panel")};
    // Hashes the pixel bytes, so equal pictures give equal text, whatever pixmap objects hold
    // them.
    auto imagem = [](const QImage &i) { return QString::number(qHashBits(i.constBits(), size_t(i.sizeInBytes()))); };
    QStringList linhas{QStringLiteral("Tag %1").arg(pnl->property("Tag").toInt())};
    QList<QWidget *> controles = pnl->findChildren<QWidget *>();
    // The frame itself is included, so its own colours and enabling are compared too.
    controles.prepend(pnl);
    for (QWidget *w : controles) {
        // Skips unnamed widgets and Qt's internal qt_ children.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // Visibility is taken relative to the frame, so it does not depend on whether the frame is
        // scrolled into view.
        QStringList l{w->objectName(), QString::number(w->isVisibleTo(pnl)), QString::number(w->isEnabled())};
        const QRect g = w->geometry();
        l << QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        l << w->palette().color(QPalette::Base).name() << w->palette().color(QPalette::Window).name() << w->toolTip();
        if (auto *r = qobject_cast<QLabel *>(w)) l << r->text() << imagem(r->pixmap().toImage());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) l << b->text() << imagem(b->icon().pixmap(16, 16).toImage());
        if (auto *e = qobject_cast<QLineEdit *>(w)) l << e->text() << QString::number(e->isReadOnly());
        if (auto *c = qobject_cast<QComboBox *>(w)) l << QString::number(c->currentIndex()) << QString::number(c->count());
        if (auto *g2 = qobject_cast<ui::GridView *>(w)) l << QString::number(g2->rowCount());
        // One line per named control: name, visibility, enabling, geometry, Base and Window
        // colours, tooltip, then type-specific values.
        linhas << l.join(u'|');
    }
    return linhas;
}

} // namespace

// A panel out of view gets its controls when it is first needed, with what the opening gives
// the panels in view: building it later shows the same as building it with the window.
TEST_F(ParticipantesTest, APanelBuiltOutOfViewShowsWhatTheOpeningShowsInEveryStage)
{
    exec("insert into norta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, "
         "data_final, situacao) values (81, 6, LOCALTIMESTAMP(0) - interval '30 days', "
         "LOCALTIMESTAMP(0) + interval '30 days', 'A')");
    // A buyer without the right to extend terms, so closed participants lock their dates.
    funcionario(0);
    struct Caso {
        const char *estagio;
        const char *ajuste;   // run on the process's first quote (id :q) and its quotation (id :c)
    };
    // Two stages: while quoting, and after the winners are determined, simulated by marking
    // participant 1's items as winners.
    const std::vector<Caso> casos = {
        {"cotando", ""},
        {"vencedores apurados", "update norta_mat.cotacao_compra_material set vencedor = 1 where "
                                "id_cotacao_compra_fornecedor = :q"},
    };
    std::vector<Processo> processos;
    for (const Caso &c : casos) {
        const Processo p = processo(QStringLiteral("ESTADOS %1").arg(QLatin1String(c.estagio)));
        processos.push_back(p);
        participa(p, 1);
        // The participants cover closed, web-closed, sent, freight and send-format states, so that
        // many controls differ from panel to panel.
        participa(p, 2, "encerrada = 1, tipo_frete = 'F', valor_frete = 12");
        participa(p, 3, "formato_envio = 'I', tipo_frete = 'F', valor_frete = 7");
        participa(p, 4, "formato_envio = 'E', enviou_proposta = 1, codigo_moeda = 2");
        participa(p, 5, "encerrada_web = 1, desconto = 5, tipo_desconto = 'P'");
        participa(p, 6, "encerrada = 1, formato_envio = 'I'");
        participa(p, 7, "formato_envio = 'E', tipo_frete = 'R'");
        // Two items for each participant, with quantity 2, unit price 10 + order and total 20 + 2
        // x order; participant 3, for example, gets 13 and 26.
        exec(QStringLiteral("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, "
                            "codigo_material, quantidade, valor_unitario, valor_total) "
                            "select id_cotacao_compra_fornecedor, m, 2, 10 + ordem, 20 + 2 * ordem "
                            "from norta_mat.cotacao_compra_fornecedor, generate_series(1, 2) m "
                            "where id_cotacao_compra = %1").arg(idCotacao(p).toString()));
        if (*c.ajuste)
            exec(QString::fromLatin1(c.ajuste).replace(QLatin1String(":q"), coluna(p, 1, "id_cotacao_compra_fornecedor")));
    }
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].estagio);
        const Processo &p = processos[i];
        // A new window each time: built panels stay built for the window's life.
        delete lista;
        abreLista();
        abre(p, [&](TF_CotacaoCompraDetalhe *d) {
            // Only the first panels are in view.
            int pendentes = 0;
            // Counts the panels still unbuilt after opening.
            for (int k = 1; k <= 7; ++k) pendentes += d->PainelConstruido(k) == nullptr;
            ASSERT_GT(pendentes, 0) << "every panel was built with the window";
            EXPECT_EQ(d->PainelConstruido(7), nullptr);
            // Frame places before any panel is built, to compare after building.
            QList<QRect> lugares;
            for (int k = 1; k <= 7; ++k) lugares << busca<QWidget>(d, "pnlFornecedor", k)->geometry();
            const int alcance = d->ScrollBox1->horizontalScrollBar()->maximum();

            QMap<int, QStringList> depois;
            for (int k = 1; k <= 7; ++k) {
                // Builds every unbuilt panel on demand and takes its snapshot right away.
                ASSERT_NE(d->PainelDoFornecedor(k), nullptr);
                depois[k] = retrato(d, k);
            }
            // The frames stood for the panels: nothing moved, the scroll range is the same.
            for (int k = 1; k <= 7; ++k) EXPECT_EQ(busca<QWidget>(d, "pnlFornecedor", k)->geometry(), lugares[k - 1]) << k;
            EXPECT_EQ(d->ScrollBox1->horizontalScrollBar()->maximum(), alcance);

            // Read again with every panel built: the opening sets each control itself.
            d->AbreProcesso();
            for (int k = 1; k <= 7; ++k) {
                const QStringList comJanela = retrato(d, k);
                QStringList diferentes;
                // Compares line by line; value() gives an empty string past the end, so a shorter
                // snapshot shows up as differences.
                for (qsizetype i = 0; i < qMax(comJanela.size(), depois[k].size()); ++i)
                    if (depois[k].value(i) != comJanela.value(i))
                        diferentes << QStringLiteral("built later: %1\nat opening:  %2").arg(depois[k].value(i), comJanela.value(i));
                EXPECT_TRUE(diferentes.isEmpty()) << k << "\n" << diferentes.join(u'\n').toStdString();
            }
            // Panel 6's frame keeps supplier 6's active homologation 81 in its Tag.
            EXPECT_EQ(busca<QWidget>(d, "pnlFornecedor", 6)->property("Tag").toInt(), 81);
        });
    }
    semErros();
}

// Code reaching a participant whose panel was never in view finds its controls, with their
// values, and what it writes takes them into account.
TEST_F(ParticipantesTest, ActingOnAParticipantOutOfViewBuildsItsPanelFirst)
{
    exec("insert into norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, codigo_fornecedor) "
         "values (1, '30 DDL', null)");
    const Processo p = processo("FORA DE VISTA");
    for (int k = 1; k <= 5; ++k) participa(p, k);
    // Participant 6 has a term, a delivery and one priced item, so its close passes the checks on
    // terms and prices.
    participa(p, 6, "id_condicao_pagamento_compra = 1, prazo_entrega = 10");
    participa(p, 7, "formato_envio = 'I', tipo_frete = 'F', valor_frete = 9");
    exec(QStringLiteral("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, "
                        "codigo_material, quantidade, valor_unitario, valor_total) "
                        "select id_cotacao_compra_fornecedor, 1, 2, 5, 10 from norta_mat.cotacao_compra_fornecedor "
                        "where id_cotacao_compra = %1 and ordem = 6").arg(idCotacao(p).toString()));
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_EQ(d->PainelConstruido(7), nullptr);
        // Writing the participant's row keeps its send type, which its panel's combo shows.
        db::DataSet *q = fornecedor(d, 7);
        q->edit();
        q->fieldByName("prazo_entrega")->setValue(12);
        q->post();
        EXPECT_EQ(coluna(p, 7, "formato_envio"), "I");
        EXPECT_EQ(coluna(p, 7, "prazo_entrega"), "12");
        EXPECT_NE(d->PainelConstruido(7), nullptr);
        EXPECT_EQ(busca<QComboBox>(d, "ComboProposta", 7)->currentIndex(), 0);
        EXPECT_EQ(busca<QAbstractButton>(d, "btnEnviarProposta", 7)->text(), "Imprimir Proposta");
        EXPECT_TRUE(busca<QWidget>(d, "edtValorFrete", 7)->isEnabled());

        // Closing participant 6 by its button, found by name.
        ASSERT_EQ(d->PainelConstruido(6), nullptr);
        // Finding the button by name builds panel 6; its click then closes the participant as
        // usual.
        busca<QToolButton>(d, "btnEncerrarCotacao", 6)->click();
        EXPECT_EQ(coluna(p, 6, "encerrada"), "1");
        EXPECT_EQ(busca<QAbstractButton>(d, "btnEncerrarCotacao", 6)->text(), "Desfazer Encerramento Cotação");
        EXPECT_FALSE(busca<QWidget>(d, "edtMoeda", 6)->isEnabled());
    });
    semErros();
}

// Scrolling brings a panel into view with its controls and values.
TEST_F(ParticipantesTest, ScrollingToTheLastPanelShowsItsValues)
{
    const Processo p = processo("ROLAGEM");
    for (int k = 1; k <= 6; ++k) participa(p, k);
    participa(p, 7, "prazo_entrega = 15");
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_EQ(d->PainelConstruido(7), nullptr);
        // Scrolling to the end brings panel 7 into view; processEvents lets the building triggered
        // by the scroll run.
        d->SpeedButton2->click();  // to the last participant
        QApplication::processEvents();
        ASSERT_NE(d->PainelConstruido(7), nullptr);
        EXPECT_TRUE(busca<QWidget>(d, "cxGridFor", 7)->isVisible());
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 7)->text(), "FORN7");
        EXPECT_EQ(busca<QLabel>(d, "txtVendedorFornecedor", 7)->text(), "VENDEDOR 7 - (11) 5555-7");
        auto *grade = busca<ui::GridView>(d, "cxGridFor", 7);
        EXPECT_EQ(grade->dataSource(), d->DS_Material);
        EXPECT_EQ(busca<ui::DBEdit>(d, "edtPrazoEntrega", 7)->text(), "15");
    });
    semErros();
}

// Tab goes through the panels in their order, whatever order their controls were built in.
TEST_F(ParticipantesTest, TabGoesThroughThePanelsInTheirOrderWhateverOrderTheyWereBuiltIn)
{
    const Processo p = processo("ORDEM DO TAB");
    for (int k = 1; k <= 7; ++k) participa(p, k);
    abreLista();
    abre(p, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_EQ(d->PainelConstruido(5), nullptr);
        // Scrolling to the end first builds the later panels before the early ones.
        d->SpeedButton2->click();  // the last panels first
        QApplication::processEvents();
        // The remaining panels are built in a scrambled order to mix up their creation order.
        for (int k : {5, 3, 4, 2, 1, 6, 7}) ASSERT_NE(d->PainelDoFornecedor(k), nullptr);
        QList<int> ordem;
        // Walks the window's focus chain once. Each widget that accepts tab focus is recorded with
        // the index of the panel that contains it, so a sorted list means tab follows the panel
        // order.
        for (QWidget *w = d->nextInFocusChain(); w != d; w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            for (int k = 1; k <= 7; ++k)
                if (busca<QWidget>(d, "pnlFornecedor", k)->isAncestorOf(w)) ordem << k;
        }
        ASSERT_FALSE(ordem.isEmpty());
        // On failure, prints the panel indexes in the order tab visits them.
        EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end())) << QStringList([&] {
            QStringList l;
            for (int k : ordem) l << QString::number(k);
            return l;
        }()).join(u' ').toStdString();
        EXPECT_EQ(ordem.first(), 1);
        EXPECT_EQ(ordem.last(), 7);
    });
    semErros();
}
