// Giving back the requests of an item from the detail window.
#include "DetalheFixture.h"

#include "C_PesquisaGlobal2.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Database.h>

#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Interpolated between quotes into the SQL of the helpers below, so it must equal the stored
// process description exactly.
const QString Q1 = QString::fromUtf8("ÓLEO HIDRÁULICO E GRAXA PARA AS PRENSAS");

class SolicitacoesTest : public DetalheFixture {
protected:
    // The first item of Q1.
    QString primeiroMaterial()
    {
        // min picks the same material on every run, as long as the demo data is the same.
        return scalar(QStringLiteral("select min(s.codigo_material) from norta_mat.solicitacao_compra s "
                                     "join norta_mat.processo_compra p using (ano_processo, numero_processo) "
                                     "where p.descricao = '%1'").arg(Q1)).toString();
    }
    QString cotacoes(const QString &material)
    {
        // Counts quoted item rows of the material across every participant of Q1's quotation,
        // returned as text so tests compare it with "0".
        return scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_material cm "
                                     "join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                     "where cf.id_cotacao_compra = %1 and cm.codigo_material = %2")
                          .arg(idCotacao(Q1), material)).toString();
    }
    // Each participant's stored total against the one its stored items and terms make, "ok"
    // when all agree.
    QString totaisConferem()
    {
        // For each participant the expected total is freight plus the item sum, plus the surcharge
        // and minus the discount, each taken as a percent of the item sum when its type is 'P' and
        // as an amount otherwise, rounded to 2 places; only mismatches are aggregated as
        // "ordem:stored<>expected", so coalesce turns an empty aggregate into "ok". Example: items
        // 100, freight 10, surcharge 5 'P', discount 3 absolute give 10 + 100 + 5 − 3 = 112.
        return scalar(QStringLiteral(
            "select coalesce(string_agg(cf.ordem || ':' || cf.valor_total || '<>' || e.esperado, ' '), 'ok') "
            "from norta_mat.cotacao_compra_fornecedor cf "
            "cross join lateral (select coalesce(sum(cm.valor_total), 0) s from norta_mat.cotacao_compra_material cm "
            "  where cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) i "
            "cross join lateral (select round(coalesce(cf.valor_frete, 0) + i.s "
            "  + case when cf.tipo_acrescimo = 'P' then coalesce(cf.acrescimo, 0) / 100 * i.s else coalesce(cf.acrescimo, 0) end "
            "  - case when cf.tipo_desconto = 'P' then coalesce(cf.desconto, 0) / 100 * i.s else coalesce(cf.desconto, 0) end, 2) esperado) e "
            "where cf.id_cotacao_compra = %1 and round(cf.valor_total, 2) <> e.esperado").arg(idCotacao(Q1))).toString();
    }
    // A second pending request of the material, tied to Q1 as the request dialog ties it.
    QString segundaSolicitacao(const QString &material, int quantidade)
    {
        // The number comes from the request sequence, so it cannot clash with a demo request; the
        // insert below copies company 1, the unit and the material from one existing Q1 request of
        // that material (limit 1), and inserts nothing if there is none.
        const QString numero = scalar(QStringLiteral("select nextval('norta_mat.sq_numero_solicitacao_compra')")).toString();
        // Requests come from the requests module, not from the buyer's windows.
        execAdmin(QStringLiteral(
            "insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, "
            "quantidade, codigo_unidade_medida, aprovado, forma) "
            "select 2026, %1, 1, s.codigo_material, %2, s.codigo_unidade_medida, 'S', 1 "
            "from norta_mat.solicitacao_compra s join norta_mat.processo_compra p using (ano_processo, numero_processo) "
            "where p.descricao = '%3' and s.codigo_material = %4 limit 1").arg(numero).arg(quantidade).arg(Q1, material));
        // inclui_solicitacao runs on the buyer's connection and ties the new request, year 2026
        // and the new number, to Q1's quotation.
        database->execSQL(QStringLiteral("select norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(%1, 2026, %2)")
                              .arg(idCotacao(Q1), numero));
        return numero;
    }
    QString processoDa(const QString &numero)
    {
        // "-" means the request has no process, which is how a given-back request shows.
        return scalar(QStringLiteral("select coalesce(cast(numero_processo as varchar), '-') from norta_mat.solicitacao_compra "
                                     "where ano_solicitacao = 2026 and numero_solicitacao = %1").arg(numero)).toString();
    }
    // The open participants' asked quantity of the material, and what its requests ask now.
    QString quantidades(const QString &material)
    {
        // Returns "distinct asked quantities of the open participants / quantity that
        // quantidade_pedida reports for the material in Q1's process"; trim_scale drops trailing
        // zeros so 5.000 and 5 print alike, and two different asked quantities would show as a
        // comma list that cannot equal the right side.
        return scalar(QStringLiteral(
            "select string_agg(distinct cast(trim_scale(cm.quantidade_compra) as varchar), ',') || ' / ' || "
            "(select cast(trim_scale(q.quantidade) as varchar) from norta_mat.processo_compra p, "
            " norta_mat_pkg_cotacao_compra_material.quantidade_pedida(p.ano_processo, p.numero_processo) q "
            " where p.descricao = '%3' and q.codigo_material = %2) "
            "from norta_mat.cotacao_compra_material cm join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
            "where cf.id_cotacao_compra = %1 and cm.codigo_material = %2 and cf.encerrada = 0")
                          .arg(idCotacao(Q1), material, Q1)).toString();
    }
};

