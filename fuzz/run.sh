#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (build-fuzz/) and runs each for the given CPU seconds, starting
# from its seed corpus; FUZZ_JOBS targets at a time (default 1). New inputs go to a working corpus
# (build-fuzz/corpus/NAME), never into the committed seeds; a crashing input is saved in
# build-fuzz/crashes/NAME/ and belongs, once mended, in fuzz/regressions/NAME/. Prints each target's
# executions and CPU time.
# Usage: [FUZZ_JOBS=N] bash fuzz/run.sh [CPU_SECONDS_PER_TARGET] [TARGET...]   (default: 600 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(monitor_image pswaves estshindo eew_document dates sntp_answer ini_file
                                   resources scenario service_replies jma_xml)
bash scripts/install-deps.sh fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVLIN_FUZZ=ON \
  -DTREVLIN_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers
export QT_QPA_PLATFORM=offscreen

fuzz() {
  local name=$1 work=build-fuzz/corpus/$1 crashes=build-fuzz/crashes/$1 cpu=0 runs=0 status=0 used
  mkdir -p "$work" "$crashes"
  # The fuzzer's own limit is wall time: it runs again until the CPU time is spent.
  while [ "$status" -eq 0 ] && [ "$cpu" -lt "$seconds" ]; do
    /usr/bin/time -f "%U %S" -o "$work.time" build-fuzz/fuzz/fuzz-"$name" -max_total_time=$((seconds - cpu)) \
      -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$crashes/" "$work" fuzz/corpus/"$name" \
      >"$work.log" 2>&1 || status=$?
    used=$(awk 'END { printf "%d", $1 + $2 + 0.5 }' "$work.time")
    cpu=$((cpu + used))
    runs=$((runs + $(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$work.log" | tail -n 1 | grep . || echo 0)))
    # Every run's figures stay on record, also when this script is stopped half-way.
    echo "$(date '+%F %T') cpu=$used total_cpu=$cpu total_runs=$runs status=$status" >>"$work.record"
    [ "$used" -gt 0 ] || break
  done
  if [ "$status" -eq 0 ]; then
    echo "$name: $runs executions in $cpu CPU seconds, no finding"
  else
    echo "$name: FINDING after $runs executions, $cpu CPU seconds; see $work.log and $crashes/"
  fi
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_JOBS:-1}" ]; do wait -n || true; done
  fuzz "$name" &
done
wait
