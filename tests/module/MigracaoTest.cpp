/*
 * Runs the migration shell script and the demo-access SQL file as child processes and checks what
 * they print and change in the test database. executa starts a program, optionally setting
 * NORTA_DATABASE_DIR, waits up to two minutes, and returns the exit code with both output streams.
 * copiaPasta copies the source database folder so that a test can add a schema file to its private
 * copy. One test drives migrate.sh as the buyer and then as the owner; the other runs
 * demo-access.sql twice as the owner and once as the buyer.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using testsupport::DemoDbTest;

namespace {

// codigo stays -1 unless the process ends normally, the same value a crash gives.
struct Saida {
    int codigo = -1;
    QString out, err;
};

// An empty pastaBanco leaves whatever NORTA_DATABASE_DIR the test run already has.
Saida executa(const QString &programa, const QStringList &args, const QString &pastaBanco = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!pastaBanco.isEmpty()) env.insert("NORTA_DATABASE_DIR", pastaBanco);
    p.setProcessEnvironment(env);
    p.start(programa, args);
    // errorString is printed so that a program that never started can be told apart from one that
    // was slow.
    EXPECT_TRUE(p.waitForFinished(120000)) << programa.toStdString() << ": " << p.errorString().toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Copies recursively and stops with false at the first file or folder that fails; QFile::copy
// refuses to overwrite, so the target must not already hold the same names.
bool copiaPasta(const QString &de, const QString &para)
{
    QDir().mkpath(para);
    for (const QFileInfo &f : QDir(de).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString destino = para + "/" + f.fileName();
        if (f.isDir() ? !copiaPasta(f.filePath(), destino) : !QFile::copy(f.filePath(), destino)) return false;
    }
    return true;
}

} // namespace

class MigracaoTest : public DemoDbTest {
protected:
    QString migrate() const { return testsupport::sourceDir() + "/tools/migrate.sh"; }
};

TEST_F(MigracaoTest, ABuyerStartsOnAnUpToDateDatabaseAndIsToldInOneLineWhatItCannotApply)
{
    // On a database that is already up to date the script must print nothing at all and succeed.
    const Saida nada = executa(migrate(), {testDb->conninfo("comprador")});
    EXPECT_EQ(nada.codigo, 0) << nada.err.toStdString();
    EXPECT_EQ(nada.out, "");
    EXPECT_EQ(nada.err, "");

    QTemporaryDir dir;
    const QString banco = dir.filePath("database");
    ASSERT_TRUE(copiaPasta(testsupport::sourceDir() + "/database", banco));
    // The new file exists only in the copy, so the source tree and other tests never see it.
    QFile nova(banco + "/schema/0949_nova.sql");
    ASSERT_TRUE(nova.open(QIODevice::WriteOnly));
    nova.write("CREATE TABLE norta.nova (id integer);\n");
    nova.close();
    const Saida recusada = executa(migrate(), {testDb->conninfo("comprador")}, banco);
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_EQ(recusada.out, "");
    // The refusal must fit on exactly one line of standard error, with nothing on standard output.
    EXPECT_EQ(recusada.err.count('\n'), 1) << recusada.err.toStdString();
    EXPECT_TRUE(recusada.err.startsWith("migrate.sh: user comprador may not apply schema/0949_nova.sql "
                                        "(permission denied for schema norta)"))
        << recusada.err.toStdString();
    // The refused file leaves no trace: the table it would create does not exist.
    EXPECT_TRUE(db::isNull(scalar("select to_regclass('norta.nova')")));

    // The owner applies it.
    const Saida dono = executa(migrate(), {testDb->conninfo()}, banco);
    EXPECT_EQ(dono.codigo, 0) << dono.err.toStdString();
    // The owner's run reports the new file, then says that direitos.sql was applied again.
    EXPECT_EQ(dono.out, "applied schema/0949_nova.sql\nreapplied direitos.sql\n");
}

TEST_F(MigracaoTest, DemoAccessGivesTheConnectingUserTheDemoBuyersCompaniesAndRights)
{
    // A permissao_usuario row for the connecting user is planted first; further down the test
    // checks that the script removed it.
    exec("insert into norta.permissao_usuario (usuario, no_update) values (upper(session_user), 1)");
    const QString psql = "/usr/lib/postgresql/15/bin/psql";
    const QString script = testsupport::sourceDir() + "/tools/demo-access.sql";
    // Two runs in a row must both succeed, so the script has to be repeatable.
    for (int vez = 0; vez < 2; ++vez) {
        // -X skips any personal startup file and ON_ERROR_STOP turns the first SQL error into a
        // nonzero exit.
        const Saida s = executa(psql, {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", testDb->conninfo(), "-f", script});
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    }
    EXPECT_EQ(scalar("select string_agg(codigo_empresa::text, ',' order by codigo_empresa) from norta.empresa_usuario "
                     "where usuario = upper(session_user)").toString(),
              scalar("select string_agg(codigo_empresa::text, ',' order by codigo_empresa) from norta.empresa_usuario "
                     "where usuario = 'COMPRADOR'").toString());
    EXPECT_EQ(scalar("select count(*) from norta.permissao_usuario where usuario = upper(session_user)").toInt(), 0);
    EXPECT_TRUE(scalar("select pg_has_role(session_user, 'norta_user', 'MEMBER')").toBool());

    // The demo buyer itself, or anyone without the rights, changes nothing.
    const Saida comprador =
        executa(psql, {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", testDb->conninfo("comprador"), "-f", script});
    EXPECT_EQ(comprador.codigo, 0) << comprador.err.toStdString();
    // The total of company rows must be the same after the buyer's run as it was before it.
    EXPECT_EQ(scalar("select count(*) from norta.empresa_usuario").toInt(), 4);
}
