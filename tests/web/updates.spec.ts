// Updates that never strand a player: a release is kept only whole, a running page is
// only ever served its own release's files, a new release comes in at the next load or
// when the player agrees to reload, and an unknown address stays the network's answer.
import { expect, test, type Page } from '@playwright/test';
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { axeViolations, openGame, placeByKey, slot, stageBooks, watchErrors } from './helpers.js';
import {
  cachedFiles, cacheNames, checkForUpdate, fetchedBytes, makeRelease, marksOf, publish, removeScratch,
  serveRelease, visitControlled, whole, type Release, type ServedSite,
} from './releases.js';

let A: Release;
let B: Release;
let site: ServedSite;

test.beforeAll(() => {
  A = makeRelease('A');
  B = makeRelease('B');
});
test.afterAll(() => removeScratch());
test.beforeEach(async () => {
  site = await serveRelease(A);
});
test.afterEach(async () => {
  await site.close();
});

const prompt = (page: Page) => page.getByRole('region', { name: '更新' });
const times = (file: string) => site.requested().filter((path) => path.endsWith(`/${file}`)).length;

// The release the page runs on, whole, and the one cache holding exactly its files.
async function expectOnly(page: Page, release: Release): Promise<void> {
  expect(await marksOf(page)).toEqual(whole(release.mark));
  expect(await cacheNames(page)).toEqual([release.cache]);
  const kept = await cachedFiles(page, release.cache);
  expect(kept).toEqual(expect.arrayContaining(release.precache));
  expect(await fetchedBytes(page, 'images/panel_picture@2x.png'))
    .toEqual(readFileSync(join(release.dir, 'images', 'panel_picture@2x.png')));
}

test('a half-published release (new page and worker, old script) is not kept; the whole one is, at the next load', async ({ context }) => {
  const page = await context.newPage();
  const errors = watchErrors(page);
  await visitControlled(page, site.url);
  await expectOnly(page, A);

  publish(site, B, ['sw.js', 'index.html']);
  expect(await checkForUpdate(page)).toBe('redundant');
  expect(await cacheNames(page)).toEqual([A.cache]);
  await page.reload();
  await expectOnly(page, A);

  // The rest of the release arrives: the next check keeps it, and it serves once no page
  // of the old one is open.
  publish(site, B);
  expect(await checkForUpdate(page)).toBe('installed');
  expect(await marksOf(page)).toEqual(whole('A'));
  await page.close();
  const next = await context.newPage();
  const nextErrors = watchErrors(next);
  await next.goto(site.url);
  await next.waitForSelector('#board[aria-busy="false"]');
  await expectOnly(next, B);
  expect([...errors, ...nextErrors]).toEqual([]);
});

test('a precached file that is missing (404) fails the install, leaves no cache behind, and the next visit tries again', async ({ context }) => {
  const page = await context.newPage();
  await visitControlled(page, site.url);
  publish(site, B);
  // A file of the new release's own (the copy the browser kept of the old one is not it).
  rmSync(join(site.dir, 'images', 'panel_picture@2x.png'));

  expect(await checkForUpdate(page)).toBe('redundant');
  expect(await cacheNames(page)).toEqual([A.cache]);
  await page.reload();
  await expectOnly(page, A);
  const tried = times('images/panel_picture@2x.png');
  expect(tried).toBeGreaterThan(0);

  // The file is back: the next visit's own check installs the release whole.
  publish(site, B, ['images/panel_picture@2x.png']);
  await page.goto(site.url);
  await expect.poll(() => times('images/panel_picture@2x.png'), { timeout: 10_000 }).toBeGreaterThan(tried);
  await expect(prompt(page).getByRole('status')).toHaveText('新しい版があります。');
  expect(await marksOf(page)).toEqual(whole('A'));
  await page.close();
  const next = await context.newPage();
  await next.goto(site.url);
  await next.waitForSelector('#board[aria-busy="false"]');
  await expectOnly(next, B);
});

