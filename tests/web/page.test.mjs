// The page's modules (hosts/web/page/), each on its own in a blank page of Chromium, with
// no build and no game: the play area's maths for windows of several shapes, where the
// full-screen button goes, the loader's refusal of a file that is not this build's, the
// deadline on every fetch and the page's own digest check, whether the browser decodes
// WebP, the "Loading…" over a screen that waits, the order the game's files are fetched
// in, the site's settings, the start page's options, what holds the game, and the ads:
// their settings, the banner's place, and the game held while an ad shows.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import * as b from './browser.mjs';

const MODULES = join(dirname(fileURLToPath(import.meta.url)), '../../hosts/web/page');

let browser, server, page;
before(async () => {
  browser = await b.launchBrowser({needsSite: false});
  server = await b.startServer(MODULES);
  page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.route(server.url + 'blank.html', (route) =>
    route.fulfill({contentType: 'text/html', body: '<!doctype html><title>modules</title>'}));
  await page.goto(server.url + 'blank.html');
});
after(async () => {
  assert.deepEqual(page?.errors ?? [], []);
  await browser?.close();
  server?.close();
});

// `call(module, argument)` run in the page with the module `name` imported.
const withModule = (name, call, argument) =>
  page.evaluate(async ([name, call, argument]) => {
    const module = await import('/' + name);
    return (0, eval)(`(${call})`)(module, argument);
  }, [name, call.toString(), argument]);

describe('the play area', () => {
  const canvases = [
    {window: [844, 390, 3], is: {pixelsWide: 2532, pixelsHigh: 1170, cssWide: 844, cssHigh: 390,
                                 left: 0, top: 0}},
    // A ratio that does not divide: whole device pixels, the CSS size a little short.
    {window: [915, 412, 2.625], is: {pixelsWide: 2401, pixelsHigh: 1081, cssWide: 2401 / 2.625,
                                     cssHigh: 1081 / 2.625, left: 0, top: 0}},
    // Past the largest backing store: centred, on whole device pixels.
    {window: [5000, 1000, 1], is: {pixelsWide: 4096, pixelsHigh: 1000, cssWide: 4096, cssHigh: 1000,
                                   left: 452, top: 0}},
    {window: [2000, 3000, 2], is: {pixelsWide: 4000, pixelsHigh: 4096, cssWide: 2000, cssHigh: 2048,
                                   left: 0, top: 476}},
  ];
  for (const c of canvases) {
    test(`a window of ${c.window.join(' x ')} (CSS, ratio) gets its canvas in whole device pixels`,
         async () => {
      assert.deepEqual(await withModule('layout.js', (m, w) => m.canvasFor(...w), c.window), c.is);
    });
  }

  test('the backing store draws the play area at the art\'s resolution at most, unless ?dpr= ' +
       'asks for up to the screen\'s', async () => {
    const cases = [
      // A phone at 3 device pixels to one: 768 pixels high, where the screen has 1170.
      {window: [844, 390, 3], pixels: [1662, 768]},
      {window: [640, 320, 3], pixels: [1536, 768]},
      {window: [915, 412, 2.625], pixels: [1705, 768]},
      // A tablet at 2: the art's own 1024 by 768, the browser doubling it.
      {window: [1024, 768, 2], pixels: [1024, 768]},
      // A large window at 1: fewer pixels than CSS pixels.
      {window: [1920, 1080, 1], pixels: [1365, 768]},
      // A small window: the screen's own, which is less than the art's.
      {window: [400, 300, 1], pixels: [400, 300]},
      {window: [400, 300, 2], pixels: [800, 600]},
      // A tall window: the width holds the play area.
      {window: [800, 900, 3], pixels: [1024, 1152]},
      {window: [844, 390, 3], wanted: 9, pixels: [2532, 1170]},
      {window: [844, 390, 3], wanted: 1.5, pixels: [1266, 585]},
      {window: [1024, 768, 2], wanted: 2, pixels: [2048, 1536]},
    ];
    const found = await withModule('layout.js', (m, cases) => cases.map((c) => {
      const [width, height, screen] = c.window;
      const fit = m.canvasFor(width, height, m.backingRatio(width, height, screen, c.wanted), screen);
      return [fit.pixelsWide, fit.pixelsHigh];
    }), cases);
    assert.deepEqual(found, cases.map((c) => c.pixels));
  });

  test('the play area is 4:3 in whole pixels and centred, or the whole canvas with ?fill',
       async () => {
    const cases = [
      {canvas: [2532, 1170], area: {x: 486, y: 0, width: 1560, height: 1170}}, // a phone
      {canvas: [2560, 1080], area: {x: 560, y: 0, width: 1440, height: 1080}}, // 21:9
      {canvas: [1000, 1000], area: {x: 0, y: 125, width: 1000, height: 750}},  // square
      {canvas: [800, 900], area: {x: 0, y: 150, width: 800, height: 600}},     // tall
      {canvas: [1024, 768], area: {x: 0, y: 0, width: 1024, height: 768}},     // 4:3
      {canvas: [1025, 769], area: {x: 0, y: 0, width: 1025, height: 769}},     // rounded up, kept inside
      {canvas: [1025, 768], area: {x: 0, y: 0, width: 1024, height: 768}},     // half a pixel: left
      {canvas: [1024, 769], area: {x: 0, y: 0, width: 1024, height: 768}},     // and up
      {canvas: [3, 1], area: {x: 1, y: 0, width: 1, height: 1}},               // never empty
      {canvas: [2532, 1170], fill: true, area: {x: 0, y: 0, width: 2532, height: 1170}},
    ];
    const found = await withModule('layout.js', (m, cases) =>
      cases.map((c) => m.playAreaIn(c.canvas[0], c.canvas[1], !!c.fill)), cases);
    assert.deepEqual(found, cases.map((c) => c.area));
  });

  test('on the page: the canvas\'s backing pixels in CSS pixels, and a game box placed on it',
       async () => {
    const found = await withModule('layout.js', (m) => {
      const canvas = document.createElement('canvas');
      canvas.width = 2532;
      canvas.height = 1170;
      canvas.style.cssText = 'position: fixed; left: 10px; top: 20px; width: 844px; height: 390px';
      document.body.appendChild(canvas);
      const area = m.playAreaOnPage(canvas, false);
      canvas.remove();
      // The top-left 100 x 40 of the visible area (origin bottom-left) on a half-size area.
      const box = m.pageBox({x: 100, y: 50, width: 512, height: 384},
                            {x: 0, y: 728, width: 100, height: 40});
      return {area, box};
    });
    assert.deepEqual(found, {area: {x: 172, y: 20, width: 520, height: 390},
                             box: {x: 100, y: 50, width: 50, height: 20}});
  });
});

