#!/usr/bin/env bash
# Times Corvane from start to its first painted model chooser against a
# minimal Qt Widgets program started the same way, alternating the two, and
# prints the median of each and their ratio.
#
#   bench/startup.sh [build folder] [rounds]
#
# The build folder must hold bin/corvane and bin/startup_baseline (a build
# with -DBUILD_BENCH=ON; default build/bench, as `make bench` makes it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
rounds="${2:-15}"
build="$(cd "$build" && pwd)"
corvane="$build/bin/corvane"
baseline="$build/bin/startup_baseline"
for program in "$corvane" "$baseline"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing (build with -DBUILD_BENCH=ON)" >&2; exit 1; }
done

# Both run offscreen in an empty working folder (no ini file, no logo).
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

run_ms() {
  local start end
  start=$(date +%s%N)
  (cd "$work/run" && "$@" >/dev/null 2>&1) || { echo "startup.sh: $1 failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One warm-up run of each (file cache, font cache).
run_ms "$corvane" --quit-after-first-paint >/dev/null
run_ms "$baseline" >/dev/null

corvane_times=()
baseline_times=()
for ((i = 0; i < rounds; ++i)); do
  corvane_times+=("$(run_ms "$corvane" --quit-after-first-paint)")
  baseline_times+=("$(run_ms "$baseline")")
done

c=$(printf '%s\n' "${corvane_times[@]}" | median)
b=$(printf '%s\n' "${baseline_times[@]}" | median)
awk -v c="$c" -v b="$b" -v n="$rounds" 'BEGIN {
  printf "start to first paint, median of %d runs (microseconds)\n", n
  printf "  corvane   %10.0f\n", c
  printf "  baseline  %10.0f\n", b
  printf "  ratio     %10.2f  (goal: under 1.50)\n", c / b
}'
