#!/usr/bin/env bash
# Lays out the trial program folder as an installation would: the executable
# with the files that ship beside it. What the folder already holds is kept.
set -euo pipefail
build="$1"
trial="$2"
mkdir -p "$trial"
cp -f "$build/QB63ZAL" "$trial/QB63ZAL"
