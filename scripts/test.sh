#!/usr/bin/env bash
# Set-up, build and the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Each test runs up to three times and must pass every time, so that a test
# that passes only by luck shows here rather than after it has landed.
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --repeat until-fail:3 -j"$(nproc)")
# The offscreen suite once more, built with the address and undefined-behaviour
# sanitizers (the flags of the desktop stage's build-asan), in a folder of its
# own: the first report of either ends the test it came from, which fails.
# Qt keeps what it allocates until the end: leaks are not looked for.
bash scripts/sanitizer-tests.sh
# The conversion fuzz target for a short fixed budget over its seed corpus.
bash scripts/fuzz-conversion.sh
# The built program on a virtual desktop, driven by real input.
bash scripts/desktop-test.sh
