#!/usr/bin/env bash
# Cross-builds the whole program for Windows with MinGW-w64, against Qt built for Windows from
# Debian's source (scripts/mingw-build.sh qtbase, cached outside the clone), and runs its tests
# under wine: the core's and the reader's, and the widget tests on Qt's windows platform on an X
# server of its own. Then packs the portable ZIP and the installer into build-windows/ and tries
# the installer as a customer meets it (tests/windows/installed.sh). Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh windows

start=$(date +%s)
# scripts/test.sh may have started this in the background; then this waits for it.
qt="$(bash scripts/mingw-build.sh qtbase)"
echo "windows: Qt for Windows in $qt, ready after $(($(date +%s) - start)) s"
qrencode="$(bash scripts/mingw-build.sh qrencode)"
# The reader's mail libraries, from the same cache.
mail_libraries="$(bash scripts/mingw-mail-libraries.sh)"
IFS=';' read -r -a mail_prefixes <<<"$mail_libraries"
echo "windows: the mail libraries ready after $(($(date +%s) - start)) s"

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt;$qrencode;$mail_libraries" -DTACHO_WITH_SHEET=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DTACHO_BUILD_GUI=ON -DTACHO_GTEST_SOURCE_DIR=/usr/src/googletest -DTACHO_WERROR=ON
cmake --build build-windows -j"${TACHO_JOBS:-$(nproc)}"
echo "windows: built in $(($(date +%s) - start)) s"

work="$(mktemp -d)"
pids=()
source scripts/wine-prefix.sh
cleanup() {
    wine_prefix_end
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
skip() {
    echo "windows: no X server: $*"
    exit 1
}
xvfb_screen=1920x1080x24
source tests/xvfb.sh
export TACHO_WINE_DISPLAY="$DISPLAY"
unset DISPLAY
# The DLLs of the build: Qt's, libqrencode's, the mail libraries' (zlib's beside the cross
# compiler's libraries), and the MinGW runtime's beside the compiler.
winepath=
for dir in "$qt/bin" "$qrencode/bin" "${mail_prefixes[@]/%//bin}" /usr/x86_64-w64-mingw32/lib "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" \
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"; do
    winepath+="Z:$(realpath "$dir" | tr / '\\');"
done
export WINEPATH="$winepath"

# The tests without a window side by side; then those with one, one at a time (they take the
# keyboard focus), each on a desktop of the screen it is written for (its label).
wine_services_detached
ctest --test-dir build-windows --output-on-failure -j"${TACHO_JOBS:-$(nproc)}" -LE '^screen-'
# The order sheets the Windows build writes are read back here, with the Linux tools.
sheets="$work/sheets"
mkdir -p "$sheets"
export TACHO_KEEP_SHEETS="Z:$sheets"
for screen in 1920x1080 1280x720 1024x600; do
    wine_desktop "$screen"
    ctest --test-dir build-windows --output-on-failure -L "^screen-$screen\$"
done
unset TACHO_KEEP_SHEETS
bash tests/windows/check_sheets.sh "$sheets"
echo "windows: tested under wine in $(($(date +%s) - start)) s"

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
    bash tests/windows/reads_as_native.sh build-windows/bestellcode.exe "$native_build/bestellcode"
fi

# The portable ZIP and the installer, and an installer of an older version with a file the new
# one no longer has, to show that an upgrade leaves nothing old behind.
(cd build-windows && cpack -G ZIP && cpack -G NSIS) >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
older="$work/older"
mkdir -p "$older/Lizenzen"
echo "Nur in Version 0.9.0." >"$older/Lizenzen/Veraltet.txt"
(cd build-windows && cpack -G NSIS -B "$work/cpack-older" -D CPACK_PACKAGE_VERSION=0.9.0 \
    -D CPACK_INSTALLED_DIRECTORIES="$older;.") >>"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
ls build-windows/Tachoumbau-*-Setup.exe build-windows/Tachoumbau-*-Windows-portabel.zip
wine_prefix_end
bash tests/windows/installed.sh build-windows/Tachoumbau-1.0.0-Setup.exe "$work/cpack-older/Tachoumbau-0.9.0-Setup.exe" \
    "$native_build/tachoumbau" build-windows/screenshots
echo "windows: done in $(($(date +%s) - start)) s"