describe('the full-screen button', () => {
  test('goes in the first bar with room for it: right, left, top, bottom, else none', async () => {
    const cases = [
      {what: 'a phone', area: {x: 162, y: 0, width: 520, height: 390}, screen: [844, 390],
       spot: {x: 743, y: 8}},
      {what: 'a left bar only', area: {x: 100, y: 0, width: 1024, height: 768}, screen: [1124, 768],
       spot: {x: 30, y: 8}},
      {what: 'a tall window', area: {x: 0, y: 150, width: 800, height: 600}, screen: [800, 900],
       spot: {x: 752, y: 55}},
      {what: 'a bottom bar only', area: {x: 0, y: 0, width: 1024, height: 768}, screen: [1024, 820],
       spot: {x: 976, y: 774}},
      {what: 'bars too narrow', area: {x: 30, y: 0, width: 1024, height: 768}, screen: [1084, 768],
       spot: null},
      {what: '4:3', area: {x: 0, y: 0, width: 1024, height: 768}, screen: [1024, 768], spot: null},
    ];
    const found = await withModule('fullscreen.js', (m, cases) => cases.map((c) =>
      m.spotInBars(c.area, {width: c.screen[0], height: c.screen[1]})), cases);
    assert.deepEqual(found, cases.map((c) => c.spot), cases.map((c) => c.what).join(', '));
  });

  test('over the play area takes the first corner clear of the screen\'s buttons by a margin',
       async () => {
    const area = {x: 0, y: 0, width: 1024, height: 768};
    const cases = [
      {what: 'no buttons', buttons: [], spot: {x: 976, y: 8}},
      // The top-right spot starts at 976; a button must end a margin (8) before it.
      {what: 'a button ending a margin away', buttons: [{x: 900, y: 0, width: 68, height: 100}],
       spot: {x: 976, y: 8}},
      {what: 'a button a pixel nearer', buttons: [{x: 900, y: 0, width: 69, height: 100}],
       spot: {x: 8, y: 8}},
      // The top-left spot ends at 48, so a button must start a margin (8) after it.
      {what: 'a button starting a margin away',
       buttons: [{x: 900, y: 0, width: 124, height: 100}, {x: 56, y: 0, width: 100, height: 100}],
       spot: {x: 8, y: 8}},
      {what: 'a button starting a pixel nearer',
       buttons: [{x: 900, y: 0, width: 124, height: 100}, {x: 55, y: 0, width: 100, height: 100}],
       spot: {x: 976, y: 720}},
      {what: 'the top taken', buttons: [{x: 0, y: 0, width: 1024, height: 60}],
       spot: {x: 976, y: 720}},
      {what: 'every corner taken', buttons: [{x: 0, y: 0, width: 1024, height: 60},
                                             {x: 0, y: 700, width: 1024, height: 68}], spot: null},
    ];
    const found = await withModule('fullscreen.js', (m, {area, cases}) =>
      cases.map((c) => m.spotOnPlayArea(area, c.buttons)), {area, cases});
    assert.deepEqual(found, cases.map((c) => c.spot), cases.map((c) => c.what).join(', '));
  });
});

