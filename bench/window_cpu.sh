#!/usr/bin/env bash
# Measures the window program on a virtual 60 Hz screen (Xvfb) under openbox:
#   - start-up: from launch until the blue mesh is on the screen;
#   - CPU use of the whole process (all threads) over SECONDS with the cross grid on and the
#     masses orbiting, then over SECONDS while paused;
#   - peak resident memory;
#   - the CPU time the tool takes for as many frames as the window shows in SECONDS at 60 Hz
#     (start-masses, cross grid on), and the window's CPU time over the tool's.
# Usage: bench/window_cpu.sh [BINARY] [SECONDS] [TOOL] [START WORDS] [SETTLE]
#   (default build/release/src/ui/raumwogen, 10, raumwogen-render beside the window's folder,
#   none, 2; "probe=46,66" measures with the measuring window open beside the main one;
#   SETTLE is the seconds from "Massen bewegen" to the measuring: 36 and more measure the
#   measuring window once its first spectrum, 2 048 frames after the click, is there)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/release/src/ui/raumwogen}"
seconds="${2:-10}"
tool="${3:-$(dirname "$binary")/../render/raumwogen-render}"
read -r -a words <<<"${4:-}"
settle="${5:-2}"
say() { printf '==> %s\n' "$*" >&2; }
[ -x "$binary" ] || { echo "no program at $binary (build it with scripts/run first)" >&2; exit 2; }
[ -x "$tool" ] || { echo "no tool at $tool" >&2; exit 2; }

tmp="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$tmp/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

# CPU time of every thread of the process so far, in nanoseconds.
cpu_ns() {
  local total=0 task
  for task in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$task"))); done
  echo "$total"
}
blue_pixels() {
  import -window root -crop 800x600+0+0 +repage "$tmp/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$tmp/shot.png" -alpha off -format %c histogram:info:- \
    | awk '/#0000FF/ {n = $1 + 0} END {print n + 0}'
}

start_ns="$(date +%s%N)"
"$binary" "${words[@]}" >"$tmp/app.log" 2>&1 &
app=$!
pids+=("$app")
# A screenshot takes a while; the mesh was on the screen by the time the first screenshot
# that shows it began, so that moment is the figure (an upper bound).
while :; do
  poll_ns="$(date +%s%N)"
  [ "$(blue_pixels)" -ge 2000 ] && break
  [ $(((poll_ns - start_ns) / 1000000)) -lt 10000 ] || { echo "no mesh after 10 s" >&2; exit 1; }
done
startup_ms=$(((poll_ns - start_ns) / 1000000))
say "start-up to the mesh on the screen: at most ${startup_ms} ms"

wid="$(xdotool search --onlyvisible --name '^Raumwogen$' | head -n 1)"
ox="$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print $4}')"
oy="$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $4}')"
click() { xdotool mousemove $((ox + $1)) $((oy + $2)) sleep 0.1 click 1; }

measure() {
  local before after
  before="$(cpu_ns "$app")"
  sleep "$seconds"
  after="$(cpu_ns "$app")"
  awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN {printf "%.2f", ns / (s * 1e7)}'
}

click 576 648  # "Massen bewegen"
sleep "$settle"
running="$(measure)"
say "running (cross grid, masses orbiting): ${running} % of one core over ${seconds} s"
click 576 696  # "Pause"
sleep 1
paused="$(measure)"
say "paused: ${paused} % of one core over ${seconds} s"
peak_kb="$(awk '/VmHWM/ {print $2}' "/proc/$app/status")"
say "peak resident memory: ${peak_kb} kB"
click 907 696  # "Ende"
wait "$app"

# The tool computes the same kind of frames without showing them: its CPU time (user and
# system, in milliseconds) for 60 frames a second over SECONDS, the best of five runs.
frames=$((60 * seconds))
tool_ms=""
for _ in 1 2 3 4 5; do
  ms="$( { TIMEFORMAT='%3U %3S'; time "$tool" start-masses frames "$frames" >/dev/null; } 2>&1 \
    | awk '{printf "%d", ($1 + $2) * 1000}')"
  if [ -z "$tool_ms" ] || [ "$ms" -lt "$tool_ms" ]; then tool_ms="$ms"; fi
done
tool_frame_us="$(awk -v ms="$tool_ms" -v n="$frames" 'BEGIN {printf "%.1f", ms * 1000 / n}')"
# The window's CPU per second over the tool's for 60 frames.
ratio="$(awk -v p="$running" -v ms="$tool_ms" -v s="$seconds" 'BEGIN {printf "%.2f", p * 10 * s / ms}')"
say "tool: ${tool_ms} ms for ${frames} frames, ${tool_frame_us} us a frame"
say "window over tool for the same frames: ${ratio}"
printf 'startup_ms %s\nrunning_percent %s\npaused_percent %s\npeak_rss_kb %s\n' \
  "$startup_ms" "$running" "$paused" "$peak_kb"
printf 'tool_frame_us %s\nwindow_over_tool %s\n' "$tool_frame_us" "$ratio"
