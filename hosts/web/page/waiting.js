// While the running screen waits for a picture still on its way, the game takes no steps
// and the canvas keeps its last frame (the host says so with stage:waiting). A wait of a
// moment goes unseen; one longer than SHOWN_AFTER shows a small "Loading…" over the middle
// of the play area, until the picture is in.
export const SHOWN_AFTER = 1000; // milliseconds

// `view` raises the host's events and gives the timers; `element` is the indicator.
export function showWaiting(view, element) {
  let timer = null;
  view.addEventListener('stage:waiting', (e) => {
    view.clearTimeout(timer);
    timer = null;
    if (e.detail && e.detail.waiting) timer = view.setTimeout(() => { element.hidden = false; }, SHOWN_AFTER);
    else element.hidden = true;
  });
}
