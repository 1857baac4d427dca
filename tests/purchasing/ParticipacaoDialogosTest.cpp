// The supplier search and the participant details dialogs of the detail window.
#include "ParticipacaoFixture.h"

#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheFornecedor.h"
#include "U_CotacaoCompraDetalheParticipante.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <i18n/LanguageDispatcher.h>
#include <ui/DBControls.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

// Fixture for the two dialogs of the detail window: the participant details dialog and the
// supplier search. The tests drive them through the window, check the labels the window shows
// afterwards, and read the database directly.
class ParticipacaoDialogosTest : public ParticipacaoFixture {};

// --- contact data -------------------------------------------------------------------------------

TEST_F(ParticipacaoDialogosTest, ContactDataGoToTheEntityAndEveryRegisterOfItInOneTransaction)
{
    // TRANSLOG (9) is also a customer and a carrier; it joins the gloves process.
    const QString entidade = scalar("select id_entidade from norta_mat.fornecedor where codigo_fornecedor = 9").toString();
    // Supplier 9 is added to the process and the participant query is reopened, so that panel 1
    // exists before its label is clicked.
    abre(Luvas, [&](TF_CotacaoCompraDetalhe *d) {
        d->InsereFornecedor(1030, 9);
        d->OpenQueryFornecedor();
        // The handler is registered before the label click that opens the dialog. It runs while
        // the dialog is shown, and its checks see the dialog's live state.
        script->modal([&](QWidget *w) {
            auto *f = static_cast<TF_CotacaoCompraDetalheFornecedor *>(w);
            EXPECT_EQ(f->windowTitle(), "Detalhes Participante");
            EXPECT_FALSE(f->B_Novo->isVisible());
            // The company names belong to the entity register and are read-only here. Only the
            // contact fields are edited below.
            EXPECT_FALSE(f->RAZAO_SOCIAL->isEnabled());
            EXPECT_FALSE(f->NOME_FANTASIA->isEnabled());
            EXPECT_EQ(f->CGC->text(), "29.611.408/0001-03");
            f->Q_Fornecedor->fieldByName("fone")->setValue("(19) 3881-9999");
            f->Q_Fornecedor->fieldByName("fax")->setValue("(19) 3881-9998");
            f->Q_Fornecedor->fieldByName("e_mail")->setValue("compras@translog.example");
            f->Q_Fornecedor->fieldByName("nome_vendedor")->setValue("MARIA CLARA");
            f->B_Grava->click();
            return 0;
        });
        // Clicking the name label of panel 1 opens the details dialog that the handler above
        // drives.
        QTest::mouseClick(busca<QLabel>(d, "txtRazaoFornecedor", 1), Qt::LeftButton);
        // After the save, the panel rebuilds its seller line as the seller's name, a dash and the
        // phone, taken from the saved values.
        EXPECT_EQ(busca<QLabel>(d, "txtVendedorFornecedor", 1)->text(), "MARIA CLARA - (19) 3881-9999");
    });
    // concat_ws joins the columns with '|' so one scalar checks every contact field of the
    // supplier register at once.
    EXPECT_EQ(scalar("select concat_ws('|', fone, fax, e_mail, nome_vendedor) from norta_mat.fornecedor where "
                     "codigo_fornecedor = 9").toString(),
              "(19) 3881-9999|(19) 3881-9998|compras@translog.example|MARIA CLARA");
    // The entity behind the supplier receives the phone, fax and e-mail, but not the seller's
    // name.
    EXPECT_EQ(scalar("select concat_ws('|', fone, fax, e_mail) from norta_ven.entidade where id_entidade = " + entidade)
                  .toString(),
              "(19) 3881-9999|(19) 3881-9998|compras@translog.example");
    // The customer register of the same entity receives the same three values.
    EXPECT_EQ(scalar("select concat_ws('|', fone, fax, e_mail) from norta_fin.cliente where id_entidade = " + entidade)
                  .toString(),
              "(19) 3881-9999|(19) 3881-9998|compras@translog.example");
    // The carrier register has a column named telefone and no e-mail, so only two values reach it.
    EXPECT_EQ(scalar("select concat_ws('|', telefone, fax) from norta_ven.transportadora where id_entidade = " + entidade)
                  .toString(),
              "(19) 3881-9999|(19) 3881-9998");
}

