#!/usr/bin/env bash
# Builds and runs every test: the formatting of the tree, the normal build and lintian on its
# Debian package, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, a bounded
# fuzzing run of the core, and the core cross-built for Windows and run under wine. Fails when any
# test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs="$(nproc)"

# Every C++ file of the tree as the formatter writes it (.clang-format).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: every C++ file of the tree is formatted"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACHO_WERROR=ON
cmake --build build -j"$jobs"
rm -f build/random-session.txt
ctest --test-dir build --output-on-failure -j"$jobs"
# ctest keeps a passing test's output to itself; the random session wrote its figures here.
cat build/random-session.txt
# The Debian package of the normal build, checked as Debian checks packages.
bash scripts/lintian.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTACHO_SANITIZE=ON -DTACHO_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

bash scripts/fuzz.sh "${TACHO_FUZZ_SECONDS:-60}"
bash scripts/windows-tests.sh
