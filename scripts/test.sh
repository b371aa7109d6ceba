#!/usr/bin/env bash
# Builds and runs every test: the formatting of the tree, the normal build with the checks of its
# programs and lintian on its Debian package, every test program and check under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run of the core, and the
# whole program cross-built for Windows, tested under wine and packed into its installer, which is
# tried under wine too. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs="$(nproc)"
# How long each stage took, for the time the whole command may take.
stage() {
    echo "test.sh: $1 after $SECONDS s"
}

# Qt for Windows and the other libraries the Windows build needs, when not cached yet, are the
# longest step, and much of what comes before it waits rather than computes (servers, windows,
# timers, a one-core fuzzer): they are built meanwhile, at the lowest priority, Qt beside the
# others (whose configure steps use one processor), and scripts/windows-tests.sh waits for them
# (each library's build holds a lock in the cache). setsid gives the builds a scheduling group of
# their own, which the kernel weighs as much as this one whatever the nice value of its
# processes; the group's own nice value is what makes it yield.
mkdir -p build-logs
setsid -w nice -n 19 bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null || true
    bash scripts/mingw-build.sh qtbase & qt=$!
    bash scripts/mingw-mail-libraries.sh && bash scripts/mingw-build.sh qrencode || exit 1
    wait "$qt"' >/dev/null 2>build-logs/windows-libraries.log &
libraries=$!
windows=
# A test that fails ends the run, and the builds and tests beside it (each its own process group).
trap 'kill -- -"$libraries" ${windows:+-"$windows"} 2>/dev/null || true' EXIT

source scripts/compiler-cache.sh
# New build folders use Ninja; one made before with another generator keeps it.
export CMAKE_GENERATOR=Ninja

# Every C++ file of the tree as the formatter writes it (.clang-format).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: every C++ file of the tree is formatted"

# The programs as the package ships them, and the checks that run them: their command lines, the
# mails bestellcode reads, the installed tree, the package, the screen reader. The test programs
# run in the sanitizer build below.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACHO_WERROR=ON -DTACHO_TEST_PROGRAMS=OFF
cmake --build build -j"$jobs"
# The Windows build and its tests under wine, beside what follows here: much of both waits (on
# wine, windows, servers), and the Windows side compares its programs with this build's. Its
# output goes to a file, shown when it ends; its own scheduling group shares the processors
# evenly with this one.
setsid -w bash scripts/windows-tests.sh >build-logs/windows.log 2>&1 &
windows=$!
stage "the normal build done, the Windows side started"
ctest --test-dir build --output-on-failure -j"$jobs"
stage "the checks of the normal build's programs done"
# The Debian package of the normal build, checked as Debian checks packages.
bash scripts/lintian.sh build
stage "lintian done"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTACHO_SANITIZE=ON -DTACHO_WERROR=ON
cmake --build build-sanitize -j"$jobs"
rm -f build-sanitize/random-session.txt
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
# ctest keeps a passing test's output to itself; the random session wrote its figures here.
cat build-sanitize/random-session.txt
stage "the sanitizer build and its tests done"

bash scripts/fuzz.sh "${TACHO_FUZZ_SECONDS:-60}"
stage "fuzzing done"
if ! wait "$libraries"; then
    # scripts/windows-tests.sh built what was missing again, in its log.
    echo "The libraries for Windows did not build in the background:"
    tail -40 build-logs/windows-libraries.log
fi
windows_status=0
wait "$windows" || windows_status=$?
windows=
cat build-logs/windows.log
[ "$windows_status" -eq 0 ] || { echo "test.sh: the Windows side failed (exit status $windows_status)"; exit 1; }
stage "the Windows build and its tests done"
ccache --show-stats | sed -n 's/^ *\(Hits\|Misses\|Cache size\)/ccache: &/p'
