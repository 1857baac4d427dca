/*
 * Writes and clears the web login the tests use, in a QSettings store moved to a temporary folder
 * so the user's own settings are never read or written. Clearing also removes the login variables
 * from the environment.
 */
#include "WebSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>
#include <stdexcept>

namespace testsupport {

namespace {

QSettings &settings()
{
    static QTemporaryDir folder;
    // Runs once, before the QSettings below is constructed, so that object opens its file in the
    // temporary folder; an invalid folder throws instead of falling back to the user's files.
    static bool moved = [] {
        if (!folder.isValid()) throw std::runtime_error("no temporary folder for the test settings");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)moved;
    static QSettings s(QStringLiteral("NORTA"), QStringLiteral("Compras"));
    return s;
}

} // namespace

void clearWebSettings()
{
    settings().remove(QStringLiteral("web"));
    // Flushed so that any other QSettings object reading the same store sees the removal.
    settings().sync();
    qunsetenv("NORTA_WEB_USUARIO");
    qunsetenv("NORTA_WEB_SENHA");
}

void setWebSettings(const QString &usuario, const QString &senha, int tempoLimiteMs)
{
    QSettings &s = settings();
    s.setValue(QStringLiteral("web/usuario"), usuario);
    s.setValue(QStringLiteral("web/senha"), senha);
    if (tempoLimiteMs > 0) s.setValue(QStringLiteral("web/tempo_limite_ms"), tempoLimiteMs);
    s.sync();
}

} // namespace testsupport
