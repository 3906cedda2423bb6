// The web edition's figures, printed (nothing here fails on a number):
//   - bytes a first visit transfers: the files it needs (the page's and those the service
//     worker keeps at install) compressed as a static host would serve them (gzip -9, and
//     brotli), beside the whole site; and what a fresh chromium received from the
//     project's server until its service worker was active, headers included, once with
//     this machine's Japanese face (IPAGothic) and once with no Japanese face at all;
//   - first contentful paint and the time until the board takes input, for the game and
//     for a floor page in the same run (the same board, CSS and fonts as static HTML
//     frozen from the game's first drawing, without WebAssembly or script), runs
//     interleaved, median (min to max) and the ratios;
//   - the time from an input event to the next painted frame;
//   - Lighthouse's scores.
//   node web_bench.mjs SITE_DIR [RUNS]
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../../web/tools/serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const site = resolve(process.argv[2] ?? '');
const runs = Number(process.argv[3] ?? 15);
const Flags = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run',
];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (v) => `${v.toFixed(1)} ms`;
const spread = (values, unit = ms) =>
  `${unit(median(values))} (${unit(Math.min(...values))} to ${unit(Math.max(...values))})`;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function filesUnder(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => relative(folder, join(e.parentPath ?? e.path, e.name)));
}

// The files a first visit needs: the service worker and what it keeps at install (the
// page's own files among them), as sealed into the worker's first line.
function firstVisitFiles(folder) {
  const head = readFileSync(join(folder, 'sw.js'), 'utf8').split('\n', 1)[0];
  const release = JSON.parse(head.slice(head.indexOf('=') + 1, head.lastIndexOf(';')));
  return ['sw.js', ...Object.keys(release.precache)];
}

// Static hosts compress text and WebAssembly, not pictures or fonts that are compressed
// already.
const Precompressed = new Set(['.png', '.woff2']);
function compressedSizes(folder, files = filesUnder(folder)) {
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  for (const file of files) {
    const body = readFileSync(join(folder, file));
    raw += body.length;
    if (Precompressed.has(extname(file))) {
      gzip += body.length;
      brotli += body.length;
      continue;
    }
    gzip += Math.min(body.length, gzipSync(body, { level: 9 }).length);
    brotli += Math.min(body.length, brotliCompressSync(body, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
    }).length);
  }
  return { files: files.length, raw, gzip, brotli };
}

