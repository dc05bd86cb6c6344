#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, and one under AddressSanitizer/UBSan;
# the thread-heavy acquisition tests also run under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# One source style: the check fails on any file clang-format would change.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

build() {  # folder, sanitizer, targets ("all" for everything), ctest arguments...
  local dir=$1 sanitize=$2 targets=$3
  shift 3
  # Line tables are all a failing test's stack needs; a sanitizer build runs well enough at -O1.
  local optimize=$([ -z "$sanitize" ] && echo -O2 || echo -O1)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVLIN_SANITIZE="$sanitize" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimize -g1 -DNDEBUG" \
        -DTREVLIN_BENCH=$([ -z "$sanitize" ] && echo ON || echo OFF) >/dev/null
  local start=$SECONDS
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" --target $targets
  local built=$SECONDS
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
  echo "== $dir: built in $((built - start)) s, tested in $((SECONDS - built)) s"
}

build build "" all
# The Debian package from the normal build: built, validated, installed, run and purged (installed as root only).
bash scripts/package-check.sh build
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build build-asan "address,undefined" all
# The suites labelled "threads" (workers, polling threads, simulator, end-to-end runs) again under TSan,
# the window's runs (the single-instance hand-off's and the stale run's windows too) apart with the exceptions Qt's own
# threads need.
tsan="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests"
windows='^(WindowRun|SingleInstance|StaleRun)[.]'
TSAN_OPTIONS="$tsan/tsan.supp" build build-tsan thread "test_access test_sim test_e2e" -L threads -E "$windows"
TSAN_OPTIONS="$tsan/tsan-window.supp" ctest --test-dir build-tsan --output-on-failure -R "$windows"
