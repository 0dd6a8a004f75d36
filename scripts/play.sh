#!/usr/bin/env bash
# play.sh: sets up what the game needs, builds the game alone (no tests, no benchmarks) in
# its own tree build-play, showing the build's progress and any errors, and starts Pelvar
# with the arguments given (scripts/play.sh --computer red).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
echo "Building Pelvar in build-play (the first time takes a few minutes)..."
if ! scripts/build.sh build-play -DPELVAR_STRICT=ON -DPELVAR_BUILD_TESTS=OFF -DPELVAR_BUILD_BENCHMARKS=OFF -- pelvar; then
    echo "The build failed; the compiler's messages are above." >&2
    exit 1
fi
echo "Starting Pelvar."
exec build-play/pelvar "$@"
