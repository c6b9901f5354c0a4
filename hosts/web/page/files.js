// The game's files (build.assets, in the order the game needs them): the first
// `build.first` at once, the rest after the first frame two at a time in that order. A
// file the game asks for before its turn goes at once; but until the first frame is up,
// only a picture does (a sound, which cannot be heard before the first tap anyway, goes to
// the head of the queue). The module reads them through Module.stageFiles (web_files.js).
// The first frame's pictures are decoded as soon as each is in, while the module is still
// on its way; any other when the module asks for it (a decoded picture holds its pixels
// until it is uploaded).
//
// `fetchFile(asset)` fetches one (a promise of its Blob); `decode(blob)` decodes a picture
// (a promise of what WebGL uploads); `running()` says whether the game's program runs;
// `failed()` is called for each file that cannot be had.
export function createFiles(build, {fetchFile, decode, running, failed}) {
  const entries = {}, queue = [], listeners = [], arrivals = [], wanted = [];
  const decodedEarly = new Map(); // name: a first picture's decoding, until the module takes it
  let streaming = 0, streamed = false, left = build.assets.length;
  let resolveAll;
  const all = new Promise((resolve) => { resolveAll = resolve; });
  const forModule = {names: [], sizes: {}, first: []};
  build.assets.forEach((asset, at) => {
    const entry = entries[asset.name] = {asset, blob: null, fetching: false};
    entry.promise = new Promise((resolve, reject) => {
      entry.resolve = resolve;
      entry.reject = reject;
    });
    entry.promise.catch(failed);
    forModule.names.push(asset.name);
    if (asset.size) forModule.sizes[asset.name] = asset.size;
    if (asset.size && at < build.first) forModule.first.push(asset.name);
    queue.push(asset.name);
  });

  function get(name) {
    const entry = entries[name];
    if (entry.fetching) return entry.promise;
    entry.fetching = true;
    queue.splice(queue.indexOf(name), 1);
    fetchFile(entry.asset).then((blob) => {
      entry.blob = blob;
      if (forModule.first.includes(name)) decodedEarly.set(name, decode(blob));
      arrivals.push(name);
      for (const listener of listeners) listener(name, blob);
      if (--left === 0) resolveAll();
      entry.resolve(blob);
    }, entry.reject);
    return entry.promise;
  }

  function stream() {
    streamed = true;
    while (streaming < 2 && queue.length) {
      ++streaming;
      get(queue[0]).then(() => {
        --streaming;
        stream();
      }, () => {});
    }
  }

  forModule.arrived = (name) => (entries[name] ? entries[name].blob : null);
  forModule.want = (name) => {
    const entry = entries[name];
    if (entry.fetching) return entry.promise;
    if (streamed || entry.asset.size) {
      if (running()) wanted.push(name);
      return get(name);
    }
    queue.splice(queue.indexOf(name), 1);
    queue.unshift(name);
    return entry.promise;
  };
  forModule.onArrival = (listener) => { listeners.push(listener); };
  forModule.picture = (name) => {
    const early = decodedEarly.get(name);
    if (!early) return forModule.want(name).then(decode);
    decodedEarly.delete(name);
    return early;
  };

  return {
    forModule,
    // The first files; `counted(asset)` as each arrives.
    first(counted) {
      return Promise.all(build.assets.slice(0, build.first).map((asset) =>
        get(asset.name).then((blob) => {
          counted(asset);
          return blob;
        })));
    },
    // The rest, once the first frame is up: before, they would only share the link with
    // what it waits for.
    stream,
    // Resolves once every file has arrived.
    all,
    // What has arrived, in order, and what the running game asked for before its turn
    // (fetched at once).
    report: () => ({arrived: arrivals.slice(), wanted: wanted.slice()}),
  };
}
