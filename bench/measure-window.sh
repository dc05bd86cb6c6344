#!/bin/sh
# Whole-process figures of the window (under Xvfb, with --trace) against monitor-sim in a process of its
# own, so that the figures are the monitor's alone: time from start to the first map painted with stations,
# the time from each second's NextAccessTime to the repaint of the map with that second's stations (median
# and 95th percentile), CPU per second of wall time and peak memory (/usr/bin/time -v), idle and during a quake,
# in the compact window and in a large one (1600 x 1000).
# Usage: bench/measure-window.sh [BUILD_DIR] [SECONDS]   (defaults: build, 60)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }
. "$root/bench/sim-process.sh"

measure() {
  name=$1
  scenario=$2
  size=${3:-}  # WIDTHxHEIGHT of the window; the compact 360 x 640 without
  # The window also draws the institute's logo, which the simulator serves as well.
  start_simulator "$scenario" Logo
  screen=1024x768
  if [ -n "$size" ]; then
    printf '[Window]\r\nWidth=%s\r\nHeight=%s\r\n[Form]\r\nLeft=0\r\nTop=0\r\n' "${size%x*}" "${size#*x}" \
      >>"$work/TrevlinMobile.ini"
    screen=$((${size%x*} + 100))x$((${size#*x} + 100))
  fi
  start_ms=$(date +%s%3N)
  xvfb-run -a -s "-screen 0 ${screen}x24" /usr/bin/time -v -o "$work/$name.time" \
    "$work/TrevlinMobile" --trace --seconds "$seconds" >"$work/$name.jsonl" 2>"$work/$name.err"
  stop_simulator
  print_process_figures "$name" "$work/$name.time"
  python3 - "$name" "$work/$name.jsonl" "$start_ms" <<'PY'
import json, statistics, sys
name, lines_file, start_ms = sys.argv[1], sys.argv[2], int(sys.argv[3])
# atMs counts milliseconds of Japan time (+ the NTP offset, small here) from 1899-12-30.
epoch_offset_ms = 25569 * 86400000 + 9 * 3600000
repaints, first = [], None
for line in open(lines_file):
    record = json.loads(line)
    if record["call"] != "Repaint":
        continue
    if first is None:
        first = record["atMs"] - epoch_offset_ms - start_ms
    if "sinceAccessMs" in record:
        repaints.append(record["sinceAccessMs"])
repaints.sort()
if first is not None:
    print(f"{name}: start to the first map painted with stations: {first / 1000:.2f} s")
if repaints:
    p95 = repaints[min(len(repaints) - 1, int(round(0.95 * (len(repaints) - 1))))]
    print(f"{name}: NextAccessTime to repaint over {len(repaints)} seconds: "
          f"median {statistics.median(repaints):.0f} ms, 95th percentile {p95} ms")
PY
}

measure idle "$root/sim/scenarios/quiet-hour.json"
measure quake "$root/sim/scenarios/default.json"
# The desktop window: the vector map on a large screen.
measure large-idle "$root/sim/scenarios/quiet-hour.json" 1600x1000
measure large-quake "$root/sim/scenarios/default.json" 1600x1000
