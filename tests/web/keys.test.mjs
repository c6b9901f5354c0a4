// Keys, gamepads, the pause and the pulse in Debian's Chromium: the focus goes round a
// screen's buttons and its ring is drawn over the canvas until a finger is used, Enter
// and a gamepad's A press the focused button, the pause button and Escape pause (no steps,
// the sound suspended, a cover that says how to go on) until a tap, a key or a button goes
// on, and the police's sound at a catch vibrates the phone and rumbles the gamepads (not
// with the sound off). The gamepad and the vibrator are stand-ins the page cannot tell
// from the browser's.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import * as b from './browser.mjs';

let browser, server;
b.browserAndServerForTheseTests((started) => ({browser, server} = started));

// A standard gamepad the test presses (window.pad.press(index, down)), whose rumbles and
// the phone's vibrations are written down.
const standIns = () => {
  window.pulses = {vibrate: [], rumble: []};
  navigator.vibrate = (ms) => {
    window.pulses.vibrate.push(ms);
    return true;
  };
  const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
  const gamepad = {
    id: 'stand-in', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons,
    vibrationActuator: {
      type: 'dual-rumble',
      playEffect: (kind, effect) => {
        window.pulses.rumble.push([kind, effect.duration]);
        return Promise.resolve('complete');
      },
    },
  };
  window.pad = {
    press(index, down) {
      buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
      gamepad.timestamp += 1;
    },
  };
  navigator.getGamepads = () => [gamepad, null, null, null];
};

const A = 0, START = 9, DPAD_DOWN = 13;

async function openWithStandIns(query = '') {
  return b.openGame(browser, server, {query, initScripts: [standIns]});
}

// Pressed and let go, some frames apart, as a person would (the frames go on in a pause).
async function padPress(page, index) {
  await page.evaluate((i) => window.pad.press(i, true), index);
  await b.pause(150);
  await page.evaluate((i) => window.pad.press(i, false), index);
  await b.pause(150);
}

// The canvas's pixels in a box of the visible area (a little larger), as the page shows it.
async function shotOf(page, box) {
  const corner = await b.pagePoint(page, box.x - 12, box.y + box.height + 12);
  const area = await b.playArea(page);
  return page.screenshot({clip: {x: corner.x, y: corner.y,
                                 width: (box.width + 24) / 1024 * area.width,
                                 height: (box.height + 24) / 768 * area.height}});
}

