// A small static file server for the built site, on the loopback address only: the right
// media types (a browser compiles WebAssembly as it streams in only as application/wasm),
// brotli or gzip where it pays, revalidation by ETag, and nothing outside the site's folder.
//   node serve.mjs SITE_DIR [PORT]      (PORT 0 picks a free one)
// Prints the address it serves on. As a module, `serve(dir, port)` does the same and
// resolves to { server, url, requests, sent } for tests and benchmarks: every request's
// path, status and the bytes of body sent for it, and sent() the bytes written to the
// browser so far, headers included. A file changed while it serves is read again.
import { createHash } from 'node:crypto';
import { readFileSync, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.cur': 'image/x-icon',
  '.bmp': 'image/bmp',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed, or too small to gain.
const Compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.webmanifest', '.json', '.svg', '.txt', '.ico', '.cur']);

export function serve(dir, port = 0) {
  const root = realpathSync(resolve(dir));
  const cache = new Map(); // path -> { body, br, gzip, etag, mtime }
  const requests = [];

  function load(file) {
    const stat = statSync(file);
    const known = cache.get(file);
    if (known && known.mtime === stat.mtimeMs && known.body.length === stat.size) return known;
    const body = readFileSync(file);
    const compress = Compressible.has(extname(file)) && body.length > 256;
    const entry = {
      body,
      br: compress ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }) : null,
      gzip: compress ? gzipSync(body, { level: 9 }) : null,
      etag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`,
      mtime: stat.mtimeMs,
    };
    cache.set(file, entry);
    return entry;
  }

  const server = createServer((request, response) => {
    const record = { url: request.url ?? '', status: 0, bytes: 0 };
    requests.push(record);
    response.on('finish', () => {
      record.status = response.statusCode;
    });
    response.setHeader('X-Content-Type-Options', 'nosniff');
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    let file;
    try {
      file = realpathSync(join(root, path));
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    if (statSync(file).isDirectory()) {
      response.writeHead(301, { Location: `${path}/` }).end();
      return;
    }
    const entry = load(file);
    const headers = {
      'Content-Type': Types[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: entry.etag,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === entry.etag) {
      response.writeHead(304, headers).end();
      return;
    }
    // The smaller coding the browser takes: brotli, then gzip.
    const accepted = request.headers['accept-encoding'] ?? '';
    const coding = ['br', 'gzip'].find((name) => entry[name] && new RegExp(`\\b${name}\\b`).test(accepted));
    const body = coding ? entry[coding] : entry.body;
    if (coding) headers['Content-Encoding'] = coding;
    headers['Content-Length'] = body.length;
    if (request.method !== 'HEAD') record.bytes = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });

  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  const sent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, closedBytes);

  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const address = server.address();
      resolveServer({ server, url: `http://127.0.0.1:${address.port}/`, requests, sent });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(dir, Number(port ?? 8080));
  console.log(`ヌベリカ: ${url}  (Ctrl+C stops)`);
}
