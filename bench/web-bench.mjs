// The web build's figures, side by side with a previous build and with a plain WebGL page
// of our own that draws the menu's two pages, in Debian's headless Chromium (SwiftShader's
// WebGL) as a phone held in landscape (844 by 390 CSS pixels, 3 device pixels to one), a
// fresh browser each run and the builds in turn, no offline worker, served gzip as a
// production server would, over 127.0.0.1 and over a phone link of 10 Mbit/s with 40 ms
// of latency (CDP's network emulation):
//
//   - every file of each build, raw and gzip;
//   - the bytes that had arrived at the first frame, and the time from the start of the
//     navigation to it (performance.now() at the first animation frame that finds the
//     game stepped; for the plain page, the first after it drew);
//   - over 10 s on the menu, and over 10 s of the drilling task after 200 taps: frames
//     drawn a second, steps a frame, main-thread script a frame (CDP's ScriptDuration),
//     the wasm heap, and the renderer's and the GPU process's memory (proportional set
//     size, from /proc);
//   - on 127.0.0.1, for each of four screens (the menu, the plan board, the newspaper
//     once its cards have dropped, a task): frames drawn, draw calls and steps a second,
//     the CPU time a second of the GPU process and of all the browser's processes
//     together (CDP's SystemInfo), and the megapixels a drawn frame fills (a clear fills
//     the drawing buffer, a triangle what of it lies in the viewport, both within the
//     scissor while it is on; counted over a second of its own, so that the counting
//     costs nothing in the CPU figures);
//   - the first frame again with the CPU slowed 4 times (CDP's CPU throttling) on the
//     phone link, and the first frame on screen with no cover over it (the first
//     animation frame after it that finds the loading screen gone or see-through);
//   - the wasm heap once every screen has been shown for a second.
//
//   node bench/web-bench.mjs [--before SITE] [RUNS]      (RUNS: 3 by default)
//
// Needs the web build (cmake --preset web && cmake --build --preset web) and
// playwright-core (npm ci --prefix tests/web). --before names the site folder of another
// build (build/web/site of a worktree at an older commit); FOURTEEN_DAYS_SITE this one's.
import {copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync,
        writeFileSync} from 'node:fs';
import {cpus, loadavg, tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

import {PHONE, SITE, device, launchBrowser, pause, shippedAs, startServer}
  from '../tests/web/browser.mjs';

const MENU_PAGES = ['atlas_backdrop_menu.png', 'atlas_menu.png'];
const SCREENS = ['HelloWorld', 'NewsPaperScene', 'HowToPlayScene', 'ThePlanScene', 'DayLeftScene',
                 'TheMapView', 'TheHammerScene', 'GrillScene', 'ThedrillingScene',
                 'theMoreDrillingScene', 'BustedScene', 'FinalDoneScene'];
const PHONE_LINK = {offline: false, latency: 40, downloadThroughput: 10e6 / 8,
                    uploadThroughput: 10e6 / 8};
// `screens`: the screens' figures are taken on this one; `drilling`: the drilling task's.
const NETWORKS = [
  {name: 'localhost', conditions: null, screens: true, drilling: true},
  {name: '10 Mbit/s, 40 ms', conditions: PHONE_LINK},
  {name: '10 Mbit/s, 40 ms, CPU 4x slower', conditions: PHONE_LINK, cpuSlowdown: 4},
];
const WINDOW_MS = 10000;
// Each screen once it has come to the state measured: the menu once it has dropped in, the
// plan board once its next button has grown in, the newspaper once its cards have
// dropped, a task as it plays.
const SCREEN_STATES = [
  {name: 'menu', screen: 'HelloWorld', settle: 3000},
  {name: 'plan board', screen: 'ThePlanScene', settle: 3000},
  {name: 'newspaper, dropped', screen: 'NewsPaperScene', settle: 6000},
  {name: 'map task', screen: 'TheMapView', settle: 2000},
];
const SCREEN_MS = 8000, FILL_MS = 1000;

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const mb = (n) => `${(n / 1048576).toFixed(1)} MB`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

function options() {
  const args = process.argv.slice(2);
  const at = args.indexOf('--before');
  const before = at >= 0 ? args.splice(at, 2)[1] : null;
  return {before, runs: Number(args[0] || 3)};
}

// Every file of a site, its folders' too.
function files(folder, prefix = '') {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path, prefix + name + '/') : [prefix + name];
  });
}

