#!/usr/bin/env bash
# The local stand-in server shared by the network tests of one test run.
#   standin-fixture.sh start <folder> <server binary> <source folder>
#   standin-fixture.sh stop  <folder> [seconds]
# start: makes a throw-away certificate in <folder>/cert, starts the server on
# free loopback ports with <folder>/dati as its data folder, and writes its
# ports to <folder>/porte ("HTTP <port>", "HTTPS <port>") once it listens. It
# waits for as long as the server lives, up to a bound a loaded machine with
# a sanitizer build stays far below.
# stop: ends the server that start left running: a stop request, then SIGKILL
# if it still runs after <seconds> (15 unless given). No server outlives it,
# and nothing else gets a signal, whatever <folder>/pid holds: only the live
# process whose number and start time it records as start writes them.
set -euo pipefail
azione="${1:-}"
dir="${2:-}"
attesa_avvio=180
uso() {
  echo "usage: $0 start <folder> <server> <source> | stop <folder> [seconds]" >&2
  exit 2
}
[ -n "$dir" ] || uso

# A process is known by its number and its start time, which an exec keeps:
# a number handed on to another process since does not match. Prints
# "<state> <process group> <start time>" of a process that exists. The
# fields are counted after the last ")", the command name in parentheses may
# hold blanks.
stato() {
  local stat campi
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  read -r -a campi <<<"${stat##*) }"
  echo "${campi[0]} ${campi[2]} ${campi[19]}"
}

# "<number> <process group>" of the server that start left, while it lives
# (a zombie has ended: its parent may never collect it). The pid file is
# read as start writes it and in no other way: a number greater than 1 (1
# is the first process, and 0 and below name groups or every process to
# kill) and a start time, both plain digits; a process whose state cannot be
# read does not run.
nostro() {
  local pid inizio riga s g t
  { read -r pid inizio <"$dir/pid"; } 2>/dev/null || return 1
  [[ $pid =~ ^[1-9][0-9]{0,9}$ ]] && [ "$pid" -gt 1 ] && [[ $inizio =~ ^[0-9]+$ ]] || return 1
  riga="$(stato "$pid")" || return 1
  read -r s g t <<<"$riga"
  [ "$t" = "$inizio" ] && [ "$s" != Z ] && [ "$s" != X ] && echo "$pid $g"
}

# Waits up to $1 seconds for the server to end; false if it still runs.
finito_entro() {
  local limite=$((SECONDS + $1))
  while nostro >/dev/null; do
    [ "$SECONDS" -lt "$limite" ] || return 1
    sleep 0.1
  done
}

# The signal to the server ("<number> <process group>" as nostro gives it):
# to its process group where it leads one (its session, made by setsid:
# anything it started goes too), else, as before setsid has run, to it alone.
segnala() {
  local pid gruppo
  read -r pid gruppo <<<"$2"
  if [ "$gruppo" = "$pid" ]; then
    kill -s "$1" -- "-$pid" 2>/dev/null || true
  else
    kill -s "$1" "$pid" 2>/dev/null || true
  fi
}

ferma() {
  local server pid
  if server="$(nostro)"; then
    pid="${server% *}"
    segnala TERM "$server"
    if ! finito_entro "$1"; then
      echo "the stand-in server $pid did not end within $1 s: killed" >&2
      if server="$(nostro)"; then segnala KILL "$server"; fi
      finito_entro 30 || { echo "the stand-in server $pid does not end" >&2; return 1; }
    fi
  fi
  rm -f "$dir/pid" "$dir/pid.tmp" "$dir/porte" "$dir/porte.tmp"
}

case "$azione" in
  start)
    bin="$3"
    src="$4"
    mkdir -p "$dir/dati" || { echo "the stand-in's folder $dir/dati could not be made" >&2; exit 1; }
    ferma 15
    "$src/tools/authority-standin/make-cert.sh" "$dir/cert"
    # A session of its own, apart from the test that starts it. Started with &
    # from a script (no job control), the subshell is no group leader, so
    # setsid does not fork. The subshell records itself before the execs,
    # which keep its number and start time: whoever stops what a start left
    # finds the server recorded, however early the start's shell ends. It
    # keeps none of the starter's open files but the standard three: a caller
    # waiting for the end of a pipe it handed to the start waits for the start
    # alone.
    (
      io=$BASHPID # in $(...) it would name the command substitution
      riga="$(stato "$io")" || exit 1
      echo "$io ${riga##* }" >"$dir/pid.tmp" && mv "$dir/pid.tmp" "$dir/pid" || exit 1
      for f in /proc/"$io"/fd/*; do
        f="${f##*/}"
        if [ "$f" -gt 2 ]; then eval "exec $f>&-"; fi
      done
      exec setsid "$bin" --http-port 0 --https-port 0 --cert "$dir/cert/server.pem" --key "$dir/cert/server.key" \
        --data "$dir/dati" --ports-file "$dir/porte.tmp"
    ) </dev/null >"$dir/standin.log" 2>&1 &
    pid=$!
    until [ -s "$dir/pid" ]; do
      riga="$(stato "$pid")" && [ "${riga%% *}" != Z ] || break
      sleep 0.05
    done
    # A server that has already ended (a binary that cannot run, a bad
    # certificate, a crash at its start) is no longer ours: the start fails
    # at once, with its log.
    limite=$((SECONDS + attesa_avvio))
    while nostro >/dev/null; do
      if grep -q '^HTTPS ' "$dir/porte.tmp" 2>/dev/null; then
        mv "$dir/porte.tmp" "$dir/porte"
        cat "$dir/porte"
        exit 0
      fi
      if [ "$SECONDS" -ge "$limite" ]; then
        echo "the stand-in server did not listen within $attesa_avvio s" >&2
        break
      fi
      sleep 0.1
    done
    echo "the stand-in server did not start:" >&2
    cat "$dir/standin.log" >&2
    ferma 15
    exit 1
    ;;
  stop)
    ferma "${3:-15}"
    ;;
  *)
    uso
    ;;
esac
