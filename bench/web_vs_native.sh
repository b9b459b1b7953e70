#!/usr/bin/env bash
# The WebAssembly tool under Node.js against the native one, in one run on one machine:
# `raumwogen-render start-masses frames 2000` (cross grid, masses orbiting) five times each,
# native and Node.js taking turns, and `frames 0` for the start alone; prints the median
# times, the ratios of the whole runs and of a frame (the start taken off), the same for the
# fastest runs, and the stages of a frame timed by the same clock program natively and under
# Node.js.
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
awk -v n="$(median "${native_times[@]}")" -v w="$(median "${web_times[@]}")" \
  -v n0="$(median "${native_starts[@]}")" -v w0="$(median "${web_starts[@]}")" 'BEGIN {
  printf "native:  %.3f s, start %.3f s: %.3f ms a frame\n", n, n0, (n - n0) / 2
  printf "Node.js: %.3f s, start %.3f s: %.3f ms a frame\n", w, w0, (w - w0) / 2
  printf "ratio:   %.2f for the whole runs, %.2f a frame\n", w / n, (w - w0) / (n - n0)
}'
# On a shared machine other work slows some runs by seconds at a time; the fastest run of
# each side is the one it disturbed least.
awk -v n="$(fastest "${native_times[@]}")" -v w="$(fastest "${web_times[@]}")" \
  -v n0="$(fastest "${native_starts[@]}")" -v w0="$(fastest "${web_starts[@]}")" 'BEGIN {
  printf "fastest: native %.3f s, Node.js %.3f s: ratio %.2f for the whole runs, %.2f a frame\n",
    n, w, w / n, (w - w0) / (n - n0)
}'

say "the stages of a frame, natively"
"$native_build/bench/raumwogen_stage_clock"
say "the stages of a frame, WebAssembly under Node.js"
node "$web_build/raumwogen_stage_clock.js"
