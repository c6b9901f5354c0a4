// The web build in Debian's Chromium, as a phone held in landscape plays it: the menu,
// the first tap, working in a task scene, the page hidden and shown, the portrait
// overlay, the page's layout, and the cell as it is drawn.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {IDLE_BEFORE_FIRST_FRAME, IDLE_LATER} from '../../hosts/web/page/loader.js';
import {SHOWN_AFTER} from '../../hosts/web/page/waiting.js';
import * as b from './browser.mjs';
import {compareWithReference, differences} from './pictures.mjs';

let browser, server;
b.browserAndServerForTheseTests((started) => ({browser, server} = started));

// Somewhere in the cell that is not a button.
const CELL = [512, 300];

describe('the menu', () => {
  test('comes up with the music, the banner asked for at position 1 and the start line logged',
       async () => {
    const {page, context} = await b.openGame(browser, server);
    await b.waitForSteps(page, 10);
    assert.equal(await b.game(page, 'screen'), 'HelloWorld');
    assert.deepEqual(await page.evaluate(() => window.pageEvents),
                     [{name: 'fourteendays:banner', detail: {position: 1}}]);
    assert.ok((await b.game(page, 'log')).includes('main: Fourteen Days starting'));
    assert.deepEqual(await b.game(page, 'state'), {MUSIC: 1, isBack: 1, Day: 14, DoneLevelArrow: 0});
    assert.equal((await b.game(page, 'audio')).playing.music, true);
    assert.equal(await page.evaluate(() => document.getElementById('progress').style.width),
                 '100%');
    await page.waitForSelector('#loading', {state: 'hidden'});
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the first tap makes sound possible and still reaches play', async () => {
    const {page, context, cdp} = await b.openGame(browser, server);
    const sound = () => b.quietly(cdp, 'fourteenDays.audio().state');
    await b.pause(300);
    assert.equal(await sound(), 'suspended');
    await b.tap(cdp, await b.centreOf(page, 'playButton', cdp));
    for (let tries = 0; (await sound()) !== 'running' && tries < 50; ++tries) await b.pause(100);
    assert.equal(await sound(), 'running');
    await b.waitForScreen(page, 'NewsPaperScene');
    await context.close();
  });

  test('more games is asked of the page as a Chartboost interstitial', async () => {
    const {page, context, cdp} = await b.openGame(browser, server);
    await b.tap(cdp, await b.centreOf(page, 'moreGamesButton'));
    await page.waitForFunction(() => window.pageEvents.length === 2);
    assert.deepEqual((await page.evaluate(() => window.pageEvents))[1],
                     {name: 'fourteendays:chartboost-interstitial', detail: null});
    await context.close();
  });

  const moreGamesCases = [
    {what: 'with no address set', settings: {moreGames: null}, opens: false, line: /More games/},
    {what: 'with an http address', settings: {moreGames: 'LICENSES.md'}, opens: true},
    {what: 'with an address that is not http(s)', settings: {moreGames: 'javascript:alert(1)'},
     opens: false, line: /not an http\(s\) address/},
    {what: 'with an address in an array', settings: {moreGames: ['LICENSES.md']}, opens: false,
     line: /not an http\(s\) address/},
  ];
  for (const c of moreGamesCases) {
    test(`more games ${c.what} ${c.opens ? 'opens it in a new tab' : 'opens nothing'}`, async () => {
      const context = await browser.newContext({...(await b.device(b.PHONE))});
      await b.withConfig(context, c.settings);
      const page = await context.newPage();
      const lines = [], opened = [];
      page.on('console', (m) => lines.push(m.text()));
      context.on('page', (tab) => opened.push(tab));
      const cdp = await context.newCDPSession(page);
      await page.goto(server.url);
      await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
      await b.waitForSteps(page, 5);
      const button = await b.centreOf(page, 'moreGamesButton', cdp);
      for (let i = 0; i < 2; ++i) {
        await b.fingerDown(cdp, button);
        await b.waitForSteps(page, 2); // the request comes while the finger is down
        await b.fingerUp(cdp);
        await b.waitForSteps(page, 2);
      }
      await b.pause(500);
      assert.equal(await b.game(page, 'screen'), 'HelloWorld');
      if (c.opens) {
        assert.equal(opened.length, 2);
        await opened[0].waitForLoadState();
        assert.equal(opened[0].url(), server.url + 'LICENSES.md');
        assert.equal(await opened[0].evaluate(() => window.opener), null);
      } else {
        assert.equal(opened.length, 0);
        assert.equal(lines.filter((l) => c.line.test(l)).length, 1, lines.join('\n'));
      }
      await context.close();
    });
  }

  test('a mouse click is a touch too, on a computer without a touch screen', async () => {
    const {page, context} = await b.openGame(browser, server, {deviceName: 'Desktop Chrome'});
    const play = await b.centreOf(page, 'playButton');
    await page.mouse.click(play.x, play.y);
    await b.waitForScreen(page, 'NewsPaperScene');
    await context.close();
  });
});

