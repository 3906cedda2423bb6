// The page as a web app: it plays with the network off once visited, names its icons in a
// manifest, keeps to its own site under a strict security policy, and stores nothing.
import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { command, openGame, placeByKey, slot, stageBooks, watchErrors } from './helpers.js';

test('after one visit the game loads and plays with the network off', async ({ context, page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  // Once the service worker is active it has kept what a visit needs, and no more.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('nuberika-'))!);
    return (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
  });
  expect(cached).toEqual(expect.arrayContaining(['/index.html', '/main.js', '/nuberika.wasm', '/style.css',
    '/manifest.webmanifest', '/icons/icon-32.png', '/images/panel_picture@2x.png', '/images/tile_cursor.cur']));
  expect(cached.filter((path) => path.startsWith('/fonts/') || /icon-(192|512|maskable)/.test(path))).toEqual([]);

  await context.setOffline(true);
  await page.reload();
  await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'false');
  const book = stageBooks(1)[0]!;
  await placeByKey(page, book, 0);
  await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${book}`);
  await command(page, 1).click();
  await expect(slot(page, 0)).toHaveText('11');
  await context.setOffline(false);
  expect(errors).toEqual([]);
});

test('a web app manifest with the game\'s name, colours and icons', async ({ page, request }) => {
  await openGame(page);
  const href = await page.locator('link[rel="manifest"]').getAttribute('href');
  const response = await request.get(href!);
  expect(response.headers()['content-type']).toContain('application/manifest+json');
  const manifest = await response.json();
  expect(manifest).toMatchObject({
    name: 'ヌベリカ', lang: 'ja', display: 'standalone', start_url: './', scope: './',
    theme_color: '#ffffc0', background_color: '#ffffc0',
  });
  const sizes = new Set<string>();
  for (const icon of manifest.icons as { src: string; sizes: string; purpose: string }[]) {
    const image = await request.get(icon.src);
    expect(image.headers()['content-type']).toBe('image/png');
    const png = await image.body();
    const side = Number(icon.sizes.split('x')[0]);
    expect([png.readUInt32BE(16), png.readUInt32BE(20)]).toEqual([side, side]);
    sizes.add(`${icon.sizes} ${icon.purpose}`);
  }
  expect([...sizes].sort()).toEqual(['192x192 any', '512x512 any', '512x512 maskable']);
  expect((await request.get('nuberika.wasm')).headers()['content-type']).toBe('application/wasm');
});

test('the committed app icons are what their drawing script draws', () => {
  const icons = fileURLToPath(new URL('../../web/icons/', import.meta.url));
  const out = mkdtempSync(join(tmpdir(), 'nuberika-icons-'));
  try {
    execFileSync('/usr/bin/python3', [join(icons, 'draw_web_icons.py'), '--out', out]);
    for (const name of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']) {
      expect(readFileSync(join(out, name)).equals(readFileSync(join(icons, name))), name).toBe(true);
    }
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});

test('no request leaves the site, no cookie, nothing stored, and the security policy holds', async ({ context, page }) => {
  const requests: string[] = [];
  context.on('request', (request) => requests.push(request.url()));
  const errors = watchErrors(page);
  await page.addInitScript(() => {
    const w = window as unknown as { violations: string[] };
    w.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => w.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await openGame(page);
  await page.keyboard.press('F2');
  await placeByKey(page, stageBooks(1)[0]!, 0);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const origin = new URL(page.url()).origin;
  expect(requests.filter((url) => new URL(url).origin !== origin)).toEqual([]);
  expect(await context.cookies()).toEqual([]);
  expect(await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length])).toEqual(['', 0, 0]);
  expect(await page.evaluate(async () => (await indexedDB.databases()).length)).toBe(0);
  expect(await page.evaluate(() => (window as unknown as { violations: string[] }).violations)).toEqual([]);
  // The policy forbids inline script: one injected now is refused.
  const ran = await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true';
    document.head.appendChild(script);
    return (window as unknown as { inlineRan?: boolean }).inlineRan === true;
  });
  expect(ran).toBe(false);
  expect(errors.filter((e) => !e.includes('Content Security Policy'))).toEqual([]);
});
