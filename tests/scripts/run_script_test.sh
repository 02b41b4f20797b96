#!/usr/bin/env bash
# scripts/run.sh in a tree of its own: a stand-in for cmake records every
# build it is asked for and makes the "program", which records each start.
# The build runs when the tree is new, after a source is edited, added
# (even with an old time) or removed, after a commit and after a
# configure; otherwise the program starts without a build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/src/lib" "$tree/cmake" "$tree/data" "$tree/tests" "$tree/bench" "$tree/build" \
  "$tree/.git/logs" "$work/bin"
cp "$repo/scripts/run.sh" "$repo/scripts/env.sh" "$tree/scripts/"
echo 'echo installed >> "$(dirname "$0")/../../installs.txt"' > "$tree/scripts/install-deps.sh"
echo 'project(x)' > "$tree/CMakeLists.txt"
echo 'int f();' > "$tree/src/lib/f.cpp"
echo 'commit' > "$tree/.git/logs/HEAD"
echo 'configured' > "$tree/build/CMakeCache.txt"
echo 'rules' > "$tree/build/build.ninja"
cat > "$work/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
echo "$*" >> "$BUILDS"
mkdir -p "$TREE/build/src/samtrak"
printf '#!/bin/sh\necho started >> "%s"\n' "$STARTS" > "$TREE/build/src/samtrak/samtrak"
chmod +x "$TREE/build/src/samtrak/samtrak"
CMAKE
chmod +x "$work/bin/cmake"
export BUILDS="$work/builds.txt" STARTS="$work/starts.txt" TREE="$tree" PATH="$work/bin:$PATH"
: > "$BUILDS"
: > "$STARTS"

failures=0
checks=0
# The lines of a file, counted without starting a program.
lines() {
  local n=0
  [ -f "$1" ] || { echo 0; return; }
  while IFS= read -r _; do n=$((n + 1)); done < "$1"
  echo "$n"
}
# Runs the script once; says whether it built as expected and started the
# program.
run() {
  local expect="$1" what="$2" before after starts
  before="$(lines "$BUILDS")"
  starts="$(lines "$STARTS")"
  # Apart from what the step before changed by more than a tick of the
  # file times (at most 10 ms).
  sleep 0.02
  bash "$tree/scripts/run.sh"
  after="$(lines "$BUILDS")"
  local built=no
  checks=$((checks + 1))
  [ "$after" -gt "$before" ] && built=yes
  if [ "$built" != "$expect" ] || [ "$(lines "$STARTS")" -ne $((starts + 1)) ]; then
    echo "FAILED: $what: built $built (expected $expect), starts $(lines "$STARTS") (before $starts)"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
  sleep 0.02
}

run yes "a new tree builds"
run no "nothing changed: no build"
run no "nothing changed again: no build"
echo 'int f() { return 1; }' > "$tree/src/lib/f.cpp"
run yes "a source edited"
run no "after that build: none"
echo 'int g();' > "$tree/src/lib/g.cpp"
touch -d '2001-01-01' "$tree/src/lib/g.cpp"
run yes "a source added with an old time"
rm "$tree/src/lib/g.cpp"
run yes "a source removed"
mv "$tree/src/lib/f.cpp" "$tree/src/lib/h.cpp"
run yes "a source renamed"
echo 'data' > "$tree/data/chart.txt"
run yes "a data file added"
echo 'commit 2' >> "$tree/.git/logs/HEAD"
run yes "a commit"
echo 'configured again' > "$tree/build/CMakeCache.txt"
run yes "a configure"
run no "after that build: none"
rm "$tree/build/src/samtrak/samtrak"
run yes "the program gone"
echo 'tests' > "$tree/docs.md"
run no "a file outside the build's inputs"
# A worktree: .git is a file naming the repository's folder.
mkdir -p "$work/repository/logs"
echo 'commit' > "$work/repository/logs/HEAD"
rm -r "$tree/.git"
echo "gitdir: $work/repository" > "$tree/.git"
run yes "a worktree's first run (its folder changed)"
run no "a worktree: nothing changed"
echo 'commit 2' >> "$work/repository/logs/HEAD"
run yes "a worktree's commit"
checks=$((checks + 1))
[ "$(lines "$work/installs.txt")" -eq 1 ] || {
  echo "FAILED: the packages were checked $(lines "$work/installs.txt") times, not once"
  failures=$((failures + 1))
}

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