function sizes(build) {
  const rows = files(build.site)
    .filter((name) => !name.endsWith('.md') && name !== 'version.txt' && name !== 'config.json')
    .map((name) => {
      const bytes = readFileSync(join(build.site, name));
      return {name, raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
    });
  const total = (pick) => rows.filter(pick).reduce((n, r) => [n[0] + r.raw, n[1] + r.gzip], [0, 0]);
  return {rows, module: total((r) => /^fourteen-days\.(wasm|js)$/.test(r.name)),
          all: total(() => true)};
}

// A page of our own that draws what the game's first frame draws, the menu's two pages,
// with plain WebGL: each a quad over the play area, letterboxed 4:3, every frame.
export function plainPage() {
  const folder = mkdtempSync(join(tmpdir(), 'fourteen-days-plain-'));
  // The files our site ships the pages as, so that both pages fetch the same bytes.
  const pages = MENU_PAGES.map((name) => shippedAs(name));
  for (const name of pages) copyFileSync(join(SITE, 'assets', name), join(folder, name));
  writeFileSync(join(folder, 'index.html'), `<!doctype html>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #000 }
canvas { display: block; width: 100vw; height: 100vh }</style>
<canvas id="canvas"></canvas>
<script>
const canvas = document.getElementById('canvas');
canvas.width = Math.floor(innerWidth * devicePixelRatio);
canvas.height = Math.floor(innerHeight * devicePixelRatio);
const gl = canvas.getContext('webgl', {alpha: true, depth: true, stencil: true, antialias: false});
const shader = (type, source) => {
  const s = gl.createShader(type);
  gl.shaderSource(s, source);
  gl.compileShader(s);
  return s;
};
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER,
  'attribute vec2 p; varying vec2 uv; void main() { uv = vec2(p.x, 1.0 - p.y) * 0.5 + 0.5; ' +
  'gl_Position = vec4(p, 0.0, 1.0); }'));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
  'precision mediump float; uniform sampler2D t; varying vec2 uv; ' +
  'void main() { gl_FragColor = texture2D(t, uv); }'));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
gl.enable(gl.BLEND);
gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
const scale = Math.min(canvas.width / 1024, canvas.height / 768);
const w = Math.round(1024 * scale), h = Math.round(768 * scale);
Promise.all(${JSON.stringify(pages)}.map((name) => fetch(name).then((r) => r.blob())
  .then((blob) => createImageBitmap(blob, {premultiplyAlpha: 'none'}))))
  .then((pictures) => {
    const textures = pictures.map((picture) => {
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      return t;
    });
    let drawn = false;
    const frame = () => {
      if (drawn && window.firstFrameAt === null) window.firstFrameAt = performance.now();
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.viewport((canvas.width - w) >> 1, (canvas.height - h) >> 1, w, h);
      for (const t of textures) {
        gl.bindTexture(gl.TEXTURE_2D, t);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      }
      drawn = true;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
</script>
`);
  return folder;
}

// Set before the page's own scripts. Notes when the page first drew (its first WebGL
// draw call), and the first frame shown: for the game, the first animation frame that
// finds it stepped (a game steps only after its first frame); the plain page notes its
// own, the frame after it drew. Counts, each animation frame, whether the frame before
// drew and the steps taken since.
function watchFrames() {
  window.firstFrameAt = window.drewAt = window.uncoveredAt = null;
  window.counts = {frames: 0, drawn: 0, calls: 0, steps: 0, mostSteps: 0};
  // While `on`, the pixels each draw call and clear fills: what the triangles cover of the
  // viewport, their positions (attribute 0) taken from the last vertex data uploaded and
  // moved by the game's u_scale and u_offset where the program has them.
  const fill = window.fill = {on: false, pixels: 0, frames: 0};
  const proto = WebGLRenderingContext.prototype;
  const gl = {viewport: [0, 0, 0, 0], scissor: [0, 0, 0, 0], scissoring: false, vertices: null,
              stride: 2, offset: 0, scale: [1, 1], move: [0, 0], names: new WeakMap()};
  const wrap = (name, before) => {
    const call = proto[name];
    proto[name] = function (...args) {
      before.apply(this, args);
      return call.apply(this, args);
    };
  };
  wrap('viewport', (x, y, w, h) => { gl.viewport = [x, y, w, h]; });
  wrap('bufferData', (target, data) => {
    if (fill.on && target === proto.ARRAY_BUFFER && data && data.buffer)
      gl.vertices = new Float32Array(data.buffer.slice(data.byteOffset,
                                                       data.byteOffset + data.byteLength));
  });
  wrap('vertexAttribPointer', (index, size, type, normalised, stride, offset) => {
    if (index === 0) [gl.stride, gl.offset] = [stride / 4 || size, offset / 4];
  });
  const location = proto.getUniformLocation;
  proto.getUniformLocation = function (program, name) {
    const found = location.call(this, program, name);
    if (found) gl.names.set(found, name);
    return found;
  };
  wrap('uniform2f', (where, x, y) => {
    const name = where && gl.names.get(where);
    if (name === 'u_scale') gl.scale = [x, y];
    if (name === 'u_offset') gl.move = [x, y];
  });
  wrap('scissor', (x, y, w, h) => { gl.scissor = [x, y, w, h]; });
  const SCISSOR_TEST = 0x0C11;
  wrap('enable', (cap) => { if (cap === SCISSOR_TEST) gl.scissoring = true; });
  wrap('disable', (cap) => { if (cap === SCISSOR_TEST) gl.scissoring = false; });
  wrap('clear', function () {
    if (!fill.on) return;
    const [x0, y0, x1, y1] = bounds(0, 0, this.drawingBufferWidth, this.drawingBufferHeight);
    fill.pixels += Math.max(0, x1 - x0) * Math.max(0, y1 - y0);
  });
  // What a draw can touch, in GL's pixels (origin bottom-left): the viewport, and within
  // the scissor while that is on.
  const bounds = (x, y, w, h) => {
    if (!gl.scissoring) return [x, y, x + w, y + h];
    const [sx, sy, sw, sh] = gl.scissor;
    return [Math.max(x, sx), Math.max(y, sy), Math.min(x + w, sx + sw), Math.min(y + h, sy + sh)];
  };
  // A triangle's area within those bounds, in pixels.
  const clipped = (points) => {
    const [vx, vy, vw, vh] = gl.viewport;
    const limits = bounds(vx, vy, vw, vh);
    points = points.map(([x, y]) => [vx + (x + 1) / 2 * vw, vy + (y + 1) / 2 * vh]);
    for (const [axis, limit, side] of [[0, limits[0], -1], [0, limits[2], 1],
                                       [1, limits[1], -1], [1, limits[3], 1]]) {
      const kept = [];
      for (let i = 0; i < points.length; ++i) {
        const a = points[i], b = points[(i + 1) % points.length];
        const ina = a[axis] * side <= limit * side, inb = b[axis] * side <= limit * side;
        if (ina) kept.push(a);
        if (ina !== inb) {
          const t = (limit - a[axis]) / (b[axis] - a[axis]);
          kept.push([a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])]);
        }
      }
      points = kept;
      if (!points.length) return 0;
    }
    let area = 0;
    for (let i = 0; i < points.length; ++i) {
      const a = points[i], b = points[(i + 1) % points.length];
      area += a[0] * b[1] - b[0] * a[1];
    }
    return Math.abs(area) / 2;
  };
  const point = (i) => {
    const v = gl.vertices, at = i * gl.stride + gl.offset;
    return [v[at] * gl.scale[0] + gl.move[0], v[at + 1] * gl.scale[1] + gl.move[1]];
  };
  const TRIANGLES = 4, STRIP = 5;
  let drew = false, lastStep = 0;
  for (const name of ['drawArrays', 'drawElements']) {
    wrap(name, (mode, first, count) => {
      if (window.drewAt === null) window.drewAt = performance.now();
      drew = true;
      ++window.counts.calls;
      if (!fill.on || name !== 'drawArrays' || !gl.vertices) return;
      if (mode === TRIANGLES)
        for (let i = first; i + 2 < first + count; i += 3)
          fill.pixels += clipped([point(i), point(i + 1), point(i + 2)]);
      if (mode === STRIP)
        for (let i = first; i + 2 < first + count; ++i)
          fill.pixels += clipped([point(i), point(i + 1), point(i + 2)]);
    });
  }
  // The loading screen is gone, or see-through (the plain page has none).
  const uncovered = () => {
    const cover = document.getElementById('loading');
    return !cover || cover.hidden || Number(getComputedStyle(cover).opacity) === 0;
  };
  const look = () => {
    const hook = window.fourteenDays;
    const step = hook && hook.started() ? hook.step() : 0;
    if (window.firstFrameAt === null && step >= 1) window.firstFrameAt = performance.now();
    if (window.firstFrameAt !== null && window.uncoveredAt === null && uncovered())
      window.uncoveredAt = performance.now();
    const c = window.counts;
    ++c.frames;
    if (drew) ++c.drawn;
    if (drew && fill.on) ++fill.frames;
    c.steps += step - lastStep;
    c.mostSteps = Math.max(c.mostSteps, step - lastStep);
    drew = false;
    lastStep = step;
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// What the first frame waited for: the page and every resource that had arrived when the
// page first drew (the game streams the rest in behind it).
function bytesBeforeFirstFrame() {
  const at = window.drewAt;
  const page = performance.getEntriesByType('navigation')[0].transferSize;
  return performance.getEntriesByType('resource')
    .filter((r) => r.responseEnd <= at)
    .reduce((n, r) => n + r.transferSize, page);
}

// The proportional set size of the browser's renderer (the busiest one) and GPU process.
async function processMemory(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  const pss = (id) => {
    try {
      const rollup = readFileSync(`/proc/${id}/smaps_rollup`, 'utf8');
      return Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]) * 1024;
    } catch {
      return NaN;
    }
  };
  const busiest = (type) => processInfo.filter((p) => p.type === type)
    .sort((a, b) => b.cpuTime - a.cpuTime)[0];
  const renderer = busiest('renderer'), gpu = busiest('GPU');
  return {renderer: renderer ? pss(renderer.id) : NaN, gpu: gpu ? pss(gpu.id) : NaN};
}

