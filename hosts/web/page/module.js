// The game's wasm module: its WebGL context, and its script and wasm loaded beside the
// game's first files.
import {NOT_LOADED, STOPPED} from './covers.js';
import {compileWasm, download, versioned} from './loader.js';

// The game's own WebGL context, made here as its host makes it (opaque, 8 bits a channel,
// no depth or stencil buffer, which its renderer never uses, no antialiasing, a drawing
// buffer kept from frame to frame so that a frame redraws only what changed): the host
// gets this same context, so finding out whether there is WebGL costs no context of its
// own, and nothing is downloaded when there is none.
export function makeContext(view, canvas) {
  try {
    const attributes = {alpha: false, depth: false, stencil: false, antialias: false,
                        preserveDrawingBuffer: true};
    return !!(view.WebGLRenderingContext && canvas.getContext('webgl', attributes));
  } catch (e) {
    return false;
  }
}

// The module's `wasm` (this browser's of the build's two) and script are asked for first,
// the wasm compiled as it streams in, and then the first files, side by side, each through
// `link` (loader.js); the program starts once the files it reads at start are in
// (web_files.js), and then calls `run()`. `counted(file)` as the script, the wasm and each
// first file arrive; `say(text, canRetry)` when one cannot be had, or the program stops.
export function loadModule({view, canvas, build, wasm, fill, files, link, counted, say, run}) {
  const webAssembly = view.WebAssembly;
  const address = (file) => versioned(file.name, build.version);
  const compiled = compileWasm(address(wasm), wasm.integrity, webAssembly, 1000, link)
    .then((module) => {
      counted(wasm);
      return module;
    });
  const notLoaded = () => say(NOT_LOADED, true);
  compiled.catch(notLoaded);
  view.Module = {
    canvas,
    arguments: fill ? ['--fill'] : [],
    stageFiles: files.forModule,
    instantiateWasm(imports, receive) {
      compiled.then((module) => webAssembly.instantiate(module, imports).then((instance) =>
        receive(instance, module))).catch(notLoaded);
      return {};
    },
    onAbort: () => say(STOPPED),
    postRun: [run],
  };
  // Fetched, not named by a script element, so that its download has a deadline too; its
  // text runs as the start page's policy allows it, by its digest.
  download(address(build.js), build.js.integrity, 1000, link).then((blob) => blob.text())
    .then((text) => {
      const script = view.document.createElement('script');
      script.textContent = text;
      view.document.body.appendChild(script);
      counted(build.js);
    }, notLoaded);
  files.first(counted).catch(() => {});
}
