// Participants joining and leaving a demo process, closing and reopening their
// quotation, their attachment and contact data, and the supplier search.
#include "ParticipacaoFixture.h"

#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>
#include <db/Database.h>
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

// An empty subclass that gives the tests below their own fixture name; the lookups, the second
// session and the helpers that read and change participant rows all come from ParticipacaoFixture.
class ParticipacaoTest : public ParticipacaoFixture {};

// --- closing --------------------------------------------------------------------------------

TEST_F(ParticipacaoTest, ClosingNeedsTermsPricesAndAValidOfferAndLocksThePanel)
{
    // Each case changes participant 3's stored row, opens the window and clicks its close button;
    // the expected message decides whether the close should succeed.
    struct Caso {
        const char *nome;
        const char *ajuste;      // applied to participant 3 before the window opens
        const char *mensagem;    // empty: closed
    };
    // "validade hoje" shows that a validity of today still counts as valid. The last case zeroes
    // discount, addition and freight, so the total written on closing should equal the sum of the
    // items, which the checks after the loop compare.
    const Caso casos[] = {
        {"sem condição de pagamento", "id_condicao_pagamento_compra = null", "É necessário informar os Prazos! "},
        {"sem prazo de entrega", "prazo_entrega = null", "É necessário informar os Prazos! "},
        {"validade ontem", "data_validade = date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day'",
         "A Data de Validade deve ser maior ou igual a data atual! "},
        {"validade hoje", "data_validade = date_trunc('day', LOCALTIMESTAMP(0))", ""},
        {"com preços e prazos", "desconto = 0, acrescimo = 0, valor_frete = 0, valor_total = 0", ""},
    };
    // Participant 3's original terms are read once, before any case runs, so that every case can
    // start again from them with encerrada back at 0.
    const QString restaura = QStringLiteral("encerrada = 0, prazo_entrega = %1, id_condicao_pagamento_compra = %2, "
                                            "data_validade = '%3'")
                                 .arg(participante(Expedicao, 3, "prazo_entrega"),
                                      participante(Expedicao, 3, "id_condicao_pagamento_compra"),
                                      participante(Expedicao, 3, "data_validade"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The restore runs first and the case's own change second, so a case never inherits the
        // previous one's change, such as the closed flag left by a successful close.
        for (const QString &ajuste : {restaura, QString::fromUtf8(c.ajuste)})
            exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set %1 where id_cotacao_compra = %2 and "
                                "ordem = 3").arg(ajuste, idCotacao(Expedicao)));
        // Cleared so that lastMessage can only come from this case's click.
        script->clearMessages();
        abre(Expedicao, [&](TF_CotacaoCompraDetalhe *d) {
            auto *botao = busca<QToolButton>(d, "btnEncerrarCotacao", 3);
            ASSERT_TRUE(botao->isEnabled());
            botao->click();
            // An empty expected message means the click should close the participant.
            const bool encerra = !*c.mensagem;
            EXPECT_EQ(script->lastMessage().text, QString::fromUtf8(c.mensagem));
            // After a successful close, the row holds encerrada 1, the currency edit is locked,
            // and the button switches to undoing the close; after a refusal, all three stay as
            // they were.
            EXPECT_EQ(fornecedor(d, 3)->fieldByName("encerrada")->asInteger(), encerra ? 1 : 0);
            EXPECT_EQ(busca<QWidget>(d, "edtMoeda", 3)->isEnabled(), !encerra);
            EXPECT_EQ(botao->text(), encerra ? "Desfazer Encerramento Cotação" : "Encerrar Cotação");
            // Every participant closed: the winners may be determined.
            EXPECT_EQ(d->b_vencedor->isEnabled(), encerra);
            // A refused close can leave the row in edit; cancelling it keeps leftover changes from
            // being written when the window closes.
            if (fornecedor(d, 3)->isEditing()) fornecedor(d, 3)->cancel();
        });
        // Checked after the window has closed, against the stored row rather than the dataset.
        EXPECT_EQ(participante(Expedicao, 3, "encerrada"), *c.mensagem ? "0" : "1");
    }
    // The closed participant's total is the one computed from its items and terms.
    const double itens = scalar(QStringLiteral("select sum(cm.valor_total) from norta_mat.cotacao_compra_material cm "
                                               "join norta_mat.cotacao_compra_fornecedor cf using "
                                               "(id_cotacao_compra_fornecedor) where cf.id_cotacao_compra = %1 and "
                                               "cf.ordem = 3").arg(idCotacao(Expedicao))).toDouble();
    // Guards the next check: with no priced items, an item sum and a participant total of 0 would
    // match trivially.
    EXPECT_GT(itens, 0);
    // The final case zeroed discount, addition and freight, so the total written by the close
    // reduces to the item sum.
    EXPECT_NEAR(participante(Expedicao, 3, "valor_total").toDouble(), itens, 1e-9);
}

