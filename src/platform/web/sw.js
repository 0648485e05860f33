// Plays the game offline after its first load: the build's files are kept in a cache named after the build,
// answered from there first, and a new build (a new version below) installs its own cache and removes the
// old ones once it takes over, so one page load never mixes two builds. The page registers this worker only
// once it has fetched everything itself, and every file but the page carries a digest of its content in its
// name, so the browser's own cache may answer for it whatever the server said: the build is not downloaded
// a second time.
const VERSION = "@VERSION@";
// The browser test registers the worker as sw.js?test: it keeps the test's own page too.
const FILES = [@FILES@].concat(new URL(self.location.href).searchParams.has("test") ? [@TEST_FILES@] : []);
const CACHE = "zartuga-" + VERSION;
const DIGEST_NAME = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

function keep(cache, file) {
  const request = new Request(file, { cache: DIGEST_NAME.test(file) ? "force-cache" : "default" });
  return cache.match(request).then((hit) => hit || cache.add(request));
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("zartuga-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
