#!/usr/bin/env bash
# ./run builds the target "trial" only, and that target holds what the trial
# run needs (the program, the control libraries, the stand-in server, the tools
# that lay out the folder) and no test or benchmark.
#   trial-build.sh <build folder> <source folder>
set -euo pipefail
build="$1"
src="$2"
grep -q -- '--build build-release .*--target trial' "$src/run" || { echo "./run builds more than the trial target" >&2; exit 1; }
inputs="$(ninja -C "$build" -t inputs trial)"
for needed in QB63ZAL Quillmark Duskline authority-standin regctl mkdb; do
  grep -qx -- "cmake_object_order_depends_target_$needed" <<<"$inputs" || { echo "trial does not build $needed" >&2; exit 1; }
done
if grep -E '^(tests|bench)/|_target_(test|bench)_' <<<"$inputs"; then
  echo "trial builds tests or benchmarks (above)" >&2
  exit 1
fi
