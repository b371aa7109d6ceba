#!/usr/bin/env bash
# Fuzzes the order window's core with libFuzzer. Installs clang and its fuzzer runtime if they
# are missing, builds build-fuzz/ with clang, replays every input kept in fuzz/crashes/ as a
# regression test, then fuzzes for a bounded time. An input that breaks a rule or crashes is
# copied into fuzz/crashes/ and the script fails; fix the bug and commit the input with the fix.
# Usage: scripts/fuzz.sh [seconds]    (default 60, or TACHO_FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${TACHO_FUZZ_SECONDS:-60}}"

bash scripts/ensure-packages.sh cmake make clang-14 libclang-rt-14-dev

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACHO_FUZZ=ON \
    -DTACHO_BUILD_GUI=OFF -DTACHO_BUILD_TESTS=OFF -DTACHO_WERROR=ON
cmake --build "$build" -j"$(nproc)" --target fuzz_randomactions
fuzzer="$build/fuzz/fuzz_randomactions"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Every input that ever failed must pass now.
shopt -s nullglob
kept=(fuzz/crashes/*)
if [ ${#kept[@]} -gt 0 ]; then
    echo "fuzz: replaying ${#kept[@]} kept input(s) from fuzz/crashes/"
    "$fuzzer" "${kept[@]}" || { echo "fuzz: FAILED: an input kept in fuzz/crashes/ still fails"; exit 1; }
fi

corpus="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"
rm -f "$artifacts"/*
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" fuzz/corpus || status=$?

found=("$artifacts"/*)
if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    for input in "${found[@]}"; do
        cp "$input" fuzz/crashes/
        echo "fuzz: kept $(basename "$input") in fuzz/crashes/; replay it with $fuzzer fuzz/crashes/$(basename "$input")"
    done
    echo "fuzz: FAILED (exit status $status)"
    exit 1
fi
echo "fuzz: no failure in $seconds s"
