// The game's wasm module: its WebGL context, and its script and wasm loaded beside the
// game's first files.
import {NOT_LOADED, STOPPED} from './covers.js';
import {download, versioned} from './loader.js';

// The game's own WebGL context, made here with the attributes the game asks for (8 bits a
// channel, depth and stencil, no antialiasing): its host gets this same context, so
// finding out whether there is WebGL costs no context of its own, and nothing is
// downloaded when there is none.
export function makeContext(view, canvas) {
  try {
    const attributes = {alpha: true, depth: true, stencil: true, antialias: false};
    return !!(view.WebGLRenderingContext && canvas.getContext('webgl', attributes));
  } catch (e) {
    return false;
  }
}

// The module's script and `wasm` (this browser's of the build's two) are fetched
// alongside the first files, through `link` (loader.js); the program starts once the files
// it reads at start are in (web_files.js), and then calls `run()`. `counted(file)` as the
// script, the wasm and each first file arrive; `say(text, canRetry)` when one cannot be
// had, or the program stops.
export function loadModule({view, canvas, build, wasm, fill, files, link, counted, say, run}) {
  const fetched = (file) => download(versioned(file.name, build.version), file.integrity, 1000, link);
  const bytes = fetched(wasm).then((blob) => {
    counted(wasm);
    return blob.arrayBuffer();
  });
  const notLoaded = () => say(NOT_LOADED, true);
  bytes.catch(notLoaded);
  files.first(counted).catch(() => {});
  view.Module = {
    canvas,
    arguments: fill ? ['--fill'] : [],
    stageFiles: files.forModule,
    instantiateWasm(imports, receive) {
      bytes.then((wasmBytes) => view.WebAssembly.instantiate(wasmBytes, imports))
        .then((result) => receive(result.instance), notLoaded);
      return {};
    },
    onAbort: () => say(STOPPED),
    postRun: [run],
  };
  // Fetched, not named by a script element, so that its download has a deadline too; its
  // text runs as the start page's policy allows it, by its digest.
  fetched(build.js).then((blob) => blob.text()).then((text) => {
    const script = view.document.createElement('script');
    script.textContent = text;
    view.document.body.appendChild(script);
    counted(build.js);
  }, notLoaded);
}
