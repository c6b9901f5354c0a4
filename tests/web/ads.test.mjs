// The game's ads through the ad network, its script answered by the stand-in
// (ad_stand_in.js) or failing (ad_network.mjs): what is asked of whom for each of the
// site's settings; the plan board's and the busted screen's breaks; the game held while an
// ad shows and going on from where it was; every way the network fails; the banner in a
// bar on windows of several shapes, and none where no bar has room; offline play.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import * as ads from './ad_network.mjs';
import * as b from './browser.mjs';

let browser, plain, withAds, built;
before(async () => {
  browser = await b.launchBrowser();
  built = ads.siteWithAds();
  plain = await b.startServer();
  withAds = await b.startServer(built.site);
});
after(async () => {
  await browser?.close();
  plain?.close();
  withAds?.close();
  built?.remove();
});

// The game on `server`'s site with the network's script answered by `network`, the
// stand-in doing `standIn`, and config.json as `config` where given (else as built).
// Notes the requests off the site, the page's ad and settings lines on the console and
// the policy's refusals.
async function openWithAds({server = withAds, config, network, standIn = {}, clock = false,
                            ...options} = {}) {
  let offSite;
  const opened = await b.openGame(browser, server, {
    ...options,
    prepare: async (context, page) => {
      offSite = await ads.keepOffSite(context, new URL(server.url).origin,
                                      {script: built.script, network});
      if (config) await b.withConfig(context, config);
      await page.addInitScript((standIn) => {
        window.adStandIn = standIn;
        window.refused = [];
        document.addEventListener('securitypolicyviolation',
                                  (e) => window.refused.push(`${e.effectiveDirective} ${e.blockedURI}`));
      }, standIn);
      page.lines = [];
      page.on('console', (m) => {
        if (/^(Ads|config\.json)/.test(m.text())) page.lines.push(m.text());
      });
      if (clock) await page.clock.install();
    },
  });
  return {...opened, offSite};
}

const standInLog = (page, what) =>
  page.evaluate((what) => (window.adStandInLog || []).filter((n) => !what || n.what === what), what);
const breaks = async (page) => (await standInLog(page, 'adBreak')).map((n) => n.name);
const networkReady = (page) =>
  page.waitForFunction(() => (window.adStandInLog || []).some((n) => n.what === 'adConfig'));

// Opens `screen` and lets it run `steps` steps.
async function visit(page, screen, steps = 60) {
  await b.game(page, 'open', screen);
  await b.waitForScreen(page, screen);
  await b.waitForSteps(page, steps);
}

