// The offline worker (sw.js) keeps this build for offline play: its pictures as WebP, or
// as PNG where the browser cannot decode WebP (`webp`). A newer build's worker waits until
// this page has every file it needs (`allFiles`, a promise), then takes over; the next
// start runs the new build.
export function installWorker(navigator, allFiles, webp) {
  if (!('serviceWorker' in navigator)) return;
  const activate = (worker) => {
    if (worker) allFiles.then(() => worker.postMessage({type: 'activate'}));
  };
  navigator.serviceWorker.register(webp ? 'sw.js' : 'sw.js?pictures=png').then((registration) => {
    activate(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') activate(worker);
      });
    });
  }).catch(() => {});
}
