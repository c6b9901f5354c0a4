// The player's pause: a button beside the full-screen button, and a cover over the paused
// game that says how to go on. The pause itself is the game host's, which Escape, P and a
// gamepad's Start make as well: the page asks for it, and hears it start and end
// ("stage:paused", "stage:resumed"). A tap or click on the cover goes on, and is no touch
// for the game (the cover, not the canvas, has it); any key or button goes on through the
// host.
export function setUpPause({view, canvas, events, game}) {
  const document = view.document;
  const button = document.getElementById('pause');
  const cover = document.getElementById('paused');
  const ask = (paused) => {
    if (game.started()) view.Module._stage_web_pause(paused ? 1 : 0);
    canvas.focus();
  };
  button.addEventListener('click', () => ask(true));
  // With the tap's click, its last event: the cover is there for all of them, the mouse
  // events a browser makes of a finger among them, so none reaches the canvas.
  cover.addEventListener('click', () => ask(false));
  view.addEventListener('stage:paused', () => { cover.hidden = false; });
  view.addEventListener('stage:resumed', () => { cover.hidden = true; });
  // The cover's picture is no part of the first frame.
  events.on('drawn', () => { cover.querySelector('img').src = 'pause-cover.png'; });
}
