// The game's sounds in Chromium as the page plays them: the menu's music loops with no
// silence at its seams and at its own level through them, and a one-shot effect starts
// with its sound. Each with Chromium's
// own decoder, which reads the encoder's delay and padding from the file's Info frame, and
// with that frame's LAME tag hidden from the decoder, as browsers that do not read it
// decode: the page then cuts the delay and padding itself, from the file's own bytes. And
// sounds whose tag does not fit their audio (patched into copies of the shipped ones):
// those play whole, with one console line. And sounds whose file is late (the footsteps'
// answer held back by the server): every other sound is heard at its moment, a one-shot
// whose moment has passed is not heard at all, and footsteps stopped before their file
// came are not heard.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import * as b from './browser.mjs';

let browser, server;
b.browserAndServerForTheseTests((started) => ({browser, server} = started));

// Every buffer source the page starts, with the offset and duration it was started with.
function recordSources() {
  window.startedSources = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(when, offset, duration) {
    window.startedSources.push({node: this, offset: offset || 0, duration});
    return start.apply(this, arguments);
  };
}

// The decoder is handed a copy of each file whose LAME tag no longer says "LAME".
function hideLameTag() {
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function(data, ...rest) {
    const bytes = new Uint8Array(data);
    const at = String.fromCharCode(...bytes.subarray(0, 400)).indexOf('LAME');
    if (at >= 0) bytes[at] = 'x'.charCodeAt(0);
    return decode.call(this, data, ...rest);
  };
}

// Renders a sound as the page started it, `seconds` long, and reads what came out: the
// parts of its buffer left out, the length it plays (a loop's, or a one-shot's), around
// each seam of a loop the peak of its 5 ms and the level of its 50 ms and of their halves
// (in dB against the loop's average), and the peak of the first 5 ms.
async function playedAsThePageStartedIt(page, file, seconds) {
  await page.waitForFunction((file) => {
    const audio = window.Module && Module.stageAudio;
    if (!audio) return false;
    const key = [...audio.decoded.keys()].find((k) => k.endsWith('/' + file));
    const buffer = key && audio.decoded.get(key);
    return buffer && window.startedSources.some((r) => r.node.buffer === buffer);
  }, file, {timeout: 30000});
  return page.evaluate(async ([file, seconds]) => {
    const audio = Module.stageAudio;
    const buffer = audio.decoded.get([...audio.decoded.keys()].find((k) => k.endsWith('/' + file)));
    const {node, offset, duration} = window.startedSources.find((r) => r.node.buffer === buffer);
    const rate = buffer.sampleRate;
    const context = new OfflineAudioContext(1, Math.ceil(seconds * rate), rate);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = node.loop;
    source.loopStart = node.loopStart;
    source.loopEnd = node.loopEnd;
    source.connect(context.destination);
    source.start(0, offset, duration);
    const out = (await context.startRendering()).getChannelData(0);
    const peak = (from, to) => {
      let most = 0;
      for (let i = Math.max(0, Math.round(from)); i < Math.min(out.length, to); ++i)
        most = Math.max(most, Math.abs(out[i]));
      return most;
    };
    const rms = (from, to) => {
      let sum = 0;
      for (let i = Math.round(from); i < Math.round(to); ++i) sum += out[i] * out[i];
      return Math.sqrt(sum / (Math.round(to) - Math.round(from)));
    };
    const ms = rate / 1000;
    const length = node.loop ? node.loopEnd - node.loopStart : duration;
    const average = rms(0, Math.min(out.length, length * rate));
    const db = (from, to) => 20 * Math.log10(rms(from, to) / average);
    const seams = [];
    for (let k = 1; node.loop && (k * length + 0.03) * rate < out.length; ++k) {
      const at = k * length * rate;
      seams.push({peak: peak(at - 2.5 * ms, at + 2.5 * ms), around: db(at - 25 * ms, at + 25 * ms),
                  before: db(at - 25 * ms, at), after: db(at, at + 25 * ms)});
    }
    return {cut: {start: offset, end: buffer.duration - offset - length}, length, rate,
            seams, firstPeak: peak(0, 5 * ms), peak: peak(0, out.length)};
  }, [file, seconds]);
}

