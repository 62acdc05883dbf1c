#!/usr/bin/env bash
# Kill loop of the first run: the real program walks its first run in a fresh
# trial folder (settings dialogs, the load of the 37 decoding tables, the first
# installation of the training bodies), driven offscreen by the test plugin
# qbguida against a stand-in server of its own, and is killed (SIGKILL) at a
# random moment between the settings confirmed and the main window shown. A normal start follows, which must end with status 0
# and leave every table loaded in full (as a run never killed leaves it) or as
# delivered; any other outcome is a failure.
#
#   bench/first_run_kill/kill-loop.sh [build folder] [rounds]
#
# Needs the targets trial and qbguida built, and the sqlcipher shell.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$src/build}" && pwd)"
rounds="${2:-60}"
work="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

# The stand-in server, on free ports.
"$build/tools/authority-standin/authority-standin" --http-port 0 --data "$src/data/standin" \
  --ports-file "$work/porte" >"$work/standin.log" 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/porte" ] && break; sleep 0.1; done
port="$(awk '/^HTTP /{print $2}' "$work/porte")"
base="http://127.0.0.1:$port"

# A trial folder as ./run lays it out, with every service at this server.
mkdir -p "$work/modello"
sed -e "s#https://127.0.0.1:18443#$base#" -e 's/$/\r/' "$src/data/trial/QB63ZAL.INI.in" >"$work/modello/QB63ZAL.INI"
QB63ZAL_CONTROL_REGISTRY="$work/controls.json" "$src/scripts/prepare-trial.sh" "$build" "$work/modello" >/dev/null

tables="$(cd "$src/data/tables" && ls ./*.txt | sed 's#^\./##; s#\.txt$##')"
counts() {  # one line: the row count of every decoding table and of CorsiOper
  {
    echo "PRAGMA key='QB63ZAL';"
    for t in $tables CorsiOper; do echo "SELECT '$t', COUNT(*) FROM \"$t\";"; done
  } | sqlcipher "$1" | tr '\n' ' '
}

run() {  # run <folder> [kill-after-seconds]
  (
    cd "$1"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QB63ZAL_CONTROL_REGISTRY="$work/controls.json"
    export QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$build/tests/program/plugins" QT_QPA_GENERIC_PLUGINS=qbguida
    export QB63ZAL_AUTORITA="$base $base" QB_GUIDA_LOG="$1/guida.log"
    if [ -n "${2:-}" ]; then
      ./QB63ZAL >>"$1/uscita.log" 2>&1 &
      local pid=$!
      sleep "$2"
      kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    else
      timeout 120 ./QB63ZAL >>"$1/uscita.log" 2>&1
    fi
  )
}

delivered="$(counts "$work/modello/QB63ZAL.mdb")"
# A run never killed: what "loaded in full" means, and how long a first run lasts.
rm -rf "$work/rif" && cp -a "$work/modello" "$work/rif"
t0=$(date +%s.%N)
run "$work/rif"
full_time=$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
full="$(counts "$work/rif/QB63ZAL.mdb")"
# The kills fall between the settings confirmed (the database opens, the
# tables load, the installation runs) and the main window shown.
from=$(awk '/impostazioni confermate/ { printf "%.3f", $1 / 1000 }' "$work/rif/guida.log")
to=$(awk '/finestra principale/ { printf "%.3f", $1 / 1000 }' "$work/rif/guida.log")
echo "reference run: ${full_time}s; kills between ${from}s and ${to}s; rounds: $rounds"

ok=0 failed=0 killed_during_load=0
for i in $(seq "$rounds"); do
  dir="$work/giro"
  rm -rf "$dir" && cp -a "$work/modello" "$dir"
  delay=$(awk -v s="$RANDOM" -v a="$from" -v b="$to" 'BEGIN { srand(s); printf "%.3f", a + rand() * (b - a) }')
  run "$dir" "$delay"
  # Killed while the tables were loading: the flag still there, and the
  # settings already written (the dialogs were over).
  if [ -e "$dir/installa.tab" ] && grep -q '^Tipo=.' "$dir/QB63ZAL.INI"; then killed_during_load=$((killed_during_load + 1)); fi
  status=0
  run "$dir" || status=$?
  after="$(counts "$dir/QB63ZAL.mdb")"
  if [ "$status" -eq 0 ] && { [ "$after" = "$full" ] || [ "$after" = "$delivered" ]; }; then
    ok=$((ok + 1))
  else
    failed=$((failed + 1))
    echo "round $i, killed after ${delay}s: next start status $status"
    echo "  tables: $after"
    tail -5 "$dir/guida.log" | sed 's/^/  guide: /'
  fi
done
echo "rounds $rounds: $ok whole, $failed not; killed after the settings with the flag still there: $killed_during_load"
[ "$failed" -eq 0 ]
