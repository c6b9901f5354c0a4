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
  return measured(png, (data) => {
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
    return sum / (data.length / 4) / 3;
  });
}

// A PNG's pixels read in a page of the browser, handed to `measure(data, width, height,
// options)` there, which returns what the test needs.
async function measured(png, measure, options = {}) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([base64, body, options]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const {data} = context.getImageData(0, 0, bitmap.width, bitmap.height);
      return new Function(`return ${body}`)()(data, bitmap.width, bitmap.height, options);
    }, [png.toString('base64'), measure.toString(), options]);
  } finally {
    await page.close();
  }
}

// In a shot of the sky over the left bar and on into the play area from `edge`: the most
// the mean colour of n x n blocks of clear sky (bluish, not a cloud's white) changes from
// each block to the one below it (least and most) and to its right, and the most it
// changes from the 8 columns before the edge to the 8 after, n rows at a time.
function skySteps(data, width, height, {n, edge}) {
  const at = (x, y, c) => data[4 * (y * width + x) + c];
  const sky = (x, y) => at(x, y, 2) >= 230 && at(x, y, 0) < 220;
  const blocks = [];
  for (let by = 0; by + n <= height; by += n) {
    const row = [];
    for (let bx = 0; bx + n <= edge; bx += n) {
      let clear = true;
      const sum = [0, 0, 0];
      for (let y = by; y < by + n; ++y)
        for (let x = bx; x < bx + n; ++x) {
          clear &&= sky(x, y);
          for (let c = 0; c < 3; ++c) sum[c] += at(x, y, c);
        }
      row.push(clear ? sum.map((v) => v / (n * n)) : null);
    }
    blocks.push(row);
  }
  const steps = {down: [Infinity, -Infinity], across: 0, edge: 0, blocks: 0};
  for (const [i, row] of blocks.entries())
    for (const [j, block] of row.entries()) {
      if (!block) continue;
      ++steps.blocks;
      const below = blocks[i + 1] && blocks[i + 1][j], right = row[j + 1];
      for (let c = 0; c < 3; ++c) {
        if (below) {
          steps.down[0] = Math.min(steps.down[0], below[c] - block[c]);
          steps.down[1] = Math.max(steps.down[1], below[c] - block[c]);
        }
        if (right) steps.across = Math.max(steps.across, Math.abs(right[c] - block[c]));
      }
    }
  const sides = [[edge - 10, edge - 2], [edge + 2, edge + 10]];
  for (let by = 0; by + n <= height; by += n) {
    const clear = sides.every(([from, to]) => {
      for (let y = by; y < by + n; ++y)
        for (let x = from; x < to; ++x) if (!sky(x, y)) return false;
      return true;
    });
    for (let c = 0; clear && c < 3; ++c) {
      const [outside, inside] = sides.map(([from, to]) => {
        let sum = 0;
        for (let y = by; y < by + n; ++y)
          for (let x = from; x < to; ++x) sum += at(x, y, c);
        return sum / (n * (to - from));
      });
      steps.edge = Math.max(steps.edge, Math.abs(inside - outside));
    }
  }
  return steps;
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

// The freedom screen's sky goes on into the bars of a 21:9 screen as the eye sees it
// (blocks the size of the dither's pattern as drawn there, 8 texels of a bleed kept at
// half its pixels): lighter downwards by small steps, one colour across, where a 16-bit
// sky without dither steps in bands 8 levels apart; and on into the play area without an
// edge. From the top of the play area, where the sky's gradient starts, to the hills.
test('a 21:9 screen, the freedom screen: the sky in the bars has no bands and no edge', async () => {
  const {page, context} = await b.openGame(browser, server, {
    query: '?scene=FinalDoneScene',
    screen: {viewport: {width: 2560, height: 1080}, deviceScaleFactor: 1, isMobile: false,
             hasTouch: false}});
  await b.waitForScreen(page, 'FinalDoneScene');
  await b.waitForSteps(page, 30);
  const area = await b.playArea(page);
  const scale = area.height / 768;
  const clip = {x: 0, y: Math.ceil(area.y), width: Math.floor(area.x) + 16,
                height: Math.floor(500 * scale)};
  const n = Math.round(16 * scale);
  const steps = await measured(await page.screenshot({clip}), skySteps, {n, edge: Math.round(area.x)});
  console.log(`the sky in ${n} px blocks: ${JSON.stringify(steps)}`);
  assert.ok(steps.blocks > 100, `too little clear sky: ${steps.blocks} blocks`);
  assert.ok(steps.down[0] >= -1, `the sky darkens downwards: ${steps.down[0]}`);
  assert.ok(steps.down[1] <= 4.5, `the sky steps in bands: ${steps.down[1]}`);
  assert.ok(steps.across <= 2, `the sky changes across: ${steps.across}`);
  assert.ok(steps.edge <= 1.5, `an edge where the play area begins: ${steps.edge}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});