// Terms are present, but every item of participant 3 is priced at 0, so closing must stop at the
// price check.
TEST_F(ParticipacaoTest, ClosingWithoutAnyPricedItemIsRefused)
{
    // Zeroes all of participant 3's item totals before the window reads them.
    exec(QStringLiteral("update norta_mat.cotacao_compra_material set valor_total = 0 where "
                        "id_cotacao_compra_fornecedor = (select id_cotacao_compra_fornecedor from "
                        "norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1 and ordem = 3)")
             .arg(idCotacao(Expedicao)));
    abre(Expedicao, [&](TF_CotacaoCompraDetalhe *d) {
        busca<QToolButton>(d, "btnEncerrarCotacao", 3)->click();
        EXPECT_EQ(script->lastMessage().text, "É necessário digitar os valores dos materiais !");
        EXPECT_EQ(fornecedor(d, 3)->fieldByName("encerrada")->asInteger(), 0);
        // The refused close may leave the row in edit; cancelling keeps the row from being written
        // on exit.
        if (fornecedor(d, 3)->isEditing()) fornecedor(d, 3)->cancel();
    });
    EXPECT_EQ(participante(Expedicao, 3, "encerrada"), "0");
}

// The test expects participant 1 of the packaging process to be stored as closed, so its currency
// edit starts locked and its button undoes the close.
TEST_F(ParticipacaoTest, ReopeningAClosedParticipantUnlocksItsPanel)
{
    abre(Expedicao, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_FALSE(busca<QWidget>(d, "edtMoeda", 1)->isEnabled());
        busca<QToolButton>(d, "btnEncerrarCotacao", 1)->click();
        EXPECT_EQ(fornecedor(d, 1)->fieldByName("encerrada")->asInteger(), 0);
        EXPECT_TRUE(busca<QWidget>(d, "edtMoeda", 1)->isEnabled());
        EXPECT_EQ(busca<QToolButton>(d, "btnEncerrarCotacao", 1)->text(), "Encerrar Cotação");
    });
    EXPECT_EQ(participante(Expedicao, 1, "encerrada"), "0");
    // Reopening asks nothing and reports nothing.
    EXPECT_TRUE(script->messages().empty());
}

