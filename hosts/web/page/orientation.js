// A phone held upright shows the rotate cover, and the game waits behind it as in the
// background: the day clock must not run while the player cannot see it.
function isUpright(view) {
  return view.innerHeight > view.innerWidth && view.matchMedia('(pointer: coarse)').matches;
}

export function followOrientation({view, events, covers, game}) {
  events.on('layout', () => {
    const upright = isUpright(view);
    covers.rotate(upright);
    game.hold('upright', upright);
  });
}
