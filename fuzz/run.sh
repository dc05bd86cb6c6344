#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (build-fuzz/) and runs each for the given CPU seconds, one after
# the other, starting from its seed corpus. New inputs go to a working corpus (build-fuzz/corpus/NAME),
# never into the committed seeds; a crashing input is saved in build-fuzz/crashes/NAME/ and belongs,
# once mended, in fuzz/regressions/NAME/. Prints each target's executions and CPU time.
# Usage: bash fuzz/run.sh [CPU_SECONDS_PER_TARGET] [TARGET...]   (default: 600 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(monitor_image pswaves estshindo eew_document dates sntp_answer ini_file
                                   resources scenario service_replies)
bash scripts/install-deps.sh fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVLIN_FUZZ=ON \
  -DTREVLIN_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers
export QT_QPA_PLATFORM=offscreen

for name in "${targets[@]}"; do
  work=build-fuzz/corpus/$name crashes=build-fuzz/crashes/$name
  mkdir -p "$work" "$crashes"
  cpu=0 runs=0 status=0
  # The fuzzer's own limit is wall time: it runs again until the CPU time is spent.
  while [ "$status" -eq 0 ] && [ "$cpu" -lt "$seconds" ]; do
    /usr/bin/time -f "%U %S" -o "$work.time" build-fuzz/fuzz/fuzz-"$name" -max_total_time=$((seconds - cpu)) \
      -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$crashes/" "$work" fuzz/corpus/"$name" \
      >"$work.log" 2>&1 || status=$?
    used=$(awk 'END { printf "%d", $1 + $2 + 0.5 }' "$work.time")
    cpu=$((cpu + used))
    [ "$used" -gt 0 ] || break
    runs=$((runs + $(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$work.log" | tail -n 1 | grep . || echo 0)))
  done
  if [ "$status" -eq 0 ]; then
    echo "$name: $runs executions in $cpu CPU seconds, no finding"
  else
    echo "$name: FINDING after $runs executions, $cpu CPU seconds; see $work.log and $crashes/"
  fi
done
