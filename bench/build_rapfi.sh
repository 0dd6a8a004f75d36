#!/usr/bin/env bash
# build_rapfi.sh: builds Rapfi, an open-source gomoku engine, from a source tree already on
# this machine, for bench_gomocup to play against. Nothing is downloaded and nothing of it
# enters this project: give the checkout's path and a build folder outside the project.
#   bench/build_rapfi.sh SOURCE_TREE BUILD_DIR
# SOURCE_TREE is a checkout of github.com/dhbloo/rapfi (its Rapfi/ folder holds the engine);
# the engine is BUILD_DIR/pbrain-rapfi afterwards. It is built single-threaded and without its
# command modules, so that it plays on one core like the game's own engine.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 SOURCE_TREE BUILD_DIR" >&2
    exit 2
fi
source_tree=$(realpath "$1")
build_dir=$2
[ -f "$source_tree/Rapfi/CMakeLists.txt" ] || { echo "no Rapfi/CMakeLists.txt under $source_tree" >&2; exit 1; }
cmake -S "$source_tree/Rapfi" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DNO_MULTI_THREADING=ON -DNO_COMMAND_MODULES=ON >&2
nice cmake --build "$build_dir" -j 2 >&2
binary=$(find "$build_dir" -maxdepth 1 -type f -name 'pbrain-rapfi*' -perm -u+x | head -n 1)
[ -n "$binary" ] || { echo "the build made no pbrain-rapfi" >&2; exit 1; }
[ "$binary" = "$build_dir/pbrain-rapfi" ] || cp "$binary" "$build_dir/pbrain-rapfi"
echo "$build_dir/pbrain-rapfi"
