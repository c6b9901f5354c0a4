// The browser tests' own server: it serves its root and nothing beside it, however the
// path is written, and a path that does not decode is a bad request, not a crash.
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {serve} from './server.mjs';

let folder, server;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'fourteen-days-server-'));
  mkdirSync(join(folder, 'site/sub'), {recursive: true});
  mkdirSync(join(folder, 'site-secret'));
  writeFileSync(join(folder, 'site/index.html'), 'start');
  writeFileSync(join(folder, 'site/sub/a b.txt'), 'spaced');
  writeFileSync(join(folder, 'site-secret/key.txt'), 'secret');
  writeFileSync(join(folder, 'key.txt'), 'parent');
  server = await serve(join(folder, 'site'));
});
after(() => {
  server?.close();
  rmSync(folder, {recursive: true, force: true});
});

// The path goes out as written: no client-side normalising.
function get(path) {
  return new Promise((resolve, reject) => {
    const r = request({host: '127.0.0.1', port: server.address().port, path}, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({status: response.statusCode, body}));
    });
    r.on('error', reject);
    r.setTimeout(5000, () => r.destroy(new Error(`no answer to ${path}`)));
    r.end();
  });
}

const cases = [
  {path: '/', status: 200, body: 'start'},
  {path: '/index.html?v=1', status: 200, body: 'start'},
  {path: '/sub/a%20b.txt', status: 200, body: 'spaced'},
  {path: '/sub/../index.html', status: 200, body: 'start'},
  {path: '/missing.txt', status: 404},
  {path: '/..%2fsite-secret/key.txt', status: 404},
  {path: '/%2e%2e/site-secret/key.txt', status: 404},
  {path: '/../site-secret/key.txt', status: 404},
  {path: '/..%2fkey.txt', status: 404},
  {path: '/sub/..%2f..%2fkey.txt', status: 404},
  {path: '/%E0%A4%A', status: 400},
  {path: '/%', status: 400},
  {path: '/index.html%00.txt', status: 400},
];

for (const c of cases) {
  test(`${c.path} is answered ${c.status}`, async () => {
    const answer = await get(c.path);
    assert.equal(answer.status, c.status);
    if (c.body) assert.equal(answer.body, c.body);
  });
}

test('the server still answers after the bad requests', async () => {
  for (const c of cases) await get(c.path);
  assert.equal((await get('/')).status, 200);
});
