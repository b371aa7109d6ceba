#!/usr/bin/env bash
# Fuzzes with libFuzzer: the order window's core (fuzz_randomactions), the shop's reader with MIME
# (fuzz_reader) and what an IMAP server says to the reader (fuzz_imap). Installs clang, its fuzzer
# runtime and the reader's libraries if they are missing, builds build-fuzz/ with clang, replays
# every input kept for each target as a regression test, then fuzzes each for a third of the time,
# as many side by side as there are processors, and prints what each did: inputs run, inputs per
# second, edges of the program covered. An input
# that breaks a rule or crashes is copied into the target's folder of kept inputs and the script
# fails; fix the bug and commit the input with the fix (ctest replays it from then on).
# Usage: scripts/fuzz.sh [seconds]    (all three together; default 60, or TACHO_FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${TACHO_FUZZ_SECONDS:-60}}"

bash scripts/deps.sh fuzz

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACHO_FUZZ=ON \
    -DTACHO_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DTACHO_WERROR=ON
cmake --build "$build" -j"$(nproc)" --target fuzz_randomactions fuzz_reader fuzz_imap
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
shopt -s nullglob

# fuzz TARGET SECONDS KEPT [LIBFUZZER-OPTION...] -- SEED...
fuzz() {
    local target="$1" time="$2" kept_dir="$3"
    shift 3
    local options=()
    while [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    shift
    local fuzzer="$build/fuzz/$target"
    # Every input that ever failed must pass now.
    local kept=("$kept_dir"/*)
    if [ ${#kept[@]} -gt 0 ]; then
        echo "fuzz: replaying ${#kept[@]} kept input(s) from $kept_dir/"
        "$fuzzer" "${kept[@]}" || { echo "fuzz: FAILED: an input kept in $kept_dir/ still fails"; exit 1; }
    fi
    local corpus="$build/corpus-$target" artifacts="$build/artifacts-$target" log="$build/fuzz-$target.log"
    mkdir -p "$corpus" "$artifacts" "$kept_dir"
    rm -f "$build/summary-$target"
    rm -f "$artifacts"/*
    local status=0
    # Each allocation's stack is kept only a few frames deep while fuzzing, which saves a fifth of
    # the window's time; what a failure is, and that it is found, does not change, and replaying
    # the kept input (above, or by hand) reports the full stacks.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=4" \
        "$fuzzer" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${options[@]}" \
        -artifact_prefix="$artifacts/" "$corpus" "$@" >"$log" 2>&1 || status=$?
    local found=("$artifacts"/*)
    if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
        tail -n 60 "$log"
        for input in "${found[@]}"; do
            cp "$input" "$kept_dir/"
            echo "fuzz: kept $(basename "$input") in $kept_dir/; replay it with $fuzzer $kept_dir/$(basename "$input")"
        done
        echo "fuzz: $target FAILED (exit status $status)"
        exit 1
    fi
    local runs rate edges
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    edges=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    printf 'fuzz: %-18s %4s s  %9s inputs  %6s inputs/s  %5s edges covered  no failure\n' \
        "$target" "$time" "$runs" "$rate" "$edges" | tee "$build/summary-$target"
}

# Each fuzzer runs on one processor: the targets run side by side, as many at a time as there are
# processors, each printing into a file of its own, shown when it ends.
started=()
fuzz_beside() {
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    (fuzz "$@") >"$build/fuzz-$1.out" 2>&1 &
    started+=("$1:$!")
}

share=$((seconds / 3))
# The window: sessions of up to 256 decisions (about 150 actions) each, on one window kept for
# every input, so allocations never balance within an input and libFuzzer's leak check after each
# would only cost time (LeakSanitizer still checks at the end). The long sessions are the seeded
# test's.
fuzz_beside fuzz_randomactions "$share" fuzz/crashes -max_len=256 -detect_leaks=0 -- fuzz/corpus
# The reader: each kind of mail mail programs send, and a mailbox.
fuzz_beside fuzz_reader "$share" fuzz/crashes-reader -max_len=16384 -- tests/reader/mails
# IMAP: the scripted conversations of the reader's tests. The largest message allowed there is
# 48 KB, so an allocation of 64 MB means a size the server announced was taken at its word.
fuzz_beside fuzz_imap "$((seconds - 2 * share))" fuzz/crashes-imap -max_len=16384 -malloc_limit_mb=64 -- fuzz/corpus-imap

failed=0
for entry in "${started[@]}"; do
    target="${entry%%:*}"
    wait "${entry#*:}" || failed=1
    cat "$build/fuzz-$target.out"
done
[ "$failed" -eq 0 ] || exit 1
for entry in "${started[@]}"; do
    cat "$build/summary-${entry%%:*}"
done
