#!/bin/sh
# Whole-process figures of the window (under Xvfb, with --trace) against monitor-sim in a process of its
# own, so that the figures are the monitor's alone: time from start to the first map painted with stations,
# the time from each second's NextAccessTime to the repaint of the map with that second's stations (median
# and 95th percentile), CPU per second of wall time and peak memory (/usr/bin/time -v), idle and during a quake.
# Usage: bench/measure-window.sh [BUILD_DIR] [SECONDS]   (defaults: build, 60)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
program=$build/TrevlinMobile
simulator=$build/sim/monitor-sim
for file in "$program" "$simulator"; do
  [ -x "$file" ] || { echo "no $file: build the TrevlinMobile and monitor-sim targets first" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$program" "$work/TrevlinMobile"

measure() {
  name=$1
  scenario=$2
  "$simulator" --scenario "$scenario" >"$work/sim.out" 2>/dev/null &
  sim_pid=$!
  while ! grep -q "http=" "$work/sim.out" 2>/dev/null; do sleep 0.1; done
  http=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' "$work/sim.out")
  ntp=$(sed -n 's/.*ntp=\([0-9]*\).*/\1/p' "$work/sim.out")
  printf '[Hosts]\r\nMonitor=127.0.0.1:%s\r\nLogo=http://127.0.0.1:%s\r\nNtp=127.0.0.1\r\nNtpPort=%s\r\n' \
    "$http" "$http" "$ntp" >"$work/TrevlinMobile.ini"
  start_ms=$(date +%s%3N)
  xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -v -o "$work/$name.time" \
    "$work/TrevlinMobile" --trace --seconds "$seconds" >"$work/$name.jsonl" 2>"$work/$name.err"
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
  rm -f "$work/sim.out"
  python3 - "$name" "$work/$name.time" "$work/$name.jsonl" "$start_ms" <<'PY'
import json, statistics, sys
name, time_file, lines_file, start_ms = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
fields = {}
for line in open(time_file):
    key, _, value = line.strip().rpartition(": ")
    fields[key] = value
def seconds(text):
    total = 0.0
    for p in text.split(":"):
        total = total * 60 + float(p)
    return total
cpu = float(fields["User time (seconds)"]) + float(fields["System time (seconds)"])
wall = seconds(fields["Elapsed (wall clock) time (h:mm:ss or m:ss)"])
peak_mib = int(fields["Maximum resident set size (kbytes)"]) / 1024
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
print(f"{name}: CPU {cpu / wall * 100:.1f}% of one core ({cpu:.1f} s in {wall:.1f} s), peak RSS {peak_mib:.1f} MiB")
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
