/*
 * Runs the host executable as a child process against the demo database and judges it by its exit
 * code, its standard error and the screenshot it writes. runHost starts the binary on the
 * offscreen Qt platform, optionally with another TZ, waits up to a minute, and keeps standard
 * error for the failure message. The tests cover a plain start, a connection that fails, a script
 * with passing and failing steps, several computer time zones, and a module loaded from a folder
 * that has no script runner beside it.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

using testsupport::DemoDbTest;

class HostTest : public DemoDbTest {
protected:
    // Returns the child's exit code only when it ended normally; a crash gives -1, so a test that
    // expects 0, 1 or 3 fails instead of reading a meaningless code.
    int runHost(const QStringList &args, QString *err = nullptr, const QString &tz = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the host build and grab its windows with no display
        // attached.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // An empty tz keeps the inherited TZ; any other value changes it for the child alone.
        if (!tz.isEmpty()) env.insert("TZ", tz);
        p.setProcessEnvironment(env);
        p.start(NORTA_HOST_BIN, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (err) *err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

TEST_F(HostTest, OpensTheModuleOffscreenSavesAScreenshotAndExits)
{
    QTemporaryDir dir;
    const QString shot = dir.filePath("lista.png");
    QString err;
    EXPECT_EQ(runHost({"--db", testDb->conninfo("comprador"), "--screenshot", shot}, &err), 0) << err.toStdString();
    QImage img(shot);
    ASSERT_FALSE(img.isNull());
    // A width above 400 pixels rules out an empty or tiny grab passing as a screenshot.
    EXPECT_GT(img.width(), 400);
    // Nothing of the hand-over is left behind for another module.
    EXPECT_EQ(scalar("select count(*) from norta.norta_session_sessao").toInt(), 0);
}

TEST_F(HostTest, AFailedConnectionPrintsTheServersMessage)
{
    QString err;
    // The extra dbname keyword points the connection at a database that does not exist, so the
    // refusal comes from the server.
    const int code = runHost({"--db", testDb->conninfo() + " dbname=nao_existe"}, &err);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(err.contains("nao_existe")) << err.toStdString();
}

TEST_F(HostTest, AScriptRunsItsStepsAndReportsTheFirstFailure)
{
    QTemporaryDir dir;
    const QString shot = dir.filePath("roteiro.png");
    QFile bom(dir.filePath("bom.txt"));
    ASSERT_TRUE(bom.open(QIODevice::WriteOnly));
    // Script lines are either comments starting with '#' or steps: wait-window names a form, and
    // expect names a form and the caption it must show.
    bom.write("# the list opens\nwait-window F_CotacaoCompra\nexpect F_CotacaoCompra Compra de Suprimentos\n");
    bom.close();
    QString err;
    EXPECT_EQ(runHost({"--db", testDb->conninfo("comprador"), "--script", bom.fileName(), "--screenshot", shot}, &err), 0)
        << err.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());

    QFile ruim(dir.filePath("ruim.txt"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("wait-window F_CotacaoCompra\nexpect F_CotacaoCompra Outra coisa\n");
    ruim.close();
    // A failing step makes the host exit with 1. The report counts lines from the top of the file,
    // so the expect on the second line is reported as "linha 2", with both the shown and the
    // expected caption.
    EXPECT_EQ(runHost({"--db", testDb->conninfo("comprador"), "--script", ruim.fileName()}, &err), 1);
    EXPECT_TRUE(err.contains("linha 2: F_CotacaoCompra mostra 'Compra de Suprimentos', esperado 'Outra coisa'"))
        << err.toStdString();
}

TEST_F(HostTest, TheListOpensModallyWhateverTheComputersTimeZone)
{
    // The server session is pinned to UTC, so only the client's TZ changes from one pass of the
    // loop to the next.
    exec(QString("alter database %1 set timezone = 'UTC'").arg(testDb->name()));
    QTemporaryDir dir;
    QFile roteiro(dir.filePath("abre.txt"));
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    roteiro.write("wait-window F_CotacaoCompra\nexpect F_CotacaoCompra Compra de Suprimentos\n");
    roteiro.close();
    // Manaus UTC-4, Sao Paulo UTC-3, Tokyo UTC+9; the last one is a zone the server cannot name.
    for (const char *tz : {"America/Manaus", "America/Sao_Paulo", "UTC", "Asia/Tokyo", "XYZ-9"}) {
        QString err;
        EXPECT_EQ(runHost({"--db", testDb->conninfo("comprador"), "--script", roteiro.fileName()}, &err, tz), 0)
            << tz << ": " << err.toStdString();
    }
}

// The module library works alone; the script runner is a library of its own, looked for beside
// the module only when a script is given, and its absence is said in one line.
TEST_F(HostTest, TheModuleRunsWithoutTheScriptRunnerWhichOnlyAScriptNeeds)
{
    QTemporaryDir dir;
    const QString modulo = dir.filePath("libnorta_compras.so");
    // The module library is copied alone into an empty folder, so no script runner sits beside it
    // there.
    ASSERT_TRUE(QFile::copy(QFileInfo(NORTA_HOST_BIN).dir().filePath("libnorta_compras.so"), modulo));
    const QString shot = dir.filePath("lista.png");
    QString err;
    EXPECT_EQ(runHost({"--db", testDb->conninfo("comprador"), "--module", modulo, "--screenshot", shot}, &err), 0)
        << err.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());

    QFile roteiro(dir.filePath("abre.txt"));
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    roteiro.write("wait-window F_CotacaoCompra\n");
    roteiro.close();
    // Exit code 3 marks a script runner that could not be loaded; the plain run above shows that
    // the module itself still loads.
    EXPECT_EQ(runHost({"--db", testDb->conninfo("comprador"), "--module", modulo, "--script", roteiro.fileName()}, &err), 3);
    EXPECT_TRUE(err.contains("não foi possível carregar o executor de roteiros")) << err.toStdString();
    EXPECT_TRUE(err.contains("libnorta_script.so")) << err.toStdString();
}
