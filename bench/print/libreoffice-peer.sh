#!/usr/bin/env bash
# The final print of the 100-edition Domanda (bench_print) beside an office
# suite converting the same filled pages, joined as ONE document, to PDF in
# one LibreOffice process. A first run of each warms it (the suite's profile,
# the disk cache) and is not counted; then the runs alternate, so that both
# meet the same load.
#
# The suite's time holds its process start, the program's (timed inside
# bench_print) does not. So each round also times each side's start: the suite
# converting a one-line document the same way, and the program started as a
# process that prints the smallest Domanda (bench_print --pdf=DIR 1: the
# fixture's own five editions, its database built first; more than the start
# alone, so the program's figure with its start is, if anything, too high).
# Printed: min and median of each, and the ratio suite / program with both
# starts counted (suite as timed; program + its start) and without either
# (suite - its start; program as timed).
# Goal: the program at least 3 times faster without the suite's start on all
# cores, and ahead of it on 2.
#
# Usage: bench/print/libreoffice-peer.sh <build folder> [--cores N] [rounds]
#   --cores N   both sides run on the cores 0..N-1 (taskset); all by default
#   rounds      5 by default
# Installs LibreOffice (Debian libreoffice-writer-nogui) when it is missing: it
# is this benchmark's alone, not the program's nor the tests'.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '/^# Usage/,/^# is this/p' "$0" >&2; exit 2; }
build="$(cd "$1" && pwd)"
shift
giri=5
nuclei=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) nuclei="${2:?--cores takes a count}"; shift 2 ;;
    --cores=*) nuclei="${1#--cores=}"; shift ;;
    *) giri="$1"; shift ;;
  esac
done
tutti=$(nproc --all)
sui=()
if [ -n "$nuclei" ]; then
  [[ "$nuclei" =~ ^[0-9]+$ ]] && [ "$nuclei" -ge 1 ] && [ "$nuclei" -le "$tutti" ] ||
    { echo "--cores: between 1 and $tutti" >&2; exit 2; }
  sui=(taskset -c "0-$((nuclei - 1))")
fi
stampa="$build/bench/print/bench_print"
[ -x "$stampa" ] || { echo "$stampa is not built" >&2; exit 1; }
if ! command -v soffice >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends libreoffice-writer-nogui >/dev/null ||
    { apt-get update >/dev/null && apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends \
        libreoffice-writer-nogui >/dev/null; }
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
carico_prima="$(cut -d' ' -f1-3 /proc/loadavg)"

# The pages of one run; each page file carries its footer and header on two
# lines before the HTML. One document: every page's body, a page break
# between two pages; and a document of one line with the same head.
"$stampa" --pagine-html="$work/pagine" 2>/dev/null
python3 - "$work/pagine" "$work/domanda.html" "$work/riga.html" <<'PY'
import pathlib, re, sys
cartella, uscita, riga = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
n = len(list(cartella.glob("Pagina*.html")))
corpi, testa = [], None
for i in range(1, n + 1):
    html = (cartella / f"Pagina{i}.html").read_text(encoding="utf-8").split("\n", 2)[2]
    m = re.search(r"<body([^>]*)>(.*)</body>", html, re.S)
    if testa is None:
        testa = html[: html.index("<body")] + "<body" + m.group(1) + ">"
    corpi.append(m.group(2))
interruzione = '\n<p style="page-break-before:always; margin:0"></p>\n'
pathlib.Path(uscita).write_text(testa + interruzione.join(corpi) + "</body></html>", encoding="utf-8")
pathlib.Path(riga).write_text(testa + "<p>Domanda</p></body></html>", encoding="utf-8")
PY
pagine=$(ls "$work/pagine"/Pagina*.html | wc -l)