describe('the address', () => {
  // 1.31 million letters: more than the module's stack holds.
  const long = 'TheMapView'.repeat(131000);
  const cases = [
    {what: 'a screen\'s class name', scene: 'TheMapView', screen: 'TheMapView', warnings: 0},
    {what: 'a name that is no screen', scene: 'NoSuchScreen', screen: 'HelloWorld', warnings: 1},
    {what: 'a very long name', scene: long, screen: 'HelloWorld', warnings: 1},
  ];
  for (const c of cases) {
    test(`?scene= with ${c.what} opens ${c.screen}`, async () => {
      const context = await browser.newContext({...(await b.device(b.PHONE))});
      const page = await context.newPage();
      const errors = [], warnings = [];
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('console', (m) => { if (/\?scene=/.test(m.text())) warnings.push(m.text()); });
      await page.goto(server.url + '?scene=' + c.scene);
      await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
      await b.waitForSteps(page, 30);
      assert.equal(await b.game(page, 'screen'), c.screen);
      assert.equal(warnings.length, c.warnings, warnings.join('\n'));
      assert.ok(warnings.every((w) => w.length < 200));
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test('a long name given to the hook reaches the module on its heap', async () => {
    const {page, context} = await b.openGame(browser, server);
    const longer = 'x'.repeat(1900000); // as long as an address may be
    assert.equal(await b.game(page, 'box', longer), null);
    assert.equal(await b.game(page, 'percentage', longer), -1);
    assert.equal(await b.game(page, 'open', longer), false);
    await b.waitForSteps(page, 10);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('a task scene', () => {
  const workBar = (page) => b.game(page, 'percentage', 'workBar');
  // The map task eases its bar to each new value over a second.
  const SETTLE = 65;

  test('holding a finger fills the work bar and lifting it stops the bar', async () => {
    const {page, context, cdp} = await b.openGame(browser, server, {query: '?scene=TheMapView'});
    await b.waitForScreen(page, 'TheMapView');
    assert.equal(await workBar(page), 0);
    await b.fingerDown(cdp, await b.pagePoint(page, ...CELL));
    await b.waitForSteps(page, 20);
    const early = await workBar(page);
    await b.waitForSteps(page, 20);
    const later = await workBar(page);
    assert.ok(early > 0 && later > early, `the bar grows while held: ${early}, then ${later}`);
    await b.fingerUp(cdp);
    await b.waitForSteps(page, SETTLE);
    const lifted = await workBar(page);
    await b.waitForSteps(page, 30);
    assert.equal(await workBar(page), lifted);
    await context.close();
  });

  test('the space bar holds a finger as well', async () => {
    const {page, context} = await b.openGame(browser, server, {query: '?scene=TheMapView',
                                                               deviceName: 'Desktop Chrome'});
    await b.waitForScreen(page, 'TheMapView');
    await page.keyboard.down('Space');
    await b.waitForSteps(page, 20);
    await page.keyboard.up('Space');
    await b.waitForSteps(page, SETTLE);
    const lifted = await workBar(page);
    assert.ok(lifted > 0);
    await b.waitForSteps(page, 20);
    assert.equal(await workBar(page), lifted);
    await context.close();
  });

  test('a finger held while the page is hidden counts as lifted when it comes back', async () => {
    const {page, context, cdp} = await b.openGame(browser, server, {query: '?scene=TheMapView'});
    await b.waitForScreen(page, 'TheMapView');
    await b.fingerDown(cdp, await b.pagePoint(page, ...CELL));
    await b.waitForSteps(page, 10);
    await b.setHidden(page, true);
    await b.setHidden(page, false);
    await b.waitForSteps(page, SETTLE);
    const back = await workBar(page);
    await b.waitForSteps(page, 20);
    assert.equal(await workBar(page), back);
    await context.close();
  });
});

describe('files on demand', () => {
  const heldBack = (path) => server.hold((requested) => requested === path);

  test('the first frame waits for the first screen\'s pictures, and the game for the first frame',
       async () => {
    const release = heldBack(`/assets/${b.shippedAs('atlas_menu.png')}`);
    try {
      const {page, context} = await b.openGame(browser, server);
      await b.pause(800);
      assert.equal(await b.game(page, 'step'), 0);
      assert.equal(await page.isVisible('#loading'), true);
      release();
      await b.waitForSteps(page, 10);
      await page.waitForSelector('#loading', {state: 'hidden'});
      assert.deepEqual((await b.game(page, 'files')).wanted, [],
                       'the menu needs nothing beyond the first files');
      await context.close();
    } finally {
      release();
    }
  });

  // Every animation frame, what the game shows at the step it is at.
  const recordSteps = () => {
    window.steps = [];
    const look = () => {
      const hook = window.fourteenDays;
      if (hook && hook.started() && hook.screen() === 'TheMapView') {
        const guard = hook.box('guard');
        window.steps.push([hook.step(), hook.percentage('dayClock'), guard && guard.x]);
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  };

  async function stepsOfTheMapTask(holdPrisoner) {
    const release = holdPrisoner ? heldBack(`/assets/${b.shippedAs('atlas_prisoner.png')}`) : () => {};
    // One device pixel to a CSS pixel: a canvas small enough for a software GL to draw
    // every animation frame, so that each run sees nearly every step to compare.
    const context = await browser.newContext({...(await b.device(b.PHONE)), deviceScaleFactor: 1});
    try {
      await context.addInitScript(recordSteps);
      const page = await context.newPage();
      await page.goto(server.url + '?scene=TheMapView');
      await page.waitForFunction(() => window.steps.length > 0);
      await b.pause(1500);
      const held = await page.evaluate(() => window.steps.map((s) => s[0]));
      release();
      await page.waitForFunction(() => window.fourteenDays.step() >= 400, null, {timeout: 30000});
      const steps = new Map(await page.evaluate(() => window.steps.map((s) => [s[0], s.slice(1)])));
      return {held, steps};
    } finally {
      release();
      await context.close();
    }
  }

  test('a screen whose picture is on its way takes no steps until it is in, and then the same steps',
       async () => {
    const waited = await stepsOfTheMapTask(true);
    const plain = await stepsOfTheMapTask(false);
    assert.ok(waited.held.length > 20, 'frames went by while the picture was held');
    assert.ok(waited.held.every((step) => step === waited.held[0]), `no steps: ${waited.held}`);
    let compared = 0;
    for (const [step, shown] of waited.steps) {
      if (!plain.steps.has(step)) continue;
      assert.deepEqual(shown, plain.steps.get(step), `step ${step}`);
      ++compared;
    }
    assert.ok(compared > 100, `${compared} steps seen in both runs`);
  });

  test('a sound asked for before its file has arrived plays once it has', async () => {
    const release = heldBack('/assets/Main screen.mp3');
    try {
      const {page, context} = await b.openGame(browser, server);
      await b.waitForSteps(page, 30); // the menu does not wait for its music
      assert.equal((await b.game(page, 'audio')).playing.music, false);
      release();
      await page.waitForFunction(() => window.fourteenDays.audio().playing.music);
      assert.deepEqual(page.errors, []);
      await context.close();
    } finally {
      release();
    }
  });
});

describe('a server that never answers', () => {
  // The page's requests for `paths` are held and counted (without the offline worker,
  // whose own requests would count too); the page's clock is moved by hand.
  async function neverAnswered(paths) {
    const asked = [];
    const release = server.hold((path) => {
      if (!paths.includes(path)) return false;
      asked.push(path);
      return true;
    });
    const context = await browser.newContext({...(await b.device(b.PHONE))});
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.clock.install();
    await page.goto(server.url + '?nosw', {waitUntil: 'commit'});
    // The first try is given up on once its deadline has passed, and the second, a second
    // later, too.
    const pastTheDeadline = async (idle) => {
      const tried = asked.length;
      await page.clock.fastForward(idle);
      for (let waited = 0; asked.length === tried; waited += 100) {
        if (waited > 2000) throw new Error('not asked again: ' + asked.join(', '));
        await page.clock.fastForward(100);
        await b.pause(50);
      }
      await page.clock.fastForward(idle);
    };
    const askedFor = async (count) => {
      for (let tries = 0; asked.length < count; ++tries) {
        if (tries > 300) throw new Error('never asked for ' + paths.join(', '));
        await b.pause(100);
      }
    };
    return {context, page, asked, release, pastTheDeadline, askedFor};
  }

  const notLoaded = async (page) => {
    await page.waitForSelector('#message:not([hidden])', {timeout: 10000});
    assert.match(await page.textContent('#message-text'), /could not be loaded/);
    assert.equal(await page.isVisible('#retry'), true);
  };

  const firstFiles = [
    {what: 'the picture table', paths: ['/assets/atlas.txt']},
    {what: 'the module\'s script', paths: ['/fourteen-days.js']},
    {what: 'the module\'s wasm', paths: ['/fourteen-days.wasm', '/fourteen-days-simd.wasm']},
    {what: 'the menu\'s page', paths: [`/assets/${b.shippedAs('atlas_menu.png')}`]},
  ];
  for (const c of firstFiles) {
    test(`${c.what}: could not be loaded once the deadline has passed, and trying again plays`,
         async () => {
      const {context, page, release, pastTheDeadline, askedFor} = await neverAnswered(c.paths);
      try {
        await askedFor(1);
        await pastTheDeadline(IDLE_BEFORE_FIRST_FRAME);
        await notLoaded(page);
        release();
        await page.click('#retry');
        await page.waitForFunction(() => window.fourteenDays && fourteenDays.started(), null,
                                   {timeout: 30000});
        await b.waitForSteps(page, 10);
        assert.deepEqual(page.errors, []);
      } finally {
        release();
        await context.close();
      }
    });
  }

  test('a page a later screen needs: the screen says it is loading after a moment, and that ' +
       'the game could not be loaded once the deadline has passed', async () => {
    const prisoner = `/assets/${b.shippedAs('atlas_prisoner.png')}`;
    const {context, page, release, pastTheDeadline, askedFor} = await neverAnswered([prisoner]);
    try {
      await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
      await page.waitForSelector('#loading', {state: 'hidden'});
      assert.equal(await page.isVisible('#waiting'), false);
      await b.game(page, 'open', 'TheMapView');
      await askedFor(1);
      await b.waitForScreen(page, 'TheMapView');
      const step = await b.game(page, 'step');
      await page.clock.fastForward(SHOWN_AFTER);
      await page.waitForSelector('#waiting', {timeout: 10000});
      assert.equal(await page.isVisible('#message'), false);
      assert.equal(await b.game(page, 'step'), step, 'no steps while it waits');
      await pastTheDeadline(IDLE_LATER);
      await notLoaded(page);
      assert.deepEqual(page.errors, []);
    } finally {
      release();
      await context.close();
    }
  });
});

describe('the page hidden and shown', () => {
  test('hiding stops the steps and all sound; showing resumes both where they were', async () => {
    const {page, context, cdp} = await b.openGame(browser, server);
    await b.tap(cdp, await b.pagePoint(page, 700, 400)); // no button there: sound on
    await page.waitForFunction(() => window.fourteenDays.audio().state === 'running');
    await b.setHidden(page, true);
    const hiddenAt = await b.game(page, 'step');
    await b.pause(500);
    assert.equal(await b.game(page, 'step'), hiddenAt);
    assert.equal(await b.game(page, 'running'), false);
    await page.waitForFunction(() => window.fourteenDays.audio().state === 'suspended');
    assert.equal((await b.game(page, 'audio')).playing.music, false);

    await b.setHidden(page, false);
    await b.waitForSteps(page, 10);
    assert.equal(await b.game(page, 'running'), true);
    assert.equal(await b.game(page, 'screen'), 'HelloWorld');
    await page.waitForFunction(() => window.fourteenDays.audio().state === 'running');
    assert.equal((await b.game(page, 'audio')).playing.music, true);
    await context.close();
  });

  test('an upright phone shows the rotate overlay and holds the game until turned', async () => {
    const {page, context} = await b.openGame(browser, server, {deviceName: 'Pixel 7'});
    assert.equal(await page.isVisible('#rotate'), true);
    await b.pause(300);
    assert.equal(await b.game(page, 'step'), 0);
    assert.equal(await b.game(page, 'running'), false);
    const upright = page.viewportSize();
    await page.setViewportSize({width: upright.height, height: upright.width});
    await b.waitForSteps(page, 10);
    assert.equal(await page.isVisible('#rotate'), false);
    await context.close();
  });
});

describe('frames drawn', () => {
  // Counts the animation frames in which the page submitted anything to WebGL (a draw call
  // or a clear).
  const countSubmissions = () => {
    window.submitted = 0;
    let submitting = false;
    for (const name of ['drawArrays', 'drawElements', 'clear']) {
      const call = WebGLRenderingContext.prototype[name];
      WebGLRenderingContext.prototype[name] = function (...args) {
        submitting = true;
        return call.apply(this, args);
      };
    }
    const look = () => {
      if (submitting) ++window.submitted;
      submitting = false;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  };
  const counts = (page) => page.evaluate(() =>
    ({step: fourteenDays.step(), ...fourteenDays.frames(), submitted: window.submitted}));
  // The days-left screen is still once it has come up (by 140 steps): nothing on it moves.
  async function stillScreen() {
    const opened = await b.openGame(browser, server, {query: '?scene=DayLeftScene',
                                                      initScripts: [countSubmissions]});
    await opened.page.waitForFunction(() => fourteenDays.screen() === 'DayLeftScene' &&
                                      fourteenDays.step() >= 200, null, {timeout: 30000});
    return opened;
  }
  const shot = async (page) => page.screenshot({clip: await b.playArea(page), scale: 'css'});

  test('an unchanged screen is not drawn again while its steps go on, and keeps its picture',
       async () => {
    const {page, context} = await stillScreen();
    const before = await counts(page);
    const still = await shot(page);
    await b.waitForSteps(page, 120);
    const after = await counts(page);
    assert.ok(after.step - before.step >= 120, 'the steps go on');
    assert.equal(after.drawn, before.drawn, 'no frame drawn');
    assert.equal(after.submitted, before.submitted, 'nothing submitted to WebGL');
    assert.ok(after.unchanged - before.unchanged >= 60, `${after.unchanged - before.unchanged} ` +
              'frames left undrawn');
    const kept = await shot(page);
    // Drawn afresh (shown again), it is the picture the page kept all along, not an empty one.
    await b.setHidden(page, true);
    await b.setHidden(page, false);
    await page.waitForFunction((drawn) => fourteenDays.frames().drawn > drawn, after.drawn);
    const drawn = await shot(page);
    for (const [what, picture] of [['before', still], ['drawn afresh', drawn]]) {
      const d = await differences(browser, kept, picture);
      assert.ok(d.sameSize && d.meanChannel < 0.5, `${what}: ${JSON.stringify(d)}`);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a resize, the page shown again and a restored context each draw it again', async () => {
    const {page, context} = await stillScreen();
    const actions = {
      resize: () => page.setViewportSize({width: 800, height: 380}),
      'shown again': async () => {
        await b.setHidden(page, true);
        await b.setHidden(page, false);
      },
      'context restored': () => page.evaluate(async () => {
        const lose = document.getElementById('canvas').getContext('webgl')
          .getExtension('WEBGL_lose_context');
        lose.loseContext();
        await new Promise((resolve) => setTimeout(resolve, 200));
        lose.restoreContext();
      }),
    };
    for (const [what, act] of Object.entries(actions)) {
      const before = await counts(page);
      await act();
      await b.waitForSteps(page, 30);
      const after = await counts(page);
      assert.ok(after.drawn > before.drawn, `${what}: drawn ${before.drawn} -> ${after.drawn}`);
      assert.ok(after.submitted > before.submitted, what);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the first frame is on the screen with no cover over it', async () => {
    const {page, context} = await b.openGame(browser, server, {initScripts: [() => {
      // Seen after the page has heard of the first frame, before the browser paints it.
      window.addEventListener('stage:drawn', () => queueMicrotask(() => {
        const cover = getComputedStyle(document.getElementById('loading'));
        window.atFirstFrame = {cover: cover.display, opacity: cover.opacity,
                               canvas: getComputedStyle(document.getElementById('canvas')).visibility};
      }));
    }]});
    await page.waitForFunction(() => window.atFirstFrame);
    assert.deepEqual(await page.evaluate(() => window.atFirstFrame),
                     {cover: 'none', opacity: '1', canvas: 'visible'});
    await context.close();
  });
});

describe('the page layout', () => {
  // The backing store draws the play area at the art's own resolution (1024 by 768) where
  // the screen has more pixels than that, and at the screen's own with ?dpr= asking for it.
  const cases = [
    {deviceName: b.PHONE, query: '', letterboxed: true},
    {deviceName: b.PHONE, query: '?fill', letterboxed: false},
    {deviceName: b.PHONE, query: '?dpr=9', letterboxed: true, full: true},
    {deviceName: b.TABLET, query: '', letterboxed: true},
    {deviceName: b.TABLET, query: '?fill', letterboxed: false},
    {deviceName: b.TABLET, query: '?dpr=2', letterboxed: true, full: true},
  ];
  for (const c of cases) {
    test(`${c.deviceName}${c.query}: the play area ${c.letterboxed ? 'letterboxed 4:3' : 'fills the screen'}, ` +
         (c.full ? 'at the screen\'s resolution' : 'at the art\'s'), async () => {
      const {page, context} = await b.openGame(browser, server, c);
      const layout = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const r = canvas.getBoundingClientRect();
        return {canvas: {left: r.left, top: r.top, width: r.width, height: r.height},
                area: window.fourteenDays.playArea(),
                pixelsWide: canvas.width, pixelsHigh: canvas.height,
                screenWide: innerWidth, screenHigh: innerHeight, ratio: devicePixelRatio,
                scrollable: document.scrollingElement.scrollHeight > innerHeight};
      });
      const near = (a, e, what) => assert.ok(Math.abs(a - e) <= 1, `${what}: ${a}, not ${e}`);
      // The canvas is the whole screen; its backing store puts 1024 by 768 pixels on the
      // play area (on its shorter side, filling), or as many as the screen has.
      near(layout.canvas.width, layout.screenWide, 'canvas width');
      near(layout.canvas.height, layout.screenHigh, 'canvas height');
      const fit = Math.min(layout.screenWide / 1024, layout.screenHigh / 768);
      const ratio = c.full ? layout.ratio : Math.min(layout.ratio, 1 / fit);
      assert.ok(c.full || ratio < layout.ratio, 'these screens have more pixels than the art');
      near(layout.pixelsWide, layout.canvas.width * ratio, 'backing store width');
      near(layout.pixelsHigh, layout.canvas.height * ratio, 'backing store height');
      const {area} = layout;
      if (c.letterboxed) {
        near(area.width / area.height * 3, 4, 'aspect x 3');
        near(area.x, layout.screenWide - area.x - area.width, 'the side bars');
        near(area.y, layout.screenHigh - area.y - area.height, 'top and bottom bars');
      } else {
        near(area.width, layout.screenWide, 'width');
        near(area.height, layout.screenHigh, 'height');
      }
      assert.equal(layout.scrollable, false);
      await context.close();
    });
  }

  test('the full-screen button takes the page full screen and then stands aside', async () => {
    const {page, context, cdp} = await b.openGame(browser, server);
    const button = await page.locator('#fullscreen').boundingBox();
    const area = await b.playArea(page);
    assert.ok(button.x >= area.x + area.width, 'in the right-hand bar, off the play area');
    await b.tap(cdp, {x: button.x + button.width / 2, y: button.y + button.height / 2});
    await page.waitForFunction(() => !!document.fullscreenElement);
    assert.equal(await page.isVisible('#fullscreen'), false);
    await context.close();
  });

  // Where the full-screen button goes: in a bar where one has room for it, else over a
  // corner of the play area, never over one of a screen's buttons.
  const placements = [
    {what: 'a phone', deviceName: b.PHONE, query: '', inBar: true},
    {what: 'a 4:3 tablet', deviceName: b.TABLET, query: '', inBar: false},
    {what: 'a phone with ?fill', deviceName: b.PHONE, query: '?fill', inBar: false},
    {what: 'a window taller than 4:3', deviceName: 'Desktop Chrome', query: '',
     viewport: {width: 800, height: 900}, inBar: true},
  ];
  for (const c of placements) {
    test(`on ${c.what} the full-screen button is ${c.inBar ? 'in a bar' : 'over the play area'}` +
         ', clear of every screen\'s buttons', async () => {
      const context = await browser.newContext({...(await b.device(c.deviceName)),
                                                ...(c.viewport ? {viewport: c.viewport} : {})});
      const page = await context.newPage();
      await page.goto(server.url + c.query);
      await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
      for (const screen of await b.game(page, 'screens')) {
        await b.game(page, 'open', screen);
        await b.waitForSteps(page, 90); // buttons grown in
        await b.pause(300);
        const area = await b.playArea(page);
        const button = await page.locator('#fullscreen').boundingBox();
        const apart = (a, p) => a.x + a.width <= p.x || p.x + p.width <= a.x ||
                                a.y + a.height <= p.y || p.y + p.height <= a.y;
        assert.equal(apart(button, area), c.inBar, `${screen}: in a bar`);
        for (const box of await b.game(page, 'buttons')) {
          const corner = await b.pagePoint(page, box.x, box.y + box.height);
          const onPage = {x: corner.x, y: corner.y, width: box.width / 1024 * area.width,
                          height: box.height / 768 * area.height};
          assert.ok(apart(button, onPage), `${screen}: over a button at ${JSON.stringify(box)}`);
        }
      }
      await context.close();
    });
  }

  test('a browser without WebGL is told so, and nothing loads', async () => {
    const context = await browser.newContext({...(await b.device(b.PHONE))});
    const page = await context.newPage();
    await page.addInitScript(() => {
      const plain = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : plain.call(this, kind, ...rest);
      };
    });
    const fetched = [];
    page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
    await page.goto(server.url);
    await page.waitForSelector('#message:not([hidden])');
    assert.match(await page.textContent('#message-text'), /needs WebGL/);
    assert.ok(!fetched.some((path) => path.endsWith('.wasm')), fetched.join(' '));
    await context.close();
  });

  // A driver's shader log may hold anything: the page's failure event carries it whole.
  test('WebGL whose shaders do not compile is told so, the driver\'s log whole in the event',
       async () => {
    const driverLog = 'ERROR: 0:1: \'u_scale\' : "undeclared"\n\tat C:\\shader\\x\r\n\u0001 end';
    const context = await browser.newContext({...(await b.device(b.PHONE))});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript((driverLog) => {
      window.failures = [];
      window.addEventListener('stage:failed', (e) => window.failures.push(e.detail));
      const COMPILE_STATUS = 0x8b81;
      const parameter = WebGLRenderingContext.prototype.getShaderParameter;
      WebGLRenderingContext.prototype.getShaderParameter = function (shader, name) {
        return name === COMPILE_STATUS ? false : parameter.call(this, shader, name);
      };
      WebGLRenderingContext.prototype.getShaderInfoLog = () => driverLog;
    }, driverLog);
    await page.goto(server.url);
    await page.waitForSelector('#message:not([hidden])');
    assert.deepEqual(await page.evaluate(() => window.failures),
                     [{reason: `shader does not compile: ${driverLog}`}]);
    assert.match(await page.textContent('#message-text'), /needs WebGL/);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('what the player sees', () => {
  // The scene a little after it opens, held still by hiding the page.
  async function cellShot(page) {
    await b.waitForScreen(page, 'TheMapView');
    await b.waitForSteps(page, 30);
    await b.setHidden(page, true);
    return page.screenshot({clip: await b.playArea(page), scale: 'css'});
  }

  test('a task scene shows the cell', async () => {
    const {page, context} = await b.openGame(browser, server, {query: '?scene=TheMapView'});
    await compareWithReference(browser, await cellShot(page), 'map_task_phone.png');
    await context.close();
  });

  test('a browser without createImageBitmap decodes the pictures through image elements',
       async () => {
    const context = await browser.newContext({...(await b.device(b.PHONE))});
    await context.addInitScript(() => { delete window.createImageBitmap; });
    const page = await context.newPage();
    await page.goto(server.url + '?scene=TheMapView');
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
    await compareWithReference(browser, await cellShot(page), 'map_task_phone.png');
    await context.close();
  });

  // As a browser without WebP (iOS before 14): neither createImageBitmap nor an image
  // element decodes one.
  function noWebP() {
    const isWebP = (blob) => blob.slice(8, 12).text().then((tag) => tag === 'WEBP');
    const cannot = () => Promise.reject(new DOMException('cannot decode WebP', 'EncodingError'));
    const bitmap = window.createImageBitmap;
    window.createImageBitmap = function (source, ...rest) {
      if (!(source instanceof Blob)) return bitmap.call(this, source, ...rest);
      return isWebP(source).then((webp) => (webp ? cannot() : bitmap.call(this, source, ...rest)));
    };
    const blobs = new Map();
    const address = URL.createObjectURL;
    URL.createObjectURL = (object) => {
      const made = address.call(URL, object);
      blobs.set(made, object);
      return made;
    };
    const decode = HTMLImageElement.prototype.decode;
    HTMLImageElement.prototype.decode = function () {
      const blob = blobs.get(this.src);
      return blob ? isWebP(blob).then((webp) => (webp ? cannot() : decode.call(this)))
                  : decode.call(this);
    };
  }

  test('a browser that cannot decode WebP draws the cell from the PNG pages, and the offline ' +
       'worker keeps only those', async () => {
    const context = await browser.newContext({...(await b.device(b.PHONE))});
    await context.addInitScript(noWebP);
    const page = await context.newPage();
    const fetched = [];
    page.on('request', (r) => fetched.push(decodeURIComponent(new URL(r.url()).pathname)));
    await page.goto(server.url + '?scene=TheMapView');
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
    await compareWithReference(browser, await cellShot(page), 'map_task_phone.png');
    const pictures = b.siteAssets().filter((a) => a.name.endsWith('.png'));
    const version = readFileSync(join(b.SITE, 'version.txt'), 'utf8').trim();
    const kept = await page.waitForFunction(async (cacheName) => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active || !(await caches.has(cacheName))) return null;
      const cache = await caches.open(cacheName);
      return (await cache.keys()).map((r) => decodeURIComponent(new URL(r.url).pathname))
        .filter((path) => /^\/assets\/.*\.(png|webp)$/.test(path));
    }, `fourteen-days-${version}`, {timeout: 60000});
    assert.deepEqual((await kept.jsonValue()).sort(),
                     pictures.map((a) => `/assets/${a.name}`).sort());
    assert.deepEqual(fetched.filter((path) => path.endsWith('.webp')), []);
    await context.close();
  });

  test('the cell is drawn again after the browser took the WebGL context away', async () => {
    const {page, context} = await b.openGame(browser, server, {query: '?scene=TheMapView'});
    await b.waitForSteps(page, 10);
    await page.evaluate(async () => {
      const gl = document.getElementById('canvas').getContext('webgl');
      const lose = gl.getExtension('WEBGL_lose_context');
      lose.loseContext();
      await new Promise((resolve) => setTimeout(resolve, 200));
      lose.restoreContext();
    });
    await b.waitForSteps(page, 10);
    await compareWithReference(browser, await cellShot(page), 'map_task_phone.png');
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
