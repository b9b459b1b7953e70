#!/usr/bin/env bash
# Makes the Debian package of a build afresh in OUT (cpack), for the tests that look at it.
# Usage: make_deb.sh CPACK BUILD_DIR OUT
set -euo pipefail
cpack="$1" build="$2" out="$3"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && "$cpack" -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
