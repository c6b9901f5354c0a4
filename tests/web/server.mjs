// A static file server on 127.0.0.1 for the browser tests: any free port, a root that a
// test can swap to serve another build, and answers a test can hold back. A path is
// decoded first and then resolved, and only what lies inside the root is served; a path
// that does not decode is answered 400.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.md': 'text/markdown; charset=utf-8',
  '.json': 'application/json',
  '.plist': 'application/xml',
};
// What a compressing server sends compressed: not the pictures and sounds, which are.
const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.txt', '.md', '.json', '.plist',
                            '.webmanifest']);

// The decoded path a request names, and its file under root (null outside the root);
// null for a path that does not decode.
export function fileOf(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const inside = resolve(root);
  const file = resolve(inside, '.' + (path.endsWith('/') ? path + 'index.html' : path));
  return {path, file: file.startsWith(inside + sep) ? file : null};
}

// With `compress`, answers gzip to a browser that takes it, as a production server would.
export async function serve(root, {compress = false} = {}) {
  const served = [];
  // Addresses as long as a browser sends (the offline worker answers any of them).
  const server = createServer({maxHeaderSize: 4 << 20}, async (request, response) => {
    let named = fileOf(server.root, request.url);
    if (!named) {
      response.writeHead(400);
      response.end();
      return;
    }
    for (const hold of [...holds]) if (hold.matches(named.path, request)) await hold.released;
    named = fileOf(server.root, request.url);
    const {path, file} = named;
    try {
      if (!file || !(await stat(file)).isFile()) throw new Error();
      let body = await readFile(file);
      served.push(path);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (compress && COMPRESSED.has(extname(file)) &&
          /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipSync(body, {level: 6});
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end('not found');
    }
  });
  server.root = root;
  server.served = served;
  // Holds back the answers to requests whose decoded path `matches(path, request)` says,
  // until the returned function is called; they are then answered from the root of the
  // moment.
  const holds = [];
  server.hold = (matches) => {
    let release;
    const hold = {matches, released: new Promise((resolve) => (release = resolve))};
    holds.push(hold);
    return () => {
      holds.splice(holds.indexOf(hold), 1);
      release();
    };
  };
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}
