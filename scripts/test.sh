#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# A short fuzzing smoke run of the text readers (scripts/fuzz.sh runs them longer).
scripts/fuzz.sh 10
ctest --test-dir build --output-on-failure -j"$(nproc)"
