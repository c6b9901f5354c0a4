// Keeps one build of the game for offline play. Each build has its own cache, named for
// its version. Its files are fetched whole when the worker installs, each checked against
// its digest (the start page by the version it names), so a cache never mixes two builds.
// A build's files are answered from that build's cache only: a page of a build whose cache
// is gone gets them from the network, where its own digest check refuses another build's
// file and it offers to start again. A newer worker waits until the page has every file it
// needs (the page says so), then takes over and drops the older caches. Of the
// navigations, only the game's start page is answered; any other address (the licences,
// the version file, a missing path) is the server's, and any of another origin the
// network's.
'use strict';

var VERSION = '@VERSION@';
var PREFIX = 'fourteen-days-';
var CACHE = PREFIX + VERSION;
// Each file with its digest ('' for the start page), and for a picture that ships both
// as WebP and as PNG, which of the two it is.
var FILES = [@FILES@
];
// Of the two modules' wasm files, the one this browser loads (the page chooses the same).
var SIMD = typeof WebAssembly === 'object' &&
           WebAssembly.validate(new Uint8Array([@SIMD_PROBE@]));
// Of a picture's two files, the one the page chose by what the browser decodes: it
// registers the worker as sw.js?pictures=png where that is the PNG.
var PICTURES = new URL(self.location.href).searchParams.get('pictures') === 'png' ? 'png' : 'webp';
FILES = FILES.filter(function (file) {
  return file[0].indexOf(SIMD ? 'fourteen-days.wasm' : 'fourteen-days-simd.wasm') !== 0 &&
         (!file[2] || file[2] === PICTURES);
});
var START = new URL('./', self.registration.scope).href;
var START_PAGES = [START, START + 'index.html'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Revalidated with the server, so the page's own downloads are not fetched twice.
    return cache.addAll(FILES.map(function (file) {
      return new Request(file[0], {cache: 'no-cache', integrity: file[1]});
    })).then(function () {
      return cache.match(START);
    }).then(function (start) {
      return start.text();
    }).then(function (text) {
      if (text.indexOf('"version":"' + VERSION + '"') < 0) throw new Error('a start page of another build');
    });
  }).catch(function (error) {
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener('message', function (event) {
  if (event.data && event.data.type === 'activate') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// From the named cache, or from the network when it does not have the file.
function kept(cacheName, key, request) {
  return caches.match(key, {cacheName: cacheName}).then(function (found) {
    return found || fetch(request);
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  // Another origin's (the ad network's, say) goes to the network as the page asked: it is
  // never answered from a cache, nor kept.
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The start page with or without options is this build's.
    if (START_PAGES.indexOf(url.origin + url.pathname) >= 0)
      event.respondWith(kept(CACHE, START, request));
    return;
  }
  // A file of a build (?v=) from that build's cache; the rest (icons, manifest) from this
  // build's.
  var build = url.searchParams.get('v');
  event.respondWith(kept(build ? PREFIX + build : CACHE, request, request));
});
