// The start page's options: ?fill (alone, or =1 or =true) stretches the play area over the
// whole screen instead of letterboxing it; ?scene=CLASS opens that screen once the game runs
// (TheMapView, BustedScene, ...); ?nosw goes without the offline worker.
export function readOptions(search) {
  const params = new URLSearchParams(search);
  const fill = params.get('fill');
  return {fill: fill === '' || fill === '1' || fill === 'true', scene: params.get('scene'),
          worker: !params.has('nosw')};
}

// ?scene= opens a screen only by one of the game's class names; anything else is said
// once on the console, shortened, and let be.
export function openScene(hook, name, console) {
  if (hook.open(name)) return;
  const shown = name.length > 40 ? name.slice(0, 40) + '…' : name;
  console.warn('?scene=' + shown + ' names no screen of the game; the game starts as usual');
}