// While the window is open, a second session flips the participant's closed flag. The click must
// then write nothing, show a message, and reread the row.
TEST_F(ParticipacaoTest, WhenAnotherBuyerClosedOrReopenedFirstNothingIsWrittenAndTheRowIsReadAgain)
{
    // k is the participant index; encerrada is what the dataset must show after it rereads the
    // row.
    struct Caso {
        const char *nome;
        int k;
        const char *ajuste;      // the other buyer's change after this window opened
        const char *mensagem;
        int encerrada;           // what the window shows afterwards
    };
    // In the first case another buyer closes participant 3, which is open in this window. In the
    // second, another buyer reopens participant 1, which is closed. In both, the click tries to do
    // what has already been done.
    const Caso casos[] = {
        {"encerrada por outro", 3, "encerrada = 1",
         "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para "
         "Atualizar a sua tela! ",
         1},
        {"desfeita por outro", 1, "encerrada = 0",
         "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para "
         "Atualizar a sua tela! ",
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        script->clearMessages();
        abre(Expedicao, [&](TF_CotacaoCompraDetalhe *d) {
            // Taken before the other session writes, to show later that 1234 was not already the
            // window's value.
            const QString total = fornecedor(d, c.k)->fieldByName("valor_total")->asString();
            // The other session also writes valor_total 1234. The window can only show that value
            // afterwards by reading the row from the database again.
            outroUsuario(Expedicao, c.k, QString::fromUtf8(c.ajuste) + QStringLiteral(", valor_total = 1234"));
            busca<QToolButton>(d, "btnEncerrarCotacao", c.k)->click();
            EXPECT_EQ(script->lastMessage().text, QString::fromUtf8(c.mensagem));
            db::DataSet *q = fornecedor(d, c.k);
            // Browse: the refused click leaves no pending edit that could overwrite the other
            // buyer's row.
            EXPECT_EQ(q->state(), db::DataSetState::Browse);
            EXPECT_EQ(q->fieldByName("encerrada")->asInteger(), c.encerrada);
            EXPECT_EQ(q->fieldByName("valor_total")->asString(), "1234");
            EXPECT_NE(total, "1234");
        });
        // The other buyer's row stands.
        EXPECT_EQ(participante(Expedicao, c.k, "encerrada"), QString::number(c.encerrada));
        // The other buyer's total survives, so the window wrote nothing over it.
        EXPECT_EQ(participante(Expedicao, c.k, "valor_total"), "1234");
    }
}

// --- joining ----------------------------------------------------------------------------------

TEST_F(ParticipacaoTest, AddedSuppliersTakeTheirLatestValidOfferOrTheirContractOrTheDefaults)
{
    // TRANSLOG (9) gets a contract for the gloves; NOVA ERA (10) has nothing; EMBAVALE (4)
    // offered in the packaging process until next month.
    outraSessao("insert into norta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, "
         "data_validade, tipo_frete, prazo_entrega, id_condicao_pagamento_compra, sequencial_local_entrega) "
         "select 9001, 9, 1, date_trunc('day', LOCALTIMESTAMP(0)) + interval '10 days', 'R', 3, "
         "(select min(id_condicao_pagamento_compra) from norta_mat.condicao_pagamento_compra where descricao = '45 DDL'), "
         "null");
    // The contract prices the gloves (material 1030) at 30 for supplier 9; a later check expects
    // that price in its quote.
    outraSessao("insert into norta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario, "
         "valor_imposto) values (9001, 1030, 30, 0)");
    // Supplier 4's latest offer that is still valid, picked by latest validity and then by highest
    // id. The participant added for supplier 4 is expected to copy these terms.
    const QString oferta = scalar(QStringLiteral(
        "select concat_ws(' ', codigo_moeda, tipo_frete, valor_frete, desconto, tipo_desconto, prazo_entrega, "
        "id_condicao_pagamento_compra, CAST(data_validade AS date)) from norta_mat.cotacao_compra_fornecedor "
        "where codigo_fornecedor = 4 and data_validade >= current_date order by data_validade desc, "
        "id_cotacao_compra_fornecedor desc limit 1")).toString();
    // The payment forms of that same offer, in their id order.
    const QString formasOferta = scalar(QStringLiteral(
        "select string_agg(CAST(fp.id_condicao_pagamento_compra AS text), ',' order by fp.id_cotacao_compra_forma_pagar) "
        "from norta_mat.cotacao_compra_forma_pagar fp where fp.id_cotacao_compra_fornecedor = "
        "(select id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor where codigo_fornecedor = 4 "
        "and data_validade >= current_date order by data_validade desc, id_cotacao_compra_fornecedor desc limit 1)"))
                                     .toString();
    // A non-empty list keeps the later comparison from passing on two empty strings.
    ASSERT_FALSE(formasOferta.isEmpty());

    // The gloves process starts with no participants; each insertion takes the next index, so
    // suppliers 10, 4 and 9 become participants 1, 2 and 3.
    abre(Luvas, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_EQ(d->TotalFornecedores(), 0);
        d->InsereFornecedor(1030, 10);
        d->InsereFornecedor(1030, 4);
        d->InsereFornecedor(1030, 9);
        EXPECT_EQ(d->TotalFornecedores(), 3);
        // One panel was created for each participant added.
        EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 3);
        // Reads the participants again so that the name captions are filled.
        d->OpenQueryFornecedor();
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 1)->text(), "NOVA ERA");
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 3)->text(), "TRANSLOG");
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(busca<QWidget>(d, "pnlFornecedor", k)->isVisible()) << k;
    });
    const QString termos = "concat_ws(' ', codigo_moeda, tipo_frete, valor_frete, desconto, tipo_desconto, "
                           "prazo_entrega, id_condicao_pagamento_compra, CAST(data_validade AS date))";
    // Supplier 10 has no offer and no contract, so it gets the defaults. concat_ws skips nulls, so
    // only six of the eight terms appear.
    EXPECT_EQ(participante(Luvas, 1, termos), "1 C 0 0 P 0");
    EXPECT_EQ(participante(Luvas, 2, termos), oferta);
    // The contract's freight type R and delivery of 3 days are copied, and its validity is 10 days
    // from today, so the date difference prints as "10 days".
    EXPECT_EQ(participante(Luvas, 3, "concat_ws(' ', tipo_frete, prazo_entrega, CAST(data_validade - "
                                     "date_trunc('day', LOCALTIMESTAMP(0)) AS text))"),
              "R 3 10 days");
    // The offer's payment forms are copied to participant 2 in the same order.
    EXPECT_EQ(participante(Luvas, 2, "(select string_agg(CAST(fp.id_condicao_pagamento_compra AS text), ',' order by "
                                     "fp.id_cotacao_compra_forma_pagar) from norta_mat.cotacao_compra_forma_pagar fp "
                                     "where fp.id_cotacao_compra_fornecedor = "
                                     "norta_mat.cotacao_compra_fornecedor.id_cotacao_compra_fornecedor)"),
              formasOferta);
    // Every participant quotes both materials; the contract prices the gloves.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_material cm join "
                                    "norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                    "where cf.id_cotacao_compra = %1").arg(idCotacao(Luvas))).toInt(), 6);
    // Only participant 3 (supplier 9) has the contract, and its glove quote takes the contract
    // price of 30.
    EXPECT_EQ(participante(Luvas, 3, "(select CAST(valor_unitario AS text) from norta_mat.cotacao_compra_material cm "
                                     "where cm.id_cotacao_compra_fornecedor = "
                                     "norta_mat.cotacao_compra_fornecedor.id_cotacao_compra_fornecedor and "
                                     "cm.codigo_material = 1030)"),
              "30");
}

