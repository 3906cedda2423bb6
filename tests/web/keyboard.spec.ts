// The keyboard alone: a whole stage in a handful of presses, digits on the focused tile,
// arrow keys within each grid of tiles (one tab stop each), a panel that keeps the focus
// until Escape or "O K" closes it, and a focus ring for the keyboard only.
import { expect, test, type Page } from '@playwright/test';
import { command, openGame, scoreLine, slot, stageBooks, tile, tileHolding, watchErrors } from './helpers.js';

const Books = stageBooks(1);

// What has the focus: its kind of control and index, or the id of a page element.
async function focused(page: Page): Promise<string> {
  return page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    if (!element) return '';
    if (element.dataset.kind) return `${element.dataset.kind} ${element.dataset.index}`;
    return element.id || element.textContent || element.tagName;
  });
}

// Every key press counted, from the focus the page starts with.
function counted(page: Page): { press(key: string): Promise<void>; readonly count: number } {
  let count = 0;
  return {
    async press(key: string) {
      count += 1;
      await page.keyboard.press(key);
    },
    get count() {
      return count;
    },
  };
}

test('a whole stage by keyboard alone in at most 40 key presses', async ({ page }) => {
  const errors = watchErrors(page);
  await openGame(page);
  await expect(command(page, 1)).toBeFocused();
  const keys = counted(page);
  // From "次へ" back over the slots' one tab stop to the names' one.
  await keys.press('Shift+Tab');
  await keys.press('Shift+Tab');
  for (let placed = 0; placed < Books.length; placed += 1) {
    expect(await focused(page)).toMatch(/^nameTile /);
    const book = await page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? '');
    const k = Books.indexOf(book);
    expect(k, `the focused tile holds ${book}`).toBeGreaterThanOrEqual(0);
    // The digit of its slot; the emptied tile hands the focus on to the next name.
    await keys.press(`Digit${(k + 1) % 10}`);
    await expect(slot(page, k)).toHaveAccessibleName(new RegExp(`^${k + 1}番の枠 ${book}`));
  }
  await expect(scoreLine(page)).toHaveText(' 10問中 10問正解です');
  // Every name placed, the focus waits on "次へ" for the next stage.
  await expect(command(page, 1)).toBeFocused();
  await keys.press('Enter');
  await expect(page.locator('.control-Label3')).toHaveText(' 11番目の書から 20番目の書まで');
  expect(keys.count).toBeLessThanOrEqual(40);
  expect(keys.count).toBe(13);
  expect(errors).toEqual([]);
});

test('a focused tile and a digit place its name; arrows move within a grid of one tab stop', async ({ page }) => {
  await openGame(page);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  expect(await focused(page)).toBe('nameTile 0');
  for (const [key, to] of [['ArrowDown', 1], ['ArrowRight', 6], ['ArrowUp', 5], ['ArrowLeft', 0], ['End', 9], ['Home', 0]] as const) {
    await page.keyboard.press(key);
    expect(await focused(page), key).toBe(`nameTile ${to}`);
  }
  expect(await page.evaluate(() => [window.scrollX, window.scrollY])).toEqual([0, 0]);

  // The mouse pointer rests on another tile: the focused one decides.
  const other = await centre(page, tile(page, 5));
  await page.mouse.move(...other);
  await page.keyboard.press('ArrowDown');
  const book = (await tile(page, 1).getAttribute('aria-label'))!;
  const k = Books.indexOf(book);
  await page.keyboard.press(`Digit${(k + 1) % 10}`);
  await expect(slot(page, k)).toHaveAccessibleName(new RegExp(`^${k + 1}番の枠 ${book}`));
  await expect(tile(page, 1)).toHaveAccessibleName('空き');
  // The emptied tile took no more focus: it went on to the next, and arrows pass it over.
  expect(await focused(page)).toBe('nameTile 2');
  await page.keyboard.press('ArrowUp');
  expect(await focused(page)).toBe('nameTile 0');
  await expect(tile(page, 1)).toHaveAttribute('tabindex', '-1');

  // One tab stop a grid: Tab leads from the names to the slots, then on to "次へ".
  await page.keyboard.press('Tab');
  expect(await focused(page)).toBe('slot 0');
  await page.keyboard.press('Tab');
  await expect(command(page, 1)).toBeFocused();
  // Back to the slots, down to the filled one: its digit names the tile that takes it back.
  await page.keyboard.press('Shift+Tab');
  for (let i = 0; i < k; i += 1) await page.keyboard.press('ArrowDown');
  expect(await focused(page)).toBe(`slot ${k}`);
  await page.keyboard.press('Digit2');
  await expect(tile(page, 1)).toHaveAccessibleName(book);
  await expect(slot(page, k)).toHaveText(String(k + 1));
});