// The CPU seconds the browser's processes have used so far: all of them together (the
// browser, its renderers, the GPU process and its utilities), and the GPU process's.
async function processCpu(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  const sum = (list) => list.reduce((n, p) => n + p.cpuTime, 0);
  return {all: sum(processInfo), gpu: sum(processInfo.filter((p) => p.type === 'GPU'))};
}

// A screen's figures over SCREEN_MS: frames drawn, draw calls and steps a second, and the
// CPU a second of the GPU process and of the browser's processes; then, over FILL_MS with
// the fill counted, the megapixels a drawn frame fills.
async function screenFigures(browser, page) {
  const counts = () => page.evaluate(() => ({...window.counts}));
  const before = await counts(), cpuBefore = await processCpu(browser);
  await pause(SCREEN_MS);
  const after = await counts(), cpuAfter = await processCpu(browser);
  const perSecond = (n) => n / (SCREEN_MS / 1000);
  const figures = {
    framesPerSecond: perSecond(after.frames - before.frames),
    drawnPerSecond: perSecond(after.drawn - before.drawn),
    callsPerSecond: perSecond(after.calls - before.calls),
    stepsPerSecond: perSecond(after.steps - before.steps),
    gpuCpu: perSecond(cpuAfter.gpu - cpuBefore.gpu),
    allCpu: perSecond(cpuAfter.all - cpuBefore.all),
  };
  await page.evaluate(() => Object.assign(window.fill, {on: true, pixels: 0, frames: 0}));
  await pause(FILL_MS);
  const fill = await page.evaluate(() => {
    window.fill.on = false;
    return {...window.fill};
  });
  figures.megapixels = fill.frames ? fill.pixels / fill.frames / 1e6 : 0;
  return figures;
}