// When quote generation fails while a participant is being added, the participant row, its panel
// and its payment forms must all be undone.
TEST_F(ParticipacaoTest, AFailedQuoteGenerationLeavesNoParticipantBehind)
{
    // Replaced from a second session by a function that always raises, so every call to generate
    // the quotes fails.
    outraSessao("create or replace function norta_mat_pkg_cotacao_compra_material.gera_cotacao_material("
                "p_id_cotacao_compra numeric, p_tipo varchar, p_chave numeric) returns void language plpgsql as $$ begin raise exception 'geração indisponível'; end $$");
    abre(Luvas, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_THROW(d->InsereFornecedor(1030, 4), db::DatabaseError);
        // The failure leaves no transaction open; the partial insert was rolled back.
        EXPECT_FALSE(d->MainTable->database()->inTransaction());
        EXPECT_EQ(d->TotalFornecedores(), 0);
        // No panel was made for the participant that failed.
        EXPECT_EQ(d->BuscaComponenteFornecedor(QStringLiteral("pnlFornecedor_1")), nullptr);
    });
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_fornecedor where "
                                    "id_cotacao_compra = %1").arg(idCotacao(Luvas))).toInt(), 0);
    // Looks at the whole table: no payment form is left pointing to a participant that does not
    // exist.
    EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra_forma_pagar fp where not exists (select 1 from "
                     "norta_mat.cotacao_compra_fornecedor cf where cf.id_cotacao_compra_fornecedor = "
                     "fp.id_cotacao_compra_fornecedor)").toInt(), 0);
}

// --- leaving ----------------------------------------------------------------------------------

