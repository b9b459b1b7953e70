#!/usr/bin/env bash
# The WebAssembly tool under Node.js against the native one, in one run on one machine:
# `raumwogen-render start-masses frames 2000` (cross grid, masses orbiting) five times each,
# native and Node.js taking turns; prints the median times, the ratio, and the stages of a
# frame timed by the same clock program natively and under Node.js.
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

say "timing start-masses frames 2000, native and under Node.js by turns, 5 times each"
native_times=() web_times=()
for run in 1 2 3 4 5; do
  native_times+=("$(seconds "$native" start-masses frames 2000)")
  web_times+=("$(seconds node "$web" start-masses frames 2000)")
  say "run $run: native ${native_times[-1]} s, Node.js ${web_times[-1]} s"
done
native_median="$(median "${native_times[@]}")" web_median="$(median "${web_times[@]}")"
awk -v n="$native_median" -v w="$web_median" 'BEGIN {
  printf "native:  %.3f s (%.3f ms a frame)\n", n, n / 2
  printf "Node.js: %.3f s (%.3f ms a frame)\n", w, w / 2
  printf "ratio:   %.2f\n", w / n
}'

say "the stages of a frame, natively"
"$native_build/bench/raumwogen_stage_clock"
say "the stages of a frame, WebAssembly under Node.js"
node "$web_build/raumwogen_stage_clock.js"
