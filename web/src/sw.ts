// The service worker: keeps one release of the site whole for playing offline, and never
// mixes two. A release is kept only when every file fetched for it is the one the build
// sealed into this worker (its SHA-256 below); anything else fails the install, leaving
// the release before it serving as it was, and the next visit tries again. A new release
// waits until no page of the old one is open (or the one open page agreed to reload), so
// a running page is only ever served the files of the release it started with.
export {};

declare const self: ServiceWorkerGlobalScope;

interface Release {
  name: string;
  // File (relative to the worker) to the base64 SHA-256 of its body.
  precache: Record<string, string>; // kept before this release may serve
  onDemand: Record<string, string>; // kept once a page has used them
}
// Written by the build's sealing step as sw.js's first line.
declare const NUBERIKA_RELEASE: Release;

const Prefix = 'nuberika-';
const release = NUBERIKA_RELEASE;
const cacheName = `${Prefix}${release.name}`;
const scope = new URL(self.registration.scope);

// Every file of the release by its path on the site, with its digest.
const digests = new Map<string, string>(
  [...Object.entries(release.precache), ...Object.entries(release.onDemand)]
    .map(([file, digest]) => [new URL(file, scope).pathname, digest]),
);
const pagePath = new URL('index.html', scope).pathname;

// The release's file that a request asks for: the scope's own address is the page.
function fileOf(url: string): string | undefined {
  const { origin, pathname } = new URL(url);
  if (origin !== scope.origin) return undefined;
  const path = pathname === scope.pathname ? pagePath : pathname;
  return digests.has(path) ? path : undefined;
}

const keyOf = (path: string): string => new URL(path, scope.origin).href;

async function digestOf(body: ArrayBuffer): Promise<string> {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text);
}

// The body as a response of its own when it is this release's file, else an error. Made
// anew so that what is kept carries no trace of a redirect the host may have taken.
async function checked(path: string, response: Response): Promise<Response> {
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const body = await response.arrayBuffer();
  if ((await digestOf(body)) !== digests.get(path)) throw new Error(`${path} is not of release ${release.name}`);
  const type = response.headers.get('Content-Type');
  return new Response(body, {
    status: response.status,
    statusText: response.statusText,
    headers: type ? { 'Content-Type': type } : {},
  });
}

// A copy the HTTP cache kept serves when it is this release's file (most often the page
// has just loaded it), so a first visit fetches nothing twice; any other copy, perhaps
// another release's, sends the worker to the server, past the HTTP cache.
async function fetchChecked(path: string): Promise<Response> {
  const request = (cache: RequestCache) => new Request(keyOf(path), { cache, credentials: 'same-origin' });
  try {
    return await checked(path, await fetch(request('force-cache')));
  } catch {
    return checked(path, await fetch(request('reload')));
  }
}

// All or nothing: every file is fetched and checked before the cache is even opened.
async function install(): Promise<void> {
  const existed = await caches.has(cacheName);
  const files = await Promise.all(Object.keys(release.precache).map(async (file) => {
    const path = new URL(file, scope).pathname;
    return [path, await fetchChecked(path)] as const;
  }));
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(files.map(([path, response]) => cache.put(keyOf(path), response)));
  } catch (error) {
    // Out of room, say. A cache of this name that was there before belongs to a worker of
    // the same release that is serving pages now.
    if (!existed) await caches.delete(cacheName);
    throw error;
  }
}

// A file used after install (the font, a licence, an icon) joins the release's cache,
// but only a complete one and only as the build sealed it.
async function store(path: string, response: Promise<Response>): Promise<void> {
  const kept = await response;
  if (!(await caches.has(cacheName))) return;
  const cache = await caches.open(cacheName);
  await cache.put(keyOf(path), kept);
}

const keep = (path: string, response: Response) => store(path, checked(path, response));

async function keepUsed(urls: unknown): Promise<void> {
  if (!Array.isArray(urls)) return;
  const paths = new Set(urls.filter((url): url is string => typeof url === 'string').map(fileOf));
  await Promise.all([...paths].map(async (path) => {
    if (!path || (await caches.match(keyOf(path), { cacheName }))) return;
    await store(path, fetchChecked(path));
  }));
}

// Asked for by a page whose player agreed to reload into this release. Only when that
// page is the site's one window, since every open page would be handed over to it.
async function takeOver(source: Client): Promise<void> {
  const windows = (await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
    .filter((client) => client.url.startsWith(self.registration.scope));
  if (windows.every((client) => client.id === source.id)) await self.skipWaiting();
  else source.postMessage({ type: 'others-open' });
}

self.addEventListener('install', (event) => {
  event.waitUntil(install());
});

// Activation comes once no page of an older release is left, so their caches can go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(Prefix) && name !== cacheName).map((name) => caches.delete(name)),
  )));
});

self.addEventListener('message', (event) => {
  const data: unknown = event.data;
  if (typeof data !== 'object' || data === null) return;
  const { type, urls } = data as { type?: unknown; urls?: unknown };
  if (type === 'keep') event.waitUntil(keepUsed(urls).catch(() => undefined));
  else if (type === 'take-over' && event.source instanceof Client) event.waitUntil(takeOver(event.source));
});

// The release's own files come from its cache; any other address, an unknown page
// included, gets the network's answer as it would without a worker.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const path = fileOf(request.url);
  if (!path) return;
  event.respondWith((async () => {
    const kept = await caches.match(keyOf(path), { cacheName });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) event.waitUntil(keep(path, response.clone()).catch(() => undefined));
    return response;
  })());
});
