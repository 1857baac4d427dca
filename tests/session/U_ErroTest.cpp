/*
 * Tests how TF_Erro::Translate routes a database error. A message carrying the CTB_ONLINE marker
 * opens the accounting inconsistency form with this session's pending rows and then clears the
 * session's rows. Any other message opens the error window itself, showing a translated text and
 * keeping the raw one in sMensagemTecnica. Each test gets a fresh database from DbTest and a
 * ui::DialogScript that answers the modal windows Translate opens. Helpers insert pending rows,
 * count what is left, record every DELETE through triggers, and capture what the form displayed
 * while it was up.
 */
#include "TestDatabase.h"
#include "U_Erro.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <stdexcept>

using testsupport::DbTest;

namespace {

// What the accounting step leaves behind before it raises its error.
struct Pendente {
    int empresa;
    // ISO text such as "2026-12-15", parsed by pendente() with Qt::ISODate before it is bound.
    const char *data;
    const char *chave;
    const char *especie;
    const char *documento;
    // A QString rather than a C string, so a test can pass a built text such as the long repeated
    // description.
    QString descricao;
};

// What the inconsistency form showed while it was up.
struct Listagem {
    // Guarded pointer: it turns null once the form is deleted, which lets a test check that
    // Translate released the form before returning.
    QPointer<QWidget> form;
    QString titulo;
    QStringList cabecalhos;
    QStringList linhas;  // "empresa|data|chave|especie|documento|descricao"
    // Company header as the form shows it, in upper case.
    QString empresa;
    // Two dates joined by " a ", e.g. "15/12/2026 a 15/12/2026".
    QString periodo;
    // Starts true and is overwritten by lista() from B_Imprime, so it only says something when the
    // driver actually ran.
    bool imprimeHabilitado = true;
};

} // namespace

class ErroTest : public DbTest {
protected:
    // The base class creates and attaches the database first; the dialog script and the error
    // window are then built on top of it.
    void SetUp() override
    {
        DbTest::SetUp();
        script = std::make_unique<ui::DialogScript>();
        erro = std::make_unique<TF_Erro>();
    }
    // Releases in the reverse order of SetUp, so the window and the script are gone before the
    // database is dropped.
    void TearDown() override
    {
        erro.reset();
        script.reset();
        DbTest::TearDown();
    }

    // Inserts one pending row with bound parameters. For example, {7, "2026-12-15", "4411", ...}
    // stores company 7 dated 15 Dec 2026 with key 4411.
    void pendente(const Pendente &p)
    {
        db::DataSet q;
        q.SQL().setText("insert into norta_fis.inconsistencia_contabil_pendente "
                        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                        "values (:empresa, :data, :chave, :especie, :documento, :descricao)");
        q.paramByName("empresa").setAsFloat(p.empresa);
        q.paramByName("data").setAsDate(QDate::fromString(p.data, Qt::ISODate));
        q.paramByName("chave").setAsString(p.chave);
        q.paramByName("especie").setAsString(p.especie);
        q.paramByName("documento").setAsString(p.documento);
        q.paramByName("descricao").setAsString(p.descricao);
        q.execSQL();
    }

    // Sums the listed and the pending rows seen through the two views. Per the per-session test,
    // these views show only this connection's rows, so 0 means the session was fully cleared.
    int linhasDaSessao()
    {
        return scalar("select (select count(*) from norta_fis.inconsistencia_contabilizacao)"
                      "     + (select count(*) from norta_fis.inconsistencia_contabil_pendente)").toInt();
    }

    // Records, in order, every DELETE statement on the two tables, also those that delete nothing.
    void registraLimpezas()
    {
        // The serial n keeps the order of the deletes. A statement-level trigger fires once per
        // DELETE statement, even when the statement removes no row.
        exec("create table public.limpeza (n serial, tabela text)");
        exec("create function public.registra_limpeza() returns trigger language plpgsql as $$ "
             "begin insert into public.limpeza (tabela) values (tg_table_name); return null; end $$");
        // The triggers sit on the _sessao tables, so tg_table_name records those table names.
        // Trigger names only need to be unique per table, so both can be called tg_limpeza.
        for (const char *t : {"inconsistencia_contabil_pendente_sessao", "inconsistencia_contabilizacao_sessao"})
            exec(QString("create trigger tg_limpeza after delete on norta_fis.%1 "
                         "for each statement execute function public.registra_limpeza()").arg(t));
    }
    // Comma-joined table names in delete order. With no deletes, string_agg gives null and this
    // returns an empty string.
    QString limpezas()
    {
        return scalar("select string_agg(tabela, ',' order by n) from public.limpeza").toString();
    }

