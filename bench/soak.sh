#!/bin/sh
# Soak: the release build's headless run for an hour against monitor-sim (a process of its own) playing
# quiet stretches, three earthquakes and the stress faults, then its figures: peak and final memory,
# memory growth after the first five minutes, the seconds missed other than the injected ones, each
# report shown once, and a clean exit.
# The faults strike on listed seconds (drawn here from a fixed seed), so that the seconds they take
# away are known: a real-time image lost to a fault is not counted as missed.
# Usage: bench/soak.sh [BUILD_DIR] [SECONDS]   (defaults: build, 3600)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-3600}
. "$root/bench/sim-process.sh"

# The scenario: earthquakes at 20 %, 50 % and 80 % of the run, quiet in between; every stress fault on
# about 2 % of the seconds (slow answers on 0.5 %), NTP answers invalid on 20 %.
python3 - "$seconds" >"$work/soak.json" <<'PY'
import json, random, sys
length = int(sys.argv[1])
rng = random.Random(20261212)
def seconds(share):
    return sorted(rng.sample(range(length + 30), int(share * length)))
def quake(origin, lat, lon, depth, mag, name, code, count):
    reports = [{"time": 2 + 3 * i, "number": i + 1, "alert": i >= 2, "final": i == count - 1} for i in range(count)]
    return {"origin": origin, "latitude": lat, "longitude": lon, "depth": depth, "magnitude": mag,
            "region_name": name, "region_code": code, "report_hold": 60, "reports": reports}
faults = [{"kind": kind, "seconds": seconds(share)} for kind, share in
          [("missing", 0.02), ("slow", 0.005), ("error", 0.02), ("truncated", 0.02), ("corrupt_gif", 0.02),
           ("wrong_size", 0.02), ("bad_json", 0.02)]]
faults.append({"kind": "hostile_id", "seconds": seconds(0.01)})
faults.append({"kind": "ntp_invalid", "rate": 0.2})
print(json.dumps({"name": "soak", "publication_delay": 1.2, "noise_level": 1.0,
                  "earthquakes": [quake(int(length * 0.2), 36.1, 139.9, 50, 5.8, "茨城県南部", "301", 5),
                                  quake(int(length * 0.5), 38.3, 142.4, 30, 7.1, "宮城県沖", "220", 6),
                                  quake(int(length * 0.8), 34.6, 135.5, 10, 4.9, "大阪府北部", "550", 4)],
                  "faults": faults}, ensure_ascii=False))
PY

start_simulator "$work/soak.json"

/usr/bin/time -v -o "$work/time" "$work/TrevlinMobile" --headless --seconds "$seconds" >"$work/run.jsonl" \
  2>"$work/run.err" &
time_pid=$!
# Resident memory of the program (kB) every 10 s: "elapsed rss".
start=$(date +%s)
sleep 1
pid=$(pgrep -P "$time_pid" | head -n 1)
while kill -0 "$time_pid" 2>/dev/null; do
  rss=$(sed -n 's/^VmRSS:[^0-9]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(($(date +%s) - start)) $rss" >>"$work/rss"
  sleep 10
done
status=0
wait "$time_pid" || status=$?

python3 - "$status" "$epoch" "$work" <<'PY'
import collections, datetime, json, sys
status, epoch, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
scenario = json.load(open(f"{work}/soak.json", encoding="utf-8"))
time_fields = dict(line.strip().rpartition(": ")[::2] for line in open(f"{work}/time") if ": " in line)
samples = [tuple(map(int, line.split())) for line in open(f"{work}/rss")]
lines = [json.loads(line) for line in open(f"{work}/run.jsonl", encoding="utf-8")]
calls = collections.Counter(line["call"] for line in lines)
t0 = datetime.datetime.strptime(epoch, "%Y%m%d%H%M%S")

# The seconds a fault takes an image away from (every kind but the EEW and NTP ones).
lost = set()
for fault in scenario["faults"]:
    if fault["kind"] in ("missing", "slow", "error", "truncated", "corrupt_gif", "wrong_size"):
        lost.update(fault.get("seconds", []))
images = [(int((datetime.datetime.strptime(l["second"], "%Y-%m-%d %H:%M:%S") - t0).total_seconds()), l["atMs"])
          for l in lines if l["call"] == "UpdateTrevlinSpots"]
shown = sorted({second for second, _ in images})
first, last = shown[0], shown[-1]
missed = [s for s in range(first, last + 1) if s not in set(shown) and s not in lost]
injected = [s for s in range(first, last + 1) if s in lost]
# Until the clock is first set the program asks two seconds back; the step to the present skips those.
synced = next((l["atMs"] for l in lines if l["call"] == "UpdateNTPDisplay"), None)
after = next((second for second, at in images if synced is not None and at > synced), None)
before = max((second for second, at in images if synced is not None and at <= synced), default=None)
at_setting = [s for s in missed if before is not None and after is not None and before < s < after]

reports = [(l["reportId"], l["reportNo"]) for l in lines if l["call"] == "UpdateEEWDetails"]
scheduled = sum(len(q["reports"]) for q in scenario["earthquakes"])
duplicates = len(reports) - len(set(reports))

peak = int(time_fields["Maximum resident set size (kbytes)"]) / 1024
final = samples[-1][1] / 1024
after5 = next((rss for t, rss in samples if t >= 300), samples[-1][1]) / 1024
print(f"run: {time_fields['Elapsed (wall clock) time (h:mm:ss or m:ss)']} wall, exit status {status}, "
      f"last counter line {'present' if lines and lines[-1]['call'] == 'Counters' else 'missing'}, "
      f"stderr {'empty' if not open(f'{work}/run.err').read().strip() else 'NOT empty'}")
print(f"memory: peak RSS {peak:.1f} MiB, final {final:.1f} MiB, at 5 min {after5:.1f} MiB, "
      f"growth after the first five minutes {final - after5:+.1f} MiB")
# Memory just before each earthquake and at the end: steps that stop growing are the heap reaching the size a
# quake needs; a leak keeps climbing through the quiet stretches too.
steps = [next((rss for t, rss in samples if t >= q["origin"]), samples[-1][1]) / 1024 for q in scenario["earthquakes"]]
print("memory before each earthquake: " + ", ".join(f"{rss:.1f}" for rss in steps) + f" MiB; at the end {final:.1f} MiB")
print(f"real-time images: {len(shown)} seconds shown of {last - first + 1} ({first}..{last}); "
      f"{len(injected)} lost to injected faults; missed otherwise: {len(missed)} {missed[:20]}, "
      f"{len(at_setting)} of them where the clock was first set")
print(f"reports: {len(reports)} shown of {scheduled} issued, {duplicates} shown twice; "
      f"warnings ended: {calls['ResetEEWDetails']}")
print(f"hand-overs: {dict(sorted(calls.items()))}")
PY