describe('the loader', () => {
  const integrity = (bytes) => 'sha256-' + createHash('sha256').update(bytes).digest('base64');
  const file = readFileSync(join(MODULES, 'events.js'));
  const requests = () => server.served.filter((path) => path === '/events.js').length;

  const cases = [
    {what: 'the file of this build', digest: integrity(file), arrives: true, tries: 1},
    {what: 'a file one byte longer', digest: integrity(Buffer.concat([file, Buffer.from('\n')])),
     arrives: false, tries: 2},
    {what: 'another file of the same size', digest: integrity(Buffer.alloc(file.length, 32)),
     arrives: false, tries: 2},
  ];
  for (const c of cases) {
    test(`a download checked against the digest of ${c.what} ` +
         `${c.arrives ? 'arrives whole' : 'is refused, after trying once more'}`, async () => {
      const before = requests();
      const found = await withModule('loader.js', (m, digest) =>
        m.download('events.js', digest, 10).then((blob) => blob.size, (e) => e.name), c.digest);
      assert.equal(found, c.arrives ? file.length : 'TypeError');
      assert.equal(requests() - before, c.tries);
    });
  }

  test('a file the server does not have is refused after trying once more', async () => {
    let tries = 0;
    const stopCounting = server.hold((path) => {
      if (path === '/no-such.js') ++tries;
      return false;
    });
    try {
      const found = await withModule('loader.js', (m, digest) =>
        m.download('no-such.js', digest, 10).then(() => 'arrived', () => 'refused'), integrity(file));
      assert.equal(found, 'refused');
      assert.equal(tries, 2);
    } finally {
      stopCounting();
    }
  });

  test('chooses the SIMD wasm only where a module using SIMD validates', async () => {
    const found = await withModule('loader.js', (m) => {
      const build = {wasm: {name: 'plain'}, simdWasm: {name: 'simd'}, simdProbe: [0, 97, 115, 109]};
      const probed = [];
      const validating = (answer) => ({validate: (bytes) => probed.push([...bytes]) && answer});
      return {with: m.chooseWasm(build, validating(true)).name,
              without: m.chooseWasm(build, validating(false)).name,
              noWasm: m.chooseWasm(build, undefined).name, probed};
    });
    assert.deepEqual(found, {with: 'simd', without: 'plain', noWasm: 'plain',
                             probed: [[0, 97, 115, 109], [0, 97, 115, 109]]});
  });

  test('the loading bar counts bytes to whole per cents, never past 100', async () => {
    const found = await withModule('loader.js', (m) => {
      const shown = [];
      const count = m.createProgress([{bytes: 1}, {bytes: 2}], (percent) => shown.push(percent));
      for (const bytes of [1, 1, 1, 5]) count(bytes);
      return shown;
    });
    assert.deepEqual(found, [33, 66, 100, 100]);
  });
});

// A clock a test moves by hand: setTimeout and clearTimeout as the page's parts call them,
// and `advance(ms)`, which runs what falls due in order, letting promises settle between.
// Settling takes a few of the browser's own turns: a body read through a stream may need
// more than one on a busy machine.
const fakeClock = `() => {
  let now = 0, lastId = 0;
  const timers = new Map();
  const turn = () => new Promise((resolve) => setTimeout(resolve, 0));
  const settle = async () => { for (let i = 0; i < 10; ++i) await turn(); };
  return {
    now: () => now,
    settle,
    setTimeout: (f, ms) => { timers.set(++lastId, {at: now + ms, f}); return lastId; },
    clearTimeout: (id) => { timers.delete(id); },
    async advance(ms) {
      const end = now + ms;
      for (;;) {
        const due = [...timers].filter(([, t]) => t.at <= end).sort((x, y) => x[1].at - y[1].at)[0];
        if (!due) break;
        timers.delete(due[0]);
        now = due[1].at;
        due[1].f();
        await settle();
      }
      now = end;
      await settle();
    },
  };
}`;

describe('the deadline on every fetch', () => {
  const integrity = (text) => 'sha256-' + createHash('sha256').update(text).digest('base64');
  // A fetch of the loader's `call` whose answer the script gives part by part (`answer`,
  // `part`, `end`) on a fake clock (`wait`): what it came to after each line, and whether
  // each fetch it made was aborted.
  const scenario = async (m, {call, integrity, script, idle, fakeClock}) => {
    const clock = (0, eval)(`(${fakeClock})`)();
    const fetches = [];
    const fetch = (url, init) => new Promise((resolve, reject) => {
      let body = null;
      const asked = {aborted: false};
      asked.answer = () => resolve(new Response(new ReadableStream({start: (c) => { body = c; }})));
      asked.part = (text) => body.enqueue(new TextEncoder().encode(text));
      asked.end = () => body.close();
      init.signal.addEventListener('abort', () => {
        asked.aborted = true;
        const error = new DOMException('aborted', 'AbortError');
        reject(error);
        if (body) body.error(error);
      });
      fetches.push(asked);
    });
    const link = {fetch, timers: clock, idle: () => idle};
    let outcome = 'waiting';
    const fetched = call === 'download' ? m.download('file', integrity, 500, link).then((blob) => blob.text())
                                        : m.fetchWithin('file', {}, link).then((r) => r.text());
    fetched.then((text) => { outcome = 'arrived: ' + text; },
                 (e) => { outcome = 'refused: ' + e.message; });
    const seen = [];
    for (const [step, argument] of script) {
      if (step === 'wait') await clock.advance(argument);
      else fetches.at(-1)[step](argument);
      await clock.settle();
      seen.push([clock.now(), outcome]);
    }
    return {seen, aborted: fetches.map((f) => f.aborted)};
  };
  const run = (c) => withModule('loader.js', `async (m, c) => (${scenario})(m, c)`,
                                {call: 'fetchWithin', idle: 1000, fakeClock, ...c});
  const quiet = 'refused: file: nothing came for 1 s';

  const cases = [
    {what: 'a server that never answers is given up on once the deadline passes',
     script: [['wait', 999], ['wait', 1]], seen: [[999, 'waiting'], [1000, quiet]], aborted: [true]},
    {what: 'an answer whose body never comes is given up on a deadline after it',
     script: [['wait', 700], ['answer'], ['wait', 999], ['wait', 1]],
     seen: [[700, 'waiting'], [700, 'waiting'], [1699, 'waiting'], [1700, quiet]], aborted: [true]},
    {what: 'a slow answer that keeps coming arrives whole, however long it takes',
     script: [['answer'], ['wait', 999], ['part', 'sl'], ['wait', 999], ['part', 'ow'],
              ['wait', 999], ['part', '!'], ['wait', 999], ['end']],
     seen: [[0, 'waiting'], [999, 'waiting'], [999, 'waiting'], [1998, 'waiting'],
            [1998, 'waiting'], [2997, 'waiting'], [2997, 'waiting'], [3996, 'waiting'],
            [3996, 'arrived: slow!']], aborted: [false]},
    {what: 'a body that stops halfway is given up on a deadline after its last part',
     script: [['answer'], ['part', 'half'], ['wait', 999], ['part', 'way'], ['wait', 1000]],
     seen: [[0, 'waiting'], [0, 'waiting'], [999, 'waiting'], [999, 'waiting'], [1999, quiet]],
     aborted: [true]},
    {what: 'a download tries once more after a deadline passes, and is then refused',
     call: 'download', integrity: integrity('file'),
     script: [['wait', 1000], ['wait', 500], ['wait', 999], ['wait', 1]],
     seen: [[1000, 'waiting'], [1500, 'waiting'], [2499, 'waiting'], [2500, quiet]],
     aborted: [true, true]},
    {what: 'a download whose second try answers arrives, checked against its digest',
     call: 'download', integrity: integrity('file'),
     script: [['wait', 1500], ['answer'], ['part', 'file'], ['end']],
     seen: [[1500, 'waiting'], [1500, 'waiting'], [1500, 'waiting'], [1500, 'arrived: file']],
     aborted: [true, false]},
  ];
  for (const c of cases) {
    test(c.what, async () => {
      const found = await run(c);
      assert.deepEqual(found, {seen: c.seen, aborted: c.aborted});
    });
  }

  test('the page\'s own digest check, with the browser\'s SHA-256 and without it', async () => {
    const sizes = [0, 1, 55, 56, 64, 65, 1000, 100000];
    const files = sizes.map((size) => Buffer.from(Array.from({length: size}, (_, i) => (i * 7 + size) & 255)));
    const found = await withModule('loader.js', async (m, {files, digests}) => {
      const out = [];
      for (const [i, file] of files.entries()) {
        const bytes = new Uint8Array(file).buffer;
        const wrong = digests[(i + 1) % digests.length];
        out.push([await m.hasDigest(bytes, digests[i]), await m.hasDigest(bytes, digests[i], null),
                  await m.hasDigest(bytes, wrong), await m.hasDigest(bytes, wrong, null)]);
      }
      return out;
    }, {files: files.map((f) => [...f]), digests: files.map(integrity)});
    assert.deepEqual(found, sizes.map(() => [true, true, false, false]));
  });
});

