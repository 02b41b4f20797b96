#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#
# The install check and CMake's configure run only when their inputs
# changed since they last ran here: the package list (a stamp of
# install-deps.sh in the build folder) and a build folder without its
# configuration. Ninja configures again by itself when a CMake file
# changed, and builds nothing when nothing changed.
#
# The build itself is skipped when nothing it reads changed since the last
# build this script finished: asking ninja costs over a second even then,
# since it first globs every source folder again for files added or
# removed. The stamp "build/.run-built" is made before that build starts,
# so that a file changed while it ran counts as changed. Then:
#   - a file edited, added, removed or renamed anywhere below the folders
#     the build reads (CMakeLists.txt, cmake/, src/, data/, tests/,
#     bench/) is newer than the stamp: an edit sets the file's time, and
#     an entry added, removed or renamed sets its folder's time, which is
#     all the globs look at; `find -newer` walks those folders and stops
#     at the first newer entry;
#   - a new commit or checkout (the program's build date is the last
#     commit's) touches the repository's HEAD log, which configure also
#     watches;
#   - a configure run by hand rewrites CMakeCache.txt or build.ninja, whose
#     times the stamp records.
# A file put back with an older time over an existing one (cp -p, tar) is
# missed, as ninja itself misses it: it compares the same times.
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

program="$BUILD/src/samtrak/samtrak"
built_stamp="$BUILD/.run-built"
# The times of the build folder's configuration.
configuration() { stat -c '%n %y' "$BUILD/CMakeCache.txt" "$BUILD/build.ninja" 2>/dev/null || true; }
# What the build reads that lies outside the folders: the HEAD log of the
# repository, when there is one.
head_log=""
if git_dir="$(git -C "$REPO_ROOT" rev-parse --absolute-git-dir 2>/dev/null)" && [ -f "$git_dir/logs/HEAD" ]; then
  head_log="$git_dir/logs/HEAD"
fi
current() {
  [ -x "$program" ] && [ -f "$built_stamp" ] && [ "$(cat "$built_stamp")" = "$(configuration)" ] || return 1
  local inputs=()
  for input in CMakeLists.txt cmake src data tests bench; do
    [ -e "$REPO_ROOT/$input" ] && inputs+=("$REPO_ROOT/$input")
  done
  [ -n "$head_log" ] && inputs+=("$head_log")
  [ -z "$(find "${inputs[@]}" -newer "$built_stamp" -print -quit)" ]
}

if ! current; then
  rm -f "$built_stamp"
  started="$BUILD/.run-building"
  touch "$started"
  cmake --build "$BUILD" --target samtrak -j "$JOBS"
  configuration > "$built_stamp.new"
  # The stamp carries the time the build started.
  touch -r "$started" "$built_stamp.new"
  mv "$built_stamp.new" "$built_stamp"
  rm -f "$started"
fi
exec "$program" "$@"