adesso() { date +%s.%N; }
# Milliseconds taken by a command, its output to $work/ultimo.log.
cronometra() {
  local inizio fine
  inizio=$(adesso)
  "$@" >"$work/ultimo.log" 2>&1 || { echo "failed: $*" >&2; cat "$work/ultimo.log" >&2; exit 1; }
  fine=$(adesso)
  echo "($fine - $inizio) * 1000" | bc
}
# The suite converts a document of $work to a PDF beside it.
suite() {
  "${sui[@]}" soffice -env:UserInstallation="file://$work/profilo" --headless --infilter="HTML (StarWriter)" \
    --convert-to pdf:writer_pdf_Export --outdir "$work" "$work/$1.html"
}
# The program started as a process, printing the smallest Domanda.
programma_breve() {
  rm -rf "$work/breve"
  "${sui[@]}" "$stampa" --pdf="$work/breve" 1
}
# The program's print of 100 editions, timed inside bench_print, in ms.
programma() {
  "${sui[@]}" "$stampa" --benchmark_filter='BM_StampaDomandaIntera/100/' --benchmark_format=csv 2>/dev/null |
    awk -F, '/BM_StampaDomandaIntera/ {print $3}'
}

cronometra suite domanda >/dev/null
[ -s "$work/domanda.pdf" ] || { echo "soffice made no PDF:" >&2; cat "$work/ultimo.log" >&2; exit 1; }
fogli_suite=$(pdfinfo "$work/domanda.pdf" | awk '/^Pages/ {print $2}')
cronometra suite riga >/dev/null
fogli_riga=$(pdfinfo "$work/riga.pdf" | awk '/^Pages/ {print $2}')
cronometra programma_breve >/dev/null
fogli_breve=$(pdfinfo "$work"/breve/*.pdf | awk '/^Pages/ {print $2}')

for f in suite riga nostro breve; do : >"$work/$f.txt"; done
for _ in $(seq 1 "$giri"); do
  s=$(cronometra suite domanda)
  r=$(cronometra suite riga)
  n=$(programma)
  [ -n "$n" ] || { echo "bench_print gave no time" >&2; exit 1; }
  b=$(cronometra programma_breve)
  echo "$s" >>"$work/suite.txt"
  echo "$r" >>"$work/riga.txt"
  echo "$n" >>"$work/nostro.txt"
  echo "$b" >>"$work/breve.txt"
done

# min and median of a column of milliseconds
riassunto() { sort -g "$1" | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.0f %.0f", v[1], m}'; }
read -r s_mi s_me <<<"$(riassunto "$work/suite.txt")"
read -r r_mi r_me <<<"$(riassunto "$work/riga.txt")"
read -r n_mi n_me <<<"$(riassunto "$work/nostro.txt")"
read -r b_mi b_me <<<"$(riassunto "$work/breve.txt")"
# Without the suite's start: its min less the start's min, its median less the
# start's median (a difference round by round would carry the noise of both).
ss_mi=$((s_mi - r_mi)) ss_me=$((s_me - r_me))
nc_mi=$((n_mi + b_mi)) nc_me=$((n_me + b_me))
mostra() { printf '%-64s min %6s ms, median %6s ms\n' "$1" "$2" "$3"; }
rapporto() { printf '%-64s min %6.2f,    median %6.2f\n' "$1" "$(echo "scale=4; $2 / $3" | bc)" "$(echo "scale=4; $4 / $5" | bc)"; }
echo "pages: $pagine (the office suite lays them out on $fogli_suite sheets)"
if [ -n "$nuclei" ]; then
  echo "cores: $nuclei of $tutti (taskset -c 0-$((nuclei - 1))), $giri rounds"
else
  echo "cores: all $tutti, $giri rounds"
fi
echo "load (1, 5, 15 min): $carico_prima before, $(cut -d' ' -f1-3 /proc/loadavg) after"
mostra "office suite, one document, one process:" "$s_mi" "$s_me"
mostra "office suite, one line ($fogli_riga sheet), its start:" "$r_mi" "$r_me"
mostra "office suite without its start:" "$ss_mi" "$ss_me"
mostra "bench_print, database to PDF, in process:" "$n_mi" "$n_me"
mostra "bench_print started, smallest Domanda ($fogli_breve pages), its start:" "$b_mi" "$b_me"
mostra "bench_print with its start:" "$nc_mi" "$nc_me"
rapporto "ratio (office suite / program) with both starts:" "$s_mi" "$nc_mi" "$s_me" "$nc_me"
rapporto "ratio (office suite / program) without either start:" "$ss_mi" "$n_mi" "$ss_me" "$n_me"
