// The site's ad settings in config.json (hosts/web/README.md): "adClient", its publisher
// id with the ad network ("ca-pub-" and digits); "adSlot", the slot id (digits) of the
// display unit the banner shows; "adTest": true asks the network for test ads. With no
// publisher id there are no ads, and nothing is asked of the network.
export const NO_ADS = {client: null, slot: null, test: false};

const CLIENT = /^ca-pub-[0-9]{1,24}$/;
const SLOT = /^[0-9]{1,24}$/;
const unset = (value) => value === undefined || value === null || value === '';

// The ad settings of `settings` (config.json's object); a value that is set but is not
// one is refused with a line on `console`.
export function readAdSettings(settings, console) {
  const {adClient, adSlot, adTest} = settings;
  if (unset(adClient)) return NO_ADS;
  if (typeof adClient !== 'string' || !CLIENT.test(adClient)) {
    console.warn('config.json: "adClient" is not a publisher id ("ca-pub-" and digits), so no ads are asked for');
    return NO_ADS;
  }
  let slot = null;
  if (!unset(adSlot)) {
    if (SLOT.test(String(adSlot))) slot = String(adSlot);
    else console.warn('config.json: "adSlot" is not a slot id (digits), so no banner is shown');
  }
  return {client: adClient, slot, test: adTest === true};
}
