#!/usr/bin/env bash
# test.sh: sets everything up and runs the whole suite, first in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then in the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)

# detect_leaks=0: LeakSanitizer would also report what Qt, fontconfig and the X libraries
# allocate once per process and keep to its end (font, plugin and glyph caches), burying our
# own leaks; the normal pass runs the whole game under valgrind's memcheck instead, which
# fails on any definitely lost block (tests/e2e/tst_valgrind_session.py).
scripts/build.sh build-sanitize -DPELVAR_STRICT=ON -DPELVAR_SANITIZE=ON -DPELVAR_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs" -LE valgrind

scripts/build.sh build -DPELVAR_STRICT=ON
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"
