#!/usr/bin/env bash
# The layers depend one way: numeric ← sim ← view ← loop ← platform ← platform/<toolkit>, ui,
# render. platform/*.h declare the widget layer once; each toolkit's folder (a backend)
# defines the toolkit objects declared there and the members that reach the toolkit, each
# class's in the file named for it (TScrollBar: scroll_bar.cpp). Fails, naming the file and
# the line, when a file includes a header of a layer above its own, when the core (numeric,
# sim, view, loop), the widget layer's own files or the main window's unit name a toolkit,
# when a file of the widget layer or a backend includes a header by a bare name, when a
# backend lacks a class or a toolkit object, keeps a class's code outside its file, or casts
# to a class of the widget layer.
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

toolkits=()
for folder in "$src"/platform/*/; do
  toolkits+=("platform/$(basename "$folder")")
done

for layer in numeric sim view loop platform platform/qt platform/web ui render; do
  [ -d "$src/$layer" ] || continue
  read -r -a folders <<<"$(allowed "$layer")"
  while IFS= read -r file; do
    while IFS=: read -r line header; do
      # A header beside the file, which only the core may include by its bare name: in
      # the widget layer a bare name would be whatever the include path finds first.
      if [[ "$header" != */* ]]; then
        case "$layer" in
          ui | platform | platform/*)
            fail "$file:$line: includes \"$header\", not a header of a layer"
            ;;
        esac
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
      numeric | sim | view | loop | platform | ui)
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

# The classes of the widget layer, and the toolkit objects it declares for the backends.
# "TScrollBar" -> "scroll_bar".
snake() { sed -E 's/^T//; s/([a-z0-9])([A-Z])/\1_\2/g' <<<"$1" | tr '[:upper:]' '[:lower:]'; }
mapfile -t classes < <(grep -hoE '^class T[A-Za-z0-9]+( final)? *[:{]' "$src"/platform/*.h |
  sed -E 's/^class (T[A-Za-z0-9]+).*/\1/' | sort -u)
mapfile -t objects < <(grep -hoE '^class T[A-Za-z0-9]+Backend;' "$src"/platform/*.h |
  sed -E 's/^class (T[A-Za-z0-9]+);/\1/' | sort -u)
classPattern="$(IFS='|'; echo "${classes[*]}")"

# The classes whose members some backend defines: every backend defines them too.
defined=()
for class in "${classes[@]}"; do
  for toolkit in "${toolkits[@]}"; do
    if grep -qE "^[^ /].*\b$class::~?[A-Za-z]+\(" "$src/$toolkit"/*.cpp; then
      defined+=("$class")
      break
    fi
  done
done

for toolkit in "${toolkits[@]}"; do
  for object in "${objects[@]}"; do
    grep -qE "^class $object( final)? *[:{]" "$src/$toolkit"/*.h "$src/$toolkit"/*.cpp ||
      fail "$toolkit: no class $object"
  done
  for class in "${defined[@]}"; do
    file="$src/$toolkit/$(snake "$class").cpp"
    grep -qE "^[^ /].*\b$class::~?[A-Za-z]+\(" "$file" 2>/dev/null ||
      fail "$toolkit: $class has no members in $(snake "$class").cpp"
  done
  while IFS= read -r file; do
    # Each class's toolkit code in its own file.
    while IFS=: read -r line class; do
      [ "$(snake "$class").cpp" = "$(basename "$file")" ] ||
        fail "$file:$line: a member of $class outside $(snake "$class").cpp"
    done < <(grep -noE "^[^ /#].*\b($classPattern)::~?[A-Za-z]+\(" "$file" |
      sed -E "s/^([0-9]+):.*\b($classPattern)::~?[A-Za-z]+\($/\1:\2/")
    # A backend's object knows its control by a typed reference; it never casts to one.
    if grep -nE "_cast<[[:space:]]*(const[[:space:]]+)?($classPattern)[[:space:]]*[&*]" "$file"; then
      fail "$file: casts to a class of the widget layer"
    fi
  done < <(find "$src/$toolkit" -name '*.h' -o -name '*.cpp')
done
if find "$src/platform" -name '*_part.h' | grep .; then
  fail "a toolkit's part: the widget layer's classes hold their toolkit objects instead"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures fault(s) in the layers" >&2
  exit 1
fi
echo "layers: every include goes one way"
