# Sourced by the whole-process measurements (after setting build): the program copied into a folder of
# its own, so that its ini and log files stay out of the build folder, and monitor-sim in a process of
# its own, so that the figures are the monitor's alone; and the figures of a run timed by /usr/bin/time -v.
# Sets program, simulator and work.
program=$build/TrevlinMobile
simulator=$build/sim/monitor-sim
for file in "$program" "$simulator"; do
  [ -x "$file" ] || { echo "no $file: build the TrevlinMobile and monitor-sim targets first" >&2; exit 2; }
done
work=$(mktemp -d)
sim_pid=
# "|| true": a simulator already gone must not turn the exit status (under set -e) into kill's failure.
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/TrevlinMobile"

# Starts monitor-sim playing the scenario file and points the program's ini at it; sets epoch (its time 0).
# Further arguments name more hosts of [Hosts] that the simulator plays for the program (Logo, Mesh,
# Address). Exits with status 2 when the simulator ends or stays silent instead of listening (a bad
# scenario, a port in use): the measurement must not wait for it for ever.
start_simulator() {
  sim_scenario=$1
  shift
  "$simulator" --scenario "$sim_scenario" >"$work/sim.out" 2>"$work/sim.err" &
  sim_pid=$!
  sim_tenths=0
  while ! grep -q "http=" "$work/sim.out" 2>/dev/null; do
    if ! kill -0 "$sim_pid" 2>/dev/null; then
      echo "monitor-sim ended before it listened, playing $sim_scenario: $(cat "$work/sim.err")" >&2
      exit 2
    fi
    if [ "$sim_tenths" -ge 100 ]; then
      echo "monitor-sim did not listen within 10 s, playing $sim_scenario" >&2
      exit 2
    fi
    sleep 0.1
    sim_tenths=$((sim_tenths + 1))
  done
  http=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' "$work/sim.out")
  ntp=$(sed -n 's/.*ntp=\([0-9]*\).*/\1/p' "$work/sim.out")
  epoch=$(sed -n 's/.*epoch=\([0-9]*\).*/\1/p' "$work/sim.out")
  {
    printf '[Hosts]\r\nMonitor=127.0.0.1:%s\r\n' "$http"
    for sim_host in "$@"; do printf '%s=http://127.0.0.1:%s\r\n' "$sim_host" "$http"; done
    printf 'Ntp=127.0.0.1\r\nNtpPort=%s\r\n' "$ntp"
  } >"$work/TrevlinMobile.ini"
}

stop_simulator() {
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
  rm -f "$work/sim.out" "$work/sim.err"
}

# Prints "NAME: CPU ...% of one core (... s in ... s), peak RSS ... MiB" from the file of /usr/bin/time -v.
print_process_figures() {
  python3 - "$1" "$2" <<'PY'
import sys
name, time_file = sys.argv[1:3]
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
print(f"{name}: CPU {cpu / wall * 100:.1f}% of one core ({cpu:.1f} s in {wall:.1f} s), peak RSS {peak_mib:.1f} MiB")
PY
}
