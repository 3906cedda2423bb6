// A phone held upright (390 × 844, touch): the board in its upright arrangement with
// targets a finger can hit, help and version by touch alone, turning the phone with a name
// picked up or dragged, a tap beside the board, the still board upright before the script
// runs, input on it kept until the game has loaded, and a storm of random input and turns.
import { expect, test, type Page } from '@playwright/test';
import { board, centre, command, everyBookOnce, holdModule, openGame, random, slot, stageBooks, tile, tileHolding, touch, touchDrag, watchErrors } from './helpers.js';

const Books = stageBooks(1);

test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });

async function heights(page: Page, selector: string): Promise<Record<string, number>> {
  return page.evaluate((s) => Object.fromEntries([...document.querySelectorAll<HTMLElement>(s)]
    .filter((e) => e.checkVisibility())
    .map((e) => [`${e.className} ${e.textContent}`, e.getBoundingClientRect().height])), selector);
}

test('upright, every tile, slot and button is at least 44 pixels tall and "O K" 24', async ({ page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  // The board fills the screen's height, the frames one above the other.
  const box = (await page.locator('#board').boundingBox())!;
  expect(box.y).toBeCloseTo(0, 0);
  expect(box.height).toBeCloseTo(844, 0);
  expect(box.x).toBeGreaterThanOrEqual(0);
  expect(box.x + box.width).toBeLessThanOrEqual(390);
  const names = (await page.getByRole('group', { name: '書名の札' }).boundingBox())!;
  const slots = (await page.getByRole('group', { name: '番号の枠' }).boundingBox())!;
  expect(slots.y).toBeGreaterThan(names.y + names.height - 2);
  const next = (await command(page, 1).boundingBox())!;
  expect(next.y).toBeGreaterThan(slots.y + slots.height);

  const sizes = await heights(page, '#board button, #page-controls button');
  expect(Object.keys(sizes)).toHaveLength(10 + 10 + 5 + 2);
  for (const [what, height] of Object.entries(sizes)) expect(height, what).toBeGreaterThanOrEqual(44);
  // Targets side by side are apart or as wide as a finger.
  for (const what of ['#open-help', '#open-version']) {
    expect((await page.locator(what).boundingBox())!.width, what).toBeGreaterThanOrEqual(24);
  }

  await page.getByRole('button', { name: 'ヘルプを表示' }).tap();
  const ok = (await page.getByRole('button', { name: 'O K' }).boundingBox())!;
  expect(ok.height).toBeGreaterThanOrEqual(24);
  expect(ok.width).toBeGreaterThanOrEqual(24);
  await page.screenshot({ path: test.info().outputPath('upright-help.png') });
  expect(errors).toEqual([]);
});

test('help and version open and close by touch alone', async ({ page }) => {
  await openGame(page);
  const help = page.getByRole('button', { name: 'ヘルプを表示' });
  const version = page.getByRole('button', { name: 'バージョン情報を表示' });
  await expect(help).toHaveText('ヘルプ');
  await expect(version).toHaveText('バージョン');
  await help.tap();
  await expect(page.getByRole('dialog', { name: 'ヘルプ' })).toContainText('順番を覚えるならば');
  await version.tap();
  await expect(page.getByRole('dialog', { name: 'バージョン' })).toContainText('バージョン： 1. 0. 4');
  await page.getByRole('button', { name: 'O K' }).tap();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  // The page's buttons are beside the board, clear of it.
  const controls = (await page.locator('#page-controls').boundingBox())!;
  const boardBox = (await page.locator('#board').boundingBox())!;
  expect(controls.x).toBeGreaterThanOrEqual(boardBox.x + boardBox.width);
  expect(controls.x + controls.width).toBeLessThanOrEqual(390);
});

test('turning the phone keeps a picked name and a drag, the drag icon under the finger at once', async ({ page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  const from = tile(page, await tileHolding(page, Books[3]!));
  await from.tap();
  await expect(from).toHaveAttribute('aria-pressed', 'true');
  await page.setViewportSize({ width: 844, height: 390 });
  // On its side the board is the window's own arrangement again, the frames side by side.
  const names = (await page.getByRole('group', { name: '書名の札' }).boundingBox())!;
  const slotsBox = (await page.getByRole('group', { name: '番号の枠' }).boundingBox())!;
  expect(slotsBox.x).toBeGreaterThan(names.x + names.width - 2);
  await expect(from).toHaveAttribute('aria-pressed', 'true');
  await slot(page, 3).tap();
  await expect(slot(page, 3)).toHaveAccessibleName(`4番の枠 ${Books[3]}`);

  // A finger drags a name, and the phone turns upright under it (clockwise, from the
  // screen's 90 degrees back to 0).
  expect(await page.evaluate(() => screen.orientation.angle)).toBe(90);
  const cdp = await page.context().newCDPSession(page);
  const start = await centre(tile(page, await tileHolding(page, Books[4]!)));
  const held: [number, number] = [start[0] + 30, start[1] + 12];
  await touch(cdp, 'touchStart', start);
  await touch(cdp, 'touchMove', held);
  await expect(page.locator('#board')).toHaveClass(/dragging-tileDrag/);
  await page.setViewportSize({ width: 390, height: 844 });
  expect(await page.evaluate(() => screen.orientation.angle)).toBe(0);
  await expect(page.locator('#board')).toHaveClass(/dragging-tileDrag/);
  // The finger has not moved on the glass: it is where the turn took that point.
  const under: [number, number] = [390 - held[1], held[0]];
  const icon = page.locator('#drag-icon');
  await expect(icon).toBeVisible();
  const iconBox = (await icon.boundingBox())!;
  expect(Math.abs(iconBox.x + iconBox.width / 2 - under[0])).toBeLessThan(1);
  expect(Math.abs(iconBox.y + iconBox.height / 2 - under[1])).toBeLessThan(1);
  // Carried on to a slot of the upright board and let go there.
  const to = await centre(slot(page, 4));
  await touch(cdp, 'touchMove', [(under[0] + to[0]) / 2, (under[1] + to[1]) / 2]);
  await touch(cdp, 'touchMove', to);
  await touch(cdp, 'touchEnd');
  await expect(slot(page, 4)).toHaveAccessibleName(`5番の枠 ${Books[4]}`);
  await expect(icon).toBeHidden();
  expect(errors).toEqual([]);
});

test('a tap beside the board puts a picked name down', async ({ page }) => {
  await openGame(page);
  const from = tile(page, await tileHolding(page, Books[0]!));
  await from.tap();
  await expect(from).toHaveAttribute('aria-pressed', 'true');
  const boardBox = (await page.locator('#board').boundingBox())!;
  expect(boardBox.x).toBeGreaterThan(10);
  await page.touchscreen.tap(boardBox.x / 2, 400);
  await expect(from).toHaveAttribute('aria-pressed', 'false');
  // Nothing moved, and the next tap picks a name up afresh.
  expect((await board(page)).slots).toEqual(Books.map((_, k) => String(k + 1)));
  await from.tap();
  await slot(page, 0).tap();
  await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${Books[0]}`);
});

test('before the script runs the still board is upright too, where the live one will be', async ({ browser }) => {
  const still = await browser.newContext({ viewport: { width: 390, height: 844 }, javaScriptEnabled: false });
  const stillPage = await still.newPage();
  await stillPage.goto('/');
  const place = (page: Page, selector: string) => page.locator(selector).evaluate((e: HTMLElement) =>
    [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
  const stillPlaces = [
    await place(stillPage, '#board'), await place(stillPage, '.shell-Frame2-0'),
    await place(stillPage, '.shell-Command1-0'), await place(stillPage, '.shell-Label2-3'),
  ];
  await still.close();
  const live = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const livePage = await live.newPage();
  await openGame(livePage);
  const livePlaces = [
    await place(livePage, '#board'), await place(livePage, '.control-Frame2'),
    await place(livePage, '.control-Command1'), await place(livePage, '.control-Label2[data-index="3"]'),
  ];
  // The board's own place is the script's to set; its size and everything inside match.
  expect(stillPlaces[0]!.slice(2)).toEqual(livePlaces[0]!.slice(2));
  expect(stillPlaces.slice(1)).toEqual(livePlaces.slice(1));
  await live.close();
});

test('taps made while the game loads reach it once it has, in order', async ({ page }) => {
  const errors = watchErrors(page);
  const release = await holdModule(page);
  await page.goto('/');
  await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'true');
  // The still board's fourth name tile, then its third slot, then the third slot again.
  const stillTile = page.locator('.shell-Label1-3');
  const stillSlot = page.locator('.shell-Label2-2');
  await expect(stillTile).toBeVisible();
  await page.waitForFunction(() => performance.getEntriesByName('nuberika-listening').length > 0);
  await stillTile.tap();
  await stillSlot.tap();
  await stillSlot.tap();
  release();
  await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'false');
  // The name dealt onto tile 3 went into slot 3 and is picked up from there again.
  await expect(tile(page, 3)).toHaveAccessibleName('空き');
  await expect(slot(page, 2)).toHaveAccessibleName(/^3番の枠 \S+/);
  await expect(slot(page, 2)).toHaveAttribute('aria-pressed', 'true');
  expect(errors).toEqual([]);
});

test('a storm of taps, drags, clicks, keys and turns logs no error and keeps every book once', async ({ page }) => {
  test.setTimeout(120_000);
  const seed = Number(process.env.NUBERIKA_STORM_SEED ?? 20261214);
  const events = Number(process.env.NUBERIKA_PHONE_STORM_EVENTS ?? 400);
  const next = random(seed);
  const errors = watchErrors(page);
  await openGame(page);
  const cdp = await page.context().newCDPSession(page);
  let size = { width: 390, height: 844 };
  let quit = (await command(page, 5).boundingBox())!;
  // Anywhere on the screen, margins included, but "終了".
  const spot = (): [number, number] => {
    for (;;) {
      const x = next() * size.width;
      const y = next() * size.height;
      if (x < quit.x - 2 || x > quit.x + quit.width + 2 || y < quit.y - 2 || y > quit.y + quit.height + 2) return [x, y];
    }
  };
  const keys = ['Tab', 'Shift+Tab', 'ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'Digit1',
    'Digit4', 'Digit0', 'Enter', 'Space', 'Escape', 'F1', 'F2'];
  for (let n = 0; n < events; n += 1) {
    const kind = next();
    if (kind < 0.04) {
      size = { width: size.height, height: size.width };
      await page.setViewportSize(size);
      quit = (await command(page, 5).boundingBox())!;
    } else if (kind < 0.45) {
      const [x, y] = spot();
      const [tx, ty] = spot();
      const moves = next() < 0.6 ? 0 : 1 + Math.floor(next() * 3);
      await touchDrag(cdp, [x, y], [tx, ty], moves);
    } else if (kind < 0.65) {
      await page.mouse.click(...spot());
    } else {
      const key = keys[Math.floor(next() * keys.length)]!;
      // Enter or Space on a focused "終了" would end the game.
      const onQuit = await page.evaluate(() => document.activeElement?.classList.contains('control-Command5') ?? false);
      if (!(onQuit && (key === 'Enter' || key === 'Space'))) await page.keyboard.press(key);
    }
    if (n % 50 === 49) await everyBookOnce(page, `seed ${seed}, after ${n + 1} events`);
  }
  await everyBookOnce(page, `seed ${seed}, at the end`);
  await expect(page.locator('#ended')).toBeHidden();
  expect(errors, `seed ${seed}`).toEqual([]);
});
