// What the browser tests share: the books in their order, reading the board from the DOM
// (as a player or a screen reader sees it), playing by keys and by finger, errors the page
// logs, axe, and reading pixels of a screenshot.
import { expect, type CDPSession, type Locator, type Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { inflateSync } from 'node:zlib';

export const Books = [
  '創世記', '出エジプト記', 'レビ記', '民数記', '申命記', 'ヨシュア記', '裁き人の書', 'ルツ記',
  'サムエル記第一', 'サムエル記第二', '列王記第一', '列王記第二', '歴代史第一', '歴代史第二',
  'エズラ記', 'ネヘミヤ記', 'エステル記', 'ヨブ記', '詩篇', '箴言', '伝道の書', 'ソロモンの歌',
  'イザヤ書', 'エレミヤ書', '哀歌', 'エゼキエル書', 'ダニエル書', 'ホセア書', 'ヨエル書',
  'アモス書', 'オバデヤ書', 'ヨナ書', 'ミカ書', 'ナホム書', 'ハバクク書', 'ゼパニヤ書',
  'ハガイ書', 'ゼカリヤ書', 'マラキ書', 'マタイ', 'マルコ', 'ルカ', 'ヨハネ', '使徒たちの活動',
  'ローマ', 'コリント第一', 'コリント第二', 'ガラテア', 'エフェソス', 'フィリピ', 'コロサイ',
  'テサロニケ第一', 'テサロニケ第二', 'テモテ第一', 'テモテ第二', 'テトス', 'フィレモン',
  'ヘブライ', 'ヤコブ', 'ペテロ第一', 'ペテロ第二', 'ヨハネ第一', 'ヨハネ第二', 'ヨハネ第三',
  'ユダ', '啓示',
];

export function stageBooks(stage: number): string[] {
  return Books.slice(10 * (stage - 1), stage === 7 ? 66 : 10 * stage);
}

// Collects what the page reports as broken: uncaught exceptions and console errors.
export function watchErrors(page: Page): string[] {
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  return errors;
}

// Holds the game's WebAssembly module back until the returned function is called: the
// page shows its still board meanwhile.
export async function holdModule(page: Page): Promise<() => void> {
  let release!: () => void;
  const held = new Promise<void>((done) => {
    release = done;
  });
  await page.route('**/nuberika.wasm', async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

export async function openGame(page: Page): Promise<void> {
  await page.goto('/');
  await expect(page.locator('#board')).toHaveAttribute('aria-busy', 'false');
}

export const tile = (page: Page, i: number): Locator => page.locator(`.control-Label1[data-index="${i}"]`);
export const slot = (page: Page, i: number): Locator => page.locator(`.control-Label2[data-index="${i}"]`);
export const command = (page: Page, n: number): Locator => page.locator(`.control-Command${n}`);
export const scoreLine = (page: Page): Locator => page.getByRole('status');

// The visible captions of the name tiles and slots, as drawn.
export async function board(page: Page): Promise<{ tiles: string[]; slots: string[] }> {
  return page.evaluate(() => {
    const read = (name: string) => Array.from({ length: 10 }, (_, i) => {
      const element = document.querySelector<HTMLElement>(`.control-${name}[data-index="${i}"]`);
      return element && !element.hidden ? (element.firstElementChild?.textContent ?? '') : null;
    }).filter((caption): caption is string => caption !== null);
    return { tiles: read('Label1'), slots: read('Label2') };
  });
}

// The stage on screen, from the range caption (「 11番目の書から 20番目の書まで」).
export async function stageOnScreen(page: Page): Promise<number> {
  const range = (await page.locator('.control-Label3').textContent()) ?? '';
  const first = Number(/\d+/.exec(range)?.[0]);
  return Math.floor((first - 1) / 10) + 1;
}

export async function tileHolding(page: Page, book: string): Promise<number> {
  const { tiles } = await board(page);
  const index = tiles.indexOf(book);
  expect(index, `no name tile holds ${book}`).toBeGreaterThanOrEqual(0);
  return index;
}

export async function centre(locator: Locator): Promise<[number, number]> {
  const box = await locator.boundingBox();
  if (!box) throw new Error('element not shown');
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// One finger through the DevTools protocol: put down or moved to a point, or lifted.
export async function touch(cdp: CDPSession, type: 'touchStart' | 'touchMove' | 'touchEnd', at?: [number, number]): Promise<void> {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at[0], y: at[1] }] : [] });
}

