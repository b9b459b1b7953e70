// The web app's service worker: it keeps the page and its manifest in a cache of this
// build's own and answers from it, so that the page starts without the server once it has
// been opened. A new build has another cache name: the browser finds the changed worker
// when the page is next opened online, and the new worker replaces the old cache.
"use strict";

// The caches of this copy of the app, named after its scope: another copy under another
// path of the same server shares the origin's caches, and keeps its own.
const COPY = `raumwogen ${self.registration.scope} `;
const CACHE = COPY + "@VERSION@";
const FILES = ["index.html", "manifest.webmanifest"];

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache: a server that lets files be cached would otherwise fill
  // the new build's cache with the old build's page.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

// A cache of the builds before caches were named after their scope ("raumwogen-" and the
// version) is this copy's if it holds this copy's files and nothing else.
const OWN_FILES = FILES.map((file) => new URL(file, self.registration.scope).href);
const IsOwnEarlierCache = (name) => /^raumwogen-[0-9a-f]{16}$/.test(name) &&
  caches.open(name).then((cache) => cache.keys()).then((requests) => requests.length > 0 &&
    requests.every((request) => OWN_FILES.includes(request.url)));

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.map((name) => Promise.resolve(
      (name.startsWith(COPY) && name !== CACHE) || IsOwnEarlierCache(name))
      .then((old) => old && caches.delete(name)))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })
    // The folder itself ("…/app/") is the page too.
    .then((hit) => hit || (request.mode === "navigate" ? cache.match("index.html") : undefined))
    .then((hit) => hit || fetch(request))));
});
