// The offline worker: once loaded, the game starts without a network; a newer build
// replaces the kept one whole, and only after the page has loaded everything it needs.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import * as b from './browser.mjs';

let browser;
before(async () => {
  browser = await b.launchBrowser();
});
after(async () => {
  await browser?.close();
});

// What the worker keeps, as the page's own addresses.
function keptFiles(site) {
  const list = readFileSync(join(site, 'sw.js'), 'utf8').match(/var FILES = \[(.*)\];/)[1];
  return list.split(',').map((f) => f.trim().slice(1, -1));
}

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

// A copy of the build as the next build would be: same files, another version.
function nextBuild(site) {
  const folder = mkdtempSync(join(tmpdir(), 'fourteen-days-next-'));
  cpSync(site, folder, {recursive: true});
  const version = readFileSync(join(site, 'version.txt'), 'utf8').trim();
  const next = version.split('').reverse().join('');
  for (const name of ['index.html', 'page.js', 'sw.js', 'version.txt']) {
    const file = join(folder, name);
    writeFileSync(file, readFileSync(file, 'utf8').replaceAll(version, next));
  }
  return {folder, version, next};
}

test('the first load fetches only what the worker keeps, and the game then starts offline',
     async () => {
  const server = await b.startServer();
  const {page, context} = await b.openGame(browser, server);
  await workerReady(page);
  const version = readFileSync(join(b.SITE, 'version.txt'), 'utf8').trim();
  await waitForKept(page, [`fourteen-days-${version}`]);
  const kept = keptFiles(b.SITE).map((f) => new URL(f, server.url).pathname);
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
  const {folder, version, next} = nextBuild(b.SITE);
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
    rmSync(folder, {recursive: true, force: true});
  }
});
