#!/usr/bin/env bash
# The local stand-in server shared by the network tests of one test run.
#   standin-fixture.sh start <folder> <server binary> <source folder>
#   standin-fixture.sh stop  <folder>
# start: makes a throw-away certificate in <folder>/cert, starts the server on
# free loopback ports with <folder>/dati as its data folder, and writes its
# ports to <folder>/porte ("HTTP <port>", "HTTPS <port>") once it listens.
# stop: ends the server that start left running.
set -euo pipefail
azione="$1"
dir="$2"

# The server started here, if it still runs (a recycled process id is not ours).
nostro() {
  [ -f "$dir/pid" ] || return 1
  local pid
  pid="$(cat "$dir/pid")"
  [ -n "$pid" ] && grep -q authority-standin "/proc/$pid/cmdline" 2>/dev/null && echo "$pid"
}

ferma() {
  local pid
  if pid="$(nostro)"; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$dir/pid" "$dir/porte" "$dir/porte.tmp"
}

case "$azione" in
  start)
    bin="$3"
    src="$4"
    mkdir -p "$dir/dati"
    ferma
    "$src/tools/authority-standin/make-cert.sh" "$dir/cert"
    setsid "$bin" --http-port 0 --https-port 0 --cert "$dir/cert/server.pem" --key "$dir/cert/server.key" \
      --data "$dir/dati" --ports-file "$dir/porte.tmp" </dev/null >"$dir/standin.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 300); do
      if grep -q '^HTTPS ' "$dir/porte.tmp" 2>/dev/null; then
        mv "$dir/porte.tmp" "$dir/porte"
        cat "$dir/porte"
        exit 0
      fi
      nostro >/dev/null || break
      sleep 0.1
    done
    echo "the stand-in server did not start:" >&2
    cat "$dir/standin.log" >&2
    ferma
    exit 1
    ;;
  stop)
    ferma
    ;;
  *)
    echo "usage: $0 start <folder> <server> <source> | stop <folder>" >&2
    exit 2
    ;;
esac
