#!/usr/bin/env bash
# The final print of the 100-edition Domanda (bench_print) beside an office
# suite converting the same filled pages, joined as ONE document, to PDF in
# one LibreOffice process. A first conversion warms the suite (its profile,
# the disk cache) and is not counted; then the two runs alternate, so that
# both meet the same load. Prints min and median of each and their ratio.
# Goal: the program at least 3 times faster.
# Usage: bench/print/libreoffice-peer.sh <build folder> [rounds]   (default 5)
set -euo pipefail
build="$(cd "$1" && pwd)"
giri="${2:-5}"
if ! command -v soffice >/dev/null; then
  apt-get install -y --no-install-recommends libreoffice-writer-nogui >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The pages of one run; each page file carries its footer and header on two
# lines before the HTML. One document: every page's body, a page break
# between two pages.
"$build/bench/print/bench_print" --pagine-html="$work/pagine" 2>/dev/null
python3 - "$work/pagine" "$work/domanda.html" <<'PY'
import pathlib, re, sys
cartella, uscita = pathlib.Path(sys.argv[1]), sys.argv[2]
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
PY
pagine=$(ls "$work/pagine"/Pagina*.html | wc -l)

suite() {
  soffice -env:UserInstallation="file://$work/profilo" --headless --infilter="HTML (StarWriter)" \
    --convert-to pdf:writer_pdf_Export --outdir "$work" "$work/domanda.html" >"$work/soffice.log" 2>&1
}
adesso() { date +%s.%N; }

suite
[ -s "$work/domanda.pdf" ] || { echo "soffice made no PDF:" >&2; cat "$work/soffice.log" >&2; exit 1; }
fogli_suite=$(pdfinfo "$work/domanda.pdf" | awk '/^Pages/ {print $2}')

: >"$work/suite.txt"
: >"$work/nostro.txt"
for _ in $(seq 1 "$giri"); do
  inizio=$(adesso)
  suite
  fine=$(adesso)
  echo "($fine - $inizio) * 1000" | bc >>"$work/suite.txt"
  "$build/bench/print/bench_print" --benchmark_filter='BM_StampaDomandaIntera/100/' --benchmark_format=csv \
    2>/dev/null | awk -F, '/BM_StampaDomandaIntera/ {print $3}' >>"$work/nostro.txt"
done

# min and median of a column of milliseconds
riassunto() { sort -g "$1" | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.0f %.0f", v[1], m}'; }
read -r s_min s_med <<<"$(riassunto "$work/suite.txt")"
read -r n_min n_med <<<"$(riassunto "$work/nostro.txt")"
echo "pages: $pagine (the office suite lays them out on $fogli_suite sheets)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "office suite, one document, one process: min ${s_min} ms, median ${s_med} ms"
echo "bench_print, database to PDF:             min ${n_min} ms, median ${n_med} ms"
echo "ratio (office suite / program): min $(echo "scale=2; $s_min / $n_min" | bc), median $(echo "scale=2; $s_med / $n_med" | bc)"
