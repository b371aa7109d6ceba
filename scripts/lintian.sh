#!/usr/bin/env bash
# Builds the Debian package of a build tree with CPack and checks it with lintian, Debian's own
# package checker. Fails on any error or warning; informational tags are shown (README.md says
# which are expected). Usage: scripts/lintian.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/ensure-packages.sh lintian dpkg-dev file

out="$build/lintian"
rm -rf "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$build/lintian-cpack.log" 2>&1; then
    cat "$build/lintian-cpack.log"
    exit 1
fi
package=("$out"/tachoumbau_*.deb)
echo "lintian: checking ${package[0]##*/}"
lintian --fail-on error,warning --display-info "${package[@]}"
echo "lintian: no error, no warning"
