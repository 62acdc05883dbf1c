#!/usr/bin/env bash
# The start of a trial as ./run makes it (scripts/start-trial.sh), on a build
# of its own whose program only tells how it was started and waits for the
# test to let it end; the stand-in server is the real one, on free loopback
# ports. Everything lives in one temporary folder, removed at the end, and
# nothing is stopped but the trials started here.
#   trial-run.sh <stand-in server binary> <source folder>
# - a second start in the folder of a running trial, on the same ports or on
#   others, is refused and changes nothing of it: its files, its log (to which
#   the running stand-in goes on writing at the end) and its ports file;
# - a trial of another clone on other ports runs beside it: the ports reach its
#   stand-in (the log's first lines), its settings file and the program's
#   fixed addresses;
# - the folder is free again once a trial has ended, and a later start with
#   other ports moves the settings file's addresses and nothing else of it;
# - ports it cannot use (not a number, 0, above 65535, the same port twice)
#   are refused before anything is made or started.
# - ./run refuses at once: a second ./run in the folder of a running trial, or
#   of a ./run still building, a bad port, and no X display (DISPLAY unset
#   or empty, whatever WAYLAND_DISPLAY says), are refused
#   before anything is installed or built; the folder's lock ./run takes first
#   stays held through its build into its trial, handed over on descriptor 9;
# - an empty port value counts as unset: it takes the default port;
# - a start that fails on a port taken keeps the earlier trial's log and ports
#   file, and leaves nothing listening; it changes no file of the earlier
#   trial (its settings file stays byte for byte) and leaves the controls'
#   registration where the last trial that started put it.
set -euo pipefail
standin_bin="$(readlink -f "$1")"
src="$2"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/qb63zal-trial-run.XXXXXX")"
avviati=()

falli() {
  echo "FAILED: $*" >&2
  exit 1
}

