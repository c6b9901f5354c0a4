// A stand-in for the ad network's script, which the browser tests serve at its address
// (the network cannot be reached from here). It keeps the network's documented contract
// for what the page uses: placement objects pushed onto `adsbygoogle`, those queued
// before it ran taken first. adConfig's ({preloadAdBreaks}, {sound}) are noted; a display
// unit's ({}) fills the next <ins class="adsbygoogle"> not yet filled; adBreak's ({type,
// name, beforeAd, afterAd, adBreakDone}) shows an ad a little later, by covering the page
// for a while between beforeAd and afterAd, or shows none; adBreakDone always comes last.
// What it does is the test's, in window.adStandIn:
//   after  ms from adBreak to the ad (default 50)
//   show   ms an ad covers the page (default 1000); 0: no ad, only adBreakDone
//   stuck  true: beforeAd, and nothing after it, ever
// Everything it is asked and does goes into window.adStandInLog with the game's step
// (and, while an ad covers the page, what the game's sound is doing every 100 ms).
(function () {
  const settings = Object.assign({after: 50, show: 1000, stuck: false}, window.adStandIn);
  const log = window.adStandInLog = [];
  const hook = () => window.fourteenDays;
  const note = (what, details) => log.push(Object.assign(
    {what, step: hook() && hook().started() ? hook().step() : null}, details));
  const script = document.currentScript;
  note('loaded', {src: script.src, test: script.getAttribute('data-adbreak-test')});

  const done = (placement, breakStatus) => {
    note('adBreakDone', {breakStatus});
    if (placement.adBreakDone)
      placement.adBreakDone({breakType: placement.type, breakName: placement.name,
                             breakFormat: 'interstitial', breakStatus});
  };
  const showAd = (placement) => {
    note('beforeAd');
    placement.beforeAd();
    if (settings.stuck) return;
    const cover = document.createElement('div');
    cover.id = 'stand-in-ad';
    cover.style.cssText = 'position:fixed;inset:0;z-index:1000;background:#e8e8e8';
    document.body.appendChild(cover);
    const sampling = setInterval(() => note('during', {audio: hook().audio()}), 100);
    setTimeout(() => {
      clearInterval(sampling);
      cover.remove();
      note('afterAd');
      placement.afterAd();
      done(placement, 'viewed');
    }, settings.show);
  };
  const fill = () => {
    const unit = document.querySelector('ins.adsbygoogle:not([data-adsbygoogle-status])');
    unit.setAttribute('data-adsbygoogle-status', 'done');
    unit.setAttribute('data-ad-status', 'filled');
    const ad = document.createElement('div');
    ad.style.cssText = 'width:100%;height:100%;background:#ffd84a;color:#333;font:12px sans-serif;' +
                       'display:flex;align-items:center;justify-content:center';
    ad.textContent = `ad ${unit.style.width} x ${unit.style.height}`;
    unit.appendChild(ad);
    note('unit', {width: unit.style.width, height: unit.style.height,
                  slot: unit.getAttribute('data-ad-slot'), test: unit.getAttribute('data-adtest')});
  };
  const push = (placement) => {
    if (placement.type) {
      note('adBreak', {type: placement.type, name: placement.name});
      setTimeout(() => (settings.show ? showAd(placement) : done(placement, 'notReady')), settings.after);
    } else if ('sound' in placement || 'preloadAdBreaks' in placement) {
      note('adConfig', {config: placement});
    } else {
      fill();
    }
  };
  const queued = window.adsbygoogle || [];
  window.adsbygoogle = {push, loaded: true};
  for (const placement of queued) push(placement);
})();
