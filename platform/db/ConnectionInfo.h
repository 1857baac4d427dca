#pragma once

#include <QString>

namespace db {

class Database;

// The libpq parameters the open connection of `database` was made with (host, port, database,
// user, options...) as a conninfo string, the password left out: a second connection made from
// it reaches the same server as the same user and gets its password, if the server wants one,
// where libpq looks for it (password file, environment). Empty when not connected.
QString connectionParameters(const Database &database);

} // namespace db