TEST_F(ParticipacaoDialogosTest, AFailedContactWriteChangesNoRegisterAndKeepsTheTypedValues)
{
    // The entity id is read before the window opens so it can be checked after the failed write.
    const QString entidade = scalar("select id_entidade from norta_mat.fornecedor where codigo_fornecedor = 9").toString();
    // The carrier's register refuses the telephone: nothing of the write may stay.
    outraSessao("alter table norta_ven.transportadora add constraint ck_teste_telefone check (telefone not like '%9999')");
    // The failed write must leave all registers as they were, shown below by the old phone still
    // being in the supplier and the entity.
    abre(Luvas, [&](TF_CotacaoCompraDetalhe *d) {
        d->InsereFornecedor(1030, 9);
        d->OpenQueryFornecedor();
        script->modal([&](QWidget *w) {
            auto *f = static_cast<TF_CotacaoCompraDetalheFornecedor *>(w);
            f->Q_Fornecedor->fieldByName("fone")->setValue("(19) 3881-9999");
            f->B_Grava->click();
            // The dialog stays open and the dataset stays in Edit with the typed phone, so the
            // buyer can correct it and try again.
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->Q_Fornecedor->state(), db::DataSetState::Edit);
            EXPECT_EQ(f->Q_Fornecedor->fieldByName("fone")->asString(), "(19) 3881-9999");
            // No transaction is left open after the refusal, so the partial updates were rolled
            // back.
            EXPECT_FALSE(f->Q_Fornecedor->database()->inTransaction());
            f->B_Sair->click();
            return 0;
        });
        QTest::mouseClick(busca<QLabel>(d, "txtRazaoFornecedor", 1), Qt::LeftButton);
        // The constraint error reaches the error list exactly once, and its text names the check
        // that refused the write.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.first().contains("ck_teste_telefone")) << erros.first().toStdString();
        // The error list is cleared, presumably so the fixture does not treat this expected error
        // as a failure.
        erros.clear();
    });
    // (19) 3881-4500 is the phone the supplier had before the test.
    EXPECT_EQ(scalar("select fone from norta_mat.fornecedor where codigo_fornecedor = 9").toString(), "(19) 3881-4500");
    EXPECT_EQ(scalar("select fone from norta_ven.entidade where id_entidade = " + entidade).toString(), "(19) 3881-4500");
}

TEST_F(ParticipacaoDialogosTest, LeavingTheDetailsWithoutSavingDropsWhatWasTypedWithoutAsking)
{
    // This checks that closing without saving changes nothing and asks nothing.
    abre(Luvas, [&](TF_CotacaoCompraDetalhe *d) {
        d->InsereFornecedor(1030, 9);
        d->OpenQueryFornecedor();
        script->modal([&](QWidget *w) {
            auto *f = static_cast<TF_CotacaoCompraDetalheFornecedor *>(w);
            // The dialog is made active and events are processed so its initial focus can be
            // checked.
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
            // The seller's name field gets the focus when the dialog opens.
            EXPECT_EQ(f->focusWidget(), f->NOME_VENDEDOR);
            f->NOME_VENDEDOR->setFocus(Qt::OtherFocusReason);
            // Selecting all the text means the typed keys replace the old seller name.
            f->NOME_VENDEDOR->selectAll();
            QTest::keyClicks(f->NOME_VENDEDOR, "joana");
            // Typed in upper case, as the register keeps it.
            EXPECT_EQ(f->NOME_VENDEDOR->text(), "JOANA");
            f->B_Sair->click();
            return 0;
        });
        QTest::mouseClick(busca<QLabel>(d, "txtRazaoFornecedor", 1), Qt::LeftButton);
        // An empty message list shows that B_Sair closed the dialog with no confirmation prompt.
        EXPECT_TRUE(script->messages().empty());
        // The panel still shows the old seller and phone, so nothing typed reached it.
        EXPECT_EQ(busca<QLabel>(d, "txtVendedorFornecedor", 1)->text(), "SIMONE RIBEIRO - (19) 3881-4500");
    });
    EXPECT_EQ(scalar("select nome_vendedor from norta_mat.fornecedor where codigo_fornecedor = 9").toString(),
              "SIMONE RIBEIRO");
}