// A finger put down at `from`, moved to `to` in `steps` even steps (none: a tap), and lifted.
export async function touchDrag(cdp: CDPSession, from: [number, number], to: [number, number], steps = 8): Promise<void> {
  await touch(cdp, 'touchStart', from);
  for (let step = 1; step <= steps; step += 1) {
    await touch(cdp, 'touchMove', [from[0] + ((to[0] - from[0]) * step) / steps, from[1] + ((to[1] - from[1]) * step) / steps]);
  }
  await touch(cdp, 'touchEnd');
}

// Points at the tile holding the book and presses the digit of its slot (0 for the tenth).
export async function placeByKey(page: Page, book: string, slotIndex: number, key = `Digit${(slotIndex + 1) % 10}`): Promise<void> {
  const [x, y] = await centre(tile(page, await tileHolding(page, book)));
  await page.mouse.move(x, y);
  await page.keyboard.press(key);
}

// A digit of the numeric pad with NumLock on (Playwright's own keypad keys are those with
// NumLock off, the cursor keys).
export async function pressKeypadDigit(page: Page, digit: number): Promise<void> {
  const cdp = await page.context().newCDPSession(page);
  const key = {
    code: `Numpad${digit}`, key: String(digit), text: String(digit), unmodifiedText: String(digit),
    windowsVirtualKeyCode: 96 + digit, nativeVirtualKeyCode: 96 + digit, location: 3,
  };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
}

// Puts every book of the stage on screen that is still on a name tile into its own slot,
// or, for the two books of `swap` (their places in the stage), into each other's.
export async function playStage(page: Page, swap: [number, number] | null = null): Promise<void> {
  const stage = await stageOnScreen(page);
  const books = stageBooks(stage);
  const order = books.map((_, k) => k);
  if (swap) [order[swap[0]], order[swap[1]]] = [order[swap[1]]!, order[swap[0]]!];
  const { tiles } = await board(page);
  for (let k = 0; k < books.length; k += 1) {
    const book = books[order[k]!]!;
    if (tiles.includes(book)) await placeByKey(page, book, k);
  }
}

// A small seeded generator, so a failing storm can be replayed with its seed.
export function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export async function everyBookOnce(page: Page, note: string): Promise<void> {
  const stage = await stageOnScreen(page);
  const { tiles, slots } = await board(page);
  const numbers = new Set(stageBooks(stage).map((_, k) => String(10 * (stage - 1) + k + 1)));
  const shown = [...tiles.filter((t) => t !== ''), ...slots.filter((s) => !numbers.has(s))].sort();
  expect(shown, `stage ${stage}, ${note}`).toEqual([...stageBooks(stage)].sort());
}

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// axe-core run inside the page, under the page's own security policy (evaluated through
// the debugging protocol, which that policy does not govern).
export async function axeViolations(page: Page): Promise<string[]> {
  await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await (window as unknown as { axe: { run(): Promise<{ violations: { id: string; nodes: { target: unknown }[] }[] }> } }).axe.run();
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => JSON.stringify(n.target)).join(' ')}`);
  });
  return found;
}

// One pixel of a PNG screenshot, as "#rrggbb".
export function pixel(png: Buffer, x: number, y: number): string {
  const image = decodePng(png);
  const offset = (y * image.width + x) * image.channels;
  const hex = (v: number) => v.toString(16).padStart(2, '0');
  return `#${hex(image.data[offset]!)}${hex(image.data[offset + 1]!)}${hex(image.data[offset + 2]!)}`;
}

interface Decoded {
  width: number;
  height: number;
  channels: number;
  data: Uint8Array;
}

const decoded = new WeakMap<Buffer, Decoded>();

// 8-bit RGB or RGBA, not interlaced: what chromium's screenshots are.
function decodePng(png: Buffer): Decoded {
  const known = decoded.get(png);
  if (known) return known;
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const chunks: Buffer[] = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = [body[8], body[9], body[10], body[11], body[12]];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) throw new Error('unexpected PNG');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      chunks.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const data = new Uint8Array(height * stride);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)]!;
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i += 1) {
      const a = i >= channels ? data[y * stride + i - channels]! : 0;
      const b = y > 0 ? data[(y - 1) * stride + i]! : 0;
      const c = y > 0 && i >= channels ? data[(y - 1) * stride + i - channels]! : 0;
      let value = line[i]!;
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      data[y * stride + i] = value & 0xff;
    }
  }
  const image = { width, height, channels, data };
  decoded.set(png, image);
  return image;
}
