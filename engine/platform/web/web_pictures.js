// Pictures decoded by the browser, off the main thread where it can (createImageBitmap),
// and uploaded from its decoded copy straight into WebGL: the module's memory never holds
// their pixels. The page delivers the files and their sizes (web_files.js); the pictures
// it names as `first` (what the first frame draws) are decoded as soon as the module's
// script runs, the others when the game first asks for them. A decoded copy is let go
// once uploaded; a picture asked for again (the WebGL context was lost) is decoded again
// from its file.

mergeInto(LibraryManager.library, {
  $StagePictures__deps: ['$StageFiles', '$GL'],
  $StagePictures__postset: 'StagePictures.decodeFirst();',
  $StagePictures: {
    decoded: null, // name: an ImageBitmap (or image), or null when it cannot be had
    decoding: null,

    decodeFirst: function() {
      var source = Module['stageFiles'];
      if (source) (source.first || []).forEach(function(name) { StagePictures.state(name, source); });
    },

    // 0: on its way or being decoded (asked for first), 1: ready, 2: not to be had.
    state: function(name, source) {
      if (!StagePictures.decoded) {
        StagePictures.decoded = new Map();
        StagePictures.decoding = new Set();
      }
      if (StagePictures.decoded.has(name)) return StagePictures.decoded.get(name) ? 1 : 2;
      source = source || StageFiles.source;
      if (!source || !source.sizes[name]) return 2;
      if (!StagePictures.decoding.has(name)) {
        StagePictures.decoding.add(name);
        source.want(name).then(StagePictures.decode).then(function(picture) {
          StagePictures.decoded.set(name, picture);
        }, function() {
          StagePictures.decoded.set(name, null);
        }).then(function() {
          StagePictures.decoding.delete(name);
        });
      }
      return 0;
    },

    // Straight colours, as the file has them: the renderer blends unpremultiplied.
    decode: function(blob) {
      if (typeof createImageBitmap === 'function') {
        return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
          .catch(function() { return StagePictures.decodeAsImage(blob); });
      }
      return StagePictures.decodeAsImage(blob);
    },

    // Where there is no createImageBitmap: an image element, which WebGL uploads
    // unpremultiplied when asked.
    decodeAsImage: function(blob) {
      var image = new Image();
      var address = URL.createObjectURL(blob);
      image.src = address;
      return image.decode().then(function() {
        URL.revokeObjectURL(address);
        return image;
      }, function(e) {
        URL.revokeObjectURL(address);
        throw e;
      });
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
