#!/usr/bin/env bash
# Builds and runs the performance suite against the generated shop (the first run generates
# it, under a minute) and ends with a markdown table of medians against their targets, ready
# to paste into bench/README.md. A full run takes about 4 minutes on a quiet 2-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kassimo_bench
# The PostgreSQL rows run on a throw-away server on 127.0.0.1 that commits durably, as a
# shop's server would; when none can start, those rows say why in the table.
source scripts/test-server.sh
trap stop_test_server EXIT
server_log=$(mktemp)
if ! KASSIMO_TEST_PG_DURABLE=1 start_test_server 2> "$server_log"; then
  export KASSIMO_BENCH_PG_PROBLEM="$(tr '\n' ' ' < "$server_log")"
fi
rm -f "$server_log"
build/bench/kassimo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
