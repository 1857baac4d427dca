// The ERP host: opens the database session, hands it to the purchasing
// module and drives the module through its three entry points.

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>

#include <QApplication>
#include <QFile>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>

namespace {

using DBSyncFn = void (*)(void *, PGconn *, void *);
using ExFn = void (*)(void *, int);
using LibExitFn = int (*)();
using ScriptFn = int (*)(const char *);
using ScriptResultFn = int (*)();
using ScriptEndFn = void (*)();

// Prints to standard error with the host's prefix and returns nothing; each caller picks its own
// exit status: 2 for the connection or session set-up, 3 for loading the module or the script
// runner, 1 for a failed run.
void fail(const QString &text)
{
    std::fprintf(stderr, "norta-host: %s\n", text.toLocal8Bit().constData());
}

// Saves the first window the module shows, then closes it.
void armScreenshot(const QString &file)
{
    // The timer is parented to the application, so it lives until the application goes. Every 100
    // ms it looks for a visible top-level widget with an object name; hidden or unnamed widgets
    // are passed over.
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->objectName().isEmpty())
                continue;
            // Stopping before the delayed capture and returning after it means only the first
            // match is captured, even if several windows show up in the same tick.
            timer->stop();
            // Let the window lay out and paint once more before the picture.
            QTimer::singleShot(300, w, [w, file] {
                // On success the absolute path goes to standard output so a caller can pick up the
                // picture. The window is closed either way.
                if (!w->grab().save(file))
                    fail(QStringLiteral("não foi possível gravar %1").arg(file));
                else
                    std::fprintf(stdout, "%s\n", QFileInfo(file).absoluteFilePath().toLocal8Bit().constData());
                w->close();
            });
            return;
        }
    });
    timer->start();
}

// The session works in the computer's time zone, so that the server's "now" and "today" are
// the buyer's. A zone the server does not know is replaced by the computer's present offset.
void setSessionTimeZone(db::Database &base)
{
    // Both attempts below reuse this query and its `:zona` parameter.
    db::DataSet q;
    q.setDatabaseName(base.databaseName());
    q.SQL().setText(QStringLiteral("SELECT pg_catalog.set_config('TimeZone', :zona, false)"));
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // "localtime" is not a zone name the server can look up, so it goes straight to the fixed
    // offset. A name the server rejects raises `DatabaseError`, which is swallowed so the fallback
    // runs.
    if (!id.isEmpty() && id != "localtime") {
        q.paramByName(QStringLiteral("zona")).setAsString(QString::fromUtf8(id));
        try {
            q.execSQL();
            return;
        } catch (const db::DatabaseError &) {
        }
    }
    // A POSIX zone: its offset counts hours west of Greenwich, the opposite of ISO 8601.
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    // The offset is in seconds east of UTC. For UTC−3, offset = −10800, giving 3 hours and 0
    // minutes, so hhmm is "0300". For +5:30, offset = 19800, giving "0530".
    const QString hhmm = QStringLiteral("%1%2").arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    // The angle brackets hold the zone's label and the sign after them is inverted. UTC−3 gives
    // "<-0300>+03:00"; +5:30 gives "<+0530>-05:30". The offset is fixed at the value taken now.
    q.paramByName(QStringLiteral("zona"))
        .setAsString(QStringLiteral("<%1%2>%3%4:%5")
                         .arg(QString(offset < 0 ? u'-' : u'+'), hhmm, QString(offset < 0 ? u'+' : u'-'),
                              hhmm.left(2), hhmm.mid(2)));
    // Unlike the first attempt, a failure here is not caught and propagates to the caller.
    q.execSQL();
}

