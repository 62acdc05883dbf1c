# Sourced by ./run and scripts/start-trial.sh: what refuses a trial, checked
# before anything is installed, built or laid out, so that the refusal comes
# at once and leaves a trial that runs as it is.

# The X display the program opens its windows on, for ./run: DISPLAY, set
# and not empty. The program runs on X only (a Wayland desktop gives it one
# through its X server, and sets DISPLAY). Without it, the program would end
# only after the whole build, with the windowing library's abort; this ends
# the caller with 2 instead, before the build. Whether the display named can
# be opened is not asked here: the program itself says so when it cannot.
schermo_della_prova() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "The program needs an X display, and DISPLAY is not set: nothing was installed or built." >&2
    echo "Start ./run from a terminal of a desktop session, or set DISPLAY to a display you may open (such as DISPLAY=:0)." >&2
    exit 2
  fi
}

# The stand-in's two ports, from QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS
# (18080 and 18443 unless set), into porta_http and porta_https. A value that
# is not a port from 1 to 65535, or one port for both, ends the caller with 2:
# these values go on into the settings file's lines and the stand-in's
# arguments.
porte_della_prova() {
  porta_http="${QB63ZAL_PORTA_HTTP:-18080}"
  porta_https="${QB63ZAL_PORTA_HTTPS:-18443}"
  local porta
  for porta in "$porta_http" "$porta_https"; do
    if ! [[ $porta =~ ^[1-9][0-9]{0,4}$ ]] || [ "$porta" -gt 65535 ]; then
      echo "QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS take a port from 1 to 65535, not \"$porta\"." >&2
      exit 2
    fi
  done
  if [ "$porta_http" = "$porta_https" ]; then
    echo "QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS name the same port, $porta_http: the stand-in needs two." >&2
    exit 2
  fi
}

# The lock of the trial folder $1, on descriptor 9 of the calling shell, held
# for as long as the trial runs: by that shell, by what it becomes through
# exec (./run becomes scripts/start-trial.sh) and by the stand-in server,
# which inherits it (a stand-in left running still owns its log and its ports
# file). A descriptor 9 already open on the lock file carries the lock ./run
# took: it is kept, not opened anew, so that no second start can slip in
# between. A trial starting or running in the folder (a ./run still
# building it holds the lock too) ends the caller with 1.
cartella_della_prova() {
  mkdir -p "$1"
  if ! [ /dev/fd/9 -ef "$1/.in-uso" ]; then exec 9>>"$1/.in-uso"; fi
  if ! flock -n 9; then
    echo "A trial is starting or running in $1/ (a ./run still building or laying it out, its program or its stand-in server)." >&2
    echo "Nothing of it was changed. Once its program shows, it ends with \"Esci\" in its main window." >&2
    echo "A second trial at the same time needs a clone of its own and two other ports: QB63ZAL_PORTA_HTTP and QB63ZAL_PORTA_HTTPS." >&2
    exit 1
  fi
}
