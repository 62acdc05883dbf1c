#!/usr/bin/env bash
# Runs the trial from a build: lays out the trial program folder, starts the
# local stand-in of the authority's server on loopback and runs the program
# there; when the program ends, the stand-in is stopped. ./run calls it once
# the build is done.
#   start-trial.sh <build folder> <trial folder> [arguments of the program]
# The stand-in listens on QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS (18080 and
# 18443 unless set); the trial's settings file and the addresses the program
# holds fixed follow them, so that the trial of another clone, on other ports,
# runs beside this one. One folder runs one trial at a time: a second start
# in it is refused before it touches anything of the trial that runs. A start
# whose stand-in cannot listen (a port taken) changes nothing of the earlier
# trial, nor the user's controls' registration: the folder is laid out only
# once the stand-in listens on both ports.
set -euo pipefail
build="$1"
trial="$2"
shift 2
src="$(cd "$(dirname "$0")/.." && pwd)"
# The ports, then the folder's lock (scripts/trial-checks.sh): held for as
# long as the trial runs, by this script and by the stand-in server. The
# program does not get it: a browser it opens would keep it after the
# program's end.
source "$src/scripts/trial-checks.sh"
porte_della_prova
http="$porta_http"
https="$porta_https"
cartella_della_prova "$trial"

# The local stand-in of the authority's server, on loopback, for as long as the
# program runs; the program trusts its throw-away certificate (made once: the
# stand-in needs it to start). Its log holds a line for every call it answers;
# the transmission files it accepts are kept in trial/standin/ricevuti. Its
# log and its ports file take the places of the earlier trial's only once it
# listens and the folder is laid out: a start that fails leaves those as they
# were.
"$src/tools/authority-standin/make-cert.sh" "$trial/standin"
nuovo_log="$trial/standin/standin.log.nuovo"
nuove_porte="$trial/standin/porte.nuovo"
rm -f "$nuove_porte"
"$build/tools/authority-standin/authority-standin" --http-port "$http" --https-port "$https" \
  --cert "$trial/standin/server.pem" --key "$trial/standin/server.key" --data "$src/data/standin" \
  --ricevuti "$trial/standin/ricevuti" --ports-file "$nuove_porte" >"$nuovo_log" 2>&1 &
standin=$!
# Waited for, so that the folder is free again once this script has ended; a
# start that fails before its log and ports file take their places leaves
# neither beside the earlier trial's.
trap 'kill "$standin" 2>/dev/null || true; wait "$standin" 2>/dev/null || true; rm -f "$nuovo_log" "$nuove_porte"' EXIT
# A port taken (by a trial of another clone, or anything else) stops the run
# here, with the server's message, rather than letting the program talk to
# someone else's server.
until grep -q '^HTTPS ' "$nuove_porte" 2>/dev/null; do
  if ! kill -0 "$standin" 2>/dev/null; then
    echo "The stand-in server did not start:" >&2
    cat "$nuovo_log" >&2
    rm -f "$nuovo_log" "$nuove_porte"
    echo "Other ports can be chosen with QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS." >&2
    exit 1
  fi
  sleep 0.1
done
# Only now the folder is laid out (the program and its files refreshed), its
# settings file's addresses moved to these ports and the registration pointed
# at this clone's control libraries: the ports are this trial's.
"$src/scripts/prepare-trial.sh" "$build" "$trial" "$https"
# The server goes on writing its log under the new name.
mv -f "$nuovo_log" "$trial/standin/standin.log"
mv -f "$nuove_porte" "$trial/standin/porte"
cd "$trial"
export QB63ZAL_EXTRA_CA="$PWD/standin/ca.pem"
# The addresses the program holds fixed (the upload of the transmission file,
# the help-desk page, the certificate page) point at the stand-in too: the
# https base replaces the authority's secure server, the http base its public
# site (app/foundation/IndirizziAutorita.h).
export QB63ZAL_AUTORITA="https://127.0.0.1:$https http://127.0.0.1:$http"
./QB63ZAL "$@" 9>&-