// Each screen state in turn (for the plain page, its one picture).
async function everyScreen(browser, page, game) {
  const figures = {};
  for (const state of game ? SCREEN_STATES : SCREEN_STATES.slice(0, 1)) {
    if (game && await page.evaluate(() => window.fourteenDays.screen()) !== state.screen) {
      await page.evaluate((name) => window.fourteenDays.open(name), state.screen);
      try {
        await page.waitForFunction((name) => window.fourteenDays.screen() === name, state.screen,
                                   {timeout: 60000});
      } catch {
        console.log(`(${state.screen} did not come on stage within 60 s: ` +
                    `${await page.evaluate(() => window.fourteenDays.screen())} at step ` +
                    `${await page.evaluate(() => window.fourteenDays.step())})`);
        continue;
      }
    }
    await pause(state.settle);
    figures[state.name] = await screenFigures(browser, page);
    if (game) figures[state.name].screen = await page.evaluate(() => window.fourteenDays.screen());
  }
  return figures;
}

// Frames, steps and script over the next 10 s, then the memory.
async function tenSeconds(browser, page, cdp, game) {
  const script = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'ScriptDuration').value;
  const before = await page.evaluate(() => ({...window.counts}));
  const scriptBefore = await script();
  await pause(WINDOW_MS);
  const after = await page.evaluate(() => ({...window.counts}));
  const frames = after.frames - before.frames;
  const figures = {
    drawnPerSecond: (after.drawn - before.drawn) / (WINDOW_MS / 1000),
    stepsPerFrame: (after.steps - before.steps) / frames,
    scriptPerFrame: (1000 * (await script() - scriptBefore)) / frames,
    heap: game ? await page.evaluate(() => Module.HEAP8.buffer.byteLength) : NaN,
    ...(await processMemory(browser)),
  };
  if (game) figures.screen = await page.evaluate(() => window.fourteenDays.screen());
  return figures;
}

