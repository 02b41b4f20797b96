#!/usr/bin/env bash
# Opening a large group as a user does, once in a new process: the
# benchmarks' generated group (200 companies, 2 000 rows, bench/
# GeneratedGroup.h) is written once, then opened by bench/groupopen
# (Release) and read by `cat` as whole processes, one after the other,
# PAIRS times (11 unless set), pinned to one core (BENCH_CPU, the last core
# unless set). Prints each pair, the median ratios of wall-clock and CPU
# time to `cat`, the peak memory of the open against the file's size, and
# the save beside fwrite + fsync of the same bytes (bench/GroupFileBench.cpp,
# one run of the benchmark program).
#
#   SAMTRAK_BENCH_BUILD  the Release build folder (default: build-bench)
#   GROUP_SHAPE          computed (default) or uncomputed: the generated
#                        group without its recalculated company columns
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PAIRS="${PAIRS:-11}"
BUILD="${SAMTRAK_BENCH_BUILD:-$REPO_ROOT/build-bench}"
SHAPE="${GROUP_SHAPE:-computed}"

cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAMTRAK_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target samtrak_group_open samtrak_timed_run samtrak_bench -j "$JOBS" >/dev/null
program="$BUILD/bench/samtrak_group_open"
timed="$BUILD/bench/samtrak_timed_run"

work="$(mktemp -d "$BUILD/bench-group-XXXXXX")"
trap 'rm -rf "$work"' EXIT
make_args=()
[ "$SHAPE" = uncomputed ] && make_args=(--uncomputed)
"$program" make "$work" "${make_args[@]}" >/dev/null
file="$work/grupp/bin/SamkData.bin"
size="$(stat -c %s "$file")"
echo "group data file: $size bytes ($SHAPE)"
# What the open loads at start: the C and C++ libraries only, no window,
# picture or workbook library (bench/CMakeLists.txt).
echo "shared libraries the open loads: $(ldd "$program" | awk '{ print $1 }' | grep -v '^linux-vdso' | xargs)"

pin=()
if command -v taskset >/dev/null; then
  cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
  pin=(taskset -c "$cpu")
  echo "pinned to core $cpu; load: $(cut -d' ' -f1-3 /proc/loadavg)"
fi

# One whole process: "wall-us cpu-us peak-KiB exit".
run() { "${pin[@]}" "$timed" "$@"; }
field() { echo "$1" | cut -d' ' -f"$2"; }
ok() { [ "$(field "$1" 4)" = 0 ] || { echo "a run failed: $1" >&2; exit 1; }; }

wallRatios=() cpuRatios=() openWall=() catWall=() peaks=()
for ((i = 1; i <= PAIRS; i++)); do
  o=$(run "$program" open "$file"); ok "$o"
  c=$(run cat "$file"); ok "$c"
  openWall+=("$(field "$o" 1)") catWall+=("$(field "$c" 1)") peaks+=("$(field "$o" 3)")
  wallRatios+=("$(awk -v a="$(field "$o" 1)" -v b="$(field "$c" 1)" 'BEGIN { printf "%.3f", a / b }')")
  cpuRatios+=("$(awk -v a="$(field "$o" 2)" -v b="$(field "$c" 2)" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 1) }')")
  awk -v i="$i" -v ow="$(field "$o" 1)" -v cw="$(field "$c" 1)" -v oc="$(field "$o" 2)" -v cc="$(field "$c" 2)" \
    -v peak="$(field "$o" 3)" 'BEGIN { printf "pair %2d: wall %7.1f / %5.1f ms = %5.2f, cpu %7.1f / %5.1f ms, peak %d KiB\n",
                                       i, ow / 1000, cw / 1000, ow / cw, oc / 1000, cc / 1000, peak }'
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median wall clock: open $(awk -v v="$(median "${openWall[@]}")" 'BEGIN { printf "%.1f", v / 1000 }') ms," \
  "cat $(awk -v v="$(median "${catWall[@]}")" 'BEGIN { printf "%.1f", v / 1000 }') ms"
echo "median ratio to cat (wall): $(median "${wallRatios[@]}")"
echo "median ratio to cat (CPU): $(median "${cpuRatios[@]}")"
peak="$(median "${peaks[@]}")"
echo "peak memory: $peak KiB = $(awk -v p="$peak" -v s="$size" 'BEGIN { printf "%.2f", p * 1024 / s }') x the file"
# The program's own phases, from one more pinned run on a copy.
cp "$file" "$work/grupp/bin/phases.bin"
"${pin[@]}" "$program" open "$work/grupp/bin/phases.bin" --phases 2>&1 | sed 's/^/phase: /'

# The save beside fwrite + fsync of the same bytes, in one process.
out="$work/save.csv"
"${pin[@]}" "$BUILD/bench/samtrak_bench" --benchmark_filter='BM_(SaveLargeGroup|WriteSameBytes)/' \
  --benchmark_format=csv >"$out" 2>/dev/null
save="$(awk -F, '/^"BM_SaveLargeGroup/ { print $3 }' "$out")"
write="$(awk -F, '/^"BM_WriteSameBytes/ { print $3 }' "$out")"
echo "save $save ms, fwrite + fsync $write ms: ratio $(awk -v a="$save" -v b="$write" 'BEGIN { printf "%.2f", a / b }')"
