// Keeps one build of the game for offline play. Each build has its own cache, named for
// its version; its files are fetched whole when the worker installs, so a cache never
// mixes two builds. A newer worker waits until the page has loaded everything it needs
// (the page says so), then takes over and drops the older caches.
'use strict';

var VERSION = '@VERSION@';
var CACHE = 'fourteen-days-' + VERSION;
// Each file with its digest ('' for the start page).
var FILES = [@FILES@
];
var START = new URL('./', self.registration.scope).href;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Revalidated with the server, so the page's own downloads are not fetched twice.
    return cache.addAll(FILES.map(function (file) {
      return new Request(file[0], {cache: 'no-cache', integrity: file[1]});
    }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data && event.data.type === 'activate') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('fourteen-days-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  // Any start of the page (with or without options) is the cached start page.
  var key = request.mode === 'navigate' ? START : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (cached) {
      return cached || fetch(request);
    });
  }));
});
