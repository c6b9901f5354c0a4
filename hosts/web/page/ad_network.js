// The ad network's one script, which serves both the interstitials (the Ad Placement API:
// adBreak() and adConfig()) and the banner's display unit: each is a placement object
// pushed onto `adsbygoogle`. Whatever goes wrong with it (blocked, missing, throwing,
// refusing a push, an ad that never ends) is said once on the console, and from then on
// nothing more is asked of it: the game plays on as without ads.
export function loadNetwork({view, script, client, test}) {
  const document = view.document;
  const queue = view.adsbygoogle = view.adsbygoogle || [];
  let state = 'loading';
  const fail = (why) => {
    if (state === 'failed') return;
    state = 'failed';
    view.console.warn('Ads: ' + why + '; the game plays on without them');
  };
  const element = document.createElement('script');
  element.async = true;
  element.crossOrigin = 'anonymous';
  element.src = script + '?client=' + encodeURIComponent(client);
  element.setAttribute('data-ad-client', client);
  if (test) element.setAttribute('data-adbreak-test', 'on');
  element.onload = () => {
    if (state === 'loading') state = 'ready';
  };
  element.onerror = () => fail('the ad network\'s script could not be loaded');
  // (An error of a script of another origin is told in full only to a page that asked for
  // it with CORS, as above.)
  view.addEventListener('error', (e) => {
    if (e.filename && e.filename.startsWith(script)) fail('the ad network\'s script failed: ' + e.message);
  });
  document.head.appendChild(element);
  return {
    // The script has run and nothing has failed.
    ready: () => state === 'ready',
    usable: () => state !== 'failed',
    // `placement` pushed onto the queue (the network's once its script runs); false when
    // the network has failed, or fails now.
    push(placement) {
      if (state === 'failed') return false;
      try {
        (view.adsbygoogle || queue).push(placement);
        return true;
      } catch (e) {
        fail('the ad network refused a request (' + e.message + ')');
        return false;
      }
    },
    fail,
  };
}
