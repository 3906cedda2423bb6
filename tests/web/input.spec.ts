// Every way in: a mouse drag, a finger's drag on a phone-sized touch screen, tap-then-tap
// by finger and by keyboard, the pointer over a tile with a digit key (Shift and the
// keypad too), and a storm of random pointer, touch and key events after which no error
// was logged and every book of the stage is on the board exactly once.
import { expect, test } from '@playwright/test';
import {
  board, centre, command, everyBookOnce, openGame, placeByKey, pressKeypadDigit, random, slot, stageBooks, stageOnScreen,
  tile, tileHolding, touch, touchDrag, watchErrors,
} from './helpers.js';

const Books = stageBooks(1);

test('a mouse drag carries a name onto a slot, with the drag icon as its cursor', async ({ page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  const from = tile(page, await tileHolding(page, Books[0]!));
  const [x, y] = await centre(from);
  await page.mouse.move(x, y);
  await expect(from).toHaveCSS('cursor', /tile_cursor/);
  await page.mouse.down();
  await expect(page.locator('#board')).toHaveClass(/dragging-tileDrag/);
  const [sx, sy] = await centre(slot(page, 0));
  await page.mouse.move(sx, sy, { steps: 5 });
  await expect(slot(page, 0)).toHaveCSS('cursor', /tile_drag_icon/);
  await page.mouse.up();
  await expect(page.locator('#board')).not.toHaveClass(/dragging/);
  await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${Books[0]}`);
  await expect(from).toHaveAccessibleName('空き');
  // Dragged back from the slot onto the emptied tile: the slot shows its number again.
  await page.mouse.move(sx, sy);
  await page.mouse.down();
  await expect(page.locator('#board')).toHaveClass(/dragging-slotDrag/);
  await page.mouse.move(x, y, { steps: 3 });
  await page.mouse.up();
  await expect(from).toHaveAccessibleName(Books[0]!);
  await expect(slot(page, 0)).toHaveText('1');
  // A click on a tile without moving is a tap: it picks the name up, and again puts it down.
  await from.click();
  await expect(from).toHaveAttribute('aria-pressed', 'true');
  await from.click();
  await expect(from).toHaveAttribute('aria-pressed', 'false');
  await expect(from).toHaveAccessibleName(Books[0]!);
  expect(errors).toEqual([]);
});

test('the pointer over a tile and a digit, Shift and the keypad alike, place the name', async ({ page }) => {
  await openGame(page);
  const cases: [string, number, string][] = [
    [Books[2]!, 2, 'Digit3'],
    [Books[4]!, 4, 'Shift+Digit5'],
    [Books[9]!, 9, 'Digit0'],
    [Books[8]!, 8, 'Control+Shift+Digit9'],
  ];
  for (const [book, index, key] of cases) {
    await placeByKey(page, book, index, key);
    await expect(slot(page, index), key).toHaveAccessibleName(`${index + 1}番の枠 ${book}`);
  }
  // The keypad's digits count by the key: Playwright's own keypad keys type the cursor
  // keys NumLock off gives, the one sent through the protocol types its digit.
  await placeByKey(page, Books[6]!, 6, 'Numpad7');
  await expect(slot(page, 6)).toHaveAccessibleName(`7番の枠 ${Books[6]}`);
  const [px, py] = await centre(tile(page, await tileHolding(page, Books[7]!)));
  await page.mouse.move(px, py);
  await pressKeypadDigit(page, 8);
  await expect(slot(page, 7)).toHaveAccessibleName(`8番の枠 ${Books[7]}`);
  // A key that is no digit places nothing; with the pointer over a slot, a digit names
  // the name tile that takes the slot's name back.
  const [x, y] = await centre(slot(page, 2));
  await page.mouse.move(x, y);
  await page.keyboard.press('KeyA');
  await expect(slot(page, 2)).toHaveAccessibleName(`3番の枠 ${Books[2]}`);
  const emptied = (await board(page)).tiles.indexOf('');
  await page.keyboard.press(`Digit${(emptied + 1) % 10}`);
  await expect(slot(page, 2)).toHaveText('3');
  await expect(tile(page, emptied)).toHaveAccessibleName(Books[2]!);
  // The hint buttons went off with the first placement from a tile.
  await expect(command(page, 3)).toHaveAttribute('aria-disabled', 'true');
});

test.describe('on a phone-sized touch screen', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });

  test('a finger drags a name onto a slot, its icon following, and the page does not scroll', async ({ page }) => {
    const errors = watchErrors(page);
    await openGame(page);
    // Upright, the board fills the screen's height.
    const box = (await page.locator('#board').boundingBox())!;
    expect(box.height).toBeCloseTo(844, 0);
    const cdp = await page.context().newCDPSession(page);
    const from = await centre(tile(page, await tileHolding(page, Books[1]!)));
    const to = await centre(slot(page, 1));
    await touch(cdp, 'touchStart', from);
    await touch(cdp, 'touchMove', [(from[0] + to[0]) / 2, (from[1] + to[1]) / 2]);
    await expect(page.locator('#drag-icon')).toBeVisible();
    await touch(cdp, 'touchEnd');
    await expect(page.locator('#drag-icon')).toBeHidden();
    await touchDrag(cdp, from, to);
    await expect(slot(page, 1)).toHaveAccessibleName(`2番の枠 ${Books[1]}`);
    expect(await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport?.scale])).toEqual([0, 0, 1]);
    expect(errors).toEqual([]);
  });

  test('tap, then tap: a name picked up, dropped, taken back and put down', async ({ page }) => {
    await openGame(page);
    const from = tile(page, await tileHolding(page, Books[3]!));
    await from.tap();
    await expect(from).toHaveAttribute('aria-pressed', 'true');
    await expect(from).toHaveClass(/picked/);
    await slot(page, 3).tap();
    await expect(slot(page, 3)).toHaveAccessibleName(`4番の枠 ${Books[3]}`);
    await expect(from).toHaveAttribute('aria-pressed', 'false');
    // A filled slot picks its name up; a tap on the same slot puts it down again.
    await slot(page, 3).tap();
    await expect(slot(page, 3)).toHaveAttribute('aria-pressed', 'true');
    await slot(page, 3).tap();
    await expect(slot(page, 3)).toHaveAttribute('aria-pressed', 'false');
    await expect(slot(page, 3)).toHaveAccessibleName(`4番の枠 ${Books[3]}`);
    // A tap on nothing puts a picked name down too; a tap on a button still clicks it.
    await slot(page, 3).tap();
    const window = await page.locator('#board').boundingBox();
    await page.touchscreen.tap(window!.x + 3, window!.y + 3);
    await expect(slot(page, 3)).toHaveAttribute('aria-pressed', 'false');
    await slot(page, 3).tap();
    await from.tap();
    await expect(from).toHaveAccessibleName(Books[3]!);
    await expect(slot(page, 3)).toHaveText('4');
    await command(page, 1).tap();
    await expect(page.locator('.control-Label3')).toHaveText(' 11番目の書から 20番目の書まで');
  });
});

test('pointer events made by script take the same ways in', async ({ page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  const from = tile(page, await tileHolding(page, Books[5]!));
  const tapOn = async (target: typeof from) => {
    const [x, y] = await centre(target);
    for (const type of ['pointerdown', 'pointerup']) {
      await target.dispatchEvent(type, { pointerType: 'touch', pointerId: 7, clientX: x, clientY: y, bubbles: true });
    }
  };
  await tapOn(from);
  await expect(from).toHaveAttribute('aria-pressed', 'true');
  await tapOn(slot(page, 5));
  await expect(slot(page, 5)).toHaveAccessibleName(`6番の枠 ${Books[5]}`);
  expect(errors).toEqual([]);
});

test('the keyboard alone: Enter and Space on tiles and slots tap, on buttons click', async ({ page }) => {
  await openGame(page);
  const index = await tileHolding(page, Books[0]!);
  await tile(page, index).focus();
  await page.keyboard.press('Enter');
  await expect(tile(page, index)).toHaveAttribute('aria-pressed', 'true');
  await slot(page, 0).focus();
  await page.keyboard.press('Space');
  await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${Books[0]}`);
  // Tab reaches the buttons in the desktop's order, from "次へ" on.
  await page.getByRole('button', { name: '次へ' }).focus();
  const order: string[] = [];
  for (let i = 0; i < 4; i += 1) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement?.textContent ?? ''));
  }
  // The hints went off with the placement, so Tab passes them over.
  expect(order.slice(0, 2)).toEqual(['戻る', '終了']);
  await page.getByRole('button', { name: '次へ' }).focus();
  await page.keyboard.press('Space');
  await expect(page.locator('.control-Label3')).toHaveText(' 11番目の書から 20番目の書まで');
  await expect(page.getByRole('button', { name: '次へ' })).toBeFocused();
});

