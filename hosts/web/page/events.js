// How the page's parts tell each other what happened without knowing who listens. The
// page raises:
//   layout   the canvas has taken the window's size: a new play area
//   started  the game's program runs (the hook answers from now on)
//   drawn    the game's first frame is drawn whole
export function createEvents() {
  const listeners = {};
  return {
    on(name, listener) {
      (listeners[name] = listeners[name] || []).push(listener);
    },
    emit(name, detail) {
      for (const listener of listeners[name] || []) listener(detail);
    },
  };
}
