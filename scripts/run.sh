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
# so that a file changed while it ran counts as changed. One `find` then
# looks for anything newer than the stamp, and stops at the first:
#   - a file edited, added, removed or renamed anywhere below the folders
#     the build reads (CMakeLists.txt, cmake/, src/, data/, tests/,
#     bench/): an edit sets the file's time, and an entry added, removed
#     or renamed sets its folder's time, which is all the globs look at;
#   - a new commit or checkout (the program's build date is the last
#     commit's): it writes the repository's HEAD log, which configure also
#     watches;
#   - a configure, by hand or by ninja: it writes CMakeCache.txt or
#     build.ninja (a build that configured again is followed by one more
#     build, which finds nothing to do).
# A file put back with an older time over an existing one (cp -p, tar) is
# missed, as ninja itself misses it: it compares the same times. The check
# starts no program but find, so that it takes milliseconds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
BUILD="$REPO_ROOT/build"
[ -d "$BUILD" ] || mkdir -p "$BUILD"

deps_stamp="$BUILD/.install-deps.stamp"
deps_sum="$(sha256sum "$REPO_ROOT/scripts/install-deps.sh")"
deps_sum="${deps_sum%% *}"
if [ ! -f "$deps_stamp" ] || [ "$(<"$deps_stamp")" != "$deps_sum" ]; then
  bash "$REPO_ROOT/scripts/install-deps.sh"
  echo "$deps_sum" > "$deps_stamp"
fi

if [ ! -f "$BUILD/CMakeCache.txt" ] || [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi

program="$BUILD/src/samtrak/samtrak"
built_stamp="$BUILD/.run-built"
inputs=("$BUILD/CMakeCache.txt" "$BUILD/build.ninja")
for input in CMakeLists.txt cmake src data tests bench; do
  [ -e "$REPO_ROOT/$input" ] && inputs+=("$REPO_ROOT/$input")
done
# The repository's HEAD log: .git is the repository's folder, or in a
# worktree a file that names it.
git_dir="$REPO_ROOT/.git"
if [ -f "$git_dir" ]; then
  read -r _ git_dir <"$git_dir"
  [[ "$git_dir" == /* ]] || git_dir="$REPO_ROOT/$git_dir"
fi
[ -f "$git_dir/logs/HEAD" ] && inputs+=("$git_dir/logs/HEAD")

if [ ! -x "$program" ] || [ ! -f "$built_stamp" ] ||
  [ -n "$(find "${inputs[@]}" -newer "$built_stamp" -print -quit 2>/dev/null)" ]; then
  rm -f "$built_stamp"
  started="$BUILD/.run-building"
  touch "$started"
  cmake --build "$BUILD" --target samtrak -j "$JOBS"
  mv "$started" "$built_stamp"
fi
exec "$program" "$@"
