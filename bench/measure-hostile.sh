#!/bin/sh
# Peak memory of the headless run against a hostile service (monitor-sim playing sim/scenarios/hostile.json
# in a process of its own, so the figure is the monitor's alone), with /usr/bin/time -v.
# Usage: bench/measure-hostile.sh [BUILD_DIR] [SECONDS] [PROGRAM]   (defaults: build, 60, BUILD_DIR/TrevlinMobile)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
. "$root/bench/sim-process.sh"
# Another build of the program (say the one before a change) may be measured against the same simulator.
[ -z "${3:-}" ] || cp "$3" "$work/TrevlinMobile"
start_simulator "$root/sim/scenarios/hostile.json"
status=0
/usr/bin/time -v -o "$work/time" "$work/TrevlinMobile" --headless --seconds "$seconds" >"$work/run.jsonl" 2>&1 ||
  status=$?
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
echo "hostile run of $seconds s: exit status $status, peak RSS $((peak / 1024)) MiB ($peak kB)"
echo "hand-overs: $(grep -o '"call":"[A-Za-z]*"' "$work/run.jsonl" | sort | uniq -c | tr -s ' \n' ' ')"
