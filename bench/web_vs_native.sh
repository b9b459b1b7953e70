#!/usr/bin/env bash
# The WebAssembly tool under Node.js against the native one, in one run on one machine:
# `raumwogen-render start-masses frames 2000` (cross grid, masses orbiting) five times each,
# native and Node.js taking turns, and `frames 0` for the start alone; prints the median
# times, the ratios of the whole runs and of a frame (the start taken off), the same for the
# fastest runs, the ratio a frame run by run (and their median), and the stages of a frame
# timed by the same clock program natively and under Node.js.
# Usage: bench/web_vs_native.sh [NATIVE_BUILD [WEB_BUILD]]   (default build/test, build/web:
# scripts/test and scripts/web make them)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

native_build="${1:-$ROOT/build/test}" web_build="${2:-$ROOT/build/web}"
native="$native_build/src/render/raumwogen-render" web="$web_build/raumwogen-render.js"
for file in "$native" "$web" "$native_build/bench/raumwogen_stage_clock" \
  "$web_build/raumwogen_stage_clock.js"; do
  [ -e "$file" ] || { say "missing $file (run scripts/test and scripts/web)"; exit 1; }
done

# Seconds that a command takes, to the millisecond.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(($# / 2 + 1))p"; }
fastest() { printf '%s\n' "$@" | sort -n | head -n 1; }

say "timing start-masses frames 2000 and frames 0 (the start alone), native and under Node.js"
say "by turns, 5 times each"
native_times=() web_times=() native_starts=() web_starts=()
for run in 1 2 3 4 5; do
  native_times+=("$(seconds "$native" start-masses frames 2000)")
  web_times+=("$(seconds node "$web" start-masses frames 2000)")
  native_starts+=("$(seconds "$native" start-masses frames 0)")
  web_starts+=("$(seconds node "$web" start-masses frames 0)")
  say "run $run: native ${native_times[-1]} s (start ${native_starts[-1]} s)," \
    "Node.js ${web_times[-1]} s (start ${web_starts[-1]} s)"
done
# The ratios of one figure of each side (of the whole runs, and of a frame with the start
# taken off): report LABEL NATIVE NATIVE_START WEB WEB_START.
report() {
  awk -v label="$1" -v n="$2" -v n0="$3" -v w="$4" -v w0="$5" 'BEGIN {
    printf "%s native %.3f s (start %.3f s, %.3f ms a frame), Node.js %.3f s (start %.3f s, %.3f ms a frame)\n",
      label, n, n0, (n - n0) / 2, w, w0, (w - w0) / 2
    printf "%s ratio %.2f for the whole runs, %.2f a frame\n", label, w / n, (w - w0) / (n - n0)
  }'
}
report "median: " "$(median "${native_times[@]}")" "$(median "${native_starts[@]}")" \
  "$(median "${web_times[@]}")" "$(median "${web_starts[@]}")"
# On a shared machine other work slows some runs by seconds at a time; the fastest run of
# each side is the one it disturbed least.
report "fastest:" "$(fastest "${native_times[@]}")" "$(fastest "${native_starts[@]}")" \
  "$(fastest "${web_times[@]}")" "$(fastest "${web_starts[@]}")"
# And the ratio a frame of each run's own four timings, taken within a few seconds of each
# other: a stretch of other work that slows one run slows its neighbours too.
pair_ratios=()
for i in "${!native_times[@]}"; do
  pair_ratios+=("$(awk -v n="${native_times[i]}" -v n0="${native_starts[i]}" \
    -v w="${web_times[i]}" -v w0="${web_starts[i]}" \
    'BEGIN { printf "%.2f\n", (w - w0) / (n - n0) }')")
done
say "ratio a frame, run by run: ${pair_ratios[*]}; median $(median "${pair_ratios[@]}")"

say "the stages of a frame, natively"
"$native_build/bench/raumwogen_stage_clock"
say "the stages of a frame, WebAssembly under Node.js"
node "$web_build/raumwogen_stage_clock.js"
