// The game's ad requests answered through the ad network (ad_network.js), where the site
// has set its publisher id (config.json, ad_settings.js) and this build's start page lets
// the network in (its Content-Security-Policy, written when the site is built: `ads` in
// the build's facts, with the network's script). The script is added only once the
// game's first frame is drawn, so it costs the first frame nothing. The interstitials
// become the network's breaks (ad_breaks.js), the banner its display unit (banner.js);
// more games is more_games.js's.
import {createAdBreaks} from './ad_breaks.js';
import {loadNetwork} from './ad_network.js';
import {createBanner} from './banner.js';

// `hook` is the page's hook; `playArea()` where the play area is on the page; `clear()`
// the boxes of the page's own buttons, which the banner keeps clear of.
export function setUpAds({view, build, events, game, hook, playArea, clear}) {
  let settings = null, drawn = false, bannerWanted = false;
  let breaks = null, banner = null;
  const placeBanner = () => {
    if (banner && bannerWanted) banner.place();
  };
  const start = () => {
    if (!settings || !settings.client || !drawn) return;
    if (!build.ads) {
      view.console.warn('Ads: config.json sets "adClient", but this build\'s start page keeps the ' +
                        'ad network out (build the site with it set: hosts/web/README.md)');
      return;
    }
    const {client, slot, test} = settings;
    const network = loadNetwork({view, script: build.ads.script, client, test});
    const soundOn = () => {
      const state = hook.state();
      return state ? state.MUSIC === 1 : null;
    };
    breaks = createAdBreaks({view, network, game, screen: hook.screen, step: hook.step, soundOn});
    if (slot) banner = createBanner({view, network, client, slot, test, playArea, clear});
    placeBanner();
  };
  view.addEventListener('fourteendays:admob-interstitial', () => {
    if (breaks) breaks.requested();
  });
  view.addEventListener('fourteendays:banner', () => {
    bannerWanted = true;
    placeBanner();
  });
  events.on('layout', placeBanner);
  events.on('drawn', () => {
    drawn = true;
    start();
  });
  return {
    // The site's ad settings, once config.json is read.
    configure(ads) {
      settings = ads;
      start();
    },
  };
}
