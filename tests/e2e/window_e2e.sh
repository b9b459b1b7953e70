#!/usr/bin/env bash
# Drives the real window program on a virtual screen (Xvfb, 1280x1024x24) with openbox as window
# manager, clicks its buttons like a user and checks the screen and the process:
#   - the window opens maximized and shows the blue mesh in the drawing area;
#   - with the masses moving, the picture changes; "Pause" freezes it, "Weiter" moves it on;
#   - "Info" covers the drawing area with the info picture, "Infobox schließen" uncovers it;
#   - after zoom 30 and then zoom 5 the screen holds nothing of the larger mesh: only what
#     changed is copied to the screen, and that is enough;
#   - "Ende" ends the process with status 0 within 2 s; so does Alt+F4 after a second start;
#   - given the tool: a click on node (46, 66) of the drawing (its screen point from the tool's
#     `points`) opens the measuring window beside the main one, over none of its controls; M
#     closes it, M opens it again, and Escape in it closes it.
# Usage: window_e2e.sh BINARY [INFO_JPG [TOOL]]   (INFO_JPG: the info picture to compare the
# screen with; TOOL: raumwogen-render) Screenshots are left in the working directory.
set -euo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 3 ]; then
  echo "usage: $0 BINARY [INFO_JPG [TOOL]]" >&2
  exit 2
fi
binary="$1"
info_jpg="${2:-}"
render_tool="${3:-}"
shots="$PWD"

test_name=window_e2e
source "$(dirname "$0")/virtual_screen.sh"

[ -x "$binary" ] || fail "no program at $binary"
for tool in Xvfb openbox xdotool xwininfo xprop import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages xvfb openbox xdotool x11-utils imagemagick)"
done

