#!/usr/bin/env bash
# Builds the Debian package kassimo_<version>_amd64.deb into the current directory (or the
# directory given), from the build directory build/ (configured and built when needed).
# Its Depends come from dpkg-shlibdeps, plus the Chinese font.
#   scripts/package.sh [OUTPUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-.}")"
build="${KASSIMO_BUILD_DIR:-$root/build}"
for tool in cpack dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"$(nproc)" --target kassimo kassimo_alert_sound kassimo_docs
mkdir -p "$out"
# CPack stages the install tree under its own directory; the package lands in $out.
staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT
(cd "$build" && cpack -G DEB -B "$staging" >"$staging/cpack.log" 2>&1) || { cat "$staging/cpack.log" >&2; exit 1; }
deb="$(find "$staging" -maxdepth 1 -name 'kassimo_*.deb' -print -quit)"
[ -n "$deb" ] || { cat "$staging/cpack.log" >&2; echo "cpack made no package" >&2; exit 1; }
mv -f "$deb" "$out/"
echo "$out/$(basename "$deb")"
