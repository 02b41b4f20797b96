#!/usr/bin/env bash
# Reading speed of SIE files: a Release build of the SIE reading benchmark,
# then six runs on the export-shaped 50 MB file, each beside `wc -l` on the
# same file, alternating and pinned to one core so that other work on the
# machine disturbs both alike; every rate is over the CPU time (user and
# system) that the reading took. Prints the best and the median MB/s of line
# reading (each line copied, and each line in its place in the reader's
# piece), of reading with the fields an import takes, of reading with every
# field of the vouchers taken, and of `wc -l`, with the ratios to `wc -l`;
# then the peak memory of reading the 5 MB and the 50 MB file, one process
# each, which must lie within 1 MiB of each other. With SAMTRAK_BENCH_IMPORT=1
# also the whole import of one company's file (the import benchmark of
# bench/SieImportBench.cpp: reading, mapping, balances), six runs each
# beside `wc -l` on the same file, with its CPU time over that of `wc -l`
# and the growth of its peak memory.
#
#   SAMTRAK_BENCH_CORE   the core to pin to (default: the last one)
#   SAMTRAK_BENCH_SHAPE  0 the export shape (default), 1 the sample vouchers
#   SAMTRAK_BENCH_BUILD  the Release build folder (default: build-bench)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
BUILD="${SAMTRAK_BENCH_BUILD:-$REPO_ROOT/build-bench}"
cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAMTRAK_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target samtrak_sie_bench -j "$JOBS" >/dev/null
bench="$BUILD/bench/samtrak_sie_bench"
core="${SAMTRAK_BENCH_CORE:-$(($(nproc) - 1))}"
shape="${SAMTRAK_BENCH_SHAPE:-0}"
runs=6

files="$(mktemp -d)"
trap 'rm -rf "$files"' EXIT
export SAMTRAK_BENCH_SIE_DIR="$files"

# A column of the benchmark's CSV output for the row whose name starts with
# the given text.
column() {
  awk -F, -v row="$2" -v name="$3" '
    NR == 1 || /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); at[$i] = i }; next }
    { gsub(/"/, "", $1) }
    index($1, row) == 1 { print $(at[name]); exit }' "$1"
}
# The best (largest) and the median of the numbers on standard input.
best_median() {
  sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                     printf "%.0f %.0f\n", v[NR], m }'
}

# Both files are made once, before anything is measured.
"$bench" --benchmark_filter="BM_SieReadLine/MB:[0-9]*/shape:$shape\$" --benchmark_min_time=0.01 >/dev/null 2>&1
file="$files/sie-$([ "$shape" = 0 ] && echo export || echo samples)-50MB.se"
size="$(stat -c %s "$file")"
echo "file: $(basename "$file"), $size bytes, $(wc -l <"$file") lines; pinned to core $core"
ten=()
for i in $(seq 10); do ten+=("$file"); done

out="$files/run.csv"
lines=() inPlace=() fields=() every=() wcs=()
peak=()
for run in $(seq 1 "$runs"); do
  taskset -c "$core" "$bench" --benchmark_filter="BM_SieRead(Line|LineInPlace|Fields|EveryField)/MB:50/shape:$shape\$" \
    --benchmark_format=csv >"$out" 2>/dev/null
  line="$(column "$out" BM_SieReadLine/ bytes_per_second)"
  place="$(column "$out" BM_SieReadLineInPlace bytes_per_second)"
  field="$(column "$out" BM_SieReadFields bytes_per_second)"
  all="$(column "$out" BM_SieReadEveryField bytes_per_second)"
  # wc -l reads the file ten times in one process, so that starting the
  # process weighs little beside the reading.
  cpu="$( { TIMEFORMAT='%3U %3S'; time taskset -c "$core" wc -l "${ten[@]}" >/dev/null; } 2>&1)"
  wc_rate="$(awk -v b="$size" -v t="$cpu" 'BEGIN { split(t, s, " "); printf "%.0f", 10 * b / (s[1] + s[2]) / 1e6 }')"
  line="$(awk -v r="$line" 'BEGIN { printf "%.0f", r / 1e6 }')"
  place="$(awk -v r="$place" 'BEGIN { printf "%.0f", r / 1e6 }')"
  field="$(awk -v r="$field" 'BEGIN { printf "%.0f", r / 1e6 }')"
  all="$(awk -v r="$all" 'BEGIN { printf "%.0f", r / 1e6 }')"
  echo "run $run: lines $line MB/s, in place $place MB/s, fields $field MB/s, every field $all MB/s, wc -l $wc_rate MB/s"
  lines+=("$line") inPlace+=("$place") fields+=("$field") every+=("$all") wcs+=("$wc_rate")
