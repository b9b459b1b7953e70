# Shared by the scripts: messages, root rights, and installing missing Debian packages.

say() { printf '==> %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are not installed yet.
need_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    say "installing ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}"
  fi
}

# What building needs (Qt Multimedia for the window's sound).
BUILD_PACKAGES=(build-essential cmake pkg-config libstb-dev qt6-base-dev qt6-multimedia-dev
  libgl-dev fonts-liberation python3)
# What the tests and benchmarks need on top (libpng to read the tool's pictures back, xclip
# to read what the window copied).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libpng-dev xvfb openbox xdotool imagemagick
  x11-utils xclip dpkg-dev file lintian)
# What the WebAssembly build (scripts/web) needs: Emscripten, and Node.js to run the result;
# for the web page also fonttools with Brotli (the fonts cut to Latin-1 as WOFF2) and the
# fonts themselves.
WEB_PACKAGES=(emscripten libstb-dev nodejs cmake python3 fonttools python3-brotli
  fonts-liberation python3)
# What the web page's tests need: the browsers (WebKit as WebKitGTK's MiniBrowser, driven
# through WebKitWebDriver under Xvfb), and npm for their drivers (npm ci). A Node.js from
# elsewhere (such as NodeSource's nodejs package) brings its own npm, which Debian's npm
# package would conflict with.
WEB_TEST_PACKAGES=(chromium firefox-esr libwebkit2gtk-4.1-0 webkit2gtk-driver xvfb)
command -v npm >/dev/null 2>&1 || WEB_TEST_PACKAGES+=(npm)
# What the fuzzer needs on top: clang with its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