// --- the supplier search ------------------------------------------------------------------------

class BuscaParticipanteTest : public ParticipacaoDialogosTest {
protected:
    // Opens the packaging process and its supplier search, runs `dentro` in the search and
    // `depois` in the window once the search has closed.
    void pesquisa(const std::function<void(TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheParticipante *)> &dentro,
                  const std::function<void(TF_CotacaoCompraDetalhe *)> &depois = {})
    {
        // Every search test opens the packaging process, which already has three participants.
        // That is why new participants get order 4 and above.
        abre(Expedicao, [&](TF_CotacaoCompraDetalhe *d) {
            script->modal([&](QWidget *w) {
                auto *f = static_cast<TF_CotacaoCompraDetalheParticipante *>(w);
                QApplication::setActiveWindow(f);
                QApplication::processEvents();
                dentro(d, f);
                return 0;
            });
            // The add-supplier button opens the search dialog. `depois` runs only after it has
            // closed, while the window is still open.
            d->btnAdicionaFornecedor->click();
            if (depois) depois(d);
        });
    }
    // Focuses the grid first, because OK takes its suppliers from the grid in use. It then clears
    // the old selection and selects whole rows by model index. Processing events lets the
    // selection signals settle before the next click.
    static void seleciona(ui::DBGrid *g, const QList<int> &linhas)
    {
        g->setFocus(Qt::OtherFocusReason);
        g->clearSelection();
        for (int l : linhas)
            g->selectionModel()->select(g->model()->index(l, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
};

// Blocked suppliers and the process's current participants are absent from both lists.
TEST_F(BuscaParticipanteTest, SuggestedAndAllListNeitherBlockedSuppliersNorParticipants)
{
    pesquisa([&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheParticipante *f) {
        EXPECT_EQ(f->windowTitle(), "Adiciona Participante na Cotação de Compra");
        EXPECT_EQ(f->ComboBox1->currentText(), "Razão Social");
        EXPECT_EQ(f->ComboBox2->currentText(), "Contendo");
        // Nothing is chosen until the buyer chooses: OK alone adds no one.
        for (ui::DBGrid *g : {f->DBGrid1, f->DBGrid2}) EXPECT_TRUE(g->selectionModel()->selectedRows().isEmpty());
        // TRANSLOG is linked to a material and to its group: listed once.
        EXPECT_EQ(coluna(f->Q_Sugerido, "Fornecedor"), QStringList({"10", "9"}));
        EXPECT_EQ(coluna(f->Q_Todos, "Fornecedor"), QStringList({"5", "1", "7", "2"}));
        // The CNPJ column shows the formatted number, as the first row (supplier 5) shows.
        EXPECT_EQ(coluna(f->Q_Todos, "CNPJ_FORMATADO").first(), "52.704.883/0001-91");
    });
}

// Each case sets a field index, an operator text and a search text in one of the two grids, then
// checks the codes listed.
TEST_F(BuscaParticipanteTest, SearchesFilterByDigitsNamesOrCodesAndKeepTheSort)
{
    // `campo` is the index in the field combo: 0 for code, 1 for company name, 2 for trade name, 3
    // for CNPJ, as the cases use them.
    struct Caso {
        const char *nome;
        bool sugerido;
        int campo;
        const char *operador;
        const char *texto;
        QStringList esperado;
    };
    // A CNPJ typed with punctuation still matches, so the search compares digits. For example,
    // "52.704.883/0001-91" finds 5, and "3387" as a prefix finds 7.
    const Caso casos[] = {
        {"CNPJ digitado com pontuação", false, 3, "=", "52.704.883/0001-91", {"5"}},
        {"CNPJ iniciado", false, 3, "Iniciado", "3387", {"7"}},
        {"razão social contendo, em minúsculas", false, 1, "Contendo", "rolamaq", {"2"}},
        {"código maior que", false, 0, ">", "4", {"5", "7"}},
        {"código contendo", false, 0, "Contendo", "1", {"1"}},
        {"nome fantasia finalizado", false, 2, "Finalizado", "SUL", {"1"}},
        {"sugerido por código", true, 0, "=", "9", {"9"}},
        {"sugerido por nome", true, 1, "Iniciado", "nova", {"10"}},
        {"texto vazio lista todos", true, 1, "Contendo", "", {"10", "9"}},
    };
    // Code > 4 finds 5 and 7, and an empty text lists both suggested suppliers.
    pesquisa([&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheParticipante *f) {
        // Sorted by code first: every search keeps that order.
        f->DBGrid2TitleClick(f->DBGrid2->columnByField("Fornecedor"));
        // Both grids are sorted by code, so each expected list is sorted numerically before it is
        // compared.
        f->DBGrid1TitleClick(f->DBGrid1->columnByField("Fornecedor"));
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            // The suggested grid is searched through combos 1 and 2 and Word_Search1. The full
            // list uses combos 3 and 4 and Word_Search2.
            QComboBox *campo = c.sugerido ? f->ComboBox1 : f->ComboBox3;
            QComboBox *operador = c.sugerido ? f->ComboBox2 : f->ComboBox4;
            QLineEdit *texto = c.sugerido ? f->Word_Search1 : f->Word_Search2;
            campo->setCurrentIndex(c.campo);
            // Operators are chosen by their text, which must match the combo items exactly,
            // accents included.
            operador->setCurrentText(QString::fromUtf8(c.operador));
            texto->setText(QString::fromUtf8(c.texto));
            (c.sugerido ? f->B_PesquisaSugerido : f->B_PesquisaTodos)->click();
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
            erros.clear();
            // A numeric sort puts "9" before "10", where a text sort would not.
            QStringList esperado = c.esperado;
            std::sort(esperado.begin(), esperado.end(), [](const QString &a, const QString &b) {
                return a.toInt() < b.toInt();
            });
            EXPECT_EQ(coluna(c.sugerido ? f->Q_Sugerido : f->Q_Todos, "Fornecedor"), esperado);
        }
        // Searching, then sorting by name, keeps the search.
        f->ComboBox3->setCurrentIndex(0);
        f->ComboBox4->setCurrentText(">");
        f->Word_Search2->setText("1");
        f->B_PesquisaTodos->click();
        f->DBGrid2TitleClick(f->DBGrid2->columnByField("Razão Social"));
        EXPECT_EQ(coluna(f->Q_Todos, "Fornecedor"), QStringList({"5", "7", "2"}));
        // A code compared as a number must be one: the buyer is told, the list stays.
        f->ComboBox4->setCurrentText("<");
        f->Word_Search2->setText("ABC");
        f->B_PesquisaTodos->click();
        EXPECT_EQ(script->lastMessage().text, "Digite um número para pesquisar pelo código do fornecedor.");
        EXPECT_EQ(coluna(f->Q_Todos, "Fornecedor"), QStringList({"5", "7", "2"}));
    });
}

TEST_F(BuscaParticipanteTest, OkAddsTheRowsSelectedInTheGridInUse)
{
    // The first OK comes with no selected row in either grid and focus outside the grids.
    pesquisa([&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheParticipante *f) {
        f->DBGrid2->clearSelection();
        f->Word_Search1->setFocus(Qt::OtherFocusReason);
        f->B_OK->click();
        // With nothing selected, OK warns and keeps the dialog open.
        EXPECT_EQ(script->lastMessage().text, "Selecione pelo menos um Fornecedor");
        EXPECT_TRUE(f->isVisible());

        // With the focus outside the upper grid, the lower grid's selection counts.
        seleciona(f->DBGrid1, {0});
        seleciona(f->DBGrid2, {0, 2});     // AÇOFORTE and HIDROTEC
        f->Word_Search1->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        f->B_OK->click();
        EXPECT_FALSE(f->isVisible());
        // Three existing participants plus the two selected make five.
        EXPECT_EQ(d->TotalFornecedores(), 5);
    });
    // The added suppliers take orders 4 and 5, in grid order.
    EXPECT_EQ(participante(Expedicao, 4, "codigo_fornecedor"), "5");
    EXPECT_EQ(participante(Expedicao, 5, "codigo_fornecedor"), "7");
}

TEST_F(BuscaParticipanteTest, AfterTheSearchTheNewParticipantsShowInTheirPanels)
{
    pesquisa([&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheParticipante *f) {
        // Rows 0 and 1 of the suggested grid are NOVA ERA and TRANSLOG.
        seleciona(f->DBGrid1, {0, 1});
        f->B_OK->click();
    }, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_EQ(d->TotalFornecedores(), 5);
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 4)->text(), "NOVA ERA");
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 5)->text(), "TRANSLOG");
        // Panel 5 is shown and the material query gains a VALOR_TOTAL_5 column, so the window is
        // rebuilt for the new participant count.
        EXPECT_TRUE(busca<QWidget>(d, "pnlFornecedor", 5)->isVisible());
        EXPECT_NE(d->Q_Material->findField("VALOR_TOTAL_5"), nullptr);
    });
}