describe('the pictures\' files', () => {
  test('WebP where the browser decodes it, through createImageBitmap or else an image element',
       async () => {
    const found = await withModule('pictures.js', async (m) => {
      const refused = () => Promise.reject(new DOMException('cannot decode', 'EncodingError'));
      class RefusingImage extends Image { decode() { return refused(); } }
      const views = {
        'this browser': window,
        'createImageBitmap refusing it': {Blob, URL, Image, createImageBitmap: refused},
        'no createImageBitmap': {Blob, URL, Image},
        'neither decoding it': {Blob, URL, Image: RefusingImage, createImageBitmap: refused},
        'no createImageBitmap, and images refusing it': {Blob, URL, Image: RefusingImage},
      };
      const out = {};
      for (const [what, view] of Object.entries(views)) out[what] = await m.decodesWebP(view);
      const picture = {name: 'cell.png', file: 'cell.webp', bytes: 10, integrity: 'webp',
                       size: [8, 8], png: {bytes: 20, integrity: 'png'}};
      const sound = {name: 'Busted.mp3', bytes: 30, integrity: 'mp3'};
      out.fetched = [m.fetchedAs(picture, true), m.fetchedAs(picture, false),
                     m.fetchedAs(sound, false)].map((a) => [a.file || a.name, a.bytes, a.integrity]);
      return out;
    });
    assert.deepEqual(found, {
      'this browser': true, 'createImageBitmap refusing it': true, 'no createImageBitmap': true,
      'neither decoding it': false, 'no createImageBitmap, and images refusing it': false,
      fetched: [['cell.webp', 10, 'webp'], ['cell.png', 20, 'png'], ['Busted.mp3', 30, 'mp3']],
    });
  });
});

describe('a screen waiting for a picture', () => {
  test('is shown to be loading once it has waited a second, and no longer once it stops',
       async () => {
    const found = await withModule('waiting.js', async (m, fakeClock) => {
      const clock = (0, eval)(`(${fakeClock})`)();
      const view = new EventTarget();
      view.setTimeout = clock.setTimeout;
      view.clearTimeout = clock.clearTimeout;
      const element = document.createElement('div');
      element.hidden = true;
      m.showWaiting(view, element);
      const wait = (waiting) => view.dispatchEvent(new CustomEvent('stage:waiting', {detail: {waiting}}));
      const seen = [];
      const script = [[wait, true], [clock.advance, 999], [clock.advance, 1], [wait, false],
                      [wait, true], [clock.advance, 500], [wait, false], [clock.advance, 1000]];
      for (const [step, argument] of script) {
        await step(argument);
        seen.push([clock.now(), element.hidden ? 'hidden' : 'shown']);
      }
      return seen;
    }, fakeClock);
    assert.deepEqual(found, [[0, 'hidden'], [999, 'hidden'], [1000, 'shown'], [1000, 'hidden'],
                             [1000, 'hidden'], [1500, 'hidden'], [1500, 'hidden'],
                             [2500, 'hidden']]);
  });
});

