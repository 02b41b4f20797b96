#!/usr/bin/env bash
# The print road against cairo alone: the 100-page ledger table job written
# to a PDF file by the program's print road (bench/printpdf, Release) and by
# the reference program that draws the same pages with cairo alone
# (shared/bench/pdf_cairo_only.c, with --fsync as the program's writer
# flushes its file). Both run as whole processes, one after the other,
# PAIRS times (21 unless set, at least 15), pinned to one core (BENCH_CPU,
# the last core unless set) where taskset exists. Prints the median of the
# per-pair ratios of wall-clock time and of CPU time (user + system, steadier
# on a machine others are building on), the medians of both programs and of
# their start-up alone, and the program's phases. The two files must read
# the same (pdftotext -layout).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PAIRS="${PAIRS:-21}"
[ "$PAIRS" -ge 15 ] || { echo "at least 15 pairs" >&2; exit 2; }
# SAMTRAK_BENCH_BUILD names another Release build folder.
BUILD="${SAMTRAK_BENCH_BUILD:-$REPO_ROOT/build-bench}"

shared=""
for candidate in "${SAMTRAK_SHARED:-}" "$REPO_ROOT/../shared" "$REPO_ROOT/../../shared"; do
  if [ -n "$candidate" ] && [ -f "$candidate/bench/pdf_cairo_only.c" ]; then shared="$candidate"; break; fi
done
[ -n "$shared" ] || { echo "shared/bench/pdf_cairo_only.c not found (set SAMTRAK_SHARED)" >&2; exit 2; }

cmake -S "$REPO_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAMTRAK_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target samtrak_print_pdf samtrak_timed_run -j "$JOBS" >/dev/null
# shellcheck disable=SC2046
cc -O2 "$shared/bench/pdf_cairo_only.c" $(pkg-config --cflags --libs cairo) -lm -o "$BUILD/pdf_cairo_only"
# PRINT_PDF times another build of the driver (an earlier commit's, say).
program="${PRINT_PDF:-$BUILD/bench/samtrak_print_pdf}"
reference="$BUILD/pdf_cairo_only"
timed="$BUILD/bench/samtrak_timed_run"

work="$(mktemp -d "$BUILD/bench-print-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The same pages: the texts and their layout as pdftotext reads them (the
# date line's minute may turn between the two runs: one more try).
same=0
for try in 1 2; do
  "$program" "$work/program.pdf"
  "$reference" "$work/reference.pdf" --fsync
  if cmp -s <(pdftotext -layout "$work/program.pdf" -) <(pdftotext -layout "$work/reference.pdf" -); then
    same=1
    break
  fi
done
[ "$same" = 1 ] || { echo "the program's PDF does not read as the reference's" >&2; exit 1; }

pin=()
if command -v taskset >/dev/null; then
  cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
  pin=(taskset -c "$cpu")
  echo "pinned to core $cpu"
else
  echo "taskset missing: not pinned"
fi

# One whole process: "wall-us cpu-us peak-KiB exit" (the timer is pinned
# and its child inherits the core, so taskset itself is not timed).
run() { "${pin[@]}" "$timed" "$@"; }
field() { echo "$1" | cut -d' ' -f"$2"; }
ok() { [ "$(field "$1" 4)" = 0 ] || { echo "a run failed: $1" >&2; exit 1; }; }

wallRatios=() cpuRatios=() programWall=() referenceWall=() programCpu=() referenceCpu=()
startProgram=() startReference=()
for ((i = 1; i <= PAIRS; i++)); do
  p=$(run "$program" "$work/program.pdf"); ok "$p"
  r=$(run "$reference" "$work/reference.pdf" --fsync); ok "$r"
  # Start and end alone: the program without a job, the reference
  # without arguments (it prints its usage).
  sp=$(run "$program"); ok "$sp"
  sr=$(run "$reference")
  programWall+=("$(field "$p" 1)") referenceWall+=("$(field "$r" 1)")
  programCpu+=("$(field "$p" 2)") referenceCpu+=("$(field "$r" 2)")
  startProgram+=("$(field "$sp" 1)") startReference+=("$(field "$sr" 1)")
  wallRatios+=("$(awk -v p="$(field "$p" 1)" -v r="$(field "$r" 1)" 'BEGIN { printf "%.4f", p / r }')")
  cpuRatios+=("$(awk -v p="$(field "$p" 2)" -v r="$(field "$r" 2)" 'BEGIN { printf "%.4f", p / r }')")
  awk -v i="$i" -v pw="$(field "$p" 1)" -v rw="$(field "$r" 1)" -v pc="$(field "$p" 2)" -v rc="$(field "$r" 2)" \
    'BEGIN { printf "pair %2d: wall %6.1f / %6.1f ms = %.3f, cpu %6.1f / %6.1f ms = %.3f\n",
             i, pw / 1000, rw / 1000, pw / rw, pc / 1000, rc / 1000, pc / rc }'
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1000 }'; }

echo "median wall clock: program $(ms "$(median "${programWall[@]}")") ms, cairo alone $(ms "$(median "${referenceWall[@]}")") ms"
echo "median CPU time:   program $(ms "$(median "${programCpu[@]}")") ms, cairo alone $(ms "$(median "${referenceCpu[@]}")") ms"
echo "median start-up:   program $(ms "$(median "${startProgram[@]}")") ms, cairo alone $(ms "$(median "${startReference[@]}")") ms"
# The program's own phases, from one more pinned run.
"${pin[@]}" "$program" "$work/program.pdf" 100 --phases 2>&1 | sed 's/^/phase: /'
echo "median ratio (CPU time): $(median "${cpuRatios[@]}")"
echo "median ratio: $(median "${wallRatios[@]}")"
