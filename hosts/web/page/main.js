// The page around the game: lays out the canvas, loads the module and the game's files
// (the first screen's with the module, the rest streamed behind it), covers the game in
// portrait, offers full screen and a pause, keeps the browser's own gestures out of play,
// answers the game's ad requests where the site has set them up, installs the offline
// worker, and gives tests a hook (window.fourteenDays). Each of those is a module of its
// own; this one wires them together and starts them in order.
//
// `build` holds the build's facts, which the site build writes (make_site.cmake): its
// version; the module's script `js`, its two wasm files `wasm` and `simdWasm` and the
// `simdProbe` that chooses between them, each file with its name, bytes and integrity;
// the game's files, `assets`, in the order it needs them (a picture with its `size`, and
// the `file` it ships as where that is a WebP, and then its `png` too), of which the first
// `first` are what the program reads at start and the first frame; and `ads`, the ad
// network's script where the start page lets the network in (else null).
import {setUpAds} from './ads.js';
import {NO_SETTINGS, readConfig} from './config.js';
import {NOT_LOADED, NO_WEBGL, createCovers} from './covers.js';
import {createEvents} from './events.js';
import {createFiles} from './files.js';
import {setUpFullscreen} from './fullscreen.js';
import {createGame} from './game.js';
import {keepGesturesOut} from './gestures.js';
import {createHook} from './hook.js';
import {fitCanvas, playAreaOnPage} from './layout.js';
import {IDLE_BEFORE_FIRST_FRAME, IDLE_LATER, assetAddress, chooseWasm, createProgress, download,
        fetchWithin} from './loader.js';
import {makeContext, loadModule} from './module.js';
import {setUpMoreGames} from './more_games.js';
import {openScene, readOptions} from './options.js';
import {followOrientation} from './orientation.js';
import {setUpPause} from './pause.js';
import {decodePicture, decodesWebP, fetchedAs} from './pictures.js';
import {showWaiting} from './waiting.js';
import {installWorker} from './worker.js';

export function main(build, view) {
  const document = view.document;
  const options = readOptions(view.location.search, view.console);
  const canvas = document.getElementById('canvas');
  const events = createEvents();
  const game = createGame(view);
  const covers = createCovers(document, () => view.location.reload());
  const wasm = chooseWasm(build, view.WebAssembly);
  const first = build.assets.slice(0, build.first);
  const progress = createProgress([build.js, wasm, ...first], covers.progress);
  // Every fetch goes through the link, with its deadline.
  let idle = IDLE_BEFORE_FIRST_FRAME;
  const link = {fetch: view.fetch.bind(view), timers: view, idle: () => idle};
  const webp = decodesWebP(view);
  const files = createFiles(build, {
    fetchFile: (asset) => webp.then((decodes) => {
      const file = fetchedAs(asset, decodes);
      return download(assetAddress(file, build.version), file.integrity, 1000, link);
    }),
    decode: (blob) => decodePicture(view, blob),
    running: game.started,
    failed: () => covers.say(NOT_LOADED, true),
  });
  const playArea = () => playAreaOnPage(canvas, options.fill);
  const hook = view.fourteenDays = createHook({view, game, events, version: build.version,
                                               playArea, files: files.report});

  view.addEventListener('stage:failed', () => covers.say(NO_WEBGL));
  view.addEventListener('stage:drawn', () => events.emit('drawn'));
  events.on('drawn', () => {
    idle = IDLE_LATER;
    covers.loaded(canvas);
    files.stream();
  });
  showWaiting(view, document.getElementById('waiting'));
  events.on('started', () => {
    if (options.scene) openScene(hook, options.scene, view.console);
    canvas.focus();
    if (options.worker) webp.then((decodes) => installWorker(view.navigator, files.all, decodes));
  });

  keepGesturesOut(document);
  setUpPause({view, canvas, events, game});
  setUpFullscreen({view, canvas, events, playArea,
                   screenButtons: () => (game.started() ? hook.buttons() : [])});
  let settings = NO_SETTINGS;
  setUpMoreGames(view, () => settings.moreGames);
  // The banner keeps clear of the page's own buttons.
  const corner = Array.from(document.getElementById('corner').children);
  const ads = setUpAds({view, build, events, game, hook, playArea,
                        clear: () => corner.map((b) => b.getBoundingClientRect()).filter((r) => r.width)});
  followOrientation({view, events, covers, game});

  // The context is made while the canvas is small, and the downloads start before the
  // canvas takes the screen's size: its drawing buffer is made meanwhile.
  const hasWebGL = makeContext(view, canvas);
  if (hasWebGL) {
    loadModule({view, canvas, build, wasm, fill: options.fill, files, link,
                counted: (file) => progress(file.bytes), say: covers.say,
                run: () => {
                  game.start();
                  events.emit('started');
                }});
  }
  const layout = () => {
    fitCanvas(canvas, view, options.dpr);
    events.emit('layout');
  };
  layout();
  view.addEventListener('resize', layout);
  view.addEventListener('orientationchange', layout);
  if (view.visualViewport) view.visualViewport.addEventListener('resize', layout);
  if (!hasWebGL) {
    covers.nothingToLoad();
    covers.say(NO_WEBGL);
    return;
  }
  readConfig((url, init) => fetchWithin(url, init, link), view.location.href, view.console)
    .then((read) => {
      settings = read;
      ads.configure(read.ads);
    });
}
