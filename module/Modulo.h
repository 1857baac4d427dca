#pragma once

#include <QDateTime>

typedef struct pg_conn PGconn;

// The entry points the host resolves by name after loading the module.
extern "C" {
__attribute__((visibility("default"))) void DBSync(void *reservado, PGconn *handle, void *reservado2);
__attribute__((visibility("default"))) void Ex_F_CotacaoCompra(void *reservado, int modal);
__attribute__((visibility("default"))) int LibExit();
}

// Creates the shared forms and the data module (what loading the module does).
void InicializaModulo();

// The list opens modally only when the computer's clock is within 0.125 day
// (3 hours, limits included) of the server's.
bool RelogioConfere(const QDateTime &servidor, const QDateTime &local);
