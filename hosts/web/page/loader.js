// Fetching this build's files. The site build lists each with its size and digest (the
// start page's "build" facts): a file of another build, served under one of these
// addresses during a deploy, is refused, and the page offers to start again.

// A file of this build, checked against its digest; tried again once after `retryAfter`
// milliseconds (a deploy may be under way).
export function download(url, integrity, retryAfter = 1000) {
  const once = () => fetch(url, {integrity}).then((response) => {
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return response.blob();
  });
  return once().catch(() => new Promise((resolve) => setTimeout(resolve, retryAfter)).then(once));
}

// The address of one of the build's own files (the module's), and of one of the game's.
export const versioned = (name, version) => name + '?v=' + version;
export const assetAddress = (asset, version) =>
  versioned('assets/' + encodeURIComponent(asset.file || asset.name), version);

// The module's wasm: the one built with wasm SIMD where the browser has it (a tiny module
// that uses SIMD validates), which the offline worker chooses the same way.
export function chooseWasm(build, webAssembly) {
  const simd = typeof webAssembly === 'object' &&
               webAssembly.validate(new Uint8Array(build.simdProbe));
  return simd ? build.simdWasm : build.wasm;
}

// What the loading bar counts: the bytes of `files` ({bytes}) as they arrive, shown by
// `show(percent)`.
export function createProgress(files, show) {
  const total = files.reduce((sum, file) => sum + file.bytes, 0);
  let loaded = 0;
  return (bytes) => {
    loaded = Math.min(total, loaded + bytes);
    show(Math.floor(100 * loaded / total));
  };
}
