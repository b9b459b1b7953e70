#!/usr/bin/env bash
# The tool's command lines that the README and docs/development.md show in their code blocks
# work as written: each block runs from a fresh folder, its lines in order, with the PATH set
# by the README's own line (its build folder taken as BUILD_DIR), so that `raumwogen-render`
# (and the window, when built) are found there. A line of the tool for Node.js runs the
# WebAssembly tool. A summary line the page shows under a spectrum must be the tool's own.
# Fails on a line that exits non-zero, naming the page and the line.
# Usage: readme_commands_test.sh BUILD_DIR TOOL WINDOW WEB_TOOL   (WINDOW, WEB_TOOL: - for none)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1" tool="$2" window="$3" web_tool="$4"
failures=0 ran=0 skipped=0
fail() {
  printf 'readme_commands_test: FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}
scratch="$(mktemp -d /tmp/raumwogen-readme-test.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# The README's line that puts the programs on the PATH, with its build folder as this one.
path_line="$(grep -m1 -E '^export PATH=.*build/release/src/render' "$root/README.md" || true)"
if [ -z "$path_line" ]; then
  fail "README.md has no line that puts build/release/src/render on the PATH"
else
  path_line="${path_line//\$PWD\/build\/release/$build}"
  eval "$path_line"
  found="$(command -v raumwogen-render || true)"
  [ "$found" -ef "$tool" ] || fail "after the README's PATH line raumwogen-render is \"$found\", not $tool"
  if [ "$window" != - ]; then
    found="$(command -v raumwogen || true)"
    [ "$found" -ef "$window" ] || fail "after the README's PATH line raumwogen is \"$found\", not $window"
  fi
fi

# Runs one line of a block in its folder; remembers its output for a summary line after it.
run_line() {
  local page="$1" number="$2" line="$3" dir="$4" status=0
  (cd "$dir" && bash -c "$line") >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  ran=$((ran + 1))
  [ "$status" -eq 0 ] ||
    fail "$page:$number: \`$line\` exits with $status: $(head -c 2000 "$scratch/err")"
}

for page in README.md docs/development.md; do
  in_block=0 block=0 number=0 previous_ran=0
  while IFS= read -r text || [ -n "$text" ]; do
    number=$((number + 1))
    trimmed="${text#"${text%%[![:space:]]*}"}"
    if [[ "$trimmed" == '```'* ]]; then
      if [ "$in_block" -eq 0 ]; then
        in_block=1 block=$((block + 1))
        dir="$scratch/${page//\//_}-$block"
        mkdir -p "$dir"
      else
        in_block=0
      fi
      previous_ran=0
      continue
    fi
    [ "$in_block" -eq 1 ] || continue
    line="${trimmed%%  #*}"
    read -ra words <<<"$line"
    [ "${#words[@]}" -gt 0 ] || { previous_ran=0; continue; }
    # Leading VAR=value words are the environment of the command.
    first=0
    while [[ "${words[$first]:-}" =~ ^[A-Z_]+=[^[:space:]]*$ ]]; do first=$((first + 1)); done
    command="${words[$first]:-}"
    if [ "$previous_ran" -eq 1 ] && [[ "$trimmed" == 'strongest '* ]]; then
      grep -qxF -- "$trimmed" "$scratch/out" "$scratch/err" ||
        fail "$page:$number: the tool printed \"$(cat "$scratch/out" "$scratch/err")\", not \"$trimmed\""
      previous_ran=0
      continue
    fi
    previous_ran=0
    case "$command" in
      mkdir)
        run_line "$page" "$number" "$line" "$dir"
        ;;
      raumwogen-render | */raumwogen-render)
        words[first]=raumwogen-render
        run_line "$page" "$number" "${words[*]}" "$dir"
        previous_ran=1
        ;;
      node)
        script="${words[$((first + 1))]:-}"
        [[ "$script" == *raumwogen-render*.js ]] || continue
        if [ "$web_tool" = - ]; then
          skipped=$((skipped + 1))
          continue
        fi
        words[first + 1]="$web_tool"
        run_line "$page" "$number" "${words[*]}" "$dir"
        previous_ran=1
        ;;
    esac
  done <"$root/$page"
done

[ "$ran" -gt 0 ] || fail "no command of the tool found in the README's code blocks"
[ "$failures" -eq 0 ] || exit 1
note=""
[ "$skipped" -eq 0 ] || note=" ($skipped lines of the tool for Node.js left out: no WebAssembly build)"
echo "readme_commands_test: $ran lines of the docs ran as written$note"