test.describe('a storm of random input', () => {
  test.use({ hasTouch: true });

  test('logs no error and keeps every book of the stage on the board exactly once', async ({ page }) => {
    const seed = Number(process.env.NUBERIKA_STORM_SEED ?? 20261213);
    const events = Number(process.env.NUBERIKA_STORM_EVENTS ?? 600);
    const next = random(seed);
    const errors = watchErrors(page);
    await openGame(page);
    const cdp = await page.context().newCDPSession(page);
    // Anywhere on the board but "終了"; the hints take each book from where it stands,
    // so they keep every book once too.
    const spot = (): [number, number] => {
      for (;;) {
        const x = next() * 443;
        const y = next() * 325;
        const onQuit = y >= 280 && y < 313 && x >= 384 && x < 433;
        if (!onQuit) return [x, y];
      }
    };
    const keys = ['Digit1', 'Digit5', 'Digit0', 'Shift+Digit3', 'Numpad2', 'Numpad9', 'F1', 'F2', 'KeyQ', 'ArrowLeft', 'Alt+Digit7'];
    const buttons = ['left', 'left', 'left', 'right', 'middle'] as const;
    const held = new Set<string>();
    for (let n = 0; n < events; n += 1) {
      const kind = next();
      const [x, y] = spot();
      if (kind < 0.35) {
        await page.mouse.move(x, y, { steps: 1 + Math.floor(next() * 3) });
      } else if (kind < 0.55) {
        const button = buttons[Math.floor(next() * buttons.length)]!;
        await page.mouse.move(x, y);
        if (held.has(button)) {
          await page.mouse.up({ button });
          held.delete(button);
        } else {
          await page.mouse.down({ button });
          held.add(button);
        }
      } else if (kind < 0.75) {
        const [tx, ty] = spot();
        const moves = Math.floor(next() * 3);
        await touchDrag(cdp, [x, y], [tx, ty], moves);
      } else {
        await page.keyboard.press(keys[Math.floor(next() * keys.length)]!);
      }
      if (n % 50 === 49) await everyBookOnce(page, `seed ${seed}, after ${n + 1} events`);
    }
    for (const button of held) await page.mouse.up({ button: button as 'left' | 'right' | 'middle' });
    await everyBookOnce(page, `seed ${seed}, at the end`);
    expect(errors, `seed ${seed}`).toEqual([]);
    // The page still plays: a name by key into its slot of a stage opened afresh.
    await command(page, 1).click();
    const stage = await stageOnScreen(page);
    const book = stageBooks(stage)[0]!;
    await placeByKey(page, book, 0);
    await expect(slot(page, 0)).toHaveAccessibleName(new RegExp(`^${10 * (stage - 1) + 1}番の枠 ${book}`));
  });
});
