#!/usr/bin/env bash
# Builds and runs the performance suite against the generated shop (the first run generates
# it, under a minute) and ends with a markdown table of medians against their targets, ready
# to paste into bench/README.md. A full run takes about 4 minutes on a quiet 2-core machine
# for the benchmark shop, and more for the supermarket shop (generated once, a few minutes).
#
#   scripts/bench.sh [--shop benchmark|supermarket] [Google Benchmark arguments]
#
# --shop runs one shop's rows only (the supermarket's rows end in _Supermarket...).
set -euo pipefail
shop_filter=()
only_shop=""
if [[ "${1:-}" == "--shop" ]]; then
  case "${2:-}" in
    benchmark) shop_filter=("--benchmark_filter=-_Supermarket") ;;
    supermarket) shop_filter=("--benchmark_filter=_Supermarket") ;;
    *) echo "--shop takes benchmark or supermarket" >&2; exit 2 ;;
  esac
  only_shop="$2"
  shift 2
fi
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kassimo_bench
# The PostgreSQL rows run on a throw-away server on 127.0.0.1 that commits durably, as a
# shop's server would; when none can start, those rows say why in the table.
# The supermarket has no server rows.
if [[ "$only_shop" != supermarket ]]; then
  source scripts/test-server.sh
  trap stop_test_server EXIT
  server_log=$(mktemp)
  if ! KASSIMO_TEST_PG_DURABLE=1 start_test_server 2> "$server_log"; then
    export KASSIMO_BENCH_PG_PROBLEM="$(tr '\n' ' ' < "$server_log")"
  fi
  rm -f "$server_log"
fi
# Every repetition reaches the suite, which prints each row's spread (min–max) beside its
# median; the console shows repeated rows by their aggregates.
build/bench/kassimo_bench --benchmark_repetitions=5 "${shop_filter[@]}" "$@"