TEST_F(BuscaParticipanteTest, InSpanishTheTranslatedCombosStillSearchTheirColumns)
{
    // The dialog is opened in Spanish. The combos then show translated items, but they must still
    // choose the same columns and operators.
    i18n::LanguageDispatcher idioma;
    idioma.setActiveLanguage(i18n::Spanish);
    // The guard restores Portuguese when the test body ends, even if it ends early, so later tests
    // do not run in Spanish.
    struct Volta {
        i18n::LanguageDispatcher &i;
        ~Volta() { i.setActiveLanguage(i18n::Portuguese); }
    } volta{idioma};
    pesquisa([&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheParticipante *f) {
        EXPECT_EQ(f->windowTitle(), "Agrega Participante en la Cotización de Compra");
        EXPECT_EQ(f->ComboBox3->currentText(), "Razón Social");
        EXPECT_EQ(f->ComboBox4->currentText(), "Conteniendo");
        f->Word_Search2->setText("rolamaq");
        f->B_PesquisaTodos->click();
        // The translated "Conteniendo" still searches by containment: "rolamaq" finds 2.
        EXPECT_EQ(coluna(f->Q_Todos, "Fornecedor"), QStringList({"2"}));
        // Items are chosen by index here, since their texts are now in Spanish.
        f->ComboBox1->setCurrentIndex(1);
        f->ComboBox2->setCurrentIndex(1);   // starting with
        f->Word_Search1->setText("nova");
        f->B_PesquisaSugerido->click();
        EXPECT_EQ(coluna(f->Q_Sugerido, "Fornecedor"), QStringList({"10"}));
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        erros.clear();
    });
}

