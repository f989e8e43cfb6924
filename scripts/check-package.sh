#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, starts the installed program under
# Xvfb on a new run directory, checks that it came up, and removes the package again; the
# run directory (the user's data) must outlive the removal. Needs root, like CI.
#   scripts/check-package.sh [BUILD_DIR]
# Exit 0: passed; 77: cannot run here (the reason is printed); anything else: failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export KASSIMO_BUILD_DIR="$(realpath -m "${1:-$root/build}")"

fail() { echo "FAILED: $*" >&2; exit 1; }
cannot() { echo "SKIPPED: $*" >&2; exit 77; }

if [ "$(id -u)" -ne 0 ]; then
  cannot "installing a package needs root (CI runs as root); run it as root to check the package."
fi
if dpkg-query -W -f='${Status}' kassimo 2>/dev/null | grep -q "install ok installed"; then
  cannot "kassimo is already installed on this machine; the check installs and removes the package," \
         "so it leaves that installation alone. Remove it (apt-get remove kassimo) to run the check."
fi
for tool in xvfb-run apt-get lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done

work="$(mktemp -d)"
installed=0
program_pid=
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill -9 "$program_pid" || true; fi
  wait 2>/dev/null || true
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q kassimo >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
deb="$("$root/scripts/package.sh" "$work" | tail -n 1)"
[ -f "$deb" ] || fail "scripts/package.sh made no package"
version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "kassimo_${version}_amd64.deb" ] || fail "unexpected package name $(basename "$deb")"
echo "$deb"
dpkg-deb -f "$deb" Depends | grep -q "fonts-noto-cjk" || fail "Depends lacks fonts-noto-cjk"
# Qt Multimedia is the alert sound module's, which the program loads when first used.
for library in libqt6widgets6 libsqlite3-0 libpq5 libsodium23 libqt6multimedia6; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "Depends lacks $library"
done

echo "== lintian"
lintian_ok=1
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_ok=0
grep -v "running with root privileges" "$work/lintian.log" || true
[ "$lintian_ok" = 1 ] || fail "lintian reports errors"

echo "== installing"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get install of the package failed"; }
for file in /usr/bin/kassimo /usr/share/applications/org.kassimo.Kassimo.desktop \
            /usr/share/metainfo/org.kassimo.Kassimo.metainfo.xml /usr/share/kassimo/mobe1.mp3 \
            /usr/share/icons/hicolor/scalable/apps/kassimo.svg \
            /usr/share/icons/hicolor/48x48/apps/kassimo.png /usr/share/man/man1/kassimo.1.gz \
            /usr/lib/kassimo/libkassimo_alert_sound.so; do
  [ -f "$file" ] || fail "the package did not install $file"
done
desktop-file-validate /usr/share/applications/org.kassimo.Kassimo.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/org.kassimo.Kassimo.metainfo.xml || fail "appstreamcli validate"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/kassimo --version)" = "kassimo $version" ] ||
  fail "kassimo --version does not print 'kassimo $version'"

echo "== starting /usr/bin/kassimo under Xvfb"
shop="$work/shop"
(
  unset QT_QPA_PLATFORM KASSIMO_DATA_DIR KASSIMO_DATABASE
  export KASSIMO_NOTICE_URL=
  exec xvfb-run -a bash -c 'echo $$ >"$1"; exec /usr/bin/kassimo --data-dir "$2"' _ "$work/pid" "$shop"
) >"$work/program.log" 2>&1 &
for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.1; done
[ -s "$work/pid" ] || { cat "$work/program.log" >&2; fail "the program did not start"; }
program_pid="$(cat "$work/pid")"
started=$SECONDS
for _ in $(seq 1 300); do
  [ -f "$shop/data1.mdb" ] && [ -f "$shop/config.ini" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$shop/data1.mdb" ] && [ -f "$shop/config.ini" ] ||
  { cat "$work/program.log" >&2; fail "data1.mdb and config.ini did not appear in the run directory"; }
while [ $((SECONDS - started)) -lt 5 ]; do sleep 0.5; done
kill -0 "$program_pid" 2>/dev/null ||
  { cat "$work/program.log" >&2; fail "the program was not running five seconds after its start"; }
kill -TERM "$program_pid"
for _ in $(seq 1 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end on SIGTERM"
program_pid=
wait || true

echo "== removing"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q kassimo >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get remove kassimo failed"; }
installed=0
[ ! -e /usr/bin/kassimo ] || fail "/usr/bin/kassimo is still there after the removal"
[ -f "$shop/data1.mdb" ] && [ -f "$shop/config.ini" ] || fail "the removal touched the user's run directory"
echo "package check passed: $(basename "$deb") installed, started, ended and removed"
