// The offline worker: once loaded, the game starts without a network; a newer build
// replaces the kept one whole, and only after the page has loaded everything it needs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, test} from 'node:test';

import * as b from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));

let browser;
before(async () => {
  browser = await b.launchBrowser();
});
after(async () => {
  await browser?.close();
});

async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
}

async function keptVersions(page) {
  return page.evaluate(() => caches.keys());
}

async function waitForKept(page, versions, meanwhile = async () => {}) {
  for (let tries = 0; tries < 300; ++tries) {
    if (JSON.stringify(await keptVersions(page)) === JSON.stringify(versions)) return;
    if (tries % 10 === 0) await meanwhile();
    await b.pause(100);
  }
  assert.deepEqual(await keptVersions(page), versions);
}

// The next build, assembled as the build assembles one (make_site.cmake), from this
// build's module with one more line in its script: another version, and a script of
// another digest under the same name.
function nextBuild(site) {
  const folder = mkdtempSync(join(tmpdir(), 'fourteen-days-next-'));
  const module = join(folder, 'module');
  mkdirSync(module);
  cpSync(join(site, 'fourteen-days.wasm'), join(module, 'fourteen-days.wasm'));
  writeFileSync(join(module, 'fourteen-days.js'),
                readFileSync(join(site, 'fourteen-days.js'), 'utf8') + '\n// the next build\n');
  const page = join(here, '../../hosts/web');
  execFileSync('cmake', [`-DMODULE_DIR=${module}`, `-DASSETS_DIR=${join(site, 'assets')}`,
                         `-DPAGE_DIR=${page}`, `-DLICENSES=${join(site, 'LICENSES.md')}`,
                         `-DSITE_DIR=${join(folder, 'site')}`, '-P', join(page, 'make_site.cmake')]);
  const version = (site) => readFileSync(join(site, 'version.txt'), 'utf8').trim();
  return {folder: join(folder, 'site'), version: version(site), next: version(join(folder, 'site')),
          remove: () => rmSync(folder, {recursive: true, force: true})};
}

test('the first load fetches only what the worker keeps, and the game then starts offline',
     async () => {
  const server = await b.startServer();
  const {page, context} = await b.openGame(browser, server);
  await workerReady(page);
  const version = readFileSync(join(b.SITE, 'version.txt'), 'utf8').trim();
  await waitForKept(page, [`fourteen-days-${version}`]);
  const kept = b.keptFiles().map((f) => decodeURIComponent(new URL(f.url, server.url).pathname));
  const fetched = [...new Set(server.served)].filter((path) => path !== '/sw.js');
  assert.deepEqual(fetched.filter((path) => !kept.includes(path)), []);

  await context.setOffline(true);
  server.close();
  await page.reload();
  await page.waitForFunction(() => window.fourteenDays.started(), null, {timeout: 30000});
  await b.waitForSteps(page, 10);
  assert.equal(await b.game(page, 'screen'), 'HelloWorld');
  await context.close();
});

test('a new build replaces the kept one whole once the running page has loaded', async () => {
  const server = await b.startServer();
  const {page, context} = await b.openGame(browser, server);
  await workerReady(page);
  const {folder, version, next, remove} = nextBuild(b.SITE);
  try {
    await waitForKept(page, [`fourteen-days-${version}`]);
    server.root = folder;
    await page.reload();
    await page.waitForFunction(() => window.fourteenDays.started(), null, {timeout: 30000});
    // This start still runs the kept build. The browser looks for a newer worker after a
    // start, but not reliably under automation, so the test asks for it (and under
    // automation the answer takes about a minute).
    assert.equal(await page.evaluate(() => window.fourteenDays.version), version);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitForKept(page, [`fourteen-days-${next}`]);
    await b.waitForSteps(page, 10);
    await page.reload();
    await page.waitForFunction(() => window.fourteenDays.started(), null, {timeout: 30000});
    assert.equal(await page.evaluate(() => window.fourteenDays.version), next);
  } finally {
    await context.close();
    server.close();
    remove();
  }
});
