// The page around the game: lays out the canvas, loads the module and the game's files
// (the first screen's with the module, the rest streamed behind it), covers the game in
// portrait, offers full screen, keeps the browser's own gestures out of play, installs
// the offline worker, and gives tests a hook (window.fourteenDays).
//
// URL options: ?fill stretches the game over the whole screen instead of letterboxing
// it; ?scene=CLASS opens that screen once the game runs (TheMapView, BustedScene, ...).
(function () {
  'use strict';

  // Each file with its size and digest: a file of another build, served under one of
  // these addresses during a deploy, is refused, and the page offers to start again.
  var build = {
    version: '@VERSION@',
    js: {name: 'fourteen-days.js', bytes: @JS_BYTES@, integrity: '@JS_INTEGRITY@'},
    wasm: {name: 'fourteen-days.wasm', bytes: @WASM_BYTES@, integrity: '@WASM_INTEGRITY@'},
    // The game's files in the order it needs them (a picture with its width and height,
    // and the file it ships as where that is a WebP); the first `first` of them are what
    // the program reads at start and the first frame.
    assets: [@ASSETS@
    ],
    first: @FIRST@,
  };
  // The module built with wasm SIMD where the browser has it (the worker keeps the same).
  if (typeof WebAssembly === 'object' && WebAssembly.validate(new Uint8Array([@SIMD_PROBE@])))
    build.wasm = {
      name: 'fourteen-days-simd.wasm', bytes: @SIMD_WASM_BYTES@, integrity: '@SIMD_WASM_INTEGRITY@'};
  var params = new URLSearchParams(location.search);
  var fill = params.has('fill');
  var canvas = document.getElementById('canvas');
  var started = false;
  var held = false;

  function versioned(name) { return name + '?v=' + build.version; }

  function show(id, shown) { document.getElementById(id).hidden = !shown; }

  function fail(text, canRetry) {
    document.getElementById('message-text').textContent = text;
    show('retry', !!canRetry);
    show('message', true);
  }

  function failToLoad() {
    fail('The game could not be loaded. Check your connection and try again.', true);
  }

  // The canvas fills the screen. The game draws its play area in it, 4:3 letterboxed and
  // centred with the backdrops carried on into the bars, or over the whole of it with
  // ?fill. The backing store is whole device pixels, so the picture stays sharp on dense
  // screens.
  function layout() {
    var width = window.innerWidth, height = window.innerHeight;
    var ratio = window.devicePixelRatio || 1;
    var pixelsWide = Math.max(1, Math.min(4096, Math.floor(width * ratio)));
    var pixelsHigh = Math.max(1, Math.min(4096, Math.floor(height * ratio)));
    if (canvas.width !== pixelsWide) canvas.width = pixelsWide;
    if (canvas.height !== pixelsHigh) canvas.height = pixelsHigh;
    var cssWide = pixelsWide / ratio, cssHigh = pixelsHigh / ratio;
    var left = Math.round((width - cssWide) / 2 * ratio) / ratio;
    var top = Math.round((height - cssHigh) / 2 * ratio) / ratio;
    canvas.style.width = cssWide + 'px';
    canvas.style.height = cssHigh + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    placeFullscreenButton();
    followOrientation();
  }

  // Where the play area is on the page, in CSS pixels: in whole pixels of the backing
  // store, centred, as the game places it in the canvas.
  function playArea() {
    var r = canvas.getBoundingClientRect();
    var w = canvas.width, h = canvas.height;
    var area = {x: 0, y: 0, width: w, height: h};
    if (!fill) {
      var scale = Math.min(w / 1024, h / 768);
      area.width = Math.min(w, Math.max(1, Math.round(1024 * scale)));
      area.height = Math.min(h, Math.max(1, Math.round(768 * scale)));
      area.x = Math.floor((w - area.width) / 2);
      area.y = Math.floor((h - area.height) / 2);
    }
    var sx = r.width / w, sy = r.height / h;
    return {x: r.left + area.x * sx, y: r.top + area.y * sy,
            width: area.width * sx, height: area.height * sy};
  }

  // The full-screen button goes in a bar beside the play area where one has room for it,
  // else over a corner of the play area that none of the screen's buttons is in (looked
  // up again while it is there, as screens and their buttons come and go); with no such
  // corner it stays out of sight.
  var BUTTON = 40, MARGIN = 8;

  function placeFullscreenButton() {
    var area = playArea();
    var spot = spotInBars(area) || spotOnPlayArea(area);
    var button = document.getElementById('fullscreen');
    button.style.visibility = spot ? '' : 'hidden';
    if (!spot) return;
    button.style.left = spot.x + 'px';
    button.style.top = spot.y + 'px';
  }

  function spotInBars(area) {
    var room = BUTTON + 4;
    var right = window.innerWidth - area.x - area.width;
    var below = window.innerHeight - area.y - area.height;
    var high = area.y + MARGIN, wide = area.x + area.width - BUTTON - MARGIN;
    if (right >= room) return {x: area.x + area.width + (right - BUTTON) / 2, y: high};
    if (area.x >= room) return {x: (area.x - BUTTON) / 2, y: high};
    if (area.y >= room) return {x: wide, y: (area.y - BUTTON) / 2};
    if (below >= room) return {x: wide, y: area.y + area.height + (below - BUTTON) / 2};
    return null;
  }

  function spotOnPlayArea(area) {
    var buttons = (started ? window.fourteenDays.buttons() : []).map(function (box) {
      return pageBox(area, box);
    });
    var left = area.x + MARGIN, right = area.x + area.width - BUTTON - MARGIN;
    var top = area.y + MARGIN, bottom = area.y + area.height - BUTTON - MARGIN;
    var corners = [{x: right, y: top}, {x: left, y: top}, {x: right, y: bottom},
                   {x: left, y: bottom}];
    return corners.filter(function (spot) {
      return buttons.every(function (box) {
        return spot.x + BUTTON + MARGIN <= box.x || box.x + box.width <= spot.x - MARGIN ||
               spot.y + BUTTON + MARGIN <= box.y || box.y + box.height <= spot.y - MARGIN;
      });
    })[0] || null;
  }

  // A box in the visible area's coordinates (origin bottom-left) as a box on the page.
  function pageBox(area, box) {
    var sx = area.width / 1024, sy = area.height / 768;
    return {x: area.x + box.x * sx, y: area.y + (768 - box.y - box.height) * sy,
            width: box.width * sx, height: box.height * sy};
  }

  // While the button is over the play area, it follows the screen's buttons.
  function followScreenButtons() {
    setInterval(function () {
      if (started && !spotInBars(playArea())) placeFullscreenButton();
    }, 250);
  }

  // A phone held upright shows the rotate overlay, and the game waits behind it as in
  // the background: the day clock must not run while the player cannot see it.
  function followOrientation() {
    var upright = window.innerHeight > window.innerWidth &&
                  window.matchMedia('(pointer: coarse)').matches;
    show('rotate', upright);
    if (upright === held) return;
    held = upright;
    if (started) Module._stage_web_hold(held ? 1 : 0);
  }

  // The site's own settings, from config.json beside the page (hosts/web/README.md): a
  // "moreGames" http(s) address that the game's more-games button opens in a new tab.
  // None is built in; without one, nothing opens.
  var config = {moreGames: null};

  function loadConfig() {
    fetch('config.json', {cache: 'no-cache'}).then(function (response) {
      return response.ok ? response.json() : {};
    }).then(function (settings) {
      var address = settings && settings.moreGames;
      if (address === undefined || address === null || address === '') return;
      config.moreGames = httpAddress(address);
      if (!config.moreGames)
        console.warn('config.json: "moreGames" is not an http(s) address, so nothing opens');
    }).catch(function () {});
  }

  function httpAddress(text) {
    try {
      var url = new URL(String(text), location.href);
      return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
    } catch (e) {
      return null;
    }
  }

  // The game asks for more games when a touch begins on its button, at the next step,
  // after the browser's touch event. A page may open a tab only in a gesture, so the
  // address opens as that finger (or button, or key) is let go, which counts as one, or
  // at once if it already has been. With no address the first request is said on the
  // console, and nothing opens.
  function setUpMoreGames() {
    var fingers = 0, mouse = false, key = false, asked = false, told = false;
    var open = function () { window.open(config.moreGames, '_blank', 'noopener'); };
    window.addEventListener('fourteendays:chartboost-interstitial', function () {
      if (config.moreGames) {
        if (fingers || mouse || key) asked = true;
        else open();
      } else if (!told) {
        told = true;
        console.info('More games: no address is set ("moreGames" in config.json), so nothing opens');
      }
    });
    var follow = function (type, change) {
      window.addEventListener(type, function (e) {
        change(e);
        if (asked && !/start|down/.test(type)) {
          asked = false;
          open();
        }
      }, {capture: true, passive: true});
    };
    follow('touchstart', function (e) { fingers = e.touches.length; });
    follow('touchend', function (e) { fingers = e.touches.length; });
    follow('touchcancel', function (e) { fingers = e.touches.length; });
    follow('mousedown', function () { mouse = true; });
    follow('mouseup', function () { mouse = false; });
    follow('keydown', function () { key = true; });
    follow('keyup', function () { key = false; });
  }

  // The game's own WebGL context, made here with the attributes the game asks for (8 bits
  // a channel, depth and stencil, no antialiasing): its host gets this same context, so
  // finding out whether there is WebGL costs no context of its own, and nothing is
  // downloaded when there is none.
  function makeContext() {
    try {
      var attributes = {alpha: true, depth: true, stencil: true, antialias: false};
      return !!(window.WebGLRenderingContext && canvas.getContext('webgl', attributes));
    } catch (e) {
      return false;
    }
  }

  // The browser's own gestures stay out of the game.
  function keepGesturesOut() {
    var stop = function (e) { e.preventDefault(); };
    document.addEventListener('touchmove', stop, {passive: false});
    document.addEventListener('gesturestart', stop, {passive: false});
    document.addEventListener('dblclick', stop);
    document.addEventListener('contextmenu', stop);
    document.addEventListener('selectstart', stop);
  }

  function setUpFullscreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    var standalone = window.matchMedia('(display-mode: standalone)').matches ||
                     window.matchMedia('(display-mode: fullscreen)').matches;
    if (!request || !enabled || standalone) return;
    var button = document.getElementById('fullscreen');
    var follow = function () {
      button.hidden = !!(document.fullscreenElement || document.webkitFullscreenElement);
    };
    button.addEventListener('click', function () {
      var asked = request.call(root, {navigationUI: 'hide'});
      var lock = function () {
        if (screen.orientation && screen.orientation.lock)
          screen.orientation.lock('landscape').catch(function () {});
      };
      if (asked && asked.then) asked.then(lock, function () {});
      else lock();
      canvas.focus();
    });
    document.addEventListener('fullscreenchange', follow);
    document.addEventListener('webkitfullscreenchange', follow);
    follow();
  }

  // The loading bar counts what the first frame waits for: the module and the first files.
  var loading = (function () {
    var total = build.js.bytes + build.wasm.bytes;
    build.assets.slice(0, build.first).forEach(function (a) { total += a.bytes; });
    var loaded = 0;
    return function (bytes) {
      loaded = Math.min(total, loaded + bytes);
      var percent = Math.floor(100 * loaded / total);
      document.getElementById('progress').style.width = percent + '%';
      document.getElementById('status').textContent = 'Loading… ' + percent + '%';
    };
  })();

  // A file of this build, checked against its digest; tried again once after a moment
  // (a deploy may be under way).
  function download(url, integrity) {
    var once = function () {
      return fetch(url, {integrity: integrity}).then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        return response.blob();
      });
    };
    return once().catch(function () {
      return new Promise(function (resolve) { setTimeout(resolve, 1000); }).then(once);
    });
  }

  // The game's files: the first ones at once, the rest after the first frame two at a time
  // in the order the game needs them. A file the game asks for before its turn goes at
  // once; but until the first frame is up, only a picture does (a sound, which cannot be
  // heard before the first tap anyway, goes to the head of the queue). The module reads
  // them through Module.stageFiles (web_files.js).
  var files = (function () {
    var entries = {}, queue = [], listeners = [], arrivals = [], wanted = [];
    var streaming = 0, streamed = false, left = build.assets.length;
    var resolveAll;
    var all = new Promise(function (resolve) { resolveAll = resolve; });
    var forModule = {names: [], sizes: {}, first: []};
    build.assets.forEach(function (asset, at) {
      var entry = entries[asset.name] = {asset: asset, blob: null, fetching: false};
      entry.promise = new Promise(function (resolve, reject) {
        entry.resolve = resolve;
        entry.reject = reject;
      });
      entry.promise.catch(failToLoad);
      forModule.names.push(asset.name);
      if (asset.size) forModule.sizes[asset.name] = asset.size;
      if (asset.size && at < build.first) forModule.first.push(asset.name);
      queue.push(asset.name);
    });

    function get(name) {
      var entry = entries[name];
      if (entry.fetching) return entry.promise;
      entry.fetching = true;
      queue.splice(queue.indexOf(name), 1);
      var url = 'assets/' + encodeURIComponent(entry.asset.file || name) + '?v=' + build.version;
      download(url, entry.asset.integrity).then(function (blob) {
        entry.blob = blob;
        arrivals.push(name);
        listeners.forEach(function (listener) { listener(name, blob); });
        if (--left === 0) resolveAll();
        entry.resolve(blob);
      }, entry.reject);
      return entry.promise;
    }

    function stream() {
      streamed = true;
      while (streaming < 2 && queue.length) {
        ++streaming;
        get(queue[0]).then(function () {
          --streaming;
          stream();
        }, function () {});
      }
    }

    forModule.arrived = function (name) { return entries[name] ? entries[name].blob : null; };
    forModule.want = function (name) {
      var entry = entries[name];
      if (entry.fetching) return entry.promise;
      if (streamed || entry.asset.size) {
        if (started) wanted.push(name);
        return get(name);
      }
      queue.splice(queue.indexOf(name), 1);
      queue.unshift(name);
      return entry.promise;
    };
    forModule.onArrival = function (listener) { listeners.push(listener); };

    return {
      forModule: forModule,
      // The first files, each counted on the loading bar as it arrives.
      first: function () {
        return Promise.all(build.assets.slice(0, build.first).map(function (asset) {
          return get(asset.name).then(function (blob) { loading(asset.bytes); return blob; });
        }));
      },
      stream: stream,
      all: all,
      // What has arrived, in order, and what the running game asked for before its turn
      // (fetched at once).
      report: function () { return {arrived: arrivals.slice(), wanted: wanted.slice()}; },
    };
  })();

  // The module's script and its wasm are fetched alongside the first files; the program
  // starts once the files it reads at start are in (web_files.js).
  function load() {
    var wasm = download(versioned(build.wasm.name), build.wasm.integrity).then(function (blob) {
      loading(build.wasm.bytes);
      return blob.arrayBuffer();
    });
    wasm.catch(failToLoad);
    files.first().catch(function () {});
    window.Module = {
      canvas: canvas,
      arguments: fill ? ['--fill'] : [],
      stageFiles: files.forModule,
      instantiateWasm: function (imports, receive) {
        wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { receive(result.instance); }, failToLoad);
        return {};
      },
      onAbort: function () { fail('The game stopped unexpectedly. Reload the page to play again.'); },
      postRun: [run],
    };
    var script = document.createElement('script');
    script.src = versioned(build.js.name);
    script.integrity = build.js.integrity;
    script.onload = function () { loading(build.js.bytes); };
    script.onerror = failToLoad;
    document.body.appendChild(script);
  }

  function run() {
    started = true;
    if (held) Module._stage_web_hold(1);
    var scene = params.get('scene');
    if (scene) openScene(scene);
    canvas.focus();
    installWorker();
    window.fourteenDays.resolveReady();
  }

  // ?scene= opens a screen only by one of the game's class names; anything else is said
  // once on the console and let be.
  function openScene(name) {
    if (window.fourteenDays.open(name)) return;
    var shown = name.length > 40 ? name.slice(0, 40) + '…' : name;
    console.warn('?scene=' + shown + ' names no screen of the game; the game starts as usual');
  }

  // The loading screen stays until the game's first frame is drawn whole; the canvas
  // behind it is shown only then, so the browser never composites it empty.
  function hideLoading() {
    canvas.style.visibility = 'visible';
    var cover = document.getElementById('loading');
    cover.classList.add('done');
    setTimeout(function () { cover.hidden = true; }, 500);
  }

  // The worker keeps this build for offline play. A newer build's worker waits until this
  // page has every file it needs, then takes over; the next start runs the new build.
  function installWorker() {
    if (!('serviceWorker' in navigator) || params.has('nosw')) return;
    var activate = function (worker) {
      if (worker) files.all.then(function () { worker.postMessage({type: 'activate'}); });
    };
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      activate(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') activate(worker);
        });
      });
    }).catch(function () {});
  }

  function hook() {
    var resolveReady;
    var ready = new Promise(function (resolve) { resolveReady = resolve; });
    // Each call answers null until the game runs.
    var whenStarted = function (read) {
      return function (argument) { return started ? read(argument) : null; };
    };
    var text = function (pointer) { return Module.UTF8ToString(pointer); };
    // A string goes into the module on its heap, never on its stack, which a long one
    // would overrun.
    var passing = function (string, call) {
      var size = Module.lengthBytesUTF8(string) + 1;
      var at = Module._malloc(size);
      if (!at) throw new Error('no memory for a string of ' + size + ' bytes');
      try {
        Module.stringToUTF8(string, at, size);
        return call(at);
      } finally {
        Module._free(at);
      }
    };
    var screens = null;
    var screenNames = whenStarted(function () {
      if (!screens) screens = JSON.parse(text(Module._fourteen_days_screens()));
      return screens.slice();
    });
    window.fourteenDays = {
      version: build.version,
      ready: ready,
      resolveReady: resolveReady,
      step: whenStarted(function () { return Module._fourteen_days_step(); }),
      started: function () { return started; },
      running: function () { return started && !!Module._fourteen_days_running(); },
      screen: whenStarted(function () { return text(Module._fourteen_days_screen()); }),
      screens: screenNames,
      percentage: whenStarted(function (node) {
        return passing(String(node), Module._fourteen_days_percentage);
      }),
      // Only a name of the game's screens reaches the module.
      open: function (name) {
        return started && screenNames().indexOf(name) >= 0 &&
               !!passing(name, Module._fourteen_days_open);
      },
      box: whenStarted(function (node) {
        return JSON.parse(text(passing(String(node), Module._fourteen_days_node_box)));
      }),
      buttons: whenStarted(function () { return JSON.parse(text(Module._fourteen_days_buttons())); }),
      state: whenStarted(function () { return JSON.parse(text(Module._fourteen_days_state())); }),
      audio: function () {
        var audio = Module.stageAudio;
        return audio ? {state: audio.state(), playing: audio.playing()} : {state: 'none'};
      },
      log: function () { return (Module.stageLog || []).slice(); },
      playArea: playArea,
      files: files.report,
    };
  }

  window.addEventListener('stage:failed', function () {
    fail('Fourteen Days needs WebGL, which this browser has turned off or does not have.');
  });
  // The rest of the files stream in once the first frame is up: before, they would only
  // share the link with what it waits for.
  window.addEventListener('stage:drawn', function () {
    hideLoading();
    files.stream();
  });
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  hook();
  keepGesturesOut();
  setUpFullscreen();
  followScreenButtons();
  setUpMoreGames();
  // The context is made while the canvas is small, and the downloads start before the
  // canvas takes the screen's size: its drawing buffer is made meanwhile.
  var hasWebGL = makeContext();
  if (hasWebGL) load();
  layout();
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  if (!hasWebGL) {
    document.getElementById('loading').hidden = true;
    fail('Fourteen Days needs WebGL, which this browser has turned off or does not have.');
    return;
  }
  loadConfig();
})();