    // Builds a modal driver that reads the form while it is open. It captures l by reference, so
    // the Listagem must outlive the Translate call. If the window is not the inconsistency form,
    // it records a failure and answers 0.
    ui::DialogScript::ModalDriver lista(Listagem &l)
    {
        return [&l](QWidget *w) {
            auto *f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
            EXPECT_NE(f, nullptr) << w->objectName().toStdString();
            if (!f) return 0;
            l.form = f;
            l.titulo = f->windowTitle();
            l.empresa = f->sEmpresaContabil;
            l.periodo = f->sPeriodoContabil;
            l.imprimeHabilitado = f->B_Imprime->isEnabled();
            for (ui::GridColumn *c : f->cxGrid1->columns())
                l.cabecalhos << c->caption();
            // Each row is the grid's display texts joined by '|', so dates appear as dd/MM/yyyy
            // and descriptions appear as the grid cuts them.
            for (int r = 0; r < f->cxGrid1->rowCount(); ++r) {
                QStringList celulas;
                for (ui::GridColumn *c : f->cxGrid1->columns())
                    celulas << f->cxGrid1->displayText(r, c);
                l.linhas << celulas.join('|');
            }
            return 1;
        };
    }

    std::unique_ptr<ui::DialogScript> script;
    std::unique_ptr<TF_Erro> erro;
};

TEST_F(ErroTest, AccountingErrorListsTheRecordedInconsistenciesAndClearsThem)
{
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (7, 'Indústria Sul Ltda')");
    exec("select norta_pkg_norta.set_empresa(7)");
    // The sentence has 47 characters; repeated 7 times it gives 329, so the grid's 250-character
    // cut drops the last 79.
    const QString longa = QString("Conta contábil não informada para o histórico. ").repeated(7);
    pendente({7, "2026-12-15", "4411", "NF", "000123", "Centro de custo inexistente"});
    pendente({7, "2026-12-14", "4410", "CTE", "000077", longa});
    pendente({7, "2026-12-15", "4412", "CTE", "000124", "Histórico padrão inativo"});
    // A sentinel that lets the test prove the accounting path leaves the technical text untouched.
    erro->sMensagemTecnica = "anterior";

    Listagem l;
    // The driver is queued before Translate because the form is shown modally inside that call.
    script->modal(lista(l));
    erro->Translate(nullptr, db::DatabaseError("P0001: CTB_ONLINE - lote não contabilizado", "P0001",
                                               "CTB_ONLINE - lote não contabilizado"));

    EXPECT_EQ(l.titulo, "Inconsistências Contábeis");
    EXPECT_EQ(l.cabecalhos, QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    ASSERT_EQ(l.linhas.size(), 3);
    // By date, then kind; the grid shows only the first 250 characters of a description.
    EXPECT_EQ(l.linhas[0], "7|14/12/2026|4410|CTE|000077|" + longa.left(250));
    EXPECT_EQ(l.linhas[1], QString("7|15/12/2026|4412|CTE|000124|Histórico padrão inativo"));
    EXPECT_EQ(l.linhas[2], QString("7|15/12/2026|4411|NF|000123|Centro de custo inexistente"));
    EXPECT_EQ(l.empresa, "INDÚSTRIA SUL LTDA");
    // Read from the server so the expected period uses the same clock as the code under test.
    const QString hoje = scalar("select to_char(localtimestamp, 'DD/MM/YYYY')").toString();
    EXPECT_EQ(l.periodo, hoje + " a " + hoje);
    EXPECT_TRUE(l.imprimeHabilitado);

    EXPECT_TRUE(l.form.isNull());  // released
    EXPECT_EQ(linhasDaSessao(), 0);
    // The raw text reaches neither the error window nor its support text.
    EXPECT_EQ(erro->sMensagemTecnica, "anterior");
    EXPECT_TRUE(erro->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join('\n').toStdString();
}

TEST_F(ErroTest, AccountingErrorWithoutInconsistenciesShowsNothingAndStillClears)
{
    // Installed before Translate so that every delete it issues is recorded, including the ones
    // that remove nothing.
    registraLimpezas();
    // Nothing scripted: any window shown would fail the test.
    erro->Translate(nullptr, db::Exception("CTB_ONLINE: nada a contabilizar"));
    EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join('\n').toStdString();
    // Recording moved nothing; then the pending rows and the list were cleared, in that order.
    EXPECT_EQ(limpezas(), "inconsistencia_contabil_pendente_sessao,"
                          "inconsistencia_contabil_pendente_sessao,inconsistencia_contabilizacao_sessao");
}

// The marker is matched case-sensitively anywhere in the text, including a CONTEXT line after a
// newline. Lower-case or space-separated forms take the normal error window.
TEST_F(ErroTest, TheMarkerAnywhereInTheTextTakesTheAccountingRoad)
{
    struct C { const char *mensagem; bool contabil; };
    const C cases[] = {
        {"CTB_ONLINE", true},
        {"P0001: CTB_ONLINE: período contábil fechado", true},
        {"P0001: Falha na integração (CTB_ONLINE) do lote 15", true},
        {"Falha na integração\nCONTEXT: norta_ctb.CTB_ONLINE", true},
        {"P0001: integração ctb_online indisponível", false},
        {"P0001: CTB ONLINE indisponível", false},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.mensagem);
        // Each case starts from exactly one pending row. linhasDaSessao then gives 0 when the
        // accounting path cleared it and 1 when the error window left it alone.
        exec("delete from norta_fis.inconsistencia_contabil_pendente");
        pendente({1, "2026-12-15", "1", "NF", "1", "Conta inexistente"});
        QWidget *mostrado = nullptr;
        // Accepts whatever window opens and records it, so the test can tell the form from the
        // error window.
        script->modal([&](QWidget *w) { mostrado = w; return 1; });
        erro->Translate(nullptr, db::Exception(c.mensagem));
        ASSERT_NE(mostrado, nullptr);
        EXPECT_EQ(mostrado == erro.get(), !c.contabil);
        EXPECT_EQ(linhasDaSessao(), c.contabil ? 0 : 1);
    }
}

// The driver throws while the form is up. Translate must still delete the form and clear the rows
// before the exception reaches the test.
TEST_F(ErroTest, AFailingShowStillReleasesTheFormClearsAndPropagates)
{
    pendente({1, "2026-12-15", "1", "NF", "1", "Conta inexistente"});
    QPointer<QWidget> form;
    script->modal([&](QWidget *w) -> int {
        form = w;
        throw std::runtime_error("a janela não abriu");
    });
    try {
        erro->Translate(nullptr, db::Exception("CTB_ONLINE"));
        // Runs only if Translate returned normally instead of rethrowing.
        ADD_FAILURE() << "the failure did not propagate";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "a janela não abriu");
    }
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(linhasDaSessao(), 0);
}

