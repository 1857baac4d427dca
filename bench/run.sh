#!/usr/bin/env bash
# Runs the benchmarks on a throwaway PostgreSQL cluster and prints their times and the ratios
# "our code / raw libpq" with their targets.
#
#   bench/run.sh [BENCHMARK FLAGS...]
#
# Builds the benchmark programs into build-bench/ (Release; configured on first use; BENCH_BUILD_DIR
# names another folder), starts a private cluster with tools/test-cluster.sh in a short folder
# under /tmp, creates a database from norta_template, runs each program with NORTA_BENCH_CONNINFO
# naming that database, and removes the cluster at the end, also after a failure or Ctrl-C.
#
# Each program runs with --benchmark_repetitions=10, repetitions interleaved at random, and shows
# the aggregates; the ratios use the median time per iteration. Flags given here come after those
# and win, for example:
#   bench/run.sh --benchmark_filter=read              only the read pair
#   bench/run.sh --benchmark_repetitions=20           more repetitions
#   bench/run.sh --benchmark_display_aggregates_only=false   every repetition too
#   bench/run.sh --benchmark_out=res.json --benchmark_out_format=json
# BENCH_PROGRAMS="bench_db" runs only the programs named (default: all of them: bench_db,
# bench_lista_processos, bench_report, bench_detalhe, bench_lancamento, bench_vencedor,
# bench_participacao, bench_ordem_compra, bench_solicitacao).
# NORTA_BENCH_EXPLAIN=1 makes bench_lista_processos print the plan of the list.
# NORTA_BENCH_COMPARE=1 makes bench_detalhe first compare, value by value and type by type, the
# item query with the former single statement on its data (every size up to 97 participants), and
# the values the dataset works out with those the server worked out, digit for digit (every size).
# A program run by hand needs NORTA_BENCH_CONNINFO, a libpq conninfo of a copy of norta_template.
#
# bench_report prints pages per second of a 2,000-row listing (laid out, and written to PDF, against
# drawing the same straight to a PDF) and the memory its laid-out pages take per 100 pages.
#
# Exit status: 0 when every program ran without error (a missed target is reported, not failed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
read -r -a programs <<<"${BENCH_PROGRAMS:-bench_db bench_lista_processos bench_report bench_detalhe bench_lancamento bench_vencedor bench_participacao bench_ordem_compra bench_convites bench_solicitacao}"
defaults=(--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
          --benchmark_display_aggregates_only=true)

"$root/tools/install-packages.sh"
# Configured every time, so that a program added since the last run is known to the build;
# the build type is chosen only for a new folder.
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
else
    cmake -S "$root" -B "$build" >/dev/null
fi
# Two compile jobs: the machines have two cores.
cmake --build "$build" -j2 --target "${programs[@]}"

sock=$(mktemp -d /tmp/nbench.XXXXXX)
cleanup() {
    "$root/tools/test-cluster.sh" cleanup "$sock" || echo "run.sh: could not remove the cluster in $sock" >&2
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$root/tools/test-cluster.sh" setup "$sock"
/usr/lib/postgresql/15/bin/psql -X -q -v ON_ERROR_STOP=1 -d "host=$sock dbname=postgres" \
    -c "CREATE DATABASE norta_bench TEMPLATE norta_template" \
    -c "SELECT norta_copy_database_settings('norta_template', 'norta_bench')" >/dev/null </dev/null

export NORTA_BENCH_CONNINFO="host=$sock dbname=norta_bench"
status=0
for p in "${programs[@]}"; do
    echo
    echo "=== $p"
    "$build/bench/$p" "${defaults[@]}" "$@" || status=1
done
exit $status
