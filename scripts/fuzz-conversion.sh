#!/usr/bin/env bash
# The conversion fuzz target, built with clang and the sanitizers, run over the
# seed corpus kept in fuzz/seeds/conversion (the inputs that once crashed or
# hung the conversion are among them) for a fixed budget: every seed is run
# first, then new inputs until the budget is spent. Any crash, hang or
# sanitizer report fails the stage and leaves the input in build-fuzz/findings.
#   FUZZ_SECONDS (default 60) sets the budget; FUZZ_JOBS (default 1) how many
#   fuzzing processes share it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-1}"
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target conversion_fuzz -j"$(nproc)"
mkdir -p build-fuzz/conversion-corpus build-fuzz/findings
args=(-max_total_time="$seconds" -timeout=20 -max_len=1024 -rss_limit_mb=4096
      -dict=fuzz/seeds/conversion.dict -artifact_prefix=build-fuzz/findings/ -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  args+=(-jobs="$jobs" -workers="$jobs")
fi
build-fuzz/conversion_fuzz "${args[@]}" build-fuzz/conversion-corpus fuzz/seeds/conversion