// The session set-up the host does for every module it loads.
void prepareSession(db::Database &base, int language, int company)
{
    // Each step runs on the host's connection. Any database exception leaves this function, and
    // `main` then ends with status 2.
    setSessionTimeZone(base);
    base.execSQL(QStringLiteral("SELECT norta.set_nls_parameters()"));
    base.execSQL(QStringLiteral("SELECT norta_pkg_norta.limpa_sessoes()"));
    db::DataSet q;
    q.setDatabaseName(base.databaseName());
    // The option defaults to "0", and `toInt` also returns 0 for text that is not a number. Either
    // way the company is looked up.
    if (company <= 0) {
        // The first company the user may work with; 1 when none is listed.
        q.SQL().setText(QStringLiteral("select coalesce(min(codigo_empresa), 1) from norta.empresas_permitidas"));
        q.open();
        company = int(q.field(0)->asInteger());
        q.close();
    }
    q.SQL().setText(QStringLiteral("SELECT norta_pkg_norta.set_empresa(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    q.execSQL();
    // Hand-over rows for the module. Credentials never travel this way.
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
    };
    // Each row is stored with the "*BDE*" prefix and a running order. For example, `--lang 2
    // --empresa 5` inserts ("*BDE*LANGUAGE", "2", 1) and ("*BDE*DEFAULT COMPANY", "5", 2).
    q.SQL().setText(QStringLiteral("insert into norta.norta_session (name, c_value, n_value) values (:name, :value, :ordem)"));
    int order = 0;
    for (const auto &[name, value] : rows) {
        q.paramByName(QStringLiteral("name")).setAsString(QStringLiteral("*BDE*") + name);
        q.paramByName(QStringLiteral("value")).setAsString(value);
        q.paramByName(QStringLiteral("ordem")).setAsInteger(++order);
        q.execSQL();
    }
}

} // namespace

