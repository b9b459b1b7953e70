#!/usr/bin/env bash
# The real window program's frames per second of the wall clock, seen from outside: on a
# virtual screen (Xvfb, openbox), a click on node (46, 66) of the drawing puts the probe there
# afresh, so that the measuring window's line "Mit dem Werkzeug wiederholen" names every frame
# computed so far; its button "Kopieren" puts that line on the X clipboard, where xclip reads
# it. Two such readings ten seconds apart, after the program has settled:
#   - at tempo 1, 60 frames a second within 2 %;
#   - after the key "-" (tempo 1/2), 30 frames a second within 2 %.
# Usage: clock_e2e.sh BINARY TOOL   (TOOL: raumwogen-render, for the node's screen point)
set -euo pipefail

if [ "$#" -ne 2 ]; then
  echo "usage: $0 BINARY TOOL" >&2
  exit 2
fi
binary="$1"
render_tool="$2"

test_name=clock_e2e
source "$(dirname "$0")/virtual_screen.sh"

[ -x "$binary" ] || fail "no program at $binary"
[ -x "$render_tool" ] || fail "no tool at $render_tool"
for tool in Xvfb openbox xdotool xwininfo xprop xclip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages xvfb openbox xdotool x11-utils xclip)"
done

# Seconds counted for each rate, and the settling before the first reading.
measured=10
settle=3

export LANGUAGE=de
start_screen 1920x1200

"$render_tool" frames 1 points "$tmp/points.txt"
read -r probe_x probe_y < <(awk '$1 == 46 && $2 == 66 { print $3, $4 }' "$tmp/points.txt")
[ -n "$probe_y" ] || fail "no screen point of node (46, 66) from $render_tool points"

say "display $DISPLAY; starting the program with the measuring window open"
"$binary" probe=46,66 >"$tmp/raumwogen.log" 2>&1 &
app_pid=$!
wid="$(timeout 10 xdotool search --sync --onlyvisible --name '^Raumwogen$' | head -n 1)" ||
  fail "no window named Raumwogen appeared within 10 s"
meter_wid="$(timeout 10 xdotool search --sync --onlyvisible --name '^Messung$' | head -n 1)" ||
  fail "no measuring window appeared within 10 s"
# Where a window's client area lies on the screen, once the window manager has placed it.
origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    END {print x, y}'
}
before="" now=""
settled() {
  now="$(origin "$wid") $(origin "$meter_wid")"
  [ "$now" = "$before" ] && return 0
  before="$now"
  return 1
}
sleep 0.5
wait_for 5 "the windows to settle" settled
read -r main_x main_y < <(origin "$wid")
read -r meter_x meter_y < <(origin "$meter_wid")
say "main window at ($main_x,$main_y), measuring window at ($meter_x,$meter_y)"
# Opened by the start word before the window manager had maximized the main window, it still
# stands beside its controls (1013 pixels wide), not over them.
[ "$meter_x" -gt $((main_x + 1013)) ] && [ "$meter_y" -lt $((main_y + 100)) ] ||
  fail "the measuring window at ($meter_x,$meter_y) is not beside the main window's controls"
# "Kopieren" (Button3 of the measuring window's design: 184, 479, 64 x 25).
copy_x=$((meter_x + 184 + 32)) copy_y=$((meter_y + 479 + 12))

# Frames computed so far, and the wall clock's nanoseconds when the click that asked for them
# reached the screen: the click on the node renews the line, "Kopieren" copies it, and the
# frames are the sum of its "frames N".
reading_frames=0 reading_ns=0
read_frames() {
  local line before_ns after_ns
  xdotool mousemove $((main_x + probe_x)) $((main_y + probe_y))
  sleep 0.1
  before_ns="$(date +%s%N)"
  xdotool click 1
  after_ns="$(date +%s%N)"
  reading_ns=$(((before_ns + after_ns) / 2))
  printf '' | xclip -selection clipboard -i
  # The click raised the main window, which may lie over the measuring window.
  xdotool windowactivate --sync "$meter_wid" >/dev/null 2>&1 || true
  xdotool mousemove "$copy_x" "$copy_y" sleep 0.1 click 1
  copied() {
    line="$(xclip -selection clipboard -o 2>/dev/null)" || return 1
    [[ "$line" == raumwogen-render* ]]
  }
  wait_for 3 "the copied command line on the clipboard" copied
  reading_frames="$(tr ' ' '\n' <<<"$line" | awk 'p == "frames" {n += $1} {p = $1} END {print n + 0}')"
}

# Reads twice, `measured` seconds apart, and checks the frames a second against `rate`.
check_rate() {
  local rate="$1" what="$2" frames0 ns0 per_second
  sleep "$settle"
  read_frames
  frames0="$reading_frames" ns0="$reading_ns"
  sleep "$measured"
  read_frames
  per_second="$(awk -v f=$((reading_frames - frames0)) -v ns=$((reading_ns - ns0)) \
    'BEGIN {printf "%.2f", f * 1e9 / ns}')"
  say "$what: $((reading_frames - frames0)) frames in $(((reading_ns - ns0) / 1000000)) ms, $per_second a second"
  awk -v r="$per_second" -v want="$rate" 'BEGIN {exit !(r >= want * 0.98 && r <= want * 1.02)}' ||
    fail "$what: $per_second frames a second, not $rate within 2 %"
  say "ok: $what: $per_second frames a second"
}

check_rate 60 "tempo 1"
xdotool key minus
check_rate 30 "tempo 1/2 (key -)"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
say "all checks passed"
