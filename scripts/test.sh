#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# A short fuzzing smoke run of the text readers (scripts/fuzz.sh runs them longer).
scripts/fuzz.sh 10
# The tests labelled postgresql run against a throw-away server started here.
source scripts/test-server.sh
trap stop_test_server EXIT
if ! start_test_server; then
  unset KASSIMO_TEST_PG
  echo "*** No PostgreSQL test server could be started: the tests labelled postgresql" \
       "will report themselves SKIPPED. ***" >&2
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"