describe('what is asked of whom', () => {
  const cases = [
    {what: 'no publisher id, from a build that keeps the network out', server: () => plain},
    {what: 'no publisher id, from a build that lets the network in',
     config: {...ads.WITH_ADS, adClient: null}},
    {what: 'a publisher id that is not one', config: {...ads.WITH_ADS, adClient: 'pub-12345'},
     line: /"adClient" is not a publisher id/},
    {what: 'a publisher id, from a build that keeps the network out', server: () => plain,
     config: ads.WITH_ADS, line: /keeps the ad network out/},
    {what: 'a publisher id', asks: true},
  ];
  for (const c of cases) {
    test(`${c.what}: ${c.asks ? 'the network\'s script once, a break per screen' : 'nothing off the site'}`,
         async () => {
      const {page, context, offSite} = await openWithAds({server: c.server && c.server(),
                                                          config: c.config});
      await b.waitForSteps(page, 60);
      if (c.asks) await networkReady(page);
      for (const screen of ['ThePlanScene', 'BustedScene']) await visit(page, screen);
      await b.pause(500);
      if (c.asks) {
        assert.deepEqual(offSite, [`${built.script}?client=${ads.CLIENT}`]);
        const log = await standInLog(page);
        assert.equal(log[0].test, 'on', 'test ads asked for');
        assert.deepEqual(log.filter((n) => n.what === 'adConfig').map((n) => n.config),
                         [{preloadAdBreaks: 'on', sound: 'on'}]);
        assert.deepEqual(await breaks(page), ['ThePlanScene', 'BustedScene']);
        assert.ok((await standInLog(page, 'adBreak')).every((n) => n.type === 'next'));
      } else {
        assert.deepEqual(offSite, []);
        assert.equal(await page.isVisible('#banner'), false);
      }
      assert.equal(page.lines.length, c.line ? 1 : 0, page.lines.join('\n'));
      if (c.line) assert.match(page.lines[0], c.line);
      assert.deepEqual(await page.evaluate(() => window.refused), []);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});

test('a build without a publisher id: its start page\'s policy itself refuses the network', async () => {
  const {page, context} = await openWithAds({server: plain});
  const failed = page.waitForEvent('requestfailed');
  const refused = await page.evaluate((script) => new Promise((resolve) => {
    document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective));
    const element = document.createElement('script');
    element.src = script;
    document.head.appendChild(element);
  }), built.script);
  assert.equal(refused, 'script-src-elem');
  const request = await failed;
  assert.deepEqual([request.url(), request.failure().errorText], [built.script, 'csp']);
  await context.close();
});

describe('an interstitial', () => {
  // Every animation frame: the step, the screen and where the plan board's next button
  // is (it grows in over the board's first 132 steps).
  const recordSteps = () => {
    window.steps = [];
    const look = () => {
      const hook = window.fourteenDays;
      if (hook && hook.started())
        window.steps.push([hook.step(), hook.screen(), JSON.stringify(hook.box('nextButton'))]);
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  };

  // The plan board from the menu, with sound on, on `server`'s site; what each step of
  // the board showed, counted from its first, and what the stand-in noted.
  async function planBoard(server, standIn) {
    const {page, context, cdp} = await openWithAds({
      server, standIn, initScripts: [recordSteps],
      screen: {deviceScaleFactor: 1}, // a canvas small enough to draw nearly every step
    });
    try {
      await b.tap(cdp, await b.pagePoint(page, 700, 400)); // no button there: sound on
      await page.waitForFunction(() => window.fourteenDays.audio().playing.music);
      if (server === withAds) await networkReady(page);
      await b.game(page, 'open', 'ThePlanScene');
      await b.waitForScreen(page, 'ThePlanScene');
      await page.waitForFunction(() => window.steps.filter((s) => s[1] === 'ThePlanScene').length &&
                                 window.fourteenDays.step() >= window.steps.find((s) =>
                                   s[1] === 'ThePlanScene')[0] + 240, null, {timeout: 60000});
      const steps = await page.evaluate(() => window.steps);
      const first = steps.find((s) => s[1] === 'ThePlanScene')[0];
      const board = steps.filter((s) => s[1] === 'ThePlanScene').map((s) => [s[0] - first, s[2]]);
      return {shown: new Map(board), frames: board.map((s) => s[0]), first,
              log: await standInLog(page), audio: await b.game(page, 'audio'),
              lines: page.lines, errors: page.errors};
    } finally {
      await context.close();
    }
  }

  let withoutAds;
  before(async () => {
    withoutAds = await planBoard(plain);
  });

  const cases = [
    {what: 'an ad shown holds the game: no steps and no sound until it ends', held: true,
     standIn: {show: 1500, after: 1100}},
    {what: 'no ad shown changes nothing', held: false, standIn: {show: 0}},
  ];
  for (const c of cases) {
    test(`${c.what}, and the game goes on from the step it was at`, async () => {
      const run = await planBoard(withAds, c.standIn);
      const what = run.log.map((n) => n.what).filter((w) => w !== 'during');
      assert.deepEqual(what.slice(what.indexOf('adBreak')),
                       c.held ? ['adBreak', 'beforeAd', 'afterAd', 'adBreakDone'] : ['adBreak', 'adBreakDone']);
      if (c.held) {
        const at = (what) => run.log.find((n) => n.what === what).step;
        const during = run.log.filter((n) => n.what === 'during');
        assert.ok(during.length >= 5, `${during.length} looks while the ad showed`);
        assert.deepEqual([...new Set([...during.map((n) => n.step), at('afterAd')])], [at('beforeAd')],
                         'no steps while the ad shows');
        assert.ok(during.every((n) => !n.audio.playing.music && !n.audio.playing.effects), 'no sound');
        assert.ok(during.slice(2).every((n) => n.audio.state === 'suspended'), 'the sound suspended');
        // The board's steps frame by frame around the ad, a step seen in n frames as step×n.
        const held = at('beforeAd') - run.first;
        const around = run.frames.filter((step) => Math.abs(step - held) <= 4);
        const runs = [];
        for (const step of around) {
          if (runs.length && runs.at(-1)[0] === step) ++runs.at(-1)[1];
          else runs.push([step, 1]);
        }
        console.log(`the board's steps, frame by frame: ${runs.map(([step, n]) => (n > 1 ? `${step}×${n}` : step)).join(' ')}` +
                    ` (beforeAd and afterAd at its step ${held}; ${during.length} looks while the ad showed)`);
      }
      assert.equal(run.audio.playing.music, true, 'the music on again after');
      let compared = 0;
      for (const [step, shown] of run.shown) {
        if (!withoutAds.shown.has(step)) continue;
        assert.equal(shown, withoutAds.shown.get(step), `the board's step ${step}`);
        ++compared;
      }
      assert.ok(compared > 150, `${compared} steps seen in both runs`);
      assert.deepEqual(run.lines, []);
      assert.deepEqual(run.errors, []);
    });
  }
});

test('the network\'s sound follows the game\'s sound button', async () => {
  const {page, context, cdp} = await openWithAds();
  await networkReady(page);
  const configs = async () => (await standInLog(page, 'adConfig')).map((n) => n.config);
  const tapSound = async (music) => {
    await b.waitForSteps(page, 90); // the menu's buttons are in
    await b.tap(cdp, await b.centreOf(page, 'soundButton', cdp));
    await page.waitForFunction((music) => window.fourteenDays.state().MUSIC === music, music);
  };
  await tapSound(0);
  await page.waitForFunction(() => window.adStandInLog.filter((n) => n.what === 'adConfig').length === 2);
  await visit(page, 'ThePlanScene');
  await visit(page, 'HelloWorld', 10);
  await tapSound(1);
  await page.waitForFunction(() => window.adStandInLog.filter((n) => n.what === 'adConfig').length === 3);
  assert.deepEqual(await configs(), [{preloadAdBreaks: 'on', sound: 'on'}, {sound: 'off'}, {sound: 'on'}]);
  const order = (await standInLog(page)).filter((n) => /adConfig|adBreak$/.test(n.what));
  assert.deepEqual(order.map((n) => n.what), ['adConfig', 'adConfig', 'adBreak', 'adConfig']);
  assert.equal((await standInLog(page, 'unit')).length, 1, 'the menu again: the same banner');
  await context.close();
});

test('caught at work: the busted screen, reached through its fade, asks one break named for it',
     async () => {
  const {page, context, cdp} = await openWithAds({query: '?scene=TheMapView'});
  await networkReady(page);
  await b.fingerDown(cdp, await b.pagePoint(page, 512, 300)); // working until the guard looks
  await page.waitForFunction(() => window.fourteenDays.screen() === 'BustedScene', null,
                             {timeout: 120000});
  await b.fingerUp(cdp);
  await page.waitForFunction(() => window.adStandInLog.some((n) => n.what === 'adBreakDone'));
  await b.waitForSteps(page, 30);
  assert.deepEqual(await breaks(page), ['BustedScene']);
  assert.deepEqual(page.errors, []);
  await context.close();
});

describe('the network failing', () => {
  const cases = [
    {what: 'a script the server does not have', network: 'missing', line: /could not be loaded/},
    {what: 'a script the browser blocks', network: 'blocked', line: /could not be loaded/},
    {what: 'a script that throws', network: 'throwing', line: /script failed/,
     errors: ['the stand-in breaks']},
    {what: 'an ad that never ends', standIn: {stuck: true}, line: /did not end within 60 s/},
  ];
  for (const c of cases) {
    test(`${c.what}: one line, and the game plays on as without ads`, async () => {
      const {page, context} = await openWithAds({network: c.network, standIn: c.standIn,
                                                 clock: !!c.standIn});
      if (c.standIn) {
        await networkReady(page);
        await b.game(page, 'open', 'ThePlanScene');
        await page.waitForFunction(() => window.adStandInLog.some((n) => n.what === 'beforeAd'));
        const held = await b.game(page, 'step');
        await b.pause(500);
        assert.equal(await b.game(page, 'step'), held, 'held while the ad shows');
        await page.clock.fastForward('01:01');
      }
      await page.waitForFunction(() => window.fourteenDays.running());
      await visit(page, 'ThePlanScene');
      await visit(page, 'BustedScene');
      assert.equal(await b.game(page, 'running'), true);
      assert.deepEqual(await breaks(page), c.standIn ? ['ThePlanScene'] : [], 'nothing asked after');
      assert.equal(page.lines.length, 1, page.lines.join('\n'));
      assert.match(page.lines[0], c.line);
      assert.deepEqual(page.errors.map((e) => e.replace(/^Error: /, '')), c.errors || []);
      await context.close();
    });
  }

  test('a slow script: what was asked before it ran is let go, and what after is asked', async () => {
    let release;
    const arrived = new Promise((resolve) => (release = resolve));
    const {page, context} = await openWithAds({
      network: async (route) => {
        await arrived;
        await ads.NETWORK['stand-in'](route);
      },
    });
    await visit(page, 'ThePlanScene');
    assert.equal(await b.game(page, 'running'), true);
    release();
    await networkReady(page);
    await visit(page, 'BustedScene');
    await page.waitForFunction(() => window.adStandInLog.some((n) => n.what === 'adBreakDone'));
    assert.deepEqual(await breaks(page), ['BustedScene']);
    assert.deepEqual(page.lines, []);
    await context.close();
  });
});

describe('the banner', () => {
  const apart = (a, p) => a.x + a.width <= p.x || p.x + p.width <= a.x ||
                          a.y + a.height <= p.y || p.y + p.height <= a.y;
  const desktop = {deviceScaleFactor: 1, isMobile: false, hasTouch: false};
  const shapes = {
    phone: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3},
    tall: {viewport: {width: 800, height: 900}, ...desktop},
    ultrawide: {viewport: {width: 2560, height: 1080}, ...desktop},
  };

  // Where the banner is (null for none), with the play area and the page's own buttons
  // (full screen and pause).
  async function layout(page) {
    return page.evaluate(() => {
      const box = (element) => {
        if (!element || element.hidden) return null;
        const r = element.getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height};
      };
      return {banner: box(document.getElementById('banner')),
              buttons: Array.from(document.getElementById('corner').children).map(box).filter(Boolean),
              area: window.fourteenDays.playArea(), screen: {width: innerWidth, height: innerHeight}};
    });
  }

  function inABar({banner, buttons, area, screen}, size) {
    assert.deepEqual([banner.width, banner.height], size);
    assert.ok(apart(banner, area), `over the play area: ${JSON.stringify({banner, area})}`);
    assert.ok(buttons.length > 0 && buttons.every((button) => apart(banner, button)),
              `over the page's buttons: ${JSON.stringify(buttons)}`);
    assert.ok(banner.x >= 0 && banner.y >= 0 && banner.x + banner.width <= screen.width &&
              banner.y + banner.height <= screen.height, 'on the screen');
  }

  const cases = [
    {what: 'a phone', screen: shapes.phone, size: [120, 240]},
    {what: 'a tall window', screen: shapes.tall, size: [728, 90]},
    {what: 'an ultrawide window', screen: shapes.ultrawide, size: [300, 600]},
    {what: 'a 4:3 tablet', deviceName: b.TABLET, size: null},
    {what: 'a phone with ?fill', query: '?fill', size: null},
  ];
  for (const c of cases) {
    test(`on ${c.what}: ${c.size ? `${c.size.join(' x ')} in a bar` : 'none'}`, async () => {
      const {page, context} = await openWithAds(c);
      await networkReady(page);
      await b.waitForSteps(page, 90);
      await b.pause(300);
      const units = await standInLog(page, 'unit');
      if (c.size) {
        inABar(await layout(page), c.size);
        assert.deepEqual(units.map((n) => [n.width, n.height, n.slot, n.test]),
                         [[`${c.size[0]}px`, `${c.size[1]}px`, ads.WITH_ADS.adSlot, 'on']]);
        await visit(page, 'ThePlanScene');
        inABar(await layout(page), c.size);
      } else {
        assert.equal((await layout(page)).banner, null);
        assert.deepEqual(units, []);
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }

  // (A window with a mouse, which a tall shape does not turn into a phone held upright.)
  test('follows the window as it changes shape, each size asked for once', async () => {
    const {page, context} = await openWithAds({deviceName: 'Desktop Chrome',
                                               screen: {viewport: shapes.phone.viewport}});
    await networkReady(page);
    await b.waitForSteps(page, 30);
    for (const [shape, size] of [['ultrawide', [300, 600]], ['tall', [728, 90]],
                                 ['phone', [120, 240]], ['ultrawide', [300, 600]]]) {
      await page.setViewportSize(shapes[shape].viewport);
      await b.waitForSteps(page, 10);
      inABar(await layout(page), size);
    }
    assert.deepEqual((await standInLog(page, 'unit')).map((n) => `${n.width} x ${n.height}`),
                     ['120px x 240px', '300px x 600px', '728px x 90px']);
    await context.close();
  });
});

test('offline after install with ads set up: the game plays, and nothing of the network is kept',
     async () => {
  const server = await b.startServer(built.site);
  let serving = true;
  const {page, context, offSite} = await openWithAds({server});
  try {
    await networkReady(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    const version = b.siteBuild(built.site).version;
    await page.waitForFunction((name) => caches.keys().then((names) => names.includes(name)),
                               `fourteen-days-${version}`, {timeout: 60000});
    await page.reload();
    await page.waitForFunction(() => !!navigator.serviceWorker.controller);
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.started());
    await networkReady(page);
    await visit(page, 'ThePlanScene');
    await page.waitForFunction(() => window.adStandInLog.some((n) => n.what === 'adBreakDone'));
    assert.equal(offSite.length, 2, 'the network\'s script, once a visit');

    await context.setOffline(true);
    server.close();
    serving = false;
    await page.reload();
    await page.waitForFunction(() => window.fourteenDays && fourteenDays.started(), null,
                               {timeout: 30000});
    await b.waitForSteps(page, 30);
    await visit(page, 'ThePlanScene');
    assert.equal(await b.game(page, 'running'), true);
    assert.equal(offSite.length, 2, 'offline, config.json cannot be read: no ads asked for');
    const kept = await page.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys())
        for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
      return urls;
    });
    assert.ok(kept.length > 10);
    assert.deepEqual(kept.filter((url) => !url.startsWith(server.url)), []);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    if (serving) server.close();
  }
});
