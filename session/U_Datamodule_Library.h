#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

namespace db { class Database; }
namespace i18n { class LanguageDispatcher; }

struct GridStyle {
    QString name;
    QColor textColor;
};

// The data module: the connection every dataset uses ("Data_Base"), the
// language dispatcher and the shared grid styles. The grids have no texts of their own (no
// filter box, group panel or empty-grid caption), so no grid translation file is read.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    db::Database *Database1;
    i18n::LanguageDispatcher *siLangDispatcher_Main;
    std::vector<GridStyle> Main_StyleRepository;

    void SetEmpresa(double codigoEmpresa);
    void Database1AfterConnect();
    // Settings of the module's session, whoever opened the connection: a write that waits
    // for another buyer's lock gives up after LockTimeout instead of hanging the window, and
    // no statement waits for the server's JIT compiler.
    static constexpr const char *LockTimeout = "5s";
    void ConfiguraSessao();
};
