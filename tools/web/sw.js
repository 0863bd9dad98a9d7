// sw.js -- the page's offline copy: every answer from the game's own server is kept, and given
// back when the network does not answer, so that a second visit starts without it.
"use strict";
const CACHE = "sevenarms-v1";

self.addEventListener("install", (e) => {
  // The page and what it starts with, kept at once; the data packages as they are fetched.
  e.waitUntil(caches.open(CACHE)
    .then((c) => c.addAll(["./", "index.js", "index.wasm", "manifest.webmanifest"]))
    .catch(() => {})
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The network first, so that a new build is taken as soon as it is served; the kept copy when
// the network fails.
self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  const key = url.pathname.endsWith("/index.html") ? new Request(new URL("./", url)) : e.request;
  e.respondWith(fetch(e.request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      caches.open(CACHE).then((c) => c.put(key, copy));
    }
    return answer;
  }, () => caches.match(key, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
