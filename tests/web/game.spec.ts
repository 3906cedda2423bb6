// Whole games in the browser: every stage to the praise, stage 7's own colours, "戻る",
// both hints, the help and version panels with their keys and focus, the beep of the
// start-over, "終了" and starting again; and the bundled font holding every character
// the game showed on the way.
import { expect, test, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import {
  board, command, openGame, pixel, playStage, scoreLine, slot, stageBooks, stageOnScreen, tile,
  watchErrors,
} from './helpers.js';

// Counts the tones the page starts, by wrapping Web Audio before the page loads.
async function countTones(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const w = window as unknown as { tones: number };
    w.tones = 0;
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args: Parameters<typeof start>) {
      w.tones += 1;
      return start.apply(this, args);
    };
  });
}
const tones = (page: Page) => page.evaluate(() => (window as unknown as { tones: number }).tones);

// Every character drawn on the page, as a set.
async function shownCharacters(page: Page, into: Set<string>): Promise<void> {
  const text = await page.evaluate(() => document.body.innerText);
  for (const c of text) if (c.trim()) into.add(c);
}

test('a whole game to the praise, stage 7 included, then the start-over beeps once', async ({ page }) => {
  test.setTimeout(120_000);
  const errors = watchErrors(page);
  await countTones(page);
  await openGame(page);
  const shown = new Set<string>();
  let announced = await scoreLine(page).textContent();
  for (let stage = 1; stage <= 7; stage += 1) {
    expect(await stageOnScreen(page)).toBe(stage);
    await playStage(page);
    // The score line is the live region, and scoring changed it.
    const questions = stage === 7 ? '66' : ` ${10 * stage}`;
    await expect(scoreLine(page)).toHaveText(`${questions}問中 ${stage === 7 ? 66 : 10 * stage}問正解です`);
    expect(await scoreLine(page).textContent()).not.toBe(announced);
    announced = await scoreLine(page).textContent();
    await shownCharacters(page, shown);
    if (stage < 7) await command(page, 1).click();
  }
  // Stage 7: six books, the other tiles and slots hidden.
  expect((await board(page)).tiles).toHaveLength(6);
  await expect(tile(page, 6)).toBeHidden();
  await expect(page.locator('.control-Label6')).toHaveText('すばらしい！全問正解です');
  expect(await tones(page)).toBe(0);
  await command(page, 1).click();
  await expect(page.locator('.control-Label3')).toHaveText(' 1番目の書から 10番目の書まで');
  await expect(scoreLine(page)).toHaveText(' 0問中 0問正解です');
  await expect.poll(() => tones(page)).toBe(1);

  for (const key of ['F1', 'F2']) {
    await page.keyboard.press(key);
    await shownCharacters(page, shown);
  }
  await page.getByRole('button', { name: 'O K' }).click();
  await command(page, 5).click();
  await shownCharacters(page, shown);

  // The bundled font has every character the game showed.
  const site = process.env.NUBERIKA_SITE!;
  const covered = new Set(JSON.parse(execFileSync('/usr/bin/python3', ['-c',
    'import json, sys; from fontTools.ttLib import TTFont; print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))',
    resolve(site, 'fonts/nuberika-gothic.woff2')], { encoding: 'utf8' })) as number[]);
  const missing = [...shown].filter((c) => !covered.has(c.codePointAt(0)!));
  expect(missing).toEqual([]);
  expect(shown.size).toBeGreaterThan(150);
  expect(errors).toEqual([]);
});

test('stage 7 shows a wrong name in red and the near-miss praise; replayed, the full praise', async ({ page }) => {
  await openGame(page);
  for (let stage = 1; stage <= 6; stage += 1) {
    await playStage(page);
    await command(page, 1).click();
  }
  await playStage(page, [2, 3]);
  await expect(scoreLine(page)).toHaveText('66問中 64問正解です');
  await expect(page.locator('.control-Label6')).toHaveText('あともう少しで全問正解！');
  // The praise is news for the live region too.
  await expect(page.locator('#news')).toHaveText('あともう少しで全問正解！');
  const box = (await slot(page, 2).boundingBox())!;
  const png = await page.screenshot();
  expect(pixel(png, Math.round(box.x) + 4, Math.round(box.y) + 4)).toBe('#ff0000');
  await expect(slot(page, 2)).toHaveAccessibleName(`63番の枠 ${stageBooks(7)[3]}、不正解`);
  // "戻る" after placing names replays the stage, its points off the total.
  await command(page, 2).click();
  await expect(scoreLine(page)).toHaveText(' 60問中 60問正解です');
  await expect(page.locator('.control-Label6')).toHaveText('');
  await playStage(page);
  await expect(page.locator('.control-Label6')).toHaveText('すばらしい！全問正解です');
  await expect(page.locator('#news')).toHaveText('すばらしい！全問正解です');
});

