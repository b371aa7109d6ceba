#!/usr/bin/env bash
# The shop's reader for Windows alone, without Qt: builds the mail libraries for Windows from
# Debian's sources (scripts/mingw-build.sh, cached), cross-builds bestellcode.exe and the reader's
# tests against them, runs those under wine, and reads every test mail, the mixed mbox and the
# Maildir with bestellcode.exe and the native build, which must print the same (CR LF aside), and
# an IMAP folder of a Dovecot on 127.0.0.1 (tests/windows/check_imap_wine.py).
# Usage: scripts/windows-reader.sh [NATIVE_BUILD]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
native_build="${1:-build}"

bash scripts/deps.sh windows

prefix_path="$(bash scripts/mingw-mail-libraries.sh)"
IFS=';' read -r -a prefixes <<<"$prefix_path"

cmake -S . -B build-windows-reader -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix_path" -DTACHO_BUILD_GUI=OFF \
    -DTACHO_GTEST_SOURCE_DIR=/usr/src/googletest -DTACHO_WERROR=ON >/dev/null
cmake --build build-windows-reader -j"${TACHO_JOBS:-$(nproc)}"

source scripts/wine-prefix.sh
trap wine_prefix_end EXIT
winepath=
for dir in "${prefixes[@]/%//bin}" /usr/x86_64-w64-mingw32/lib \
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"; do
    [ -d "$dir" ] && winepath+="Z:$(realpath "$dir" | tr / '\\');"
done
export WINEPATH="$winepath"

ctest --test-dir build-windows-reader --output-on-failure -j"${TACHO_JOBS:-$(nproc)}" -R '^(test_reader|reader)'

if [ -x "$native_build/bestellcode" ]; then
    bash tests/windows/reads_as_native.sh build-windows-reader/bestellcode.exe "$native_build/bestellcode"
fi
