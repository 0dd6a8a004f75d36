#!/usr/bin/env bash
# regenerate.sh [BUILD-DIR]: builds the resource tool and re-creates the committed pictures in
# resources/: the icon, both pointers, the background and the desktop icons.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target pelvar_resource_tool
"$build/tools/pelvar_resource_tool" resources
