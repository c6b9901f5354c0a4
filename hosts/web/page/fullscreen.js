// The full-screen button, where the browser offers full screen (not in an installed app,
// which has the screen already), and the place of the page's own buttons (it and the
// pause button, together in `#corner`): in a bar beside the play area where one has room
// for them (one above the other in a bar beside it, side by side in a bar above or below),
// else side by side over a corner of the play area that none of the screen's buttons is in
// (looked up again while they are there, as screens and their buttons come and go); with
// no such corner they stay out of sight. Taking the page full screen locks landscape
// where the browser can.
import {barsAround, pageBox} from './layout.js';

// A button's side, and its distance from the play area's edges, the screen's buttons and
// the other button.
export const BUTTON = 40;
export const MARGIN = 8;

// The length of a row of `count` buttons.
const rowOf = (count) => count * BUTTON + (count - 1) * MARGIN;

// A spot for `count` buttons (their top-left corner) in the bars around `area` on a
// `screen` of the window's size, or null where no bar has room.
export function spotInBars(area, screen, count = 1) {
  const room = BUTTON + 4;
  const {left, right, top, bottom} = barsAround(area, screen);
  const high = area.y + MARGIN, wide = area.x + area.width - rowOf(count) - MARGIN;
  if (right.width >= room) return {x: right.x + (right.width - BUTTON) / 2, y: high};
  if (left.width >= room) return {x: (left.width - BUTTON) / 2, y: high};
  if (top.height >= room) return {x: wide, y: (top.height - BUTTON) / 2};
  if (bottom.height >= room) return {x: wide, y: bottom.y + (bottom.height - BUTTON) / 2};
  return null;
}

// The first corner of `area` (top right, top left, bottom right, bottom left) where a row
// of `count` buttons is clear of `buttons` (boxes on the page) by a margin, or null.
export function spotOnPlayArea(area, buttons, count = 1) {
  const long = rowOf(count);
  const left = area.x + MARGIN, right = area.x + area.width - long - MARGIN;
  const top = area.y + MARGIN, bottom = area.y + area.height - BUTTON - MARGIN;
  const corners = [{x: right, y: top}, {x: left, y: top}, {x: right, y: bottom},
                   {x: left, y: bottom}];
  return corners.find((spot) => buttons.every((box) =>
    spot.x + long + MARGIN <= box.x || box.x + box.width <= spot.x - MARGIN ||
    spot.y + BUTTON + MARGIN <= box.y || box.y + box.height <= spot.y - MARGIN)) || null;
}

// `playArea()` is where the play area is on the page; `screenButtons()` the boxes of the
// running screen's buttons in the visible area's coordinates.
export function setUpFullscreen({view, canvas, events, playArea, screenButtons}) {
  const document = view.document;
  const button = document.getElementById('fullscreen');
  const corner = document.getElementById('corner');
  const screen = () => ({width: view.innerWidth, height: view.innerHeight});
  const place = () => {
    const area = playArea();
    const count = Array.from(corner.children).filter((b) => !b.hidden).length;
    const inBar = spotInBars(area, screen(), count);
    const spot = inBar ||
                 spotOnPlayArea(area, screenButtons().map((box) => pageBox(area, box)), count);
    corner.style.visibility = spot ? '' : 'hidden';
    if (!spot) return;
    // Beside the play area, one above the other; above, below or over it, side by side.
    const beside = inBar && (spot.x >= area.x + area.width || spot.x + BUTTON <= area.x);
    corner.classList.toggle('column', !!beside);
    corner.style.left = spot.x + 'px';
    corner.style.top = spot.y + 'px';
  };
  events.on('layout', place);
  // While the button is over the play area, it follows the screen's buttons.
  events.on('started', () => view.setInterval(() => {
    if (!spotInBars(playArea(), screen())) place();
  }, 250));

  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  const enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
  const standalone = view.matchMedia('(display-mode: standalone)').matches ||
                     view.matchMedia('(display-mode: fullscreen)').matches;
  if (!request || !enabled || standalone) return;
  const follow = () => {
    button.hidden = !!(document.fullscreenElement || document.webkitFullscreenElement);
    place();
  };
  button.addEventListener('click', () => {
    const asked = request.call(root, {navigationUI: 'hide'});
    const lock = () => {
      const orientation = view.screen.orientation;
      if (orientation && orientation.lock) orientation.lock('landscape').catch(() => {});
    };
    if (asked && asked.then) asked.then(lock, () => {});
    else lock();
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', follow);
  document.addEventListener('webkitfullscreenchange', follow);
  follow();
}
