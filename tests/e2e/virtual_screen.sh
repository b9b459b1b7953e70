# Shared by the window program's end-to-end tests, sourced once the script has set
# `test_name` (what its messages start with): say and fail, waiting for a condition, a clean
# private environment, and `start_screen WxH`, a virtual screen (Xvfb) with openbox as window
# manager, which sets DISPLAY. The X server, the window manager and the program whose process id is in
# app_pid are ended when the script exits, and the scratch folder $tmp removed.

t0="$(date +%s%N)"
say() { printf '%s: [%5d ms] %s\n' "$test_name" $((($(date +%s%N) - t0) / 1000000)) "$*" >&2; }
fail() {
  printf '%s: FAIL: %s\n' "$test_name" "$*" >&2
  exit 1
}

tmp="$(mktemp -d)"
xvfb_pid="" wm_pid="" app_pid=""
cleanup() {
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Polls a command every 0.1 s until it succeeds; fails after the given number of seconds.
wait_for() {
  local seconds="$1" what="$2"
  shift 2
  local tries=$((seconds * 10))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for $what"
    sleep 0.1
  done
}

# A clean, private environment for the X server, the window manager and the program.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
unset WAYLAND_DISPLAY

start_screen() {
  say "starting Xvfb"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 10 "Xvfb to name its display" test -s "$tmp/display"
  DISPLAY=":$(head -n 1 "$tmp/display")"
  export DISPLAY
  say "display $DISPLAY; starting openbox"
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 10 "openbox to manage the screen" wm_running
}
