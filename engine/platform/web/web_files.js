// The game's files as the page delivers them, one by one, while the game runs. Before
// the module starts, the page sets Module.stageFiles:
//   names            every file it delivers
//   sizes            for each picture (.png), [width, height]
//   first            the pictures the first frame draws
//   arrived(name)    the file's bytes as a Blob once it has arrived, else null
//   want(name)       a promise of the Blob, fetched next if it is not on its way already
//   onArrival(f)     calls f(name, blob) as each file arrives
//   picture(name)    a promise of the picture decoded by the browser (what WebGL uploads:
//                    an ImageBitmap, an image), fetched next if it is not on its way; the
//                    page may have decoded it already, as its file arrived
// Pictures stay with the page for the browser to decode (web_pictures.js). Sounds are
// written into the module's file system as they arrive; one asked for before then waits
// for it (the host's audio queue). Every other file is read the moment the game asks
// for it, so the program starts only once they are all there.

mergeInto(LibraryManager.library, {
  $StageFiles__deps: ['$FS'],
  $StageFiles__postset: 'addOnPreRun(StageFiles.start);',
  $StageFiles: {
    folder: '/assets', // the web host's asset folder (WebOptions::assets)
    source: null,
    written: null, // names in the file system

    kind: function(name) {
      if (/\.png$/i.test(name)) return 'picture';
      return /\.mp3$/i.test(name) ? 'sound' : 'file';
    },

    start: function() {
      FS.mkdirTree(StageFiles.folder);
      StageFiles.written = new Set();
      var source = StageFiles.source = Module['stageFiles'] || null;
      if (!source) return;
      addRunDependency('stage-files');
      var atOnce = source.names.filter(function(name) { return StageFiles.kind(name) === 'file'; });
      Promise.all(atOnce.map(function(name) {
        return source.want(name).then(function(blob) { return StageFiles.write(name, blob); });
      })).then(function() {
        source.names.forEach(function(name) {
          var blob = source.arrived(name);
          if (blob && StageFiles.kind(name) === 'sound') StageFiles.write(name, blob);
        });
        source.onArrival(function(name, blob) {
          if (StageFiles.kind(name) === 'sound') StageFiles.write(name, blob);
        });
        removeRunDependency('stage-files');
      }, function() {}); // the page says why it cannot go on
    },

    write: function(name, blob) {
      return blob.arrayBuffer().then(function(bytes) {
        if (StageFiles.written.has(name)) return;
        FS.writeFile(StageFiles.folder + '/' + name, new Uint8Array(bytes));
        StageFiles.written.add(name);
      });
    },

    // A file the page delivers that is not in the file system yet; asked for first.
    onItsWay: function(name) {
      var source = StageFiles.source;
      if (!source || StageFiles.written.has(name) || source.names.indexOf(name) < 0) return false;
      source.want(name);
      return true;
    },
  },

  stage_web_file_on_its_way__deps: ['$StageFiles'],
  stage_web_file_on_its_way: function(name) {
    return StageFiles.onItsWay(UTF8ToString(name)) ? 1 : 0;
  },
});
