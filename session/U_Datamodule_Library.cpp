#include "U_Datamodule_Library.h"

#include <db/DataSet.h>
#include <i18n/LanguageDispatcher.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

GridLocalizer::GridLocalizer(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("cxLocalizer"));
}

bool GridLocalizer::loadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    m_sectionNames.clear();
    m_sections.clear();
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            m_sectionNames << line.mid(1, line.size() - 2);
            m_sections.emplace_back();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !m_sections.empty())
            m_sections.back().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return true;
}

void GridLocalizer::setLanguageIndex(int index)
{
    // A file with a single language has nothing at index 1: use what it has.
    m_index = m_sections.empty() ? -1 : qBound(0, index, int(m_sections.size()) - 1);
}

QString GridLocalizer::text(const QString &name, const QString &fallback) const
{
    if (!m_active || m_index < 0)
        return fallback;
    return m_sections[size_t(m_index)].value(name, fallback);
}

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
    Database1->AfterConnect = [this](db::Database *) { Database1AfterConnect(); };

    siLangDispatcher_Main = new i18n::LanguageDispatcher(this);
    cxLocalizer = new GridLocalizer(this);

    static const QColor colours[] = {Qt::black, Qt::white, QColor(0xD4, 0xD0, 0xC8) /* 13160660 */,
                                     QColor(0x0A, 0x24, 0x6A) /* 6956042 */};
    for (int i = 1; i <= 23; ++i)
        Main_StyleRepository.push_back({QStringLiteral("cxStyle%1").arg(i), colours[(i - 1) % 4]});

    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

QString TDataModule_Library::hostFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = hostFolder() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFileInfo::exists(path))
        return;
    if (!cxLocalizer->loadFromFile(path))
        return;
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect()
{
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
    q.SQL().setText(QStringLiteral("SELECT NORTA.SET_NLS_PARAMETERS()"));
    q.execSQL();
    ConfiguraSessao();
    bool ok = false;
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
    q.SQL().setText(QStringLiteral("SELECT NORTA_PKG_NORTA.SET_EMPRESA(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.execSQL();
}
