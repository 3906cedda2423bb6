// The board as the game first draws it, frozen at build time into static HTML and CSS, so
// that the page paints the board at once while its script and the WebAssembly module are
// still on their way. The name tiles are left blank: every game deals them afresh. The
// page's script replaces the whole shell with the live board when the game has started.
//   node --no-experimental-fetch shell.mjs MODULE_DIR     (prints {"html", "css"} as JSON)
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const moduleDir = resolve(process.argv[2] ?? '');
const modulePath = join(moduleDir, 'nuberika.mjs');
const { default: createNuberika } = await import(pathToFileURL(modulePath).href);
const game = await createNuberika({
  wasmBinary: readFileSync(join(moduleDir, 'nuberika.wasm')),
  random: Math.random,
  beep: () => {},
  close: () => {},
});
game._nb_start(96);
const shot = JSON.parse(game.UTF8ToString(game._nb_snapshot()));

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const px = (points) => Math.round((points * 96) / 72);
const rows = shot.controls;
const rules = [];
const html = [];

function rule(selector, c, row, extra = '') {
  const painted = !c.transparent && c.kind !== 'picture' ? `background-color:${c.backColor};` : '';
  const font = c.fontSize > 0 ? `font-size:${px(c.fontSize)}px;line-height:${px(c.fontSize)}px;` : '';
  rules.push(`${selector}{left:${c.x}px;top:${c.y}px;width:${c.width}px;height:${c.height}px;` +
    `z-index:${rows.length - row};${painted}color:${c.foreColor};${font}${extra}}`);
}

function classes(c) {
  const list = ['control', `shell-${c.name}-${c.index}`];
  if (c.kind === 'frame') list.push('frame');
  else if (c.kind === 'button') list.push('command');
  else list.push('text');
  if (c.kind === 'nameTile' || c.kind === 'slot') list.push('tile');
  if (c.border && c.kind !== 'frame' && c.kind !== 'button') list.push('bordered');
  if (c.bold) list.push('bold');
  return list.join(' ');
}

// Only what shows at the start: the panel and its buttons are hidden then.
function element(c, row) {
  if (!c.visible) return '';
  rule(`.shell-${c.name}-${c.index}`, c, row);
  const caption = c.kind === 'nameTile' ? '' : escape(c.caption.replace(/\r\n/g, '\n'));
  if (c.kind === 'frame') {
    const inside = rows.map((child, childRow) => [child, childRow])
      .filter(([child]) => child.container === c.name)
      .map(([child, childRow]) => element(child, childRow)).join('');
    return `<div class="${classes(c)}">${inside}</div>`;
  }
  if (c.kind === 'nameTile' || c.kind === 'slot') {
    return `<div class="${classes(c)}"><span>${caption}</span></div>`;
  }
  return `<div class="${classes(c)}">${caption}</div>`;
}

rows.forEach((c, row) => {
  if (c.container === 'Form' && c.kind !== 'window') html.push(element(c, row));
});
process.stdout.write(JSON.stringify({ html: html.join(''), css: rules.join('\n') }));
