#!/usr/bin/env bash
# The offscreen test suite built with the address and undefined-behaviour
# sanitizers into ./build-asan-tests, and run once. Any report of theirs fails
# the test in which it came. SANITIZER_TESTS_EXCLUDE names tests (a ctest
# regular expression) left out of this run; by default none is.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
started=$SECONDS
cmake -S . -B build-asan-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan-tests -j"$(nproc)" >build-asan-tests/build.log 2>&1 || {
    tail -n 30 build-asan-tests/build.log
    echo "sanitizer tests: the build failed"
    exit 1
}
built=$SECONDS
exclude=()
if [ -n "${SANITIZER_TESTS_EXCLUDE:-}" ]; then exclude=(-E "$SANITIZER_TESTS_EXCLUDE"); fi
# The random property tests take fewer cases here than in the plain run, which
# takes the full count: under the sanitizers each case costs several times as much.
(cd build-asan-tests &&
    TRAZALIN_RESTYLE_CHARTS=${TRAZALIN_RESTYLE_CHARTS:-40} TRAZALIN_MUTATIONS=${TRAZALIN_MUTATIONS:-30} \
    TRAZALIN_SAVE_PAIRS=${TRAZALIN_SAVE_PAIRS:-20} \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "${exclude[@]}")
echo "sanitizer tests: built in $((built - started)) s, ran in $((SECONDS - built)) s"
