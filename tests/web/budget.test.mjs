// The web build's size budget: what a phone downloads before the first tap. The module
// (wasm + js) stays under 300 KB as a compressing server sends it (gzip), and the whole
// first load under 2 MB even from a server that does not compress. Every file's size,
// raw and gzip, is printed.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {gzipSync} from 'node:zlib';

import {SITE, keptFiles} from './browser.mjs';

export const BUDGET = {moduleGzip: 300 * 1024, firstLoad: 2 * 1024 * 1024};

// The first load is what the offline worker keeps (the page and everything it loads)
// and the worker itself.
function firstLoad() {
  const files = keptFiles().map((f) => decodeURIComponent(f.url.replace(/\?.*$/, '')));
  return [...files.map((f) => (f === './' ? 'index.html' : f)), 'sw.js'];
}

function sizes(name) {
  const bytes = readFileSync(join(SITE, name));
  return {name, raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

test('the module and the first load stay within their budgets', () => {
  const files = firstLoad().map(sizes);
  for (const f of files) console.log(`${f.name.padEnd(40)} ${kb(f.raw).padStart(10)} raw ${kb(f.gzip).padStart(10)} gzip`);
  const sum = (list, key) => list.reduce((n, f) => n + f[key], 0);
  const module = files.filter((f) => /^fourteen-days\.(js|wasm)$/.test(f.name));
  assert.equal(module.length, 2);
  const total = {raw: sum(files, 'raw'), gzip: sum(files, 'gzip')};
  console.log(`wasm + js: ${kb(sum(module, 'raw'))} raw, ${kb(sum(module, 'gzip'))} gzip`);
  console.log(`first load: ${kb(total.raw)} raw, ${kb(total.gzip)} gzip`);
  assert.ok(sum(module, 'gzip') <= BUDGET.moduleGzip,
            `wasm + js is ${kb(sum(module, 'gzip'))} gzip, over ${kb(BUDGET.moduleGzip)}`);
  assert.ok(total.raw <= BUDGET.firstLoad,
            `the first load is ${kb(total.raw)}, over ${kb(BUDGET.firstLoad)}`);
});
