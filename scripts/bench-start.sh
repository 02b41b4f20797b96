#!/usr/bin/env bash
# Start-up time of the program against a plain Qt main window with the same
# menus, toolbars, pictures, status bar and MDI area (bench/startqt): a
# Release build, ROUNDS pairs (11 unless set) of cold runs, each in a home
# of its own, offscreen, one after the other pinned to one core (BENCH_CPU,
# the last core unless set). Both print the milliseconds from main() to the
# window's first paint ("start-to-shown") and from the launch, the loading
# of the libraries included ("launch-to-shown"); the script prints each
# pair, the medians, the median of the per-pair ratios and the machine's
# load, and checks that the program starts no other program (strace, where
# it is installed). It fails when the median ratio of start-to-shown is
# above 1.5 or a program was started.
# BUILD names another build folder (build-bench unless set).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
ROUNDS="${ROUNDS:-11}"
BUILD="${BUILD:-$REPO_ROOT/build-bench}"
cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAMTRAK_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target samtrak samtrak_frame_layout samtrak_plain_qt_start -j "$JOBS" >/dev/null
program="$BUILD/src/samtrak/samtrak"
plain="$BUILD/bench/samtrak_plain_qt_start"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pin=()
if command -v taskset >/dev/null; then
  cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
  pin=(taskset -c "$cpu")
  echo "pinned to core $cpu"
fi
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The launch's wall-clock time in nanoseconds.
now_ns() { local t="${EPOCHREALTIME/./}"; echo "${t}000"; }
# The two figures of a run's output: "start launch".
figures() { awk '/^start-to-shown/ { s = $2 } /^launch-to-shown/ { l = $2 } /^frame-size/ { w = $2; h = $3 } END { print s, l, w, h }'; }

# One cold run of the program in a home of its own: "start launch width height".
run_program() {
  local home
  home="$(mktemp -d "$work/home-XXXXXX")"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen \
    SAMTRAK_SMOKE="$home/start.png" SAMTRAK_LAUNCHED_NS="$(now_ns)" "$@" "$program" 2>/dev/null | figures
  rm -rf "$home"
}

# The window the plain start builds, as the program shows it.
layout="$work/layout"
mkdir -p "$layout" "$work/layout-home"
HOME="$work/layout-home" XDG_CONFIG_HOME="$work/layout-home/.config" XDG_DATA_HOME="$work/layout-home/.local/share" \
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/samtrak_frame_layout" "$layout" 2>/dev/null
read -r _ _ width height <<<"$(run_program)"
[ -n "${height:-}" ] || { echo "the program gave no figure" >&2; exit 1; }

ours=() theirs=() ratios=() oursLaunch=() theirsLaunch=() launchRatios=()
ratio() { awk -v p="$1" -v q="$2" 'BEGIN { printf "%.3f", p / (q > 0 ? q : 1) }'; }
for ((i = 1; i <= ROUNDS; i++)); do
  read -r p pl _ _ <<<"$(run_program "${pin[@]}")"
  read -r q ql _ _ <<<"$(SAMTRAK_LAUNCHED_NS="$(now_ns)" QT_QPA_PLATFORM=offscreen "${pin[@]}" "$plain" "$layout" \
    "$width" "$height" 2>/dev/null | figures)"
  [ -n "$p" ] && [ -n "$q" ] && [ -n "$pl" ] && [ -n "$ql" ] || { echo "round $i gave no figure" >&2; exit 1; }
  ours+=("$p") theirs+=("$q") ratios+=("$(ratio "$p" "$q")")
  oursLaunch+=("$pl") theirsLaunch+=("$ql") launchRatios+=("$(ratio "$pl" "$ql")")
  echo "round $i: start-to-shown program $p ms, plain Qt $q ms, ratio ${ratios[-1]};" \
    "launch-to-shown $pl / $ql ms, ratio ${launchRatios[-1]}"
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median start-to-shown: program $(median "${ours[@]}") ms, plain Qt $(median "${theirs[@]}") ms"
ratio="$(median "${ratios[@]}")"
echo "median ratio: $ratio"
echo "median launch-to-shown: program $(median "${oursLaunch[@]}") ms, plain Qt $(median "${theirsLaunch[@]}") ms," \
  "median ratio $(median "${launchRatios[@]}")"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

status=0
if command -v strace >/dev/null; then
  home="$(mktemp -d "$work/home-XXXXXX")"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen \
    SAMTRAK_SMOKE="$home/start.png" strace -f -qq -e trace=execve -o "$work/execve.log" "$program" >/dev/null 2>&1 || true
  started=$(($(grep -c 'execve(' "$work/execve.log") - 1))
  echo "programs started by the program: $started"
  [ "$started" -eq 0 ] || status=1
else
  echo "strace missing: the programs started are not counted"
fi
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.5) }' || { echo "more than 1.5 times the plain Qt start" >&2; status=1; }
exit "$status"
