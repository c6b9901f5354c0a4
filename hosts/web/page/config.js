// The site's own settings, from config.json beside the page (hosts/web/README.md): a
// "moreGames" http(s) address that the game's more-games button opens in a new tab, and
// the ad network's (ad_settings.js). None is built in; without one, nothing opens. Read
// at each start from the server, never from a cache: it is not part of the build.
import {NO_ADS, readAdSettings} from './ad_settings.js';

export const NO_SETTINGS = {moreGames: null, ads: NO_ADS};

// `text` as an absolute http(s) address, a relative one taken against `base`; else null.
export function httpAddress(text, base) {
  try {
    const url = new URL(text, base);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch (e) {
    return null;
  }
}

// The settings of the config.json at `base`: always answers, with NO_SETTINGS where the
// file is missing or unreadable; an address that is not an http(s) one in a string (a
// number, true, an object or an array is none) is said on `console`.
export function readConfig(fetch, base, console) {
  return fetch(new URL('config.json', base).href, {cache: 'no-cache'}).then((response) =>
    response.ok ? response.json() : {}
  ).then((settings) => {
    if (!settings || typeof settings !== 'object') return NO_SETTINGS;
    const ads = readAdSettings(settings, console);
    const address = settings.moreGames;
    if (address === undefined || address === null || address === '') return {moreGames: null, ads};
    const moreGames = typeof address === 'string' ? httpAddress(address, base) : null;
    if (!moreGames)
      console.warn('config.json: "moreGames" is not an http(s) address, so nothing opens');
    return {moreGames, ads};
  }).catch(() => NO_SETTINGS);
}
