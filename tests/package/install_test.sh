#!/usr/bin/env bash
# Installs the build into a scratch root as the package lays it out (prefix /usr), checks that
# exactly the expected files arrive, and runs the installed tool: a short recording whose last
# picture must equal `frames 3 png`, byte for byte. With "deb", the Debian package itself is
# made (cpack) and unpacked into the scratch root, and its dependencies are checked too.
# Usage: install_test.sh CMAKE BUILD_DIR WINDOW PAGE [deb]   (WINDOW 1 when the window is
# built; PAGE the web page the build installs, or - for none)
set -euo pipefail

if [ "$#" -lt 4 ] || [ "$#" -gt 5 ]; then
  echo "usage: $0 CMAKE BUILD_DIR WINDOW PAGE [deb]" >&2
  exit 2
fi
cmake="$1" build="$2" window="$3" web_page="$4" mode="${5:-install}"
[ "$web_page" != - ] || web_page=""

say() { printf 'install_test: %s\n' "$*" >&2; }
fail() {
  printf 'install_test: FAIL: %s\n' "$*" >&2
  exit 1
}

root="$(mktemp -d /tmp/raumwogen-install-test.XXXXXX)"
trap 'rm -rf "$root"' EXIT

if [ "$mode" = deb ]; then
  say "making the Debian package of $build"
  cpack="$(dirname "$cmake")/cpack"
  (cd "$build" && "$cpack" -G DEB -B "$root/deb" >/dev/null)
  deb="$(ls "$root"/deb/*.deb)"
  depends="$(dpkg-deb --field "$deb" Depends)"
  for library in libc6 libgcc-s1 libstdc++6; do
    [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
  done
  # The tool writes its PNG files with code of its own.
  [[ "$depends" != *libpng* ]] || fail "the package depends on libpng: $depends"
  if [ "$window" = 1 ] && [[ "$depends" != *libqt6widgets6* ]]; then
    fail "the package does not depend on libqt6widgets6: $depends"
  fi
  say "unpacking $(basename "$deb") into $root"
  dpkg-deb -x "$deb" "$root"
  rm -rf "$root/deb"
else
  say "installing $build into $root/usr"
  DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >/dev/null
fi

expected=(usr/bin/raumwogen-render usr/share/man/man1/raumwogen-render.1.gz
  usr/share/man/de/man1/raumwogen-render.1.gz usr/share/doc/raumwogen/copyright
  usr/share/doc/raumwogen/changelog.gz)
if [ "$window" = 1 ]; then
  expected+=(usr/bin/raumwogen usr/share/applications/raumwogen.desktop
    usr/share/icons/hicolor/32x32/apps/raumwogen.png usr/share/man/man1/raumwogen.1.gz
    usr/share/man/de/man1/raumwogen.1.gz)
fi
[ -z "$web_page" ] || expected+=(usr/share/raumwogen/raumwogen.html)
want="$(printf '%s\n' "${expected[@]}" | sort)"
got="$(cd "$root" && find . -type f -printf '%P\n' | sort)"
[ "$got" = "$want" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"

say "checking the manual pages, the menu entry and the icon"
for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/*/man1/*.1.gz; do
  [ -e "$page" ] || continue
  name="$(basename "$page" .1.gz)"
  zcat "$page" | grep -q "^\.TH ${name^^} 1 " || fail "$page has no .TH line for $name"
done
if [ "$window" = 1 ]; then
  desktop="$root/usr/share/applications/raumwogen.desktop"
  for line in Exec=raumwogen Icon=raumwogen Categories=Education\;Science\;Physics\; Name=Raumwogen \
    'Keywords=physics;waves;oscillators;gravitational waves;membrane;' \
    'Keywords[de]=Physik;Wellen;Oszillatoren;Gravitationswellen;Membran;'; do
    grep -qxF "$line" "$desktop" || fail "the menu entry lacks $line"
  done
  # A PNG's IHDR holds width and height as big-endian 32-bit numbers at bytes 16..23.
  size="$(od -An -tx1 -j16 -N8 "$root/usr/share/icons/hicolor/32x32/apps/raumwogen.png" | tr -d ' \n')"
  [ "$size" = 0000002000000020 ] || fail "the icon is not 32 x 32 (IHDR $size)"
fi

if [ -n "$web_page" ]; then
  say "checking the web page"
  installed="$root/usr/share/raumwogen/raumwogen.html"
  cmp -s "$web_page" "$installed" || fail "the installed page is not $web_page"
  grep -q '<title>Raumwogen</title>' "$installed" || fail "the installed page has no title"
fi

say "checking the copyright file and the changelog"
copyright="$root/usr/share/doc/raumwogen/copyright"
head -n 1 "$copyright" | grep -qxF \
  'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
grep -qxF 'Copyright: 2026 The Raumwogen authors' "$copyright" || fail "the copyright file lacks the authors"
changes="$(zcat "$root/usr/share/doc/raumwogen/changelog.gz")"
[[ "${changes%%$'\n'*}" =~ ^raumwogen\ \([0-9]+\.[0-9]+\.[0-9]+\)\ unstable\;\ urgency=medium$ ]] ||
  fail "the changelog starts: ${changes%%$'\n'*}"

say "checking that the installed programs find their libraries and nothing in the build tree"
for program in "$root"/usr/bin/*; do
  if ldd "$program" | grep -q 'not found'; then fail "$program misses libraries: $(ldd "$program")"; fi
  if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -q "$build"; then
    fail "$program still looks for libraries in $build"
  fi
done

say "recording three frames with the installed raumwogen-render"
tool="$root/usr/bin/raumwogen-render"
mkdir "$root/out"
"$tool" record "$root/out/wave-" 3 2>"$root/err"
[ ! -s "$root/err" ] || fail "the recording wrote to standard error: $(cat "$root/err")"
got="$(cd "$root/out" && ls)"
[ "$got" = $'wave-00001.png\nwave-00002.png\nwave-00003.png' ] || fail "recorded files: $got"
"$tool" frames 3 png "$root/frame3.png"
cmp -s "$root/out/wave-00003.png" "$root/frame3.png" || fail "frame 3 of the recording differs"
"$tool" --help | grep -q '^  record PREFIX N' || fail "--help does not list record"
say "passed"
