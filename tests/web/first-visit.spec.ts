// A lighter first visit: it fetches what the first frame and offline play need. The
// bundled font comes only where the browser has no Japanese face of its own, and is kept
// for offline once used; the large icons and the licence texts come when asked for.
import { expect, test, type Browser, type BrowserType, type Page, type TestInfo } from '@playwright/test';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { cachedFiles, cacheNames, makeRelease, removeScratch, serveRelease, visitControlled, type ServedSite } from './releases.js';

const Font = 'fonts/nuberika-gothic.woff2';
const OnDemand = [Font, 'fonts/LICENSE-IPA.txt', 'fonts/README.txt', 'icons/icon-192.png', 'icons/icon-512.png',
  'icons/icon-maskable-512.png'];

let site: ServedSite;
test.beforeEach(async () => {
  site = await serveRelease(makeRelease('A'));
});
test.afterEach(async () => {
  await site.close();
  removeScratch();
});

async function firstVisit(page: Page): Promise<void> {
  await page.goto(site.url);
  await page.waitForSelector('#board[aria-busy="false"]');
  await page.evaluate(async () => {
    await document.fonts.ready;
    await navigator.serviceWorker.ready;
  });
}

const fontStatus = (page: Page) => page.evaluate(() => [...document.fonts]
  .filter((face) => face.family.replace(/"/g, '') === 'Nuberika Gothic').map((face) => face.status));

const keptFiles = async (page: Page) => cachedFiles(page, (await cacheNames(page))[0]!);

test('with a Japanese face installed, a first visit fetches neither the bundled font nor the large icons nor the licences', async ({ page }) => {
  await firstVisit(page);
  await page.waitForTimeout(300);
  const requested = new Set(site.requested().map((path) => path.slice(1)));
  for (const file of OnDemand) expect(requested.has(file), file).toBe(false);
  expect(await fontStatus(page)).toEqual(['unloaded']);
  expect((await keptFiles(page)).filter((file) => OnDemand.includes(file))).toEqual([]);
});

// A browser whose fonts are the ones this fontconfig knows, renamed as it says.
async function browserWithFonts(
  playwright: { chromium: BrowserType }, testInfo: TestInfo, dirs: string[], rename = '',
): Promise<{ browser: Browser; done: () => Promise<void> }> {
  const fonts = mkdtempSync(join(tmpdir(), 'nuberika-fontconfig-'));
  writeFileSync(join(fonts, 'fonts.conf'), `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>${dirs.map((dir) => `<dir>${dir}</dir>`).join('')}<cachedir>${fonts}/cache</cachedir>${rename}</fontconfig>
`);
  const browser = await playwright.chromium.launch({
    ...testInfo.project.use.launchOptions, env: { ...process.env, FONTCONFIG_FILE: join(fonts, 'fonts.conf') },
  });
  return {
    browser,
    done: async () => {
      await browser.close();
      rmSync(fonts, { recursive: true, force: true });
    },
  };
}

const DejaVu = '/usr/share/fonts/truetype/dejavu';

test('with no Japanese face, the bundled font is fetched on the first visit and kept for playing offline', async ({ playwright }, testInfo) => {
  const { browser, done } = await browserWithFonts(playwright, testInfo, [DejaVu]);
  try {
    const context = await browser.newContext({ viewport: { width: 443, height: 325 } });
    const page = await context.newPage();
    await firstVisit(page);
    expect(site.requested()).toContain(`/${Font}`);
    expect(await fontStatus(page)).toEqual(['loaded']);
    await expect.poll(() => keptFiles(page)).toContain(Font);

    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('#board[aria-busy="false"]');
    await page.evaluate(() => document.fonts.ready);
    expect(await fontStatus(page)).toEqual(['loaded']);
    expect(await page.evaluate(() => document.fonts.check('16px "Nuberika Gothic"', 'ヌベリカ'))).toBe(true);
    await context.close();
  } finally {
    await done();
  }
});

test('a Japanese face known by no family name of the page\'s list is found by its own name: no font fetched', async ({ playwright }, testInfo) => {
  // IPAGothic installed under another family name, as a phone's own face may be.
  const { browser, done } = await browserWithFonts(playwright, testInfo, [DejaVu, '/usr/share/fonts/opentype/ipafont-gothic'],
    '<match target="scan"><test name="family"><string>IPAGothic</string></test>' +
    '<edit name="family" mode="assign_replace"><string>Renamed Gothic</string></edit></match>');
  try {
    const page = await browser.newPage({ viewport: { width: 443, height: 325 } });
    await firstVisit(page);
    expect(site.requested()).not.toContain(`/${Font}`);
    expect(await fontStatus(page)).toEqual(['loaded']);
    expect(await page.evaluate(() => document.fonts.check('16px "Nuberika Gothic"', 'ヌベリカ'))).toBe(true);
  } finally {
    await done();
  }
});

test('the large icons and the licence texts come when asked for, are kept only as sealed, and stay for offline', async ({ context, page }) => {
  await visitControlled(page, site.url);
  const asked = ['icons/icon-512.png', 'fonts/LICENSE-IPA.txt'];
  for (const file of asked) {
    expect(await page.evaluate(async (path) => (await fetch(path)).status, file)).toBe(200);
  }
  await expect.poll(() => keptFiles(page)).toEqual(expect.arrayContaining(asked));

  // An icon that is not this release's is passed on as the network gave it, never kept.
  writeFileSync(join(site.dir, 'icons', 'icon-192.png'), 'not the sealed icon');
  expect(await page.evaluate(async () => (await fetch('icons/icon-192.png')).text())).toBe('not the sealed icon');
  await page.waitForTimeout(300);
  expect(await keptFiles(page)).not.toContain('icons/icon-192.png');

  await context.setOffline(true);
  for (const file of asked) {
    const bytes = await page.evaluate(async (path) => Array.from(new Uint8Array(await (await fetch(path)).arrayBuffer())), file);
    expect(Buffer.from(bytes).equals(readFileSync(join(site.dir, file))), file).toBe(true);
  }
  const licence = await page.goto(`${site.url}fonts/LICENSE-IPA.txt`);
  expect(licence?.ok()).toBe(true);
  await context.setOffline(false);
});

test('the still picture of the board is painted where the live board will be, so nothing moves when the game starts', async ({ browser }) => {
  const boardBox = (page: Page) => page.locator('#board').evaluate((board) => {
    const box = board.getBoundingClientRect();
    return [box.left, box.top, box.width, box.height].map((v) => Math.round(v));
  });
  for (const [width, height] of [[443, 325], [1280, 720], [412, 823], [700, 330]] as const) {
    const still = await browser.newContext({ viewport: { width, height }, javaScriptEnabled: false });
    const stillPage = await still.newPage();
    await stillPage.goto(site.url);
    const before = await boardBox(stillPage);
    await still.close();
    const live = await browser.newContext({ viewport: { width, height } });
    const livePage = await live.newPage();
    await livePage.goto(site.url);
    await livePage.waitForSelector('#board[aria-busy="false"]');
    expect(before, `${width} × ${height}`).toEqual(await boardBox(livePage));
    await live.close();
  }
});
