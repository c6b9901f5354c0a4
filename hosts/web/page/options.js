// The start page's options: ?fill (alone, or =1 or =true) stretches the play area over the
// whole screen instead of letterboxing it; ?scene=CLASS opens that screen once the game runs
// (TheMapView, BustedScene, ...); ?nosw goes without the offline worker; ?dpr=N draws the
// canvas at N device pixels to a CSS pixel, up to the screen's (?dpr=9: full sharpness on
// any screen), instead of at the art's own resolution. A ?dpr= that is no positive number
// is said on the console and let be.
export function readOptions(search, console) {
  const params = new URLSearchParams(search);
  const fill = params.get('fill');
  return {fill: fill === '' || fill === '1' || fill === 'true', scene: params.get('scene'),
          worker: !params.has('nosw'), dpr: pixelRatio(params.get('dpr'), console)};
}

function pixelRatio(text, console) {
  if (text === null) return null;
  const ratio = Number(text);
  if (text !== '' && ratio > 0 && Number.isFinite(ratio)) return ratio;
  console.warn('?dpr=' + text.slice(0, 20) + ' is no positive number; the canvas is drawn as usual');
  return null;
}

// ?scene= opens a screen only by one of the game's class names; anything else is said
// once on the console, shortened, and let be.
export function openScene(hook, name, console) {
  if (hook.open(name)) return;
  const shown = name.length > 40 ? name.slice(0, 40) + '…' : name;
  console.warn('?scene=' + shown + ' names no screen of the game; the game starts as usual');
}
