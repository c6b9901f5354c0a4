// What drawing the canvas at the art's own resolution does to the picture: each screen
// held at one step, in a build before (its canvas at the screen's full resolution) and in
// this one, at the default sharpness and at the sharpness of a few factors of the art's
// resolution (through ?dpr=), on a few screens; the peak signal-to-noise ratio of this
// build's play area against the one before's, and the backing store's pixels. The shots
// go to build/web/sharpness/ for a person to read every word on.
//
//   node bench/web-sharpness.mjs --before SITE
//
// Needs the web builds (this one's and SITE, the build/web/site of a worktree at an older
// commit) and playwright-core (npm ci --prefix tests/web).
import {mkdirSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {SITE, launchBrowser, startServer} from '../tests/web/browser.mjs';
import {differences} from '../tests/web/pictures.mjs';

const SHOTS = join(dirname(fileURLToPath(import.meta.url)), '../build/web/sharpness');
const WINDOWS = [
  {name: 'phone 844 x 390 at 3', width: 844, height: 390, ratio: 3, touch: true},
  {name: 'small phone 640 x 320 at 3', width: 640, height: 320, ratio: 3, touch: true},
  {name: 'tablet 1024 x 768 at 2', width: 1024, height: 768, ratio: 2, touch: true},
];
// Each held at a step where it shows what a player reads: the menu dropped in, the plan
// board's next button grown in and its arrow shown, the map task with its clock and
// calendar.
const SCREENS = [
  {name: 'menu', scene: 'HelloWorld', step: 240},
  {name: 'plan board', scene: 'ThePlanScene', step: 90},
  {name: 'map task', scene: 'TheMapView', step: 120},
];
// Backing pixels to an art pixel; null: this build's default.
const FACTORS = [null, 1.25, 1.5];

// Holds the game (as a cover does) at the first animation frame that finds it at
// `window.holdAt` steps or more: the canvas keeps the frame of that step.
function holdAtStep() {
  const look = () => {
    const hook = window.fourteenDays;
    if (hook && hook.started() && hook.step() >= window.holdAt) {
      window.Module._stage_web_hold(1);
      window.heldAt = hook.step();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function shoot(browser, url, window, screen) {
  const context = await browser.newContext({
    viewport: {width: window.width, height: window.height}, deviceScaleFactor: window.ratio,
    isMobile: window.touch, hasTouch: window.touch,
  });
  try {
    await context.addInitScript(`window.holdAt = ${screen.step};`);
    await context.addInitScript(holdAtStep);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.heldAt !== undefined, null, {timeout: 60000});
    await page.waitForTimeout(300);
    const found = await page.evaluate(() => ({
      step: window.heldAt, screen: window.fourteenDays.screen(), area: window.fourteenDays.playArea(),
      pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    }));
    return {...found, shot: await page.screenshot({scale: 'device'})};
  } finally {
    await context.close();
  }
}

async function main() {
  const args = process.argv.slice(2);
  const at = args.indexOf('--before');
  if (at < 0) throw new Error('usage: node bench/web-sharpness.mjs --before SITE');
  const servers = {before: await startServer(args[at + 1]), now: await startServer(SITE)};
  const browser = await launchBrowser();
  mkdirSync(SHOTS, {recursive: true});
  try {
    console.log('| window | screen | sharpness | backing store | PSNR against before |');
    console.log('|---|---|---|---:|---:|');
    for (const window of WINDOWS) {
      const cssPerArtPixel = Math.min(window.width / 1024, window.height / 768);
      for (const screen of SCREENS) {
        const query = `?nosw&scene=${screen.scene}`;
        const before = await shoot(browser, servers.before.url + query, window, screen);
        const file = (what) => join(SHOTS, `${window.width}x${window.height}@${window.ratio} ` +
                                           `${screen.name} ${what}.png`);
        writeFileSync(file('before'), before.shot);
        for (const factor of FACTORS) {
          const dpr = factor && Math.min(window.ratio, factor / cssPerArtPixel);
          const now = await shoot(browser, servers.now.url + query + (dpr ? `&dpr=${dpr}` : ''),
                                  window, screen);
          const what = factor ? `${factor} x the art` : 'default';
          writeFileSync(file(what), now.shot);
          const d = await differences(browser, now.shot, before.shot);
          const held = now.step === before.step && now.screen === screen.scene ? '' :
            ` (held at ${now.step} and ${before.step}!)`;
          console.log(`| ${window.name} | ${screen.name}${held} | ${what} | ` +
                      `${now.pixels.join(' x ')} (before ${before.pixels.join(' x ')}) | ` +
                      `${d.sameSize ? d.psnr.toFixed(1) + ' dB' : 'sizes differ'} |`);
        }
      }
    }
    console.log(`\nThe shots: ${SHOTS}`);
  } finally {
    await browser.close();
    for (const server of Object.values(servers)) server.close();
  }
}

await main();
