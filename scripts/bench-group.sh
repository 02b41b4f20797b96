#!/usr/bin/env bash
# Opening and saving large groups as a user does, in both shapes of the
# benchmarks' groups, each beside what the same bytes cost without the
# program, in one run:
#
#   generated    the generated group (bench/GeneratedGroup.h: 200 companies
#                of two accounts, 2 000 rows); generated-uncomputed the
#                same without its recalculated company columns, a state
#                the program never writes;
#   imported20,  the imported shape (bench/ImportedGroup.h): 20 or 200
#   imported200  companies, each filled through the SIE import road with
#                its own chart of 567 accounts, on the shipped rows.
#
# Each group is made once (bench/groupmake), then, PAIRS times (11 unless
# set) and one after the other, pinned to one core (BENCH_CPU, the last
# core unless set):
#   open    bench/groupopen reads the group data file in a new process,
#           beside `cat` of the same file (wall clock, CPU, the open's peak
#           memory against the file's size, and that peak less the tool's
#           own when it reads no group);
#   save    the group read and saved once, beside fwrite + fsync of the
#           saved bytes into a new file (bench/groupopen save FILE 1);
#   launch  the program (Release, offscreen, a home of its own, the smoke
#           mode of src/shell/README.md) started with the group's folder
#           until the frame showing the group is painted, beside the same
#           program started without one until the welcome dialog is
#           painted; also the open inside the program (the group painted
#           less the frame's first paint) beside `cat`.
# Prints each pair and the medians of the per-pair ratios. With
# SAMTRAK_BENCH_BASELINE naming another Release build (for instance of the
# code before a change, built by its own tree), every step is run with
# both builds, alternating within each pair, and both are reported.
#
#   SAMTRAK_BENCH_BUILD     the Release build folder (default: build-bench)
#   SAMTRAK_BENCH_BASELINE  a second Release build folder (default: none)
#   GROUP_SHAPES            the shapes (default: "generated imported20 imported200")
#   GROUP_STEPS             the steps (default: "open save launch")
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PAIRS="${PAIRS:-11}"
BUILD="${SAMTRAK_BENCH_BUILD:-$REPO_ROOT/build-bench}"
BASELINE="${SAMTRAK_BENCH_BASELINE:-}"
SHAPES="${GROUP_SHAPES:-generated imported20 imported200}"
STEPS="${GROUP_STEPS:-open save launch}"

cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAMTRAK_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target samtrak samtrak_group_make samtrak_group_open samtrak_timed_run -j "$JOBS" >/dev/null
builds=("$BUILD")
names=(build)
if [ -n "$BASELINE" ]; then
  [ -x "$BASELINE/bench/samtrak_group_open" ] && [ -x "$BASELINE/src/samtrak/samtrak" ] ||
    { echo "$BASELINE holds no Release build of the group tools and the program" >&2; exit 1; }
  builds+=("$BASELINE")
  names+=(baseline)
fi
timed="$BUILD/bench/samtrak_timed_run"
# What the open loads at start: the C and C++ libraries only, no window,
# picture or workbook library (bench/CMakeLists.txt).
echo "shared libraries the open loads: $(ldd "$BUILD/bench/samtrak_group_open" | awk '{ print $1 }' | grep -v '^linux-vdso' | xargs)"

work="$(mktemp -d "$BUILD/bench-group-XXXXXX")"
trap 'rm -rf "$work"' EXIT

pin=()
if command -v taskset >/dev/null; then
  cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
  pin=(taskset -c "$cpu")
  echo "pinned to core $cpu"
fi
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for b in "${!builds[@]}"; do echo "${names[$b]}: ${builds[$b]}"; done

