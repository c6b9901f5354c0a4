// What the page shows over the game: the loading screen with its bar, the cover that asks
// for the phone to be turned, and a message, with a retry button where trying again can
// help.
export const NO_WEBGL = 'Fourteen Days needs WebGL, which this browser has turned off or does not have.';
export const NOT_LOADED = 'The game could not be loaded. Check your connection and try again.';
export const STOPPED = 'The game stopped unexpectedly. Reload the page to play again.';

export function createCovers(document, reload) {
  const element = (id) => document.getElementById(id);
  const show = (id, shown) => { element(id).hidden = !shown; };
  element('retry').addEventListener('click', reload);
  return {
    // The loading bar at `percent`.
    progress(percent) {
      element('progress').style.width = percent + '%';
      element('status').textContent = 'Loading… ' + percent + '%';
    },
    // The loading screen stays until the game's first frame is drawn whole, and goes with
    // it, in the same animation frame: the canvas behind it is shown only then, so the
    // browser never composites it empty, and no fade keeps the frame from the player.
    loaded(canvas) {
      canvas.style.visibility = 'visible';
      show('loading', false);
    },
    // With nothing to load, no loading screen.
    nothingToLoad() { show('loading', false); },
    rotate(shown) { show('rotate', shown); },
    say(text, canRetry) {
      element('message-text').textContent = text;
      show('retry', !!canRetry);
      show('message', true);
    },
  };
}