describe('the game\'s files', () => {
  // The files' queue with a fetch of its own: what was asked for, in order, and a way to
  // let each one arrive (or fail).
  const scenario = async (m, script) => {
    const build = {first: 2, assets: [
      {name: 'atlas.txt'}, {name: 'menu.png', size: [4, 4]}, {name: 'Main screen.mp3'},
      {name: 'story.png', size: [8, 8]}, {name: 'cell.png', size: [8, 8]}, {name: 'Busted.mp3'},
    ]};
    const asked = [], pending = {}, log = [], pictures = [];
    let running = false, failures = 0;
    const decoded = [];
    const files = m.createFiles(build, {
      fetchFile: (asset) => new Promise((resolve, reject) => {
        asked.push(asset.name);
        const blob = Object.assign(new Blob([asset.name]), {name: asset.name});
        pending[asset.name] = {resolve: () => resolve(blob), reject};
      }),
      decode: (blob) => {
        decoded.push(blob.name);
        return Promise.resolve('picture of ' + blob.name);
      },
      running: () => running,
      failed: () => ++failures,
    });
    const tick = () => new Promise((resolve) => setTimeout(resolve, 0));
    const arrive = async (name) => {
      pending[name].resolve();
      await tick();
    };
    files.forModule.onArrival((name) => log.push(name));
    let all = false;
    files.all.then(() => { all = true; });
    const steps = {
      first: () => { files.first(() => {}).catch(() => {}); },
      stream: () => files.stream(),
      want: (name) => { files.forModule.want(name); },
      picture: (name) => { files.forModule.picture(name).then((p) => pictures.push(p)); },
      run: () => { running = true; },
      arrive,
      fail: async (name) => {
        pending[name].reject(new Error(name));
        await tick();
      },
    };
    const seen = [];
    for (const [step, name] of script) {
      await steps[step](name);
      await tick();
      seen.push([step + (name ? ' ' + name : ''), asked.slice(), decoded.slice()]);
    }
    return {seen, arrived: log, report: files.report(), all, failures, decoded, pictures,
            forModule: {names: files.forModule.names, sizes: files.forModule.sizes,
                        first: files.forModule.first}};
  };
  const run = (script) => withModule('files.js', `async (m, script) => (${scenario})(m, script)`,
                                     script);

  test('the first ones at once, then two at a time in order once the first frame is up',
       async () => {
    const found = await run([['first'], ['arrive', 'atlas.txt'], ['arrive', 'menu.png'],
                             ['stream'], ['arrive', 'story.png'], ['arrive', 'Main screen.mp3'],
                             ['arrive', 'cell.png'], ['arrive', 'Busted.mp3']]);
    assert.deepEqual(found.seen.map(([, asked]) => asked), [
      ['atlas.txt', 'menu.png'],
      ['atlas.txt', 'menu.png'],
      ['atlas.txt', 'menu.png'],
      ['atlas.txt', 'menu.png', 'Main screen.mp3', 'story.png'],
      ['atlas.txt', 'menu.png', 'Main screen.mp3', 'story.png', 'cell.png'],
      ['atlas.txt', 'menu.png', 'Main screen.mp3', 'story.png', 'cell.png', 'Busted.mp3'],
      ['atlas.txt', 'menu.png', 'Main screen.mp3', 'story.png', 'cell.png', 'Busted.mp3'],
      ['atlas.txt', 'menu.png', 'Main screen.mp3', 'story.png', 'cell.png', 'Busted.mp3'],
    ]);
    assert.deepEqual(found.arrived, ['atlas.txt', 'menu.png', 'story.png', 'Main screen.mp3',
                                     'cell.png', 'Busted.mp3']);
    assert.equal(found.all, true);
    assert.deepEqual(found.forModule, {
      names: ['atlas.txt', 'menu.png', 'Main screen.mp3', 'story.png', 'cell.png', 'Busted.mp3'],
      sizes: {'menu.png': [4, 4], 'story.png': [8, 8], 'cell.png': [8, 8]},
      first: ['menu.png'],
    });
  });

  test('before the first frame a picture asked for goes at once and a sound to the head of ' +
       'the queue; once running, what is asked for goes at once and is reported', async () => {
    const found = await run([['first'], ['want', 'cell.png'], ['want', 'Busted.mp3'],
                             ['arrive', 'atlas.txt'], ['arrive', 'menu.png'], ['stream'],
                             ['run'], ['want', 'story.png'], ['want', 'cell.png']]);
    assert.deepEqual(found.seen.map(([step, asked]) => [step, asked.slice(2)]), [
      ['first', []],
      ['want cell.png', ['cell.png']],
      ['want Busted.mp3', ['cell.png']],
      ['arrive atlas.txt', ['cell.png']],
      ['arrive menu.png', ['cell.png']],
      ['stream', ['cell.png', 'Busted.mp3', 'Main screen.mp3']],
      ['run', ['cell.png', 'Busted.mp3', 'Main screen.mp3']],
      ['want story.png', ['cell.png', 'Busted.mp3', 'Main screen.mp3', 'story.png']],
      ['want cell.png', ['cell.png', 'Busted.mp3', 'Main screen.mp3', 'story.png']],
    ]);
    // Only what was fetched out of turn while the game ran; cell.png was on its way.
    assert.deepEqual(found.report.wanted, ['story.png']);
    assert.equal(found.all, false);
  });

  test('the first frame\'s pictures are decoded as they arrive, before the module asks; any ' +
       'other once asked for, and each again when asked again', async () => {
    const found = await run([['first'], ['arrive', 'atlas.txt'], ['arrive', 'menu.png'],
                             ['picture', 'menu.png'], ['picture', 'menu.png'],
                             ['picture', 'story.png'], ['arrive', 'story.png']]);
    assert.deepEqual(found.seen.map(([step, , decoded]) => [step, decoded]), [
      ['first', []],
      ['arrive atlas.txt', []],
      ['arrive menu.png', ['menu.png']],
      ['picture menu.png', ['menu.png']],
      ['picture menu.png', ['menu.png', 'menu.png']],
      ['picture story.png', ['menu.png', 'menu.png']],
      ['arrive story.png', ['menu.png', 'menu.png', 'story.png']],
    ]);
    assert.deepEqual(found.pictures,
                     ['picture of menu.png', 'picture of menu.png', 'picture of story.png']);
  });

  test('a file that cannot be had is said once, and the rest still stream', async () => {
    const found = await run([['first'], ['arrive', 'atlas.txt'], ['fail', 'menu.png'],
                             ['stream'], ['fail', 'Main screen.mp3'], ['arrive', 'story.png']]);
    assert.equal(found.failures, 2);
    assert.deepEqual(found.seen.at(-1)[1].slice(2), ['Main screen.mp3', 'story.png', 'cell.png']);
    assert.deepEqual(found.arrived, ['atlas.txt', 'story.png']);
  });
});

