#!/usr/bin/env bash
# Renders the menu icon packaging/icons/kassimo.svg into the PNG sizes of the hicolor theme
# (packaging/icons/NxN/kassimo.png). Run it after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" kassimo.svg -o "${size}x${size}/kassimo.png"
done
