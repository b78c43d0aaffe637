// The page's service worker: keeps this build of the game (the page, the
// script, the wasm, the data and the rest, under content-hashed names) in a
// cache of its own, so that a later visit plays without the network. The
// page itself is asked of the network first, so a new build is found on
// the next visit online; its worker then fills a new cache and deletes the
// old ones. Files with hashed names never change: the cache answers them.
const BUILD = "{{build}}";
const CACHE = "silkora-" + BUILD;
const FILES = {{files}};  // relative to this worker: the page ("./") and every hashed file

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("silkora-") && n !== CACHE)
                                         .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function isPage(request) {
  return request.mode === "navigate" || new URL(request.url).pathname.endsWith("/index.html");
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (isPage(request)) {
    // The network's page when there is one (and it is kept for offline use).
    event.respondWith(
      fetch(request)
        .then((response) => {
          if (response.ok) {
            const copy = response.clone();
            caches.open(CACHE).then((cache) => cache.put("./", copy));
          }
          return response;
        })
        .catch(() => caches.open(CACHE).then((cache) => cache.match("./"))
                            .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
