/*
 * Builds a libpq conninfo string from the options of an open connection. It keeps only the values
 * that are set, and skips the password fields and any option that libpq marks with '*' for
 * display.
 */
#include "ConnectionInfo.h"

#include "Database.h"

#include <QStringList>
#include <libpq-fe.h>

namespace db {

QString connectionParameters(const Database &database)
{
    if (!database.handle()) return {};
    PQconninfoOption *opcoes = PQconninfo(database.handle());
    if (!opcoes) return {};
    QStringList partes;
    for (PQconninfoOption *o = opcoes; o->keyword; ++o) {
        // Options without a value, or with an empty one, are left out, so libpq falls back to its
        // own defaults for them.
        if (!o->val || !*o->val) continue;
        const QByteArray chave(o->keyword);
        // Secrets stay where libpq keeps them.
        if (chave == "password" || chave == "sslpassword") continue;
        if (o->dispchar && o->dispchar[0] == '*') continue;
        QString valor = QString::fromUtf8(o->val);
        // Backslashes are escaped before quotes, so a value a'b is written as 'a\'b' and stays one
        // quoted value when libpq parses the string.
        valor.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        partes << QStringLiteral("%1='%2'").arg(QString::fromLatin1(chave), valor);
    }
    PQconninfoFree(opcoes);
    return partes.join(u' ');
}

} // namespace db
