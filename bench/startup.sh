#!/usr/bin/env bash
# Times Corvane from start to its first painted model chooser against a
# minimal Qt Widgets program started the same way, in rounds of one start
# of each, the one started first turning from round to round. It prints the
# median of each, the median ratio with the interval around it (each two
# rounds in a row make one figure, the geometric mean of their ratios), and
# the verdict by the rule the benchmark programs use (bench/PairedVerdict.h,
# through bin/ratio_verdict): the goal is met when the whole interval lies
# under it, missed when it lies at or above it, and the run is too noisy to
# tell when the goal lies inside it.
#
#   bench/startup.sh [build folder] [rounds]
#
# The build folder must hold bin/corvane, bin/startup_baseline and
# bin/ratio_verdict (a build with -DBUILD_BENCH=ON; default build/bench, as
# `make bench` makes it).
#
# Both are timed on an X server, where a window is shown as a user sees it:
# the one $DISPLAY names when it answers, else a private Xvfb started for the
# run. Only where neither is there do they run on the offscreen platform,
# which skips the display server and so does not time what a user sees; the
# report says which platform was measured.
set -euo pipefail
goal=1.50
usage="usage: bench/startup.sh [BUILD_FOLDER] [ROUNDS]
Times Corvane from its start to its first painted model chooser against the
smallest Qt Widgets window shown the same way, ROUNDS times each in turn
(default 30; each two rounds make one figure), with the programs of
BUILD_FOLDER (default build/bench, built with -DBUILD_BENCH=ON), and says
whether the goal (a ratio under $goal) was met, was missed, or whether the
run was too noisy to tell."
for arg in "$@"; do
  case "$arg" in
    --help|-h) echo "$usage"; exit 0 ;;
    -*) echo "startup.sh: unknown option $arg" >&2; echo "$usage" >&2; exit 2 ;;
  esac
done
[ $# -le 2 ] || { echo "startup.sh: too many arguments" >&2; echo "$usage" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
rounds="${2:-30}"
[[ "$rounds" =~ ^[0-9]+$ ]] && ((rounds >= 2)) || { echo "startup.sh: ROUNDS must be a whole number, 2 or more" >&2; echo "$usage" >&2; exit 2; }
[ -d "$build" ] || { echo "startup.sh: no build folder $build" >&2; echo "$usage" >&2; exit 2; }
build="$(cd "$build" && pwd)"
corvane="$build/bin/corvane"
baseline="$build/bin/startup_baseline"
verdict="$build/bin/ratio_verdict"
for program in "$corvane" "$baseline" "$verdict"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing (build with -DBUILD_BENCH=ON)" >&2; exit 1; }
done

# Both run in an empty working folder (no ini file, no logo).
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run"

# True when the baseline starts, paints and ends on the platform set now.
platform_works() {
  (cd "$work/run" && timeout 60 "$baseline" >/dev/null 2>&1) 2>/dev/null
}

# Starts Xvfb on a free display and sets DISPLAY to it; false when there is
# no Xvfb or it does not come up. Xvfb writes its display number to the
# pipe once it accepts clients.
start_xvfb() {
  command -v Xvfb >/dev/null 2>&1 || return 1
  local pipe="$work/xvfb.display" number=""
  mkfifo "$pipe"
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$pipe" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 30 number <"$pipe" || true
  if [ -z "$number" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return 1
  fi
  export DISPLAY=":$number"
}

# The platform to measure on, tried in order; `where` names it in the report.
export QT_QPA_PLATFORM=xcb
where=""
if [ -n "${DISPLAY:-}" ] && platform_works; then
  where="an X server (xcb on display $DISPLAY)"
elif start_xvfb && platform_works; then
  where="an X server (xcb on Xvfb display $DISPLAY, started for this run)"
else
  export QT_QPA_PLATFORM=offscreen
  unset DISPLAY
  platform_works || { echo "startup.sh: $baseline does not start even on the offscreen platform" >&2; exit 1; }
  where="the offscreen platform: no X server answered and none could be started (install xvfb);
  this leaves out the display server and is not what a user sees, and ratios run higher here"
fi

run_us() {
  local start end
  start=$(date +%s%N)
  (cd "$work/run" && "$@" >/dev/null 2>&1) || { echo "startup.sh: $1 failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

# One warm-up run of each (file cache, font cache); the baseline had its own
# when the platform was tried.
run_us "$corvane" --quit-after-first-paint >/dev/null

# Each round is a pair, "corvane baseline", the one started first turning.
pairs=""
for ((i = 0; i < rounds; ++i)); do
  if ((i % 2 == 0)); then
    c=$(run_us "$corvane" --quit-after-first-paint)
    b=$(run_us "$baseline")
  else
    b=$(run_us "$baseline")
    c=$(run_us "$corvane" --quit-after-first-paint)
  fi
  pairs+="$c $b"$'\n'
done

judged=$(printf '%s' "$pairs" | "$verdict" "$goal")
echo "measured on $where"
# The ratio and the bounds of its interval are shown to two decimals, or to
# as many more as it takes to stay on their own side of the goal, so that the
# verdict can be read from the numbers shown: an upper bound of 1.4996 is not
# shown as 1.50 beside "met".
awk -v line="$judged" -v goal="$goal" -v rounds="$rounds" '
function shown(x,    digits, text) {
  for (digits = 2; digits < 17; ++digits) {
    text = sprintf("%." digits "f", x)
    if ((text + 0 < goal + 0) == (x + 0 < goal + 0))
      break
  }
  return text
}
BEGIN {
  split(line, f, " ")
  n = f[1]; c = f[2]; b = f[3]; ratio = f[4]; lower = f[5]; upper = f[6]; sure = f[7]; said = f[8]
  printf "start to first paint, %d rounds in turn, %d figures of two rounds each (microseconds, medians)\n", rounds, n
  printf "  corvane   %10.0f\n", c
  printf "  baseline  %10.0f\n", b
  printf "  ratio     %10s  (goal: under %.2f)\n", shown(ratio), goal
  if (lower ~ /inf/)
    printf "  interval  none: too few figures (6 at least)\n"
  else
    printf "  interval  %s .. %s  (%.1f%% sure to hold the median ratio)\n", shown(lower), shown(upper), sure
  if (said == "met")
    printf "goal met: Corvane takes %s times as long as the baseline to its first paint\n", shown(ratio)
  else if (said == "missed")
    printf "GOAL MISSED: Corvane takes %s times as long as the baseline to its first paint; the goal is under %.2f\n", shown(ratio), goal
  else
    printf "too noisy to tell: Corvane takes %s times as long as the baseline to its first paint, but the interval does not clear the goal (under %.2f); run again on a quiet machine or with more rounds\n", shown(ratio), goal
}'
