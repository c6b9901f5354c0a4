// The running game as the page's parts see it: whether its program has started, and what
// holds it. A held game waits as in the background (no steps, no sound); it is held
// while any part holds it, each by its own reason.
export function createGame(view) {
  let started = false;
  const holds = new Set();
  const tell = () => view.Module._stage_web_hold(holds.size ? 1 : 0);
  return {
    started: () => started,
    start() {
      started = true;
      if (holds.size) tell();
    },
    hold(reason, held) {
      const was = holds.size > 0;
      if (held) holds.add(reason);
      else holds.delete(reason);
      if (started && was !== holds.size > 0) tell();
    },
  };
}
