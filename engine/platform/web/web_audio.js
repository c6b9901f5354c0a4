// Web Audio behind the engine's audio interface: one music track and any number of
// effects, each effect known by its id. Sounds are the MP3 files of the module's file
// system, decoded by the browser once and kept for the run. A sound asked for before
// its file is decoded starts when it is, unless it was paused or stopped meanwhile.
// Each plays only the part of its buffer that is sound (`span`), so a loop joins its last
// sample to its first and a one-shot starts at once.
//
// Browsers let a page make sound only after a gesture, and only some gestures count
// (touchend, pointerup, mousedown, keydown; not touchstart). The context is made at the
// first of them, which lets it run at once (made at start-up it costs the first frame
// some 50 ms, for a context that could not sound yet), and resumed on each later one
// while it is not running; the gesture itself goes on to the game. Until the context is
// made, the buses keep only their volumes and the voices wait.

mergeInto(LibraryManager.library, {
  $StageAudio__deps: ['$FS'],
  $StageAudio: {
    context: null,
    musicBus: null,
    effectsBus: null,
    decoded: null,  // file: AudioBuffer, or null when it cannot be decoded
    spans: null,    // file: {start, end} of the sound in its buffer, in seconds
    pending: null,  // files being decoded
    effects: null,  // id: voice
    music: null,    // the music's voice
    nextId: 1,
    inBackground: false,
    canSound: false, // the browser has Web Audio

    init: function() {
      StageAudio.decoded = new Map();
      StageAudio.spans = new Map();
      StageAudio.pending = new Set();
      StageAudio.effects = new Map();
      StageAudio.musicBus = {gain: {value: 1}};
      StageAudio.effectsBus = {gain: {value: 1}};
      Module['stageAudio'] = StageAudio;
      var Context = window.AudioContext || window.webkitAudioContext;
      StageAudio.canSound = !!Context;
      if (!Context) return;
      var unlock = function() {
        if (StageAudio.inBackground) return;
        if (!StageAudio.context) StageAudio.open(new Context());
        else if (StageAudio.context.state !== 'running') StageAudio.context.resume();
      };
      ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
      });
    },

    // The buses take the volumes set meanwhile, and what was asked for starts.
    open: function(context) {
      StageAudio.context = context;
      var bus = function(kept) {
        var gain = context.createGain();
        gain.gain.value = kept.gain.value;
        gain.connect(context.destination);
        return gain;
      };
      var music = StageAudio.musicBus;
      StageAudio.musicBus = bus(music);
      StageAudio.effectsBus = bus(StageAudio.effectsBus);
      StageAudio.voices().forEach(function(voice) {
        voice.bus = voice.bus === music ? StageAudio.musicBus : StageAudio.effectsBus;
        StageAudio.decode(voice.file);
        if (voice.state === 'playing') StageAudio.start(voice);
      });
    },

    // 'running' once sound can be heard ('suspended' before the first gesture); 'none'
    // in a browser without Web Audio.
    state: function() {
      if (StageAudio.context) return StageAudio.context.state;
      return StageAudio.canSound ? 'suspended' : 'none';
    },

    playing: function() {
      var n = 0;
      StageAudio.effects.forEach(function(voice) { if (voice.state === 'playing') ++n; });
      return {music: !!StageAudio.music && StageAudio.music.state === 'playing', effects: n};
    },

    decode: function(file) {
      var context = StageAudio.context;
      if (!context || StageAudio.decoded.has(file) || StageAudio.pending.has(file)) return;
      var bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        StageAudio.decoded.set(file, null);
        return;
      }
      // A gapless tag that does not fit the audio is hidden from the decoder too (some
      // decoders refuse the file for it): the sound plays whole, from its first frame.
      var tag = StageAudio.infoFrame(bytes);
      if (tag && !StageAudio.fits(tag)) {
        console.warn('the gapless tag of ' + file.replace(/^.*\//, '') + ' does not fit its ' +
                     'audio (frames ' + tag.frames + ', delay ' + tag.delay + ', padding ' +
                     tag.padding + ', for ' + tag.fileFrames + ' frames of ' +
                     tag.samplesPerFrame + ' samples in the file): it plays whole');
        bytes = bytes.subarray(tag.tagBytes);
        tag = null;
      }
      StageAudio.pending.add(file);
      var done = function(buffer) {
        StageAudio.pending.delete(file);
        StageAudio.decoded.set(file, buffer || null);
        if (buffer) StageAudio.spans.set(file, StageAudio.span(tag, buffer));
        else console.warn('cannot decode sound: ' + file);
        StageAudio.voices().forEach(function(voice) {
          if (voice.file === file && voice.state === 'playing' && !voice.source)
            StageAudio.start(voice);
        });
      };
      // The callback form, which older Safari needs; newer browsers return a promise too.
      var decoding = context.decodeAudioData(bytes.slice().buffer, done, function() { done(null); });
      if (decoding && decoding.catch) decoding.catch(function() {});
    },

    // The part of a decoded MP3 that is sound, in seconds: without the encoder's delay and
    // padding that the file's Info frame records, where the browser's decoder left them in
    // (not every browser's reads the tag). A decoder adds samples (the Info frame decoded
    // as silence) or cuts them (its own delay, or all the tag says) at the start, and the
    // padding is never shorter than a decoder's delay, so a buffer already cut starts at 0.
    span: function(tag, buffer) {
      if (!tag) return {start: 0, end: buffer.duration};
      var frameSamples = tag.frames * tag.samplesPerFrame;
      var start = Math.max(0, buffer.duration - frameSamples / tag.rate +
                                  (tag.delay + StageAudio.decoderDelay) / tag.rate);
      var sound = (frameSamples - tag.delay - tag.padding) / tag.rate;
      return {start: start, end: Math.min(buffer.duration, start + sound)};
    },

    decoderDelay: 529,  // samples, in every MP3 decoder

    // A layer III frame's header at `at`: {mpeg1, mono, rate, samples, bytes}; null where
    // none is, or the frame runs past the end.
    frame: function(b, at) {
      if (b.length < at + 4 || b[at] !== 0xff || (b[at + 1] & 0xe6) !== 0xe2) return null;
      var version = (b[at + 1] >> 3) & 3, rateIndex = (b[at + 2] >> 2) & 3;
      var rateCode = b[at + 2] >> 4;
      var rates = {0: [11025, 12000, 8000], 2: [22050, 24000, 16000], 3: [44100, 48000, 32000]};
      if (!rates[version] || rateIndex === 3 || rateCode === 0 || rateCode === 15) return null;
      var mpeg1 = version === 3, rate = rates[version][rateIndex];
      var kbps = (mpeg1 ? [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
                        : [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160])[rateCode];
      var bytes = Math.floor((mpeg1 ? 144000 : 72000) * kbps / rate) + ((b[at + 2] >> 1) & 1);
      if (b.length < at + bytes) return null;
      return {mpeg1: mpeg1, mono: (b[at + 3] >> 6) === 3, rate: rate,
              samples: mpeg1 ? 1152 : 576, bytes: bytes};
    },

    // {rate, samplesPerFrame, frames, delay, padding} from an MP3's Info frame (a Xing
    // header with a LAME tag), with the frame's own length (tagBytes) and the frames of
    // audio that follow it (fileFrames); null without one.
    infoFrame: function(b) {
      var first = StageAudio.frame(b, 0);
      if (!first) return null;
      var at = 4 + (first.mpeg1 ? (first.mono ? 17 : 32) : (first.mono ? 9 : 17));
      var text = function(i, n) { return String.fromCharCode.apply(null, b.subarray(i, i + n)); };
      var number = function(i, n) {
        var v = 0;
        for (var k = 0; k < n; ++k) v = v * 256 + b[i + k];
        return v;
      };
      if (first.bytes < at + 8 || (text(at, 4) !== 'Info' && text(at, 4) !== 'Xing')) return null;
      var flags = number(at + 4, 4);
      if (!(flags & 1)) return null;  // no frame count
      var lame = at + 12 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
      if (first.bytes < lame + 24 || !/^(LAME|Lavf|Lavc)/.test(text(lame, 4))) return null;
      var code = number(lame + 21, 3);
      var fileFrames = 0;
      for (var next = first.bytes, frame; (frame = StageAudio.frame(b, next)); next += frame.bytes)
        ++fileFrames;
      return {rate: first.rate, samplesPerFrame: first.samples, frames: number(at + 8, 4),
              delay: code >> 12, padding: code & 0xfff, tagBytes: first.bytes,
              fileFrames: fileFrames};
    },

    // Whether a tag fits the audio: its frame count within a frame of the file's, and its
    // delay and padding shorter than the audio.
    fits: function(tag) {
      return tag.fileFrames > 0 && Math.abs(tag.frames - tag.fileFrames) <= 1 &&
             tag.delay + tag.padding < tag.fileFrames * tag.samplesPerFrame;
    },

    voices: function() {
      var all = Array.from(StageAudio.effects.values());
      if (StageAudio.music) all.push(StageAudio.music);
      return all;
    },

    voice: function(id, file, loop, rate, pan, gain, bus) {
      var voice = {id: id, file: file, loop: loop, rate: rate > 0 ? rate : 1, pan: pan,
                   gain: gain, bus: bus, state: 'playing', source: null, offset: 0,
                   startedAt: 0};
      if (id) StageAudio.effects.set(id, voice);
      StageAudio.decode(file);
      StageAudio.start(voice);
      return voice;
    },

    start: function(voice) {
      var context = StageAudio.context;
      if (!context || !StageAudio.decoded.has(voice.file)) return;
      var buffer = StageAudio.decoded.get(voice.file);
      var span = StageAudio.spans.get(voice.file);
      var length = span ? span.end - span.start : 0;
      if (!buffer || length <= 0 || (!voice.loop && voice.offset >= length)) {
        StageAudio.finished(voice);
        return;
      }
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = voice.loop;
      source.loopStart = span.start;
      source.loopEnd = span.end;
      source.playbackRate.value = voice.rate;
      var gain = context.createGain();
      gain.gain.value = voice.gain;
      source.connect(gain);
      if (voice.pan !== 0 && context.createStereoPanner) {
        var panner = context.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, voice.pan));
        gain.connect(panner);
        panner.connect(voice.bus);
      } else {
        gain.connect(voice.bus);
      }
      source.onended = function() {
        if (voice.source === source) StageAudio.finished(voice);
      };
      voice.source = source;
      voice.startedAt = context.currentTime;
      if (voice.loop) source.start(0, span.start + (voice.offset % length));
      else source.start(0, span.start + voice.offset, length - voice.offset);
    },

    // Where in its sound a voice is now, in seconds from the start of its span.
    position: function(voice) {
      if (!voice.source) return voice.offset;
      var elapsed = (StageAudio.context.currentTime - voice.startedAt) * voice.rate;
      return voice.offset + elapsed;
    },

    silence: function(voice) {
      var source = voice.source;
      if (!source) return;
      voice.source = null;
      source.onended = null;
      source.stop();
      source.disconnect();
    },

    finished: function(voice) {
      StageAudio.silence(voice);
      voice.state = 'over';
      if (voice.id) StageAudio.effects.delete(voice.id);
    },

    pause: function(voice) {
      if (!voice || voice.state !== 'playing') return;
      if (voice.source) {
        voice.offset = StageAudio.position(voice);
        StageAudio.silence(voice);
      }
      voice.state = 'paused';
    },

    resume: function(voice) {
      if (!voice || voice.state !== 'paused') return;
      voice.state = 'playing';
      StageAudio.start(voice);
    },

    volume: function(bus, volume) {
      if (bus) bus.gain.value = Math.max(0, Math.min(1, volume));
    },
  },

  stage_web_audio_init__deps: ['$StageAudio'],
  stage_web_audio_init: function() {
    StageAudio.init();
  },

  stage_web_audio_preload_music__deps: ['$StageAudio'],
  stage_web_audio_preload_music: function(file) {
    StageAudio.decode(UTF8ToString(file));
  },

  stage_web_audio_play_music__deps: ['$StageAudio'],
  stage_web_audio_play_music: function(file, loop) {
    if (StageAudio.music) StageAudio.silence(StageAudio.music);
    StageAudio.music = StageAudio.voice(0, UTF8ToString(file), !!loop, 1, 0, 1, StageAudio.musicBus);
  },

  stage_web_audio_pause_music__deps: ['$StageAudio'],
  stage_web_audio_pause_music: function() {
    StageAudio.pause(StageAudio.music);
  },

  stage_web_audio_resume_music__deps: ['$StageAudio'],
  stage_web_audio_resume_music: function() {
    StageAudio.resume(StageAudio.music);
  },

  stage_web_audio_set_music_volume__deps: ['$StageAudio'],
  stage_web_audio_set_music_volume: function(volume) {
    StageAudio.volume(StageAudio.musicBus, volume);
  },

  stage_web_audio_play_effect__deps: ['$StageAudio'],
  stage_web_audio_play_effect: function(file, loop, pitch, pan, gain) {
    var id = StageAudio.nextId++;
    StageAudio.voice(id, UTF8ToString(file), !!loop, pitch, pan, gain, StageAudio.effectsBus);
    return id;
  },

  stage_web_audio_stop_effect__deps: ['$StageAudio'],
  stage_web_audio_stop_effect: function(id) {
    var voice = StageAudio.effects.get(id);
    if (voice) StageAudio.finished(voice);
  },

  stage_web_audio_pause_effect__deps: ['$StageAudio'],
  stage_web_audio_pause_effect: function(id) {
    StageAudio.pause(StageAudio.effects.get(id));
  },

  stage_web_audio_resume_effect__deps: ['$StageAudio'],
  stage_web_audio_resume_effect: function(id) {
    StageAudio.resume(StageAudio.effects.get(id));
  },

  stage_web_audio_pause_all_effects__deps: ['$StageAudio'],
  stage_web_audio_pause_all_effects: function() {
    StageAudio.effects.forEach(StageAudio.pause);
  },

  stage_web_audio_resume_all_effects__deps: ['$StageAudio'],
  stage_web_audio_resume_all_effects: function() {
    StageAudio.effects.forEach(StageAudio.resume);
  },

  stage_web_audio_set_effects_volume__deps: ['$StageAudio'],
  stage_web_audio_set_effects_volume: function(volume) {
    StageAudio.volume(StageAudio.effectsBus, volume);
  },

  // The host's own pause, under the game's: the whole context stops while the page is
  // hidden, so nothing sounds from a tab in the background.
  stage_web_audio_set_background__deps: ['$StageAudio'],
  stage_web_audio_set_background: function(inBackground) {
    StageAudio.inBackground = !!inBackground;
    var context = StageAudio.context;
    if (!context) return;
    if (inBackground) context.suspend();
    else context.resume();
  },
});
