#pragma once

// Shared by the benchmark programs: the database connection, and pairs of
// benchmarks (our code against the bare libpq doing the same work) whose
// time ratio is printed at the end of the run.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

typedef struct pg_conn PGconn;

namespace bench {

// The session every benchmark of the run works on, opened on first use from
// NORTA_BENCH_CONNINFO (bench/run.sh sets it). Exits with a message when that
// is not set or the connection fails.
PGconn *connection();

// Runs statements without parameters; exits with the server's message on error
// (a benchmark on a broken set-up measures nothing).
void execOrDie(PGconn *conn, const char *sql);

// Runs a query returning one number; exits on error.
double scalarOrDie(PGconn *conn, const char *sql);

using Function = std::function<void(benchmark::State &)>;

// Registers "<pair>/dataset" and "<pair>/libpq" (real time, milliseconds).
// The summary divides the first by the second and compares with maxRatio; a pair with
// maxRatio 0 is shown for information, without a target.
void registerPair(const std::string &pair, double maxRatio, Function ours, Function raw);

// Parses the benchmark flags, runs what they select and prints the ratios.
// Returns the process exit code (1 when a benchmark reported an error).
int run(int argc, char **argv);

} // namespace bench
