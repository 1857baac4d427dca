/*
 * Tests the session helpers of U_NORTA against a fresh database per test. The helpers covered are
 * sequence values, company name and logo, user, configuration and entity lookups, BuscaCampo, the
 * audit log, the clausula_in scratch rows and session parameters. The file also tests switching
 * marked SQL sections, detecting record changes, enabling controls and replacing text. Tests
 * needing a database derive from DbTest, or from DemoDbTest for the logo; text and widget tests
 * use plain TEST. errorOf turns an expected db::Exception into its message, so tests can compare
 * error texts as strings.
 */
#include "TestDatabase.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::DbTest;
using testsupport::DemoDbTest;

namespace {

// Returns the message of a db::Exception thrown by f, or "<nenhum erro>" when f returns, so a
// missing error shows up as a string mismatch. Other exception types propagate.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const db::Exception &e) {
        return e.message();
    }
    return QStringLiteral("<nenhum erro>");
}

} // namespace

class SessionHelpersTest : public DbTest {};

// The name is trimmed both in the statement and in the error. The first value is 1 and the second
// is 2.
TEST_F(SessionHelpersTest, GetSequencialTrimsTheNameInTheStatementAndInTheError)
{
    exec("create sequence norta.sq_teste");
    EXPECT_EQ(GetSequencial("  norta.sq_teste "), 1.0);
    EXPECT_EQ(GetSequencial("norta.sq_teste"), 2.0);
    EXPECT_EQ(errorOf([] { GetSequencial("  norta.sq_inexistente "); }),
              QString("Sequence norta.sq_inexistente não existe!"));
    // A name that tries to be more than a name is just a sequence that does not exist.
    EXPECT_EQ(errorOf([] { GetSequencial("norta.sq_teste'); drop table norta.log_norta; --"); }),
              QString("Sequence norta.sq_teste'); drop table norta.log_norta; -- não existe!"));
    // The log table still exists and is empty, so the injected statement did not run.
    EXPECT_EQ(scalar("select count(*) from norta.log_norta").toInt(), 0);
}

