#!/usr/bin/env bash
# Fuzzes with libFuzzer: the order window's core (fuzz_randomactions) and the shop's reader,
# MIME included (fuzz_reader). Installs clang, its fuzzer runtime and the reader's libraries if
# they are missing, builds build-fuzz/ with clang, replays every input kept for each target as a
# regression test, then fuzzes each for its share of a bounded time: 40 % for the core, which
# has been fuzzed the longest, 60 % for the reader. An input that breaks a rule or crashes is
# copied into the target's folder of kept inputs and the script fails; fix the bug and commit the
# input with the fix.
# Usage: scripts/fuzz.sh [seconds]    (both together; default 60, or TACHO_FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${TACHO_FUZZ_SECONDS:-60}}"

bash scripts/ensure-packages.sh cmake make pkg-config clang-14 libclang-rt-14-dev libgmime-3.0-dev libxml2-dev

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACHO_FUZZ=ON \
    -DTACHO_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DTACHO_WERROR=ON
cmake --build "$build" -j"$(nproc)" --target fuzz_randomactions fuzz_reader
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
shopt -s nullglob

# fuzz TARGET SECONDS MAX_LEN KEPT SEED...
fuzz() {
    local target="$1" time="$2" max_len="$3" kept_dir="$4"
    shift 4
    local fuzzer="$build/fuzz/$target"
    # Every input that ever failed must pass now.
    local kept=("$kept_dir"/*)
    if [ ${#kept[@]} -gt 0 ]; then
        echo "fuzz: replaying ${#kept[@]} kept input(s) from $kept_dir/"
        "$fuzzer" "${kept[@]}" || { echo "fuzz: FAILED: an input kept in $kept_dir/ still fails"; exit 1; }
    fi
    local corpus="$build/corpus-$target" artifacts="$build/artifacts-$target"
    mkdir -p "$corpus" "$artifacts" "$kept_dir"
    rm -f "$artifacts"/*
    local status=0
    "$fuzzer" -max_total_time="$time" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$@" || status=$?
    local found=("$artifacts"/*)
    if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
        for input in "${found[@]}"; do
            cp "$input" "$kept_dir/"
            echo "fuzz: kept $(basename "$input") in $kept_dir/; replay it with $fuzzer $kept_dir/$(basename "$input")"
        done
        echo "fuzz: $target FAILED (exit status $status)"
        exit 1
    fi
    echo "fuzz: $target: no failure in $time s"
}

core_seconds=$((seconds * 2 / 5))
fuzz fuzz_randomactions "$core_seconds" 4096 fuzz/crashes fuzz/corpus
# The test mails are the seeds: each kind of mail mail programs send, and a mailbox.
fuzz fuzz_reader "$((seconds - core_seconds))" 16384 fuzz/crashes-reader tests/reader/mails