// What the page says on the console as a warning.
function recordWarnings() {
  window.warnings = [];
  const warn = console.warn;
  console.warn = function(...args) {
    window.warnings.push(args.join(' '));
    return warn.apply(this, args);
  };
}

// The site as a server would serve it with the sound `name` made of `bytes`: that file,
// and its size and digest in the start page's build facts.
function soundReplaced(name, bytes) {
  const integrity = 'sha256-' + createHash('sha256').update(bytes).digest('base64');
  const facts = new RegExp(`\\{"name":"${name.replace(/[.]/g, '\\.')}","bytes":\\d+,"integrity":"[^"]*"`);
  return async (context) => {
    await context.route((url) => decodeURIComponent(url.pathname) === '/assets/' + name,
                        (route) => route.fulfill({contentType: 'audio/mpeg', body: bytes}));
    await context.route((url) => url.pathname === '/', async (route) => {
      const response = await route.fetch();
      const page = await response.text();
      assert.match(page, facts);
      await route.fulfill({response, body: page.replace(facts,
        `{"name":"${name}","bytes":${bytes.length},"integrity":"${integrity}"`)});
    });
  };
}

// A shipped sound with its Info frame's frame count, delay and padding patched (each as
// shipped where left out), with what its tag then says and what the file holds.
function withTag(file, patch) {
  const bytes = readFileSync(join(b.ASSETS, file));
  const version = (bytes[1] >> 3) & 3, mpeg1 = version === 3, mono = (bytes[3] >> 6) === 3;
  const rate = {0: [11025, 12000, 8000], 2: [22050, 24000, 16000], 3: [44100, 48000, 32000]}[
      version][(bytes[2] >> 2) & 3];
  const xing = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  assert.equal(bytes.toString('latin1', xing, xing + 4), 'Info', file);
  const fileFrames = bytes.readUInt32BE(xing + 8), shipped = bytes.readUIntBE(xing + 141, 3);
  const tag = {frames: fileFrames, delay: shipped >> 12, padding: shipped & 0xfff, ...patch};
  bytes.writeUInt32BE(tag.frames, xing + 8);
  bytes.writeUIntBE(tag.delay * 4096 + tag.padding, xing + 141, 3);
  return {bytes, tag, fileFrames, samplesPerFrame: mpeg1 ? 1152 : 576, rate};
}

const QUIET = 0.001; // -60 dBFS
const STEADY_DB = 4; // how far the music's level at a seam may be from the loop's average
const decoders = [
  {name: "Chromium's own decoder, which reads the tag", initScripts: [recordSources]},
  {name: 'a decoder that does not read it', initScripts: [recordSources, hideLameTag]},
];

