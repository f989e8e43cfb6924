#!/usr/bin/env bash
# Installs what Kassimo needs to build, test and run on Debian 12, skipping what is there.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-charts-dev qt6-multimedia-dev libqt6sql6-sqlite
  libsqlite3-dev sqlite3 libpq-dev postgresql libsimpleini-dev libicu-dev libgl-dev
  libsodium-dev qt6-serialport-dev libxlsxwriter-dev libzip-dev libzint-dev libfontconfig-dev
  libbenchmark-dev
  fonts-noto-cjk
  faketime xvfb xauth
  poppler-utils
  dpkg-dev lintian desktop-file-utils appstream
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
