#!/usr/bin/env bash
# The same 437 pages of bench_print joined by an office suite instead: each
# page converted to PDF by soffice, the PDFs joined by pdfunite. Prints both
# times; the program's own assembly should be at least ten times faster.
# Usage: bench/print/libreoffice-peer.sh <build folder>
set -euo pipefail
build="$(cd "$1" && pwd)"
if ! command -v soffice >/dev/null; then
  apt-get install -y --no-install-recommends libreoffice-writer-nogui >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/print/bench_print" --pagine-html="$work/pagine"
# The page files carry their footer and header on two lines before the HTML.
mkdir -p "$work/html" "$work/pdf"
for f in "$work"/pagine/Pagina*.html; do tail -n +3 "$f" > "$work/html/$(basename "$f")"; done
n=$(ls "$work/html" | wc -l)

inizio=$(date +%s.%N)
# In batches: one soffice over hundreds of files gives up part way.
ls "$work"/html/Pagina*.html | xargs -n 40 soffice --headless --convert-to pdf --outdir "$work/pdf" \
  >"$work/soffice.log" 2>&1 || true
for f in "$work"/html/Pagina*.html; do
  b=$(basename "$f" .html)
  [ -e "$work/pdf/$b.pdf" ] || soffice --headless --convert-to pdf --outdir "$work/pdf" "$f" >>"$work/soffice.log" 2>&1 || true
done
convertite=$(ls "$work/pdf" | wc -l)
if [ "$convertite" -ne "$n" ]; then
  echo "soffice converted $convertite of $n pages:" >&2
  tail -5 "$work/soffice.log" >&2
  exit 1
fi
pdfunite $(for i in $(seq 1 "$n"); do echo "$work/pdf/Pagina$i.pdf"; done) "$work/suite.pdf"
fine=$(date +%s.%N)
suite=$(echo "$fine - $inizio" | bc)

ours=$("$build/bench/print/bench_print" --benchmark_format=csv 2>/dev/null | awk -F, '/BM_StampaDomandaIntera/ {print $3}')
echo "pages: $n"
echo "office suite (convert + pdfunite): ${suite} s"
echo "bench_print (database to PDF): ${ours} ms"