// The floor page: the game's board as its first drawing left it, as static HTML with the
// same style sheet and fonts, and no script at all.
async function writeFloorPage(browser, url, folder) {
  const context = await browser.newContext({ viewport: { width: 443, height: 325 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#board[aria-busy="false"]');
  const main = await page.evaluate(() => document.querySelector('main').outerHTML);
  await context.close();
  const html = readFileSync(join(folder, 'index.html'), 'utf8')
    .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '')
    .replace(/<link rel="(modulepreload|preload|manifest)"[^>]*>\n/g, '')
    .replace(/<script[^>]*><\/script>\n/, '')
    .replace(/<main[\s\S]*<\/main>/, main);
  writeFileSync(join(folder, 'floor.html'), html);
}

// One visit in a fresh browser context: first contentful paint, and when the board takes
// input (the game's own mark; for the floor page, once it has loaded and painted).
async function visit(browser, url) {
  const context = await browser.newContext({ viewport: { width: 443, height: 325 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  const floor = url.endsWith('floor.html');
  const times = await page.evaluate(async (isFloor) => {
    const wait = (test) => new Promise((done) => {
      const poll = () => (test() ? done() : setTimeout(poll, 5));
      poll();
    });
    const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
    await wait(() => paint() && (isFloor || performance.getEntriesByName('nuberika-ready')[0]));
    const fcp = paint().startTime;
    const navigation = performance.getEntriesByType('navigation')[0];
    // The board takes input once it is painted and its page listens: input that comes
    // before the game has loaded is kept and handed to it in order. The game plays (draws
    // its answer) once its module is running.
    const mark = (name) => performance.getEntriesByName(name)[0].startTime;
    const ready = isFloor ? Math.max(fcp, navigation.loadEventEnd) : Math.max(fcp, mark('nuberika-listening'));
    const plays = isFloor ? ready : mark('nuberika-ready');
    return { fcp, ready, plays };
  }, floor);
  await context.close();
  return times;
}

// What one first visit moves over the wire, as the browser received it from the server
// (headers included), until the service worker is active with every file of its install
// kept, and a moment more for what the page asks it to keep after.
async function firstVisitTransfer(browser, folder) {
  const { server, url, requests, sent } = await serve(folder, 0);
  const context = await browser.newContext({ viewport: { width: 443, height: 325 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#board[aria-busy="false"]');
  await page.evaluate(async () => {
    await document.fonts.ready;
    await navigator.serviceWorker.ready;
  });
  await page.waitForTimeout(1000);
  await context.close();
  const wire = sent();
  server.close();
  const bodies = requests.reduce((sum, r) => sum + r.bytes, 0);
  const font = requests.some((r) => r.url.endsWith('.woff2'));
  return { requests: requests.length, bodies, wire, font };
}

// A chromium that knows only the DejaVu faces: a browser with no Japanese face.
async function launchWithoutJapanese(scratch) {
  const config = join(scratch, 'fonts.conf');
  writeFileSync(config, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${scratch}/cache</cachedir></fontconfig>
`);
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: Flags,
    env: { ...process.env, FONTCONFIG_FILE: config },
  });
}

// Input to the next painted frame: the time from the event's timestamp until the frame
// after it has been rendered (a task queued from requestAnimationFrame runs once the
// frame is out), for digit keys that move a name and for mouse drags.
async function inputToPaint(browser, url) {
  const context = await browser.newContext({ viewport: { width: 443, height: 325 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#board[aria-busy="false"]');
  await page.evaluate(() => {
    window.benchDelays = [];
    window.benchHandling = [];
    window.benchFromPage = [];
    for (const type of ['keyup', 'pointerup']) {
      let start = 0;
      window.addEventListener(type, (event) => {
        start = performance.now();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          const received = start;
          channel.port1.onmessage = () => {
            window.benchDelays.push(performance.now() - event.timeStamp);
            window.benchFromPage.push(performance.now() - received);
          };
          channel.port2.postMessage(0);
        });
      }, { capture: true });
      // After the page's own handlers (on the board and the document): the page's share.
      window.addEventListener(type, () => window.benchHandling.push(performance.now() - start));
    }
  });
  const centre = async (selector) => {
    const box = await page.locator(selector).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  const tile = await centre('.control-Label1[data-index="0"]');
  const slot = await centre('.control-Label2[data-index="4"]');
  // A hand takes more than a frame between one movement and the next: each step comes a
  // random 0 to 25 ms after the one before, so that inputs fall anywhere in a frame. (Sent
  // in the same millisecond, a release lands right behind a move, which Chromium holds
  // for the next frame, and waits a frame more than any hand would make it.)
  let seed = 17;
  const pause = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return page.waitForTimeout((seed / 2147483648) * 25);
  };
  const steps = [
    // The name to slot 5 by key, and back to its tile by key (the slot's digit is the tile's).
    () => page.mouse.move(...tile), () => page.keyboard.press('Digit5'),
    () => page.mouse.move(...slot), () => page.keyboard.press('Digit1'),
    // And the same by a drag, there and back.
    () => page.mouse.move(...tile), () => page.mouse.down(), () => page.mouse.move(...slot),
    () => page.mouse.up(), () => page.mouse.down(), () => page.mouse.move(...tile),
    () => page.mouse.up(),
  ];
  for (let round = 0; round < 100; round += 1) {
    for (const step of steps) {
      await step();
      await pause();
    }
  }
  await page.waitForTimeout(100);
  const delays = await page.evaluate(() => window.benchDelays);
  const handling = await page.evaluate(() => window.benchHandling);
  const fromPage = await page.evaluate(() => window.benchFromPage);
  await context.close();
  return { delays, handling, fromPage };
}

// Run beside the server in this process, so never synchronously.
async function lighthouse(url) {
  const out = join(mkdtempSync(join(tmpdir(), 'nuberika-lh-')), 'report.json');
  await promisify(execFile)(join(here, 'node_modules', '.bin', 'lighthouse'), [
    url, '--quiet', '--output=json', `--output-path=${out}`,
    '--only-categories=performance,accessibility,best-practices,seo',
    `--chrome-flags=--headless=new ${Flags.join(' ')}`,
  ], { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM ?? '/usr/bin/chromium' }, timeout: 300_000 });
  const report = JSON.parse(readFileSync(out, 'utf8'));
  rmSync(resolve(out, '..'), { recursive: true, force: true });
  return Object.values(report.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`).join(', ');
}

const folder = mkdtempSync(join(tmpdir(), 'nuberika-bench-site-'));
cpSync(site, folder, { recursive: true });
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: Flags });
try {
  const site = compressedSizes(folder);
  const needed = compressedSizes(folder, firstVisitFiles(folder));
  console.log(`the whole site: ${site.files} files, ${kb(site.raw)} as built, ${kb(site.gzip)} with gzip -9, ${kb(site.brotli)} with brotli`);
  console.log(`what a first visit needs: ${needed.files} files, ${kb(needed.raw)} as built, ${kb(needed.gzip)} with gzip -9, ${kb(needed.brotli)} with brotli (target at most 45 KB)`);
  const transfer = (t) => `${t.requests} requests, ${kb(t.wire)} (bodies ${kb(t.bodies)}), the bundled font ${t.font ? 'fetched' : 'not fetched'}`;
  console.log(`first visit as chromium received it from the server (brotli, headers and the service worker's fetches included):`);
  console.log(`  with a Japanese face (IPAGothic): ${transfer(await firstVisitTransfer(browser, folder))} (target at most 45 KB)`);
  const fonts = mkdtempSync(join(tmpdir(), 'nuberika-bench-fonts-'));
  const bare = await launchWithoutJapanese(fonts);
  try {
    console.log(`  with no Japanese face:            ${transfer(await firstVisitTransfer(bare, folder))}`);
  } finally {
    await bare.close();
    rmSync(fonts, { recursive: true, force: true });
  }

  const { server, url } = await serve(folder, 0);
  await writeFloorPage(browser, url, folder);
  const game = { fcp: [], ready: [], plays: [] };
  const floor = { fcp: [], ready: [], plays: [] };
  await visit(browser, url);
  await visit(browser, `${url}floor.html`);
  // Rounds of one visit to each page, the one that goes first alternating, so that
  // neither page always meets the machine a moment later than the other.
  const pages = [[url, game], [`${url}floor.html`, floor]];
  for (let run = 0; run < runs; run += 1) {
    for (const [target, into] of run % 2 ? [...pages].reverse() : pages) {
      const times = await visit(browser, target);
      into.fcp.push(times.fcp);
      into.ready.push(times.ready);
      into.plays.push(times.plays);
    }
  }
  // Each round's own ratio, so that a slow stretch of the machine weighs on both pages.
  const paired = (of) => {
    const ratios = game[of].map((value, round) => value / floor[of][round]).sort((a, b) => a - b);
    const quartile = (q) => ratios[Math.round(q * (ratios.length - 1))].toFixed(2);
    return `paired ratio ${median(ratios).toFixed(2)} (middle half ${quartile(0.25)} to ${quartile(0.75)})`;
  };
  console.log(`\n${runs} visits each, interleaved, median (min to max):`);
  console.log(`  first contentful paint: game ${spread(game.fcp)}, floor page ${spread(floor.fcp)}, ratio ${(median(game.fcp) / median(floor.fcp)).toFixed(2)}, ${paired('fcp')} (target at most 1.25)`);
  console.log(`  board takes input:      game ${spread(game.ready)}, floor page ${spread(floor.ready)}, ratio ${(median(game.ready) / median(floor.ready)).toFixed(2)}, ${paired('ready')} (target at most 1.05)`);
  console.log(`  game answers its input:  game ${spread(game.plays)}, against the floor page's readiness ratio ${(median(game.plays) / median(floor.ready)).toFixed(2)}, ${paired('plays')}`);

  const { delays, handling, fromPage } = await inputToPaint(browser, url);
  const sorted = [...delays].sort((a, b) => a - b);
  const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
  console.log(`\ninput to next painted frame, ${delays.length} inputs (digit keys and drops): median ${ms(median(delays))}, p95 ${ms(p95)}, max ${ms(sorted.at(-1))}, min ${ms(sorted[0])} (target within 16.7 ms)`);
  const sincePage = [...fromPage].sort((a, b) => a - b);
  console.log(`  from the page receiving the event (the browser's own input path left out): median ${ms(median(sincePage))}, p95 ${ms(sincePage[Math.floor(0.95 * (sincePage.length - 1))])}, max ${ms(sincePage.at(-1))}`);
  const handled = [...handling].sort((a, b) => a - b);
  console.log(`  of which the page's handling (the game's call, its snapshot, the redraw): median ${ms(median(handled))}, p95 ${ms(handled[Math.floor(0.95 * (handled.length - 1))])}, max ${ms(handled.at(-1))}`);
  server.close();

  // Three runs, since a score moves with the machine's load.
  const served = await serve(folder, 0);
  for (let run = 1; run <= 3; run += 1) {
    console.log(`${run === 1 ? '\n' : ''}Lighthouse 12.2.3, run ${run}: ${await lighthouse(served.url)}`);
  }
  served.server.close();
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
