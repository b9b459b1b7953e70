#!/usr/bin/env bash
# Each program answers --version with its name and the build's version and exits 0, with
# nothing on standard error; the window program without a display, so without opening its
# window. --help names --version, and the built manual pages carry the version and
# describe --version.
# Usage: version_test.sh VERSION BUILD_DIR TOOL WINDOW WEB_TOOL   (WINDOW, WEB_TOOL: - for none)
set -euo pipefail
version="$1" build="$2" tool="$3" window="$4" web_tool="$5"
failures=0
fail() {
  printf 'version_test: FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the build's version is \"$version\""
scratch="$(mktemp -d /tmp/raumwogen-version-test.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# name|command line
cases=("raumwogen-render|$tool")
[ "$window" = - ] || cases+=("raumwogen|$window")
[ "$web_tool" = - ] || cases+=("raumwogen-render|node $web_tool")
for row in "${cases[@]}"; do
  name="${row%%|*}" command="${row#*|}"
  status=0
  # No display to open a window on: the window program must not try.
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb $command --version \
    >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 0 ] || fail "$command --version exits with $status: $(cat "$scratch/err")"
  [ "$(cat "$scratch/out")" = "$name $version" ] || fail "$command --version prints: $(cat "$scratch/out")"
  [ "$(wc -c <"$scratch/out")" -eq $((${#name} + ${#version} + 2)) ] ||
    fail "$command --version prints more than one line"
  [ ! -s "$scratch/err" ] || fail "$command --version writes to standard error: $(cat "$scratch/err")"
done

"$tool" --help | grep -q -- '--version' || fail "raumwogen-render --help does not name --version"

manuals=("$build"/man/*.1.gz "$build"/man/*/*.1.gz)
[ "${#manuals[@]}" -ge 2 ] && [ -f "${manuals[0]}" ] || fail "no built manual pages in $build/man"
for manual in "${manuals[@]}"; do
  [ -f "$manual" ] || continue
  text="$(zcat "$manual")"
  grep -qF "\"Raumwogen $version\"" <<<"${text%%$'\n'*}" ||
    fail "$manual is not headed with version $version: ${text%%$'\n'*}"
  grep -qF '\-\-version' <<<"$text" || fail "$manual does not describe --version"
done
[ "$failures" -eq 0 ] || exit 1
echo "version_test: every program is $version"
