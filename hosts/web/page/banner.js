// The game's banner: one display unit of the ad network, of a standard size, in a bar
// beside the play area where one fits there (never over the play area, nor over the
// page's own buttons); where none fits (a 4:3 screen, ?fill) there is no banner. The
// game asks for it on the main menu and never asks to hide it, so once shown it stays
// for the visit, following the layout: a unit of another size where its own no longer
// fits (each size asked of the network once, and kept).
import {barsAround} from './layout.js';

// The network's standard sizes, the largest first: the tall ones fit side bars, the wide
// ones the top and bottom.
export const BANNER_SIZES = [
  [300, 600], [160, 600], [336, 280], [970, 90], [300, 250], [120, 600], [728, 90],
  [200, 200], [320, 100], [120, 240], [468, 60], [320, 50],
];
// The least room left between the banner and a bar's edges, and the page's buttons.
export const GAP = 4;

// The banner's place and size in the bars around `area` on a `screen` of the window's
// size: the largest size that fits a bar, in the bar on the left, else below, right or
// above, centred there and clear of the boxes `clear` (on the page) by GAP; or null.
export function bannerSpot(area, screen, clear) {
  const bars = barsAround(area, screen);
  const order = [bars.left, bars.bottom, bars.right, bars.top];
  for (const [width, height] of BANNER_SIZES) {
    for (const bar of order) {
      if (bar.width < width + 2 * GAP || bar.height < height + 2 * GAP) continue;
      const spot = {x: Math.round(bar.x + (bar.width - width) / 2),
                    y: Math.round(bar.y + (bar.height - height) / 2), width, height};
      if (clear.every((box) => spot.x + width + GAP <= box.x || box.x + box.width + GAP <= spot.x ||
                               spot.y + height + GAP <= box.y || box.y + box.height + GAP <= spot.y))
        return spot;
    }
  }
  return null;
}

// `network` is loadNetwork's; `slot` the display unit's id; `playArea()` where the play
// area is on the page; `clear()` the boxes of the page's buttons.
export function createBanner({view, network, client, slot, test, playArea, clear}) {
  const document = view.document;
  const units = new Map();
  const bar = document.createElement('div');
  bar.id = 'banner';
  bar.hidden = true;
  document.body.appendChild(bar);
  // The unit of that size; a new one only while the network works.
  const unitOf = (width, height) => {
    const size = width + 'x' + height;
    if (units.has(size) || !network.usable()) return units.get(size) || null;
    const unit = document.createElement('ins');
    unit.className = 'adsbygoogle';
    unit.style.display = 'inline-block';
    unit.style.width = width + 'px';
    unit.style.height = height + 'px';
    unit.setAttribute('data-ad-client', client);
    unit.setAttribute('data-ad-slot', slot);
    if (test) unit.setAttribute('data-adtest', 'on');
    bar.appendChild(unit);
    units.set(size, unit);
    network.push({});
    return unit;
  };
  return {
    place() {
      const spot = bannerSpot(playArea(), {width: view.innerWidth, height: view.innerHeight}, clear());
      const shown = spot && unitOf(spot.width, spot.height);
      for (const unit of units.values()) unit.style.display = unit === shown ? 'inline-block' : 'none';
      bar.hidden = !shown;
      if (!shown) return;
      bar.style.left = spot.x + 'px';
      bar.style.top = spot.y + 'px';
    },
  };
}
