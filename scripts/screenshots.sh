#!/usr/bin/env bash
# Takes the README's pictures: fills a demo shop (kassimo --demo), starts the real main window
# on it under Xvfb and saves a PNG of each page the README shows into docs/screenshots/.
#   scripts/screenshots.sh [OUTPUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/screenshots}")"
build="${KASSIMO_BUILD_DIR:-$root/build}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: run scripts/install-deps.sh" >&2; exit 1; }
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"$(nproc)" --target kassimo kassimo_screenshots
shop="$(mktemp -d)/shop"
trap 'rm -rf "$(dirname "$shop")"' EXIT
"$build/kassimo" --demo "$shop"
mkdir -p "$out"
unset QT_QPA_PLATFORM KASSIMO_DATA_DIR KASSIMO_DATABASE
# No update notice: the pictures show the shop, not the network.
KASSIMO_NOTICE_URL= LANG=C.UTF-8 xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$build/kassimo_screenshots" "$shop" "$out"
