// Seals a built site as one release: writes into its service worker (sw.js, compiled
// already) the SHA-256 of every other file, so that the worker keeps a release only when
// every file it fetched is that release's, and so that any changed file makes a new sw.js
// byte for byte, which browsers take as the sign of a new release.
//   node release.mjs SITE_DIR          (prints the release's name)
// As a module, `sealRelease(dir)` does the same and returns the release.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The line sw.js starts with; sealing again replaces it.
const Head = 'const NUBERIKA_RELEASE=';

// Fetched only when a page asks for them, never on a first visit where they are not
// needed: the bundled font and its licence texts (most browsers have a Japanese face of
// their own) and the large app icons (wanted when the game is installed).
const OnDemand = [/^fonts\//, /^icons\/icon-(192|512|maskable-512)\.png$/];

function filesUnder(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)).split('\\').join('/'))
    .sort();
}

export function sealRelease(dir) {
  const site = resolve(dir);
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  const body = worker.startsWith(Head) ? worker.slice(worker.indexOf('\n') + 1) : worker;
  const precache = {};
  const onDemand = {};
  for (const file of filesUnder(site)) {
    if (file === 'sw.js') continue;
    const digest = createHash('sha256').update(readFileSync(join(site, file))).digest('base64');
    (OnDemand.some((pattern) => pattern.test(file)) ? onDemand : precache)[file] = digest;
  }
  if (!precache['index.html']) throw new Error(`${site} has no index.html`);
  const files = { precache, onDemand };
  const name = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const release = { name, ...files };
  writeFileSync(join(site, 'sw.js'), `${Head}${JSON.stringify(release)};\n${body}`);
  return release;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node release.mjs SITE_DIR');
    process.exit(2);
  }
  console.log(sealRelease(dir).name);
}
