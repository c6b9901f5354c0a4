// The picture pages as the site ships them. A page sent as WebP is the smaller file, and
// the browser decodes it as the game does (createImageBitmap with straight colours,
// uploaded to WebGL) to the very bytes of its PNG, the colour under transparent pixels
// included: the renderer's filtering reads those.
import assert from 'node:assert/strict';
import {readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import * as b from './browser.mjs';

let browser;
before(async () => { browser = await b.launchBrowser(); });
after(async () => { await browser?.close(); });

// Each picture's RGBA bytes as WebGL reads them back from a texture made of it.
function uploadedBytes(files) {
  const canvas = document.createElement('canvas');
  const gl = canvas.getContext('webgl');
  const framebuffer = gl.createFramebuffer();
  const read = async ({base64, type}) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], {type}),
                                            {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D,
                            gl.getParameter(gl.TEXTURE_BINDING_2D), 0);
    const pixels = new Uint8Array(picture.width * picture.height * 4);
    gl.readPixels(0, 0, picture.width, picture.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    return {width: picture.width, height: picture.height, pixels};
  };
  return Promise.all(files.map(read)).then(([png, webp]) => {
    let differing = 0, transparent = 0;
    for (let i = 0; i < png.pixels.length; ++i) if (png.pixels[i] !== webp.pixels[i]) ++differing;
    for (let i = 3; i < png.pixels.length; i += 4) if (png.pixels[i] === 0) ++transparent;
    return {sizes: [png.width, png.height, webp.width, webp.height], differing, transparent};
  });
}

test('every page shipped as WebP is smaller than its PNG and decodes to its very bytes', async () => {
  const pages = b.siteAssets().filter((a) => a.file.endsWith('.webp'));
  assert.ok(pages.length > 0, 'the site ships no page as WebP');
  const page = await browser.newPage();
  try {
    let transparent = 0;
    for (const {name, file} of pages) {
      const png = join(b.ASSETS, name), webp = join(b.SITE, 'assets', file);
      assert.ok(statSync(webp).size < statSync(png).size, `${file} is not smaller than ${name}`);
      const files = [{path: png, type: 'image/png'}, {path: webp, type: 'image/webp'}]
        .map(({path, type}) => ({base64: readFileSync(path).toString('base64'), type}));
      const found = await page.evaluate(uploadedBytes, files);
      assert.deepEqual(found.sizes.slice(0, 2), found.sizes.slice(2), name);
      assert.equal(found.differing, 0, `${file}: ${found.differing} bytes differ from ${name}`);
      transparent += found.transparent;
    }
    // The bytes compared include colours under transparency, or the check would miss them.
    assert.ok(transparent > 0, 'no page has a transparent pixel');
  } finally {
    await page.close();
  }
});
