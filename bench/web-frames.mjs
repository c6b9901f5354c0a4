// Frames and steps in the web build, in Debian's headless Chromium (its animation frames
// come at 60 Hz): for SECONDS of the main menu, how many steps each animation frame ran,
// and the intervals between the frames' timestamps as the page reads them.
//
//   node bench/web-frames.mjs [SECONDS] [--intervals]
//
// --intervals also prints the intervals, in milliseconds. Needs the web build and
// playwright-core, as bench/web-bench.mjs does; FOURTEEN_DAYS_SITE names another site.
import {PHONE, device, launchBrowser, startServer} from '../tests/web/browser.mjs';

const seconds = Number(process.argv.find((a) => /^\d+(\.\d+)?$/.test(a)) || 10);
const printIntervals = process.argv.includes('--intervals');

// Set before the page's scripts: once the game has stepped, a loop of its own notes each
// animation frame's timestamp and the game's step count. Having asked for frames first,
// its callback runs before the game's in every frame: a reading holds the steps up to
// the frame before.
function watchFrames(frames) {
  window.frames_ = [];
  const look = (now) => {
    const hook = window.fourteenDays;
    const step = hook && hook.started() ? hook.step() : 0;
    if (step > 0) window.frames_.push([now, step]);
    if (window.frames_.length <= frames + 1) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({...(await device(PHONE))});
  await context.addInitScript(watchFrames, Math.round(seconds * 60));
  const page = await context.newPage();
  await page.goto(server.url + '?nosw');
  await page.waitForFunction((n) => window.frames_.length > n + 1, Math.round(seconds * 60),
                             {timeout: seconds * 1000 + 60000, polling: 500});
  const frames = await page.evaluate(() => window.frames_);
  const steps = [], intervals = []; // of each frame, and since the frame before it
  for (let i = 2; i < frames.length; ++i) {
    steps.push(frames[i][1] - frames[i - 1][1]);
    intervals.push(frames[i - 1][0] - frames[i - 2][0]);
  }
  const count = {};
  for (const s of steps) count[s] = (count[s] || 0) + 1;
  const sorted = [...intervals].sort((a, b) => a - b);
  const time = intervals.reduce((a, b) => a + b, 0) / 1000;
  console.log(`${steps.length} frames in ${time.toFixed(2)} s (${(steps.length / time).toFixed(2)} a ` +
              `second), ${steps.reduce((a, b) => a + b, 0)} steps`);
  console.log('steps in a frame: ' +
              Object.keys(count).map((s) => `${s}: ${count[s]} frames`).join(', '));
  console.log(`frames that ran a step: ${steps.filter((s) => s > 0).length} of ${steps.length}`);
  const median = sorted[sorted.length >> 1];
  console.log(`intervals: ${sorted[0].toFixed(2)} to ${sorted[sorted.length - 1].toFixed(2)} ms, ` +
              `median ${median.toFixed(2)} ms`);
  // A frame that came after n display frames (the browser missed some) should run n steps.
  const off = steps.filter((s, i) => s !== Math.max(1, Math.round(intervals[i] / median)));
  console.log(`frames whose steps differ from the display frames they came after: ${off.length}`);
  if (printIntervals) console.log(intervals.map((t) => t.toFixed(1)).join(', '));
} finally {
  await browser.close();
  server.close();
}