field() { echo "$1" | cut -d' ' -f"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1000 }'; }
# One whole process: "wall-us cpu-us peak-KiB exit".
run() { "${pin[@]}" "$timed" "$@"; }
ok() { [ "$(field "$1" 4)" = 0 ] || { echo "a run failed: $1" >&2; exit 1; }; }

# The program started once in a home of its own: its smoke-mode figures
# "start launch welcome-or-group".
program_run() {
  local build="$1" folder="$2" home
  home="$(mktemp -d "$work/home-XXXXXX")"
  local t="${EPOCHREALTIME/./}"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen \
    SAMTRAK_SMOKE="$home/start.png" SAMTRAK_LAUNCHED_NS="${t}000" "${pin[@]}" "$build/src/samtrak/samtrak" \
    ${folder:+"$folder"} 2>/dev/null |
    awk '/^start-to-shown/ { s = $2 } /^launch-to-(welcome|group)-shown/ { l = $2 } /^start-to-(welcome|group)-shown/ { g = $2 }
         END { print s, l, g }'
  rm -rf "$home"
}

for shape in $SHAPES; do
  folder="$work/$shape"
  case "$shape" in
    generated) "$BUILD/bench/samtrak_group_make" generated "$folder" >/dev/null ;;
    generated-uncomputed) "$BUILD/bench/samtrak_group_make" generated "$folder" --uncomputed >/dev/null ;;
    imported*) "$BUILD/bench/samtrak_group_make" imported "$folder" "${shape#imported}" >/dev/null ;;
    *) echo "unknown shape $shape" >&2; exit 1 ;;
  esac
  file="$folder/grupp/bin/SamkData.bin"
  size="$(stat -c %s "$file")"
  echo
  echo "== $shape: group data file $size bytes"

  if [[ " $STEPS " == *" open "* ]]; then
    declare -A openRatios=() cpuRatios=() openMs=() peaks=()
    catMs=()
    for ((i = 1; i <= PAIRS; i++)); do
      line="pair $i:"
      c=$(run cat "$file"); ok "$c"
      catMs+=("$(field "$c" 1)")
      for b in "${!builds[@]}"; do
        o=$(run "${builds[$b]}/bench/samtrak_group_open" open "$file"); ok "$o"
        openRatios[$b]+="$(ratio "$(field "$o" 1)" "$(field "$c" 1)") "
        cpuRatios[$b]+="$(ratio "$(field "$o" 2)" "$(field "$c" 2)") "
        openMs[$b]+="$(field "$o" 1) "
        peaks[$b]+="$(field "$o" 3) "
        line+=" ${names[$b]} $(ms "$(field "$o" 1)") ms ($(field "$o" 3) KiB),"
      done
      echo "$line cat $(ms "$(field "$c" 1)") ms"
    done
    echo "open, cat median $(ms "$(median "${catMs[@]}")") ms:"
    for b in "${!builds[@]}"; do
      # The tool's own peak, reading no group (a file that is none).
      empty="$("${pin[@]}" "$timed" "${builds[$b]}/bench/samtrak_group_open" open /dev/null)"
      empty="$(field "$empty" 3)"
      # shellcheck disable=SC2086
      peak="$(median ${peaks[$b]})"
      # shellcheck disable=SC2086
      echo "  ${names[$b]}: median $(ms "$(median ${openMs[$b]})") ms, ratio to cat (wall) $(median ${openRatios[$b]})," \
        "(CPU) $(median ${cpuRatios[$b]}); peak $peak KiB = $(awk -v p="$peak" -v s="$size" 'BEGIN { printf "%.2f", p * 1024 / s }') x the file;" \
        "above the tool reading no group ($empty KiB): $(awk -v p="$peak" -v e="$empty" -v s="$size" 'BEGIN { printf "%.2f", (p - e) * 1024 / s }') x the file"
    done
    unset openRatios cpuRatios openMs peaks
  fi

  if [[ " $STEPS " == *" save "* ]]; then
    declare -A saveRatios=() saveMs=() writeMs=()
    for ((i = 1; i <= PAIRS; i++)); do
      line="pair $i:"
      for b in "${!builds[@]}"; do
        out="$("${pin[@]}" "${builds[$b]}/bench/samtrak_group_open" save "$file" 1)"
        s="$(echo "$out" | awk '/^pair/ { print $3 }')"
        w="$(echo "$out" | awk '/^pair/ { print $4 }')"
        [ -n "$s" ] && [ -n "$w" ] || { echo "a save failed" >&2; exit 1; }
        saveRatios[$b]+="$(ratio "$s" "$w") "
        saveMs[$b]+="$s "
        writeMs[$b]+="$w "
        line+=" ${names[$b]} save $(ms "$s") / fwrite + fsync $(ms "$w") ms,"
      done
      echo "$line"
    done
    echo "save beside fwrite + fsync of the same bytes:"
    for b in "${!builds[@]}"; do
      # shellcheck disable=SC2086
      echo "  ${names[$b]}: median save $(ms "$(median ${saveMs[$b]})") ms, fwrite + fsync" \
        "$(ms "$(median ${writeMs[$b]})") ms, median ratio $(median ${saveRatios[$b]})"
    done
    unset saveRatios saveMs writeMs
  fi

  if [[ " $STEPS " == *" launch "* ]]; then
    # The first start saves the group at its end, as every start may: the
    # starts timed read the bytes it wrote.
    program_run "$BUILD" "$folder/grupp/" >/dev/null
    declare -A launchRatios=() groupMs=() welcomeMs=() insideRatios=() insideMs=()
    catMs=()
    for ((i = 1; i <= PAIRS; i++)); do
      line="pair $i:"
      c=$(run cat "$file"); ok "$c"
      catMs+=("$(field "$c" 1)")
      for b in "${!builds[@]}"; do
        read -r gs gl gg <<<"$(program_run "${builds[$b]}" "$folder/grupp/")"
        read -r _ wl _ <<<"$(program_run "${builds[$b]}" "")"
        [ -n "${gl:-}" ] && [ -n "${wl:-}" ] && [ -n "${gg:-}" ] || { echo "a start gave no figure" >&2; exit 1; }
        launchRatios[$b]+="$(ratio "$gl" "$wl") "
        groupMs[$b]+="$gl "
        welcomeMs[$b]+="$wl "
        inside=$((gg - gs))
        insideMs[$b]+="$inside "
        insideRatios[$b]+="$(ratio "$((inside * 1000))" "$(field "$c" 1)") "
        line+=" ${names[$b]} group $gl / welcome $wl ms, open inside $inside ms,"
      done
      echo "$line cat $(ms "$(field "$c" 1)") ms"
    done
    echo "launch -> group painted beside launch -> welcome painted:"
    for b in "${!builds[@]}"; do
      # shellcheck disable=SC2086
      echo "  ${names[$b]}: median $(median ${groupMs[$b]}) / $(median ${welcomeMs[$b]}) ms, median ratio" \
        "$(median ${launchRatios[$b]}); open inside the program median $(median ${insideMs[$b]}) ms =" \
        "$(median ${insideRatios[$b]}) x cat"
    done
    unset launchRatios groupMs welcomeMs insideRatios insideMs
  fi
done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
