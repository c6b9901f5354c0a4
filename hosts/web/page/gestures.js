// The browser's own gestures stay out of the game: no scrolling, zoom, pull-to-refresh,
// selection, long-press menu or magnifier.
export function keepGesturesOut(document) {
  const stop = (e) => e.preventDefault();
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('gesturestart', stop, {passive: false});
  document.addEventListener('dblclick', stop);
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
}
