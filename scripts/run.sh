#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#
# The install check and CMake's configure run only when their inputs
# changed since they last ran here: the package list (a stamp of
# install-deps.sh in the build folder) and a build folder without its
# configuration. Ninja configures again by itself when a CMake file
# changed, and builds nothing when nothing changed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
BUILD="$REPO_ROOT/build"
mkdir -p "$BUILD"

deps_stamp="$BUILD/.install-deps.stamp"
deps_sum="$(sha256sum "$REPO_ROOT/scripts/install-deps.sh" | cut -d' ' -f1)"
if [ ! -f "$deps_stamp" ] || [ "$(cat "$deps_stamp")" != "$deps_sum" ]; then
  bash "$REPO_ROOT/scripts/install-deps.sh"
  echo "$deps_sum" > "$deps_stamp"
fi

if [ ! -f "$BUILD/CMakeCache.txt" ] || [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" --target samtrak -j "$JOBS"
exec "$BUILD/src/samtrak/samtrak" "$@"
