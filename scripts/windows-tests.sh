#!/usr/bin/env bash
# Cross-builds the core, its tests and bestellcode.exe for Windows with MinGW-w64 and runs the
# tests under wine, headless. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# wine64 alone brings no "wine" command: that comes with the package it only recommends.
bash scripts/ensure-packages.sh cmake make g++-mingw-w64-x86-64 googletest nlohmann-json3-dev wine64 wine

start=$(date +%s)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DTACHO_BUILD_GUI=OFF -DTACHO_GTEST_SOURCE_DIR=/usr/src/googletest -DTACHO_WERROR=ON
cmake --build build-windows -j"$(nproc)"

WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= wineboot -i >/dev/null 2>&1 || true
ctest --test-dir build-windows --output-on-failure -j"$(nproc)"
echo "windows core: built and tested in $(($(date +%s) - start)) s"

# The same code, written by a Windows mail program (CR LF, umlauts in the address), must read the
# same on both builds. The native build is the one scripts/test.sh made before.
native_build="${TACHO_NATIVE_BUILD:-build}"
if [ -x "$native_build/bestellcode" ]; then
    sample="$(mktemp)"
    printf 'Hallo,\r\n\r\nBestellcode bitte per Mail Verschicken:\r\n0,1,2,0,1,1,0,1,0,1,1,1,0,0,2,0,4,0,0,0,1,1,0,0,1,J\xc3\xbcrgen,M\xc3\xbcller,Stra\xc3\x9fe 5,12345,K\xc3\xb6ln\r\n' > "$sample"
    native="$("$native_build/bestellcode" "$sample" | tr -d '\r')"
    windows="$(scripts/wine-run.sh build-windows/bestellcode.exe "$sample" | tr -d '\r')"
    rm -f "$sample"
    if [ "$native" != "$windows" ]; then
        echo "bestellcode.exe prints another order than the native build:"
        diff <(echo "$native") <(echo "$windows") || true
        exit 1
    fi
    echo "bestellcode.exe under wine prints the same order as the native build"
fi