// Connects, prepares the session, loads the module (and the runner when a script is given), runs
// the quotation form, then tears down. The exit status is 0 on success, 1 for a failed run or
// script, 2 for database set-up and 3 for loading.
int main(int argc, char **argv)
{
    // Without TZ every date conversion asks the system which zone it is in.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // `TZ` is set before the application object exists, so Qt's first date conversions already see
    // it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norta-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("NORTA — Compra de Suprimentos"));
    parser.addHelpOption();
    QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("libpq connection string (default: PG* environment, service file)."), QStringLiteral("conninfo"));
    // The default language is "1" and the default company is "0", which means "the first company
    // allowed".
    QCommandLineOption langOpt(QStringLiteral("lang"), QStringLiteral("Language: 1 Português, 2 Español, 3 English."), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption companyOpt(QStringLiteral("empresa"), QStringLiteral("Company to start with."), QStringLiteral("codigo"), QStringLiteral("0"));
    QCommandLineOption nonModalOpt(QStringLiteral("non-modal"), QStringLiteral("Open the list without waiting for it."));
    QCommandLineOption shotOpt(QStringLiteral("screenshot"), QStringLiteral("Save a PNG of the first window shown, then close it."), QStringLiteral("file"));
    QCommandLineOption scriptOpt(QStringLiteral("script"), QStringLiteral("Run the UI steps of a script file."), QStringLiteral("file"));
    QCommandLineOption moduleOpt(QStringLiteral("module"), QStringLiteral("Path of the module library."), QStringLiteral("file"));
    parser.addOptions({dbOpt, langOpt, companyOpt, nonModalOpt, shotOpt, scriptOpt, moduleOpt});
    // `process` exits on its own for `--help` or an unknown option.
    parser.process(app);

    QString conninfo = parser.value(dbOpt);
    // With neither `--db` nor `NORTA_CONNINFO`, the empty string goes to `connectRaw`.
    if (conninfo.isEmpty()) conninfo = qEnvironmentVariable("NORTA_CONNINFO");
    QString error;
    PGconn *conn = db::connectRaw(conninfo, &error);
    if (!conn) {
        fail(QStringLiteral("não foi possível conectar ao banco de dados: %1").arg(error));
        return 2;
    }
    db::Database base(QStringLiteral("Host_Base"));
    // From here on, the exit paths detach `base` before closing the raw connection.
    base.attach(conn);
    try {
        prepareSession(base, parser.value(langOpt).toInt(), parser.value(companyOpt).toInt());
    } catch (const db::Exception &e) {
        fail(e.message());
        base.detach();
        db::disconnectRaw(conn);
        return 2;
    }

    // By default the module is taken from the directory of the host executable.
    const QString modulePath = parser.isSet(moduleOpt)
        ? parser.value(moduleOpt)
        : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libnorta_compras.so"));
    // `RTLD_NOW` makes an unresolved dependency fail here rather than partway through a run.
    // `RTLD_LOCAL` keeps the module's symbols out of the global namespace.
    void *lib = dlopen(modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fail(QStringLiteral("não foi possível carregar o módulo: %1").arg(QString::fromLocal8Bit(dlerror())));
        return 3;
    }
    // All three entry points are required; the module is not used if any one is missing.
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto exCotacao = reinterpret_cast<ExFn>(dlsym(lib, "Ex_F_CotacaoCompra"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    if (!dbSync || !exCotacao || !libExit) {
        fail(QStringLiteral("o módulo não exporta DBSync, Ex_F_CotacaoCompra e LibExit"));
        return 3;
    }

    const bool scripted = parser.isSet(scriptOpt);
    // The script runner sits beside the module and is loaded only for a script.
    void *scriptLib = nullptr;
    ScriptFn script = nullptr;
    ScriptResultFn scriptResult = nullptr;
    ScriptEndFn scriptEnd = nullptr;
    if (scripted) {
        // The runner is looked for beside the module, which may differ from the host's directory
        // when `--module` is given.
        const QString runnerPath = QFileInfo(modulePath).dir().filePath(QStringLiteral("libnorta_script.so"));
        scriptLib = dlopen(runnerPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (scriptLib) {
            script = reinterpret_cast<ScriptFn>(dlsym(scriptLib, "NortaScript"));
            scriptResult = reinterpret_cast<ScriptResultFn>(dlsym(scriptLib, "NortaScriptResult"));
            scriptEnd = reinterpret_cast<ScriptEndFn>(dlsym(scriptLib, "NortaScriptEnd"));
        }
        // If `dlopen` failed, all three pointers are still null, so one test covers both cases.
        // `dlerror` is read only in the case where `dlopen` failed.
        if (!script || !scriptResult || !scriptEnd) {
            fail(QStringLiteral("não foi possível carregar o executor de roteiros: %1")
                     .arg(scriptLib ? QStringLiteral("exportações ausentes") : QString::fromLocal8Bit(dlerror())));
            if (scriptLib) dlclose(scriptLib);
            dlclose(lib);
            base.detach();
            db::disconnectRaw(conn);
            return 3;
        }
    }
    // Without a script, the screenshot is taken by polling. With a script, it becomes the script's
    // last step instead.
    if (parser.isSet(shotOpt) && !scripted) armScreenshot(parser.value(shotOpt));
    int status = 0;
    try {
        dbSync(nullptr, conn, nullptr);
        QString scriptPath = parser.value(scriptOpt);
        // The temporary file lives until the end of the `try` block, past the script call. `close`
        // keeps it on disk. If either file fails to open, the original script runs without a
        // screenshot.
        QTemporaryFile combined;
        if (scripted && parser.isSet(shotOpt)) {
            // The picture is taken after the script's own steps, of the window they end on.
            QFile original(scriptPath);
            if (original.open(QIODevice::ReadOnly) && combined.open()) {
                combined.write(original.readAll());
                // For `--script steps.txt --screenshot out.png`, the copy ends with "screenshot
                // /abs/path/out.png". The leading newline separates it from a last line that has
                // no line break.
                combined.write("\nscreenshot " + QFileInfo(parser.value(shotOpt)).absoluteFilePath().toUtf8() + "\n");
                combined.close();
                scriptPath = combined.fileName();
            }
        }
        // `NortaScript` returns 1 when the script does not load; the form is then never opened.
        if (scripted && script(scriptPath.toLocal8Bit().constData()) != 0) {
            status = 1;
        } else {
            // A script drives the windows itself, always as modal ones.
            const bool modal = scripted || !parser.isSet(nonModalOpt);
            // Modal mode blocks inside the module until the form closes. Non-modal mode returns at
            // once, and `app.exec` runs the event loop for the open window.
            exCotacao(nullptr, modal ? 1 : 0);
            if (!modal) app.exec();
            // The result is read only after the modal form has closed, so it covers every step the
            // form received.
            if (scripted) status = scriptResult();
        }
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        status = 1;
    }
    // Teardown runs whatever the status: the module's objects are freed first, then the runner
    // stops answering and is unloaded, then the module is unloaded, and the connection is closed
    // last.
    libExit();
    if (scriptLib) {
        scriptEnd();
        dlclose(scriptLib);
    }
    dlclose(lib);
    base.detach();
    db::disconnectRaw(conn);
    return status;
}
