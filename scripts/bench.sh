#!/usr/bin/env bash
# Builds and runs the performance suite against the generated shop (the first run generates
# it, under a minute) and ends with a markdown table of medians against their targets, ready
# to paste into bench/README.md. A full run takes about 4 minutes on a quiet 2-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kassimo_bench
build/bench/kassimo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
