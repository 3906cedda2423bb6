// The service worker: every file of the site is kept in a cache named after the build's
// content hash, and served from there first, so the game starts with the network off
// once it has been visited. A new build installs a new cache and drops the old ones.
export {};

declare const self: ServiceWorkerGlobalScope;
// Filled in by the build: the site's files, and a hash of their contents.
declare const PRECACHE: string[];
declare const VERSION: string;

const Prefix = 'nuberika-';
const CacheName = `${Prefix}${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CacheName)
      .then((cache) => cache.addAll(PRECACHE.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith(Prefix) && name !== CacheName).map((name) => caches.delete(name)),
      ))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CacheName);
    const hit = await cache.match(request, { ignoreSearch: true }) ??
      (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return hit ?? fetch(request);
  })());
});
