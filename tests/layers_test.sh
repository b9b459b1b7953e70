#!/usr/bin/env bash
# The layers depend one way: numeric ← sim ← view ← loop ← platform ← platform/<toolkit>, ui,
# render.
# platform/*.h declare the widget layer once and take each toolkit's part of it by a fixed
# name (controls_part.h, ...) from the toolkit's folder that the build puts on the include
# path. Fails, naming the file and the line, when a file includes a header of a layer
# above its own, when the core (sim, view, loop), the widget layer's own files or the main
# window's unit name a toolkit, or when a toolkit's folder lacks a part.
set -euo pipefail
src="$(cd "$(dirname "$0")/../src" && pwd)"

# The folders of ours that a layer may include from.
allowed() {
  case "$1" in
    numeric) echo "numeric" ;;
    sim) echo "numeric sim" ;;
    view) echo "numeric sim view" ;;
    loop) echo "numeric sim view loop" ;;
    platform) echo "numeric sim view loop platform" ;;
    platform/qt) echo "numeric sim view loop platform platform/qt" ;;
    platform/web) echo "numeric sim view loop platform platform/web" ;;
    ui) echo "numeric sim view loop platform ui" ;;
    render) echo "numeric sim view loop render" ;;
    *) return 1 ;;
  esac
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

toolkits=(platform/qt platform/web)

for layer in numeric sim view loop platform platform/qt platform/web ui render; do
  [ -d "$src/$layer" ] || continue
  read -r -a folders <<<"$(allowed "$layer")"
  while IFS= read -r file; do
    while IFS=: read -r line header; do
      # A header beside the file; in platform/, a toolkit's part, which every toolkit's
      # folder must have.
      if [[ "$header" != */* ]]; then
        if [ "$layer" = ui ]; then
          fail "$file:$line: includes \"$header\", not a header of a layer"
        elif [ "$layer" = platform ]; then
          [[ "$header" == *_part.h ]] ||
            fail "$file:$line: includes \"$header\", not a toolkit's part (NAME_part.h)"
          for toolkit in "${toolkits[@]}"; do
            [ -f "$src/$toolkit/$header" ] || fail "$file:$line: $toolkit has no $header"
          done
        fi
        continue
      fi
      folder="${header%/*}"
      ok=false
      for allowedFolder in "${folders[@]}"; do
        [ "$folder" = "$allowedFolder" ] && ok=true
      done
      $ok || fail "$file:$line: layer $layer includes \"$header\""
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
      sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
    case "$layer" in
      sim | view | loop | platform | ui)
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
