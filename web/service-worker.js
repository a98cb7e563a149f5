// web/service-worker.js: the page offline. At its install it copies the page's files into a
// cache named after this build, and from then on it serves them from there, network or not.
// The build writes the name and the list in (web/ServiceWorker.cmake): a new build is a new
// worker, which the browser finds at the next visit; it copies the new files, takes over the
// open pages and deletes the old build's cache. Those pages keep running the old program, which
// fetches nothing more, and the next visit starts the new one.
'use strict';

const kFiles = [@MORVANE_CACHED_FILES@];
// Other pages of the same origin may have caches of their own: this page's are named after
// its place.
const kPrefix = 'morvane ' + self.registration.scope + ' ';
const kCache = kPrefix + '@MORVANE_BUILD@';

self.addEventListener('install', (event) => {
  // Each file checked with the server (the browser's cache saves sending it again when it is
  // unchanged), so that a new build never takes an old build's file from the browser's cache.
  const requests = kFiles.map((name) => new Request(name, { cache: 'no-cache' }));
  event.waitUntil(caches.open(kCache)
                      .then((cache) => cache.addAll(requests))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names
                          .filter((name) => name.startsWith(kPrefix) && name !== kCache)
                          .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The page's folder itself is its index.html; a query (?s=0.25&plot=1) is the page's to read.
function cachedName(request) {
  const url = new URL(request.url);
  return url.pathname === new URL(self.registration.scope).pathname ? 'index.html' : request;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
                        .then((cache) => cache.match(cachedName(request), { ignoreSearch: true }))
                        .then((cached) => cached || fetch(request)));
});
