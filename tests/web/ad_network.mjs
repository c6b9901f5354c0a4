// The ad network as the browser tests have it. It cannot be reached from here, so its
// script's address is answered by the test browser's request routing: with the stand-in
// (ad_stand_in.js) or a way of failing; every other address off the site is refused.
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import * as b from './browser.mjs';

const STAND_IN = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'ad_stand_in.js'), 'utf8');

export const CLIENT = 'ca-pub-0000000000000000';
// The site's settings with ads, as a site writes them.
export const WITH_ADS = {moreGames: null, adClient: CLIENT, adSlot: '1234567890', adTest: true};

// A site built with WITH_ADS, whose start page lets the network in; `remove()` when done.
export function siteWithAds() {
  const built = b.assembleSite({config: WITH_ADS});
  return {...built, script: b.siteBuild(built.site).ads.script};
}

// How the network's script is answered: the stand-in, or a script that fails.
const served = (body) => (route) => route.fulfill({
  status: 200, contentType: 'text/javascript; charset=utf-8',
  headers: {'Access-Control-Allow-Origin': '*'}, body,
});
export const NETWORK = {
  'stand-in': served(STAND_IN),
  missing: (route) => route.fulfill({status: 404, contentType: 'text/plain', body: 'not found'}),
  blocked: (route) => route.abort('blockedbyclient'),
  throwing: served('throw new Error("the stand-in breaks");'),
};

// Every request `context` makes off the site at `origin` answered here: the network's
// script (`script`, with its query) by `network` (NETWORK's, or a function of the route),
// anything else refused. Returns the list of those requests' addresses, as they are made.
export async function keepOffSite(context, origin, {script, network = 'stand-in'} = {}) {
  const offSite = [];
  context.on('request', (request) => {
    if (new URL(request.url()).origin !== origin) offSite.push(request.url());
  });
  const answer = typeof network === 'function' ? network : NETWORK[network];
  await context.route((url) => url.origin !== origin, (route) =>
    script && route.request().url().startsWith(script + '?') ? answer(route) : route.abort());
  return offSite;
}