TEST_F(ErroTest, AFailingClearingPropagatesAfterTheListWasShown)
{
    pendente({1, "2026-12-15", "1", "NF", "1", "Conta inexistente"});
    // A statement-level BEFORE DELETE trigger that raises, so clearing the list fails after the
    // form has been shown.
    exec("create function public.recusa() returns trigger language plpgsql as $$ "
         "begin raise exception 'limpeza recusada'; end $$");
    exec("create trigger tg_recusa before delete on norta_fis.inconsistencia_contabilizacao_sessao "
         "for each statement execute function public.recusa()");
    Listagem l;
    script->modal(lista(l));
    try {
        erro->Translate(nullptr, db::Exception("CTB_ONLINE"));
        ADD_FAILURE() << "the failure did not propagate";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.primary(), "limpeza recusada");
    }
    // One captured row proves the form was displayed before the clearing failed.
    EXPECT_EQ(l.linhas.size(), 1);
    EXPECT_TRUE(l.form.isNull());
}

TEST_F(ErroTest, EachSessionListsAndClearsOnlyItsOwnInconsistencies)
{
    // A second connection as role comprador, wrapped in its own db::Database named "outra".
    // DataSets reach it through setDatabaseName.
    PGconn *outraConn = testDb->connect("comprador");
    db::Database outra("outra");
    outra.attach(outraConn);
    auto contaNaOutra = [&](const QString &tabela) {
        db::DataSet q;
        q.setDatabaseName("outra");
        q.SQL().setText("select count(*) from " + tabela);
        q.open();
        return q.field(0)->asInteger();
    };
    // The other buyer's accounting failed too: one row listed, one still pending.
    outra.execSQL("insert into norta_fis.inconsistencia_contabil_pendente (codigo_empresa, chave, descricao_erro) "
                  "values (1, 'A', 'da outra sessão')");
    // Moves the other session's pending row A into its list. Row B is then left pending.
    outra.execSQL("select norta_fis_pkg_inconsistencia_contabil.grava_inconsistencia()");
    outra.execSQL("insert into norta_fis.inconsistencia_contabil_pendente (codigo_empresa, chave, descricao_erro) "
                  "values (1, 'B', 'da outra sessão')");
    pendente({1, "2026-12-15", "C", "NF", "1", "desta sessão"});

    Listagem l;
    script->modal(lista(l));
    erro->Translate(nullptr, db::Exception("CTB_ONLINE"));

    ASSERT_EQ(l.linhas.size(), 1);
    EXPECT_TRUE(l.linhas[0].contains("|C|")) << l.linhas[0].toStdString();
    // The other session still has one listed row and one pending row, so Translate touched only
    // this connection's rows.
    EXPECT_EQ(contaNaOutra("norta_fis.inconsistencia_contabilizacao"), 1);
    EXPECT_EQ(contaNaOutra("norta_fis.inconsistencia_contabil_pendente"), 1);
    // A buyer reaches the rows only through the views.
    EXPECT_THROW(contaNaOutra("norta_fis.inconsistencia_contabilizacao_sessao"), db::DatabaseError);
    EXPECT_THROW(contaNaOutra("norta_fis.inconsistencia_contabil_pendente_sessao"), db::DatabaseError);
    outra.detach();
    db::disconnectRaw(outraConn);
}

