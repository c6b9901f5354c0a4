// The bars around the play area on a screen of another shape: they show the screen's
// backdrop carried on beyond its edges, never black, and nothing that moves there (the
// guard walking at the corridor's near end, the menu's prisoner and title dropping in from
// above the stage) shows in them.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as b from './browser.mjs';
import {differences} from './pictures.mjs';

let browser, server;
b.browserAndServerForTheseTests((started) => ({browser, server} = started));

// The darkest a bar's mean may be: the bleeds are drawn a little darker than the play
// area, never near black.
const NOT_BLACK = 24;

async function meanLevel(png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const {data} = context.getImageData(0, 0, bitmap.width, bitmap.height);
      let sum = 0;
      for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
      return sum / (data.length / 4) / 3;
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}

// The bars beside or above and below the play area, as page rectangles.
async function bars(page) {
  const area = await b.playArea(page);
  const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
  const out = [];
  if (area.x >= 2) {
    out.push({x: 0, y: 0, width: Math.floor(area.x), height: h});
    out.push({x: Math.ceil(area.x + area.width), y: 0,
              width: Math.floor(w - area.x - area.width), height: h});
  }
  if (area.y >= 2) {
    out.push({x: 0, y: 0, width: w, height: Math.floor(area.y)});
    out.push({x: 0, y: Math.ceil(area.y + area.height), width: w,
              height: Math.floor(h - area.y - area.height)});
  }
  return out;
}

const screens = [
  {name: 'a phone, 844 x 390, the guard coming to look', query: '?scene=TheMapView',
   screen: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3}, moments: [40, 100, 160]},
  {name: 'a small phone, 640 x 320, the guard coming to look', query: '?scene=TheMapView',
   screen: {viewport: {width: 640, height: 320}, deviceScaleFactor: 2}, moments: [40, 100, 160]},
  // As tall as the bleeds reach: 1:1.
  {name: 'a square window, the menu dropping in from above', query: '',
   screen: {viewport: {width: 800, height: 790}, deviceScaleFactor: 1, isMobile: false,
            hasTouch: false}, moments: [15, 30, 45, 100]},
  {name: 'a 21:9 screen, the menu', query: '',
   screen: {viewport: {width: 2560, height: 1080}, deviceScaleFactor: 1, isMobile: false,
            hasTouch: false}, moments: [15, 45, 100]},
];

for (const s of screens) {
  test(`${s.name}: the bars show the backdrop and nothing moves in them`, async () => {
    const {page, context} = await b.openGame(browser, server, s);
    const scene = s.query ? 'TheMapView' : 'HelloWorld';
    await b.waitForScreen(page, scene);
    const strips = await bars(page);
    assert.ok(strips.length > 0, 'a screen of another shape has bars');
    const shots = [];
    const start = await b.game(page, 'step');
    for (const moment of s.moments) {
      await page.waitForFunction((step) => window.fourteenDays.step() >= step, start + moment,
                                 {timeout: 30000});
      const taken = [];
      for (const clip of strips) taken.push(await page.screenshot({clip}));
      shots.push(taken);
    }
    const last = shots[shots.length - 1];
    for (const [i, strip] of last.entries()) {
      const level = await meanLevel(strip);
      assert.ok(level > NOT_BLACK, `bar ${i} is near black: ${level}`);
      for (const [k, earlier] of shots.slice(0, -1).entries()) {
        const d = await differences(browser, earlier[i], strip);
        assert.ok(d.sameSize && d.pixelsOff === 0,
                  `bar ${i} at step ${s.moments[k]} is not what it is at the end: ${JSON.stringify(d)}`);
      }
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}
