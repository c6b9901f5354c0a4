// What the browser tests share: Debian's Chromium driven by playwright-core, the built
// site served on 127.0.0.1, a phone held in landscape, and touches placed by the game's
// own coordinates (visible area 1024 by 768, origin bottom-left).
import {execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {serve} from './server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.FOURTEEN_DAYS_SITE || join(here, '../../build/web/site');
// The game's own assets, which the site is built from.
export const ASSETS = process.env.FOURTEEN_DAYS_ASSETS || join(here, '../../assets');

// The build's facts the start page is given (its element "build": the module's files, the
// game's files in order and how many the first frame waits for).
export function siteBuild(site = SITE) {
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  return JSON.parse(page.match(/<script type="application\/json" id="build">([^<]*)<\/script>/)[1]);
}

// The game's files as the start page lists them, in its order: each by the name the game
// knows it by, and the file in the site's assets/ it ships as (a picture may be a WebP,
// which a browser that cannot decode WebP gets as its PNG: with `png`, that file).
export const siteAssets = (site = SITE, {png = false} = {}) =>
  siteBuild(site).assets.map((a) => ({name: a.name, file: (!png && a.file) || a.name}));

// The file in the site's assets/ that the game's file `name` ships as.
export const shippedAs = (name, site = SITE) => siteAssets(site).find((a) => a.name === name).file;

// What the offline worker keeps: each file's address, relative to the site, and digest;
// a picture that ships both as WebP and as PNG twice, each with its `kind` ('webp' or
// 'png'), of which the worker keeps the one the page chose.
export function keptFiles(site = SITE) {
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  const list = worker.slice(worker.indexOf('var FILES = ['), worker.indexOf('];'));
  return [...list.matchAll(/\['([^']*)', '([^']*)'(?:, '([^']*)')?\]/g)]
    .map((m) => ({url: m[1], integrity: m[2], ...(m[3] ? {kind: m[3]} : {})}));
}

// A site assembled as the build assembles one (make_site.cmake), in a folder of its own,
// from the game's assets and `site`'s WebP pages and modules: built with the site's
// settings `config` (an object) where given, and with `scriptTail` added to the modules'
// script (another build: another version). `remove()` when done.
export function assembleSite({site = SITE, config, scriptTail = ''} = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'fourteen-days-site-'));
  const script = readFileSync(join(site, 'fourteen-days.js'), 'utf8') + scriptTail;
  const module = (name, wasm) => {
    const dir = join(folder, name);
    mkdirSync(dir);
    cpSync(join(site, wasm), join(dir, 'fourteen-days.wasm'));
    writeFileSync(join(dir, 'fourteen-days.js'), script);
    return dir;
  };
  const plain = module('module', 'fourteen-days.wasm');
  const simd = module('module-simd', 'fourteen-days-simd.wasm');
  const page = join(here, '../../hosts/web');
  const settings = [];
  if (config) {
    writeFileSync(join(folder, 'config.json'), JSON.stringify(config, null, 2));
    settings.push(`-DCONFIG=${join(folder, 'config.json')}`);
  }
  execFileSync('cmake', [`-DMODULE_DIR=${plain}`, `-DSIMD_MODULE_DIR=${simd}`, `-DASSETS_DIR=${ASSETS}`,
                         `-DWEBP_DIR=${join(site, 'assets')}`, `-DPAGE_DIR=${page}`,
                         `-DLICENSES=${join(site, 'LICENSES.md')}`, `-DSITE_DIR=${join(folder, 'site')}`,
                         ...settings, '-P', join(page, 'make_site.cmake')]);
  return {site: join(folder, 'site'), remove: () => rmSync(folder, {recursive: true, force: true})};
}

async function playwright() {
  try {
    return await import('playwright-core');
  } catch {
    throw new Error('playwright-core is missing: run `npm ci --prefix tests/web`');
  }
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('no chromium on PATH (Debian package chromium)');
  }
}

