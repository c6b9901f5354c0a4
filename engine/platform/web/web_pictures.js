// Pictures decoded by the browser, off the main thread where it can, and uploaded from its
// decoded copy straight into WebGL: the module's memory never holds their pixels. The
// page delivers the files, their sizes and the pictures decoded (web_files.js: it decodes
// what the first frame draws as each file arrives, before the module runs, and any other
// when asked). A decoded copy is let go once uploaded; a picture asked for again (the
// WebGL context was lost) is decoded again from its file.

mergeInto(LibraryManager.library, {
  $StagePictures__deps: ['$StageFiles', '$GL'],
  $StagePictures: {
    decoded: null, // name: an ImageBitmap (or image), or null when it cannot be had
    decoding: null,

    // 0: on its way or being decoded (asked for first), 1: ready, 2: not to be had.
    state: function(name) {
      if (!StagePictures.decoded) {
        StagePictures.decoded = new Map();
        StagePictures.decoding = new Set();
      }
      if (StagePictures.decoded.has(name)) return StagePictures.decoded.get(name) ? 1 : 2;
      var source = StageFiles.source;
      if (!source || !source.sizes[name]) return 2;
      if (!StagePictures.decoding.has(name)) {
        StagePictures.decoding.add(name);
        source.picture(name).then(function(picture) {
          StagePictures.decoded.set(name, picture);
        }, function() {
          StagePictures.decoded.set(name, null);
        }).then(function() {
          StagePictures.decoding.delete(name);
        });
      }
      return 0;
    },

    upload: function(name, rgb565) {
      var picture = StagePictures.decoded.get(name);
      if (!picture) return;
      StagePictures.decoded.delete(name);
      var gl = GLctx;
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      if (rgb565) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, picture);
      else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
      if (picture.close) picture.close();
    },
  },

  stage_web_picture_size__deps: ['$StageFiles'],
  stage_web_picture_size: function(name, size) {
    var source = StageFiles.source;
    var known = source && source.sizes[UTF8ToString(name)];
    if (!known) return 0;
    HEAP32[size >> 2] = known[0];
    HEAP32[(size >> 2) + 1] = known[1];
    return 1;
  },

  stage_web_picture_state__deps: ['$StagePictures'],
  stage_web_picture_state: function(name) {
    return StagePictures.state(UTF8ToString(name));
  },

  stage_web_picture_upload__deps: ['$StagePictures'],
  stage_web_picture_upload: function(name, rgb565) {
    StagePictures.upload(UTF8ToString(name), !!rgb565);
  },
});