test('"戻る" goes back a stage; the hints fill the first, last and middle slots', async ({ page }) => {
  await openGame(page);
  await command(page, 1).click();
  await expect(page.locator('.control-Label3')).toHaveText(' 11番目の書から 20番目の書まで');
  await command(page, 2).click();
  await expect(page.locator('.control-Label3')).toHaveText(' 1番目の書から 10番目の書まで');

  const books = stageBooks(1);
  await command(page, 3).click();
  await expect(slot(page, 0)).toHaveAccessibleName(`1番の枠 ${books[0]}`);
  await expect(slot(page, 9)).toHaveAccessibleName(`10番の枠 ${books[9]}`);
  await expect(slot(page, 4)).toHaveText('5');
  await command(page, 4).click();
  await expect(slot(page, 4)).toHaveAccessibleName(`5番の枠 ${books[4]}`);
  await expect(slot(page, 5)).toHaveAccessibleName(`6番の枠 ${books[5]}`);
  expect((await board(page)).tiles.filter((t) => t === '')).toHaveLength(4);
  // The first placement from a tile turns both hints off, and the focus is kept usable.
  await command(page, 4).focus();
  await playStage(page);
  await expect(command(page, 3)).toHaveAttribute('aria-disabled', 'true');
  await expect(command(page, 4)).toHaveAttribute('aria-disabled', 'true');
  await expect(scoreLine(page)).toHaveText(' 10問中 10問正解です');
  await expect(page.getByRole('button', { name: '次へ' })).toBeFocused();
});

test('F1 and F2 open the panels as dialogs that take the focus and give it back', async ({ page }) => {
  await openGame(page);
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await page.keyboard.press('F1');
  const dialog = page.getByRole('dialog', { name: 'ヘルプ' });
  await expect(dialog).toBeVisible();
  await expect(dialog).toContainText('このプログラムは，聖書の６６冊の書の順番を楽しく覚えることを意図して');
  await expect(dialog).toContainText('メールは、nuberika@example.org　です。');
  await expect(page.getByRole('button', { name: 'O K' })).toBeFocused();
  await page.keyboard.press('F2');
  await expect(page.getByRole('dialog', { name: 'バージョン' })).toContainText('バージョン： 1. 0. 4');
  await expect(page.getByRole('img', { name: '66と書かれた青い本の絵' })).toBeVisible();
  // Keys still place names under the panel.
  await page.getByRole('button', { name: 'O K' }).press('Enter');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.getByRole('button', { name: '次へ' })).toBeFocused();

  // The reveal strip shows the two opening buttons; a click on "ヘルプ" opens the help.
  const strip = (await page.locator('.control-Label4').boundingBox())!;
  await page.mouse.move(strip.x + strip.width / 2, strip.y + 3);
  await page.getByRole('button', { name: 'ヘルプ', exact: true }).click();
  await expect(page.getByRole('dialog', { name: 'ヘルプ' })).toBeVisible();
  await page.getByRole('button', { name: 'O K' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'ヘルプ', exact: true })).toBeFocused();
});

test('"終了" ends on a quiet screen that starts a new game', async ({ page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  await command(page, 1).click();
  await page.getByRole('button', { name: '終了' }).click();
  await expect(page.getByText('ヌベリカを終了しました。')).toBeVisible();
  await expect(page.locator('#board')).toBeHidden();
  const again = page.getByRole('button', { name: 'もう一度はじめる' });
  await expect(again).toBeFocused();
  await page.keyboard.press('F1');
  await again.click();
  await expect(page.locator('.control-Label3')).toHaveText(' 1番目の書から 10番目の書まで');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.getByRole('button', { name: '次へ' })).toBeFocused();
  // By keyboard too.
  await page.getByRole('button', { name: '終了' }).focus();
  await page.keyboard.press('Space');
  await expect(page.getByText('ヌベリカを終了しました。')).toBeVisible();
  expect(errors).toEqual([]);
});
