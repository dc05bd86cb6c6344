#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, and one under AddressSanitizer/UBSan;
# the thread-heavy acquisition tests also run under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

build() {  # folder, sanitizer, ctest arguments...
  local dir=$1 sanitize=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVLIN_SANITIZE="$sanitize" \
        -DTREVLIN_BENCH=$([ -z "$sanitize" ] && echo ON || echo OFF) >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
}

build build "" 
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 build build-asan "address,undefined"
if [ -d tests/access ]; then
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    build build-tsan "thread" -L threads
fi
