#!/usr/bin/env bash
# Builds and runs the performance suite against the generated shop (first run generates it,
# which takes a few minutes) and prints the table of medians against their targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kassimo_bench
build/bench/kassimo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
