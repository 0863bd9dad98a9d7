// sw.js -- the page's offline copy: every answer from the game's own server is kept, and given
// back when the network does not answer, so that a second visit starts without it.
"use strict";
const CACHE = "sevenarms-v1";
// The page, its script and data, all kept at the first visit: a second one may be offline.
const KEPT = ["./", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
              "menus.js", "menus.data", "game.js", "game.data", "band2.js", "band2.data", "band3.js", "band3.data",
              "band4.js", "band4.data", "band5.js", "band5.data", "icons/sevenarms-32.png",
              "icons/sevenarms-64.png", "icons/sevenarms-128.png", "icons/sevenarms-192.png",
              "icons/sevenarms-256.png", "icons/sevenarms-512.png"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE)
    .then((c) => Promise.all(KEPT.map((name) => c.add(name).catch(() => {}))))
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
