// The web build's figures: the size of what a browser downloads (raw and gzip), the time
// from navigation to the first frame in which the game has stepped, and the module's
// memory once every screen has been shown, in Debian's headless Chromium on 127.0.0.1,
// as a phone in landscape, a fresh browser each run (nothing cached, no offline worker).
//
//   node bench/web-bench.mjs [RUNS]
//
// Needs the web build (cmake --preset web && cmake --build --preset web) and
// playwright-core (npm ci --prefix tests/web). FOURTEEN_DAYS_SITE names another site.
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {PHONE, SITE, device, launchBrowser, startServer} from '../tests/web/browser.mjs';

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

function sizes() {
  const rows = readdirSync(SITE)
    .filter((name) => !name.endsWith('.md') && name !== 'version.txt')
    .map((name) => {
      const bytes = readFileSync(join(SITE, name));
      return {name, raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
    });
  console.log('| file | raw | gzip |\n|---|---:|---:|');
  for (const r of rows) console.log(`| ${r.name} | ${kb(r.raw)} | ${kb(r.gzip)} |`);
  const total = (pick) => rows.filter(pick).reduce((n, r) => [n[0] + r.raw, n[1] + r.gzip], [0, 0]);
  const module = total((r) => /^fourteen-days\.(wasm|js)$/.test(r.name));
  const all = total(() => true);
  console.log(`| wasm + js | ${kb(module[0])} | ${kb(module[1])} |`);
  console.log(`| everything | ${kb(all[0])} | ${kb(all[1])} |`);
}

// Set before the page's own scripts: notes performance.now() (milliseconds from the start
// of the navigation) at the first animation frame that finds the game stepped.
// Also notes when the module had loaded and the game had launched.
function watchFirstFrame() {
  window.firstFrameAt = window.launchedAt = null;
  const look = () => {
    const hook = window.fourteenDays;
    if (hook && hook.started() && window.launchedAt === null) window.launchedAt = performance.now();
    if (hook && hook.started() && hook.step() >= 1) {
      window.firstFrameAt = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function firstFrame(runs) {
  const server = await startServer();
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const browser = await launchBrowser();
      try {
        const context = await browser.newContext({...(await device(PHONE))});
        await context.addInitScript(watchFirstFrame);
        const page = await context.newPage();
        await page.goto(server.url + '?nosw');
        await page.waitForFunction(() => window.firstFrameAt !== null, null, {timeout: 60000});
        times.push(await page.evaluate(() => [window.firstFrameAt, window.launchedAt]));
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(0);
  const frames = times.map((t) => t[0]), launches = times.map((t) => t[1]);
  console.log(`navigation to first frame, ${runs} runs: median ${median(frames)} ms ` +
              `(${frames.map((t) => t.toFixed(0)).join(', ')}); the game launched at ` +
              `${median(launches)} ms`);
}

// Every screen in turn for a second, then the size of the module's memory: it only grows,
// so this is its peak, pictures and all.
async function memoryOverEveryScreen(screens) {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({...(await device(PHONE))});
    const page = await context.newPage();
    await page.goto(server.url + '?nosw');
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
    for (const screen of screens) {
      await page.evaluate((name) => fourteenDays.open(name), screen);
      await page.waitForTimeout(1000);
    }
    const bytes = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
    console.log(`module memory after every screen: ${(bytes / 1048576).toFixed(1)} MB`);
  } finally {
    await browser.close();
    server.close();
  }
}

const SCREENS = ['HelloWorld', 'NewsPaperScene', 'HowToPlayScene', 'ThePlanScene', 'DayLeftScene',
                 'TheMapView', 'TheHammerScene', 'GrillScene', 'ThedrillingScene',
                 'theMoreDrillingScene', 'BustedScene', 'FinalDoneScene'];

sizes();
await firstFrame(Number(process.argv[2] || 5));
await memoryOverEveryScreen(SCREENS);
