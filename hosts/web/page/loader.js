// Fetching this build's files. The site build lists each with its size and digest (the
// start page's "build" facts): a file of another build, served under one of these
// addresses during a deploy, is refused, and the page offers to start again. Every fetch
// the page makes has a deadline: a server that goes quiet for too long (no answer, or no
// more of its body) is given up on, and the file cannot be had, as if refused.
import {sha256} from './digest.js';

// How long a fetch may go with nothing from the server, in milliseconds. It starts again
// with the answer and with each part of its body that comes, so a slow link that is still
// delivering is never cut off. On a slow phone link (round trips of 2 s) a new connection
// takes four or five of them before its first byte, and before the first frame the page
// opens several at once, one waiting for another where the browser keeps to six: twice
// that. After it the connections are mostly open, but a server may have closed one gone
// quiet, and a false alarm costs the player the game so far: half as much again.
export const IDLE_BEFORE_FIRST_FRAME = 20000;
export const IDLE_LATER = 15000;

// What a fetch goes through: `fetch` itself, `timers` (setTimeout and clearTimeout) and the
// deadline `idle()` in milliseconds.
export const PAGE_LINK = {fetch: (url, init) => fetch(url, init), timers: globalThis,
                          idle: () => IDLE_BEFORE_FIRST_FRAME};

// The answer to `url`, its body read whole, each part handed to `onPart` as it comes;
// refused (and the fetch aborted) once `idle()` passes with nothing from the server.
export function fetchWithin(url, init = {}, {fetch, timers, idle} = PAGE_LINK, onPart = () => {}) {
  const controller = new AbortController();
  const deadline = idle();
  let timer;
  const heard = () => {
    timers.clearTimeout(timer);
    timer = timers.setTimeout(() => controller.abort(), deadline);
  };
  heard();
  return fetch(url, {...init, signal: controller.signal}).then(async (response) => {
    heard();
    const parts = [];
    const reader = response.body ? response.body.getReader() : null;
    while (reader) {
      const part = await reader.read();
      if (part.done) break;
      heard();
      parts.push(part.value);
      onPart(part.value);
    }
    const {status, statusText, headers} = response;
    return new Response(new Blob(parts, {type: headers.get('Content-Type') || ''}),
                        {status, statusText, headers});
  }).catch((error) => {
    if (!controller.signal.aborted) throw error;
    throw new Error(url + ': nothing came for ' + deadline / 1000 + ' s');
  }).finally(() => timers.clearTimeout(timer));
}

// Whether `bytes` have the digest `integrity` ("sha256-" and its base64, as subresource
// integrity writes it).
export async function hasDigest(bytes, integrity, subtle = globalThis.crypto && crypto.subtle) {
  const digest = new Uint8Array(subtle ? await subtle.digest('SHA-256', bytes) : sha256(bytes));
  return 'sha256-' + btoa(String.fromCharCode(...digest)) === integrity;
}

// `once()` tried again once after `retryAfter` milliseconds (a deploy may be under way, or
// the connection was lost).
const twice = (once, retryAfter, link) =>
  once().catch(() => new Promise((resolve) => link.timers.setTimeout(resolve, retryAfter))
    .then(once));

// The body of an answer checked against its digest: a file of another build is refused.
async function checked(url, response, integrity) {
  if (!response.ok) throw new Error(url + ': ' + response.status);
  const blob = await response.blob();
  if (!(await hasDigest(await blob.arrayBuffer(), integrity)))
    throw new TypeError(url + ': not this build\'s file');
  return blob;
}

// A file of this build, checked against its digest, tried twice.
export function download(url, integrity, retryAfter = 1000, link = PAGE_LINK) {
  const once = () => fetchWithin(url, {}, link)
    .then((response) => checked(url, response, integrity));
  return twice(once, retryAfter, link);
}

// The module's wasm, asked for first in line and compiled as its parts arrive: a promise
// of the WebAssembly.Module, had once the whole file has its digest (a module of other
// bytes is compiled, never run). Where the browser cannot compile a stream, compiled
// once it is all in.
export function compileWasm(url, integrity, webAssembly, retryAfter = 1000, link = PAGE_LINK) {
  const once = () => {
    let stream = null;
    const compiled = webAssembly.compileStreaming
      ? webAssembly.compileStreaming(new Response(new ReadableStream({
        start(controller) { stream = controller; },
      }), {headers: {'Content-Type': 'application/wasm'}}))
      : null;
    const body = fetchWithin(url, {priority: 'high'}, link, (part) => stream?.enqueue(part))
      .then((response) => checked(url, response, integrity));
    body.then(() => stream?.close(), (error) => stream?.error(error));
    if (!compiled) return body.then((blob) => blob.arrayBuffer()).then((b) => webAssembly.compile(b));
    return Promise.all([compiled, body]).then(([module]) => module);
  };
  return twice(once, retryAfter, link);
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
