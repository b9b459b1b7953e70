#!/usr/bin/env python3
"""Makes the web app folder from the one-file page, for a web server and offline use.

Usage: make_app.py PAGE SERVICE_WORKER OUTPUT_DIR ICON_180 ICON_192 ICON_512

Writes OUTPUT_DIR/index.html (the page with a link to its manifest, its home-screen icon, the
hint in Safari on an iPad or iPhone that adds it to the home screen and the registration of
its service worker; its security policy allows the worker and the
manifest from the same server, nothing more), OUTPUT_DIR/manifest.webmanifest and
OUTPUT_DIR/sw.js (the service worker, with a cache name that changes with every build that
changes a file, so that a new build replaces the old one).
"""
import base64
import hashlib
import json
import os
import sys

# The window's colours: the form's and the panels'.
BACKGROUND = "#595959"
THEME = "#4e4e4e"

POLICY_END = "form-action 'none'\">"
HEAD = """<link rel="manifest" href="manifest.webmanifest">
<meta name="theme-color" content="{theme}">
<meta name="mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-title" content="Raumwogen">
<meta name="apple-mobile-web-app-status-bar-style" content="black">
<link rel="apple-touch-icon" sizes="180x180" href="{icon}">
"""
# Safari on an iPad or iPhone installs a web app only from its Share menu, which nothing on
# the page can open: a bar along the bottom, outside the window (dom_state.js, Fit; the
# page's .rw-below), says where to find it.
HINT_STYLE = """<style>
#home-screen-hint {
  justify-content: center;
  gap: 16px;
  height: 32px;
  font: 700 15px "Liberation Sans", sans-serif;
}
#home-screen-hint p { white-space: nowrap; }
#home-screen-hint button {
  font: 700 15px "Liberation Sans", sans-serif;
  min-width: 28px;
  height: 24px;
  padding: 0 8px;
}
</style>
"""
HINT = """<aside id="home-screen-hint" class="rw-below" hidden>
  <p data-text="homeScreen">Teilen → Zum Home-Bildschirm</p>
  <button type="button" id="home-screen-hint-close" data-label="closeHint"
    aria-label="Hinweis schließen">×</button>
</aside>
"""
HINT_SCRIPT = """<script>
"use strict";
// The hint shows in Safari on an iPad or iPhone until the app runs from the home screen or
// the hint is dismissed, which the browser remembers.
(function () {
  var hint = document.getElementById("home-screen-hint");
  var agent = navigator.userAgent;
  // iPadOS's Safari says it is a Mac's; only the iPad has a touch screen.
  var apple = /iPad|iPhone|iPod/.test(agent) ||
    (/^Mac/.test(navigator.platform) && navigator.maxTouchPoints > 1);
  // The other browsers on iOS add their own name to Safari's.
  var safari = /Safari\//.test(agent) && !/CriOS|FxiOS|EdgiOS|OPiOS|GSA\//.test(agent);
  var standalone = navigator.standalone === true ||
    window.matchMedia("(display-mode: standalone)").matches;
  var key = "raumwogen home-screen hint";
  var dismissed = false;
  try {
    dismissed = localStorage.getItem(key) === "dismissed";
  } catch (error) {
    // (Storage may be off: the hint then comes back with every start.)
  }
  if (!apple || !safari || standalone || dismissed) return;
  function show(shown) {
    hint.hidden = !shown;
    // The window fits itself into what the bar leaves.
    window.dispatchEvent(new Event("resize"));
  }
  document.getElementById("home-screen-hint-close").addEventListener("click", function () {
    show(false);
    try {
      localStorage.setItem(key, "dismissed");
    } catch (error) {
      // (Dismissed for this visit only.)
    }
  });
  show(true);
})();
</script>
"""
REGISTRATION = """<script>
"use strict";
// From a web server the page keeps itself for offline use: its service worker answers from
// a cache once the page has been opened.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch(function (error) {
    console.warn("Raumwogen: ohne Offline-Betrieb: " + error);
  });
}
</script>
"""


def data_url(path):
    with open(path, "rb") as data:
        return "data:image/png;base64," + base64.b64encode(data.read()).decode("ascii")


def replace_once(text, old, new, what):
    if text.count(old) != 1:
        sys.exit(f"make_app.py: the page has {text.count(old)} times {what}, not once")
    return text.replace(old, new)


def main(arguments):
    if len(arguments) != 6:
        sys.exit(__doc__)
    page, worker, output, icons = arguments[0], arguments[1], arguments[2], arguments[3:]
    sizes = [180, 192, 512]
    with open(page, encoding="utf-8") as source:
        html = source.read()
    html = replace_once(html, POLICY_END,
                        "form-action 'none'; worker-src 'self'; manifest-src 'self'\">",
                        "the end of its security policy")
    html = replace_once(html, "<title>Raumwogen</title>\n",
                        "<title>Raumwogen</title>\n" + HEAD.format(theme=THEME,
                                                                    icon=data_url(icons[0])),
                        "its title")
    html = replace_once(html, "</style>\n", "</style>\n" + HINT_STYLE, "the end of its style")
    html = replace_once(html, "</main>\n", "</main>\n" + HINT, "the end of its main part")
    html = replace_once(html, "</body>", HINT_SCRIPT + REGISTRATION + "</body>",
                        "the end of its body")

    manifest = json.dumps({
        "name": "Raumwogen",
        "short_name": "Raumwogen",
        "description": "Ein Modell von Raumzeit-Wellen für den Unterricht",
        "lang": "de",
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": BACKGROUND,
        "theme_color": THEME,
        "icons": [{"src": data_url(icon), "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any"} for icon, size in zip(icons, sizes)],
    }, ensure_ascii=False, indent=2) + "\n"

    with open(worker, encoding="utf-8") as source:
        worker_text = source.read()
    version = hashlib.sha256((html + manifest + worker_text).encode("utf-8")).hexdigest()[:16]
    worker_text = replace_once(worker_text, "@VERSION@", version, "@VERSION@")

    os.makedirs(output, exist_ok=True)
    for name, text in (("index.html", html), ("manifest.webmanifest", manifest),
                       ("sw.js", worker_text)):
        # Whole or not at all: a server never hands out half a file.
        path = os.path.join(output, name)
        with open(path + ".part", "w", encoding="utf-8") as target:
            target.write(text)
        os.replace(path + ".part", path)


if __name__ == "__main__":
    main(sys.argv[1:])
