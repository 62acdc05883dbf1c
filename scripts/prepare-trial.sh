#!/usr/bin/env bash
# Lays out the trial program folder as an installation would: the executable
# with the files that ship beside it. What the folder already holds is kept.
#   prepare-trial.sh <build folder> <trial folder> [<stand-in's https port>]
# With the port, every service address of the settings file that points at
# the local stand-in takes that port, in a new settings file as in one the
# folder already holds.
set -euo pipefail
build="$1"
trial="$2"
porta_https="${3:-}"
mkdir -p "$trial"
cp -f "$build/QB63ZAL" "$trial/QB63ZAL"
# The two control libraries beside the program, registered for the user who
# runs the trial (QB63ZAL_CONTROL_REGISTRY, when set, names the registry file).
for lib in Quillmark.so Duskline.so; do cp -f "$build/$lib" "$trial/$lib"; done
"$build/tools/regctl/regctl" "$trial/Quillmark.so" "$trial/Duskline.so"
# The settings file as installed: every service at the local stand-in server,
# the installation type left empty so that the first start asks for it.
src="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -e "$trial/QB63ZAL.INI" ]; then
  sed 's/$/\r/' "$src/data/trial/QB63ZAL.INI.in" > "$trial/QB63ZAL.INI"
fi
# Only the port changes, on the lines that hold it: the rest of the file (the
# database, the Domanda, the installation type the first start chose) stays.
if [ -n "$porta_https" ]; then
  LC_ALL=C sed -i -E "s#^([^=]+=https://127\.0\.0\.1:)[0-9]+/#\1$porta_https/#" "$trial/QB63ZAL.INI"
fi
# The help pages (the help file and one page per topic) ship with the program:
# refreshed like the executable.
mkdir -p "$trial/Aiuto"
cp -f "$src"/data/help/* "$trial/Aiuto/"
# The page templates of the prints ship beside the program: refreshed too.
cp -f "$src"/data/templates/_WU38DEN_*.html "$trial/"
# The workbook model of the editions summary export ships beside the program
# too; a model the office has adapted stays.
if [ ! -e "$trial/RiepilogoEdizioni.xls" ]; then cp "$src/data/templates/RiepilogoEdizioni.xls" "$trial/"; fi
# The delivered database, only for a folder that has none yet: the trial's data stay.
if [ ! -e "$trial/QB63ZAL.mdb" ]; then cp "$build/QB63ZAL.mdb" "$trial/QB63ZAL.mdb"; fi
# The decoding-table files with their install flag, for a folder whose tables
# were never loaded (the load files them into Car).
if [ ! -d "$trial/Car" ] && [ ! -e "$trial/installa.tab" ]; then
  cp "$src"/data/tables/*.txt "$src/data/tables/installa.tab" "$trial/"
fi
# The throw-away certificate of the local stand-in server (made once).
"$src/tools/authority-standin/make-cert.sh" "$trial/standin"
