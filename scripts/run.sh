#!/usr/bin/env bash
# Builds the program and opens the order window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tachoumbau
exec ./build/tachoumbau "$@"