describe('sound', () => {
  test('the menu music loops at its own level through every seam, the same length with ' +
       'either decoder', async () => {
    const played = [];
    for (const decoder of decoders) {
      const {page, context, cdp} = await b.openGame(browser, server, decoder);
      await b.tap(cdp, await b.pagePoint(page, 700, 400)); // no button there: sound on
      played.push(await playedAsThePageStartedIt(page, 'Main screen.mp3', 130));
      await context.close();
    }
    for (const [i, music] of played.entries()) {
      assert.equal(music.seams.length, 2, decoders[i].name);
      for (const [k, seam] of music.seams.entries()) {
        const name = `${decoders[i].name}, seam ${k + 1}`;
        console.log(`${name}: ${music.length.toFixed(3)} s loop; the 50 ms around it ` +
                    `${seam.around.toFixed(1)} dB, the 25 ms before ${seam.before.toFixed(1)} dB, ` +
                    `after ${seam.after.toFixed(1)} dB against the loop's average`);
        assert.ok(seam.peak >= QUIET, `${name}: silence: ${seam.peak}`);
        for (const part of ['around', 'before', 'after'])
          assert.ok(Math.abs(seam[part]) <= STEADY_DB, `${name}: ${part} ${seam[part]} dB`);
      }
    }
    const [reading, notReading] = played;
    assert.deepEqual(reading.cut, {start: 0, end: 0}, 'nothing left to cut');
    // lame's delay and the decoder's own at the start (576 + 529 samples); at the end, the
    // padding past the decoder's delay
    assert.ok(notReading.cut.start * notReading.rate > 1000 && notReading.cut.end > 0,
              `the delay and padding cut: ${JSON.stringify(notReading.cut)}`);
    assert.ok(Math.abs(notReading.length - reading.length) < 1 / reading.rate,
              `loops of ${notReading.length} s and ${reading.length} s`);
  });

  // A count of 0 or 1 is what an encoder writes that could not seek back to its tag.
  const misfits = [
    {name: 'a count of 0', file: 'Main screen.mp3', patch: {frames: 0}},
    {name: 'a count of 1', file: 'Button.mp3', patch: {frames: 1}},
    {name: 'a count of 2^32 - 1', file: 'Button.mp3', patch: {frames: 0xffffffff}},
    {name: 'a count two frames over', file: 'Main screen.mp3', patch: {frames: 979}},
    {name: 'delay and padding longer than the sound', file: 'Button.mp3',
     patch: {delay: 4095, padding: 4095}},
  ];
  for (const c of misfits) {
    test(`${c.file} with ${c.name} in its gapless tag plays whole, and says so`, async () => {
      const sound = withTag(c.file, c.patch);
      // Without the offline worker, which would keep the shipped file.
      const {page, context, cdp} = await b.openGame(browser, server, {
        query: '?nosw', initScripts: [recordSources, recordWarnings],
        prepare: soundReplaced(c.file, sound.bytes),
      });
      if (c.file === 'Button.mp3') await b.tap(cdp, await b.centreOf(page, 'playButton', cdp));
      else await b.tap(cdp, await b.pagePoint(page, 700, 400));
      const played = await playedAsThePageStartedIt(page, c.file, 1);
      const whole = (sound.fileFrames * sound.samplesPerFrame) / sound.rate;
      assert.deepEqual(played.cut, {start: 0, end: 0}, 'nothing of the buffer left out');
      assert.ok(Math.abs(played.length - whole) < 1 / sound.rate,
                `${played.length} s played of the ${whole} s its frames hold`);
      assert.ok(played.peak >= QUIET, `silent: ${played.peak}`);
      const {frames, delay, padding} = sound.tag;
      assert.deepEqual(
          (await page.evaluate(() => window.warnings)).filter((w) => w.includes('gapless')),
          [`the gapless tag of ${c.file} does not fit its audio (frames ${frames}, delay ` +
           `${delay}, padding ${padding}, for ${sound.fileFrames} frames of ` +
           `${sound.samplesPerFrame} samples in the file): it plays whole`]);
      await context.close();
    });
  }

  for (const decoder of decoders) {
    test(`a one-shot effect starts with its sound, with ${decoder.name}`, async () => {
      const {page, context, cdp} = await b.openGame(browser, server, decoder);
      await b.tap(cdp, await b.centreOf(page, 'playButton', cdp));
      const button = await playedAsThePageStartedIt(page, 'Button.mp3', 0.2);
      assert.ok(button.firstPeak >= QUIET, `its first 5 ms are silent: ${button.firstPeak}`);
      await context.close();
    });
  }
});

