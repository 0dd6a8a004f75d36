#!/usr/bin/env bash
# play.sh: sets everything up, builds and starts Pelvar.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DPELVAR_STRICT=ON >/dev/null
exec build/pelvar
