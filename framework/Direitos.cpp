#include "Direitos.h"

#include <db/DataSet.h>

// Reads the no-insert, no-update and no-delete flags from server package functions in one query on
// the Data_Base connection; NVL turns a null into 0, and only a value of exactly 1 sets a flag.
Direitos LeDireitos()
{
    db::DataSet q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(QStringLiteral(
        "SELECT NVL(norta_pkg_norta.get_NO_INSERT(),0) NO_INSERT, NVL(norta_pkg_norta.get_NO_UPDATE(),0) NO_UPDATE, "
        "NVL(norta_pkg_norta.get_NO_DELETE(),0) NO_DELETE from DUAL"));
    q.open();
    Direitos d;
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT"))->asFloat() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE"))->asFloat() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE"))->asFloat() == 1;
    return d;
}
