/*
 * Sets up the module's single database connection and shared grid styles, then prepares every new
 * session once connected. Each connect runs Database1AfterConnect, which switches to an optional
 * role, runs the server's NLS setup, applies ConfiguraSessao's lock timeout and JIT settings, and
 * selects the current company. The company comes from the connection's DEFAULT COMPANY parameter
 * and falls back to 1. SetEmpresa changes the company later through the same server function.
 */
#include "U_Datamodule_Library.h"

#include <db/DataSet.h>
#include <i18n/LanguageDispatcher.h>

TDataModule_Library::TDataModule_Library(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new db::Database(QStringLiteral("Data_Base"), this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->params().setLines({
        QStringLiteral("NET PROTOCOL=TNS"), QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"), QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"), QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"), QStringLiteral("MAX ROWS=-1"), QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"), QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"), QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"), QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"), QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1")});
    // The hook runs on every connect, so a reconnected session gets the same role, settings and
    // company before any form query runs.
    Database1->AfterConnect = [this](db::Database *) { Database1AfterConnect(); };

    siLangDispatcher_Main = new i18n::LanguageDispatcher(this);

    static const QColor colours[] = {Qt::black, Qt::white, QColor(0xD4, 0xD0, 0xC8) /* 13160660 */,
                                     QColor(0x0A, 0x24, 0x6A) /* 6956042 */};
    // Makes 23 entries named cxStyle1 to cxStyle23 that cycle through the four colours. For
    // example, i=1 and i=5 take colours[0], and i=23 takes colours[22 % 4], which is colours[2].
    for (int i = 1; i <= 23; ++i)
        Main_StyleRepository.push_back({QStringLiteral("cxStyle%1").arg(i), colours[(i - 1) % 4]});
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::Database1AfterConnect()
{
    // One local dataset on "Data_Base" is reused for every statement by replacing its SQL text.
    db::DataSet q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // PostgreSQL roles carry no password of their own: membership is checked
    // at login, so the role is switched only when the installation names one.
    const QString role = Database1->paramValue(QStringLiteral("ROLE NAME")).trimmed();
    if (!role.isEmpty()) {
        q.SQL().setText(QStringLiteral("SELECT set_config('role', :papel, false)"));
        q.paramByName(QStringLiteral("papel")).setAsString(role);
        q.execSQL();
    }
    // This runs after the optional role switch, so it executes under that role's rights.
    q.SQL().setText(QStringLiteral("SELECT NORTA.SET_NLS_PARAMETERS()"));
    q.execSQL();
    // This comes before the company call, so the lock timeout and JIT setting already hold when
    // the company function runs.
    ConfiguraSessao();
    bool ok = false;
    // The constructor sets DEFAULT COMPANY=1. Text that does not convert, such as "abc" or an
    // empty value, also gives 1.
    double empresa = Database1->paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok) empresa = 1;
    q.SQL().setText(QStringLiteral("SELECT NORTA_PKG_NORTA.SET_EMPRESA(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.execSQL();
}

void TDataModule_Library::ConfiguraSessao()
{
    db::DataSet q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Passing false to set_config makes the value last for the whole session rather than only the
    // current transaction, so commits do not reset it.
    q.SQL().setText(QStringLiteral("SELECT set_config('lock_timeout', :espera, false)"));
    q.paramByName(QStringLiteral("espera")).setAsString(QString::fromLatin1(LockTimeout));
    q.execSQL();
    // The item query of a large process passes the server's JIT cost thresholds; compiling it
    // takes far longer than running it.
    q.SQL().setText(QStringLiteral("SELECT set_config('jit', 'off', false)"));
    q.execSQL();
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    db::DataSet q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // This is the same server call as at the end of Database1AfterConnect, made here with a
    // caller-chosen code.
    q.SQL().setText(QStringLiteral("SELECT NORTA_PKG_NORTA.SET_EMPRESA(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.execSQL();
}
