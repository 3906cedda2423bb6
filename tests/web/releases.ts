// Releases of the site for the update tests: copies of the built site that say which
// release they are (in the page, its script, its style sheet and one picture), sealed by
// the build's own sealing step, and a folder served by the project's server that a test
// publishes them into, whole or in part, while a browser holds an older one.
import { type Page } from '@playwright/test';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sealRelease } from '../../web/tools/release.mjs';
import { serve } from '../../web/tools/serve.mjs';

export interface Release {
  mark: string;
  dir: string;
  cache: string; // the name of the cache its worker keeps it in
  precache: string[];
}

export interface ServedSite {
  dir: string; // the site's folder
  url: string; // the site's address
  // Paths the server was asked for, in order.
  requested(): string[];
  close(): Promise<void>;
}

const temporary: string[] = [];

function scratch(name: string): string {
  const dir = mkdtempSync(join(tmpdir(), `nuberika-${name}-`));
  temporary.push(dir);
  return dir;
}

export function removeScratch(): void {
  for (const dir of temporary.splice(0)) rmSync(dir, { recursive: true, force: true });
}

export function makeRelease(mark: string): Release {
  const site = process.env.NUBERIKA_SITE;
  if (!site) throw new Error('NUBERIKA_SITE must name a built site');
  const dir = scratch(`release-${mark}`);
  cpSync(site, dir, { recursive: true });
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<meta charset="utf-8">',
    `<meta charset="utf-8">\n<meta name="release" content="${mark}">`));
  appendFileSync(join(dir, 'main.js'), `\nglobalThis.nuberikaRelease = ${JSON.stringify(mark)};\n`);
  appendFileSync(join(dir, 'style.css'), `\n:root{--release:${mark}}\n`);
  // Bytes after a PNG's end are ignored by its readers.
  appendFileSync(join(dir, 'images', 'panel_picture@2x.png'), `release ${mark}`);
  const sealed = sealRelease(dir);
  return { mark, dir, cache: `nuberika-${sealed.name}`, precache: Object.keys(sealed.precache) };
}

// Copies the release's files into the served folder: all of them, or the ones named.
export function publish(site: ServedSite, release: Release, files?: string[]): void {
  if (!files) {
    cpSync(release.dir, site.dir, { recursive: true });
    return;
  }
  for (const file of files) cpSync(join(release.dir, file), join(site.dir, file));
}

// The release served alone, at the host's root or at a path below it (`games/nuberika/`).
export async function serveRelease(release: Release, at = ''): Promise<ServedSite> {
  const root = scratch('served');
  const dir = join(root, at);
  cpSync(release.dir, dir, { recursive: true });
  const { server, url, requests } = await serve(root, 0);
  return {
    dir,
    url: `${url}${at}`,
    requested: () => requests.map((r: { url: string }) => new URL(r.url, url).pathname),
    close: () => new Promise<void>((done) => server.close(() => done())),
  };
}

export interface Marks {
  page: string | null;
  script: string | null;
  style: string;
}

// Which release the page, its script and its style sheet came from.
export async function marksOf(page: Page): Promise<Marks> {
  return page.evaluate(() => ({
    page: document.querySelector('meta[name="release"]')?.getAttribute('content') ?? null,
    script: (globalThis as { nuberikaRelease?: string }).nuberikaRelease ?? null,
    style: getComputedStyle(document.documentElement).getPropertyValue('--release').trim(),
  }));
}

export const whole = (mark: string): Marks => ({ page: mark, script: mark, style: mark });

export async function cacheNames(page: Page): Promise<string[]> {
  return page.evaluate(() => caches.keys());
}

export async function cachedFiles(page: Page, cache: string): Promise<string[]> {
  return page.evaluate(async (name) => {
    const scope = new URL('./', document.baseURI).pathname;
    const keys = await (await caches.open(name)).keys();
    return keys.map((request) => new URL(request.url).pathname.slice(scope.length)).sort();
  }, cache);
}

// A first visit, then a second, which the worker installed by the first controls.
export async function visitControlled(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await page.waitForSelector('#board[aria-busy="false"]');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector('#board[aria-busy="false"]');
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  if (!controlled) throw new Error('the service worker does not control the page');
}

// Asks the browser to look for a new release, and waits until the worker it found has
// installed ("installed", or "activated" with no page to wait for) or failed ("redundant").
export async function checkForUpdate(page: Page): Promise<string> {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration) return 'unregistered';
    const found = new Promise<ServiceWorker | null>((done) => {
      registration.addEventListener('updatefound', () => done(registration.installing), { once: true });
      setTimeout(() => done(null), 10_000);
    });
    await registration.update().catch(() => undefined);
    const worker = await found;
    if (!worker) return 'no update';
    return new Promise<string>((done) => {
      const settled = () => {
        if (worker.state !== 'installing' && worker.state !== 'activating') done(worker.state);
      };
      worker.addEventListener('statechange', settled);
      settled();
    });
  });
}

// The bytes of a file as the page's own fetch gets them (through its worker).
export async function fetchedBytes(page: Page, file: string): Promise<Buffer> {
  const bytes = await page.evaluate(async (path) => {
    const response = await fetch(path);
    return Array.from(new Uint8Array(await response.arrayBuffer()));
  }, file);
  return Buffer.from(bytes);
}
