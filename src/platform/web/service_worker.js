// The page's files kept in the browser, so that a later visit plays with the
// network off. scripts/web.sh writes the build's version and its files in:
// each build has a cache of its own, and once its worker takes over it
// removes the caches of the builds before. The files come from the cache
// first, the network only for what it does not hold.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = `dakon-${version}`;

self.addEventListener('install', (event) => {
  // Asked of the server again, so that a new build never keeps an old file
  // from the browser's own cache (what is unchanged comes back from it).
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith('dakon-') && name !== cacheName).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // A server that sends each file compressed says so in a Vary header; the
  // cache holds the file as the browser unpacked it, whatever the request.
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true, ignoreVary: true }))
      .then((kept) => kept ?? fetch(event.request)),
  );
});