async function waitForSteps(page, count) {
  const from = await page.evaluate(() => window.fourteenDays.step());
  await page.waitForFunction((target) => window.fourteenDays.step() >= target, from + count,
                             {timeout: 60000});
}

// The drilling task 2 s in (its guard stays away until beyond 9 s), then 200 taps on the
// cell, each leaving a particle system parked off-screen.
async function drillTwoHundredTimes(page, cdp) {
  await page.evaluate(() => window.fourteenDays.open('ThedrillingScene'));
  await page.waitForFunction(() => window.fourteenDays.screen() === 'ThedrillingScene');
  await waitForSteps(page, 120);
  const area = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 1024, r.height / 768);
    return {x: r.left + (r.width - 1024 * scale) / 2, y: r.top + (r.height - 768 * scale) / 2,
            scale};
  });
  const point = {x: area.x + 600 * area.scale, y: area.y + (768 - 300) * area.scale};
  const sent = [];
  for (let i = 0; i < 200; ++i) {
    sent.push(cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]}));
    sent.push(cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}));
  }
  await Promise.all(sent);
  await waitForSteps(page, 2);
}

async function open(browser, build, network) {
  const phone = await device(PHONE);
  const context = await browser.newContext({...phone, viewport: {width: 844, height: 390},
                                            deviceScaleFactor: 3});
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`(${build.name}: ${error.message})`));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  if (network.conditions) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network.conditions);
  }
  if (network.cpuSlowdown)
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: network.cpuSlowdown});
  await page.goto(build.server.url + '?nosw');
  await page.waitForFunction(() => window.firstFrameAt !== null, null, {timeout: 60000});
  return {context, page, cdp};
}

async function run(build, network) {
  const browser = await launchBrowser();
  try {
    const {page, cdp} = await open(browser, build, network);
    await page.waitForFunction(() => window.uncoveredAt !== null, null, {timeout: 60000});
    const result = {
      firstFrame: await page.evaluate(() => window.firstFrameAt),
      uncovered: await page.evaluate(() => window.uncoveredAt),
      bytes: await page.evaluate(bytesBeforeFirstFrame),
    };
    result.menu = await tenSeconds(browser, page, cdp, build.game);
    if (network.screens) result.screens = await everyScreen(browser, page, build.game);
    if (build.game && network.drilling) {
      await drillTwoHundredTimes(page, cdp);
      result.drilling = await tenSeconds(browser, page, cdp, true);
    }
    return result;
  } finally {
    await browser.close();
  }
}

// Every screen in turn for a second, then the size of the module's memory: it only grows,
// so this is its peak.
async function heapOverEveryScreen(build) {
  const browser = await launchBrowser();
  try {
    const {page} = await open(browser, build, NETWORKS[0]);
    for (const screen of SCREENS) {
      await page.evaluate((name) => window.fourteenDays.open(name), screen);
      await pause(1000);
    }
    return await page.evaluate(() => Module.HEAP8.buffer.byteLength);
  } finally {
    await browser.close();
  }
}

