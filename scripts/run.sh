#!/usr/bin/env bash
# Builds the monitor and runs it against the built-in simulated service (no network needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target TrevlinMobile
exec build/TrevlinMobile --simulate "$@"
