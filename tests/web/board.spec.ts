// The board as drawn: the desktop window's pixel positions and colours at scale 1 and at
// twice the size, the roles and names assistive technology finds, the marks that stand in
// for colour, and axe-core's verdict.
import { expect, test, type Page } from '@playwright/test';
import {
  axeViolations, board, command, openGame, pixel, playStage, scoreLine, slot, stageBooks, tile,
  watchErrors,
} from './helpers.js';

// Points inside controls, away from any caption, in CSS pixels at scale 1.
const Spots = {
  window: [5, 5],
  nameTile0: [28, 68],
  slot0: [236, 68],
  slot1: [236, 100],
  slot9: [332, 196],
  next: [258, 296],
} as const;

async function colourAt(page: Page, spot: readonly [number, number], scale: number): Promise<string> {
  const png = await page.screenshot();
  return pixel(png, spot[0] * scale, spot[1] * scale);
}

for (const scale of [1, 2]) {
  test(`at ${443 * scale} × ${325 * scale} the board fills the view with the desktop's colours`, async ({ browser }) => {
    const context = await browser.newContext({ viewport: { width: 443 * scale, height: 325 * scale }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const errors = watchErrors(page);
    await openGame(page);
    expect(await page.locator('#board').boundingBox()).toEqual({ x: 0, y: 0, width: 443 * scale, height: 325 * scale });
    const [x, y] = await (async () => {
      const box = (await command(page, 1).boundingBox())!;
      return [box.x + box.width / 2, box.y + box.height / 2];
    })();
    expect(Math.abs(x - 292 * scale)).toBeLessThanOrEqual(1 * scale);
    expect(Math.abs(y - 296 * scale)).toBeLessThanOrEqual(1 * scale);

    const shot = await page.screenshot();
    const at = (spot: readonly [number, number]) => pixel(shot, spot[0] * scale, spot[1] * scale);
    expect(at(Spots.window)).toBe('#ffffc0');
    expect(at(Spots.nameTile0)).toBe('#ffc080');
    expect(at(Spots.slot0)).toBe('#ffc080');
    expect(at(Spots.slot9)).toBe('#ffc080');
    expect(at(Spots.next)).toBe('#80ff80');

    // Books 1 and 2 swapped: those two slots wrong, the rest right.
    await playStage(page, [0, 1]);
    await expect(scoreLine(page)).toHaveText(' 10問中 8問正解です');
    expect(await colourAt(page, Spots.slot0, scale)).toBe('#ff8080');
    expect(await colourAt(page, Spots.slot1, scale)).toBe('#ff8080');
    expect(await colourAt(page, Spots.slot9, scale)).toBe('#00ff00');

    // "次へ" opens the slots of the next stage.
    await command(page, 1).click();
    await expect(slot(page, 0)).toHaveText('11');
    expect(await colourAt(page, Spots.slot0, scale)).toBe('#ffc080');
    expect(errors).toEqual([]);
    await context.close();
  });
}

test('before its script runs the page already shows the board, name tiles blank', async ({ browser }) => {
  const still = await browser.newContext({ viewport: { width: 443, height: 325 }, javaScriptEnabled: false });
  const stillPage = await still.newPage();
  await stillPage.goto('/');
  await expect(stillPage.locator('#board')).toHaveAttribute('aria-busy', 'true');
  await expect(stillPage.locator('#board')).toContainText('次へ');
  await expect(stillPage.locator('#board')).toContainText(' 0問中 0問正解です');
  const stillShot = await stillPage.screenshot();
  const live = await browser.newContext({ viewport: { width: 443, height: 325 } });
  const livePage = await live.newPage();
  await openGame(livePage);
  const liveShot = await livePage.screenshot();
  for (const spot of [Spots.window, Spots.nameTile0, Spots.slot0, Spots.slot9, Spots.next]) {
    expect(pixel(stillShot, spot[0], spot[1]), `at ${spot}`).toBe(pixel(liveShot, spot[0], spot[1]));
  }
  await still.close();
  await live.close();
});

test('tiles, slots, labels and buttons carry their roles and the game\'s names', async ({ page }) => {
  await openGame(page);
  await expect(page).toHaveTitle('ヌベリカ');
  expect(await page.locator('html').getAttribute('lang')).toBe('ja');
  await expect(page.getByRole('group', { name: '書名の札' })).toBeVisible();
  await expect(page.getByRole('group', { name: '番号の枠' })).toBeVisible();
  for (const book of stageBooks(1)) await expect(page.getByRole('button', { name: book, exact: true })).toHaveCount(1);
  for (let n = 1; n <= 10; n += 1) await expect(page.getByRole('button', { name: `${n}番の枠`, exact: true })).toHaveCount(1);
  for (const caption of ['次へ', '戻る', 'ヒント１', 'ヒント２', '終了']) {
    await expect(page.getByRole('button', { name: caption, exact: true })).toBeVisible();
  }
  await expect(scoreLine(page)).toHaveText(' 0問中 0問正解です');
  await expect(page.getByText(' 1番目の書から 10番目の書まで')).toBeVisible();
  // The window opens with the focus on "次へ".
  await expect(page.getByRole('button', { name: '次へ' })).toBeFocused();

  // A slot names its number, the book it holds and, once scored, right or wrong; a name
  // tile whose name has left says so.
  const books = stageBooks(1);
  await playStage(page, [0, 1]);
  await expect(page.getByRole('button', { name: `1番の枠 ${books[1]}、不正解`, exact: true })).toHaveCount(1);
  await expect(page.getByRole('button', { name: `3番の枠 ${books[2]}、正解`, exact: true })).toHaveCount(1);
  await expect(page.getByRole('button', { name: '空き', exact: true })).toHaveCount(10);
  await expect(scoreLine(page)).toHaveText(' 10問中 8問正解です');
});

test('axe-core finds nothing at the start, with each panel open and after a scored stage', async ({ page }) => {
  await openGame(page);
  expect(await axeViolations(page)).toEqual([]);
  await page.keyboard.press('F1');
  await expect(page.getByRole('dialog')).toBeVisible();
  expect(await axeViolations(page)).toEqual([]);
  await page.keyboard.press('F2');
  await expect(page.getByRole('img', { name: '66と書かれた青い本の絵' })).toBeVisible();
  expect(await axeViolations(page)).toEqual([]);
  await page.getByRole('button', { name: 'O K' }).click();
  await playStage(page, [3, 7]);
  await expect(scoreLine(page)).toHaveText(' 10問中 8問正解です');
  expect(await axeViolations(page)).toEqual([]);
});

test('with forced colours or more contrast, scored slots also show ○ or ×', async ({ page }) => {
  await openGame(page);
  await playStage(page, [0, 1]);
  const marks = async () => page.evaluate(() => Array.from({ length: 10 }, (_, i) => {
    const mark = document.querySelector<HTMLElement>(`.control-Label2[data-index="${i}"] .verdict-mark`);
    return mark && getComputedStyle(mark).display !== 'none' ? mark.textContent : '';
  }));
  expect(await marks()).toEqual(Array(10).fill(''));
  for (const media of [{ forcedColors: 'active' as const }, { contrast: 'more' as const }]) {
    await page.emulateMedia({ forcedColors: 'none', contrast: 'no-preference', ...media });
    expect(await marks()).toEqual(['×', '×', ...Array(8).fill('○')]);
  }
  // The marks are drawn, not spoken: the slot's name already says right or wrong.
  await expect(slot(page, 0)).toHaveAccessibleName(/、不正解$/);
  const { slots } = await board(page);
  expect(slots[0]).toContain(stageBooks(1)[1]);
  await expect(tile(page, 0)).toHaveAccessibleName('空き');
});
