#!/usr/bin/env bash
# test.sh: sets everything up and runs the whole suite, first in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then in the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)

# LeakSanitizer is on (detect_leaks=1): the sanitizer pass, the game on the X server
# included, runs without a leak report. Only the run that names Qt's GTK theme plugin
# outright suppresses GTK's and GLib's own allocations (tests/e2e/gtk_theme.supp).
scripts/build.sh build-sanitize -DPELVAR_STRICT=ON -DPELVAR_SANITIZE=ON -DPELVAR_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs" -LE valgrind

scripts/build.sh build -DPELVAR_STRICT=ON
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"
