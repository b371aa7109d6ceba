#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and runs all of them: the periodic pass on its own and in
# the real order window (time, heap allocations, repaints and the bindings' writes, each with its
# goal), then the start-up of the order window against a bare window and against the same widgets
# with no logic (first frame, peak memory, processor time while idling), then the shop's reader over a generated 1 GiB mailbox against
# grep and on hostile messages. Installs Google Benchmark and the build tools if they are missing.
# Usage: scripts/bench.sh [bench_startup options, e.g. --runs 20 --idle-seconds 10]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake g++ make pkg-config qt6-base-dev libgl-dev libbenchmark-dev fonts-liberation \
    libgmime-3.0-dev libxml2-dev

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACHO_BUILD_BENCH=ON -DTACHO_BUILD_GUI=ON -DBUILD_TESTING=OFF
cmake --build "$build" -j"$(nproc)" --target bench_pass bench_window bench_startup bench_reader

# Everything measured runs on Qt's offscreen platform, which paints like a real one but needs no
# display, so the figures do not depend on a window manager.
export QT_QPA_PLATFORM=offscreen

echo
echo "== The periodic pass on its own (goal: steadyPass at most 150 ns and 0 allocs/pass; previewDrawing 0 allocs)"
"$build/bench/bench_pass" --benchmark_counters_tabular=true
echo
echo "== The pass in the real order window (goals: windowSteadyPass at most 150 ns and 0 allocs/pass,"
echo "   windowSteadyRepaints 0 repaints/pass; the pass after a change shows that repaints are counted;"
echo "   the preview... rows: the same with the preview window open, same goals)"
"$build/bench/bench_window" --benchmark_counters_tabular=true
echo
echo "== Start-up against the bare reference window and the same widgets with no logic"
"$build/bench/bench_startup" "$@"
echo
echo "== The shop's reader: a generated mailbox of 20,000 mails (1 GiB) against grep -c, and hostile messages"
"$build/bench/bench_reader"
