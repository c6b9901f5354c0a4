// The site's two modules: a browser with wasm SIMD loads the one built with it, another
// browser the plain one, and the offline worker keeps the one its browser loads. Each
// plays the drilling task, whose particles are what the two builds do differently.
// (Only the page can be made a browser without SIMD: the worker's test is with it.)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as b from './browser.mjs';

let browser, server;
b.browserAndServerForTheseTests((started) => ({browser, server} = started));

// Chromium has wasm SIMD; a page where nothing validates is a browser without.
function withoutSimd() {
  WebAssembly.validate = () => false;
}

const cases = [
  {name: 'with wasm SIMD', simd: true, loaded: '/fourteen-days-simd.wasm'},
  {name: 'without', simd: false, loaded: '/fourteen-days.wasm'},
];

for (const c of cases) {
  test(`a browser ${c.name} loads ${c.loaded.slice(1)} and drills`, async () => {
    const context = await browser.newContext({...(await b.device(b.PHONE))});
    if (!c.simd) await context.addInitScript(withoutSimd);
    const page = await context.newPage();
    const errors = [], wasm = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('request', (request) => {
      const path = new URL(request.url()).pathname;
      if (path.endsWith('.wasm')) wasm.push(path);
    });
    await page.goto(server.url + '?scene=ThedrillingScene');
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.screen() ===
                               'ThedrillingScene', null, {timeout: 60000});
    assert.deepEqual(wasm, [c.loaded]);

    // The guard is away for the first seconds: a finger held makes chips fly.
    const cdp = await context.newCDPSession(page);
    await b.fingerDown(cdp, await b.pagePoint(page, 512, 300));
    await b.waitForSteps(page, 30);
    await b.fingerUp(cdp);
    await b.waitForSteps(page, 30);
    assert.ok((await b.game(page, 'percentage', 'workBar')) > 0);

    if (c.simd) {
      // The worker fills its cache all at once.
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
      const kept = async () => page.evaluate(async () => {
        const names = await caches.keys();
        const requests = names.length ? await (await caches.open(names[0])).keys() : [];
        return requests.map((r) => new URL(r.url).pathname).filter((p) => p.endsWith('.wasm'));
      });
      for (let tries = 0; !(await kept()).length && tries < 300; ++tries) await b.pause(100);
      assert.deepEqual(await kept(), [c.loaded]);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}
