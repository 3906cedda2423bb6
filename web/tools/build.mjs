// Builds the site into one folder: the page bundled by esbuild, the game's WebAssembly
// module, the images and icons, the font subset with its licence, and the service worker
// sealed with the digest of every file it keeps for offline play.
//   node build.mjs --out DIR --module DIR_WITH_nuberika.mjs --contact ADDRESS
import { execFileSync } from 'node:child_process';
import {
  copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import * as esbuild from 'esbuild';
import { sealRelease } from './release.mjs';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const root = resolve(web, '..');
const { values: args } = parseArgs({
  options: { out: { type: 'string' }, module: { type: 'string' }, contact: { type: 'string', default: '' } },
});
if (!args.out || !args.module) throw new Error('usage: build.mjs --out DIR --module DIR [--contact ADDRESS]');
const out = resolve(args.out);
const moduleDir = resolve(args.module);

// A folder is only emptied when it holds a site built here before.
function prepare(folder) {
  if (existsSync(folder) && readdirSync(folder).length > 0) {
    // A build cut short leaves at least the bundle.
    if (!['sw.js', 'main.js'].some((file) => existsSync(join(folder, file)))) {
      throw new Error(`${folder} is not empty and holds no site built before: not touching it`);
    }
    for (const entry of readdirSync(folder)) rmSync(join(folder, entry), { recursive: true, force: true });
  }
  mkdirSync(folder, { recursive: true });
}

function copy(from, to) {
  mkdirSync(dirname(to), { recursive: true });
  copyFileSync(from, to);
}

function filesUnder(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)).split('\\').join('/'))
    .sort();
}

// Types first: strict TypeScript, the page and the service worker each with its own globals.
const tsc = join(web, 'node_modules', '.bin', 'tsc');
execFileSync(tsc, ['-p', join(web, 'tsconfig.json')], { stdio: 'inherit' });
execFileSync(tsc, ['-p', join(web, 'tsconfig.sw.json')], { stdio: 'inherit' });

prepare(out);

await esbuild.build({
  entryPoints: [join(web, 'src', 'main.ts')],
  outfile: join(out, 'main.js'),
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  legalComments: 'none',
  alias: { 'nuberika-module': join(moduleDir, 'nuberika.mjs') },
  logLevel: 'warning',
});
copy(join(moduleDir, 'nuberika.wasm'), join(out, 'nuberika.wasm'));

// The board's first drawing as static HTML and CSS, painted before any script runs.
const shell = JSON.parse(execFileSync(process.execPath, [
  '--no-experimental-fetch', join(web, 'tools', 'shell.mjs'), moduleDir,
], { encoding: 'utf8' }));
const styles = ['style.css', 'updates.css'].map((file) => readFileSync(join(web, 'static', file), 'utf8'));
const css = await esbuild.transform(
  `${styles.join('\n')}\n/* The shell */\n${shell.css}\n`,
  { loader: 'css', minify: true, target: 'chrome111' },
);
writeFileSync(join(out, 'style.css'), css.code);
const page = readFileSync(join(web, 'static', 'index.html'), 'utf8');
const board = '<div id="board" aria-busy="true"></div>';
if (!page.includes(board)) throw new Error('index.html has no empty board to fill');
writeFileSync(join(out, 'index.html'), page.replace(board, `<div id="board" aria-busy="true">${shell.html}</div>`));
// The manifest carries the game's version, read from the one place it is set; browsers
// pass over a member they do not know.
const projectVersion = /^project\(nuberika VERSION ([0-9.]+)/m.exec(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'))?.[1];
if (!projectVersion) throw new Error('CMakeLists.txt sets no project version');
const manifest = JSON.parse(readFileSync(join(web, 'static', 'manifest.webmanifest'), 'utf8'));
writeFileSync(join(out, 'manifest.webmanifest'), `${JSON.stringify({ ...manifest, version: projectVersion }, null, 2)}\n`);
copy(join(web, 'static', 'fonts', 'README.txt'), join(out, 'fonts', 'README.txt'));

// The game's own pictures and pointers, the twice-resolution ones for sharp screens.
const images = join(root, 'images');
for (const name of [
  'button_cursor.cur', 'button_cursor@2x.png', 'tile_cursor.cur', 'tile_cursor@2x.png',
  'tile_drag_icon.ico', 'tile_drag_icon@2x.png', 'slot_drag_icon.ico', 'slot_drag_icon@2x.png',
  'panel_picture@2x.png',
]) copy(join(images, name), join(out, 'images', name));
for (const name of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']) {
  copy(join(web, 'icons', name), join(out, 'icons', name));
}
copy(join(root, 'packaging', 'icons', 'hicolor', '32x32', 'apps', 'org.example.Nuberika.png'),
  join(out, 'icons', 'icon-32.png'));

// The font holds exactly the characters of the game's texts and the page's own.
const sources = [
  ...readdirSync(join(root, 'game')).filter((f) => f.endsWith('.cpp')).map((f) => join(root, 'game', f)),
  ...readdirSync(join(web, 'src')).filter((f) => f.endsWith('.ts') && !f.endsWith('.d.ts')).map((f) => join(web, 'src', f)),
  join(web, 'static', 'index.html'),
];
execFileSync('/usr/bin/python3', [
  join(web, 'tools', 'make_font.py'),
  '--out', join(out, 'fonts', 'nuberika-gothic.woff2'),
  '--licence', join(out, 'fonts', 'LICENSE-IPA.txt'),
  '--contact', args.contact,
  ...sources,
], { stdio: 'inherit' });

// The service worker, sealed with the digest of every other file: the release.
await esbuild.build({
  entryPoints: [join(web, 'src', 'sw.ts')],
  outfile: join(out, 'sw.js'),
  bundle: true,
  format: 'iife',
  target: 'es2022',
  minify: true,
  legalComments: 'none',
  logLevel: 'warning',
});
const release = sealRelease(out);

const site = filesUnder(out);
let total = 0;
for (const file of site) total += statSync(join(out, file)).size;
console.log(`site: ${out} (${site.length} files, ${total} bytes, release ${release.name})`);
