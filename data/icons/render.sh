#!/usr/bin/env bash
# Renders the PNG sizes of the icon and the Windows icon file from data/de.tavix.Tachoumbau.svg.
# The renditions are committed, so neither the build nor the program needs an SVG renderer; run
# this again after changing the SVG. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
svg=../de.tavix.Tachoumbau.svg
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "hicolor/${size}x${size}/apps/de.tavix.Tachoumbau.png"
done
convert $(for size in 16 24 32 48 64 256; do echo "hicolor/${size}x${size}/apps/de.tavix.Tachoumbau.png"; done) \
    ../de.tavix.Tachoumbau.ico
