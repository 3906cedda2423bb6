// The board as the game first draws it, frozen at build time into static HTML and CSS, so
// that the page paints the board at once while its script and the WebAssembly module are
// still on their way. The name tiles are left blank: every game deals them afresh. On a
// viewport taller than wide the CSS places it in the upright arrangement, as the game
// will. Its tiles and buttons name their controls as the live board's do, so that input on
// the still board reaches the game once it has loaded. The page's script replaces the
// whole shell with the live board when the game has started.
//   node --no-experimental-fetch shell.mjs MODULE_DIR     (prints {"html", "css"} as JSON)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';

// The live board's own rules for drawing a control, compiled from the page's source.
const look = await esbuild.build({
  entryPoints: [join(dirname(fileURLToPath(import.meta.url)), '..', 'src', 'look.ts')],
  bundle: true,
  format: 'esm',
  target: 'node18',
  write: false,
  logLevel: 'warning',
});
const { bordered, captionText, kindClasses, painted, pixelSize, stacking, UprightMedia } = await import(
  `data:text/javascript;base64,${Buffer.from(look.outputFiles[0].contents).toString('base64')}`);

const moduleDir = resolve(process.argv[2] ?? '');
const modulePath = join(moduleDir, 'nuberika.mjs');
const { default: createNuberika } = await import(pathToFileURL(modulePath).href);
const game = await createNuberika({
  wasmBinary: readFileSync(join(moduleDir, 'nuberika.wasm')),
  random: Math.random,
  beep: () => {},
  close: () => {},
});
game._nb_start(96, 0);
const shot = JSON.parse(game.UTF8ToString(game._nb_snapshot()));
game._nb_arrange(1);
const upright = JSON.parse(game.UTF8ToString(game._nb_snapshot()));

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const rows = shot.controls;
const rules = [];
const html = [];

function rule(selector, c, row, extra = '') {
  const back = painted(c) ? `background-color:${c.backColor};` : '';
  const px = pixelSize(c.fontSize);
  const font = c.fontSize > 0 ? `font-size:${px}px;line-height:${px}px;` : '';
  rules.push(`${selector}{left:${c.x}px;top:${c.y}px;width:${c.width}px;height:${c.height}px;` +
    `z-index:${stacking(rows.length, row)};${back}color:${c.foreColor};${font}${extra}}`);
}

function classes(c) {
  const list = ['control', `shell-${c.name}-${c.index}`, ...kindClasses(c.kind)];
  if (bordered(c)) list.push('bordered');
  if (c.bold) list.push('bold');
  return list.join(' ');
}

// Only what shows at the start: the panel and its buttons are hidden then.
function element(c, row) {
  if (!c.visible) return '';
  rule(`.shell-${c.name}-${c.index}`, c, row);
  const caption = c.kind === 'nameTile' ? '' : escape(captionText(c.caption));
  if (c.kind === 'frame') {
    const inside = rows.map((child, childRow) => [child, childRow])
      .filter(([child]) => child.container === c.name)
      .map(([child, childRow]) => element(child, childRow)).join('');
    return `<div class="${classes(c)}">${inside}</div>`;
  }
  const names = c.kind === 'nameTile' || c.kind === 'slot' || c.kind === 'button'
    ? ` data-code="${c.code}" data-index="${c.index}" data-kind="${c.kind}"` : '';
  if (c.kind === 'nameTile' || c.kind === 'slot') {
    return `<div class="${classes(c)}"${names}><span>${caption}</span></div>`;
  }
  return `<div class="${classes(c)}"${names}>${caption}</div>`;
}

rows.forEach((c, row) => {
  if (c.container === 'Form' && c.kind !== 'window') html.push(element(c, row));
});
// Upright, only what the window holds moves: the frames and the bottom buttons, whose
// edges may round to other pixels there.
const moved = upright.controls.filter((c, row) => {
  const was = rows[row];
  return was.x !== c.x || was.y !== c.y || was.width !== c.width || was.height !== c.height;
});
// The still board is placed and scaled at its first paint as the page's script will fit
// it, centred with its shape kept, so that nothing moves when the script takes over (a
// browser without arithmetic on lengths leaves the scale to the script).
const fitted = (c) => `#board[aria-busy="true"]{left:max(0px,(100vw - 100vh * ${c.width} / ${c.height}) / 2);` +
  `top:max(0px,(100vh - 100vw * ${c.height} / ${c.width}) / 2);transform:scale(min(100vw / ${c.width}px,100vh / ${c.height}px))}`;
rules.push(fitted(rows[0]));
const form = upright.controls[0];
rules.push(`@media ${UprightMedia}{#board{width:${form.width}px;height:${form.height}px}${fitted(form)}` +
  moved.filter((c) => c.kind !== 'window')
    .map((c) => `.shell-${c.name}-${c.index}{left:${c.x}px;top:${c.y}px;width:${c.width}px;height:${c.height}px}`)
    .join('') + '}');
process.stdout.write(JSON.stringify({ html: html.join(''), css: rules.join('\n') }));
