#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build, and once
# with AddressSanitizer and UndefinedBehaviorSanitizer so memory faults fail.
# Leaks inside system libraries are suppressed (tests/lsan.supp); the game's
# own leaks still fail. Warnings are errors in both builds (DAKON_WERROR); a
# plain build, as scripts/play.sh makes, only reports them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAKON_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
# The tutorial played by taps in the game's window runs alone after the rest:
# beside a whole machine's worth of other tests its match was seen to stall.
window_alone='^TutorialWindow\.'
ctest --test-dir build --output-on-failure -j "$jobs" -E "$window_alone"
ctest --test-dir build --output-on-failure -R "$window_alone"
# The game killed in the middle of a match in its window and started again, ten times.
python3 tests/desktop/resume_after_kill.py build/bin 10

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDAKON_SANITIZE=ON -DDAKON_BENCHMARKS=OFF -DDAKON_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "$window_alone"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -R "$window_alone"

# The browser build, played in Chromium (the web libraries are built once, into a cache outside the clone).
bash tests/web/run.sh
