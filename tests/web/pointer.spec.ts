// One pointer, no drag, for every pointer: a mouse click and a pen tap pick a name up and
// the next puts it down, a click beside the board puts it down; and a drag that loses its
// pointer (capture lost, cancelled, the window or the page left, the button let go outside
// the page) drops nothing and leaves nothing held.
import { expect, test, type Page } from '@playwright/test';
import { board, centre, command, openGame, slot, stageBooks, tile, tileHolding, watchErrors } from './helpers.js';

const Books = stageBooks(1);

test('a mouse click, then a click places a name; a click beside the board puts it down', async ({ browser }) => {
  // A wide window: the board in the middle, room beside it.
  const context = await browser.newContext({ viewport: { width: 900, height: 400 } });
  const page = await context.newPage();
  const errors = watchErrors(page);
  await openGame(page);
  const from = tile(page, await tileHolding(page, Books[2]!));
  await from.click();
  await expect(from).toHaveAttribute('aria-pressed', 'true');
  await expect(page.locator('#board')).not.toHaveClass(/dragging/);
  await slot(page, 2).click();
  await expect(slot(page, 2)).toHaveAccessibleName(`3番の枠 ${Books[2]}`);
  await expect(from).toHaveAccessibleName('空き');
  // A click on a filled slot picks its name up, one beside the board puts it down.
  await slot(page, 2).click();
  await expect(slot(page, 2)).toHaveAttribute('aria-pressed', 'true');
  await page.mouse.click(10, 200);
  await expect(slot(page, 2)).toHaveAttribute('aria-pressed', 'false');
  await expect(slot(page, 2)).toHaveAccessibleName(`3番の枠 ${Books[2]}`);
  // A click on a button still clicks it, and puts a picked name down.
  await slot(page, 2).click();
  await command(page, 1).click();
  await expect(page.locator('.control-Label3')).toHaveText(' 11番目の書から 20番目の書まで');
  await expect(page.locator('.picked')).toHaveCount(0);
  expect(errors).toEqual([]);
  await context.close();
});

// A pen through the debugging protocol, which gives its mouse events a pointer type.
async function pen(page: Page, type: 'mousePressed' | 'mouseMoved' | 'mouseReleased', [x, y]: [number, number]) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchMouseEvent', {
    type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', buttons: type === 'mouseReleased' ? 0 : 1,
    clickCount: 1, pointerType: 'pen',
  });
  await cdp.detach();
}

test('a pen taps a name up and onto a slot, and drags past the slop', async ({ page }) => {
  await openGame(page);
  const first = await centre(tile(page, await tileHolding(page, Books[5]!)));
  await pen(page, 'mousePressed', first);
  await pen(page, 'mouseMoved', [first[0] + 3, first[1] + 2]);  // within the slop
  await pen(page, 'mouseReleased', [first[0] + 3, first[1] + 2]);
  await expect(tile(page, await tileHolding(page, Books[5]!))).toHaveAttribute('aria-pressed', 'true');
  const target = await centre(slot(page, 5));
  await pen(page, 'mousePressed', target);
  await pen(page, 'mouseReleased', target);
  await expect(slot(page, 5)).toHaveAccessibleName(`6番の枠 ${Books[5]}`);

  const second = await centre(tile(page, await tileHolding(page, Books[6]!)));
  const to = await centre(slot(page, 6));
  await pen(page, 'mousePressed', second);
  await pen(page, 'mouseMoved', [(second[0] + to[0]) / 2, (second[1] + to[1]) / 2]);
  await pen(page, 'mouseMoved', to);
  await pen(page, 'mouseReleased', to);
  await expect(slot(page, 6)).toHaveAccessibleName(`7番の枠 ${Books[6]}`);
});

const losses: [string, (page: Page) => Promise<void>][] = [
  ['the capture lost', (page) => page.evaluate(() => document.getElementById('board')!.releasePointerCapture(1))],
  ['the pointer cancelled', (page) => page.evaluate(() => {
    document.getElementById('board')!.dispatchEvent(new PointerEvent('pointercancel', { pointerId: 1, pointerType: 'mouse' }));
  })],
  ['the window left', (page) => page.evaluate(() => window.dispatchEvent(new Event('blur')))],
  ['the page hidden', (page) => page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')))],
];

for (const [what, lose] of losses) {
  test(`a drag ends dropping nothing when ${what}`, async ({ page }) => {
    const errors = watchErrors(page);
    await openGame(page);
    const before = await board(page);
    const from = await centre(tile(page, await tileHolding(page, Books[0]!)));
    const to = await centre(slot(page, 0));
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, { steps: 4 });
    await expect(page.locator('#board')).toHaveClass(/dragging-tileDrag/);
    await lose(page);
    // (A capture lost is told with the pointer's next event.)
    await page.mouse.move(to[0] + 2, to[1]);
    await expect(page.locator('#board')).not.toHaveClass(/dragging/);
    // The button let go over the slot later drops nothing either.
    await page.mouse.up();
    expect(await board(page)).toEqual(before);
    await expect(page.locator('.picked')).toHaveCount(0);
    // And the mouse plays on as before.
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, { steps: 4 });
    await page.mouse.up();
    await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${Books[0]}`);
    expect(errors).toEqual([]);
  });
}

// Moves sent with the button held, and without saying so: Chromium then lets the board's
// capture go silently and the release reaches the page beside the board.
for (const moveButton of ['left', 'none']) {
  test(`a mouse button let go outside the page leaves no drag (moves with button ${moveButton})`, async ({ page }) => {
    await openGame(page);
    const before = await board(page);
    const from = await centre(tile(page, await tileHolding(page, Books[1]!)));
    const cdp = await page.context().newCDPSession(page);
    const mouse = (type: string, x: number, y: number, buttons: number) => cdp.send('Input.dispatchMouseEvent', {
      type, x, y, button: type === 'mouseMoved' ? moveButton : 'left', buttons, clickCount: 1,
    } as never);
    await mouse('mousePressed', ...from, 1);
    await mouse('mouseMoved', from[0] + 40, from[1], 1);
    await mouse('mouseMoved', -30, 120, 1);
    await mouse('mouseReleased', -30, 120, 0);
    await expect(page.locator('#board')).not.toHaveClass(/dragging/);
    expect(await board(page)).toEqual(before);
    // Back over the board with no button held: moves, no drag, and a drag drops again.
    const to = await centre(slot(page, 1));
    await page.mouse.move(...to);
    await expect(page.locator('#board')).not.toHaveClass(/dragging/);
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, { steps: 3 });
    await page.mouse.up();
    await expect(slot(page, 1)).toHaveAccessibleName(`2番の枠 ${Books[1]}`);
  });
}