# Where the controls lie in the window's client area, read from the window's design.
design="$(dirname "$0")/../../src/ui/unit1_design.def"
[ -f "$design" ] || fail "no window design at $design"
# Sets ${VAR}X and ${VAR}Y to a point of control NAME: its centre, or UP pixels above its
# lower edge.
place() {
  local var="$1" name="$2" up="${3:-}" xy
  xy="$(awk -v name="$name" -v up="$up" -F'[(), ]+' '
    /^CONTROL\(/ { parent[$2] = $3; left[$2] = $4; top[$2] = $5; width[$2] = $6; height[$2] = $7 }
    END {
      if (!(name in left)) exit 1
      x = int(left[name] + width[name] / 2)
      y = up == "" ? int(top[name] + height[name] / 2) : top[name] + height[name] - up
      for (p = parent[name]; p != "Form1"; p = parent[p]) { x += left[p]; y += top[p] }
      print x, y
    }' "$design")" || fail "no control $name in $design"
  read -r "${var}X" "${var}Y" <<<"$xy"
}
place Masses Button8        # "Massen bewegen"
place Pause Button4         # "Pause", and "Weiter" in its place
place Info Button2          # "Info"
place End Button3           # "Ende"
place CloseInfo Button6     # "Infobox schließen"
place Zoom ScrollBar7 12    # near the zoom bar's lower end a click pages down
place Empty Panel1 313      # the program panel's empty top, where a click does nothing

start_screen 1280x1024

app_log="$shots/raumwogen.log"
wid="" origin_x=0 origin_y=0

# Starts the program and waits until its window is mapped, maximized and at rest.
start_program() {
  "$binary" >>"$app_log" 2>&1 &
  app_pid=$!
  wid="$(timeout 10 xdotool search --sync --onlyvisible --name '^Raumwogen$' | head -n 1)" \
    || fail "no window named Raumwogen appeared within 10 s (see $app_log)"
  maximized() {
    local state
    state="$(xprop -id "$wid" _NET_WM_STATE 2>/dev/null)" || return 1
    [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
  }
  wait_for 5 "the window to be maximized" maximized
  local before="" now
  settled() {
    now="$(xwininfo -id "$wid" | grep -E 'Absolute|Width|Height' | tr -s ' ')"
    [ "$now" = "$before" ] && return 0
    before="$now"
    return 1
  }
  wait_for 5 "the window to settle" settled
  origin_x="$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print $4}')"
  origin_y="$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $4}')"
  local width height
  width="$(xwininfo -id "$wid" | awk '/^ *Width:/ {print $2}')"
  height="$(xwininfo -id "$wid" | awk '/^ *Height:/ {print $2}')"
  say "window $wid: client area at ($origin_x,$origin_y), ${width}x${height}"
  if [ "$width" -lt 1013 ] || [ "$height" -lt 900 ]; then
    fail "the maximized window is too small: ${width}x${height}"
  fi
}

# True once the program has ended (it stays a zombie until it is waited for).
program_ended() {
  local stat
  stat="$(cat "/proc/$app_pid/stat" 2>/dev/null)" || return 0
  stat="${stat##*) }"
  [ "${stat%% *}" = Z ]
}

# Checks that the program ends within the given seconds from START_NS, with status 0.
expect_exit() {
  local seconds="$1" what="$2" start_ns="$3" status=0 elapsed_ms
  until program_ended; do
    elapsed_ms=$((($(date +%s%N) - start_ns) / 1000000))
    [ "$elapsed_ms" -le $((seconds * 1000)) ] || fail "the program still runs ${seconds}s after $what"
    sleep 0.05
  done
  elapsed_ms=$((($(date +%s%N) - start_ns) / 1000000))
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $what"
  say "ok: $what ends the program with status 0 (after ${elapsed_ms} ms)"
}

# Clicks at a point of the client area. (mousemove --sync would hang when the pointer is
# already there, as it is for "Weiter" after "Pause".)
click() {
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) sleep 0.1 click 1
}

# Saves the drawing area (client area top-left 800x600) as NAME.png.
shot() {
  import -window root -crop "800x600+${origin_x}+${origin_y}" +repage "$shots/$1.png"
}

# Number of pixels of the given colour in a screenshot.
count_colour() {
  convert "$shots/$1.png" -alpha off -format %c histogram:info:- \
    | awk -v c="#$2" '{for (i = 2; i <= NF; i++) if (toupper($i) == c) n = $1 + 0} END {print n + 0}'
}

differing_pixels() {
  compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true
}

rm -f "$app_log" "$shots"/e2e-*.png
say "first start"
start_program

# The default view: the mesh is drawn in pure blue on white.
blue=0
mesh_visible() {
  shot e2e-1-start
  blue="$(count_colour e2e-1-start 0000FF)"
  [ "$blue" -ge 2000 ]
}
wait_for 5 "the blue mesh in the drawing area" mesh_visible
white="$(count_colour e2e-1-start FFFFFF)"
[ "$white" -ge 200000 ] || fail "the drawing area is not white around the mesh ($white white pixels)"
say "ok: the mesh is drawn ($blue blue pixels, $white white)"

# The measuring window: a click on a node opens it beside the main window; M closes it and
# opens it again; Escape in it closes it.
if [ -n "$render_tool" ]; then
  [ -x "$render_tool" ] || fail "no tool at $render_tool"
  "$render_tool" frames 1 points "$tmp/points.txt"
  read -r probe_x probe_y < <(awk '$1 == 46 && $2 == 66 { print $3, $4 }' "$tmp/points.txt")
  [ -n "$probe_y" ] || fail "no screen point of node (46, 66) from $render_tool points"
  case "${LANGUAGE:-de}" in
    en*) meter_title=Measurement ;;
    *) meter_title=Messung ;;
  esac
  meter_shown() { xdotool search --onlyvisible --name "^$meter_title\$" >/dev/null 2>&1; }
  meter_gone() { ! meter_shown; }
  click "$probe_x" "$probe_y"
  meter_wid="$(timeout 10 xdotool search --sync --onlyvisible --name "^$meter_title\$" | head -n 1)" \
    || fail "a click on node (46, 66) at ($probe_x, $probe_y) opened no window \"$meter_title\""
  meter_x="$(xwininfo -id "$meter_wid" | awk '/Absolute upper-left X/ {print $4}')"
  # The frame's left edge too: openbox draws a border around the client area.
  [ "$meter_x" -gt $((origin_x + 1013)) ] ||
    fail "the measuring window at x = $meter_x covers the main window's controls"
  say "ok: a click on node (46, 66) opens \"$meter_title\" beside the main window (x = $meter_x)"
  sleep 1
  import -window root "$shots/e2e-meter.png"
  click "$EmptyX" "$EmptyY"
  sleep 0.2
  xdotool key m
  wait_for 3 "M in the main window to close \"$meter_title\"" meter_gone
  say "ok: M closes the measuring window"
  xdotool key m
  wait_for 3 "M in the main window to open \"$meter_title\" again" meter_shown
  meter_wid="$(xdotool search --onlyvisible --name "^$meter_title\$" | head -n 1)"
  xdotool windowactivate --sync "$meter_wid" 2>/dev/null || true
  sleep 0.2
  xdotool key Escape
  wait_for 3 "Escape to close \"$meter_title\"" meter_gone
  say "ok: M opens it again, Escape closes it"
fi

# Set the masses orbiting so that the membrane keeps moving.
click "$MassesX" "$MassesY"
sleep 0.3
shot e2e-2-running-a
changed=0
moving() {
  shot e2e-2-running-b
  changed="$(differing_pixels e2e-2-running-a e2e-2-running-b)"
  [ "$changed" -gt 0 ]
}
wait_for 2 "the picture to change while the masses move" moving
say "ok: the membrane moves ($changed pixels changed)"