test('a release published while a page is open: the page keeps its own files and moves when the player agrees, once it is the only one', async ({ context }) => {
  const page = await context.newPage();
  const errors = watchErrors(page);
  await visitControlled(page, site.url);
  publish(site, B);

  // Coming back into view, the page asks for the new release, which waits.
  const checks = times('sw.js');
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await expect(prompt(page).getByRole('status')).toHaveText('新しい版があります。');
  expect(times('sw.js')).toBeGreaterThan(checks);
  expect(await axeViolations(page)).toEqual([]);
  expect(await marksOf(page)).toEqual(whole('A'));
  expect(await fetchedBytes(page, 'images/panel_picture@2x.png'))
    .toEqual(readFileSync(join(A.dir, 'images', 'panel_picture@2x.png')));
  expect(await fetchedBytes(page, 'style.css')).toEqual(readFileSync(join(A.dir, 'style.css')));

  // Not now: the game goes on, on its own release.
  await prompt(page).getByRole('button', { name: 'あとで' }).click();
  await expect(prompt(page)).toBeHidden();
  const book = stageBooks(1)[0]!;
  await placeByKey(page, book, 0);
  await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${book}`);

  // A second window of the game holds the new release back until it closes.
  const other = await context.newPage();
  await other.goto(site.url);
  await expect(prompt(other).getByRole('status')).toHaveText('新しい版があります。');
  await prompt(other).getByRole('button', { name: '再読み込み' }).click();
  await expect(prompt(other).getByRole('status'))
    .toHaveText('ほかのタブやウィンドウのヌベリカを閉じてから、もう一度押してください。');
  expect(await marksOf(other)).toEqual(whole('A'));
  expect(await marksOf(page)).toEqual(whole('A'));

  await page.close();
  const reloaded = other.waitForEvent('load');
  await prompt(other).getByRole('button', { name: '再読み込み' }).click();
  await reloaded;
  await other.waitForSelector('#board[aria-busy="false"]');
  await expectOnly(other, B);
  await expect(prompt(other)).toHaveCount(0);
  expect(errors).toEqual([]);
});

test('offline after an update, the new release plays whole from its cache', async ({ context }) => {
  const page = await context.newPage();
  await visitControlled(page, site.url);
  publish(site, B);
  expect(await checkForUpdate(page)).toBe('installed');
  await page.close();
  const next = await context.newPage();
  const errors = watchErrors(next);
  await next.goto(site.url);
  await next.waitForSelector('#board[aria-busy="false"]');

  await context.setOffline(true);
  await next.reload();
  await next.waitForSelector('#board[aria-busy="false"]');
  await expectOnly(next, B);
  const book = stageBooks(1)[0]!;
  await placeByKey(next, book, 0);
  await expect(slot(next, 0)).toHaveAccessibleName(`1番の枠 ${book}`);
  // Opening the help panel shows its picture, from the cache.
  await next.keyboard.press('F1');
  await expect(next.locator('.picture img')).toHaveJSProperty('complete', true);
  expect(await next.locator('.picture img').evaluate((img: HTMLImageElement) => img.naturalWidth)).toBeGreaterThan(0);
  await context.setOffline(false);
  expect(errors).toEqual([]);
});

test('an unknown address gets the network\'s answer, a 404 online and a failure offline, never the game', async ({ context, page }) => {
  await openGame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);

  for (const path of ['/game/', '/game', '/index.htm', '/images/']) {
    const response = await page.goto(path);
    expect(response?.status(), path).toBe(404);
    await expect(page.locator('#board')).toHaveCount(0);
  }
  // The site's own page at its own addresses, with or without a query.
  for (const path of ['/', '/index.html', '/?from=home']) {
    const response = await page.goto(path);
    expect(response?.ok(), path).toBe(true);
    await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'false');
  }
  expect(await page.evaluate(async () => (await fetch('nothing.png')).status)).toBe(404);

  await context.setOffline(true);
  await page.goto('/');
  await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'false');
  expect(await page.evaluate(() => fetch('nothing.png').then(() => 'answered', () => 'failed'))).toBe('failed');
  await expect(page.goto('/game/')).rejects.toThrow(/ERR_INTERNET_DISCONNECTED/);
  await context.setOffline(false);
});

test('below the host\'s root the worker keeps to its own folder: the game offline, anything else the network\'s', async ({ context }) => {
  await site.close();
  site = await serveRelease(A, 'games/nuberika/');
  const page = await context.newPage();
  await visitControlled(page, site.url);
  await expectOnly(page, A);
  const host = new URL('/', site.url).href;
  for (const address of [`${site.url}game/`, `${host}games/`, `${host}index.html`]) {
    expect((await page.goto(address))?.status(), address).toBe(404);
  }
  await context.setOffline(true);
  await page.goto(`${site.url}index.html`);
  await page.waitForSelector('#board[aria-busy="false"]');
  await expectOnly(page, A);
  await context.setOffline(false);
});

test('the offer stands beside or below the board, never over it or the page\'s own buttons, and the board gets its room back', async ({ browser }) => {
  for (const [width, height] of [[390, 844], [1280, 720], [844, 390], [443, 325], [1024, 768]] as const) {
    const context = await browser.newContext({ viewport: { width, height } });
    const page = await context.newPage();
    await visitControlled(page, site.url);
    const boardBox = () => page.locator('#board').evaluate((board) => {
      const box = board.getBoundingClientRect();
      return [box.left, box.top, box.width, box.height].map((v) => Math.round(v));
    });
    const full = await boardBox();
    publish(site, B);
    expect(await checkForUpdate(page)).toBe('installed');
    await expect(prompt(page).getByRole('status')).toHaveText('新しい版があります。');
    const overlaps = await page.evaluate(() => {
      const offer = document.getElementById('update')!.getBoundingClientRect();
      const meets = (element: HTMLElement | null) => {
        const box = element!.getBoundingClientRect();
        return box.left < offer.right && offer.left < box.right && box.top < offer.bottom && offer.top < box.bottom;
      };
      const inside = offer.left >= 0 && offer.top >= 0 && offer.right <= innerWidth && offer.bottom <= innerHeight;
      return { board: meets(document.getElementById('board')), pageControls: meets(document.getElementById('page-controls')), inside };
    });
    expect(overlaps, `${width} × ${height}`).toEqual({ board: false, pageControls: false, inside: true });
    await prompt(page).getByRole('button', { name: 'あとで' }).click();
    expect(await boardBox(), `${width} × ${height}`).toEqual(full);
    await context.close();
    publish(site, A);
  }
});