TEST_F(ParticipacaoTest, RemovingTheSecondOfFourRenumbersAndHidesTheSurplusPanel)
{
    // Suppliers 1 to 4 become participants 1 to 4, in that order.
    abre(Luvas, [&](TF_CotacaoCompraDetalhe *d) {
        for (int fornecedor : {1, 2, 3, 4}) d->InsereFornecedor(1030, fornecedor);
        d->OpenQueryFornecedor();
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 2)->text(), "ROLAMAQ");

        // The first click is answered No, so nothing is removed.
        script->answer(ui::Answer::No);
        busca<QToolButton>(d, "btnExcluiFornecedor", 2)->click();
        EXPECT_EQ(d->TotalFornecedores(), 4);

        script->answer(ui::Answer::Yes);
        busca<QToolButton>(d, "btnExcluiFornecedor", 2)->click();
        // The confirmation names the supplier being removed.
        EXPECT_EQ(script->messages().back().text, "Deseja excluir o participante ROLAMAQ ?");
        EXPECT_EQ(d->TotalFornecedores(), 3);
        // The remaining participants move left: suppliers 1, 3 and 4 now have indexes 1 to 3.
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 1)->text(), "DIPASUL");
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 2)->text(), "TECNOSUL INFORMÁTICA E SUPRIMENTOS LTDA");
        EXPECT_EQ(busca<QLabel>(d, "txtRazaoFornecedor", 3)->text(), "EMBAVALE");
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(busca<QWidget>(d, "pnlFornecedor", k)->isVisible()) << k;
        // The fourth panel is hidden but kept, so the count of created panels stays 4.
        EXPECT_FALSE(busca<QWidget>(d, "pnlFornecedor", 4)->isVisible());
        EXPECT_EQ(d->FUltimoIndiceFornecedorCriado, 4);
        // The item query has the columns of three participants.
        EXPECT_NE(d->Q_Material->findField("VALOR_TOTAL_3"), nullptr);
        // The item query is rebuilt with per-participant columns up to the new count of three.
        EXPECT_EQ(d->Q_Material->findField("VALOR_TOTAL_4"), nullptr);
    });
    // Stored orders are renumbered without a gap: supplier 3 moves from order 3 to 2, and supplier
    // 4 from 4 to 3.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(concat(ordem, ':', codigo_fornecedor), ' ' order by ordem) from "
                                    "norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1")
                         .arg(idCotacao(Luvas))).toString(),
              "1:1 2:3 3:4");
    // Its quotes went with it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_material cm join "
                                    "norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                    "where cf.id_cotacao_compra = %1").arg(idCotacao(Luvas))).toInt(), 6);
}

// --- attachment -------------------------------------------------------------------------------

TEST_F(ParticipacaoTest, AnAttachmentIsStoredOpenedFromACopyAndRemoved)
{
    // The source file lives in a temporary directory that is deleted when the test ends.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("proposta_dipasul.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Proposta: 10 caixas a R$ 3,80.\n");
    }
    // The path the window is expected to open the attachment from: the system temp location with
    // the stored file name.
    const QString copia =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath("proposta_dipasul.txt");
    {
        // An earlier copy of the same name is overwritten.
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Stale content in the copy's place, to prove that opening overwrites it.
        f.write("velha");
    }
    abre(Expedicao, [&](TF_CotacaoCompraDetalhe *d) {
        // A chosen file that does not exist is reported, and nothing is stored.
        script->fileName(pasta.filePath("sumiu.pdf"));
        busca<QToolButton>(d, "btnAdicDocumento", 3)->click();
        EXPECT_EQ(script->lastMessage().text, "O arquivo não foi encontrado!");

        script->fileName(arquivo);
        busca<QToolButton>(d, "btnAdicDocumento", 3)->click();
        EXPECT_EQ(busca<QLabel>(d, "txtAnexo", 3)->text(), "proposta_dipasul.txt");
        EXPECT_EQ(participante(Expedicao, 3, "nome_anexo"), "proposta_dipasul.txt");
        // The file's bytes are stored in the row, and the check reads them back as text.
        EXPECT_EQ(participante(Expedicao, 3, "convert_from(anexo, 'UTF8')"), "Proposta: 10 caixas a R$ 3,80.\n");

        // With the source gone, the opened copy can only come from the bytes stored in the
        // database.
        QFile::remove(arquivo);
        QTest::mouseClick(busca<QLabel>(d, "txtAnexo", 3), Qt::LeftButton);
        // The script records the open request, which must name exactly the copy in the temp
        // location.
        ASSERT_EQ(script->openedFiles(), QStringList{copia});
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "Proposta: 10 caixas a R$ 3,80.\n");
        // Opening the attachment leaves the participant's row in edit.
        EXPECT_EQ(fornecedor(d, 3)->state(), db::DataSetState::Edit);

        busca<QToolButton>(d, "btnExcDocumento", 3)->click();
        EXPECT_EQ(busca<QLabel>(d, "txtAnexo", 3)->text(), "Nenhum");
        // Removing clears both the name and the bytes: coalesce gives "-" for the null name and -1
        // for the null length, hence "--1".
        EXPECT_EQ(participante(Expedicao, 3, "coalesce(nome_anexo, '-') || coalesce(length(anexo), -1)"), "--1");
        fornecedor(d, 3)->cancel();
    });
    // The copy sits outside the temporary directory, so it is removed by hand.
    QFile::remove(copia);
}
