#!/usr/bin/env bash
# build.sh DIR [cmake options...] [-- targets...]: configures the tree in DIR with the given
# options (every time, so that options given later take effect in an existing tree) and
# builds it, or only the named targets.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
done
[ $# -gt 0 ] && shift # the "--"
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}"
