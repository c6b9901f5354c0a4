// The game asks for more games when a touch begins on its button, at the next step, after
// the browser's touch event. A page may open a tab only in a gesture, so the address
// (`address()`, the site's, or null) opens as that finger (or button, or key) is let go,
// which counts as one, or at once if it already has been. With no address the first
// request is said on the console, and nothing opens.
export function setUpMoreGames(view, address) {
  let fingers = 0, mouse = false, key = false, asked = false, told = false;
  const open = () => view.open(address(), '_blank', 'noopener');
  view.addEventListener('fourteendays:chartboost-interstitial', () => {
    if (address()) {
      if (fingers || mouse || key) asked = true;
      else open();
    } else if (!told) {
      told = true;
      view.console.info('More games: no address is set ("moreGames" in config.json), so nothing opens');
    }
  });
  const follow = (type, change) => {
    view.addEventListener(type, (e) => {
      change(e);
      if (asked && !/start|down/.test(type)) {
        asked = false;
        open();
      }
    }, {capture: true, passive: true});
  };
  follow('touchstart', (e) => { fingers = e.touches.length; });
  follow('touchend', (e) => { fingers = e.touches.length; });
  follow('touchcancel', (e) => { fingers = e.touches.length; });
  follow('mousedown', () => { mouse = true; });
  follow('mouseup', () => { mouse = false; });
  follow('keydown', () => { key = true; });
  follow('keyup', () => { key = false; });
}
