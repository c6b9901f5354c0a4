// Screenshots against the reference pictures kept in reference/, compared in the browser
// itself (it decodes PNG), channel by channel with a tolerance: rendering differs a little
// between GPUs and drivers, and the animation a frame or two between runs.
import assert from 'node:assert/strict';
import {existsSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const REFERENCES = join(dirname(fileURLToPath(import.meta.url)), 'reference');
export const FAILED_SHOTS = join(tmpdir(), 'fourteen-days-web');

// A channel that differs by more than `level` counts its pixel as off.
export const TOLERANCE = {level: 48, meanChannel: 4, pixelsOff: 0.03};

export async function differences(browser, a, b) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([a, b, level]) => {
      const pixels = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [x, y] = await Promise.all([pixels(a), pixels(b)]);
      if (x.width !== y.width || x.height !== y.height)
        return {sameSize: false, size: [x.width, x.height, y.width, y.height]};
      let sum = 0, squares = 0, off = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(x.data[i + c] - y.data[i + c]);
          sum += d;
          squares += d * d;
          worst = Math.max(worst, d);
        }
        if (worst > level) ++off;
      }
      const count = x.width * x.height;
      // The peak signal-to-noise ratio of the colours, in dB (Infinity for the same picture).
      const psnr = 10 * Math.log10(255 * 255 / (squares / (count * 3)));
      return {sameSize: true, meanChannel: sum / (count * 3), pixelsOff: off / count, psnr};
    }, [a.toString('base64'), b.toString('base64'), TOLERANCE.level]);
  } finally {
    await page.close();
  }
}

// With UPDATE_REFERENCES=1 the shot becomes the reference; a missing reference is
// written and the test fails, so that a person looks at it before it is committed.
export async function compareWithReference(browser, shot, name) {
  const reference = join(REFERENCES, name);
  if (process.env.UPDATE_REFERENCES === '1' || !existsSync(reference)) {
    const missing = !existsSync(reference);
    mkdirSync(REFERENCES, {recursive: true});
    writeFileSync(reference, shot);
    assert.ok(!missing, `${reference} was missing and is now written: look at it, then commit it`);
    return;
  }
  const d = await differences(browser, shot, readFileSync(reference));
  const within = d.sameSize && d.meanChannel <= TOLERANCE.meanChannel &&
                 d.pixelsOff <= TOLERANCE.pixelsOff;
  if (!within) {
    mkdirSync(FAILED_SHOTS, {recursive: true});
    writeFileSync(join(FAILED_SHOTS, name), shot);
  }
  assert.ok(within, `${name} differs from its reference: ${JSON.stringify(d)}; ` +
                    `the shot is in ${join(FAILED_SHOTS, name)}`);
}