describe('keys', () => {
  test('move the focus round the menu\'s buttons with its ring, which a tap takes away',
       async () => {
    const {page, context, cdp} = await openWithStandIns();
    await b.waitForSteps(page, 90);
    assert.deepEqual(await b.game(page, 'focus'), {button: '', ring: null});
    const play = await b.game(page, 'box', 'playButton');
    const before = await shotOf(page, play);
    const round = [];
    for (const key of ['Tab', 'Tab', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'Shift+Tab']) {
      await page.keyboard.press(key);
      round.push((await b.game(page, 'focus')).button);
    }
    assert.deepEqual(round, ['playButton', 'howToPlayButton', 'moreGamesButton', 'soundButton',
                             'playButton', 'soundButton']);
    await page.keyboard.press('Tab');
    await b.waitForSteps(page, 3);
    const {ring} = await b.game(page, 'focus');
    assert.ok(ring && Math.abs(ring.x - play.x) < 2 && Math.abs(ring.width - play.width) < 2,
              JSON.stringify(ring));
    assert.notDeepEqual(await shotOf(page, play), before, 'the ring is drawn around the button');
    // A tap elsewhere: the ring goes, and the focus stays for the next key.
    await b.tap(cdp, await b.pagePoint(page, 700, 420));
    await b.waitForSteps(page, 3);
    assert.deepEqual(await b.game(page, 'focus'), {button: 'playButton', ring: null});
    await page.keyboard.press('Enter');
    await b.waitForScreen(page, 'NewsPaperScene');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a gamepad\'s D-pad and A play the menu as the keys do', async () => {
    const {page, context} = await openWithStandIns();
    await b.waitForSteps(page, 90);
    await padPress(page, DPAD_DOWN);
    await padPress(page, DPAD_DOWN);
    assert.equal((await b.game(page, 'focus')).button, 'howToPlayButton');
    await padPress(page, A);
    await b.waitForScreen(page, 'HowToPlayScene');
    await context.close();
  });
});

describe('the pause', () => {
  const cases = [
    {pause: 'the pause button', goOn: 'a tap on the cover'},
    {pause: 'Escape', goOn: 'another key'},
    {pause: 'a gamepad\'s Start', goOn: 'its A'},
  ];
  for (const c of cases) {
    test(`${c.pause} pauses: no steps, no sound, a cover; ${c.goOn} goes on, and nothing else`,
         async () => {
      const {page, context, cdp} = await openWithStandIns();
      await b.tap(cdp, await b.pagePoint(page, 700, 420)); // no button there: sound on
      await page.waitForFunction(() => window.fourteenDays.audio().state === 'running');
      await b.waitForSteps(page, 60);
      await page.keyboard.press('Tab'); // the focus on the play button, for A and Enter
      if (c.pause === 'Escape') await page.keyboard.press('Escape');
      else if (c.pause === 'the pause button') await page.tap('#pause');
      else await padPress(page, START);
      await page.waitForFunction(() => window.fourteenDays.paused());
      assert.equal(await page.isVisible('#paused'), true);
      const pausedAt = await b.game(page, 'step');
      await b.pause(600);
      assert.equal(await b.game(page, 'step'), pausedAt);
      await page.waitForFunction(() => window.fourteenDays.audio().state === 'suspended');

      if (c.goOn === 'a tap on the cover') {
        // Where the play button is: the tap is the cover's, not the game's.
        await b.tap(cdp, await b.centreOf(page, 'playButton', cdp));
      } else if (c.goOn === 'another key') {
        await page.keyboard.press('KeyQ');
      } else {
        await page.evaluate((i) => window.pad.press(i, true), A);
      }
      await page.waitForFunction(() => !window.fourteenDays.paused());
      assert.equal(await page.isVisible('#paused'), false);
      await b.waitForSteps(page, 30);
      await page.evaluate((i) => window.pad.press(i, false), A);
      await b.waitForSteps(page, 30);
      assert.equal(await b.game(page, 'screen'), 'HelloWorld', 'the one that went on pressed nothing');
      await page.waitForFunction(() => window.fourteenDays.audio().state === 'running');
      // The time paused is not caught up.
      assert.ok(await b.game(page, 'step') < pausedAt + 60 + 20);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }

  test('a pause outlasts the page hidden and shown, and a gamepad button still ends it',
       async () => {
    const {page, context} = await openWithStandIns();
    await b.waitForSteps(page, 30);
    await padPress(page, START);
    await page.waitForFunction(() => window.fourteenDays.paused());
    await b.setHidden(page, true);
    await b.setHidden(page, false);
    await b.pause(300);
    assert.equal(await b.game(page, 'paused'), true);
    assert.equal(await b.game(page, 'running'), false);
    await padPress(page, A);
    await page.waitForFunction(() => !window.fourteenDays.paused());
    await b.waitForSteps(page, 10);
    await context.close();
  });

  test('the pause button sits in a bar beside the full-screen button', async () => {
    const {page, context} = await b.openGame(browser, server);
    const area = await b.playArea(page);
    const pauseButton = await page.locator('#pause').boundingBox();
    const fullscreen = await page.locator('#fullscreen').boundingBox();
    assert.ok(pauseButton.x >= area.x + area.width, 'in the right-hand bar');
    assert.equal(pauseButton.x, fullscreen.x);
    assert.ok(pauseButton.y >= fullscreen.y + fullscreen.height, 'below the full-screen button');
    await context.close();
  });
});

describe('the pulse', () => {
  for (const music of [1, 0]) {
    test(`a catch ${music ? 'vibrates the phone and rumbles the gamepad' : 'with the sound off is felt nowhere'}`,
         async () => {
      const {page, context} = await openWithStandIns();
      await b.waitForSteps(page, 60);
      if (!music) {
        for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab'); // the sound button
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => window.fourteenDays.state().MUSIC === 0);
      }
      await b.game(page, 'open', 'TheMapView');
      await b.waitForScreen(page, 'TheMapView');
      await page.keyboard.down('Space'); // working until the guard looks in
      await b.waitForScreen(page, 'BustedScene');
      await page.keyboard.up('Space');
      const pulses = await page.evaluate(() => window.pulses);
      assert.deepEqual(pulses, music ? {vibrate: [200], rumble: [['dual-rumble', 200]]}
                                     : {vibrate: [], rumble: []});
      await context.close();
    });
  }
});