// Each case resets the data, applies its own change, adds the selected suppliers and checks the
// message shown and who joined.
TEST_F(BuscaParticipanteTest, TheChecksStopAtTheFirstRefusedSupplierAndKeepTheOnesBefore)
{
    // The process id is used to reset and read only this process's participants.
    const QString processo = idCotacao(Expedicao);
    // The packaging items traced as secondary packaging (type 2), unless a case says otherwise.
    const QString rastreia = QStringLiteral(
        "update norta_mat.material set id_tipo_material_brc = 2 where codigo_material in (1018, 1019, 1033);");
    // `ajuste` is SQL run after the reset, and `linhas` are grid rows selected in the grid named
    // by `sugerido`.
    struct Caso {
        const char *nome;
        QString ajuste;
        bool sugerido;
        QList<int> linhas;        // selected rows of that grid
        QString mensagem;         // empty: every selected supplier joins
        QStringList entram;       // suppliers that joined, in order
    };
    // "Todos" lists 5 AÇOFORTE, 1 DIPASUL, 7 HIDROTEC, 2 ROLAMAQ; "Sugeridos" 10 NOVA ERA, 9 TRANSLOG.
    const QString semVigente = QStringLiteral("ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique.");
    // Supplier 7 with a valid approval joins. In the second case 7 joins, then 2 is refused and
    // the check stops, so 7 stays.
    const Caso casos[] = {
        {"homologação vigente de todos os tipos", rastreia, false, {2}, "", {"7"}},
        {"vencida, depois de um que entra", rastreia, false, {2, 3}, semVigente, {"7"}},
        {"suspensa", rastreia, false, {0}, semVigente, {}},
        {"sem homologação alguma", rastreia, true, {0}, semVigente, {}},
        {"tipo de material fora da homologação",
         rastreia + QStringLiteral("insert into norta_mat.brc_tipo_material (id_tipo_material_brc, descricao) values "
                                   "(4, 'AROMATIZANTE') on conflict do nothing; update norta_mat.material set "
                                   "id_tipo_material_brc = 4 where codigo_material = 1033;"),
         false, {2},
         QStringLiteral("ATENÇÃO! O Tipo de Material 4 - AROMATIZANTE não está homologado para o fornecedor 7 - "
                        "HIDROTEC SOLUÇÕES INDUSTRIAIS LTDA. Por favor verifique."),
         {}},
        {"entidade inativa",
         QStringLiteral("update norta_ven.entidade set ativa = 0 where id_entidade = (select id_entidade from "
                        "norta_mat.fornecedor where codigo_fornecedor = 1);"),
         false, {1, 2},
         QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         {}},
        {"nenhum item rastreado: sem verificação", QString(), false, {3, 0}, "", {"5", "2"}},
    };
    // Statements are split on ';', so no `ajuste` may hold a ';' inside a literal.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each reset clears the tracing type of the three items, reactivates every entity and
        // removes participants past order 3. This keeps the cases independent.
        const QString sql = QStringLiteral("update norta_mat.material set id_tipo_material_brc = null where "
                                           "codigo_material in (1018, 1019, 1033); update norta_ven.entidade set "
                                           "ativa = 1; delete from norta_mat.cotacao_compra_fornecedor where "
                                           "id_cotacao_compra = %1 and ordem > 3;").arg(processo)
                            + c.ajuste;
        // Blank pieces, such as the one after a final ';', are skipped before each statement runs.
        for (const QString &comando : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!comando.trimmed().isEmpty()) execAdmin(comando);
        // Messages are cleared so the check below sees only this case's message.
        script->clearMessages();
        // The expected message is bound by reference for the dialog handler.
        const QString &esperada = c.mensagem;
        pesquisa([&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheParticipante *f) {
            seleciona(c.sugerido ? f->DBGrid1 : f->DBGrid2, c.linhas);
            f->B_OK->click();
            // A refusal keeps the dialog open for another choice.
            EXPECT_EQ(f->isVisible(), !esperada.isEmpty());
            if (f->isVisible()) f->B_Cancela->click();
        });
        // The last message shown is compared, or an empty text when none was shown.
        EXPECT_EQ(script->messages().empty() ? QString() : script->lastMessage().text, esperada);
        // Participants past order 3 are read in order. In the last case rows 3 and 0 were
        // selected, yet 5 joins before 2, so grid order decides.
        EXPECT_EQ(scalar(QStringLiteral("select string_agg(CAST(codigo_fornecedor AS text), ',' order by ordem) from "
                                        "norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1 and ordem > 3")
                             .arg(processo)).toString(),
                  c.entram.join(QLatin1Char(',')));
    }
}
