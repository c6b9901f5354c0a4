// Screenshots of the web build for a person to look at: a phone in landscape (the menu
// and the map task), a tablet (the hammer task), a phone held upright (the rotate
// overlay), every screen on four screens of other shapes, bars and all (in screens/), and
// the banner on three (the ad network's script answered by the tests' stand-in).
//   node tests/web/screenshots.mjs [FOLDER]   (default build/web/screenshots)
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import * as ads from './ad_network.mjs';
import * as b from './browser.mjs';

const folder = process.argv[2] || join(b.SITE, '../screenshots');
const shots = [
  {file: 'phone_menu.png', deviceName: b.PHONE, query: ''},
  {file: 'phone_map_task.png', deviceName: b.PHONE, query: '?scene=TheMapView'},
  {file: 'phone_map_task_fill.png', deviceName: b.PHONE, query: '?fill&scene=TheMapView'},
  {file: 'tablet_hammer_task.png', deviceName: b.TABLET, query: '?scene=TheHammerScene'},
  {file: 'phone_portrait.png', deviceName: 'Pixel 7', query: '', upright: true},
];

const SCREENS = ['HelloWorld', 'NewsPaperScene', 'HowToPlayScene', 'ThePlanScene',
                 'DayLeftScene', 'TheMapView', 'TheHammerScene', 'GrillScene',
                 'ThedrillingScene', 'theMoreDrillingScene', 'BustedScene', 'FinalDoneScene'];
const SIZES = [
  {name: 'phone_844x390', screen: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3}},
  {name: 'phone_640x320', screen: {viewport: {width: 640, height: 320}, deviceScaleFactor: 2}},
  {name: 'tablet_1024x768', screen: {viewport: {width: 1024, height: 768}, deviceScaleFactor: 2}},
  {name: 'wide_2560x1080', screen: {viewport: {width: 2560, height: 1080}, deviceScaleFactor: 1}},
];
for (const size of SIZES)
  for (const scene of SCREENS)
    shots.push({file: `screens/${size.name}_${scene}.png`, query: `?scene=${scene}`,
                deviceName: b.PHONE, screen: size.screen});

const desktop = {deviceName: 'Desktop Chrome', ads: true};
shots.push(
  {file: 'banner_phone_844x390.png', ads: true, deviceName: b.PHONE,
   screen: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3}},
  {file: 'banner_tall_800x900.png', ...desktop, screen: {viewport: {width: 800, height: 900}}},
  {file: 'banner_wide_2560x1080.png', ...desktop, screen: {viewport: {width: 2560, height: 1080}}});

mkdirSync(join(folder, 'screens'), {recursive: true});
const browser = await b.launchBrowser();
const server = await b.startServer();
const withAds = ads.siteWithAds();
const adServer = await b.startServer(withAds.site);
try {
  for (const shot of shots) {
    const at = shot.ads ? adServer : server;
    const prepare = (context) =>
      ads.keepOffSite(context, new URL(at.url).origin, {script: withAds.script});
    const {page, context} = await b.openGame(browser, at, {...shot, prepare});
    if (shot.upright) await b.pause(2500); // the overlay's phone has turned
    else await b.waitForSteps(page, 120);
    // (As a clip: headless Chromium's capture of the whole page leaves the canvas black
    // where an opaque element over it, the banner's, stands mirrored top to bottom.)
    await page.screenshot({path: join(folder, shot.file), clip: {x: 0, y: 0, ...page.viewportSize()}});
    console.log(join(folder, shot.file));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  adServer.close();
  withAds.remove();
}
