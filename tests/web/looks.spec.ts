// How the page looks where the desktop has no counterpart: the ○ and × beside the names
// and disabled buttons in GrayText under forced colours or more contrast, the end screen
// as large as the board, the finger's drag icon above everything, and the news told in the
// page's live region while the board's own texts stay as they are.
import { expect, test, type Page } from '@playwright/test';
import { centre, command, holdModule, openGame, playStage, slot, stageBooks, tile, tileHolding, touch } from './helpers.js';

// Each slot's name and mark as drawn: whether they overlap, and the mark shown.
async function marksBesideNames(page: Page): Promise<{ mark: string; overlap: boolean }[]> {
  return page.evaluate(() => Array.from({ length: 10 }, (_, i) => {
    const element = document.querySelector<HTMLElement>(`.control-Label2[data-index="${i}"]`)!;
    const mark = element.querySelector<HTMLElement>('.verdict-mark')!;
    const range = document.createRange();
    range.selectNodeContents(element.firstElementChild!);
    const text = [...range.getClientRects()];
    const m = mark.getBoundingClientRect();
    const shown = getComputedStyle(mark).display !== 'none';
    const overlap = shown && text.some((r) => r.left < m.right && m.left < r.right && r.top < m.bottom && m.top < r.bottom);
    const inside = element.getBoundingClientRect();
    const within = !shown || (m.left >= inside.left && m.right <= inside.right);
    return { mark: shown ? mark.textContent ?? '' : '', overlap: overlap || !within };
  }));
}

for (const viewport of [{ width: 443, height: 325 }, { width: 390, height: 844 }]) {
  test(`at ${viewport.width} × ${viewport.height}, forced colours and more contrast put the marks beside the names and grey out disabled buttons`, async ({ browser }) => {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await openGame(page);
    // The longest names of the game, two of them the wrong way round.
    await command(page, 1).click();
    await command(page, 1).click();
    await command(page, 1).click();
    await command(page, 1).click();
    await command(page, 1).click();
    await playStage(page, [0, 3]);
    const colourOf = (n: number) => command(page, n).evaluate((e) => getComputedStyle(e).color);
    for (const media of [{ forcedColors: 'active' as const }, { contrast: 'more' as const }]) {
      await page.emulateMedia({ forcedColors: 'none', contrast: 'no-preference', ...media });
      const marks = await marksBesideNames(page);
      expect(marks.map((m) => m.mark), JSON.stringify(media)).toEqual(['×', '○', '○', '×', '○', '○', '○', '○', '○', '○']);
      expect(marks.filter((m) => m.overlap), JSON.stringify(media)).toEqual([]);
      // The hints went off with the placements: GrayText, unlike the enabled buttons.
      const grayText = await page.evaluate(() => {
        const probe = document.createElement('span');
        probe.style.color = 'GrayText';
        document.body.appendChild(probe);
        const colour = getComputedStyle(probe).color;
        probe.remove();
        return colour;
      });
      expect(await colourOf(3), JSON.stringify(media)).toBe(grayText);
      expect(await colourOf(4)).toBe(grayText);
      expect(await colourOf(1)).not.toBe(grayText);
    }
    await context.close();
  });
}

test('the end screen is as large as the board', async ({ browser }) => {
  const sizes: number[] = [];
  for (const scale of [1, 2]) {
    const context = await browser.newContext({ viewport: { width: 443 * scale, height: 325 * scale } });
    const page = await context.newPage();
    await openGame(page);
    await command(page, 5).click();
    const text = page.getByText('ヌベリカを終了しました。');
    await expect(text).toBeVisible();
    sizes.push(await text.evaluate((e) => parseFloat(getComputedStyle(e).fontSize)));
    const again = (await page.getByRole('button', { name: 'もう一度はじめる' }).boundingBox())!;
    sizes.push(again.height);
    await context.close();
  }
  expect(sizes[0]).toBe(16);
  expect(sizes[2]).toBe(32);
  expect(Math.abs(sizes[3]! - 2 * sizes[1]!)).toBeLessThanOrEqual(1);
});

test.describe('at scale 1 with touch', () => {
  test.use({ hasTouch: true });

  test('the finger\'s drag icon is drawn above the frames and tiles', async ({ page }) => {
    await openGame(page);
    const cdp = await page.context().newCDPSession(page);
    const from = await centre(tile(page, await tileHolding(page, stageBooks(1)[0]!)));
    const over = await centre(slot(page, 2));
    await touch(cdp, 'touchStart', from);
    await touch(cdp, 'touchMove', over);
    const icon = page.locator('#drag-icon');
    await expect(icon).toBeVisible();
    const clip = (await icon.boundingBox())!;
    const shown = await page.screenshot({ clip });
    await icon.evaluate((e) => {
      e.style.visibility = 'hidden';
    });
    const hidden = await page.screenshot({ clip });
    expect(shown.equals(hidden)).toBe(false);
    await touch(cdp, 'touchEnd');
  });
});

test('a hint\'s names and the praise are told in the live region, the board\'s texts unchanged', async ({ page }) => {
  await openGame(page);
  const news = page.locator('#news');
  await expect(news).toHaveAttribute('aria-live', 'polite');
  const books = stageBooks(1);
  await command(page, 3).click();
  await expect(news).toHaveText(`ヒント１：1番の枠 ${books[0]}、10番の枠 ${books[9]}`);
  await command(page, 4).click();
  await expect(news).toHaveText(`ヒント２：5番の枠 ${books[4]}、6番の枠 ${books[5]}`);
  await expect(page.locator('.control-Label6')).toHaveText('');
  await expect(slot(page, 0)).toHaveText(books[0]!);
  // Not seen, only heard.
  expect(await news.evaluate((e) => e.getBoundingClientRect().width)).toBeLessThanOrEqual(1);
});

test('while the game loads, the still board already lies where the live one will', async ({ page }) => {
  const release = await holdModule(page);
  await page.goto('/');
  await page.waitForFunction(() => performance.getEntriesByName('nuberika-listening').length > 0);
  const places = async () => [
    await page.locator('#board').boundingBox(),
    await page.locator('#page-controls').boundingBox(),
  ];
  const still = await places();
  expect(still[0]).toEqual({ x: 0, y: 0, width: 443, height: 325 });
  release();
  await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'false');
  expect(await places()).toEqual(still);
});
