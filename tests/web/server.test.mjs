// The browser tests' own server: it serves its root and nothing beside it, however the
// path is written, and a path that does not decode is a bad request, not a crash. And the
// server a player starts (tools/web/serve, ./play --web): a host or port it cannot listen
// on ends it with one line and status 2, before any build; the address it prints is one
// a browser can open.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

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
function get(path, port = server.address().port) {
  return new Promise((resolve, reject) => {
    const r = request({host: '127.0.0.1', port, path}, (response) => {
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

const repository = join(dirname(fileURLToPath(import.meta.url)), '../..');

// Runs a program of the repository to its end, or for `seconds` at most (then it is
// stopped, by its own PID); `untilLine` ends the wait at its first line of output.
function run(program, args, {seconds = 60, untilLine = false} = {}) {
  return new Promise((resolve) => {
    const child = spawn(join(repository, program), args, {cwd: repository});
    const result = {status: null, out: '', err: '', child};
    const stop = setTimeout(() => child.kill('SIGKILL'), seconds * 1000);
    child.stdout.on('data', (chunk) => {
      result.out += chunk;
      if (untilLine && result.out.includes('\n')) {
        clearTimeout(stop);
        resolve(result);
      }
    });
    child.stderr.on('data', (chunk) => (result.err += chunk));
    child.on('exit', (status, signal) => {
      clearTimeout(stop);
      result.status = status ?? signal;
      resolve(result);
    });
  });
}

describe('the server a player starts', () => {
  let taken;
  before(async () => {
    taken = createServer();
    await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
  });
  after(() => taken.close());

  const refused = [
    {args: ['--host', ''], says: '--host needs an address: 127.0.0.1 (the default), 0.0.0.0 ' +
                                 'for every address of this machine, or one of them'},
    {args: ['--host=', '8000'], says: '--host needs an address'},
    {args: ['--host', 'evil;id'], says: '--host evil;id: not an address of this machine'},
    {args: ['--host', '198.51.100.7'],
     says: 'cannot listen on 198.51.100.7 port 0: Cannot assign requested address'},
    {name: 'a host name of 300 letters', args: ['--host', 'x'.repeat(300)],
     says: 'not an address of this machine'},
    {args: ['99999'], says: 'port 99999: a port is 0 (any free one) to 65535'},
    {args: ['--host', '127.0.0.1', '65536'], says: 'port 65536: a port is 0'},
    {name: 'a port in use', args: () => [String(taken.address().port)],
     says: () => `cannot listen on 127.0.0.1 port ${taken.address().port}: Address already in use`},
    {args: ['-1'], says: 'usage: tools/web/serve [--host ADDR] [PORT]'},
    {args: ['--host'], says: '--host needs an address'},
  ];
  for (const c of refused) {
    for (const program of ['tools/web/serve', 'play']) {
      const shown = c.name || JSON.stringify(c.args);
      test(`${program} ${shown} ends with one line and status 2`, async () => {
        const args = typeof c.args === 'function' ? c.args() : c.args;
        const says = typeof c.says === 'function' ? c.says() : c.says;
        const r = await run(program, program === 'play' ? ['--web', ...args] : args);
        assert.equal(r.status, 2, r.err);
        assert.equal(r.out, '');
        assert.equal(r.err.split('\n').length, 2, `one line: ${r.err}`);
        assert.ok(r.err.includes(says), r.err);
      });
    }
  }

  // The site server itself, as serve starts it once the build is done.
  const addresses = execFileSync('hostname', ['-I'], {encoding: 'utf8'}).split(/\s+/).filter(Boolean);
  const listening = [
    {host: '127.0.0.1', opens: (a) => a === '127.0.0.1'},
    {host: 'localhost', opens: (a) => a === 'localhost'},
    // Every address: one of this machine's own, or its loopback with a note.
    {host: '0.0.0.0', opens: (a, note) => addresses.includes(a) || (a === '127.0.0.1' && !!note)},
  ];
  for (const c of listening) {
    test(`--host ${c.host} prints an address a browser can open, and serves there`, async () => {
      const site = mkdtempSync(join(tmpdir(), 'fourteen-days-serve-'));
      writeFileSync(join(site, 'index.html'), 'start');
      const r = await run('tools/web/site_server.py', [c.host, '0', site], {untilLine: true});
      try {
        const m = r.out.match(/^Fourteen Days: http:\/\/([^/:\s]+):(\d+)\/( .*)?\n/);
        assert.ok(m, r.out + r.err);
        assert.ok(c.opens(m[1], m[3]), r.out);
        assert.equal((await get('/', Number(m[2]))).body, 'start');
      } finally {
        r.child.kill('SIGKILL');
        rmSync(site, {recursive: true, force: true});
      }
    });
  }
});