# Paused: two screenshots taken in a row agree, and still agree a second later.
click "$PauseX" "$PauseY"
shot e2e-3-paused-a
still() {
  shot e2e-3-paused-b
  changed="$(differing_pixels e2e-3-paused-a e2e-3-paused-b)"
  [ "$changed" = 0 ] && return 0
  mv "$shots/e2e-3-paused-b.png" "$shots/e2e-3-paused-a.png"
  return 1
}
wait_for 3 "the picture to stand still after \"Pause\"" still
sleep 1
shot e2e-3-paused-c
changed="$(differing_pixels e2e-3-paused-a e2e-3-paused-c)"
[ "$changed" = 0 ] || fail "the picture still changes after \"Pause\" ($changed pixels in 1 s)"
[ "$(count_colour e2e-3-paused-c 0000FF)" -ge 2000 ] || fail "no mesh while paused"
say "ok: \"Pause\" freezes the picture (unchanged for 1 s)"

click "$PauseX" "$PauseY" # "Weiter" lies where "Pause" was
moved_on() {
  shot e2e-4-continued
  changed="$(differing_pixels e2e-3-paused-c e2e-4-continued)"
  [ "$changed" -gt 0 ]
}
wait_for 2 "the picture to move on after \"Weiter\"" moved_on
say "ok: \"Weiter\" moves it on ($changed pixels changed)"

# The info panel: no mesh; where the info picture lies inside the drawing area, (36,72) to
# (770,600), mostly white with dark text, and close to the picture itself.
click "$InfoX" "$InfoY"
light=0 dark=0 off=0
info_shown() {
  shot e2e-5-info
  [ "$(count_colour e2e-5-info 0000FF)" = 0 ] || return 1
  convert "$shots/e2e-5-info.png" -crop 734x528+36+72 +repage "$shots/e2e-5-info-picture.png"
  light="$(convert "$shots/e2e-5-info-picture.png" -colorspace gray -threshold 80% \
    -format '%[fx:round(mean*w*h)]' info:)"
  dark="$(convert "$shots/e2e-5-info-picture.png" -colorspace gray -negate -threshold 70% \
    -format '%[fx:round(mean*w*h)]' info:)"
  [ "$light" -ge 300000 ] && [ "$dark" -ge 3000 ]
}
wait_for 2 "the info picture (no blue, >= 300000 light and >= 3000 dark pixels)" info_shown
if [ -n "$info_jpg" ]; then
  convert "$info_jpg" -crop 734x528+0+0 +repage "$shots/e2e-5-info-expected.png"
  off="$(compare -metric AE -fuzz 15% "$shots/e2e-5-info-picture.png" \
    "$shots/e2e-5-info-expected.png" null: 2>&1 || true)"
  [ "$off" -le 4000 ] || fail "the info panel does not show $(basename "$info_jpg") ($off pixels off)"
fi
say "ok: \"Info\" shows the info picture ($light light, $dark dark, $off of 387552 pixels off)"

click "$CloseInfoX" "$CloseInfoY"
back() {
  shot e2e-6-info-closed
  [ "$(count_colour e2e-6-info-closed 0000FF)" -ge 2000 ]
}
wait_for 2 "the mesh to come back after \"Infobox schließen\"" back
say "ok: \"Infobox schließen\" uncovers the running membrane"

# Zoom 30, then 5, then paused: the small mesh of zoom 5 lies within (150,180)-(650,440);
# a blue pixel outside it would be one of the larger mesh left on the screen.
click "$ZoomX" "$ZoomY"
xdotool key End
sleep 0.5
xdotool key Home
sleep 0.3
click "$PauseX" "$PauseY"
shot e2e-7-zoom-5-a
zoomed_still() {
  shot e2e-7-zoom-5-b
  changed="$(differing_pixels e2e-7-zoom-5-a e2e-7-zoom-5-b)"
  [ "$changed" = 0 ] && return 0
  mv "$shots/e2e-7-zoom-5-b.png" "$shots/e2e-7-zoom-5-a.png"
  return 1
}
wait_for 3 "the picture to stand still at zoom 5" zoomed_still
inside="$(count_colour e2e-7-zoom-5-b 0000FF)"
convert "$shots/e2e-7-zoom-5-b.png" -fill white -draw "rectangle 150,180 649,439" \
  "$shots/e2e-7-zoom-5-outside.png"
outside="$(count_colour e2e-7-zoom-5-outside 0000FF)"
[ "$inside" -ge 1000 ] || fail "no small mesh after zoom 5 ($inside blue pixels)"
[ "$outside" = 0 ] || fail "$outside blue pixels of an earlier frame left outside the zoom 5 mesh"
say "ok: after zoom 30 and zoom 5 the screen shows only the small mesh ($inside blue pixels)"
click "$PauseX" "$PauseY" # "Weiter"

start_ns="$(date +%s%N)"
click "$EndX" "$EndY"
expect_exit 2 "\"Ende\"" "$start_ns"

say "second start"
start_program
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ]; }
wait_for 3 "the window to take the focus" focused
# A real key press (XTEST), so that the window manager's Alt+F4 binding closes the window.
start_ns="$(date +%s%N)"
xdotool key alt+F4
expect_exit 2 "Alt+F4" "$start_ns"

say "all checks passed"
