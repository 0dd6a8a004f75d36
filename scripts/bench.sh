#!/usr/bin/env bash
# bench.sh: sets everything up, builds the release tree and prints every speed and memory
# figure of the game as a Markdown table (start-up and memory against bare Qt programs on
# a private X server, frames and moves headless).
#   scripts/bench.sh [--runs N] [--out FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DPELVAR_STRICT=ON -DPELVAR_BUILD_TESTS=OFF >&2
exec python3 bench/measure.py build-release "$@"
