// The canvas fills the window. The game draws its play area in it, 4:3 letterboxed and
// centred with the backdrops carried on into the bars, or over the whole of it with
// ?fill. The game's visible area is always 1024 by 768, whatever the canvas: its art is
// drawn for that size, so the backing store has no more pixels than draw the play area at
// the art's own resolution, and the browser enlarges the canvas the rest of the way to
// the screen's pixels (?dpr= asks for more).
export const VISIBLE = {width: 1024, height: 768};
const LARGEST = 4096;
// How many backing pixels an art pixel gets at most. Measured against the canvas at the
// screen's full resolution (bench/web-sharpness.mjs): at 1 the picture keeps 43 dB and
// more, every word as readable, and a phone at 3 device pixels to one has 0.43 of the
// pixels to fill; at 1.25 or 1.5 the art is enlarged twice by no whole number, and the
// picture is softer (34-47 dB) for more pixels.
export const ART_SHARPNESS = 1;

// The device pixels the backing store gives a CSS pixel, for a window of `width` by
// `height` CSS pixels on a screen of `screenRatio` device pixels to one: the screen's own,
// but no more than draws the play area at ART_SHARPNESS times the art's resolution (with
// ?fill, along the side the art is enlarged least); `wanted` (?dpr=) instead, up to the
// screen's.
export function backingRatio(width, height, screenRatio, wanted) {
  if (wanted) return Math.min(wanted, screenRatio);
  const cssPerArtPixel = Math.min(width / VISIBLE.width, height / VISIBLE.height);
  return Math.min(screenRatio, ART_SHARPNESS / cssPerArtPixel);
}

// The canvas for a window of `width` by `height` CSS pixels with a backing store of
// `ratio` pixels to a CSS pixel: its backing store in whole pixels, and its size and place
// in CSS pixels, centred on whole device pixels of a screen of `screenRatio`.
export function canvasFor(width, height, ratio, screenRatio = ratio) {
  // A hair over, so a ratio made to fit a side exactly is not a pixel short by rounding.
  const pixels = (side) => Math.max(1, Math.min(LARGEST, Math.floor(side * ratio + 1e-6)));
  const pixelsWide = pixels(width), pixelsHigh = pixels(height);
  const cssWide = pixelsWide / ratio, cssHigh = pixelsHigh / ratio;
  return {pixelsWide, pixelsHigh, cssWide, cssHigh,
          left: Math.round((width - cssWide) / 2 * screenRatio) / screenRatio,
          top: Math.round((height - cssHigh) / 2 * screenRatio) / screenRatio};
}

// `wanted`: the ratio ?dpr= asks for, or none.
export function fitCanvas(canvas, view, wanted) {
  const screenRatio = view.devicePixelRatio || 1;
  const {innerWidth: width, innerHeight: height} = view;
  const fit = canvasFor(width, height, backingRatio(width, height, screenRatio, wanted),
                        screenRatio);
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
