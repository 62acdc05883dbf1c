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
scripts/deps.sh
jobs=${QB_JOBS:-$(nproc)}
# Built by clang, whose warnings (errors here) come on top of GCC's in the
# Release build of ./test, and which compiles these sources in two thirds of
# GCC's time. Without precompiled headers, so that a source that leaves out an
# include it needs, or uses a module its library does not link, fails to
# build here; ./test keeps them.
# A folder that another compiler configured is made afresh: CMake would drop
# every setting of its cache, the sanitizers' own among them, along with the
# compiler.
if [ -f build-sanitize/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' build-sanitize/CMakeCache.txt
then
  rm -rf build-sanitize
fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_WERROR=ON -DQB_SANITIZE=ON -DQB_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
cmake --build build-sanitize -j"$jobs"
export QT_QPA_PLATFORM=offscreen
# A freed block waits in the quarantine, where a use of it is caught, while
# the next 64 MiB are freed: more than the key derivation of a database open
# frees (each of its rounds frees OpenSSL's digest states), so a block freed
# before an open is still watched after it. The default 256 MiB made every
# test process that opens databases run through fresh memory, and page faults
# made up most of their time.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 600 "$@"
