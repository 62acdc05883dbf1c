#!/usr/bin/env bash
# The sanitizer run: a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder (build-sanitize), and every test
# of it. Benchmarks are left out: they measure speed, which the sanitizers
# change. Leak detection is off: the toolkit and the font libraries keep
# caches for the life of the process that the leak report cannot tell from a
# leak; every other finding fails the run.
# Usage: scripts/sanitize.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QB_JOBS:-$(nproc)}
# Without precompiled headers, so that a source that leaves out an include it
# needs, or uses a module its library does not link, fails to build here.
# ./test keeps them: of the two builds, this one loses less time without them
# (its sources take a quarter longer, the Release build's half as long again).
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_WERROR=ON -DQB_SANITIZE=ON -DQB_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
cmake --build build-sanitize -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 600 "$@"
