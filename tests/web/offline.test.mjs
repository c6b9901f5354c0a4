// The offline worker: once loaded, the game starts without a network; a newer build
// replaces the kept one whole, and only after the page has loaded everything it needs.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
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

// The next build: this one with one more line in its modules' script, so another version,
// and a script of another digest under the same name.
function nextBuild(site) {
  const next = b.assembleSite({site, scriptTail: '\n// the next build\n'});
  const version = (site) => readFileSync(join(site, 'version.txt'), 'utf8').trim();
  return {folder: next.site, version: version(site), next: version(next.site), remove: next.remove};
}

test('the first load fetches only what the worker keeps, and the game then starts offline',
     async () => {
  const server = await b.startServer();
  const {page, context} = await b.openGame(browser, server);
  await workerReady(page);
  const version = readFileSync(join(b.SITE, 'version.txt'), 'utf8').trim();
  await waitForKept(page, [`fourteen-days-${version}`]);
  const kept = b.keptFiles().map((f) => decodeURIComponent(new URL(f.url, server.url).pathname));
  // Besides the worker itself, the site's own settings, which are not the build's.
  const fetched = [...new Set(server.served)].filter((p) => p !== '/sw.js' && p !== '/config.json');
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

const siteVersion = () => readFileSync(join(b.SITE, 'version.txt'), 'utf8').trim();

test('once installed, the worker answers a visit with the game only at the game\'s start page',
     async () => {
  const server = await b.startServer();
  const {page, context} = await b.openGame(browser, server);
  try {
    await workerReady(page);
    await waitForKept(page, [`fourteen-days-${siteVersion()}`]);
    await page.reload();
    await page.waitForFunction(() => !!navigator.serviceWorker.controller);
    const cases = [
      {path: 'LICENSES.md', status: 200, game: false},
      {path: 'version.txt', status: 200, game: false},
      {path: 'no/such/page', status: 404, game: false},
      {path: 'index.html', status: 200, game: true},
      {path: '?scene=TheMapView', status: 200, game: true},
      {path: '', status: 200, game: true},
    ];
    for (const c of cases) {
      const response = await page.goto(server.url + c.path);
      assert.equal(response.status(), c.status, c.path);
      assert.equal(response.fromServiceWorker(), c.game, c.path);
      assert.equal(await page.evaluate(() => !!document.getElementById('canvas')), c.game, c.path);
    }
  } finally {
    await context.close();
    server.close();
  }
});

// Whether a request is the offline worker's (its own copies of the build's files), not the
// page's.
const fromTheWorker = (request) => /\/sw\.js$/.test(request.headers.referer || '');

// The answer to one request, held back until a test lets it go; `reached` resolves once
// the request has come in.
function holdOne(server, matches) {
  let reached;
  const arrived = new Promise((resolve) => (reached = resolve));
  const release = server.hold((path, request) => {
    if (!matches(path, request)) return false;
    reached();
    return true;
  });
  return {arrived, release};
}

test('a page handed a file of the next build under its own address offers to start again, ' +
     'and starting again runs the next build', async () => {
  const server = await b.startServer();
  const next = nextBuild(b.SITE);
  // The page's script, asked for before the deploy and answered after it.
  const script = holdOne(server, (path, request) =>
    path === '/fourteen-days.js' && !fromTheWorker(request));
  const context = await browser.newContext({...(await b.device(b.PHONE))});
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(server.url, {waitUntil: 'commit'});
    await script.arrived;
    server.root = next.folder;
    script.release();
    await page.waitForSelector('#message:not([hidden])');
    assert.equal(await page.isVisible('#retry'), true);
    assert.equal(await page.evaluate(() => window.fourteenDays.started()), false);
    assert.deepEqual(errors, []);
    await page.click('#retry');
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.started(), null,
                               {timeout: 30000});
    assert.equal(await page.evaluate(() => window.fourteenDays.version), next.next);
  } finally {
    script.release();
    await context.close();
    server.close();
    next.remove();
  }
});

test('a worker installing while the next build is deployed keeps no mix of the two', async () => {
  const server = await b.startServer();
  const next = nextBuild(b.SITE);
  // The worker's copy of the script.
  const script = holdOne(server, (path, request) =>
    path === '/fourteen-days.js' && fromTheWorker(request));
  const {page, context} = await b.openGame(browser, server);
  try {
    await script.arrived;
    server.root = next.folder;
    script.release();
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration()
      .then((r) => !!r && !r.installing), null, {timeout: 30000});
    const kept = await page.evaluate((version) =>
      caches.match(`fourteen-days.js?v=${version}`).then((r) => (r ? r.text() : null)),
    siteVersion());
    const built = readFileSync(join(b.SITE, 'fourteen-days.js'), 'utf8');
    assert.ok(kept === null || kept === built, 'the kept script is this build\'s, if any');
  } finally {
    script.release();
    await context.close();
    server.close();
    next.remove();
  }
});