// 0 and any negative code mean all companies and must not touch the database; detaching proves no
// statement is issued. An unknown code such as 8 gives an empty name.
TEST_F(SessionHelpersTest, CompanyNameNeedsNoQueryForAllCompanies)
{
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (7, 'Indústria Sul Ltda')");
    EXPECT_EQ(GetNomeEmpresa(7), "INDÚSTRIA SUL LTDA");
    EXPECT_EQ(GetNomeEmpresa(8), "");
    database->detach();  // no connection: a statement would fail
    EXPECT_EQ(GetNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(GetNomeEmpresa(-3), "<Todas>");
    // Reattaches so TearDown can detach and close the connection as usual.
    database->attach(conn);
}

TEST_F(SessionHelpersTest, UserCompanyConfigurationAndEntity)
{
    // When USER is set, the user must equal it in upper case. When it is empty, GetUsuario() is
    // compared with itself.
    EXPECT_EQ(GetUsuario(), QString::fromLocal8Bit(qgetenv("USER")).toUpper().isEmpty()
                  ? GetUsuario() : QString::fromLocal8Bit(qgetenv("USER")).toUpper());
    EXPECT_TRUE(db::isNull(GetEmpresaAtual()));
    exec("select norta_pkg_norta.set_empresa(2)");
    EXPECT_EQ(GetEmpresaAtual().toLongLong(), 2);

    EXPECT_TRUE(db::isNull(GetConfiguracao("ativa_log_auditoria")));  // empty table
    exec("insert into norta.config_norta (ativa_log_auditoria, codigo_pais_empresa) values (0, 1058)");
    EXPECT_EQ(GetConfiguracao("codigo_pais_empresa").toInt(), 1058);
    // The column name is checked before use; anything that is not a plain name is rejected with
    // this message.
    EXPECT_EQ(errorOf([] { GetConfiguracao("1; drop table x"); }), QString("Nome de coluna inválido: 1; drop table x"));

    exec("insert into norta_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values (5, 5, 'Fornecedor', 0)");
    EXPECT_EQ(EntidadeAtiva(5), 0);
}

// An extra condition such as "ATIVA = 1 " filters out Beta, whose ativa is 0. An empty condition
// behaves like none, and a missing key gives null.
TEST_F(SessionHelpersTest, BuscaCampoWithAndWithoutCondition)
{
    exec("insert into norta_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values "
         "(1, 10, 'Alfa', 1), (2, 20, 'Beta', 0)");
    EXPECT_EQ(BuscaCampo("norta_ven.entidade", "nome", "codigo_entidade", 10), QVariant("Alfa"));
    EXPECT_EQ(BuscaCampo("norta_ven.entidade", "nome", "codigo_entidade", 20.0, ""), QVariant("Beta"));
    EXPECT_TRUE(db::isNull(BuscaCampo("norta_ven.entidade", "nome", "codigo_entidade", 20, "ATIVA = 1 ")));
    EXPECT_TRUE(db::isNull(BuscaCampo("norta_ven.entidade", "nome", "codigo_entidade", 99)));
    // The key is a value, never SQL.
    EXPECT_TRUE(db::isNull(BuscaCampo("norta_ven.entidade", "nome", "nome", "x' or '1'='1")));
}

// The key is converted to the key column's type: the text "20" finds numeric 20, and the numbers
// 77 and 8.5 find the text values '77' and '8.5'. A null key gives null, and a field that is not a
// plain name throws.
TEST_F(SessionHelpersTest, BuscaCampoTakesTheKeyAsTheColumnsType)
{
    exec("insert into norta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia) values "
         "(1, 10, 'Alfa', '77'), (2, 20, 'Beta', '8.5')");
    struct C { const char *chave; QVariant valor; const char *esperado; };
    const C cases[] = {
        {"codigo_entidade", QString("20"), "Beta"},  // text against a number key
        {"codigo_entidade", 10, "Alfa"},
        {"codigo_entidade", 20.0, "Beta"},
        {"fantasia", 77, "Alfa"},                    // number against a text key
        {"fantasia", 8.5, "Beta"},
        {"fantasia", QString("77"), "Alfa"},
    };
    for (const C &c : cases)
        EXPECT_EQ(BuscaCampo("norta_ven.entidade", "nome", c.chave, c.valor), QVariant(c.esperado))
            << c.chave << " " << c.valor.toString().toStdString();
    EXPECT_TRUE(db::isNull(BuscaCampo("norta_ven.entidade", "nome", "codigo_entidade", QVariant())));
    // The field is a name, like the table and the key.
    EXPECT_THROW(BuscaCampo("norta_ven.entidade", "nome from norta_ven.entidade; --", "codigo_entidade", 10),
                 db::Exception);
}

struct LogCase {
    const char *name;
    const char *ativa;     // config value, or nullptr for an empty table
    // Value given to FlagFormLista() before the call.
    bool listaCriada;
    // When true, the call runs under the role norta.
    bool comoNorta;
    // Rows expected in log_norta after the call.
    int escritos;
};

TEST_F(SessionHelpersTest, GravaLogAuditoriaWritesOnlyUnderItsConditions)
{
    // The role norta gets norta_user membership so that running as it reaches the same objects;
    // per the cases, the helper must write nothing as NORTA.
    exec("create role norta nologin");
    exec("grant norta_user to norta");
    // Only "ligado" writes. It needs an ativa_log_auditoria of 0, the list flag set and a user
    // other than NORTA; a value of 1, null or an empty table disables the log.
    const std::vector<LogCase> cases = {
        {"ligado", "0", true, false, 1},
        {"desligado", "1", true, false, 0},
        {"nulo", "null", true, false, 0},
        {"sem configuracao", nullptr, true, false, 0},
        {"antes de uma lista", "0", false, false, 0},
        {"usuario NORTA", "0", true, true, 0},
    };
    for (const LogCase &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from norta.config_norta");
        exec("delete from norta.log_norta");
        if (c.ativa) exec(QString("insert into norta.config_norta (ativa_log_auditoria) values (%1)").arg(c.ativa));
        FlagFormLista() = c.listaCriada;
        if (c.comoNorta) exec("set session authorization norta");
        GravaLogAuditoria("(Alteração) Vencedor trocado", "UPDATE", "F_CotacaoCompraDetalhe");
        if (c.comoNorta) exec("reset session authorization");
        EXPECT_EQ(scalar("select count(*) from norta.log_norta").toInt(), c.escritos);
    }
    // The last case emptied the log and wrote nothing, so the query returns no row and scalar
    // gives an empty value.
    EXPECT_EQ(scalar("select concat(form, '|', action, '|', observacao) from norta.log_norta").toString(),
              QString());  // last case wrote nothing
    FlagFormLista() = true;
    exec("update norta.config_norta set ativa_log_auditoria = 0");
    GravaLogAuditoria("Reaberto", "UPDATE", "F_CotacaoCompraDetalhe");
    EXPECT_EQ(scalar("select concat(usuario is not null, '|', form, '|', action, '|', observacao) from norta.log_norta").toString(),
              QString("t|F_CotacaoCompraDetalhe|UPDATE|Reaberto"));
    // The flag is not part of the per-test database and the fixture does not reset it, so it is
    // cleared for later tests.
    FlagFormLista() = false;
}

// The audit write commits the open transaction. The later rollback has nothing to undo, and row 3
// stays.
TEST_F(SessionHelpersTest, GravaLogAuditoriaCommitsWhatTheSessionHadPending)
{
    exec("insert into norta.config_norta (ativa_log_auditoria) values (0)");
    FlagFormLista() = true;
    database->startTransaction();
    exec("insert into norta_ven.entidade (id_entidade, codigo_entidade, nome) values (3, 3, 'Pendente')");
    GravaLogAuditoria("Reaberto", "UPDATE", "F_X");
    EXPECT_FALSE(database->inTransaction());
    database->rollback();
    EXPECT_EQ(scalar("select count(*) from norta_ven.entidade where id_entidade = 3").toInt(), 1);
    FlagFormLista() = false;
}

// int, double and qlonglong go to numero, QDateTime to data and QString to caracter. Null and bool
// are rejected, so five rows remain. The expected order follows numero, data, caracter with nulls
// last: 2.5, 3, 9, then the date row, then the text row.
TEST_F(SessionHelpersTest, GravaClausulaInChoosesTheColumnByType)
{
    GravaClausulaIn(5, 3);
    GravaClausulaIn(5, 2.5);
    GravaClausulaIn(5, QVariant::fromValue<qlonglong>(9));
    GravaClausulaIn(5, QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    GravaClausulaIn(5, QString("texto"));
    EXPECT_EQ(scalar("select string_agg(concat(numero, '|', data, '|', caracter), ' ; ' order by numero, data, caracter) "
                     "from norta.clausula_in where chave = 5").toString(),
              QString("2.5|| ; 3|| ; 9|| ; |2026-12-15 10:30:00| ; ||texto"));
    EXPECT_EQ(errorOf([] { GravaClausulaIn(5, QVariant()); }), QString("Tipo de dado inválido!"));
    EXPECT_EQ(errorOf([] { GravaClausulaIn(5, true); }), QString("Tipo de dado inválido!"));
    EXPECT_EQ(scalar("select count(*) from norta.clausula_in").toInt(), 5);
    ExcluiClausulaIn(5);
    EXPECT_EQ(scalar("select count(*) from norta.clausula_in").toInt(), 0);
}

// The session's user comes with the session and follows its changes, without a statement.
TEST_F(SessionHelpersTest, TheUserIsTheSessionsOwnWithoutAStatement)
{
    // The user is session_user in upper case. statementCount stays the same, so it is read without
    // a statement, and it follows session authorization and reattachment.
    const QString usuario = scalar("select upper(session_user)").toString();
    const qint64 antes = database->statementCount();
    EXPECT_EQ(GetUsuario(), usuario);
    EXPECT_EQ(database->statementCount(), antes);

    // Quoted so the role keeps its mixed case; GetUsuario still upper-cases it to NORTA_2.
    exec("create role \"Norta_2\" nologin");
    exec("set session authorization \"Norta_2\"");
    EXPECT_EQ(GetUsuario(), "NORTA_2");
    exec("reset session authorization");
    EXPECT_EQ(GetUsuario(), usuario);

    PGconn *comprador = testDb->connect("comprador");
    database->detach();
    database->attach(comprador);
    EXPECT_EQ(GetUsuario(), "COMPRADOR");
    database->detach();
    db::disconnectRaw(comprador);
    database->attach(conn);
    EXPECT_EQ(GetUsuario(), usuario);
}

// Each connection sees and deletes only its own rows under the same key: the other keeps its two
// rows after ExcluiClausulaIn(99) here.
TEST_F(SessionHelpersTest, TwoSessionsNeverSeeEachOthersScratchRows)
{
    PGconn *otherConn = testDb->connect("comprador");
    db::Database other("outra");
    other.attach(otherConn);
    auto count = [](db::Database &base) {
        db::DataSet q;
        q.setDatabaseName(base.databaseName());
        q.SQL().setText("select count(*) from norta.clausula_in where chave = 99");
        q.open();
        return q.field(0)->asInteger();
    };
    other.execSQL("insert into norta.clausula_in (chave, numero) values (99, 1), (99, 2)");
    GravaClausulaIn(99, 7);
    EXPECT_EQ(count(*database), 1);
    EXPECT_EQ(count(other), 2);
    ExcluiClausulaIn(99);
    EXPECT_EQ(count(*database), 0);
    EXPECT_EQ(count(other), 2);
    other.detach();
    db::disconnectRaw(otherConn);
}

TEST_F(SessionHelpersTest, LeParametrosSessaoReadsInOrderAndDeletes)
{
    // Only *BDE* rows are read. They come back without the prefix as name=c_value lines and are
    // then deleted, while OUTRO stays and a second call returns an empty text.
    exec("insert into norta.norta_session (name, c_value, n_value) values "
         "('*BDE*LANGUAGE', '3', 2), ('*BDE*DEFAULT COMPANY', '2', 1), ('OUTRO', 'x', 0)");
    EXPECT_EQ(LeParametrosSessao(), "DEFAULT COMPANY=2\nLANGUAGE=3");
    EXPECT_EQ(scalar("select string_agg(name, ',') from norta.norta_session").toString(), "OUTRO");
    EXPECT_EQ(LeParametrosSessao(), "");
}

TEST(AtivaTrechoSQLTest, SwitchesSectionsAndTheirParameters)
{
    const QString off = "select * from t where 1 = 1\n/*EMPRESA(R) and empresa = ::empresa EMPRESA(R)*/\norder by 1";
    const QString on = "select * from t where 1 = 1\n/*EMPRESA(I)*/ and empresa = :empresa /*EMPRESA(F)*/\norder by 1";
    EXPECT_EQ(AtivaTrechoTexto(off, {"EMPRESA"}, true), on);
    EXPECT_EQ(AtivaTrechoTexto(on, {"EMPRESA"}, false), off);
    EXPECT_EQ(AtivaTrechoTexto(on, {"EMPRESA"}, true), on);      // twice: unchanged
    EXPECT_EQ(AtivaTrechoTexto(off, {"EMPRESA"}, false), off);
    // A section with no closing marker is left unchanged.
    const QString startOnly = "select 1 /*DATA(R) and d = ::d";
    EXPECT_EQ(AtivaTrechoTexto(startOnly, {"DATA"}, true), startOnly);
    // Two sections of the same name are both switched; others are left alone.
    const QString two = "/*A(R) x A(R)*/ /*B(R) y B(R)*/ /*A(R) z A(R)*/";
    EXPECT_EQ(AtivaTrechoTexto(two, {"A"}, true), "/*A(I)*/ x /*A(F)*/ /*B(R) y B(R)*/ /*A(I)*/ z /*A(F)*/");
}

class AtivaTrechoQueryTest : public DbTest {};

// While LIMITE is off, ::limite is not a parameter. Switching it on closes the query and creates
// limite; with 2, x runs 1 to 2, so two records.
TEST_F(AtivaTrechoQueryTest, ParametersAppearOnlyWhileTheirSectionIsOn)
{
    db::DataSet q;
    q.SQL().setLines({"select x from generate_series(1, 5) x where 1 = 1",
                      "/*LIMITE(R) and x <= ::limite LIMITE(R)*/"});
    EXPECT_EQ(q.params().count(), 0);
    q.open();
    EXPECT_EQ(q.recordCount(), 5);
    AtivaTrechoSQL(&q, {"LIMITE"}, true);
    EXPECT_FALSE(q.active());
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName("limite").setAsInteger(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    AtivaTrechoSQL(&q, {"LIMITE"}, false);
    EXPECT_EQ(q.params().count(), 0);
}

class RegistroAlteradoTest : public DbTest {};

// A null or closed dataset, browse mode and an untouched edit count as unchanged. A value typed
// back to its original is unchanged, while a blob counts by its modified flag even after cancel.
// An appended record counts only once a field is set.
TEST_F(RegistroAlteradoTest, ReportsChangesByState)
{
    exec("create table public.r (id numeric primary key, nome varchar(20), foto bytea)");
    exec("insert into public.r values (1, 'a', null)");
    db::DataSet q;
    db::UpdateSQL upd;
    q.cachedUpdates = true;
    q.updateObject = &upd;
    q.SQL().setText("select id, nome, foto from public.r");
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("nome")->setAsString("b");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.fieldByName("nome")->setAsString("a");
    EXPECT_FALSE(RegistroAlterado(&q));  // typed back to what it was
    q.fieldByName("foto")->setAsBlob("x");
    q.fieldByName("foto")->setAsBlob(QByteArray());
    EXPECT_TRUE(RegistroAlterado(&q));   // a blob counts by its modified flag
    q.cancel();
    EXPECT_TRUE(RegistroAlterado(&q));   // browse: the blob's flag is still set
    q.fieldByName("foto")->setModified(false);
    EXPECT_FALSE(RegistroAlterado(&q));
    q.append();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("id")->setAsInteger(2);
    EXPECT_TRUE(RegistroAlterado(&q));
}

// Works through nested child widgets. Line edits become read-only but stay enabled, buttons and
// check boxes are disabled, and labels and plain container widgets are left alone.
TEST(HabilitaControlesTest, EditsBecomeReadOnlyOtherControlsDisabledOthersUntouched)
{
    QWidget painel;
    auto *edit = new QLineEdit(&painel);
    auto *botao = new QPushButton(&painel);
    auto *rotulo = new QLabel(&painel);
    auto *grupo = new QWidget(&painel);
    auto *caixa = new QCheckBox(grupo);
    auto *interno = new QLineEdit(grupo);
    HabilitaControles(&painel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_TRUE(rotulo->isEnabled());
    EXPECT_TRUE(grupo->isEnabled());
    EXPECT_FALSE(caixa->isEnabled());
    EXPECT_TRUE(interno->isReadOnly());
    HabilitaControles(&painel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(caixa->isEnabled());
    EXPECT_FALSE(interno->isReadOnly());
}

// Each match is replaced once, left to right, without rescanning the inserted text, so "aaa" with
// a to aa gives six a's. The search is case-sensitive, and an empty search text changes nothing.
TEST(SubstituiTextoTest, ReplacesLeftToRightWithoutRescanning)
{
    struct C { const char *texto, *procura, *troca, *esperado; };
    const C cases[] = {
        {"<NOME> e <NOME>", "<NOME>", "Ana", "Ana e Ana"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"Abc abc", "abc", "x", "Abc x"},
        {"sem ocorrencia", "z", "y", "sem ocorrencia"},
    };
    for (const C &c : cases)
        EXPECT_EQ(SubstituiTexto(c.texto, c.procura, c.troca), QString(c.esperado)) << c.texto;
    EXPECT_EQ(IIf(true, 1, 2), QVariant(1));
    EXPECT_EQ(IIf(false, 1, 2), QVariant(2));
}

class LogotipoTest : public DemoDbTest {};

// The demo database gives company 1 a logo. Bytes that do not load as an image give a null image
// without an exception.
TEST_F(LogotipoTest, LogoOfTheCurrentCompanyOrNone)
{
    EXPECT_TRUE(GetLogotipoEmpresa().isNull());  // no company chosen yet
    exec("select norta_pkg_norta.set_empresa(1)");
    const QImage logo = GetLogotipoEmpresa();
    EXPECT_FALSE(logo.isNull());
    EXPECT_GT(logo.width(), 0);
    exec("update norta_fis.empresa set logotipo = decode('6e616f20656820756d6120696d6167656d', 'hex') where codigo_empresa = 1");
    EXPECT_TRUE(GetLogotipoEmpresa().isNull());  // unreadable: none, no error
}
