#!/bin/sh
# Peak memory of the headless run against a hostile service (monitor-sim playing sim/scenarios/hostile.json
# in a process of its own, so the figure is the monitor's alone), with /usr/bin/time -v.
# Usage: bench/measure-hostile.sh [BUILD_DIR] [SECONDS] [PROGRAM]   (defaults: build, 60, BUILD_DIR/TrevlinMobile)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
program=${3:-$build/TrevlinMobile}
simulator=$build/sim/monitor-sim
for file in "$program" "$simulator"; do
  [ -x "$file" ] || { echo "no $file: build the TrevlinMobile and monitor-sim targets first" >&2; exit 2; }
done

work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$program" "$work/TrevlinMobile"
"$simulator" --scenario "$root/sim/scenarios/hostile.json" >"$work/sim.out" 2>/dev/null &
sim_pid=$!
while ! grep -q "http=" "$work/sim.out" 2>/dev/null; do sleep 0.1; done
http=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' "$work/sim.out")
ntp=$(sed -n 's/.*ntp=\([0-9]*\).*/\1/p' "$work/sim.out")
printf '[Hosts]\r\nMonitor=127.0.0.1:%s\r\nNtp=127.0.0.1\r\nNtpPort=%s\r\n' "$http" "$ntp" >"$work/TrevlinMobile.ini"
status=0
/usr/bin/time -v -o "$work/time" "$work/TrevlinMobile" --headless --seconds "$seconds" >"$work/run.jsonl" 2>&1 ||
  status=$?
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
echo "hostile run of $seconds s: exit status $status, peak RSS $((peak / 1024)) MiB ($peak kB)"
echo "hand-overs: $(grep -o '"call":"[A-Za-z]*"' "$work/run.jsonl" | sort | uniq -c | tr -s ' \n' ' ')"
