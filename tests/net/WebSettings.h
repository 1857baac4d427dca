#pragma once

#include <QString>

namespace testsupport {

// The web settings every test starts from: none in the file, none in the
// environment. The first call moves this program's QSettings files to a
// temporary folder, so that no test reads or writes the user's own.
void clearWebSettings();
// Writes web/usuario, web/senha and (when > 0) web/tempo_limite_ms.
void setWebSettings(const QString &usuario, const QString &senha, int tempoLimiteMs = 0);

} // namespace testsupport
