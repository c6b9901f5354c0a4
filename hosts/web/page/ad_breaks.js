// The game's interstitials as the Ad Placement API's breaks: each request becomes
// adBreak({type: 'next', name}), named for the screen that asked (its class name). While
// an ad shows (beforeAd to afterAd) the game is held as in the background: no steps, no
// sound, and no catching up afterwards. The game is never told: with no ad, or after one,
// it goes on from the step it was at. An ad that has not ended after STUCK_LIMIT lets the
// game go and ends the ads for the visit. The network's sound follows the game's sound
// button (MUSIC).
export const STUCK_LIMIT = 60000; // ms: longer than any interstitial the network shows

// `network` is loadNetwork's; `game` holds the game; `screen()`, `step()` and
// `soundOn()` read the running game (null before it runs).
export function createAdBreaks({view, network, game, screen, step, soundOn}) {
  const showing = new Set();
  // Before the game runs, its sound is on.
  const soundNow = () => (soundOn() === false ? 'off' : 'on');
  let sound = soundNow();
  network.push({preloadAdBreaks: 'on', sound});
  const followSound = () => {
    if (soundNow() === sound) return;
    sound = soundNow();
    network.push({sound});
  };
  view.setInterval(followSound, 500);

  const ask = (name) => {
    if (!network.ready()) return; // asked before the script ran: let go, not shown late
    followSound();
    const ad = {};
    const end = () => {
      if (!showing.delete(ad)) return;
      view.clearTimeout(ad.limit);
      game.hold('ad', showing.size > 0);
    };
    network.push({
      type: 'next',
      name,
      beforeAd() {
        if (showing.has(ad)) return;
        showing.add(ad);
        game.hold('ad', true);
        ad.limit = view.setTimeout(() => {
          end();
          network.fail('an ad did not end within ' + STUCK_LIMIT / 1000 + ' s');
        }, STUCK_LIMIT);
      },
      afterAd: end,
      adBreakDone: end,
    });
  };

  // The request comes as the screen is built, before it is on stage: its name is known
  // from the step after.
  return {
    requested() {
      const from = step();
      const named = () => {
        if (step() > from) ask(screen());
        else view.requestAnimationFrame(named);
      };
      view.requestAnimationFrame(named);
    },
  };
}
