# Sourced by the whole-process measurements (after setting build): the program copied into a folder of
# its own, so that its ini and log files stay out of the build folder, and monitor-sim in a process of
# its own, so that the figures are the monitor's alone. Sets program, simulator and work.
program=$build/TrevlinMobile
simulator=$build/sim/monitor-sim
for file in "$program" "$simulator"; do
  [ -x "$file" ] || { echo "no $file: build the TrevlinMobile and monitor-sim targets first" >&2; exit 2; }
done
work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$program" "$work/TrevlinMobile"

# Starts monitor-sim playing the scenario file and points the program's ini at it; sets epoch (its time 0).
start_simulator() {
  "$simulator" --scenario "$1" >"$work/sim.out" 2>/dev/null &
  sim_pid=$!
  while ! grep -q "http=" "$work/sim.out" 2>/dev/null; do sleep 0.1; done
  http=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' "$work/sim.out")
  ntp=$(sed -n 's/.*ntp=\([0-9]*\).*/\1/p' "$work/sim.out")
  epoch=$(sed -n 's/.*epoch=\([0-9]*\).*/\1/p' "$work/sim.out")
  printf '[Hosts]\r\nMonitor=127.0.0.1:%s\r\nNtp=127.0.0.1\r\nNtpPort=%s\r\n' "$http" "$ntp" >"$work/TrevlinMobile.ini"
}

stop_simulator() {
  kill "$sim_pid"
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
  rm -f "$work/sim.out"
}