describe('the site\'s settings', () => {
  const BASE = 'https://games.example/fourteen-days/index.html?scene=TheMapView';
  const cases = [
    {what: 'an https address', answer: {body: '{"moreGames": "https://games.example/more"}'},
     moreGames: 'https://games.example/more'},
    {what: 'a relative address', answer: {body: '{"moreGames": "more/games.html"}'},
     moreGames: 'https://games.example/fourteen-days/more/games.html'},
    {what: 'a javascript: address', answer: {body: '{"moreGames": "javascript:alert(1)"}'},
     moreGames: null, warned: 1},
    {what: 'null', answer: {body: '{"moreGames": null}'}, moreGames: null},
    {what: 'an empty address', answer: {body: '{"moreGames": ""}'}, moreGames: null},
    {what: 'nothing set', answer: {body: '{}'}, moreGames: null},
    {what: 'JSON that is not an object', answer: {body: 'null'}, moreGames: null},
    {what: 'a file that is not JSON', answer: {body: 'moreGames=x'}, moreGames: null},
    {what: 'no file', answer: {status: 404, body: '{"moreGames": "https://games.example/"}'},
     moreGames: null},
    {what: 'no network', answer: {offline: true}, moreGames: null},
    // Only a string can hold an address: anything else is refused, not made into one.
    {what: 'a number', answer: {body: '{"moreGames": 123}'}, moreGames: null, warned: 1},
    {what: 'true', answer: {body: '{"moreGames": true}'}, moreGames: null, warned: 1},
    {what: 'false', answer: {body: '{"moreGames": false}'}, moreGames: null, warned: 1},
    {what: 'an object', answer: {body: '{"moreGames": {}}'}, moreGames: null, warned: 1},
    {what: 'an array of an address', answer: {body: '{"moreGames": ["https://games.example/more"]}'},
     moreGames: null, warned: 1},
    {what: 'the ad network\'s keys beside',
     answer: {body: '{"adClient": "ca-pub-1234567890123456", "adSlot": 1234567890, "adTest": true}'},
     moreGames: null, ads: {client: 'ca-pub-1234567890123456', slot: '1234567890', test: true}},
  ];
  const NO_ADS = {client: null, slot: null, test: false};
  test('config.json beside the page, asked of the server: only an http(s) address counts',
       async () => {
    const found = await withModule('config.js', async (m, {cases, base}) => {
      const out = [];
      for (const c of cases) {
        const asked = [], warnings = [];
        const fetch = (url, init) => {
          asked.push([url, init.cache]);
          if (c.answer.offline) return Promise.reject(new TypeError('offline'));
          return Promise.resolve(new Response(c.answer.body, {status: c.answer.status || 200}));
        };
        const settings = await m.readConfig(fetch, base, {warn: (line) => warnings.push(line)});
        out.push({settings, asked, warned: warnings.length});
      }
      return out;
    }, {cases, base: BASE});
    for (const [i, c] of cases.entries()) {
      assert.deepEqual(found[i], {
        settings: {moreGames: c.moreGames, ads: c.ads || NO_ADS},
        asked: [['https://games.example/fourteen-days/config.json', 'no-cache']],
        warned: c.warned || 0,
      }, c.what);
    }
  });
});

