#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# the whole test suite there; arguments go to ctest (e.g. tools/test-sanitized.sh -R Cotacao).
# Any use of freed memory, overflow, leak of ours or undefined behaviour fails the test that
# caused it. Leaks of Qt's and the system libraries' own allocations are suppressed by
# tools/lsan-suppressions.txt. The suite starts its own cluster, apart from build/'s.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/install-packages.sh

build=build-asan
if [[ ! -f $build/CMakeCache.txt ]]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DNORTA_SANITIZE=ON "${launcher[@]}"
fi
cmake --build "$build" -j2

# These reach the test binaries, test discovery and every program a test starts.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0
exec ctest --test-dir "$build" --output-on-failure -j2 "$@"
