#!/usr/bin/env bash
# The layers depend one way: sim ← view ← loop ← platform/<toolkit>, ui, render. Fails,
# naming the file and the line, when a file includes a header of a layer above its own or
# when the core (sim, view, loop) or the main window's unit names a toolkit.
set -euo pipefail
src="$(cd "$(dirname "$0")/../src" && pwd)"

# The folders of ours that a layer may include from.
allowed() {
  case "$1" in
    sim) echo "sim" ;;
    view) echo "sim view" ;;
    loop) echo "sim view loop" ;;
    platform/qt) echo "sim view loop platform/qt" ;;
    platform/web) echo "sim view loop platform/web" ;;
    ui) echo "sim view loop ui" ;;
    render) echo "sim view loop render" ;;
    *) return 1 ;;
  esac
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

for layer in sim view loop platform/qt platform/web ui render; do
  [ -d "$src/$layer" ] || continue
  read -r -a folders <<<"$(allowed "$layer")"
  while IFS= read -r file; do
    while IFS=: read -r line header; do
      # A header beside the file, or the toolkit's own classes that the window's unit
      # takes from whichever platform folder the build chose.
      [[ "$header" == */* ]] || { [ "$layer" != ui ] || [ "$header" = platform.h ] ||
        fail "$file:$line: includes \"$header\", not a header of a layer"; continue; }
      folder="${header%/*}"
      ok=false
      for allowedFolder in "${folders[@]}"; do
        [ "$folder" = "$allowedFolder" ] && ok=true
      done
      $ok || fail "$file:$line: layer $layer includes \"$header\""
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
      sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
    case "$layer" in
      sim | view | loop | ui)
        if grep -nE '#[[:space:]]*include[[:space:]]*<(Q[A-Za-z]*|emscripten[^>]*)>' "$file"; then
          fail "$file: layer $layer includes a toolkit header"
        fi
        ;;
    esac
    if [ "$layer" = ui ] && grep -nE '^[[:space:]]*#[[:space:]]*if' "$file" | grep -v pragma; then
      fail "$file: the main window's unit is the same on every toolkit (no #if)"
    fi
  done < <(find "$src/$layer" -maxdepth 1 -name '*.h' -o -maxdepth 1 -name '*.cpp')
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the direction of the layers" >&2
  exit 1
fi
echo "layers: every include goes one way"