// `needsSite`: a test of the built site, which must be there.
export async function launchBrowser({needsSite = true} = {}) {
  if (needsSite && !existsSync(join(SITE, 'index.html')))
    throw new Error(`no web build in ${SITE}: cmake --build --preset web`);
  const {chromium} = await playwright();
  // Chromium's own autoplay rule is the phones': no sound before the player's first gesture.
  // No name resolves but this machine's address: a request a test does not answer itself
  // never leaves the machine.
  const args = ['--enable-unsafe-swiftshader', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: chromiumPath(), args});
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const PHONE = 'Pixel 7 landscape';
export const TABLET = 'iPad (gen 7) landscape';

export async function device(name) {
  const {devices} = await playwright();
  return devices[name];
}

export async function startServer(root = SITE, options = {}) {
  return serve(root, options);
}

// A browser and the site's server for a file's tests: started before them and ended after;
// `use` is handed both once they are up.
export function browserAndServerForTheseTests(use) {
  let started = {};
  before(async () => {
    started = {browser: await launchBrowser(), server: await startServer()};
    use(started);
  });
  after(async () => {
    await started.browser?.close();
    started.server?.close();
  });
}

// A page of the game on a phone in landscape, with every page event it raises recorded;
// `initScripts` run in the page before the game does, and `prepare(context, page)` before
// it is opened. `screen` overrides the device's (a viewport, a pixel ratio, touch).
export async function openGame(browser, server, {query = '', deviceName = PHONE, initScripts = [],
                                                 screen = {}, prepare = async () => {}} = {}) {
  const context = await browser.newContext({...(await device(deviceName)), ...screen});
  const page = await context.newPage();
  for (const script of initScripts) await page.addInitScript(script);
  await prepare(context, page);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.addInitScript(() => {
    window.pageEvents = [];
    for (const name of ['fourteendays:banner', 'fourteendays:admob-interstitial',
                        'fourteendays:chartboost-interstitial']) {
      window.addEventListener(name, (e) => window.pageEvents.push({name, detail: e.detail}));
    }
  });
  const cdp = await context.newCDPSession(page);
  await page.goto(server.url + query);
  for (let tries = 0; !(await quietly(cdp, 'window.fourteenDays && fourteenDays.started()')); ++tries) {
    if (tries > 300) throw new Error('the game did not start');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return {context, page, cdp};
}

// The site's settings (config.json) as a site would write them, for the pages of `context`.
export async function withConfig(context, settings) {
  await context.route('**/config.json', (route) =>
    route.fulfill({contentType: 'application/json', body: JSON.stringify(settings)}));
}

// Playwright evaluates with a user gesture, which would unlock the page's sound; this
// reads the page as it is.
export async function quietly(cdp, expression) {
  const {result, exceptionDetails} = await cdp.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

export const game = (page, call, ...args) =>
  page.evaluate(([call, args]) => window.fourteenDays[call](...args), [call, args]);

export async function waitForSteps(page, count) {
  const from = await game(page, 'step');
  await page.waitForFunction((target) => window.fourteenDays.step() >= target, from + count,
                             {timeout: 30000});
}

export async function waitForScreen(page, name) {
  await page.waitForFunction((name) => window.fourteenDays.screen() === name, name,
                             {timeout: 30000});
}

// Where the game's play area is on the page, in CSS pixels.
export async function playArea(page) {
  return page.evaluate(() => window.fourteenDays.playArea());
}

// A point of the visible area as a point of the page, in CSS pixels.
export async function pagePoint(page, x, y) {
  const r = await playArea(page);
  return {x: r.x + (x / 1024) * r.width, y: r.y + (1 - y / 768) * r.height};
}

export async function centreOf(page, nodeName, cdp) {
  const box = cdp ? await quietly(cdp, `fourteenDays.box(${JSON.stringify(nodeName)})`)
                  : await game(page, 'box', nodeName);
  if (!box || box.width === 0) throw new Error(`no node ${nodeName} with a size on screen`);
  return pagePoint(page, box.x + box.width / 2, box.y + box.height / 2);
}

// A finger held down and lifted again, through the browser's touch input.
export async function fingerDown(cdp, point) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
}

export async function fingerUp(cdp) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

export async function tap(cdp, point) {
  await fingerDown(cdp, point);
  await fingerUp(cdp);
}

// Headless tabs are never hidden, so the page is told so as a browser tells it.
export async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState', {
      configurable: true,
      get: () => (hidden ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
