// The page around the game: lays out the canvas, loads the module and its assets with a
// loading bar, covers the game in portrait, offers full screen, keeps the browser's own
// gestures out of play, installs the offline worker, and gives tests a hook
// (window.fourteenDays).
//
// URL options: ?fill stretches the game over the whole screen instead of letterboxing
// it; ?scene=CLASS opens that screen once the game runs (TheMapView, BustedScene, ...).
(function () {
  'use strict';

  var build = {
    version: '@VERSION@',
    js: {name: 'fourteen-days.js', bytes: @JS_BYTES@},
    wasm: {name: 'fourteen-days.wasm', bytes: @WASM_BYTES@},
    data: {name: 'fourteen-days.data', bytes: @DATA_BYTES@},
  };
  // The module built with wasm SIMD where the browser has it (the worker keeps the same).
  if (typeof WebAssembly === 'object' && WebAssembly.validate(new Uint8Array([@SIMD_PROBE@])))
    build.wasm = {name: 'fourteen-days-simd.wasm', bytes: @SIMD_WASM_BYTES@};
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
    placeFullscreenButton(playArea());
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

  // In a side bar when there is room for it, otherwise in the top-right corner.
  function placeFullscreenButton(area) {
    var button = document.getElementById('fullscreen');
    var bar = window.innerWidth - area.x - area.width;
    button.style.top = (area.y + 8) + 'px';
    button.style.right = (bar >= 56 ? (bar - 40) / 2 : 8) + 'px';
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

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
                (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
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

  // Downloads a file, reporting each chunk's size as it arrives.
  function download(name, progress) {
    return fetch(versioned(name)).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          progress(buffer.byteLength);
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var chunks = [], size = 0;
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done) {
            var whole = new Uint8Array(size), at = 0;
            chunks.forEach(function (c) { whole.set(c, at); at += c.length; });
            return whole.buffer;
          }
          chunks.push(part.value);
          size += part.value.length;
          progress(part.value.length);
          return pump();
        });
      };
      return pump();
    });
  }

  function load() {
    var total = build.js.bytes + build.wasm.bytes + build.data.bytes;
    var loaded = 0;
    var bar = document.getElementById('progress');
    var status = document.getElementById('status');
    var progress = function (bytes) {
      loaded = Math.min(total, loaded + bytes);
      var percent = Math.floor(100 * loaded / total);
      bar.style.width = percent + '%';
      status.textContent = 'Loading… ' + percent + '%';
    };
    Promise.all([download(build.wasm.name, progress), download(build.data.name, progress)])
      .then(function (files) {
        window.Module = {
          canvas: canvas,
          arguments: fill ? ['--fill'] : [],
          wasmBinary: files[0],
          getPreloadedPackage: function () { return files[1]; },
          locateFile: function (path) { return versioned(path); },
          onAbort: function () { fail('The game stopped unexpectedly. Reload the page to play again.'); },
          postRun: [run],
        };
        var script = document.createElement('script');
        script.src = versioned(build.js.name);
        script.onload = function () { progress(build.js.bytes); };
        script.onerror = function () { fail('The game could not be loaded.', true); };
        document.body.appendChild(script);
      })
      .catch(function () {
        fail('The game could not be loaded. Check your connection and try again.', true);
      });
  }

  function run() {
    started = true;
    if (held) Module._stage_web_hold(1);
    var loading = document.getElementById('loading');
    loading.classList.add('done');
    setTimeout(function () { loading.hidden = true; }, 500);
    var scene = params.get('scene');
    if (scene) window.fourteenDays.open(scene);
    canvas.focus();
    installWorker();
    window.fourteenDays.resolveReady();
  }

  // The worker keeps this build for offline play. A newer build's worker waits until this
  // page has loaded everything, then takes over; the next start runs the new build.
  function installWorker() {
    if (!('serviceWorker' in navigator) || params.has('nosw')) return;
    var activate = function (worker) {
      if (worker) worker.postMessage({type: 'activate'});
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
    var call = function (name, type, argTypes) {
      return function () {
        if (!started) return null;
        return Module.ccall(name, type, argTypes || [], Array.prototype.slice.call(arguments));
      };
    };
    window.fourteenDays = {
      version: build.version,
      ready: ready,
      resolveReady: resolveReady,
      step: call('fourteen_days_step', 'number'),
      started: function () { return started; },
      running: function () { return !!call('fourteen_days_running', 'number')(); },
      screen: call('fourteen_days_screen', 'string'),
      percentage: call('fourteen_days_percentage', 'number', ['string']),
      open: function (name) { return !!call('fourteen_days_open', 'number', ['string'])(name); },
      box: function (name) {
        return started ? JSON.parse(call('fourteen_days_node_box', 'string', ['string'])(name)) : null;
      },
      state: function () { return started ? JSON.parse(call('fourteen_days_state', 'string')()) : null; },
      audio: function () {
        var audio = Module.stageAudio;
        return audio ? {state: audio.state(), playing: audio.playing()} : {state: 'none'};
      },
      log: function () { return (Module.stageLog || []).slice(); },
      playArea: playArea,
    };
  }

  window.addEventListener('stage:failed', function () {
    fail('Fourteen Days needs WebGL, which this browser has turned off or does not have.');
  });
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  hook();
  keepGesturesOut();
  setUpFullscreen();
  layout();
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  if (!hasWebGL()) {
    document.getElementById('loading').hidden = true;
    fail('Fourteen Days needs WebGL, which this browser has turned off or does not have.');
    return;
  }
  load();
})();