async function main() {
  const {before, runs} = options();
  const plain = plainPage();
  const builds = [
    ...(before ? [{name: 'before', site: before, game: true}] : []),
    {name: 'now', site: SITE, game: true},
    {name: 'plain WebGL', site: plain, game: false},
  ];
  try {
    for (const build of builds) build.server = await startServer(build.site, {compress: true});

    console.log('| build | wasm + js, gzip | every file, raw | every file, gzip |');
    console.log('|---|---:|---:|---:|');
    for (const build of builds) {
      const s = sizes(build);
      console.log(`| ${build.name} | ${kb(s.module[1])} | ${kb(s.all[0])} | ${kb(s.all[1])} |`);
    }

    console.log(`\nLoad average at the start: ${loadavg().map((n) => n.toFixed(1)).join(', ')} ` +
                `(${cpus().length} cores)`);
    const results = new Map();
    for (const network of NETWORKS) {
      for (let i = 0; i < runs; ++i) {
        // The builds in turn, starting with another each run.
        for (let j = 0; j < builds.length; ++j) {
          const build = builds[(i + j) % builds.length];
          const key = `${network.name}|${build.name}`;
          if (!results.has(key)) results.set(key, []);
          results.get(key).push(await run(build, network));
        }
      }
    }

    console.log(`\nFirst frame, ${runs} runs each (median, then every run; "x plain": the ` +
                'median against the plain page\'s):\n');
    console.log('| network | build | bytes before the first frame | navigation to first frame | ' +
                'to the first frame with no cover over it | x plain |');
    console.log('|---|---|---:|---:|---:|---:|');
    const list = (network, build) => results.get(`${network.name}|${build.name}`);
    const runsOf = (values) => `${median(values).toFixed(0)} ms ` +
                               `(${values.map((t) => t.toFixed(0)).join(', ')})`;
    for (const network of NETWORKS) {
      const plainShown = median(list(network, builds.at(-1)).map((r) => r.uncovered));
      for (const build of builds) {
        const those = list(network, build);
        const shown = those.map((r) => r.uncovered);
        console.log(`| ${network.name} | ${build.name} | ${kb(median(those.map((r) => r.bytes)))} | ` +
                    `${runsOf(those.map((r) => r.firstFrame))} | ${runsOf(shown)} | ` +
                    `${(median(shown) / plainShown).toFixed(2)} |`);
      }
    }

    console.log(`\nEach screen on ${NETWORKS[0].name}, over ${SCREEN_MS / 1000} s (the fill over ` +
                `${FILL_MS / 1000} s), medians of ${runs} runs:\n`);
    console.log('| screen | build | frames drawn / s | draw calls / s | steps / s | ' +
                'MP filled / drawn frame | GPU process CPU / s | all processes CPU / s |');
    console.log('|---|---|---:|---:|---:|---:|---:|---:|');
    for (const state of SCREEN_STATES) {
      for (const build of builds) {
        const figures = list(NETWORKS[0], build).map((r) => r.screens[state.name]).filter(Boolean);
        if (!figures.length) continue;
        const pick = (key) => median(figures.map((f) => f[key]));
        const left = build.game && figures.some((f) => f.screen !== state.screen);
        console.log(`| ${state.name}${left ? ' (left it!)' : ''} | ${build.name} | ` +
                    `${pick('drawnPerSecond').toFixed(1)} | ${pick('callsPerSecond').toFixed(0)} | ` +
                    `${pick('stepsPerSecond').toFixed(1)} | ${pick('megapixels').toFixed(2)} | ` +
                    `${pick('gpuCpu').toFixed(3)} s | ${pick('allCpu').toFixed(3)} s |`);
      }
    }

    console.log(`\nOver ${WINDOW_MS / 1000} s (medians of ${runs} runs):\n`);
    console.log('| network | build | state | frames drawn / s | steps / frame | script / frame | ' +
                'wasm heap | renderer | GPU process |');
    console.log('|---|---|---|---:|---:|---:|---:|---:|---:|');
    for (const network of NETWORKS) {
      for (const build of builds) {
        const list = results.get(`${network.name}|${build.name}`);
        for (const state of build.game && network.drilling ? ['menu', 'drilling'] : ['menu']) {
          const pick = (key) => median(list.map((r) => r[state][key]));
          const where = build.game ? list.map((r) => r[state].screen) : [];
          const left = where.some((s) => s !== (state === 'menu' ? 'HelloWorld' : 'ThedrillingScene'));
          console.log(`| ${network.name} | ${build.name} | ${state}${left ? ' (left it!)' : ''} | ` +
                      `${pick('drawnPerSecond').toFixed(1)} | ${pick('stepsPerFrame').toFixed(2)} | ` +
                      `${pick('scriptPerFrame').toFixed(2)} ms | ` +
                      `${build.game ? mb(pick('heap')) : '—'} | ${mb(pick('renderer'))} | ` +
                      `${mb(pick('gpu'))} |`);
        }
      }
    }

    console.log('\nWasm heap after every screen, a second each:\n');
    for (const build of builds.filter((b) => b.game))
      console.log(`- ${build.name}: ${mb(await heapOverEveryScreen(build))}`);
    console.log(`\nLoad average at the end: ${loadavg().map((n) => n.toFixed(1)).join(', ')}`);
  } finally {
    for (const build of builds) build.server?.close();
    rmSync(plain, {recursive: true, force: true});
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) await main();