// Every effect the page starts: its file, whether it loops, and the step it started at; and
// the step each screen came on stage.
function recordHeard() {
  window.heard = [];
  window.screens = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    window.heard.push({node: this, loop: this.loop, step: window.fourteenDays.step()});
    return start.apply(this, args);
  };
  const look = () => {
    const hook = window.fourteenDays;
    const screen = hook && hook.started() && hook.screen();
    if (screen && screen !== window.screens.at(-1)?.screen)
      window.screens.push({screen, step: hook.step()});
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const heardEffects = (page) => page.evaluate(() => {
  const audio = Module.stageAudio;
  const fileOf = (buffer) =>
    [...audio.decoded].find(([, b]) => b === buffer)[0].replace(/^.*\//, '');
  return window.heard.map(({node, loop, step}) => ({file: fileOf(node.buffer), loop, step}))
    .filter((sound) => sound.file !== 'Main screen.mp3');
});

describe('sounds whose files are late', () => {
  const FOOTSTEPS = 'Footstep of police.mp3';
  // In the map task the guard looks in at once: his footsteps loop from 0.6 s until he
  // stops at 6.6 s, a single step sounds as he turns away at 7.6 s, and he looks in again
  // at 13.1 s (footsteps looping), watching from 14.2 s. Steps from the task's first.
  const LOOP = 36, STOPPED = 396, TURNS = 456, AGAIN = 786;
  // How many steps after it was asked for a sound may start (its first play decodes it).
  const PROMPT = 15;

  // The map task with the footsteps' file held back, and `play(at)` driving it, `at(step)`
  // waiting for a step of the task; what was heard, and the steps the busted screen came.
  async function mapTaskWithFootstepsHeld(play) {
    const release = server.hold((path) => path === '/assets/' + FOOTSTEPS);
    const {page, context, cdp} = await b.openGame(browser, server, {initScripts: [recordHeard]});
    try {
      await b.tap(cdp, await b.pagePoint(page, 700, 400)); // no button there: sound on
      await page.waitForFunction(() => window.fourteenDays.audio().state === 'running');
      const opened = await b.game(page, 'step') + 1;
      await b.game(page, 'open', 'TheMapView');
      const at = async (step) => {
        await page.waitForFunction((target) => window.fourteenDays.step() >= target,
                                   opened + step, {timeout: 60000});
        return (await b.game(page, 'step')) - opened;
      };
      const cell = await b.pagePoint(page, 512, 300);
      const moments = await play({at, release, down: () => b.fingerDown(cdp, cell),
                                  up: () => b.fingerUp(cdp)});
      const busted = async () => {
        const came = await page.waitForFunction(
          () => window.screens.find((s) => s.screen === 'BustedScene'), null, {timeout: 30000});
        return (await came.jsonValue()).step - opened;
      };
      if (moments.caught !== undefined) {
        moments.busted = await busted();
        await at(moments.busted + 60 + PROMPT);
      }
      const heard = (await heardEffects(page)).map((h) => ({...h, step: h.step - opened}));
      assert.deepEqual(page.errors, []);
      return {heard, moments};
    } finally {
      release();
      await context.close();
    }
  }

  // What was heard against what should have been: each sound at its step, give or take
  // the time its first play takes to decode.
  function assertHeard(heard, expected) {
    const shown = JSON.stringify(heard);
    assert.deepEqual(heard.map(({file, loop}) => ({file, loop})),
                     expected.map(({file, loop}) => ({file, loop})), shown);
    for (const [i, sound] of expected.entries())
      assert.ok(heard[i].step >= sound.step && heard[i].step <= sound.step + PROMPT,
                `${sound.file} asked for at step ${sound.step}: ${shown}`);
  }

  test('with the footsteps never answered, every other sound is heard as the game asks for it',
       async () => {
    const {heard, moments} = await mapTaskWithFootstepsHeld(async ({at, down}) => {
      const caught = await at(LOOP + 100); // while he watches
      await down();
      return {caught};
    });
    assertHeard(heard, [{file: 'Police.mp3', loop: false, step: moments.caught},
                        {file: 'Busted.mp3', loop: false, step: moments.busted + 60}]);
  });

  test('footsteps 12 s late are dropped, not played late, and no other sound waits for them',
       async () => {
    const {heard, moments} = await mapTaskWithFootstepsHeld(async ({at, release, down, up}) => {
      const work = await at(540); // after he has turned away
      await down();
      await at(600);
      await up();
      await at(LOOP + 720);
      release();
      const caught = await at(AGAIN + 100);
      await down();
      return {work, caught};
    });
    assertHeard(heard, [{file: 'Pencil writng task.mp3', loop: true, step: moments.work},
                        {file: FOOTSTEPS, loop: true, step: AGAIN},
                        {file: 'Police.mp3', loop: false, step: moments.caught},
                        {file: 'Busted.mp3', loop: false, step: moments.busted + 60}]);
  });

  test('footsteps stopped before their file arrives are not heard; the next ones are',
       async () => {
    const {heard} = await mapTaskWithFootstepsHeld(async ({at, release}) => {
      await at(STOPPED + 24);
      release();
      await at(TURNS + 2 * PROMPT);
      return {};
    });
    assertHeard(heard, [{file: FOOTSTEPS, loop: false, step: TURNS}]);
  });
});

