#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

namespace db { class Database; }
namespace i18n { class LanguageDispatcher; }

// Texts of the grid suite taken from "traducaodevexpress.ini" beside the host
// executable (sections of name=text lines, one section per language).
class GridLocalizer : public QObject {
    Q_OBJECT
public:
    explicit GridLocalizer(QObject *parent = nullptr);
    bool loadFromFile(const QString &path);
    // Makes the section at `index` (0-based, in file order) the active one.
    void setLanguageIndex(int index);
    void setActive(bool on) { m_active = on; }
    bool active() const { return m_active; }
    QString text(const QString &name, const QString &fallback) const;
    const QStringList &languages() const { return m_sectionNames; }

private:
    QStringList m_sectionNames;
    std::vector<QHash<QString, QString>> m_sections;
    int m_index = -1;
    bool m_active = false;
};

struct GridStyle {
    QString name;
    QColor textColor;
};

// The data module: the connection every dataset uses ("Data_Base"), the
// language dispatcher, the grid localizer and the shared grid styles.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    db::Database *Database1;
    i18n::LanguageDispatcher *siLangDispatcher_Main;
    GridLocalizer *cxLocalizer;
    std::vector<GridStyle> Main_StyleRepository;

    void SetEmpresa(double codigoEmpresa);
    void DataModuleCreate();
    void Database1AfterConnect();
    // Settings of the module's session, whoever opened the connection: a write that waits
    // for another buyer's lock gives up after LockTimeout instead of hanging the window, and
    // no statement waits for the server's JIT compiler.
    static constexpr const char *LockTimeout = "5s";
    void ConfiguraSessao();

    // Folder of the host executable (where the grid translation file lives).
    static QString hostFolder();
};
