#!/usr/bin/env bash
# Runs Debian's lintian on the package and fails on any error (an "E:" line), or when lintian
# itself fails; warnings are shown but pass.
# Usage: lintian_test.sh DEB_DIR
set -euo pipefail
fail() {
  printf 'lintian_test: FAIL: %s\n' "$*" >&2
  exit 1
}
debs=("$1"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one .deb in $1: ${debs[*]}"
status=0
report="$(lintian --fail-on error --display-info "${debs[0]}" 2>&1)" || status=$?
printf '%s\n' "$report"
! grep -q '^E: ' <<<"$report" || fail "lintian reports errors on $(basename "${debs[0]}")"
[ "$status" -eq 0 ] || fail "lintian exited with status $status"
echo "lintian_test: passed, $(grep -c '^W: ' <<<"$report" || true) warnings"
