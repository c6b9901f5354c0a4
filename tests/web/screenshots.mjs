// Screenshots of the web build for a person to look at: a phone in landscape (the menu
// and the map task), a tablet (the hammer task) and a phone held upright (the rotate
// overlay).   node tests/web/screenshots.mjs [FOLDER]   (default build/web/screenshots)
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import * as b from './browser.mjs';

const folder = process.argv[2] || join(b.SITE, '../screenshots');
const shots = [
  {file: 'phone_menu.png', deviceName: b.PHONE, query: ''},
  {file: 'phone_map_task.png', deviceName: b.PHONE, query: '?scene=TheMapView'},
  {file: 'phone_map_task_fill.png', deviceName: b.PHONE, query: '?fill&scene=TheMapView'},
  {file: 'tablet_hammer_task.png', deviceName: b.TABLET, query: '?scene=TheHammerScene'},
  {file: 'phone_portrait.png', deviceName: 'Pixel 7', query: '', upright: true},
];

mkdirSync(folder, {recursive: true});
const browser = await b.launchBrowser();
const server = await b.startServer();
try {
  for (const shot of shots) {
    const {page, context} = await b.openGame(browser, server, shot);
    if (shot.upright) await b.pause(2500); // the overlay's phone has turned
    else await b.waitForSteps(page, 120);
    await page.screenshot({path: join(folder, shot.file)});
    console.log(join(folder, shot.file));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
