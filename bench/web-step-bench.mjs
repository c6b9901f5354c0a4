// The step's cost in the web build, in Debian's headless Chromium: the benchmarks' game
// states (bench/scenarios.cpp) in a module of their own, built from the site's engine and
// game objects (bench/web/), each step timed by the page's clock after 600 untimed ones.
//
//   node bench/web-step-bench.mjs [--runs N] [--module NAME] [STATE...]
//
// STATE defaults to DrillingAfter200Touches, MapTaskFingerHeld and HelloWorld; each run is
// a fresh page; NAME is the module's file name without .js (default web_step_bench; the
// SIMD one is web_step_bench-simd). The last column is the digest of the particles' state
// after the run, the same for both modules.
// Needs the web build (cmake --build --preset web) and playwright-core (npm ci --prefix
// tests/web). The page is served isolated from other origins, so that its clock reads in
// steps of 5 µs instead of 100 µs.
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {PHONE, device, launchBrowser, startServer} from '../tests/web/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const FOLDER = process.env.FOURTEEN_DAYS_WEB_BENCH || join(here, '../build/web/bench');

function options(argv) {
  const o = {runs: 1, module: 'web_step_bench', states: []};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--runs') o.runs = Number(argv[++i]);
    else if (argv[i] === '--module') o.module = argv[++i];
    else o.states.push(argv[i]);
  }
  if (!o.states.length) o.states = ['DrillingAfter200Touches', 'MapTaskFingerHeld', 'HelloWorld'];
  return o;
}

async function run(browser, server, o) {
  const context = await browser.newContext({...(await device(PHONE))});
  await context.route('**/*', async (route) => {
    const response = await route.fetch();
    await route.fulfill({
      response,
      headers: {
        ...response.headers(),
        'cross-origin-opener-policy': 'same-origin',
        'cross-origin-embedder-policy': 'require-corp',
      },
    });
  });
  const page = await context.newPage();
  const results = [];
  let finished;
  const done = new Promise((resolve) => { finished = resolve; });
  page.on('console', (message) => {
    let line;
    try {
      line = JSON.parse(message.text());
    } catch {
      return;
    }
    if (line.done) finished();
    else results.push(line);
  });
  page.on('pageerror', (error) => { results.push({error: error.message}); finished(); });
  const query = `module=${o.module}&${o.states.join('&')}`;
  await page.goto(`${server.url}web_step_bench.html?${query}`);
  const timer = setTimeout(() => {
    results.push({error: 'no end after ten minutes'});
    finished();
  }, 600000);
  await done;
  clearTimeout(timer);
  const isolated = await page.evaluate(() => self.crossOriginIsolated);
  await context.close();
  return {isolated, results};
}

const o = options(process.argv.slice(2));
const server = await startServer(FOLDER);
const browser = await launchBrowser();
try {
  console.log(`${o.module}, headless Chromium as a ${PHONE}, ${o.runs} run(s)`);
  console.log('| state | run | mean µs | median µs | 99th µs | slowest µs | particles |\n' +
              '|---|---:|---:|---:|---:|---:|---|');
  for (let i = 1; i <= o.runs; ++i) {
    const {isolated, results} = await run(browser, server, o);
    if (!isolated) console.log('(not isolated: the clock reads in 100 µs)');
    for (const r of results) {
      if (r.error) console.log(`| ${r.scenario || '?'} | ${i} | ${r.error} | | | | |`);
      else console.log(`| ${r.scenario} | ${i} | ${r.mean_us} | ${r.median_us} | ${r.p99_us} | ` +
                       `${r.max_us} | ${r.particles} |`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