TEST(ChaveSolicitacaoTest, YearAndNumberOfTheSearchResult)
{
    struct Caso { QString texto; bool ok; double ano, numero; };
    // A leading space is accepted; text with no slash, or with nothing after it, makes the parse
    // return false, and then year and number are not checked.
    for (const Caso &c : {Caso{" 2023/15", true, 2023, 15}, Caso{" 2026/123456", true, 2026, 123456},
                          Caso{"2023/7", true, 2023, 7}, Caso{"2023", false, 0, 0}, Caso{" 2023/", false, 0, 0}}) {
        double ano = 0, numero = 0;
        EXPECT_EQ(ChaveSolicitacao(c.texto, ano, numero), c.ok) << c.texto.toStdString();
        if (c.ok) {
            EXPECT_EQ(ano, c.ano) << c.texto.toStdString();
            EXPECT_EQ(numero, c.numero) << c.texto.toStdString();
        }
    }
}

TEST_F(SolicitacoesTest, TheOnlyRequestOfAnItemGoesBackWithItsQuotesAndTheTotalsFollow)
{
    const QString material = primeiroMaterial();
    // Without a quote for the material the removal would prove nothing, so the test stops here.
    ASSERT_NE(cotacoes(material), "0");
    // A stale total: the removal works every total out again from what is stored.
    database->execSQL(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set valor_total = 999999 "
                                     "where id_cotacao_compra = %1").arg(idCotacao(Q1)));
    abre(Q1, [&](TF_CotacaoCompraDetalhe *d) {
        // locate leaves Q_Material's cursor on the material, which is the row b_ExcluiSolicitacao
        // acts on.
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material.toDouble()}));
        const int antes = d->Q_Material->recordCount();
        // The answer is queued before the click, so the confirmation the click raises receives
        // Yes.
        script->answer(ui::Answer::Yes);
        d->findChild<QToolButton *>(QStringLiteral("b_ExcluiSolicitacao"))->click();
        EXPECT_EQ(script->lastMessage().text, QString::fromUtf8("Deseja excluir a solicitação?"));
        // With a single request no request-picking dialog is scripted; the item simply leaves the
        // list, one row fewer.
        EXPECT_EQ(d->Q_Material->recordCount(), antes - 1);
        EXPECT_FALSE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material.toDouble()}));
    });
    // Checked after the window closed: no quotes left, no request of the material tied to Q1, and
    // every total recomputed from the stored rows.
    EXPECT_EQ(cotacoes(material), "0");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.solicitacao_compra s join norta_mat.processo_compra p "
                                    "using (ano_processo, numero_processo) where p.descricao = '%1' and s.codigo_material = %2")
                         .arg(Q1, material)).toString(), "0");
    EXPECT_EQ(totaisConferem(), "ok");
}

