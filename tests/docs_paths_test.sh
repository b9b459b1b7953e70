#!/usr/bin/env bash
# The source files that the README and docs/ name are in the tree: a file that moves takes
# its mentions along. Names under build/ are outputs and left out. Fails, naming the page,
# the line and the file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

failures=0
for page in README.md docs/*.md; do
  while IFS=: read -r line path; do
    if [ ! -e "$path" ]; then
      echo "$page:$line: names $path, which is not in the tree" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -noP '(?<![\w./-])(src|tests|scripts|fuzz|bench|cmake)/[\w./-]*\.(cpp|h|def|js|mjs|html|sh|cmake|txt|dict)\b' "$page" || true)
done
if [ "$failures" -gt 0 ]; then
  echo "$failures names of files that are not in the tree" >&2
  exit 1
fi
echo "every source file the docs name is in the tree"