// Obtains a real unique-violation text (SQLSTATE 23505) by inserting company 7 a second time.
TEST_F(ErroTest, NormalErrorShowsTheServersWordingAndKeepsTheRawText)
{
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (7, 'Indústria Sul Ltda')");
    QString bruto;
    try {
        database->execSQL("insert into norta_fis.empresa (codigo_empresa, razao_social) values (7, 'Outra')");
    } catch (const db::DatabaseError &e) {
        bruto = e.message();
    }
    ASSERT_TRUE(bruto.startsWith("23505: ")) << bruto.toStdString();

    // Three cases: the duplicate key gets a sentence naming the column and the value; a P0001 text
    // keeps only its message and drops the code and the CONTEXT line; a text without a code is
    // shown as is. In every case sMensagemTecnica holds the raw text.
    struct C { QString mensagem; QString mostrada; };
    const C cases[] = {
        {bruto, "Registro já cadastrado: já existe um registro com codigo_empresa = 7."},
        {"P0001: Fornecedor bloqueado para compras\nCONTEXT: PL/pgSQL function x() line 3 at RAISE",
         "Fornecedor bloqueado para compras"},
        {"Sequence norta.sq_x não existe!", "Sequence norta.sq_x não existe!"},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.mensagem.toStdString());
        QString mostrada;
        script->modal([&](QWidget *w) {
            EXPECT_EQ(w, erro.get());
            mostrada = erro->Memo1->toPlainText();
            return 1;
        });
        erro->Translate(nullptr, db::Exception(c.mensagem));
        EXPECT_EQ(mostrada, c.mostrada);
        EXPECT_EQ(erro->sMensagemTecnica, c.mensagem);
    }
}

TEST_F(ErroTest, AFailingTranslationShowsTheRawTextAndDoesNotFail)
{
    const QString bruto = "P0001: Fornecedor bloqueado para compras";
    struct C {
        const char *nome;
        std::function<void()> estraga;
        std::function<void()> conserta;
    };
    // Two ways to make translation fail: an aborted transaction, where after the division by zero
    // further statements fail until rollback, and a detached database pointed at a socket that
    // does not exist, with a 2-second timeout.
    const C cases[] = {
        {"transação abortada",
         [&] {
             database->startTransaction();
             try { database->execSQL("select 1/0"); } catch (const db::DatabaseError &) {}
         },
         [&] { database->rollback(); }},
        {"conexão desligada",
         [&] {
             database->detach();
             database->params().add("SERVER NAME=host=/nonexistent/norta dbname=nenhum connect_timeout=2");
         },
         [&] {
             database->params().clear();
             database->attach(conn);
         }},
    };
    // Each case breaks the connection, expects the raw text without an exception, then repairs the
    // connection so the next case and TearDown find it working.
    for (const C &c : cases) {
        SCOPED_TRACE(c.nome);
        c.estraga();
        QString mostrada;
        script->modal([&](QWidget *) { mostrada = erro->Memo1->toPlainText(); return 1; });
        EXPECT_NO_THROW(erro->Translate(nullptr, db::Exception(bruto)));
        EXPECT_EQ(mostrada, bruto);
        EXPECT_EQ(erro->sMensagemTecnica, bruto);
        c.conserta();
    }
}

TEST_F(ErroTest, SupportTextHasFiveLinesTheThirdEmpty)
{
    const QString bruto = "P0001: Fornecedor bloqueado para compras";
    // Answers the error window with 1 without inspecting it.
    script->modal(1);
    erro->Translate(nullptr, db::Exception(bruto));
    erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().split('\n'),
              QStringList({"****** Mensagem Exibida ******", "Fornecedor bloqueado para compras", "",
                           "****** Mensagem Técnica ******", bruto}));
}