done

read -r line_best line_median < <(printf '%s\n' "${lines[@]}" | best_median)
read -r place_best place_median < <(printf '%s\n' "${inPlace[@]}" | best_median)
read -r field_best field_median < <(printf '%s\n' "${fields[@]}" | best_median)
read -r every_best every_median < <(printf '%s\n' "${every[@]}" | best_median)
read -r wc_best wc_median < <(printf '%s\n' "${wcs[@]}" | best_median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
echo "wc -l:  best $wc_best MB/s, median $wc_median MB/s"
echo "lines:  best $line_best MB/s, median $line_median MB/s;" \
  "wc -l is $(ratio "$wc_best" "$line_best")x faster (best), $(ratio "$wc_median" "$line_median")x (median)"
echo "in place: best $place_best MB/s, median $place_median MB/s;" \
  "wc -l is $(ratio "$wc_best" "$place_best")x faster (best), $(ratio "$wc_median" "$place_median")x (median)"
echo "fields: best $field_best MB/s, median $field_median MB/s;" \
  "wc -l is $(ratio "$wc_best" "$field_best")x faster (best), $(ratio "$wc_median" "$field_median")x (median)"
echo "every field: best $every_best MB/s, median $every_median MB/s;" \
  "wc -l is $(ratio "$wc_best" "$every_best")x faster (best), $(ratio "$wc_median" "$every_median")x (median)"

# Peak memory: one process per size, reading with every field taken.
for mb in 5 50; do
  taskset -c "$core" "$bench" --benchmark_filter="BM_SieReadFields/MB:$mb/shape:$shape\$" \
    --benchmark_format=csv >"$out" 2>/dev/null
  peak["$mb"]="$(column "$out" BM_SieReadFields peak_rss_kB)"
done
difference=$((${peak[50]%.*} - ${peak[5]%.*}))
echo "peak memory: 5 MB file ${peak[5]%.*} kB, 50 MB file ${peak[50]%.*} kB, difference $difference kB"
[ "${difference#-}" -le 1024 ] || { echo "peak memory grows with the file" >&2; exit 1; }

[ "${SAMTRAK_BENCH_IMPORT:-0}" = 1 ] || exit 0

# The whole import of one company, beside wc -l on its file.
cmake --build "$BUILD" --target samtrak_bench -j "$JOBS" >/dev/null
importBench="$BUILD/bench/samtrak_bench"
imports=() importWcs=() growth=()
for run in $(seq 1 "$runs"); do
  taskset -c "$core" "$importBench" --benchmark_filter='BM_SieImport/5000/' --benchmark_format=csv \
    >"$out" 2>/dev/null
  importFile="$files/sie-import-5000.se"
  importSize="$(stat -c %s "$importFile")"
  # Milliseconds of CPU time per import.
  import="$(column "$out" BM_SieImport cpu_time)"
  ten=()
  for i in $(seq 10); do ten+=("$importFile"); done
  cpu="$( { TIMEFORMAT='%3U %3S'; time taskset -c "$core" wc -l "${ten[@]}" >/dev/null; } 2>&1)"
  wcMs="$(awk -v t="$cpu" 'BEGIN { split(t, s, " "); printf "%.1f", (s[1] + s[2]) * 100 }')"
  grew="$(column "$out" BM_SieImport peak_rss_growth_kB)"
  echo "import run $run: $importSize bytes, import $(awk -v v="$import" 'BEGIN { printf "%.1f", v }') ms," \
    "wc -l $wcMs ms, ratio $(ratio "$import" "$wcMs"), peak memory growth ${grew%.*} kB"
  imports+=("$import") importWcs+=("$wcMs") growth+=("${grew%.*}")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
importMedian="$(median "${imports[@]}")"
wcMedian="$(median "${importWcs[@]}")"
echo "import: median $(awk -v v="$importMedian" 'BEGIN { printf "%.1f", v }') ms CPU, wc -l median $wcMedian ms;" \
  "the import takes $(ratio "$importMedian" "$wcMedian")x the time of wc -l (median)"