describe('the start page\'s options', () => {
  test('?fill stretches only when given without a value or with a true one; ?scene=, ?nosw',
       async () => {
    const cases = [
      {search: '', fill: false},
      {search: '?fill', fill: true},
      {search: '?fill=', fill: true},
      {search: '?fill=1', fill: true},
      {search: '?fill=true', fill: true},
      {search: '?fill=0', fill: false},
      {search: '?fill=false', fill: false},
      {search: '?fill=no', fill: false},
      {search: '?scene=TheMapView&fill=0', fill: false, scene: 'TheMapView'},
      {search: '?nosw&fill', fill: true, worker: false},
    ];
    const found = await withModule('options.js', (m, cases) =>
      cases.map((c) => m.readOptions(c.search)), cases);
    assert.deepEqual(found, cases.map((c) => ({fill: c.fill, scene: c.scene ?? null,
                                               worker: c.worker ?? true, dpr: null})),
                     cases.map((c) => c.search).join(', '));
  });

  test('?dpr= takes a positive number, and says once on the console what it refuses',
       async () => {
    const searches = ['', '?dpr=2', '?dpr=1.5&fill', '?dpr=0', '?dpr=-1', '?dpr=sharp', '?dpr',
                      '?dpr=Infinity'];
    const found = await withModule('options.js', (m, searches) => searches.map((search) => {
      const said = [];
      const options = m.readOptions(search, {warn: (line) => said.push(line)});
      return [options.dpr, options.fill, said.length];
    }), searches);
    assert.deepEqual(found, [[null, false, 0], [2, false, 0], [1.5, true, 0], [null, false, 1],
                             [null, false, 1], [null, false, 1], [null, false, 1],
                             [null, false, 1]]);
  });
});

describe('holding the game', () => {
  // A window of a shape and pointer, the covers shown, and what the module was told.
  const scenario = (m, shapes) => {
    const told = [], rotate = [];
    const view = {innerWidth: 0, innerHeight: 0, coarse: true,
                  matchMedia: (query) => ({matches: query === '(pointer: coarse)' && view.coarse}),
                  Module: {_stage_web_hold: (held) => told.push(held)}};
    const events = m.events.createEvents();
    const game = m.game.createGame(view);
    m.orientation.followOrientation({view, events, game, covers: {rotate: (shown) => rotate.push(shown)}});
    const out = [];
    for (const shape of shapes) {
      if (shape === 'start') game.start();
      else if (shape.hold) game.hold(shape.hold, shape.held);
      else {
        [view.innerWidth, view.innerHeight, view.coarse] = shape;
        events.emit('layout');
      }
      out.push([rotate.at(-1), told.slice()]);
    }
    return out;
  };
  const run = (shapes) => page.evaluate(async ([scenario, shapes]) => {
    const m = {};
    for (const name of ['events', 'game', 'orientation']) m[name] = await import(`/${name}.js`);
    return (0, eval)(`(${scenario})`)(m, shapes);
  }, [scenario.toString(), shapes]);

  test('a phone held upright is covered and holds the game, told once it runs', async () => {
    const found = await run([[390, 844, true], 'start', [390, 800, true], [844, 390, true],
                             [800, 900, false]]);
    assert.deepEqual(found, [
      [true, []],         // upright before the game runs: covered, nothing to tell yet
      [true, [1]],        // the game starts held
      [true, [1]],        // still upright: told nothing new
      [false, [1, 0]],    // turned: let go
      [false, [1, 0]],    // a tall window with a mouse is no phone held upright
    ]);
  });

  test('the game is held while any reason holds it, and told only when that changes',
       async () => {
    const found = await run(['start', [390, 844, true], {hold: 'paused', held: true},
                             [844, 390, true], {hold: 'paused', held: false},
                             {hold: 'paused', held: false}]);
    assert.deepEqual(found.map(([, told]) => told), [[], [1], [1], [1], [1, 0], [1, 0]]);
  });
});

