#!/usr/bin/env bash
# Fuzzes the targets of fuzz/ with clang's libFuzzer, under AddressSanitizer
# and UndefinedBehaviorSanitizer, in its own build folder (build-fuzz). The
# test run does not need it: there each target only replays its corpus.
#
# Usage: scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options...]
#   TARGET   aggiornadb, aziende, determine, impostazioni, ripristino,
#            risposte, trasmissione (the sources of fuzz/), or all (one after
#            another, SECONDS each)
#   SECONDS  how long each target is fuzzed
# New inputs go to build-fuzz/corpus/<target> (the seeds of fuzz/corpus are
# read, never written); a crash or a broken invariant leaves its input in
# build-fuzz/artifacts/<target>/ and stops that target. Copy an input worth
# keeping into fuzz/corpus/<target>/ under a name that says its fault.
# QB_FUZZ_JOBS (default 1): libFuzzer processes per target.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  sed -n '2,/^set -e/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
  exit 2
fi
bersaglio=$1
secondi=$2
shift 2

# clang and its libFuzzer runtime, when missing.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Coverage for libFuzzer on every library the targets link; the sanitizers
# come from the project's own switch.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DQB_SANITIZE=ON -DQB_LIBFUZZER=ON -DQB_BENCHMARKS=OFF -DQB_WERROR=OFF >/dev/null

tutti=()
for f in fuzz/*.cpp; do
  n=$(basename "$f" .cpp)
  tutti+=("${n,,}")
done
if [ "$bersaglio" = all ]; then
  scelti=("${tutti[@]}")
else
  scelti=("$bersaglio")
fi
cmake --build build-fuzz -j"${QB_JOBS:-4}" --target "${scelti[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${scelti[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/artifacts/$t"
  jobs=${QB_FUZZ_JOBS:-1}
  parallelo=()
  # Several jobs log to fuzz-<n>.log in the artifacts folder.
  if [ "$jobs" -gt 1 ]; then parallelo=(-jobs="$jobs" -workers="$jobs"); fi
  dizionario=()
  case $t in
    aggiornadb | aziende | determine) dizionario=(-dict="$PWD/fuzz/dict/pacchetto.dict") ;;
    impostazioni | trasmissione) dizionario=(-dict="$PWD/fuzz/dict/$t.dict") ;;
  esac
  echo "== $t: $secondi s, $jobs job(s)"
  radice=$PWD
  (cd "build-fuzz/artifacts/$t" &&
    "$radice/build-fuzz/fuzz/fuzz_$t" -max_total_time="$secondi" -timeout=60 -print_final_stats=1 \
      "${parallelo[@]}" "${dizionario[@]}" -artifact_prefix="$radice/build-fuzz/artifacts/$t/" \
      "$radice/build-fuzz/corpus/$t" "$radice/fuzz/corpus/$t" "$@")
done
