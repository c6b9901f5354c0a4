// Pictures as the page has them decoded for WebGL, and which files it fetches them as.
// Picture pages ship as lossless WebP where that is smaller, and as PNG beside them: a
// browser that cannot decode WebP (iOS before 14, on tablets that cannot update) gets the
// PNGs. Which one, the page finds out once, before it fetches a picture, by decoding a
// tiny WebP as the game's pictures are decoded.

// One pixel, lossless, as the pages are.
const TINY_WEBP = [82, 73, 70, 70, 22, 0, 0, 0, 87, 69, 66, 80, 86, 80, 56, 76, 10, 0, 0, 0, 47, 0,
                   0, 0, 0, 136, 254, 71, 255, 3];

// A picture's file decoded by the browser, off the main thread where it can
// (createImageBitmap), for WebGL to upload: straight colours, as the file has them, since
// the renderer blends unpremultiplied. Where there is no createImageBitmap, or it refuses
// the file, an image element, which WebGL uploads unpremultiplied when asked.
export function decodePicture(view, blob) {
  const asImage = () => {
    const image = new view.Image();
    const address = view.URL.createObjectURL(blob);
    image.src = address;
    return image.decode().then(() => image).finally(() => view.URL.revokeObjectURL(address));
  };
  if (typeof view.createImageBitmap !== 'function') return asImage();
  return view.createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
    .catch(asImage);
}

// A promise of whether `view` decodes WebP as it decodes the game's pictures.
export function decodesWebP(view) {
  const blob = new view.Blob([new Uint8Array(TINY_WEBP)], {type: 'image/webp'});
  return decodePicture(view, blob).then((picture) => {
    if (picture.close) picture.close();
    return true;
  }, () => false);
}

// The facts of the file `asset` is fetched as: as shipped, or its PNG's where it ships as
// WebP too and the browser cannot decode that.
export const fetchedAs = (asset, webp) =>
  (webp || !asset.png ? asset : {...asset, file: asset.name, ...asset.png});
