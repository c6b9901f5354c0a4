// The web build's size budget. The module (wasm + js) stays under 300 KB as a compressing
// server sends it (gzip); what the first frame waits for (the start page, the module and
// the first screen's files) under 250 KB gzip; and the whole build, which the offline
// worker keeps, under 2.5 MB even from a server that does not compress. Both with the
// pictures as WebP, as nearly every browser gets them; what a browser that cannot decode
// WebP gets instead (the PNGs) is printed beside. Every file's size, raw and gzip, is
// printed.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {gzipSync} from 'node:zlib';

import {SITE, keptFiles, siteAssets, siteBuild} from './browser.mjs';

export const BUDGET = {moduleGzip: 300 * 1024, firstFrameGzip: 250 * 1024,
                       wholeBuild: 2.5 * 1024 * 1024};

function sizes(name) {
  const bytes = readFileSync(join(SITE, name));
  return {name, raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
}

// Of the two modules' wasm files, with wasm SIMD and without, a browser loads one: the
// larger counts.
function withoutTheSmallerWasm(files) {
  const wasm = ['fourteen-days.wasm', 'fourteen-days-simd.wasm'];
  const smaller = wasm.map(sizes).sort((a, b) => a.raw - b.raw)[0].name;
  return files.filter((f) => f !== smaller);
}

// Everything the worker keeps, and the worker itself: with the pictures as WebP, or as
// PNG.
function wholeBuild(pictures = 'webp') {
  const files = keptFiles().filter((f) => !f.kind || f.kind === pictures)
    .map((f) => decodeURIComponent(f.url.replace(/\?.*$/, '')));
  return [...withoutTheSmallerWasm(files).map((f) => (f === './' ? 'index.html' : f)), 'sw.js'];
}

// The start page, the module and the first `first` assets the start page lists.
function firstFrame(pictures = 'webp') {
  const {first} = siteBuild();
  return ['index.html', ...withoutTheSmallerWasm(['fourteen-days.js', 'fourteen-days.wasm',
                                                  'fourteen-days-simd.wasm']),
          ...siteAssets(SITE, {png: pictures === 'png'}).slice(0, first).map((a) => `assets/${a.file}`)];
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const sum = (list, key) => list.reduce((n, f) => n + f[key], 0);

test('the module, the first frame and the whole build stay within their budgets', () => {
  const files = wholeBuild().map(sizes);
  for (const f of files) console.log(`${f.name.padEnd(40)} ${kb(f.raw).padStart(10)} raw ${kb(f.gzip).padStart(10)} gzip`);
  const module = files.filter((f) => /^fourteen-days(-simd)?\.(js|wasm)$/.test(f.name));
  assert.equal(module.length, 2);
  const first = firstFrame().map(sizes);
  assert.ok(first.length > 4, first.map((f) => f.name).join(', '));
  const total = {raw: sum(files, 'raw'), gzip: sum(files, 'gzip')};
  console.log(`wasm + js: ${kb(sum(module, 'raw'))} raw, ${kb(sum(module, 'gzip'))} gzip`);
  console.log(`before the first frame (${first.map((f) => f.name).join(', ')}): ` +
              `${kb(sum(first, 'raw'))} raw, ${kb(sum(first, 'gzip'))} gzip`);
  console.log(`the whole build: ${kb(total.raw)} raw, ${kb(total.gzip)} gzip`);
  const firstAsPng = firstFrame('png').map(sizes), wholeAsPng = wholeBuild('png').map(sizes);
  assert.ok(wholeAsPng.length === files.length && !wholeAsPng.some((f) => f.name.endsWith('.webp')));
  console.log(`with the pictures as PNG, for a browser that cannot decode WebP: before the ` +
              `first frame ${kb(sum(firstAsPng, 'raw'))} raw, ${kb(sum(firstAsPng, 'gzip'))} gzip; ` +
              `the whole build ${kb(sum(wholeAsPng, 'raw'))} raw, ${kb(sum(wholeAsPng, 'gzip'))} gzip`);
  assert.ok(sum(module, 'gzip') <= BUDGET.moduleGzip,
            `wasm + js is ${kb(sum(module, 'gzip'))} gzip, over ${kb(BUDGET.moduleGzip)}`);
  assert.ok(sum(first, 'gzip') <= BUDGET.firstFrameGzip,
            `the first frame waits for ${kb(sum(first, 'gzip'))} gzip, over ${kb(BUDGET.firstFrameGzip)}`);
  assert.ok(total.raw <= BUDGET.wholeBuild,
            `the whole build is ${kb(total.raw)}, over ${kb(BUDGET.wholeBuild)}`);
});
