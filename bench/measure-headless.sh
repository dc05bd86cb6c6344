#!/bin/sh
# Whole-process figures of the headless run against monitor-sim (a process of its own, so the figures
# are the monitor's alone): CPU per second of wall time and peak memory (/usr/bin/time -v), idle and
# during a quake, and the latency from the frame clock's NextAccessTime to the hand-over of that second's
# image (median and 95th percentile of the "latencyMs" of every UpdateTrevlinSpots line).
# Usage: bench/measure-headless.sh [BUILD_DIR] [SECONDS]   (defaults: build, 60)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
. "$root/bench/sim-process.sh"

measure() {
  name=$1
  scenario=$2
  start_simulator "$scenario"
  /usr/bin/time -v -o "$work/$name.time" "$work/TrevlinMobile" --headless --seconds "$seconds" \
    >"$work/$name.jsonl" 2>"$work/$name.err"
  stop_simulator
  print_process_figures "$name" "$work/$name.time"
  python3 - "$name" "$work/$name.jsonl" <<'PY'
import json, statistics, sys
name, lines_file = sys.argv[1:3]
latencies = []
calls = {}
for line in open(lines_file):
    record = json.loads(line)
    calls[record["call"]] = calls.get(record["call"], 0) + 1
    if record["call"] == "UpdateTrevlinSpots" and "latencyMs" in record:
        latencies.append(record["latencyMs"])
latencies.sort()
if latencies:
    p95 = latencies[min(len(latencies) - 1, int(round(0.95 * (len(latencies) - 1))))]
    print(f"{name}: NextAccessTime to image hand-over over {len(latencies)} seconds: "
          f"median {statistics.median(latencies):.0f} ms, 95th percentile {p95} ms")
print(f"{name}: hand-overs {dict(sorted(calls.items()))}")
PY
}

measure idle "$root/sim/scenarios/quiet-hour.json"
measure quake "$root/sim/scenarios/default.json"