async function centre(page: Page, locator: ReturnType<typeof tile>): Promise<[number, number]> {
  const box = (await locator.boundingBox())!;
  return [box.x + box.width / 2, box.y + box.height / 2];
}

test('an open panel keeps the keyboard inside; Escape closes it and the focus returns', async ({ page }) => {
  await openGame(page);
  const index = await tileHolding(page, Books[0]!);
  await tile(page, index).focus();
  await page.keyboard.press('F1');
  const dialog = page.getByRole('dialog', { name: 'ヘルプ' });
  await expect(dialog).toBeVisible();
  await expect(dialog).toHaveAttribute('aria-modal', 'true');
  const ok = page.getByRole('button', { name: 'O K' });
  await expect(ok).toBeFocused();
  // Tab and Shift+Tab never leave it, so Enter cannot reach the slots beneath.
  for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Tab']) {
    await page.keyboard.press(key);
    await expect(ok, key).toBeFocused();
  }
  // Focus taken outside by the pointer comes back in with Tab.
  await command(page, 2).focus();
  await page.keyboard.press('Tab');
  await expect(ok).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(tile(page, index)).toBeFocused();

  // Opened from the page's own button, closed by "O K": the focus goes back to that button.
  await page.getByRole('button', { name: 'バージョン情報を表示' }).click();
  await expect(page.getByRole('dialog', { name: 'バージョン' })).toBeVisible();
  await page.keyboard.press('Enter');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'バージョン情報を表示' })).toBeFocused();
  // Escape with no panel open does nothing.
  await page.keyboard.press('Escape');
  await expect(page.getByRole('dialog')).toHaveCount(0);
});

const ringOf = (page: Page) => page.evaluate(() => {
  const element = document.activeElement as HTMLElement;
  return { visible: element.matches(':focus-visible'), outline: getComputedStyle(element).outlineStyle };
});

test('the focus ring is drawn for the keyboard, not for the mouse', async ({ page }) => {
  await openGame(page);
  await tile(page, 3).click();
  await expect(tile(page, 3)).toBeFocused();
  expect(await ringOf(page)).toEqual({ visible: false, outline: 'none' });
  await page.keyboard.press('ArrowDown');
  expect(await ringOf(page)).toMatchObject({ visible: true, outline: 'dotted' });
  await command(page, 1).click();
  expect(await ringOf(page)).toEqual({ visible: false, outline: 'none' });
  await page.keyboard.press('Tab');
  expect(await ringOf(page)).toMatchObject({ visible: true, outline: 'dotted' });
});

test.describe('on a touch screen', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test('no focus ring is drawn for a finger', async ({ page }) => {
    await openGame(page);
    // The game starts with the focus on 次へ, drawn only once the keyboard is used.
    await expect(command(page, 1)).toBeFocused();
    expect(await ringOf(page)).toEqual({ visible: false, outline: 'none' });
    await tile(page, 2).tap();
    await expect(tile(page, 2)).toHaveAttribute('aria-pressed', 'true');
    await page.getByRole('button', { name: 'ヘルプを表示' }).tap();
    await expect(page.getByRole('button', { name: 'O K' })).toBeFocused();
    expect(await ringOf(page)).toEqual({ visible: false, outline: 'none' });
    await page.getByRole('button', { name: 'O K' }).tap();
    await expect(page.getByRole('dialog')).toHaveCount(0);
    const ring = await ringOf(page);
    expect(ring.visible && ring.outline !== 'none').toBe(false);
  });
});
