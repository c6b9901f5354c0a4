// The canvas fills the window. The game draws its play area in it, 4:3 letterboxed and
// centred with the backdrops carried on into the bars, or over the whole of it with
// ?fill. The backing store is whole device pixels, so the picture stays sharp on dense
// screens. The game's visible area is always 1024 by 768, whatever the canvas.
export const VISIBLE = {width: 1024, height: 768};
const LARGEST = 4096;

// The canvas for a window of `width` by `height` CSS pixels at `ratio` device pixels to
// one: its backing store in whole device pixels, and its size and place in CSS pixels,
// centred on whole device pixels.
export function canvasFor(width, height, ratio) {
  const pixelsWide = Math.max(1, Math.min(LARGEST, Math.floor(width * ratio)));
  const pixelsHigh = Math.max(1, Math.min(LARGEST, Math.floor(height * ratio)));
  const cssWide = pixelsWide / ratio, cssHigh = pixelsHigh / ratio;
  return {pixelsWide, pixelsHigh, cssWide, cssHigh,
          left: Math.round((width - cssWide) / 2 * ratio) / ratio,
          top: Math.round((height - cssHigh) / 2 * ratio) / ratio};
}

export function fitCanvas(canvas, view) {
  const fit = canvasFor(view.innerWidth, view.innerHeight, view.devicePixelRatio || 1);
  if (canvas.width !== fit.pixelsWide) canvas.width = fit.pixelsWide;
  if (canvas.height !== fit.pixelsHigh) canvas.height = fit.pixelsHigh;
  canvas.style.width = fit.cssWide + 'px';
  canvas.style.height = fit.cssHigh + 'px';
  canvas.style.left = fit.left + 'px';
  canvas.style.top = fit.top + 'px';
}

// The play area in a backing store of `width` by `height` pixels, as the game places it:
// in whole pixels, centred; with `fill`, the whole of it.
export function playAreaIn(width, height, fill) {
  if (fill) return {x: 0, y: 0, width, height};
  const scale = Math.min(width / VISIBLE.width, height / VISIBLE.height);
  const wide = Math.min(width, Math.max(1, Math.round(VISIBLE.width * scale)));
  const high = Math.min(height, Math.max(1, Math.round(VISIBLE.height * scale)));
  return {x: Math.floor((width - wide) / 2), y: Math.floor((height - high) / 2),
          width: wide, height: high};
}

// Where the play area is on the page, in CSS pixels.
export function playAreaOnPage(canvas, fill) {
  const r = canvas.getBoundingClientRect();
  const area = playAreaIn(canvas.width, canvas.height, fill);
  const sx = r.width / canvas.width, sy = r.height / canvas.height;
  return {x: r.left + area.x * sx, y: r.top + area.y * sy,
          width: area.width * sx, height: area.height * sy};
}

// The four bars around the play area `area` on a `screen` of the window's size, as boxes
// on the page: the side bars the screen's height, the top and bottom ones its width. A
// side with no bar has a box with no width or no height.
export function barsAround(area, screen) {
  const right = area.x + area.width, below = area.y + area.height;
  return {
    left: {x: 0, y: 0, width: area.x, height: screen.height},
    right: {x: right, y: 0, width: screen.width - right, height: screen.height},
    top: {x: 0, y: 0, width: screen.width, height: area.y},
    bottom: {x: 0, y: below, width: screen.width, height: screen.height - below},
  };
}

// A box in the visible area's coordinates (origin bottom-left) as a box on the page.
export function pageBox(area, box) {
  const sx = area.width / VISIBLE.width, sy = area.height / VISIBLE.height;
  return {x: area.x + box.x * sx, y: area.y + (VISIBLE.height - box.y - box.height) * sy,
          width: box.width * sx, height: box.height * sy};
}