# Every trial started here is let end (its program stops when the file "fine"
# appears); one that does not end is stopped by its number, and its start
# script stops its stand-in.
pulisci() {
  local pid limite
  for t in "$tmp"/*/trial; do [ -d "$t" ] && : >"$t/fine"; done
  : >"$tmp/continua"
  limite=$((SECONDS + 30))
  for pid in "${avviati[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$limite" ]; do sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap pulisci EXIT
# The user's own settings and controls' registration are never in reach:
# those of this test live in its folder.
export HOME="$tmp/home"
export XDG_CONFIG_HOME="$HOME/.config"
unset QB63ZAL_CONTROL_REGISTRY
mkdir -p "$HOME"
registro="$XDG_CONFIG_HOME/FP/QB63ZAL/controls.json"

# Four free loopback ports, as the stand-in itself finds them (port 0), then
# given back.
"$src/tools/authority-standin/make-cert.sh" "$tmp/cert"
porte=()
for i in 1 2; do
  "$standin_bin" --http-port 0 --https-port 0 --cert "$tmp/cert/server.pem" --key "$tmp/cert/server.key" \
    --ports-file "$tmp/libere$i" >/dev/null 2>&1 &
  avviati+=($!)
done
for i in 1 2; do
  limite=$((SECONDS + 60))
  until grep -q '^HTTPS ' "$tmp/libere$i" 2>/dev/null; do
    [ "$SECONDS" -lt "$limite" ] || falli "no free ports found"
    sleep 0.1
  done
  read -r -a righe <<<"$(awk '{print $2}' "$tmp/libere$i" | tr '\n' ' ')"
  porte+=("${righe[@]}")
done
for pid in "${avviati[@]}"; do
  kill "$pid"
  wait "$pid" || true
done
avviati=()
read -r p1 p2 p3 p4 <<<"${porte[*]}"

# The build: the real stand-in, a registration tool that writes the
# libraries it is given into the user's registration file, as the real one
# registers them there, and a program that writes what it was started with
# into "avviato" in its folder, then runs until "fine" appears there.
build="$tmp/build"
mkdir -p "$build/tools/regctl" "$build/tools/authority-standin"
ln -s "$standin_bin" "$build/tools/authority-standin/authority-standin"
cat >"$build/tools/regctl/regctl" <<'EOF'
#!/usr/bin/env bash
registro="${QB63ZAL_CONTROL_REGISTRY:-${XDG_CONFIG_HOME:-$HOME/.config}/FP/QB63ZAL/controls.json}"
mkdir -p "$(dirname "$registro")"
for lib in "$@"; do readlink -f "$lib"; done >"$registro.tmp"
mv -f "$registro.tmp" "$registro"
EOF
: >"$build/Quillmark.so"
: >"$build/Duskline.so"
: >"$build/QB63ZAL.mdb"
cat >"$build/QB63ZAL" <<'EOF'
#!/usr/bin/env bash
lock=no
[ -e /proc/$$/fd/9 ] && lock=yes
printf 'AUTORITA %s\nCA %s\nLOCK %s\n' "$QB63ZAL_AUTORITA" "$QB63ZAL_EXTRA_CA" "$lock" >avviato.tmp
mv avviato.tmp avviato
for ((i = 0; i < 1200; i++)); do
  [ -e fine ] && exit 0
  sleep 0.1
done
exit 1
EOF
chmod +x "$build/tools/regctl/regctl" "$build/QB63ZAL"

# Starts a trial in the background: avvia <trial folder> <http port> <https port> <output file>.
avvia() {
  QB63ZAL_PORTA_HTTP="$2" QB63ZAL_PORTA_HTTPS="$3" "$src/scripts/start-trial.sh" "$build" "$1" >"$4" 2>&1 &
  avviati+=($!)
}
# Waits until the program of a trial has started.
attendi_programma() {
  local limite=$((SECONDS + 120))
  until [ -e "$1/avviato" ]; do
    kill -0 "${avviati[-1]}" 2>/dev/null || falli "the trial in $1 ended before its program started: $(cat "$2")"
    [ "$SECONDS" -lt "$limite" ] || falli "the program of the trial in $1 did not start"
    sleep 0.1
  done
}
# What a folder holds: every file with its size, time and contents.
istantanea() {
  (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 md5sum)
}
# Asks the stand-in on that port for the version; the answer's first line.
chiama() {
  local riga
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'GET /VERSIONE HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
  read -r riga <&3
  exec 3<&-
  echo "$riga"
}
ascolta() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# The settings file's service addresses, the log's first lines, and the
# registration, which names this trial's control libraries.
controlla_porte() {
  local trial="$1" http="$2" https="$3"
  [ "$(head -2 "$trial/standin/standin.log")" = "$(printf 'HTTP %s\nHTTPS %s' "$http" "$https")" ] ||
    falli "the log of $trial does not begin with its ports $http and $https: $(head -2 "$trial/standin/standin.log")"
  [ "$(grep -c "=https://127\.0\.0\.1:$https/.*"$'\r'"\$" "$trial/QB63ZAL.INI")" = 8 ] ||
    falli "the settings file of $trial does not have its 8 services on port $https: $(grep 127.0.0.1 "$trial/QB63ZAL.INI")"
  grep -qx "AUTORITA https://127.0.0.1:$https http://127.0.0.1:$http" "$trial/avviato" ||
    falli "the program of $trial was not given its ports: $(cat "$trial/avviato")"
  registrata "$trial" || falli "the start of $trial did not register its control libraries: $(cat "$registro")"
}
# Whether the registration names the control libraries of trial folder $1.
registrata() {
  [ "$(cat "$registro" 2>/dev/null)" = "$(readlink -f "$1/Quillmark.so" "$1/Duskline.so")" ]
}

uno="$tmp/clone1/trial"
due="$tmp/clone2/trial"

# ./run in a clone: a copy of ./run and its scripts, beside the sources' data
# and tools, whose build folder is the build above. There the installation
# (scripts/deps.sh) and cmake, first on the PATH, only write into "chiamate"
# that they were called and whether they got the folder's lock (descriptor 9).
# The installation succeeds; cmake fails, or with FINTO_CMAKE=attendi waits
# for the file "continua" and succeeds.
mkdir -p "$tmp/finti"
cat >"$tmp/finti/registra" <<'FINTO'
#!/usr/bin/env bash
tmp="$(dirname "$(readlink -f "$0")")/.."
lock=no
[ -e /proc/$$/fd/9 ] && lock=yes
echo "$(basename "$0") $* LOCK $lock" >>"$tmp/chiamate"
[ "$(basename "$0")" = cmake ] || exit 0
[ "${FINTO_CMAKE:-}" = attendi ] || exit 1
for ((i = 0; i < 1200; i++)); do
  [ -e "$tmp/continua" ] && exit 0
  sleep 0.1
done
exit 1
FINTO
chmod +x "$tmp/finti/registra"
ln -s registra "$tmp/finti/cmake"
clone_per_run() {
  mkdir -p "$1/scripts"
  cp "$src/run" "$1/"
  cp "$src"/scripts/*.sh "$1/scripts/"
  ln -sf "$tmp/finti/registra" "$1/scripts/deps.sh"
  ln -s "$src/data" "$src/tools" "$1/"
  ln -s "$build" "$1/build-release"
}
# run_nel_clone <clone> <http port> <https port> <output file>: ./run there,
# its status into $esito. Its display is what the array "schermo" gives env
# (options first, then assignments): unless a case says otherwise, a DISPLAY
# that names no display, as the program of this build opens none; whatever
# display the test itself runs under is not handed on.
schermo_finto=(-u WAYLAND_DISPLAY DISPLAY=:qb63zal-nessuno)
schermo=("${schermo_finto[@]}")
run_nel_clone() {
  esito=0
  env "${schermo[@]}" PATH="$tmp/finti:$PATH" QB63ZAL_PORTA_HTTP="$2" QB63ZAL_PORTA_HTTPS="$3" "$1/run" >"$4" 2>&1 ||
    esito=$?
}
clone_per_run "$tmp/clone1"

# A trial running.
avvia "$uno" "$p1" "$p2" "$tmp/uno.out"
attendi_programma "$uno" "$tmp/uno.out"
controlla_porte "$uno" "$p1" "$p2"
grep -qx 'LOCK no' "$uno/avviato" || falli "the program holds the folder's lock: a browser it opens would keep it"
grep -qx "CA $uno/standin/ca.pem" "$uno/avviato" || falli "the program does not trust the stand-in: $(cat "$uno/avviato")"
prima="$(istantanea "$uno")"

# A second start in its folder, on the same ports and on others: refused, and
# nothing of the running trial changes.
for porte_due in "$p1 $p2" "$p3 $p4"; do
  read -r h s <<<"$porte_due"
  esito=0
  QB63ZAL_PORTA_HTTP="$h" QB63ZAL_PORTA_HTTPS="$s" "$src/scripts/start-trial.sh" "$build" "$uno" \
    >"$tmp/rifiuto.out" 2>&1 || esito=$?
  [ "$esito" -ne 0 ] || falli "a second start on ports $porte_due in the folder of a running trial was not refused"
  [ "$(istantanea "$uno")" = "$prima" ] || {
    diff <(echo "$prima") <(istantanea "$uno") >&2 || true
    falli "the refused start on ports $porte_due changed the running trial (above)"
  }
  grep -q "A trial is starting or running in " "$tmp/rifiuto.out" || falli "the refusal on ports $porte_due does not say why: $(cat "$tmp/rifiuto.out")"
done
# A second ./run in the folder of the running trial: refused before anything
# is installed or built, and nothing of the running trial changes.
run_nel_clone "$tmp/clone1" "$p3" "$p4" "$tmp/rifiuto-run.out"
[ ! -e "$tmp/chiamate" ] || falli "the second ./run installed or built before its refusal: $(cat "$tmp/chiamate")"
[ "$esito" -ne 0 ] || falli "a second ./run in the folder of a running trial was not refused"
grep -q "A trial is starting or running in " "$tmp/rifiuto-run.out" || falli "the second ./run does not say why: $(cat "$tmp/rifiuto-run.out")"
[ "$(istantanea "$uno")" = "$prima" ] || {
  diff <(echo "$prima") <(istantanea "$uno") >&2 || true
  falli "the refused ./run changed the running trial (above)"
}

# ./run on a bad port: refused before anything is installed or built, and
# before its trial folder is made. An empty value is the unset one: its
# default port, which the other variable names too.
clone_per_run "$tmp/clone3"
tre="$tmp/clone3/trial"
for porte_run in "abc:$p3" "0:$p3" "$p3:70000" "$p3:$p3" ":18080" "18443:"; do
  IFS=: read -r h s <<<"$porte_run"
  run_nel_clone "$tmp/clone3" "$h" "$s" "$tmp/porte-run.out"
  [ ! -e "$tmp/chiamate" ] || falli "./run on ports $porte_run installed or built before its refusal: $(cat "$tmp/chiamate")"
  [ "$esito" -eq 2 ] || falli "./run on ports $porte_run ended with $esito, not 2: $(cat "$tmp/porte-run.out")"
  grep -q QB63ZAL_PORTA_HTTP "$tmp/porte-run.out" || falli "./run on ports $porte_run does not say why: $(cat "$tmp/porte-run.out")"
  if [ -z "$h" ] || [ -z "$s" ]; then
    grep -q "the same port, ${h:-$s}:" "$tmp/porte-run.out" ||
      falli "./run did not take an empty port value for its default: $(cat "$tmp/porte-run.out")"
  fi
  [ ! -e "$tre" ] || falli "./run on ports $porte_run made its trial folder"
done

# ./run with no X display to open the program's windows on: DISPLAY unset
# or set empty (which counts as unset), whatever WAYLAND_DISPLAY says (the
# program runs on X only). It is refused at once, with status 2 and what to
# do, before anything is installed or built, and changes nothing of its clone
# (no trial folder, no build folder). Its ports are good ones: without the
# refusal it would go on to its installation and build. A DISPLAY set is a
# display: that ./run goes on to its ports, here a bad one that stops it
# there.
prima="$(istantanea "$tmp/clone3")"
for caso in "-u DISPLAY -u WAYLAND_DISPLAY|$p3|no" "DISPLAY= WAYLAND_DISPLAY=|$p3|no" \
  "-u WAYLAND_DISPLAY DISPLAY=|$p3|no" "-u DISPLAY WAYLAND_DISPLAY=wayland-qb63zal|$p3|no" \
  "-u WAYLAND_DISPLAY DISPLAY=:qb63zal-nessuno|abc|sì" "DISPLAY=:qb63zal-nessuno WAYLAND_DISPLAY=wayland-qb63zal|abc|sì"; do
  IFS='|' read -r variabili h accettato <<<"$caso"
  read -r -a schermo <<<"$variabili"
  run_nel_clone "$tmp/clone3" "$h" "$p4" "$tmp/schermo-run.out"
  [ ! -e "$tmp/chiamate" ] || falli "./run with $variabili installed or built: $(cat "$tmp/chiamate")"
  [ "$esito" -eq 2 ] || falli "./run with $variabili ended with $esito, not 2: $(cat "$tmp/schermo-run.out")"
  if [ "$accettato" = no ]; then
    grep -qxF "The program needs an X display, and DISPLAY is not set: nothing was installed or built." \
      "$tmp/schermo-run.out" &&
      grep -qF "Start ./run from a terminal of a desktop session, or set DISPLAY" "$tmp/schermo-run.out" ||
      falli "./run with $variabili does not say that it has no display and what to do: $(cat "$tmp/schermo-run.out")"
  else
    grep -q "take a port from 1 to 65535" "$tmp/schermo-run.out" && ! grep -q DISPLAY "$tmp/schermo-run.out" ||
      falli "./run with $variabili did not take it for a display: $(cat "$tmp/schermo-run.out")"
  fi
  [ "$(istantanea "$tmp/clone3")" = "$prima" ] || {
    diff <(echo "$prima") <(istantanea "$tmp/clone3") >&2 || true
    falli "./run with $variabili changed its clone (above)"
  }
done
schermo=("${schermo_finto[@]}")

# ./run through to its trial: the lock it takes first is held while it
# builds (a start in its folder is refused then) and goes on into its trial;
# the installation and the build do not get it; the folder is free once the
# trial has ended.
FINTO_CMAKE=attendi run_nel_clone "$tmp/clone3" "$p3" "$p4" "$tmp/costruisce.out" &
avviati+=($!)
limite=$((SECONDS + 60))
until grep -q '^cmake' "$tmp/chiamate" 2>/dev/null; do
  kill -0 "${avviati[-1]}" 2>/dev/null || falli "./run ended before its build: $(cat "$tmp/costruisce.out")"
  [ "$SECONDS" -lt "$limite" ] || falli "./run did not reach its build"
  sleep 0.1
done
esito=0
QB63ZAL_PORTA_HTTP="$p3" QB63ZAL_PORTA_HTTPS="$p4" "$src/scripts/start-trial.sh" "$build" "$tre" \
  >"$tmp/durante.out" 2>&1 || esito=$?
[ "$esito" -ne 0 ] && grep -q "A trial is starting or running in " "$tmp/durante.out" ||
  falli "a start in the folder of a ./run that builds was not refused: $(cat "$tmp/durante.out")"
# A second ./run in the clone meanwhile is refused at once, before it installs
# or builds anything, and says that a trial is starting or running there.
chiamate_prima="$(cat "$tmp/chiamate")"
run_nel_clone "$tmp/clone3" "$p3" "$p4" "$tmp/durante-run.out"
[ "$esito" -eq 1 ] || falli "a second ./run while ./run builds ended with $esito, not 1: $(cat "$tmp/durante-run.out")"
[ "$(cat "$tmp/chiamate")" = "$chiamate_prima" ] ||
  falli "a second ./run while ./run builds installed or built: $(cat "$tmp/chiamate")"
grep -qxF "A trial is starting or running in trial/ (a ./run still building or laying it out, its program or its stand-in server)." "$tmp/durante-run.out" ||
  falli "a second ./run while ./run builds does not say a trial is starting: $(cat "$tmp/durante-run.out")"
: >"$tmp/continua"
attendi_programma "$tre" "$tmp/costruisce.out"
controlla_porte "$tre" "$p3" "$p4"
! grep -q 'LOCK yes' "$tmp/chiamate" || falli "the installation or the build got the folder's lock: $(cat "$tmp/chiamate")"
! flock -n "$tre/.in-uso" true || falli "the trial ./run started does not hold its folder's lock"
: >"$tre/fine"
wait "${avviati[-1]}" || falli "the trial of ./run ended with an error: $(cat "$tmp/costruisce.out")"
unset 'avviati[-1]'
flock -n "$tre/.in-uso" true || falli "the folder of a ./run that has ended is still locked"
rm -f "$tmp/chiamate" "$tmp/continua" "$tre/fine" "$tre/avviato"

# The start of a trial by a process that holds the folder's lock on
# descriptor 9, as ./run hands it over, keeps that lock and runs: it does not
# open the lock file anew, which would let the lock go for a moment. The
# holder here stays beside the start: a shell that waits for it.
(
  exec 9>>"$tre/.in-uso"
  flock -n 9
  esito=0
  QB63ZAL_PORTA_HTTP="$p3" QB63ZAL_PORTA_HTTPS="$p4" "$src/scripts/start-trial.sh" "$build" "$tre" || esito=$?
  exit "$esito"
) >"$tmp/passato.out" 2>&1 &
avviati+=($!)
attendi_programma "$tre" "$tmp/passato.out"
: >"$tre/fine"
wait "${avviati[-1]}" || falli "the trial given its folder's lock ended with an error: $(cat "$tmp/passato.out")"
unset 'avviati[-1]'

# Its stand-in still answers, and logs the call at the end of its log.
log_prima="$(cat "$uno/standin/standin.log")"
case "$(chiama "$p1")" in HTTP/1.?\ 200*) ;; *) falli "the running stand-in no longer answers" ;; esac
limite=$((SECONDS + 30))
until [ "$(wc -l <"$uno/standin/standin.log")" -gt "$(wc -l <<<"$log_prima")" ]; do
  [ "$SECONDS" -lt "$limite" ] || falli "the running stand-in did not log the call"
  sleep 0.1
done
if ! [ "$(head -c "${#log_prima}" "$uno/standin/standin.log")" = "$log_prima" ] ||
  ! tail -1 "$uno/standin/standin.log" | grep -q '^[0-9:]* VERSIONE GET '; then
  falli "the running stand-in's log is not its own any more: $(cat -A "$uno/standin/standin.log")"
fi

# The trial of another clone, on other ports, runs beside it.
avvia "$due" "$p3" "$p4" "$tmp/due.out"
attendi_programma "$due" "$tmp/due.out"
controlla_porte "$due" "$p3" "$p4"
case "$(chiama "$p3")" in HTTP/1.?\ 200*) ;; *) falli "the second clone's stand-in does not answer" ;; esac

# Both end with their programs; their stand-ins stop and their folders are
# free again.
: >"$uno/fine"
: >"$due/fine"
for pid in "${avviati[@]}"; do
  wait "$pid" || falli "a trial ended with an error: $(cat "$tmp/uno.out" "$tmp/due.out")"
done
avviati=()
for p in "$p1" "$p2" "$p3" "$p4"; do
  ! ascolta "$p" || falli "a stand-in still listens on $p after its trial's end"
done
flock -n "$uno/.in-uso" true || falli "the folder of an ended trial is still locked"

# A later start of the first folder on other ports: its settings file follows
# them and keeps what the first start wrote into it.
sed -i 's/^Tipo=\r$/Tipo=SERVER\r/' "$uno/QB63ZAL.INI"
ini_prima="$(grep -v 127.0.0.1 "$uno/QB63ZAL.INI")"
rm -f "$uno/avviato"
avvia "$uno" "$p3" "$p4" "$tmp/tre.out"
attendi_programma "$uno" "$tmp/tre.out"
controlla_porte "$uno" "$p3" "$p4"
if ! [ "$(grep -v 127.0.0.1 "$uno/QB63ZAL.INI")" = "$ini_prima" ] || ! grep -q $'^Tipo=SERVER\r$' "$uno/QB63ZAL.INI"; then
  falli "the settings file lost more than its ports: $(cat -A "$uno/QB63ZAL.INI")"
fi
: >"$uno/fine"
wait "${avviati[-1]}" || falli "the trial on other ports ended with an error: $(cat "$tmp/tre.out")"
avviati=()

# Port values the stand-in cannot take are refused before anything of a trial
# is made or started: no folder, no stand-in, no program, status 2 and the
# two variables named. An empty value is the unset one: its default port,
# here the one the other variable names, so that it is refused as one port
# for both. Each start runs as avvia starts a trial, so that one not refused
# is seen (its program starts, or it ends some other way) and then let end.
n=0
for valori in "abc:$p2" "0:$p2" "$p1:70000" "$p1:65536" "$p1:$p1" ":18080" "18443:"; do
  IFS=: read -r h s <<<"$valori"
  n=$((n + 1))
  cartella="$tmp/porte$n/trial"
  avvia "$cartella" "$h" "$s" "$tmp/porte.out"
  limite=$((SECONDS + 60))
  while kill -0 "${avviati[-1]}" 2>/dev/null; do
    if [ -e "$cartella/avviato" ] || [ "$SECONDS" -ge "$limite" ]; then
      falli "ports \"$h\" and \"$s\" were not refused: $(cat "$tmp/porte.out")"
    fi
    sleep 0.1
  done
  esito=0
  wait "${avviati[-1]}" || esito=$?
  avviati=()
  [ "$esito" -eq 2 ] || falli "ports \"$h\" and \"$s\": status $esito, not 2: $(cat "$tmp/porte.out")"
  [ ! -e "$tmp/porte$n" ] || falli "ports \"$h\" and \"$s\" made the trial's folder before the refusal"
  grep -q "QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS" "$tmp/porte.out" ||
    falli "the refusal of ports \"$h\" and \"$s\" does not name the variables: $(cat "$tmp/porte.out")"
  if [ -z "$h" ] || [ -z "$s" ]; then
    grep -q "the same port, ${h:-$s}:" "$tmp/porte.out" ||
      falli "an empty port value was not taken for its default: $(cat "$tmp/porte.out")"
  fi
done

# A start on a port taken, here by the trial of the other clone: it fails with
# the server's message, and the first folder keeps its earlier trial's log and
# ports file (the same names, times and contents), with nothing beside them.
# Its other port, free, is not left listening. No file of the earlier trial
# changes: its settings file keeps the addresses of the ports it last ran
# on, byte for byte, and the registration still names the libraries of the
# trial that started last, the other clone's.
file_standin() { (cd "$uno/standin" && ls -A && stat -c '%n %s %.9Y' standin.log porte && md5sum standin.log porte); }
file_prova() { (cd "$uno" && find . -type f -printf '%p %s %.9T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 md5sum); }
stato() { stat -c '%i %s %.9Y' "$1"; }
rm -f "$due/fine" "$due/avviato"
avvia "$due" "$p1" "$p2" "$tmp/occupa.out"
attendi_programma "$due" "$tmp/occupa.out"
registrata "$due" || falli "the start of the other clone did not register its control libraries: $(cat "$registro")"
standin_prima="$(file_standin)"
prova_prima="$(file_prova)"
cp "$uno/QB63ZAL.INI" "$tmp/ini-prima"
cp "$registro" "$tmp/registro-prima"
ini_stato="$(stato "$uno/QB63ZAL.INI")"
registro_stato="$(stato "$registro")"
esito=0
QB63ZAL_PORTA_HTTP="$p4" QB63ZAL_PORTA_HTTPS="$p1" "$src/scripts/start-trial.sh" "$build" "$uno" \
  >"$tmp/occupata.out" 2>&1 || esito=$?
[ "$esito" -ne 0 ] || falli "a start on the port taken $p1 did not fail"
grep -q "did not start" "$tmp/occupata.out" && grep -q "HTTPS $p1 non disponibile" "$tmp/occupata.out" ||
  falli "the failed start does not say why: $(cat "$tmp/occupata.out")"
[ "$(file_standin)" = "$standin_prima" ] || {
  diff <(echo "$standin_prima") <(file_standin) >&2 || true
  falli "the failed start changed the earlier trial's stand-in files (above)"
}
cmp -s "$tmp/ini-prima" "$uno/QB63ZAL.INI" && [ "$(stato "$uno/QB63ZAL.INI")" = "$ini_stato" ] || {
  diff <(tr -d '\r' <"$tmp/ini-prima") <(tr -d '\r' <"$uno/QB63ZAL.INI") >&2 || true
  falli "the failed start rewrote the earlier trial's settings file (above)"
}
cmp -s "$tmp/registro-prima" "$registro" && [ "$(stato "$registro")" = "$registro_stato" ] ||
  falli "the failed start moved the controls' registration: $(cat "$registro")"
[ "$(file_prova)" = "$prova_prima" ] || {
  diff <(echo "$prova_prima") <(file_prova) >&2 || true
  falli "the failed start changed the earlier trial's files (above)"
}
! ascolta "$p4" || falli "the failed start left its stand-in listening on $p4"
: >"$due/fine"
wait "${avviati[-1]}" || falli "the trial that held the port ended with an error: $(cat "$tmp/occupa.out")"
avviati=()
echo "trial-run: all checks passed"