TEST_F(SolicitacoesTest, AnsweringNoGivesNothingBack)
{
    const QString material = primeiroMaterial();
    const QString quantas = cotacoes(material);
    abre(Q1, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material.toDouble()}));
        script->answer(ui::Answer::No);
        d->findChild<QToolButton *>(QStringLiteral("b_ExcluiSolicitacao"))->click();
    });
    // Answering No must leave the quote count exactly as before.
    EXPECT_EQ(cotacoes(material), quantas);
}

TEST_F(SolicitacoesTest, OneOfTwoRequestsGoesBackAndTheOpenColumnsAskForWhatTheOtherAsks)
{
    const QString material = primeiroMaterial();
    // The lowest request number of the material already in Q1, taken before the second request is
    // added.
    const QString primeira = scalar(QStringLiteral(
        "select min(s.numero_solicitacao) from norta_mat.solicitacao_compra s join norta_mat.processo_compra p "
        "using (ano_processo, numero_processo) where p.descricao = '%1' and s.codigo_material = %2").arg(Q1, material)).toString();
    const QString segunda = segundaSolicitacao(material, 5);
    abre(Q1, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material.toDouble()}));
        script->answer(ui::Answer::Yes);
        // The click opens the request picker; the handler requires both requests to be listed,
        // leaves the cursor on the row whose first field ends in "/" plus the first number, and
        // confirms.
        script->modal([&](QWidget *w) {
            auto *f = qobject_cast<TF_PesquisaGlobal2 *>(w);
            EXPECT_NE(f, nullptr);
            if (!f) return 0;
            EXPECT_EQ(f->Query->recordCount(), 2);
            bool achou = false;
            // The loop breaks on the match, so Query stays on the chosen row when B_OKClick runs.
            for (f->Query->first(); !f->Query->eof(); f->Query->next())
                if (f->Query->field(0)->asString().endsWith(QLatin1Char('/') + primeira)) {
                    achou = true;
                    break;
                }
            EXPECT_TRUE(achou);
            f->B_OKClick();
            return 1;
        });
        d->findChild<QToolButton *>(QStringLiteral("b_ExcluiSolicitacao"))->click();
    });
    // Only the chosen request loses its process; the other stays tied to Q1.
    EXPECT_EQ(processoDa(primeira), "-");
    EXPECT_NE(processoDa(segunda), "-");
    const QString q = quantidades(material);
    const QStringList partes = q.split(QStringLiteral(" / "));
    ASSERT_EQ(partes.size(), 2) << q.toStdString();
    // Equal parts mean every open participant now asks exactly what the remaining request asks.
    EXPECT_EQ(partes[0], partes[1]) << q.toStdString();
    EXPECT_EQ(totaisConferem(), "ok");
}

TEST_F(SolicitacoesTest, CancellingTheRequestSearchStillWorksTheTotalsOut)
{
    const QString material = primeiroMaterial();
    const QString segunda = segundaSolicitacao(material, 5);
    // Totals are made stale first, so the check below shows they are recomputed even though
    // nothing is given back.
    database->execSQL(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set valor_total = 999999 "
                                     "where id_cotacao_compra = %1").arg(idCotacao(Q1)));
    abre(Q1, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material.toDouble()}));
        script->answer(ui::Answer::Yes);
        script->modal([](QWidget *w) {
            // Cancels the picker, so no request is chosen.
            if (auto *f = qobject_cast<TF_PesquisaGlobal2 *>(w)) f->B_CancelaClick();
            return 0;
        });
        d->findChild<QToolButton *>(QStringLiteral("b_ExcluiSolicitacao"))->click();
    });
    EXPECT_NE(processoDa(segunda), "-");
    EXPECT_EQ(totaisConferem(), "ok");
}

} // namespace