describe('the ads', () => {
  test('config.json\'s ad keys: a publisher id, a slot id of digits, test ads only for true',
       async () => {
    const client = 'ca-pub-1234567890123456';
    const cases = [
      {what: 'nothing set', settings: {}, ads: null},
      {what: 'no publisher id', settings: {adClient: null, adSlot: '123', adTest: true}, ads: null},
      {what: 'all three', settings: {adClient: client, adSlot: '123', adTest: true},
       ads: {client, slot: '123', test: true}},
      {what: 'a slot id as a number', settings: {adClient: client, adSlot: 123},
       ads: {client, slot: '123', test: false}},
      {what: 'no slot id', settings: {adClient: client, adSlot: ''}, ads: {client, slot: null, test: false}},
      {what: 'a slot id that is not one', settings: {adClient: client, adSlot: '12a'},
       ads: {client, slot: null, test: false}, warned: 1},
      {what: 'test ads asked for otherwise than with true', settings: {adClient: client, adTest: 'on'},
       ads: {client, slot: null, test: false}},
      {what: 'the id without "ca-"', settings: {adClient: 'pub-1234567890123456'}, ads: null, warned: 1},
      {what: 'the prefix alone', settings: {adClient: 'ca-pub-'}, ads: null, warned: 1},
      {what: 'letters in the id', settings: {adClient: 'ca-pub-12345x'}, ads: null, warned: 1},
      {what: 'more after the id', settings: {adClient: client + '"><script>'}, ads: null, warned: 1},
      {what: 'an id as a number', settings: {adClient: 1234567890123456}, ads: null, warned: 1},
    ];
    const found = await withModule('ad_settings.js', (m, cases) => cases.map((c) => {
      const warnings = [];
      return {ads: m.readAdSettings(c.settings, {warn: (line) => warnings.push(line)}),
              warned: warnings.length};
    }), cases);
    for (const [i, c] of cases.entries())
      assert.deepEqual(found[i], {ads: c.ads || {client: null, slot: null, test: false},
                                  warned: c.warned || 0}, c.what);
  });

  test('the banner takes the largest standard size a bar has room for, clear of the page\'s buttons',
       async () => {
    const phone = {area: {x: 162, y: 0, width: 520, height: 390}, screen: {width: 844, height: 390}};
    const cases = [
      {what: 'a phone', ...phone, clear: [], spot: {x: 21, y: 75, width: 120, height: 240}},
      {what: 'a phone, a button in the left bar', ...phone,
       clear: [{x: 60, y: 175, width: 40, height: 40}], spot: {x: 703, y: 75, width: 120, height: 240}},
      {what: 'a phone, buttons in both bars', ...phone,
       clear: [{x: 60, y: 175, width: 40, height: 40}, {x: 740, y: 300, width: 40, height: 40}],
       spot: null},
      {what: 'a button a gap away', ...phone, clear: [{x: 21, y: 319, width: 40, height: 40}],
       spot: {x: 21, y: 75, width: 120, height: 240}},
      {what: 'a button a pixel nearer', ...phone, clear: [{x: 21, y: 318, width: 40, height: 40}],
       spot: {x: 703, y: 75, width: 120, height: 240}},
      {what: '21:9', area: {x: 560, y: 0, width: 1440, height: 1080}, screen: {width: 2560, height: 1080},
       clear: [], spot: {x: 130, y: 240, width: 300, height: 600}},
      {what: '16:9', area: {x: 240, y: 0, width: 1440, height: 1080}, screen: {width: 1920, height: 1080},
       clear: [], spot: {x: 40, y: 240, width: 160, height: 600}},
      {what: 'a tall window', area: {x: 0, y: 150, width: 800, height: 600}, screen: {width: 800, height: 900},
       clear: [{x: 752, y: 55, width: 40, height: 40}], spot: {x: 36, y: 780, width: 728, height: 90}},
      {what: 'bars a size fits exactly, with its gaps', area: {x: 128, y: 0, width: 1024, height: 768},
       screen: {width: 1280, height: 768}, clear: [], spot: {x: 4, y: 84, width: 120, height: 600}},
      {what: 'bars a pixel too narrow', area: {x: 127, y: 0, width: 1024, height: 768},
       screen: {width: 1278, height: 768}, clear: [], spot: null},
      {what: '4:3', area: {x: 0, y: 0, width: 1024, height: 768}, screen: {width: 1024, height: 768},
       clear: [], spot: null},
    ];
    const found = await withModule('banner.js', (m, cases) =>
      cases.map((c) => m.bannerSpot(c.area, c.screen, c.clear)), cases);
    assert.deepEqual(found, cases.map((c) => c.spot), cases.map((c) => c.what).join(', '));
  });

  // The breaks as a network that shows `ads` would answer them (each 'ad', 'none' or
  // 'stuck'), with the clock run on past the stuck limit where asked: what the game was
  // told (held or not) after each call, and what the network was asked and told.
  const breaks = (m, {ads, ready, pastTheLimit}) => {
    const told = [], pushed = [], failures = [], timers = new Map(), frames = [];
    let step = 10, nextTimer = 1;
    const view = {
      setTimeout: (call, ms) => timers.set(nextTimer, {call, ms}) && nextTimer++,
      clearTimeout: (id) => timers.delete(id),
      setInterval: () => 0,
      requestAnimationFrame: (call) => frames.push(call),
    };
    const network = {ready: () => ready, push: (p) => pushed.push(p), fail: (why) => failures.push(why)};
    const game = {hold: (reason, held) => told.push([reason, held])};
    const adBreaks = m.createAdBreaks({view, network, game, screen: () => 'ThePlanScene',
                                       step: () => step, soundOn: () => true});
    for (const ad of ads) {
      adBreaks.requested();
      ++step;
      while (frames.length) frames.shift()();
      const placement = pushed.at(-1);
      if (!placement.type) continue;
      if (ad !== 'none') placement.beforeAd();
      if (ad === 'ad') placement.afterAd();
      if (ad !== 'stuck') placement.adBreakDone({breakStatus: ad === 'ad' ? 'viewed' : 'notReady'});
      if (ad === 'stuck' && pastTheLimit) {
        const [[, timer]] = timers;
        timer.call();
        placement.afterAd(); // too late: let be
        placement.adBreakDone({breakStatus: 'viewed'});
      }
    }
    return {told, failures, limits: [...timers.values()].map((t) => t.ms),
            pushed: pushed.map((p) => (p.type ? `${p.type} ${p.name}` : JSON.stringify(p)))};
  };
  const run = (scenario) => page.evaluate(async ([breaks, scenario]) =>
    (0, eval)(`(${breaks})`)(await import('/ad_breaks.js'), scenario), [breaks.toString(), scenario]);

  test('an ad holds the game from beforeAd to afterAd; no ad, or one not yet possible, holds nothing',
       async () => {
    const config = '{"preloadAdBreaks":"on","sound":"on"}';
    assert.deepEqual(await run({ads: ['ad', 'none', 'ad'], ready: true}), {
      told: [['ad', true], ['ad', false], ['ad', true], ['ad', false]], failures: [], limits: [],
      pushed: [config, 'next ThePlanScene', 'next ThePlanScene', 'next ThePlanScene'],
    });
    assert.deepEqual(await run({ads: ['ad'], ready: false}),
                     {told: [], failures: [], limits: [], pushed: [config]});
  });

  test('an ad that does not end lets the game go after the limit, and says so', async () => {
    const stuck = await run({ads: ['stuck'], ready: true, pastTheLimit: false});
    assert.deepEqual([stuck.told, stuck.failures, stuck.limits], [[['ad', true]], [], [60000]]);
    const ended = await run({ads: ['stuck'], ready: true, pastTheLimit: true});
    assert.deepEqual([ended.told, ended.failures], [[['ad', true], ['ad', false]],
                                                    ['an ad did not end within 60 s']]);
  });
});
