#!/usr/bin/env bash
# Set-up, build the program (only it, not the tests) and start it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target trazalin
exec ./build/bin/trazalin "$@"
