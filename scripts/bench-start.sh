#!/usr/bin/env bash
# Start-up time of the program: a Release build, five cold runs in smoke
# mode (a home of their own each, offscreen), the median of the
# start-to-shown figures the program prints.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
BUILD="$REPO_ROOT/build-bench"
cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target samtrak -j "$JOBS" >/dev/null
figures=()
for run in 1 2 3 4 5; do
  home="$(mktemp -d)"
  figure="$(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    QT_QPA_PLATFORM=offscreen SAMTRAK_SMOKE="$home/start.png" "$BUILD/src/samtrak/samtrak" 2>/dev/null |
    sed -n 's/^start-to-shown \([0-9]*\) ms$/\1/p')"
  rm -rf "$home"
  [ -n "$figure" ] || { echo "run $run gave no figure" >&2; exit 1; }
  figures+=("$figure")
  echo "run $run: $figure ms"
done
median="$(printf '%s\n' "${figures[@]}" | sort -n | sed -n 3p)"
echo "median start-to-shown: $median ms"
[ "$median" -lt 1000 ] || { echo "slower than 1 s" >&2; exit 1; }
