#!/usr/bin/env bash
# Runs the packaging step of scripts/release on built files (a .deb, a WebAssembly build):
# checks the folder it makes, the files' names, their sums (sha256sum -c), that each file is
# the built one, that the web app's zip holds the app as it is and comes out the same twice,
# and that files of another version are refused.
# Usage: release_test.sh RELEASE_FILES DEB_DIR WEB_BUILD VERSION
set -euo pipefail
release_files="$1" deb_dir="$2" web="$3" version="$4"
say() { printf 'release_test: %s\n' "$*" >&2; }
fail() {
  printf 'release_test: FAIL: %s\n' "$*" >&2
  exit 1
}
debs=("$deb_dir"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one .deb in $deb_dir: ${debs[*]}"
deb="${debs[0]}"
scratch="$(mktemp -d /tmp/raumwogen-release-test.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

say "making the release files of $version"
"$release_files" "$scratch/dist" "$version" "$web" "$deb" 2>"$scratch/log" ||
  fail "release-files failed: $(cat "$scratch/log")"
[ "$(ls "$scratch/dist")" = "raumwogen-$version" ] || fail "dist holds: $(ls "$scratch/dist")"
out="$scratch/dist/raumwogen-$version"
expected=(CHANGELOG.md LICENSE SHA256SUMS THIRD_PARTY.md "raumwogen-$version.html"
  "raumwogen-app-$version.zip" "raumwogen-render-$version.js" "raumwogen_${version}_amd64.deb")
want="$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)"
got="$(cd "$out" && find . -printf '%P\n' | sed '/^$/d' | LC_ALL=C sort)"
[ "$got" = "$want" ] || fail "the release's files differ:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"

say "checking the sums"
(cd "$out" && sha256sum --check --strict --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS failed"
summed="$(sed -E 's/^[0-9a-f]{64}  //' "$out/SHA256SUMS" | LC_ALL=C sort)"
[ "$summed" = "$(grep -vx SHA256SUMS <<<"$want")" ] || fail "SHA256SUMS names: $summed"
printf 'x' >>"$out/LICENSE"
if (cd "$out" && sha256sum --check --quiet SHA256SUMS >/dev/null 2>&1); then
  fail "SHA256SUMS still passes with LICENSE changed"
fi

say "checking that each file is the built one"
for pair in "raumwogen-$version.html:$web/raumwogen.html" \
  "raumwogen-render-$version.js:$web/raumwogen-render.js" \
  "raumwogen_${version}_amd64.deb:$deb"; do
  cmp -s "$out/${pair%%:*}" "${pair#*:}" || fail "${pair%%:*} is not ${pair#*:}"
done
[ "$(node "$out/raumwogen-render-$version.js" --version)" = "raumwogen-render $version" ] ||
  fail "the release's tool is not version $version"

say "checking the web app's zip"
python3 - "$out/raumwogen-app-$version.zip" "$web/app" "raumwogen-app-$version" <<'PYTHON' ||
import os, sys, zipfile
archive, folder, name = sys.argv[1:]
files = sorted(os.path.relpath(os.path.join(top, file), folder)
               for top, _, names in os.walk(folder) for file in names)
with zipfile.ZipFile(archive) as zip_file:
    entries = zip_file.infolist()
    names = [entry.filename for entry in entries]
    if names != [f'{name}/{file}' for file in files]:
        sys.exit(f'the zip holds {names}, the app {files}')
    for entry, file in zip(entries, files):
        if entry.date_time != (1980, 1, 1, 0, 0, 0) or entry.extra:
            sys.exit(f'{entry.filename} carries a date {entry.date_time} or extra fields')
        if zip_file.read(entry) != open(os.path.join(folder, file), 'rb').read():
            sys.exit(f'{entry.filename} differs from the app\'s {file}')
PYTHON
  fail "the zip is not the web app"
"$release_files" "$scratch/again" "$version" "$web" "$deb" 2>"$scratch/log" ||
  fail "release-files failed the second time: $(cat "$scratch/log")"
cmp -s "$out/raumwogen-app-$version.zip" "$scratch/again/raumwogen-$version/raumwogen-app-$version.zip" ||
  fail "the web app's zip differs from one run to the next"

say "checking that files of another version are refused"
if "$release_files" "$scratch/other" 0.0.1 "$web" "$deb" 2>"$scratch/log"; then
  fail "release-files took version 0.0.1 files for those of $version"
fi
[ ! -e "$scratch/other" ] || fail "release-files made $(ls "$scratch/other") for a refused version"
say "passed"
